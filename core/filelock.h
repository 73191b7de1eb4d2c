#pragma once

#include "core/fileerror.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace LockJudgement {
struct Look;
class DiskClock;
}

// The lock that lets one workstation at a time change a data file of the shared
// program folder: the file "<data file>.lock" beside it, created exclusively,
// readable by every desk whatever its umask, and holding who took it (process id,
// program, host name, machine and boot ids, a token of its own, the process's PID
// namespace and start time; the content begins as QLockFile's). The constructor
// takes it, waiting a few seconds for another holder; the destructor gives it
// back, or leaves it to age.
//
// The whole account (the promise, every rule with the fault it guards against,
// the figures below, what a share and a server's clock are assumed to do, and the
// cases left) is docs/locking.md; how a stale lock is taken over is told beside
// that step in filelock.cpp, and how a lock or guard is judged in lockjudgement.cpp.
// In short:
// - A lock ends in one of two ways: its holder removes it after a save the share
//   confirmed (or before it sent anything that changes the data file), or it is
//   left to age its lease, for the share may still carry out what it was sent.
// - A lock is taken over only once no request of its holder's can still land:
//   older than the lease by the disk's clock, and watched unchanged by this desk
//   for LockWatchMs; or seen unchanged for the whole lease. A date is never
//   believed alone, so a server clock stepped forward breaks no live lock.
// - The holder writes into the data file, and removes its lock, only within
//   HoldMarginMs of making it; a save that takes longer fails as too slow.
class FileLock
{
public:
    static constexpr int DefaultWaitMs = 5000;
    // The longest a lock may be held: far beyond any save, so a lock older than
    // this (or seen unchanged this long) has no live holder.
    static constexpr int LeaseMs = 30000;
    // A holder writes, or removes its lock by name, only while its lock is
    // younger than this by its own clock.
    static constexpr int HoldMarginMs = 10000;
    // An empty or damaged lock, or anything but a regular file: its writer died.
    static constexpr int UnwrittenStaleAfterMs = 12000;
    // A take-over guard older than this belongs to a taker that died or gave way.
    static constexpr int GuardStaleAfterMs = 12000;
    // A taker removes the stale lock, and a desk removes a lock or guard it could
    // not finish writing, only within this of beginning to make its file.
    static constexpr int GiveWayAfterMs = 4500;
    // The coarsest dates a share keeps (two seconds): a file may look this much
    // older than it is.
    static constexpr int DateStepMs = 2000;
    // A date shown for a moment (an NFS create's verifier) is not acted on: a
    // verdict by date needs the file seen unchanged at least this long.
    static constexpr int SecondLookMs = 1000;
    static constexpr int LeftoverAfterMs = 60000;
    // A save tidies leftovers only this long after beginning to make its lock:
    // on a slow share the rest is left to the saves that follow, within the margin.
    static constexpr int TidyWithinMs = 3000;
    // How long a taker, or a desk removing a lock it could not write, may be
    // frozen between its last check and its removal, or its removal be carried
    // out late, without removing anything of another desk's. Every desk is
    // given this room at every step: a request the share was sent is assumed to
    // land within it, or never.
    static constexpr int TakerFreezeMs = GuardStaleAfterMs - DateStepMs - GiveWayAfterMs;
    // How long a holder may be frozen between its last check and its write, or
    // its write be carried out late, while the server's clock is not stepped.
    static constexpr int HolderFreezeMs = LeaseMs - DateStepMs - HoldMarginMs;
    // A lock that its date calls older than the lease is taken over only once
    // this desk has seen it unchanged this long by its own clock: its holder's
    // margin and the room for a late request. So is a guard older than its life,
    // or an unwritten lock, after GuardWatchMs: its maker's give-way and that room.
    static constexpr int LockWatchMs = HoldMarginMs + TakerFreezeMs;
    static constexpr int GuardWatchMs = GiveWayAfterMs + TakerFreezeMs;
    static_assert(TakerFreezeMs >= 5000 && UnwrittenStaleAfterMs == GuardStaleAfterMs);
    static_assert(HolderFreezeMs >= TakerFreezeMs && LockWatchMs < LeaseMs && GuardWatchMs >= SecondLookMs);
    // A lock whose content reached the disk only once others could judge it
    // unwritten is past its holder's margin by then; and an empty one, watched
    // this long, was left by a desk whose removal can no longer land.
    static_assert(HoldMarginMs <= UnwrittenStaleAfterMs - DateStepMs && UnwrittenStaleAfterMs >= GuardWatchMs);
    // A lock taken while another is held (the archive's inside Bagnolux.ini's)
    // is waited for only while the outer one keeps this much of its margin, for
    // the writes of both files that follow.
    static constexpr int NestedReserveMs = 5000;
    static_assert(NestedReserveMs < HoldMarginMs);

