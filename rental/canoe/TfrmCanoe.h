#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmCanoe : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCanoe(QWidget *parent = nullptr);
};

extern TfrmCanoe *frmCanoe;
