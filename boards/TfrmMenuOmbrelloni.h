#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmMenuOmbrelloni : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuOmbrelloni(QWidget *parent = nullptr);
};

extern TfrmMenuOmbrelloni *frmMenuOmbrelloni;
