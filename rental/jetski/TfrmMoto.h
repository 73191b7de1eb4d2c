#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmMoto : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMoto(QWidget *parent = nullptr);
};

extern TfrmMoto *frmMoto;
