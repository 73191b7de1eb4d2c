#pragma once

#include <QObject>
#include <functional>

class FocusGlow;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The one way an edit of this program behaves: it glows while it has the focus
// (when it has a glow), and Return moves the focus on along the window's chain, or
// runs the window's own Return handler, and goes no further. The window's rules see
// each key before the edit does (to keep typed characters out), each key released,
// and the edit being left. Leaving means the focus going to another component of
// the window: a context menu opening, or the whole window losing the focus to
// another one, leaves the caret where it is, the glow on and no rule applied.
// Every hook runs guarded, so no failure crosses the event loop.
class EditBehaviour : public QObject
{
public:
    struct Hooks
    {
        FocusGlow *glow = nullptr;
        // Return moves the focus here, as the keyboard does...
        QWidget *successor = nullptr;
        // ...or, when set, runs this instead. With neither, Return does nothing.
        std::function<void()> onReturn;
        // Sees every key but Tab, Shift+Tab and Return before the edit; true keeps
        // the key from the edit.
        std::function<bool(QKeyEvent *)> keyDown;
        std::function<void()> keyUp;
        // The edit is left (see above).
        std::function<void()> exit;
    };

    // Hangs the behaviour on `edit`, which owns it.
    EditBehaviour(QLineEdit *edit, Hooks hooks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyDown(QKeyEvent *event);

    QLineEdit *m_edit;
    Hooks m_hooks;
};
