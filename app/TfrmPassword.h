#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
};

extern TfrmPassword *frmPassword;
