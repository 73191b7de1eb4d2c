#include "platform/statushints.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

StatusHints::StatusHints(QLabel *statusLine)
    : QObject(statusLine), m_statusLine(statusLine)
{
}

void StatusHints::add(QWidget *widget, const QString &text)
{
    m_texts.insert(widget, text);
    widget->setMouseTracking(true);
    // A move over a component with a text of its own must not travel on to the
    // background below it, whose blank would wipe the text again at once.
    if (!text.isEmpty())
        widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(this);
    // Its window tells when it is shown again.
    widget->window()->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Showing a window under the pointer sends it an Enter, but the mouse has
        // not moved: that must not wipe the line's text.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            m_pointerMoved = false;
        return false;
    case QEvent::MouseMove:
        m_pointerMoved = true;
        break;
    case QEvent::Enter:
        if (!m_pointerMoved)
            return false;
        break;
    default:
        return false;
    }
    const auto it = m_texts.constFind(watched);
    if (it != m_texts.constEnd())
        m_statusLine->setText(it.value());
    return false;
}
