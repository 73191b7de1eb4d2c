/*
 * Runs setup work on a widget's first Show event instead of when it is created. The `run` function
 * either calls the work at once, when the widget is already visible, or attaches an OnFirstShow
 * filter that fires on the first Show and then deletes itself. `styleWhenShown` uses `run` to do
 * three things in order: copy each stored sheet into its child, let marked labels fit their text
 * in the fonts those sheets give, and then call the caller's follow-up.
 */
#include "platform/firstshow.h"

#include "platform/selfsizinglabels.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char *const SheetProperty = "styleSheetWhenShown";

// Runs its work on the widget's first Show event, then steps aside.
class OnFirstShow : public QObject
{
public:
    OnFirstShow(QWidget *widget, std::function<void()> prepare)
        : QObject(widget), m_widget(widget), m_prepare(std::move(prepare))
    {
        // The filter object is a child of the widget, so if the widget is destroyed before it is
        // ever shown, the pending work goes with it.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show) {
            // The filter is removed first so that a Show sent while `prepare` runs cannot start
            // the work a second time.
            m_widget->removeEventFilter(this);
            // The work is moved into a local before deleteLater, so it runs from the local copy
            // and not from the member of an object already marked for deletion.
            const auto prepare = std::move(m_prepare);
            deleteLater();
            prepare();
        }
        // Returning false lets the Show event still reach the widget.
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_prepare;
};

} // namespace

namespace FirstShow {

void run(QWidget *widget, std::function<void()> prepare)
{
    if (widget->isVisible()) {
        prepare();
        return;
    }
    new OnFirstShow(widget, std::move(prepare));
}

void styleWhenShown(QWidget *window, std::function<void()> then)
{
    run(window, [window, then = std::move(then)] {
        for (QWidget *part : window->findChildren<QWidget *>()) {
            const QVariant sheet = part->property(SheetProperty);
            if (sheet.isValid())
                part->setStyleSheet(sheet.toString());
        }
        SelfSizingLabels::fitMarked(window);
        if (then)
            then();
    });
}

void setStyleSheetWhenShown(QWidget *part, const QString &sheet)
{
    // The property is read only by the pass in styleWhenShown, so a sheet stored after that pass
    // has run is never applied.
    part->setProperty(SheetProperty, sheet);
}

} // namespace FirstShow
