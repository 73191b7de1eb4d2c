#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
};

extern TfrmAvvio *frmAvvio;
