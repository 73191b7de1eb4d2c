#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaOmbrellone : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone *frmSchedaOmbrellone;
