#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TfrmSplash;
}

// The credits window: the maker's picture and a link to the maker's web site.
// Opened per use by the start menu.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

    void btnChiudiClick();
    void lnkWebClick();

private:
    QScopedPointer<Ui::TfrmSplash> m_ui;
};

extern TfrmSplash *frmSplash;
