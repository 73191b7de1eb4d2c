#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TfrmInfo;
}

// The about window: the program's logo and a link that starts an e-mail to the
// maker. Opened per use by the start menu.
class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
    ~TfrmInfo() override;

    void btnChiudiClick();
    void lnkWebClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::TfrmInfo> m_ui;
};

extern TfrmInfo *frmInfo;
