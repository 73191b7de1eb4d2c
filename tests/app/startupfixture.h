#pragma once

#include "app/windowset.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/modal.h"
#include "tests/support/tempprogramfolder.h"

#include <QApplication>
#include <QSignalSpy>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <functional>

// The program as it stands after start-up, in a fresh program folder holding the
// password store that ships with it ("ventodiponente"), with messages and the
// desktop opener recorded.
struct StartedProgram
{
    TempProgramFolder folder;
    RecordingMessages messages;
    RecordingOpener opener;

    StartedProgram()
    {
        QFile shipped(QStringLiteral(BAGNOLUX_SHIPPED_STORE));
        if (shipped.open(QIODevice::ReadOnly))
            folder.write(QStringLiteral("unins000.dll"), shipped.readAll());
        WindowSet::createAll();
    }
    ~StartedProgram() { WindowSet::destroyAll(); }
};

// Runs the event loop until the program asks to end, or gives up after `waitMs`.
// True when the program asked to end.
inline bool endsProgram(const std::function<void()> &action, int waitMs = 3000)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(waitMs);
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    return QCoreApplication::exec() == 0 && aboutToQuit.count() == 1;
}
