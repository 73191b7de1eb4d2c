#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);
};

extern TfrmCambiaPassword *frmCambiaPassword;
