#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmTrovaNoleggi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrovaNoleggi(QWidget *parent = nullptr);
};

extern TfrmTrovaNoleggi *frmTrovaNoleggi;
