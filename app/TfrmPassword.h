#pragma once

#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class TfrmPassword;
}

// The login window: the first window shown and the program's main window. A
// correct password opens the start menu; the window itself only reads the
// password store.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
    ~TfrmPassword() override;

    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    // How the password change window hands back: an empty field, the window
    // shown again and the focus in the field.
    void showEmpty();

signals:
    // The password matched: the start menu comes next.
    void loggedIn();
    // "Cambia password": the password change window comes next.
    void changePasswordChosen();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QScopedPointer<Ui::TfrmPassword> m_ui;
    bool m_leaving = false;
};

extern TfrmPassword *frmPassword;
