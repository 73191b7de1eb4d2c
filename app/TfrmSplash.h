#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
};

extern TfrmSplash *frmSplash;
