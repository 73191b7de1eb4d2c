#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmCarta : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};

extern TfrmCarta *frmCarta;
