#pragma once

#include <QScopedPointer>
#include <QWidget>

class FocusGlow;
class QLineEdit;

namespace Ui {
class TfrmCambiaPassword;
}

// Replaces the password of the store: the old password, the new one twice, OK.
// However it closes, the login window comes back with an empty field.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);
    ~TfrmCambiaPassword() override;

    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();

signals:
    // The window has closed: the login comes back, empty.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void hookEdit(QLineEdit *edit, const QString &glowName, QLineEdit *next);

    QScopedPointer<Ui::TfrmCambiaPassword> m_ui;
};

extern TfrmCambiaPassword *frmCambiaPassword;
