#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStampaCan : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaCan(QWidget *parent = nullptr);
};

extern TfrmStampaCan *frmStampaCan;
