#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmPartitaIva : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};

extern TfrmPartitaIva *frmPartitaIva;
