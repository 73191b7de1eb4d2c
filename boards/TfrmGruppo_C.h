#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmGruppo_C : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGruppo_C(QWidget *parent = nullptr);
};

extern TfrmGruppo_C *frmGruppo_C;
