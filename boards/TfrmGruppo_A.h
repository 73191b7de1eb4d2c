#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmGruppo_A : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGruppo_A(QWidget *parent = nullptr);
};

extern TfrmGruppo_A *frmGruppo_A;
