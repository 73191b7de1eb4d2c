#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
};

extern TfrmInfo *frmInfo;
