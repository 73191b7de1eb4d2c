#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmRiepMensile : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRiepMensile(QWidget *parent = nullptr);
};

extern TfrmRiepMensile *frmRiepMensile;
