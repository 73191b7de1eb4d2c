#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmGruppo_D : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGruppo_D(QWidget *parent = nullptr);
};

extern TfrmGruppo_D *frmGruppo_D;
