#pragma once

// Locks as other desks and programs leave them, dated as a test needs.
#include "core/filelock.h"
#include "tests/support/tempprogramfolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <sys/time.h>

// Dates `path` `msFromNow` from now; on a disk of whole seconds, rounded down to
// the second as such a disk would.
inline void setModified(const QString &path, qint64 msFromNow, bool wholeSeconds = false)
{
    qint64 when = QDateTime::currentMSecsSinceEpoch() + msFromNow;
    if (wholeSeconds)
        when -= when % 1000;
    struct timeval times[2];
    times[0].tv_sec = times[1].tv_sec = time_t(when / 1000);
    times[0].tv_usec = times[1].tv_usec = suseconds_t((when % 1000) * 1000);
    ::utimes(QFile::encodeName(path).constData(), times);
}

// A lock as a program that did not record its PID namespace wrote it.
inline QByteArray lockOf(const QByteArray &pid, const QByteArray &host, const QByteArray &machine, const QByteArray &boot)
{
    return pid + "\nBagnolux\n" + host + '\n' + machine + '\n' + boot + "\n5eed\n";
}

// A lock of this desk naming process `pid`, as this program writes it; in
// another PID namespace when `otherNamespace`.
inline QByteArray lockOfThisDesk(qint64 pid, bool otherNamespace = false)
{
    QList<QByteArray> lines = FileLock::contentFor(pid, "5eed").split('\n');
    if (otherNamespace)
        lines[6] = "pid:[4026599999]";
    return lines.join('\n');
}

// A lock of a desk that died (process `pid` of this desk, which ended) left `ago`
// ms ago, older than the lease: `name` in `folder`.
inline void leaveDeadLock(const TempProgramFolder &folder, const QString &name, qint64 pid, qint64 ago = 45000)
{
    folder.write(name, lockOfThisDesk(pid));
    setModified(folder.file(name), -ago);
}

// For one scope, the time this process spends watching a lock or guard that its
// date calls old passes at once: its clock is moved ahead instead, a second at
// each look, as when the lock was left long ago and watched meanwhile.
struct WatchPassesAtOnce {
    WatchPassesAtOnce()
    {
        FileLock::setPauseForTesting([](FileLock::Step step) {
            if (step == FileLock::Step::Watching)
                FileLock::advanceClockForTesting(1000);
        });
    }
    ~WatchPassesAtOnce() { FileLock::setPauseForTesting(nullptr); }
};

// For one scope, the time this process waits for a young take-over guard in the
// way of a stale lock passes at once: its clock is moved ahead a second at each
// look at a guard. (The guard's date still says it is young.)
struct GuardWaitPassesAtOnce {
    GuardWaitPassesAtOnce()
    {
        FileLock::setFileCallHookForTesting([](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name.contains(".takeover-"))
                FileLock::advanceClockForTesting(1000);
            return 0;
        });
    }
    ~GuardWaitPassesAtOnce() { FileLock::setFileCallHookForTesting(nullptr); }
};

// For one scope, a save that still waits for the lock after `ms` is given up,
// as an attendant pressing "Annulla" would: it throws FileError (Cancelled).
struct GiveUpWaitingAfter {
    explicit GiveUpWaitingAfter(int ms)
    {
        QElapsedTimer waited;
        waited.start();
        m_previous = FileLock::setWaitObserver([waited, ms](const FileLock::Waiting &) { return waited.elapsed() < ms; });
    }
    ~GiveUpWaitingAfter() { FileLock::setWaitObserver(m_previous); }
    FileLock::WaitObserver m_previous;
};

// Shortens the wait for a busy lock for one scope.
struct WaitForTest {
    explicit WaitForTest(int ms) { FileLock::setWaitForTesting(ms); }
    ~WaitForTest() { FileLock::setWaitForTesting(0); }
};
