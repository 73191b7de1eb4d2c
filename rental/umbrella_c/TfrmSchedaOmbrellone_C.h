#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaOmbrellone_C : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_C(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_C *frmSchedaOmbrellone_C;
