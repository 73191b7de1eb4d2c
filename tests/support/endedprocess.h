#pragma once

#include <QProcess>

// The process id of a process of this desk that has ended: a lock naming it has
// no live holder (until the number is given to another process).
inline qint64 pidOfAnEndedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ended.waitForStarted();
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    return pid;
}
