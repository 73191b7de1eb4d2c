// The program's own start-up, as a child of the start-up benchmark: the same
// steps as app/main.cpp, then a report of when the login window is on screen.
//   startup_probe login   launch to the login window visible, and the window
//                         set's creation time
//   startup_probe road    then the start menu, board 1-50 and the card of
//                         umbrella 7 (twice), each from show to visible
// For the road the program folder is a temporary one holding a full season's
// Bagnolux.ini.
#include "bench/benchdata.h"
#include "bench/firstpaint.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "app/windowset.h"
#include "boards/TfrmGruppo_A.h"
#include "platform/appearance.h"
#include "core/programfolder.h"
#include "rental/rentalcard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

void report(const char *name, double value)
{
    std::printf("%s=%.3f\n", name, value);
}

double msSince(long long startNs)
{
    return double(FirstPaint::nowNs() - startNs) / 1e6;
}

// Shows `window` (through `show`) and returns to the caller's step once it is on
// screen, with the time it took.
void timeShow(const char *name, std::function<bool(QWidget *)> isTarget, std::function<void()> show,
              std::function<void()> next)
{
    const long long start = FirstPaint::nowNs();
    new FirstPaint::Watcher(std::move(isTarget), [=] {
        report(name, msSince(start));
        next();
    });
    show();
}

void finish()
{
    std::fflush(stdout);
    _exit(0);
}

bool isCard(QWidget *window) { return qobject_cast<RentalCard *>(window) != nullptr; }

void openCard(const char *name, std::function<void()> next)
{
    // The board's click opens the card modally: the card is closed from inside
    // its own event loop once it has been painted.
    QTimer::singleShot(0, [=] {
        const long long start = FirstPaint::nowNs();
        new FirstPaint::Watcher(isCard, [=] {
            report(name, msSince(start));
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *card = qobject_cast<RentalCard *>(w); card && card->isVisible())
                    card->reject();
        });
        frmGruppo_A->itemClick(7);
        next();
    });
}

void road()
{
    timeShow("startmenu_ms", [](QWidget *w) { return w == frmAvvio; },
             [] {
                 frmAvvio->show();
                 frmPassword->hide();
             },
             [] {
                 timeShow("board_ms", [](QWidget *w) { return w == frmGruppo_A; },
                          [] {
                              frmGruppo_A->show();
                              frmAvvio->hide();
                          },
                          [] { openCard("card_ms", [] { openCard("card_again_ms", finish); }); });
             });
}

} // namespace

int main(int argc, char *argv[])
{
    const long long entered = FirstPaint::nowNs();
    const bool wholeRoad = argc > 1 && std::strcmp(argv[1], "road") == 0;
    // The login reads no file; the road's board and card read Bagnolux.ini.
    QTemporaryDir folder;
    if (wholeRoad) {
        QFile ini(folder.filePath(QStringLiteral("Bagnolux.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(BenchData::rentalFile(350)) < 0)
            return 1;
        ProgramFolder::setPathForTesting(folder.path());
    }

    // app/main.cpp, step by step.
    QApplication application(argc, argv);
    std::printf("main_ns=%lld\n", entered);
    report("qapplication_ms", msSince(entered));
    QApplication::setQuitOnLastWindowClosed(false);
    QElapsedTimer fonts;
    fonts.start();
    Appearance::init();
    report("appearance_ms", double(fonts.nsecsElapsed()) / 1e6);
    new FirstPaint::Watcher([](QWidget *w) { return w == frmPassword; }, [wholeRoad] {
        std::printf("visible_ns=%lld\n", FirstPaint::nowNs());
        if (wholeRoad)
            road();
        else
            finish();
    });
    QElapsedTimer creation;
    creation.start();
    WindowSet::createAll();
    report("windowset_ms", double(creation.nsecsElapsed()) / 1e6);
    return QApplication::exec();
}
