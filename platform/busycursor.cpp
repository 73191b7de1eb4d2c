#include "platform/busycursor.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// What the attendant is looking at, innermost last: a handler at work, or a
// modal window waiting for an answer.
struct Frame
{
    bool busy;
    QPointer<QObject> modal;
};

QList<Frame> frames;
bool waitShown = false;

void apply()
{
    // A modal window destroyed without being hidden no longer waits for anyone.
    frames.removeIf([](const Frame &frame) { return !frame.busy && frame.modal.isNull(); });
    const bool wanted = !frames.isEmpty() && frames.last().busy;
    if (wanted == waitShown || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (wanted)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    waitShown = wanted;
}

// Notices the modal windows that open and close while a handler works.
class ModalWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || frames.isEmpty() || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || !widget->isModal())
            return false;
        if (type == QEvent::Show) {
            frames.append(Frame{false, widget});
        } else {
            for (qsizetype i = frames.size() - 1; i >= 0; --i) {
                if (!frames[i].busy && frames[i].modal == widget) {
                    frames.removeAt(i);
                    break;
                }
            }
        }
        apply();
        return false;
    }
};

void watchModalWindows()
{
    static ModalWatch *watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new ModalWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

BusyCursor::BusyCursor()
{
    watchModalWindows();
    frames.append(Frame{true, nullptr});
    apply();
}

BusyCursor::~BusyCursor()
{
    for (qsizetype i = frames.size() - 1; i >= 0; --i) {
        if (frames[i].busy) {
            frames.removeAt(i);
            break;
        }
    }
    apply();
}
