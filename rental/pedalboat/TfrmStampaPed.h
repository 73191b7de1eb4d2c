#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStampaPed : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaPed(QWidget *parent = nullptr);
};

extern TfrmStampaPed *frmStampaPed;
