#pragma once

#include <QWidget>

// Not built yet: an empty window that holds its place in the window set and,
// like every area window, leads back to the start menu when it closes.
class TfrmPedalo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPedalo(QWidget *parent = nullptr);

signals:
    // The window has closed; the window set shows the start menu.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmPedalo *frmPedalo;
