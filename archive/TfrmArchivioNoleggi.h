#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmArchivioNoleggi : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmArchivioNoleggi(QWidget *parent = nullptr);
};

extern TfrmArchivioNoleggi *frmArchivioNoleggi;
