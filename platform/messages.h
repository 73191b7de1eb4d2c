#pragma once

#include "core/fileerror.h"
#include "core/safefile.h"
#include "platform/busycursor.h"
#include "platform/waitwindow.h"

#include <QObject>
#include <QString>
#include <exception>
#include <type_traits>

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

// The one rule for errors in handlers: no failure ever crosses the event loop, and
// the user reads the failure's own message.

// The text of an exception: a FileError's, a ProgramError's or std::exception's message.
QString failureText(const std::exception_ptr &failure);
// Inside a catch block: `text` (a message of the program's own), then a blank line
// and the cause, the text of the exception being handled.
QString withCause(const QString &text);

void showUnexpectedFailure(QWidget *window, const QString &text);
// What a handler's guard shows of `failure`: its own text in an error dialog; a
// wait for a lock that the attendant gave up, as information, for it was their
// choice and nothing went wrong.
void showHandlerFailure(QWidget *window, const std::exception_ptr &failure);

// After a save that went through: `text`, the window's own words of success, in an
// information box. When the disk did not confirm the save, a warning instead, with
// the reason after the words, since the save is done but may not outlive a power
// cut. Without words of its own, the window shows only such a warning.
void tellSaved(QWidget *window, const SafeFile::Saved &saved, const QString &text = {});

// How long a handler may take. A command may wait (for another desk's lock) or
// scan a season: the wait cursor shows while it works, and a wait for a lock
// shows in its own window, while the program keeps answering. The edits' key
// and focus rules are quick, and run at every key without touching the cursor.
enum class Guard { MayWait, Quick };

// Runs a window's handler; whatever it throws is shown with the failure's own
// text (showHandlerFailure).
template<typename Handler>
void guarded(QWidget *window, Handler &&handler, Guard guard = Guard::MayWait)
{
    try {
        if (guard == Guard::MayWait) {
            const BusyCursor busy;
            const LockWaitsShown waits(window);
            handler();
        } else {
            handler();
        }
    } catch (...) {
        showHandlerFailure(window, std::current_exception());
    }
}

// Connects `signal` of `sender` to a handler of `window` (a member function or a
// callable taking no argument), run through guarded().
template<typename Sender, typename Signal, typename Window, typename Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Window *window, Handler handler)
{
    return QObject::connect(sender, signal, window, [window, handler] {
        guarded(window, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (window->*handler)();
            else
                handler();
        });
    });
}
