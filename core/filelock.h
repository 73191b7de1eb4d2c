#pragma once

#include <QByteArray>
#include <QString>

// The lock that lets one workstation at a time change a data file of the shared
// program folder: the file "<data file>.lock" beside it, created exclusively and
// holding who took it (process id, program, host name, machine and boot ids, and
// a token of its own). The constructor takes it, waiting a few seconds for
// another holder; the destructor gives it back.
//
// The content begins as QLockFile's (pid, program, host, machine id, boot id), so
// either reads the other's locks. A lock that no live program holds is taken over
// at once: an empty or damaged lock file (once it has stayed so for a moment, the
// time a live program takes to write into the file it just made), one written
// during this boot of this machine by a process that no longer runs, and one of
// this very process that it no longer holds. A lock written by another machine (or
// before this machine's last start) is taken over only once it is 30 seconds old,
// measured by the clock of the disk that holds it, so a workstation whose clock
// runs ahead or behind never breaks a lock in use; a lock dated in the future is
// never old.
//
// Taking a lock over moves the old lock file aside and checks that what was moved
// is the very lock judged stale; a holder whose lock was taken over meanwhile
// learns it from ensureHeld() before it writes.
class FileLock
{
public:
    static constexpr int DefaultWaitMs = 5000;
    static constexpr int StaleAfterMs = 30000;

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

private:
    void acquire();
    bool tryCreate(int &error);

    QString m_dataPath;
    QByteArray m_lockName;
    QByteArray m_content;
    bool m_held = false;
};
