#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "bench/monotonic.h"

// "Visible", told the same way for the bare window and for the program.
namespace FirstPaint {


// Calls `done` once the first paint of a window for which `isTarget` holds has
// finished: the paint event of the window marks the repaint under way; a queued
// call runs after that repaint, its children included, has been flushed.
class Watcher : public QObject
{
public:
    Watcher(std::function<bool(QWidget *)> isTarget, std::function<void()> done)
        : m_isTarget(std::move(isTarget)), m_done(std::move(done))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_fired && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && m_isTarget(widget)) {
                m_fired = true;
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] { m_done(); });
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget *)> m_isTarget;
    std::function<void()> m_done;
    bool m_fired = false;
};

} // namespace FirstPaint