    // Throws FileError: Cause::InUse when another workstation keeps the lock for
    // longer than the wait, Cause::Cancelled when the attendant gave the wait up,
    // or the cause of a lock file that cannot be created.
    explicit FileLock(const QString &dataPath);
    // The lock of `dataPath` taken while this desk holds `outer`, another file's
    // lock (always taken first, in one order: Bagnolux.ini's, then an archive's).
    // It waits only while `outer` keeps NestedReserveMs of its margin: past that
    // it throws FileError (Cause::InUse), and the caller gives `outer` back.
    FileLock(const QString &dataPath, const FileLock &outer);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // The last check before the caller sends what changes the data file: throws
    // FileError (Cause::TooSlow) once the lock is HoldMarginMs old, (Cause::InUse)
    // unless the lock file is still this one. From then on the lock is given back
    // only after confirmWritten(); otherwise it is left to age its lease.
    void ensureHeld() const;
    // The share confirmed every request the caller sent since ensureHeld().
    void confirmWritten() const;
    // `failure` of a change made under this lock, which says, when it came after
    // the last check, that the file stays locked and for how long.
    FileError explained(const FileError &failure) const;

    // Whether this desk may still write under its lock, or take back a write that
    // failed: its lock younger than HoldMarginMs by its own clock.
    bool mayStillWrite() const;
    // How much of the margin is left (0 once spent).
    qint64 marginLeftMs() const;

    // What a save that waits for the lock is told between its attempts, while it
    // has sent nothing that changes the data file: the file's name and, at most,
    // how long it may still wait. Its answer false gives the wait up: the lock
    // then throws FileError (Cause::Cancelled) and nothing is saved.
    struct Waiting {
        QString fileName;
        qint64 mostLeftMs = 0;
    };
    using WaitObserver = std::function<bool(const Waiting &)>;
    // The observer of this thread's waits (the window layer shows them); an
    // empty one: none. Returns the one it replaces.
    static WaitObserver setWaitObserver(WaitObserver observer);

    static QString lockPathFor(const QString &dataPath);
    // The guard a desk taking over the lock of `dataPath` that is there now makes
    // (the `generation`th, when the earlier ones' takers died).
    static QString guardPathFor(const QString &dataPath, int generation = 0);

    // The lock file's content this process writes (also for tests that fake a
    // lock of another program).
    static QByteArray contentFor(qint64 pid, const QByteArray &token);

    // Tests shorten the wait for a busy lock; 0 puts the default back.
    static void setWaitForTesting(int ms);
    // Tests make the next `times` creations of a lock file fail with `error`, as a
    // network share answers a desk that lost the race for it; 0 puts things back.
    static void refuseCreationForTesting(int times, int error);

    // The steps of taking a lock over, and the moment after a holder's last
    // check, where tests hold a desk up to play out how slow steps of several
    // desks interleave.
    enum class Step {
        LockJudgedStale,  // another's lock judged stale, before the take-over starts
        GuardJudgedStale, // a take-over guard in the way judged stale, before the next generation
        GuardTaken,       // this desk's guard made, before the lock is looked at again
        LockRechecked,    // the lock found still the one judged, before it is removed
        LockRemoved,      // the stale lock removed, before this desk competes for it
        HeldChecked,      // ensureHeld() found the lock this desk's, before the caller writes
        Watching,         // a lock or guard its date calls old, watched before it may be taken over
    };
    // Tests have `pause` called at each step; nullptr: no pauses.
    static void setPauseForTesting(void (*pause)(Step));
    // Tests move the desk's monotonic clock (by which a lock is seen unchanged,
    // and a holder's margin and a taker's give-way are counted) ahead, instead of
    // waiting.
    static void advanceClockForTesting(qint64 ms);
    // Tests make reading a lock or guard file fail with `error` (EACCES: as for a
    // lock of another user's that this desk may not read); 0 puts things back.
    static void refuseReadingForTesting(int error);
    // The calls the lock makes at a lock's, a guard's or a clock probe's name,
    // where tests make a share slow or failing.
    enum class FileCall {
        Look,   // the status of a name, or of a file opened there
        Open,   // opening a file to read it
        Read,   // one read of an open file
        Create, // creating a file
        Write,  // one write to a file being made, or setting its permissions
        Close,  // closing a file
        Remove, // removing what is at a name
        List,   // listing the folder
    };
    // Tests have `hook` called before each of those calls, with the name it is
    // made at: it may take its time (a slow share) and returns 0 for the call to
    // go on, or the errno it fails with instead. nullptr: no hook.
    static void setFileCallHookForTesting(int (*hook)(FileCall call, const QByteArray &name));

private:
    void acquire(const FileLock *outer = nullptr);
    bool tryCreate(int &error);
    // What a save that waited in vain is told of the lock `current` at its name:
    // an earlier save of this workstation's, or another desk's in use.
    FileError busy(const LockJudgement::Look &current, LockJudgement::DiskClock &clock) const;
    // The seconds the file may stay locked now that this lock is left to age.
    int lockedForSeconds() const;

    QString m_dataPath;
    QByteArray m_lockName;
    QByteArray m_content;
    bool m_held = false;
    qint64 m_startedMs = 0; // by the desk's monotonic clock, before the lock was made
    mutable bool m_sent = false;      // past the last check: requests may be on their way
    mutable bool m_confirmed = false; // ... and the share confirmed them
};
