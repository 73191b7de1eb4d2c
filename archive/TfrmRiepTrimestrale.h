#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmRiepTrimestrale : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRiepTrimestrale(QWidget *parent = nullptr);
};

extern TfrmRiepTrimestrale *frmRiepTrimestrale;
