#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaOmbrellone_B : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_B(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_B *frmSchedaOmbrellone_B;
