/*
 * Gives a line edit its glow, its Return handling and its window hooks through an event filter
 * that sits on the edit itself. Focus events turn the glow on and off and run the exit hook. Key
 * events go to keyDown, which routes Return and hands every other key to the window's hook.
 */
#include "platform/editbehaviour.h"

#include "platform/focusglow.h"
#include "platform/keyhooks.h"
#include "platform/messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

EditBehaviour::EditBehaviour(QLineEdit *edit, Hooks hooks)
    : QObject(edit), m_edit(edit), m_hooks(std::move(hooks))
{
    // The behaviour is the edit's child and filters only that edit, so it is destroyed together
    // with the edit.
    edit->installEventFilter(this);
}

bool EditBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    // An edit being destroyed is a plain widget by then, and still sends the
    // focus-out of its destruction: nothing of it may be read any more.
    if (!qobject_cast<QLineEdit *>(watched))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_hooks.glow)
            m_hooks.glow->setLit(true);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A focus-out caused by a popup or a window change is not counted as leaving the edit.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (m_hooks.glow)
            m_hooks.glow->setLit(false);
        if (m_hooks.exit)
            guarded(m_edit->window(), m_hooks.exit, Guard::Quick);
        break;
    }
    case QEvent::KeyPress:
        return keyDown(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (m_hooks.keyUp)
            guarded(m_edit->window(), m_hooks.keyUp, Guard::Quick);
        break;
    default:
        break;
    }
    return false;
}

bool EditBehaviour::keyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Tab and Shift+Tab belong to the window's tab order.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_hooks.onReturn)
            guarded(m_edit->window(), m_hooks.onReturn);
        else if (m_hooks.successor)
            KeyHooks::focusByKeyboard(m_hooks.successor);
        // Return and Enter are always swallowed, even when there is no hook and no successor, so
        // the edit itself never acts on them.
        return true;
    }
    bool kept = false;
    if (m_hooks.keyDown)
        guarded(m_edit->window(), [&] { kept = m_hooks.keyDown(event); }, Guard::Quick);
    return kept;
}
