#pragma once

#include "core/filelock.h"

#include <QByteArray>

#include <atomic>
#include <optional>

// How FileLock judges what stands at a lock's or a take-over guard's name: what
// is there as the disk holds it now, how old it is by the disk's clock, and how
// long this desk has seen it unchanged. Also the content of a lock or guard file,
// which names the program that made it. Only FileLock uses this.
namespace LockJudgement {

// What stands at a name, as the disk holds it now.
struct Look {
    bool gone = false;    // nothing is there
    bool known = true;    // its status could be had (false: the disk or share would not say)
    bool regular = true;  // a regular file; false for a link, a pipe, a device, a folder
    bool readable = true; // its content could be read
    QByteArray content;
    bool folder = false;  // a folder (of the things that are no regular file)
    qint64 modifiedNs = 0; // by the disk's clock, to the nanosecond it keeps
    qint64 size = 0;
    quint64 device = 0;
    quint64 inode = 0;
    int error = 0; // why the status or the content could not be had (errno)

    qint64 modifiedMs() const { return modifiedNs / 1000000; }
    // The very same file, with the same content and date. A status that could not
    // be had is never the same as anything: two failed looks tell nothing.
    bool unchanged(const Look &other) const;
};

// What is at `name` now. Its date comes from the name itself (stat needs no right
// to read), so a file this desk may not read still has one; only a regular file
// is opened, and never so that a pipe could hold the desk up. `ours`: a file of
// this process's, which tests never make unreadable.
Look look(const QByteArray &name, bool ours = false);
// This process's own file: "not there", which a network mount may answer for a
// moment of a file it has just made, a read that fails, and content read back
// empty or cut short are asked again before they are believed.
Look lookOwn(const QByteArray &name);
// The status of `name` itself, a link not followed; false when it cannot be had.
bool statusAt(const QByteArray &name, Look &into);
// The status of the open file `fd` (made at `name`); false when it cannot be had.
bool statusOf(int fd, const QByteArray &name, Look &into);

// The content of a lock or guard file made by process `pid` of this desk: as
// QLockFile's (pid, program, host, machine id, boot id), then the token, the PID
// namespace and the moment the process started.
QByteArray contentFor(qint64 pid, const QByteArray &token);
// Whether `content` is a whole lock file, naming a process (not empty or cut short).
bool namesAHolder(const QByteArray &content);
// Whether the whole lock file `content` names this workstation: its machine and
// the boot it runs since (any process of it, this one included).
bool namesThisWorkstation(const QByteArray &content);
// The line a take-over guard ends with once its taker acts no more: `removed`
// when it removed the lock it was for (the share confirmed it), `over` when it
// gave way or found the lock gone or changed.
QByteArray guardEndLine(bool lockRemoved);
// Whether the guard `content` says its taker removed the lock it was for.
bool guardSaysLockRemoved(const QByteArray &content);

// This desk's own clock, which no one sets and which runs on while the machine
// sleeps: milliseconds since it booted (tests move it ahead).
qint64 monotonicMs();

// Ages by the clock of the disk that holds the lock: a probe file made there
// gives the disk's time, which this desk's boot clock carries on. No probe,
// no verdict: while the disk's clock cannot be had, nothing is judged old, and
// the disk is asked again at the next question.
//
// A file's age is told only by a reading of the disk's clock made after this
// desk first saw that very file (`firstSeenMs`, by monotonicMs()): the server's
// clock may have been stepped back between an earlier reading and the file's
// making, and a file dated after the step would look older than it is by all
// of the step. Read after it, a step back can only make a file look younger.
class DiskClock
{
public:
    explicit DiskClock(const QByteArray &lockName) : m_lockName(lockName) {}

    // How old a file dated `modifiedMs`, first seen at `firstSeenMs`, is by the
    // disk's clock (negative: dated ahead of it); nothing when that clock cannot
    // be had.
    std::optional<qint64> ageMs(qint64 modifiedMs, qint64 firstSeenMs);
    // Whether that file is older than `limitMs` by the disk's clock.
    bool olderThan(qint64 modifiedMs, qint64 limitMs, qint64 firstSeenMs);

private:
    QByteArray m_lockName;
    bool m_known = false;
    qint64 m_diskMsAtProbe = 0;
    qint64 m_probedAtMs = 0;    // by the boot clock
    qint64 m_askedAtSeenMs = 0; // by monotonicMs(), just before the probe was made
};

// What this desk may conclude of a lock or guard.
struct Verdict {
    // No request of its maker's can still land: it may be taken over.
    bool stale = false;
    // This desk is watching it, for its date says it is old (or, an empty
    // guard, nothing else can be told of it): it becomes stale once seen
    // unchanged this much longer. -1: not so.
    qint64 watchLeftMs = -1;
    // The watch is of a file its date calls old.
    bool oldByDate = false;
};

// Since when (by monotonicMs()) this desk has seen the very file `current` at
// `name`: its first look at it is recorded.
qint64 firstSeenMs(const QByteArray &name, const Look &current);

// Whether the lock at `name`, as `current` shows it, may be taken over.
Verdict judgeLock(const QByteArray &name, const Look &current, DiskClock &clock);
// Whether the take-over guard at `name` may be followed by the next generation.
Verdict judgeGuard(const QByteArray &name, const Look &current, DiskClock &clock);

// Whether the file call `call` at `name` may go on; false with errno set when a
// test makes it fail. Tests may also make it slow.
bool callGoesOn(FileLock::FileCall call, const QByteArray &name);
void pauseAt(FileLock::Step step);

// What tests set through FileLock's seams.
namespace Seams {
inline int readingError = 0;
inline void (*pause)(FileLock::Step) = nullptr;
inline int (*fileCallHook)(FileLock::FileCall, const QByteArray &) = nullptr;
inline std::atomic<qint64> clockAheadMs{0};
} // namespace Seams

} // namespace LockJudgement
