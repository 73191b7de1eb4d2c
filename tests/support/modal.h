#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `inside` once the modal dialog of type Dialog, owned by `owner`, is open,
// then closes it; `seen` tells whether it opened. Never blocks: whatever modal
// window is open is closed.
template<typename Dialog>
void whileOpen(QWidget *owner, bool &seen, std::function<void(Dialog *)> inside)
{
    seen = false;
    QTimer::singleShot(0, owner, [owner, &seen, inside] {
        Dialog *dialog = owner->findChild<Dialog *>();
        if (dialog && dialog->isVisible() && dialog->isModal()) {
            seen = true;
            inside(dialog);
            if (dialog->isVisible())
                dialog->close();
        } else if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

// The small window that shows a wait for a data file's lock, while one is open.
inline QWidget *lockWaitWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmAttesa"))
            return window;
    }
    return nullptr;
}

// For one scope, the attendant presses "Annulla" on the lock's wait window as
// soon as it shows.
class AnnullaWhenTheWaitShows
{
public:
    AnnullaWhenTheWaitShows()
    {
        QObject::connect(&m_look, &QTimer::timeout, [] {
            QWidget *wait = lockWaitWindow();
            if (!wait || !wait->isVisible())
                return;
            for (QWidget *button : wait->findChildren<QWidget *>(QStringLiteral("btnAnnulla")))
                QMetaObject::invokeMethod(button, "click");
        });
        m_look.start(20);
    }

private:
    QTimer m_look;
};
