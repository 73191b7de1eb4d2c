/*
 * Runs the login window. It checks the typed password through PasswordStore: a match hides the
 * window and emits loggedIn, a mismatch warns and clears the field, and an unreadable store
 * reports the failure. OK and Return both act only while the field holds non-blank text. The
 * window refuses to close unless Esci has set m_leaving, and Esci then ends the program. "Cambia
 * password" hides the window and emits changePasswordChosen; showEmpty is how the window comes
 * back afterwards.
 */
#include "app/TfrmPassword.h"

#include "app/TfrmCambiaPassword.h"
#include "core/passwordstore.h"
#include "platform/windowframe.h"
#include "app/windowset.h"
#include "platform/editbehaviour.h"
#include "platform/messages.h"
#include "core/textformats.h"
#include "ui_TfrmPassword.h"

#include <QCloseEvent>

TfrmPassword *frmPassword = nullptr;

namespace {
const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadingFailed = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
} // namespace

TfrmPassword::TfrmPassword(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmPassword)
{
    setObjectName(QStringLiteral("frmPassword"));
    m_ui->setupUi(this);
    // Fixed at 434 by 419 pixels with no title-bar buttons.
    WindowFrame::fixedWithoutButtons(this, QSize(434, 419));

    m_ui->imgLogo->setPicture(QStringLiteral(":/pictures/avvio-utente.svg"));
    m_ui->imgTitolo->setPicture(QStringLiteral(":/pictures/avvio-titolo-password.svg"));
    m_ui->imgPadlock->setPicture(QStringLiteral(":/pictures/avvio-lucchetto.svg"));

    const QString verdana = QStringLiteral("Verdana");
    WindowFrame::setFont(m_ui->lblRigo01, verdana, 11);
    WindowFrame::setFont(m_ui->lblRigo02, verdana, 11);
    WindowFrame::setFont(m_ui->lblRigo03, verdana, 12);
    WindowFrame::setFont(m_ui->lblRigo04, verdana, 12);
    WindowFrame::setFont(m_ui->lblRigo05, verdana, 12);
    WindowFrame::setFont(m_ui->txtPassword, verdana, 14, true);
    // The casts give the braced list a single element type, QWidget *, so the three different
    // button types can share one loop.
    for (QWidget *button : {static_cast<QWidget *>(m_ui->cmdOK), static_cast<QWidget *>(m_ui->cmdEsci),
                            static_cast<QWidget *>(m_ui->btnCambiaPassword)})
        WindowFrame::setFont(button, verdana, 12);
    m_ui->lblMemory->clear();

    // Also fires on programmatic changes such as clear(), so OK is disabled whenever the field is
    // emptied.
    connectGuarded(m_ui->txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    // The password field does not glow. Return stands for OK, but only when OK
    // could be pressed.
    EditBehaviour::Hooks hooks;
    hooks.keyUp = [this] { txtPasswordChange(); };
    // Return only acts as OK under the same non-blank test that enables the OK button.
    hooks.onReturn = [this] {
        if (!TextFormats::trimmed(m_ui->txtPassword->text()).isEmpty())
            cmdOKClick();
    };
    new EditBehaviour(m_ui->txtPassword, std::move(hooks));
    connectGuarded(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connectGuarded(m_ui->cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connectGuarded(m_ui->btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WindowFrame::centreOnScreen(this);
    m_ui->txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // The window has no close button; "Esci" is the way out. Closing it any other
    // way would leave the program running with no window at all.
    if (m_leaving)
        event->accept();
    else
        event->ignore();
}

void TfrmPassword::txtPasswordChange()
{
    m_ui->cmdOK->setEnabled(!TextFormats::trimmed(m_ui->txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // The stored value never leaves the store: it is compared there and nothing
    // of it is kept in the window.
    PasswordStore::Check check = PasswordStore::Check::Unreadable;
    // Stays the plain message unless verify throws, in which case the thrown cause is added.
    QString failure = ReadingFailed;
    try {
        // The password is passed untrimmed, even though the OK button is enabled according to the
        // trimmed text.
        check = PasswordStore::verify(m_ui->txtPassword->text());
    } catch (...) {
        check = PasswordStore::Check::Unreadable;
        failure = withCause(ReadingFailed);
    }
    switch (check) {
    case PasswordStore::Check::Match:
        // The window is hidden before loggedIn is emitted.
        hide();
        emit loggedIn();
        break;
    case PasswordStore::Check::NoMatch:
        // A wrong password is shown as a warning, while a store failure below is shown as a plain
        // message.
        Messages::warning(this, WrongPassword);
        m_ui->txtPassword->clear();
        m_ui->txtPassword->setFocus();
        break;
    case PasswordStore::Check::Unreadable:
        Messages::plain(this, failure);
        break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    // Set before close so that closeEvent accepts instead of ignoring.
    m_leaving = true;
    close();
    WindowSet::endProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // Hidden first, then changePasswordChosen is emitted.
    hide();
    emit changePasswordChosen();
}

// Clears the field and the status label before showing the window.
void TfrmPassword::showEmpty()
{
    m_ui->txtPassword->clear();
    m_ui->lblMemory->clear();
    show();
    // Sets the focus again because show does nothing when the window is already visible, so
    // showEvent may not run.
    m_ui->txtPassword->setFocus();
}
