#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStatistiche : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget *parent = nullptr);
};

extern TfrmStatistiche *frmStatistiche;
