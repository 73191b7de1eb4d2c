#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmPedalo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPedalo(QWidget *parent = nullptr);
};

extern TfrmPedalo *frmPedalo;
