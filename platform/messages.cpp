/*
 * Sends every dialog through a replaceable Messages instance, and turns exceptions into the text
 * the user reads.
 */
#include "platform/messages.h"

#include "core/programerror.h"

#include <QMessageBox>

namespace {
Messages realMessages;
// The instance to use; setInstance(nullptr) points it back at the built-in instance.
Messages *current = &realMessages;
} // namespace

void Messages::show(QWidget *parent, Type type, const QString &text)
{
    const auto okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    switch (type) {
    case Type::Information:
        QMessageBox::information(parent, QStringLiteral("Informazione"), text, okCancel);
        break;
    case Type::Warning:
        QMessageBox::warning(parent, QStringLiteral("Avviso"), text, okCancel);
        break;
    case Type::Error:
        QMessageBox::critical(parent, QStringLiteral("Errore"), text, okCancel);
        break;
    case Type::Confirmation:
        // The Yes/No answer is dropped here; callers that need it use askYesNo, which goes through
        // confirm.
        confirm(parent, text);
        break;
    case Type::Plain:
        QMessageBox::information(parent, QStringLiteral("Bagnolux"), text, QMessageBox::Ok);
        break;
    }
}

bool Messages::confirm(QWidget *parent, const QString &text)
{
    // No is the default button, so closing the box or pressing Return without choosing counts as
    // not confirmed.
    return QMessageBox::question(parent, QStringLiteral("Conferma"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Messages &Messages::instance() { return *current; }

void Messages::setInstance(Messages *messages) { current = messages ? messages : &realMessages; }

void showUnexpectedFailure(QWidget *window, const QString &text)
{
    Messages::error(window, text);
}

void showHandlerFailure(QWidget *window, const std::exception_ptr &failure)
{
    // The exception is rethrown only so its type can be checked. Only a FileError whose cause is
    // Cancelled is shown as information; every other FileError, like every other exception, ends
    // in the error dialog.
    try {
        std::rethrow_exception(failure);
    } catch (const FileError &e) {
        if (e.cause() == FileError::Cause::Cancelled) {
            Messages::information(window, e.message());
            return;
        }
    } catch (...) {
    }
    showUnexpectedFailure(window, failureText(failure));
}

void tellSaved(QWidget *window, const SafeFile::Saved &saved, const QString &text)
{
    if (saved.confirmed()) {
        if (!text.isEmpty())
            Messages::information(window, text);
        return;
    }
    // Joins the two parts with a blank line: the text "Salvato." and warning W become
    // "Salvato.\r\n\r\nW".
    Messages::warning(window, text.isEmpty() ? saved.warning() : text + QStringLiteral("\r\n\r\n") + saved.warning());
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError &e) {
        return e.message();
    } catch (const ProgramError &e) {
        return e.message();
    } catch (const std::exception &e) {
        // what() is read as text in the local 8-bit encoding.
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Errore imprevisto.");
    }
}

QString withCause(const QString &text)
{
    // Outside a catch block there is no current exception, so `text` is returned unchanged.
    const std::exception_ptr failure = std::current_exception();
    if (!failure)
        return text;
    return text + QStringLiteral("\r\n\r\n") + failureText(failure);
}
