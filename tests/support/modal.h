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
