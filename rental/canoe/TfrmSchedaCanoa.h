#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSchedaCanoa : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchedaCanoa(QWidget *parent = nullptr);
};

extern TfrmSchedaCanoa *frmSchedaCanoa;
