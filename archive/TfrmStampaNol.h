#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmStampaNol : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaNol(QWidget *parent = nullptr);
};

extern TfrmStampaNol *frmStampaNol;
