#include "platform/keyhooks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

class Hook : public QObject
{
public:
    using Filter = std::function<bool(QEvent *)>;
    Hook(QWidget *widget, Filter filter)
        : QObject(widget), m_filter(std::move(filter))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_filter(event); }

private:
    Filter m_filter;
};

bool isReturn(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

namespace KeyHooks {

void focusByKeyboard(QWidget *next)
{
    // Qt marks the focus only after a real Tab key; a focus moved by our own key
    // handlers must say the same.
    next->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    next->setFocus(Qt::TabFocusReason);
}

void returnPressesFocusedButton(QWidget *window)
{
    // The key reaches the window when the focused component leaves it alone, as a
    // button does outside a dialog's default-button handling.
    new Hook(window, [window](QEvent *event) {
        if (!isReturn(event))
            return false;
        auto *button = qobject_cast<QPushButton *>(window->focusWidget());
        if (!button)
            return false;
        event->accept();
        button->click();
        return true;
    });
}

} // namespace KeyHooks
