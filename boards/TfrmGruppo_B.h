#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmGruppo_B : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGruppo_B(QWidget *parent = nullptr);
};

extern TfrmGruppo_B *frmGruppo_B;
