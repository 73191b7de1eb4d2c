#pragma once

#include <QByteArray>
#include <QString>

// The lock that lets one workstation at a time change a data file of the shared
// program folder: the file "<data file>.lock" beside it, created exclusively and
// holding who took it (process id, program, host name, machine and boot ids, a
// token of its own, the process's PID namespace and start time). The constructor
// takes it, waiting a few seconds for another holder; the destructor gives it back.
//
// The content begins as QLockFile's (pid, program, host, machine id, boot id), so
// either reads the other's locks. A lock is taken over only when no live program
// can hold it:
// - one written during this boot of this machine, in this PID namespace, by a
//   process the kernel says does not exist (kill(pid, 0) fails with ESRCH), or
//   whose process id now belongs to a process started at another moment. A process
//   this desk may not see (another user's, /proc mounted with hidepid) lives;
// - one of this very process that it no longer holds;
// - an empty or damaged one (its writer died between creating and writing it)
//   once it is a few seconds old;
// - any other (another machine's, another boot's, another PID namespace's, or one
//   written by an older program that did not record its namespace) once it is
//   30 seconds old.
// Ages are measured by the clock of the disk that holds the lock, so a workstation
// whose clock runs ahead or behind never breaks a lock in use; a lock dated in the
// future is never old.
//
// Only one desk at a time takes a lock over (it holds "<lock>.takeover" while
// doing so) and it removes the lock only if it is still the very one judged
// stale, so two desks that judged one stale lock never both end up holding it.
// A holder whose lock was taken over meanwhile learns it from ensureHeld() before
// it writes.
//
// Once held, the lock removes what saves of its data file killed before their
// rename left behind (SafeFile's temporary files) once they are a minute old.
class FileLock
{
public:
    static constexpr int DefaultWaitMs = 5000;
    static constexpr int StaleAfterMs = 30000;
    static constexpr int UnwrittenStaleAfterMs = 5000;
    static constexpr int LeftoverAfterMs = 60000;

    // Throws FileError: Cause::InUse when another workstation keeps the lock for
    // longer than the wait, or the cause of a lock file that cannot be created.
    explicit FileLock(const QString &dataPath);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Throws FileError (Cause::InUse) unless the lock file is still this one.
    void ensureHeld() const;

    static QString lockPathFor(const QString &dataPath);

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

private:
    void acquire();
    bool tryCreate(int &error);

    QString m_dataPath;
    QByteArray m_lockName;
    QByteArray m_content;
    bool m_held = false;
};
