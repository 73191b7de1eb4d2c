#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);
};

extern TfrmGuida *frmGuida;
