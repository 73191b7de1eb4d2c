/*
 * Gives a window one action per check, reached by Ctrl plus a digit or by a right-click menu built
 * once for each call to attach. Each action only hands its checker to the callback.
 */
#include "checkers/checkermenu.h"

#include "checkers/checkwindow.h"
#include "platform/messages.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace CheckerMenu {

void attach(QWidget *window, std::function<void(CheckRules::Checker)> chosen)
{
    struct Entry {
        const char *name;
        CheckRules::Checker checker;
        Qt::Key key;
    };
    const Entry entries[] = {
        {"actCarta", CheckRules::Checker::Carta, Qt::Key_1},
        {"actCodFisc", CheckRules::Checker::CodFisc, Qt::Key_2},
        {"actIban", CheckRules::Checker::Iban, Qt::Key_3},
        {"actPartitaIva", CheckRules::Checker::PartitaIva, Qt::Key_4},
    };

    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("mnuControlli"));
    for (const Entry &entry : entries) {
        // The frame captions start with a blank, which trimmed() drops, so the entry reads
        // "Controllo IBAN" and not " Controllo IBAN".
        auto *action = new QAction(CheckFrame::get(entry.checker).caption.trimmed(), window);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(Qt::CTRL | entry.key));
        action->setShortcutContext(Qt::WindowShortcut);
        // The checker is captured by value, so each action reports its own row even though the
        // loop variable changes.
        connectGuarded(action, &QAction::triggered, window, [chosen, checker = entry.checker] { chosen(checker); });
        // Adding the action to the window as well as to the menu makes its shortcut work while the
        // menu is closed; WindowShortcut limits it to that window.
        window->addAction(action);
        menu->addAction(action);
    }

    // With CustomContextMenu a right-click only emits customContextMenuRequested with a point
    // relative to the window, which is mapped to screen coordinates for the popup.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, menu, [window, menu](const QPoint &at) {
        menu->popup(window->mapToGlobal(at));
    });
}

} // namespace CheckerMenu
