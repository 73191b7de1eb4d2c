#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmCodFisc : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};

extern TfrmCodFisc *frmCodFisc;
