#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaPedalo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaPedalo(QWidget *parent = nullptr);
};

extern TfrmSchedaPedalo *frmSchedaPedalo;
