/*
 * Runs the password change window. It checks the old password against PasswordStore, then requires
 * the new password to be typed twice identically (after trimming) and to be storable. Only then
 * does it replace the store and report whether the replacement was confirmed. OK is enabled only
 * while all three fields hold non-blank text; this is rechecked on every key release and on every
 * text change. Return moves the focus around the three fields. Each time the window is shown its
 * fields and status label are cleared. Every close emits closed.
 */
#include "app/TfrmCambiaPassword.h"

#include "core/passwordstore.h"
#include "platform/windowframe.h"
#include "platform/focusglow.h"
#include "platform/editbehaviour.h"
#include "platform/messages.h"
#include "core/textformats.h"
#include "ui_TfrmCambiaPassword.h"

#include <QCloseEvent>

// Global handle to the window; it starts null and this file never sets it.
TfrmCambiaPassword *frmCambiaPassword = nullptr;

namespace {
const QString OldPasswordWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString CannotStore = QStringLiteral(
    "Attenzione: la nuova password contiene caratteri che non possono essere memorizzati "
    "(ad esempio il simbolo dell'euro). E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");
// The store was replaced, so the new password holds; only a power cut could still
// bring the old one back.
const QString ChangedNotConfirmed = QStringLiteral(
    "Modifica della password completata: da ora vale la nuova password, anche se un'interruzione di corrente "
    "potrebbe ancora riportare in vigore la vecchia.");
// Used when the store cannot be read and for every failure other than a cancelled wait; in the
// exception paths withCause adds the cause to it.
const QString ChangeFailed = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmCambiaPassword)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    m_ui->setupUi(this);
    // Fixed at 434 by 371 pixels with no title-bar buttons, so the window is left only through its
    // own buttons.
    WindowFrame::fixedWithoutButtons(this, QSize(434, 371));

    m_ui->imgLogo->setPicture(QStringLiteral(":/pictures/avvio-utente.svg"));
    m_ui->imgTitolo->setPicture(QStringLiteral(":/pictures/avvio-titolo-modifica.svg"));
    m_ui->imgChiave->setPicture(QStringLiteral(":/pictures/avvio-chiave.svg"));

    const QString verdana = QStringLiteral("Verdana");
    // Labels get Verdana 11; the three edits get Verdana 14 with the extra flag, and the two
    // buttons get Verdana 12.
    for (QWidget *label : {m_ui->lblRigo01, m_ui->lblRigo02, m_ui->lblRigo05, m_ui->lblRigo06, m_ui->lblRigo07})
        WindowFrame::setFont(label, verdana, 11);
    for (QWidget *edit : {m_ui->txtPasswordOld, m_ui->txtPasswordNew, m_ui->txtConferma})
        WindowFrame::setFont(edit, verdana, 14, true);
    WindowFrame::setFont(m_ui->cmdEsci, verdana, 12);
    WindowFrame::setFont(m_ui->cmdOK, verdana, 12);
    m_ui->lblMemory->clear();

    // Return walks old -> new -> confirmation -> old; it never presses OK.
    hookEdit(m_ui->txtPasswordOld, QStringLiteral("effPasswordOld"), m_ui->txtPasswordNew);
    hookEdit(m_ui->txtPasswordNew, QStringLiteral("effPasswordNew"), m_ui->txtConferma);
    hookEdit(m_ui->txtConferma, QStringLiteral("effConferma"), m_ui->txtPasswordOld);

    connectGuarded(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connectGuarded(m_ui->cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

// Gives one field a FocusGlow named glowName, a successor that Return moves the focus to, and a
// key-release hook that rechecks OK. textChanged is connected as well, so a paste or a
// programmatic clear also updates OK.
void TfrmCambiaPassword::hookEdit(QLineEdit *edit, const QString &glowName, QLineEdit *next)
{
    EditBehaviour::Hooks hooks;
    hooks.glow = new FocusGlow(edit, glowName);
    hooks.successor = next;
    hooks.keyUp = [this] { txtPasswordChange(); };
    new EditBehaviour(edit, std::move(hooks));
    connectGuarded(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordChange);
}

// Clearing the fields emits textChanged, so OK is disabled again on every show. The focus always
// starts in the old password field.
void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WindowFrame::centreOnScreen(this);
    m_ui->txtPasswordOld->clear();
    m_ui->txtPasswordNew->clear();
    m_ui->txtConferma->clear();
    m_ui->lblMemory->clear();
    m_ui->txtPasswordOld->setFocus();
}

// Every way of closing, whether by a successful change, Esci or the window system, emits closed.
void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TfrmCambiaPassword::txtPasswordChange()
{
    // Fields are trimmed first, so a field holding only spaces counts as empty; for example "  "
    // keeps OK disabled.
    const bool filled = !TextFormats::trimmed(m_ui->txtPasswordOld->text()).isEmpty()
        && !TextFormats::trimmed(m_ui->txtPasswordNew->text()).isEmpty()
        && !TextFormats::trimmed(m_ui->txtConferma->text()).isEmpty();
    m_ui->cmdOK->setEnabled(filled);
}

void TfrmCambiaPassword::cmdOKClick()
{
    // Declared outside the try block so that the result of change can still be read after the
    // handlers.
    SafeFile::Saved saved;
    try {
        // The old password goes to verify exactly as typed, untrimmed, while the new password is
        // trimmed below.
        switch (PasswordStore::verify(m_ui->txtPasswordOld->text())) {
        case PasswordStore::Check::Match:
            break;
        case PasswordStore::Check::NoMatch:
            Messages::plain(this, OldPasswordWrong);
            m_ui->txtPasswordOld->clear();
            m_ui->txtPasswordOld->setFocus();
            return;
        // An unreadable store leaves the fields as they are and keeps the window open.
        case PasswordStore::Check::Unreadable:
            Messages::plain(this, ChangeFailed);
            return;
        }
        // Both the new password and its confirmation are trimmed before comparing, so " abc " and
        // "abc" count as equal.
        const QString newPassword = TextFormats::trimmed(m_ui->txtPasswordNew->text());
        if (newPassword != TextFormats::trimmed(m_ui->txtConferma->text())) {
            Messages::plain(this, NotConfirmed);
            m_ui->txtPasswordNew->clear();
            m_ui->txtConferma->clear();
            m_ui->txtPasswordNew->setFocus();
            return;
        }
        // A character the store cannot hold would be kept as another one, and the
        // new password could never be typed again.
        if (!PasswordStore::canStore(PasswordStore::normalised(newPassword))) {
            Messages::plain(this, CannotStore);
            m_ui->txtPasswordNew->clear();
            m_ui->txtConferma->clear();
            m_ui->txtPasswordNew->setFocus();
            return;
        }
        // Success is announced only once the store file has been replaced.
        saved = PasswordStore::change(newPassword);
    } catch (const FileError &failure) {
        // A wait the attendant gave up changed nothing: the handler's guard says
        // so in its own words, with no advice to reinstall.
        if (failure.cause() == FileError::Cause::Cancelled)
            throw;
        // Any other file error, like any other exception below, shows the failure message with its
        // cause added and keeps the window open.
        Messages::plain(this, withCause(ChangeFailed));
        return;
    } catch (...) {
        Messages::plain(this, withCause(ChangeFailed));
        return;
    }
    // A confirmed save shows Changed. Otherwise it shows ChangedNotConfirmed, a blank line, and
    // the store's own warning.
    Messages::plain(this, saved.confirmed() ? Changed
                                            : ChangedNotConfirmed + QStringLiteral("\r\n\r\n") + saved.warning());
    // Closing emits closed, which brings the login back.
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    // Leaves without touching the store; closeEvent still emits closed.
    close();
}
