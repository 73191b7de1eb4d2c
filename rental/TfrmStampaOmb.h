#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStampaOmb : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaOmb(QWidget *parent = nullptr);
};

extern TfrmStampaOmb *frmStampaOmb;
