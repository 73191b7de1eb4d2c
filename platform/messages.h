#pragma once

#include "core/fileerror.h"

#include <QString>
#include <exception>

class QWidget;

// Every message the program shows goes through here, so tests can read what was
// said and answer confirmations without a dialog ever blocking.
//
// Information, warning and error dialogs offer OK and Cancel and their answer is
// not used. A confirmation offers Yes and No; only Yes lets the action go on, so a
// box closed any other way cancels it. The plain box carries only the text.
class Messages
{
public:
    enum class Type { Information, Warning, Error, Confirmation, Plain };

    virtual ~Messages() = default;

    virtual void show(QWidget *parent, Type type, const QString &text);
    // True only when the user answers Yes.
    virtual bool confirm(QWidget *parent, const QString &text);

    static Messages &instance();
    // Installs a stand-in (tests); nullptr puts the real dialogs back. Not owned.
    static void setInstance(Messages *messages);

    // Shortcuts used by the windows.
    static void information(QWidget *parent, const QString &text) { instance().show(parent, Type::Information, text); }
    static void warning(QWidget *parent, const QString &text) { instance().show(parent, Type::Warning, text); }
    static void error(QWidget *parent, const QString &text) { instance().show(parent, Type::Error, text); }
    static void plain(QWidget *parent, const QString &text) { instance().show(parent, Type::Plain, text); }
    static bool askYesNo(QWidget *parent, const QString &text) { return instance().confirm(parent, text); }
};

// Runs a window's event handler so that no failure ever crosses the event loop:
// whatever it throws is shown in an error dialog with the failure's text.
template<typename Handler>
void guarded(QWidget *window, Handler &&handler);

void showUnexpectedFailure(QWidget *window, const QString &text);

template<typename Handler>
void guarded(QWidget *window, Handler &&handler)
{
    try {
        handler();
    } catch (const FileError &e) {
        showUnexpectedFailure(window, e.message());
    } catch (const std::exception &e) {
        showUnexpectedFailure(window, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showUnexpectedFailure(window, QStringLiteral("Errore imprevisto."));
    }
}
