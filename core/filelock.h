#pragma once

#include <QByteArray>
#include <QString>

// The lock that lets one workstation at a time change a data file of the shared
// program folder: the file "<data file>.lock" beside it, created exclusively,
// readable by every desk whatever its umask, and holding who took it (process id,
// program, host name, machine and boot ids, a token of its own, the process's PID
// namespace and start time). The constructor takes it, waiting a few seconds for
// another holder; the destructor gives it back.
//
// The content begins as QLockFile's (pid, program, host, machine id, boot id), so
// either reads the other's locks. A holder keeps its lock for the milliseconds of
// one save, so a lock is taken over (judged stale) when:
// - it was written during this boot of this machine, in this PID namespace, by a
//   process the kernel says does not exist (kill(pid, 0) fails with ESRCH), or
//   whose process id now belongs to a process started at another moment. A process
//   this desk may not see (another user's, /proc mounted with hidepid) lives;
// - it is this very process's and no longer held;
// - it is damaged, or is not a regular file at all (a link, a pipe, a folder),
//   once UnwrittenStaleAfterMs old; it is empty (its writer died between creating
//   and writing it) once this desk has seen it unchanged that long, for a fresh
//   file's date may still be its create's on NFS while its maker is held up;
// - it is older than the lease, whatever the kernel says of its holder, and
//   whoever wrote it: another machine, boot or PID namespace, an older program, or
//   another user whose lock this desk cannot read (or whose read fails);
// - this desk has seen it unchanged (same file, content and date) for the whole
//   lease by its own monotonic clock, across attempts: a date ahead of the disk's
//   clock, or anything else, never blocks a save for good.
// Ages are measured by the clock of the disk that holds the lock, never without
// it, so a workstation whose clock runs ahead or behind never breaks a lock in
// use; and a verdict by date waits for a second look, SecondLookMs later, that
// finds the same date. A status the disk will not give is never "unchanged".
//
// The lease binds the holder too: it writes into the data file (ensureHeld) and
// removes its lock by name only while its lock is younger than HoldMarginMs by
// its own clock (which runs on while the machine sleeps), counted from before it
// made the lock. So a holder frozen for
// less than HolderFreezeMs between its last check and its write never writes
// over a save made under a lock taken over from it, nor, giving it back,
// removes a lock another desk took over from it.
//
// How a stale lock is taken over (never moving or bringing back a lock file,
// and by at most one desk) is told beside that step in filelock.cpp. A desk
// removes only what is provably its own file.
//
// Once held, the lock removes, once old, what others left behind: temporary files
// of saves killed before their rename (SafeFile's), take-over guards and probes
// of the disk's clock.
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
    // A verdict by date waits for a second look this much later with the same date.
    static constexpr int SecondLookMs = 1000;
    static constexpr int LeftoverAfterMs = 60000;
    // How long a taker, or a desk removing a lock it could not write, may be
    // frozen between its last check and its removal without removing anything of
    // another desk's.
    static constexpr int TakerFreezeMs = GuardStaleAfterMs - DateStepMs - GiveWayAfterMs;
    // How long a holder may be frozen between its last check and its write.
    static constexpr int HolderFreezeMs = LeaseMs - DateStepMs - HoldMarginMs;
    static_assert(TakerFreezeMs >= 5000 && UnwrittenStaleAfterMs == GuardStaleAfterMs);
    // A lock whose content reached the disk only once others could judge it
    // unwritten is past its holder's margin by then.
    static_assert(HoldMarginMs <= UnwrittenStaleAfterMs - DateStepMs);

    // Throws FileError: Cause::InUse when another workstation keeps the lock for
    // longer than the wait, or the cause of a lock file that cannot be created.
    explicit FileLock(const QString &dataPath);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Throws FileError (Cause::InUse) unless the lock file is still this one and
    // younger than HoldMarginMs: the last check before the caller writes.
    void ensureHeld() const;

    // Whether this desk may still write under its lock, or take back a write that
    // failed: its lock younger than HoldMarginMs by its own clock.
    bool mayStillWrite() const;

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
    // Tests answer "does process `pid` exist" as kill(pid, 0) would: 0, or the
    // errno (ESRCH: no such process; EPERM: it exists but is another user's).
    // nullptr puts the kernel back.
    static void setProcessProbeForTesting(int (*probe)(qint64 pid));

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
    // Tests move the desk's monotonic clock (by which a lock is seen unchanged)
    // ahead, instead of waiting the lease.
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
    // Tests set this desk's clock of the day that many ms ahead of the real time.
    static void setWallClockAheadForTesting(qint64 ms);

private:
    void acquire();
    bool tryCreate(int &error);

    QString m_dataPath;
    QByteArray m_lockName;
    QByteArray m_content;
    bool m_held = false;
    qint64 m_startedMs = 0; // by the desk's monotonic clock, before the lock was made
};
