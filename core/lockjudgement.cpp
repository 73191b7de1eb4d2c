#include "core/lockjudgement.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockJudgement {

namespace {

QByteArray linkTarget(const char *link)
{
    char buffer[4096];
    const ssize_t size = ::readlink(link, buffer, sizeof buffer - 1);
    return size > 0 ? QByteArray(buffer, size) : QByteArray();
}

// Whether /proc shows the processes of this PID namespace: a /proc mounted for
// another namespace numbers them otherwise, and then tells nothing about a pid.
bool procIsOurs()
{
    return linkTarget("/proc/self") == QByteArray::number(::getpid());
}

// When process `pid` started, in clock ticks since boot, as /proc shows it; empty
// when it cannot be seen.
QByteArray startTimeOf(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The program name, in parentheses, may itself hold spaces and parentheses;
    // the fields after it start with the state (field 3); the start time is field 22.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

struct Identity {
    QByteArray program;
    QByteArray host;
    QByteArray machine;
    QByteArray boot;
    QByteArray pidNamespace;
    QByteArray started;
};

const Identity &self()
{
    static const Identity identity = [] {
        Identity id;
        const QByteArray program = linkTarget("/proc/self/exe");
        id.program = program.mid(program.lastIndexOf('/') + 1);
        id.host = QSysInfo::machineHostName().toUtf8();
        id.machine = QSysInfo::machineUniqueId();
        id.boot = QSysInfo::bootUniqueId();
        id.pidNamespace = linkTarget("/proc/self/ns/pid");
        if (procIsOurs())
            id.started = startTimeOf(QByteArray::number(::getpid()));
        return id;
    }();
    return identity;
}

// What a lock or guard file's content tells: whether it names a process (a
// whole file, not empty or cut short) and, for a guard, how its taker ended. The
// other lines name the desk for a person who looks; nothing judges by them.
struct Holder {
    bool valid = false;
    bool over = false;    // a guard whose taker acts no more
    bool removed = false; // ... after removing the lock it was for
};

// The lines of a lock's content, as contentFor() writes them.
enum Line { PidLine = 0, ProgramLine, HostLine, MachineLine, BootLine };

Holder parse(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    Holder holder;
    if (lines.size() < 4) // three lines at least, each ended
        return holder;
    bool ok = false;
    holder.valid = lines.at(0).toLongLong(&ok) > 0 && ok;
    // The end line follows the eight lines of a whole guard; a line counts only
    // when ended.
    if (lines.size() > 9) {
        holder.removed = lines.at(8) + '\n' == guardEndLine(true);
        holder.over = holder.removed || lines.at(8) + '\n' == guardEndLine(false);
    }
    return holder;
}

// The file's status as the disk or server holds it now: on a network mount the
// cached size may still be that of an earlier lock file. `path` empty: of `fd`.
bool freshStat(int fd, const char *path, int flags, Look &into)
{
#ifdef AT_STATX_FORCE_SYNC
    struct statx info {};
    const int asked = ::statx(fd, path, flags | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &info);
    // A server that would not answer is no reason to believe the mount's cache:
    // only a system without statx falls back to the plain status below.
    if (asked != 0 && errno != ENOSYS)
        return false;
    if (asked == 0 && (info.stx_mask & (STATX_MTIME | STATX_TYPE)) == (STATX_MTIME | STATX_TYPE)) {
        into.regular = S_ISREG(info.stx_mode);
        into.folder = S_ISDIR(info.stx_mode);
        into.modifiedNs = qint64(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
        into.size = qint64(info.stx_size);
        into.device = (quint64(info.stx_dev_major) << 32) | info.stx_dev_minor;
        into.inode = info.stx_ino;
        return true;
    }
#endif
    struct stat st {};
    if (::fstatat(fd, path, &st, flags) != 0)
        return false;
    into.regular = S_ISREG(st.st_mode);
    into.folder = S_ISDIR(st.st_mode);
    into.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    into.size = qint64(st.st_size);
    into.device = quint64(st.st_dev);
    into.inode = quint64(st.st_ino);
    return true;
}

// Reads the `size` bytes the open file `fd` holds (at most the first 8 KB, far
// beyond any lock). False when a read fails or the file ends early: what was
// read is no content to judge by (a share that times out, a file cut meanwhile).
bool readWhole(int fd, const QByteArray &name, qint64 size, QByteArray &into)
{
    const qint64 wanted = qMin<qint64>(size, 8192);
    into = QByteArray(wanted, Qt::Uninitialized);
    qint64 done = 0;
    while (done < wanted) {
        if (!callGoesOn(FileLock::FileCall::Read, name))
            return false;
        const ssize_t got = ::read(fd, into.data() + done, size_t(wanted - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // cut short
            return false;
        }
        done += got;
    }
    return true;
}

// The time now by the clock of the disk (or server) that holds `lockName`: the
// date it gives a file created there this instant; 0 when it cannot be had. (Not
// created exclusively: an NFS server dates an exclusive create by the client's
// verifier until the next call.)
qint64 diskNowMs(const QByteArray &lockName)
{
    const QByteArray probe = lockName + ".clock-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    if (!callGoesOn(FileLock::FileCall::Create, probe))
        return 0;
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    Look created;
    const bool dated = statusOf(fd, probe, created);
    ::close(fd);
    if (callGoesOn(FileLock::FileCall::Remove, probe))
        ::unlink(probe.constData());
    return dated ? created.modifiedMs() : 0;
}

// What this desk has seen at each lock's and guard's name, and since when (by its
// own clock), across attempts.
struct Sighting {
    Look look;
    qint64 sinceMs = 0;
};
QMutex g_sightingsMutex;
QHash<QByteArray, Sighting> g_sightings;

// Whether two looks show one file with the same status (kind, size, date,
// device and inode), whatever their reads gave.
bool sameStatus(const Look &a, const Look &b)
{
    return a.known && b.known && a.gone == b.gone && a.regular == b.regular && a.modifiedNs == b.modifiedNs
        && a.size == b.size && a.device == b.device && a.inode == b.inode;
}

// What this desk has seen of a file: for how long unchanged, and since when it
// has seen that very file (by monotonicMs()).
struct Seen {
    qint64 unchangedMs = 0;
    qint64 firstSeenMs = 0;
};

// How long this desk has seen `current` at `name` unchanged. Nothing there starts
// the count afresh. A look that could not have the status, or whose read failed
// this time, counts for nothing but does not undo what was seen before it, or a
// share that fails now and then would keep a dead lock for ever. (No lock or
// guard is ever rewritten in place at one size and date.)
Seen sightingOf(const QByteArray &name, const Look &current)
{
    const QMutexLocker locker(&g_sightingsMutex);
    const qint64 now = monotonicMs();
    if (current.gone) {
        g_sightings.remove(name);
        return {0, now};
    }
    if (!current.known)
        return {0, now};
    const auto seen = g_sightings.find(name);
    if (seen != g_sightings.end() && seen->look.readable != current.readable && sameStatus(seen->look, current)) {
        if (!current.readable)
            return {0, seen->sinceMs};
        seen->look = current; // read at last: the same file, seen since then
        return {now - seen->sinceMs, seen->sinceMs};
    }
    if (seen == g_sightings.end() || !seen->look.unchanged(current)) {
        g_sightings.insert(name, Sighting{current, now});
        return {0, now};
    }
    return {now - seen->sinceMs, seen->sinceMs};
}

// A date alone is never believed: a server's clock stepped forward (a server
// resumed from a pause or a snapshot, then set right) makes a young file look
// old, by any amount. A file its date calls older than `limitMs` is stale only
// once this desk has also seen it unchanged, by its own clock, for `watchMs`: as
// long as its maker may still act (a holder's margin, a taker's give-way), with
// room for a freeze or a request the share carries out late. The file was there
// when the watch began, so its maker began before. The watch also outlasts a
// date an NFS server shows for a moment (a create's verifier).
//
// A file dated ahead of the disk's clock (the server's clock was set back since
// it was made) is freed only by the lease-long watch: this desk watches it.
Verdict byDate(const Look &current, const Seen &seen, qint64 limitMs, qint64 watchMs, DiskClock &clock)
{
    const std::optional<qint64> age = clock.ageMs(current.modifiedMs(), seen.firstSeenMs);
    if (!age)
        return {};
    if (*age < -FileLock::DateStepMs)
        return {false, FileLock::LeaseMs - seen.unchangedMs, false};
    if (*age <= limitMs)
        return {};
    if (seen.unchangedMs >= watchMs)
        return {true, 0, true};
    return {false, watchMs - seen.unchangedMs, true};
}

Verdict staleIf(bool stale)
{
    return {stale, -1};
}

// What is judged by this desk's watch alone: stale once seen unchanged
// `watchMs`, and watched meanwhile.
Verdict byWatch(qint64 unchangedMs, qint64 watchMs)
{
    return unchangedMs >= watchMs ? Verdict{true, 0, false} : Verdict{false, watchMs - unchangedMs, false};
}

} // namespace

bool Look::unchanged(const Look &o) const
{
    return known && o.known && gone == o.gone && regular == o.regular && readable == o.readable
        && content == o.content && modifiedNs == o.modifiedNs && size == o.size && device == o.device
        && inode == o.inode;
}

bool statusAt(const QByteArray &name, Look &into)
{
    return callGoesOn(FileLock::FileCall::Look, name)
        && freshStat(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, into);
}

bool statusOf(int fd, const QByteArray &name, Look &into)
{
    return callGoesOn(FileLock::FileCall::Look, name) && freshStat(fd, "", AT_EMPTY_PATH, into);
}

Look look(const QByteArray &name, bool ours)
{
    Look result;
    if (!statusAt(name, result)) {
        result.error = errno;
        result.gone = errno == ENOENT;
        result.known = false;
        result.readable = false;
        return result;
    }
    if (!result.regular)
        return result;
    int fd = -1;
    if (Seams::readingError != 0 && !ours)
        errno = Seams::readingError;
    else if (callGoesOn(FileLock::FileCall::Open, name))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        result.error = errno;
        if (errno == ELOOP) { // replaced by a link meanwhile
            result.regular = false;
        } else if (errno == ENOENT) {
            result.gone = true;
            result.known = false;
            result.readable = false;
        } else {
            result.readable = false;
        }
        return result;
    }
    Look opened;
    if (!statusOf(fd, name, opened)) {
        result.error = errno;
        result.known = false;
        result.readable = false;
    } else {
        // Replaced meanwhile by something that is no file: judged as one. A read
        // that fails or comes back short leaves it unreadable, judged by its date
        // as another user's: taken for damaged, a live lock would go too soon.
        if (opened.regular)
            opened.readable = readWhole(fd, name, opened.size, opened.content);
        if (!opened.readable) {
            opened.error = errno;
            opened.content.clear();
        }
        result = opened;
    }
    (void)callGoesOn(FileLock::FileCall::Close, name);
    ::close(fd);
    return result;
}

Look lookOwn(const QByteArray &name)
{
    Look current = look(name, true);
    // Not there, unreadable, or read back empty or cut short: asked again.
    for (int attempt = 0; (current.gone || !current.readable || !namesAHolder(current.content)) && attempt < 5;
         ++attempt) {
        QThread::msleep(2 << attempt);
        current = look(name, true);
    }
    return current;
}

QByteArray contentFor(qint64 pid, const QByteArray &token)
{
    const Identity &id = self();
    return QByteArray::number(pid) + '\n' + id.program + '\n' + id.host + '\n' + id.machine + '\n' + id.boot + '\n'
        + token + '\n' + id.pidNamespace + '\n' + id.started + '\n';
}

QByteArray guardEndLine(bool lockRemoved)
{
    return lockRemoved ? QByteArrayLiteral("removed\n") : QByteArrayLiteral("over\n");
}

bool guardSaysLockRemoved(const QByteArray &content)
{
    const Holder holder = parse(content);
    return holder.valid && holder.removed;
}

bool namesAHolder(const QByteArray &content)
{
    return parse(content).valid;
}

bool namesThisWorkstation(const QByteArray &content)
{
    if (!namesAHolder(content))
        return false;
    const QList<QByteArray> lines = content.split('\n');
    const Identity &id = self();
    return lines.size() > BootLine && !id.machine.isEmpty() && !id.boot.isEmpty()
        && lines.at(MachineLine) == id.machine && lines.at(BootLine) == id.boot;
}

// Milliseconds since this machine booted, counting the time it was suspended:
// a desk that sleeps must find its margins spent when it wakes.
qint64 bootClockMs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 monotonicMs()
{
    return bootClockMs() + Seams::clockAheadMs.load();
}

std::optional<qint64> DiskClock::ageMs(qint64 modifiedMs, qint64 firstSeenMs)
{
    if (!m_known || m_askedAtSeenMs <= firstSeenMs) {
        // Asked even of a file this desk's own clock calls young: that clock may
        // run behind, and a dead desk's old lock would then cost a second press.
        const qint64 askedAt = monotonicMs();
        const qint64 diskNow = diskNowMs(m_lockName);
        if (diskNow == 0)
            return std::nullopt;
        m_known = true;
        m_diskMsAtProbe = diskNow;
        m_probedAtMs = bootClockMs();
        m_askedAtSeenMs = askedAt;
    }
    return m_diskMsAtProbe + (bootClockMs() - m_probedAtMs) - modifiedMs;
}

bool DiskClock::olderThan(qint64 modifiedMs, qint64 limitMs, qint64 firstSeenMs)
{
    const std::optional<qint64> age = ageMs(modifiedMs, firstSeenMs);
    return age && *age > limitMs;
}

qint64 firstSeenMs(const QByteArray &name, const Look &current)
{
    return sightingOf(name, current).firstSeenMs;
}

Verdict judgeLock(const QByteArray &name, const Look &current, DiskClock &clock)
{
    const Seen seen = sightingOf(name, current);
    if (seen.unchangedMs >= FileLock::LeaseMs)
        return staleIf(true);
    // Something the disk will not say anything of has no date to judge by.
    if (!current.known)
        return {};
    // A live program writes its lock file right after creating it: one still
    // empty or damaged after a while belongs to a program that died in between,
    // or that could not write it and acts no more but to remove it within its
    // give-way. Nothing of ours makes anything but a regular file.
    if (!current.regular)
        return byDate(current, seen, FileLock::UnwrittenStaleAfterMs, FileLock::GuardWatchMs, clock);
    // An empty one is judged by this desk's own watch, never by its date: while
    // its maker is held up between creating and writing it, an NFS server may
    // still show the create's verifier as its date, for as long as that lasts.
    // Watched meanwhile: the press waits for it.
    if (current.size == 0)
        return byWatch(seen.unchangedMs, FileLock::UnwrittenStaleAfterMs);
    if (current.readable && !namesAHolder(current.content))
        return byDate(current, seen, FileLock::UnwrittenStaleAfterMs, FileLock::GuardWatchMs, clock);
    // Whoever holds it, on this desk or another, alive or not: the kernel's word
    // that its process is gone says nothing of the requests it sent, which the
    // share may still carry out. Only the lease tells they can no longer land.
    // (A lock this desk may not read is judged alike.)
    return byDate(current, seen, FileLock::LeaseMs, FileLock::LockWatchMs, clock);
}

Verdict judgeGuard(const QByteArray &name, const Look &current, DiskClock &clock)
{
    const Seen seen = sightingOf(name, current);
    const qint64 unchangedMs = seen.unchangedMs;
    if (unchangedMs >= FileLock::LeaseMs)
        return staleIf(true);
    if (!current.known)
        return {};
    // An empty guard, as an empty lock: judged by this desk's own watch only.
    // Watched meanwhile: it stands in the way of a lock already judged stale.
    if (current.regular && current.size == 0)
        return byWatch(unchangedMs, FileLock::GuardStaleAfterMs);
    // Its taker says it acts no more, once the share confirmed its removal.
    if (current.regular && current.readable) {
        const Holder holder = parse(current.content);
        if (holder.valid && holder.over)
            return staleIf(true);
    }
    const Verdict verdict = byDate(current, seen, FileLock::GuardStaleAfterMs, FileLock::GuardWatchMs, clock);
    if (verdict.stale || verdict.watchLeftMs >= 0)
        return verdict;
    // Young by its date: its taker is at work, or died a moment ago. It stands in
    // the way of a lock already judged stale, so this desk waits for it within
    // the press: it ends, or is old by its date, within a guard's life of the
    // first look at it (and then watched already).
    return {false, qMax<qint64>(0, FileLock::GuardStaleAfterMs + FileLock::DateStepMs - unchangedMs), false};
}

bool callGoesOn(FileLock::FileCall call, const QByteArray &name)
{
    const int error = Seams::fileCallHook ? Seams::fileCallHook(call, name) : 0;
    if (error != 0)
        errno = error;
    return error == 0;
}

void pauseAt(FileLock::Step step)
{
    if (Seams::pause)
        Seams::pause(step);
}

} // namespace LockJudgement
