#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStampaMot : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaMot(QWidget *parent = nullptr);
};

extern TfrmStampaMot *frmStampaMot;
