#include "checkers/checkermenu.h"

#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "checkers/TfrmIban.h"
#include "checkers/TfrmPartitaIva.h"
#include "platform/messages.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace CheckerMenu {

void attach(QWidget *window)
{
    // The check windows are created after the start menu: each is looked up when
    // its entry is chosen.
    struct Entry {
        const char *name;
        CheckRules::Checker checker;
        CheckWindow *(*target)();
        Qt::Key key;
    };
    const Entry entries[] = {
        {"actCarta", CheckRules::Checker::Carta, []() -> CheckWindow * { return frmCarta; }, Qt::Key_1},
        {"actCodFisc", CheckRules::Checker::CodFisc, []() -> CheckWindow * { return frmCodFisc; }, Qt::Key_2},
        {"actIban", CheckRules::Checker::Iban, []() -> CheckWindow * { return frmIban; }, Qt::Key_3},
        {"actPartitaIva", CheckRules::Checker::PartitaIva, []() -> CheckWindow * { return frmPartitaIva; }, Qt::Key_4},
    };

    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("mnuControlli"));
    for (const Entry &entry : entries) {
        auto *action = new QAction(CheckFrame::get(entry.checker).caption.trimmed(), window);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(Qt::CTRL | entry.key));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, [window, target = entry.target] {
            guarded(window, [target] {
                if (CheckWindow *check = target())
                    check->openModal();
            });
        });
        window->addAction(action);
        menu->addAction(action);
    }

    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, menu, [window, menu](const QPoint &at) {
        menu->popup(window->mapToGlobal(at));
    });
}

} // namespace CheckerMenu
