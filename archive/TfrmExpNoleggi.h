#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmExpNoleggi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpNoleggi(QWidget *parent = nullptr);
};

extern TfrmExpNoleggi *frmExpNoleggi;
