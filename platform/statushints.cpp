#include "platform/statushints.h"

#include <QEvent>
#include <QLabel>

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
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const auto it = m_texts.constFind(watched);
        if (it != m_texts.constEnd())
            m_statusLine->setText(it.value());
    }
    return false;
}
