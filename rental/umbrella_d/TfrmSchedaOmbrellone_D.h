#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaOmbrellone_D : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_D(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_D *frmSchedaOmbrellone_D;
