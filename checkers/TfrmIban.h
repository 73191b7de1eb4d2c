#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmIban : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};

extern TfrmIban *frmIban;
