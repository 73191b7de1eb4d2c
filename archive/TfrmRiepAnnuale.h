#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmRiepAnnuale : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRiepAnnuale(QWidget *parent = nullptr);
};

extern TfrmRiepAnnuale *frmRiepAnnuale;
