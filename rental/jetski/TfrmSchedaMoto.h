#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaMoto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaMoto(QWidget *parent = nullptr);
};

extern TfrmSchedaMoto *frmSchedaMoto;
