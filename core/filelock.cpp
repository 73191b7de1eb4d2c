#include "core/filelock.h"

#include "core/fileerror.h"
#include "core/safefile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_waitMs = 0;
int g_refusals = 0;
int g_refusalError = 0;
int (*g_processProbe)(qint64) = nullptr;
void (*g_pause)(FileLock::Step) = nullptr;
int g_readingError = 0;
std::atomic<qint64> g_clockAheadMs{0};
std::atomic<qint64> g_wallClockAheadMs{0};
int (*g_fileCallHook)(FileLock::FileCall, const QByteArray &) = nullptr;

// Whether the file call `call` at `name` may go on; false with errno set when a
// test makes it fail.
bool callGoesOn(FileLock::FileCall call, const QByteArray &name)
{
    const int error = g_fileCallHook ? g_fileCallHook(call, name) : 0;
    if (error != 0)
        errno = error;
    return error == 0;
}

// This desk's clock of the day.
qint64 wallClockMs()
{
    return QDateTime::currentMSecsSinceEpoch() + g_wallClockAheadMs.load();
}

void pauseAt(FileLock::Step step)
{
    if (g_pause)
        g_pause(step);
}

QByteArray randomToken()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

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
    bool procIsOurs = false;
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
        id.procIsOurs = procIsOurs();
        if (id.procIsOurs)
            id.started = startTimeOf(QByteArray::number(::getpid()));
        return id;
    }();
    return identity;
}

struct Holder {
    bool valid = false;
    qint64 pid = 0;
    QByteArray program, host, machine, boot, token, pidNamespace, started;
};

// The tokens of the locks (and take-overs) this process holds right now: a lock
// file that names this very process with another token is one it failed to
// remove, held by no one.
QMutex g_heldMutex;
QSet<QByteArray> g_held;

Holder parse(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    Holder holder;
    if (lines.size() < 4) // three lines at least, each ended
        return holder;
    bool ok = false;
    holder.pid = lines.at(0).toLongLong(&ok);
    holder.valid = ok && holder.pid > 0;
    holder.program = lines.at(1);
    holder.host = lines.at(2);
    // A line counts only when ended: a lock cut short names no namespace.
    if (lines.size() > 4)
        holder.machine = lines.at(3);
    if (lines.size() > 5)
        holder.boot = lines.at(4);
    if (lines.size() > 6)
        holder.token = lines.at(5);
    if (lines.size() > 7)
        holder.pidNamespace = lines.at(6);
    if (lines.size() > 8)
        holder.started = lines.at(7);
    return holder;
}

// What stands at a lock's (or a guard's) name, as the disk holds it now.
struct Look {
    bool gone = false;
    bool known = true;    // its status could be had (false: the disk or share would not say)
    bool regular = true;  // a regular file; false for a link, a pipe, a device, a folder
    bool readable = true; // its content could be read
    QByteArray content;
    qint64 modifiedNs = 0; // by the disk's clock, to the nanosecond it keeps; stat needs no right to read
    qint64 size = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // The same lock as judged: its token (in its content), date and size.
    bool sameLock(const Look &o) const
    {
        return gone == o.gone && known == o.known && regular == o.regular && readable == o.readable && content == o.content
            && modifiedNs == o.modifiedNs && size == o.size;
    }
    qint64 modifiedMs() const { return modifiedNs / 1000000; }

    // Unchanged as this desk sees it: the very same file too.
    bool unchanged(const Look &o) const { return sameLock(o) && device == o.device && inode == o.inode; }
};

// The file's status as the disk or server holds it now: on a network mount the
// cached size may still be that of an earlier lock file. `path` empty: of `fd`.
bool freshStat(int fd, const char *path, int flags, Look &into)
{
#ifdef AT_STATX_FORCE_SYNC
    struct statx info {};
    if (::statx(fd, path, flags | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &info) == 0
        && (info.stx_mask & (STATX_MTIME | STATX_TYPE)) == (STATX_MTIME | STATX_TYPE)) {
        into.regular = S_ISREG(info.stx_mode);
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
    into.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    into.size = qint64(st.st_size);
    into.device = quint64(st.st_dev);
    into.inode = quint64(st.st_ino);
    return true;
}

QByteArray readSmall(int fd, const QByteArray &name)
{
    QByteArray content;
    char buffer[1024];
    for (;;) {
        const ssize_t got = callGoesOn(FileLock::FileCall::Read, name) ? ::read(fd, buffer, sizeof buffer) : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || content.size() > 8192)
            break;
        content.append(buffer, got);
    }
    return content;
}

// What is at `name` now. Its date comes from the name itself, so a file this desk
// may not read (another user's, made under a strict umask) still has one; only a
// regular file is opened, and never so that a pipe could hold the desk up.
// (`ours`: a file of this process's, which tests never make unreadable.)
Look look(const QByteArray &name, bool ours = false)
{
    Look result;
    if (!callGoesOn(FileLock::FileCall::Look, name)
        || !freshStat(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, result)) {
        result.gone = errno == ENOENT;
        result.known = false;
        result.readable = false;
        return result;
    }
    if (!result.regular)
        return result;
    const int fd = g_readingError != 0 && !ours ? (errno = g_readingError, -1)
        : !callGoesOn(FileLock::FileCall::Open, name)
        ? -1
        : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP) { // replaced by a link meanwhile
            result.regular = false;
        } else {
            result.gone = errno == ENOENT;
            result.readable = false;
        }
        return result;
    }
    Look opened;
    if (callGoesOn(FileLock::FileCall::Look, name) && freshStat(fd, "", AT_EMPTY_PATH, opened) && opened.regular) {
        opened.content = readSmall(fd, name);
        result = opened;
    } else {
        result.regular = false;
    }
    (void)callGoesOn(FileLock::FileCall::Close, name);
    ::close(fd);
    return result;
}

// Our own file as the disk holds it. A network mount may answer for a moment
// that a file it has just created is not there (its cache of names lags behind),
// so "not there" is asked again before it is believed.
Look lookOwn(const QByteArray &name)
{
    Look current = look(name, true);
    for (int attempt = 0; current.gone && attempt < 5; ++attempt) {
        QThread::msleep(2 << attempt);
        current = look(name, true);
    }
    return current;
}

// The time now by the clock of the disk (or server) that holds `lockName`: the
// date it gives a file created there this instant. 0 when it cannot be had.
qint64 diskNowMs(const QByteArray &lockName)
{
    const QByteArray probe = lockName + ".clock-" + randomToken();
    if (!callGoesOn(FileLock::FileCall::Create, probe))
        return 0;
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    Look created;
    const bool dated = freshStat(fd, "", AT_EMPTY_PATH, created);
    ::close(fd);
    ::unlink(probe.constData());
    return dated ? created.modifiedMs() : 0;
}

// Ages of files on the disk that holds the lock, by that disk's clock. The disk
// is asked only when this workstation's clock makes a file look old or dated in
// the future, so clocks set apart never break a lock in use.
class DiskClock
{
public:
    explicit DiskClock(const QByteArray &lockName) : m_lockName(lockName) {}

    bool olderThan(qint64 modifiedMs, qint64 limitMs)
    {
        qint64 age = wallClockMs() + m_diskAhead - modifiedMs;
        if (!m_asked && (age < 0 || age > limitMs)) {
            m_asked = true;
            const qint64 diskNow = diskNowMs(m_lockName);
            if (diskNow != 0)
                m_diskAhead = diskNow - wallClockMs();
            age = wallClockMs() + m_diskAhead - modifiedMs;
        }
        return age > limitMs;
    }

private:
    QByteArray m_lockName;
    bool m_asked = false;
    qint64 m_diskAhead = 0;
};

// This desk's own clock, which no one sets: milliseconds since some moment.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed() + g_clockAheadMs.load();
}

// What this desk has seen at each lock's and guard's name, and since when (by its
// own clock), across attempts: what stays unchanged for the whole lease is held
// by no one.
struct Sighting {
    Look look;
    qint64 sinceMs = 0;
};
QMutex g_sightingsMutex;
QHash<QByteArray, Sighting> g_sightings;

qint64 unchangedForMs(const QByteArray &name, const Look &current)
{
    const QMutexLocker locker(&g_sightingsMutex);
    const qint64 now = monotonicMs();
    if (current.gone) {
        g_sightings.remove(name);
        return 0;
    }
    const auto seen = g_sightings.constFind(name);
    if (seen == g_sightings.constEnd() || !seen->look.unchanged(current)) {
        g_sightings.insert(name, Sighting{current, now});
        return 0;
    }
    return now - seen->sinceMs;
}

enum class Liveness { Gone, Alive, Unknown };

// What the kernel of this desk can tell of a lock's holder. Only a holder of
// this boot, this machine and this PID namespace can be asked about: another
// namespace numbers its processes otherwise.
Liveness livenessOf(const Holder &holder)
{
    const Identity &id = self();
    // The boot id tells apart even machines cloned from one image.
    const bool sameNamespace = !holder.boot.isEmpty() && holder.boot == id.boot && holder.host == id.host
        && holder.machine == id.machine && !id.pidNamespace.isEmpty() && holder.pidNamespace == id.pidNamespace;
    if (!sameNamespace || holder.pid > std::numeric_limits<pid_t>::max())
        return Liveness::Unknown;
    if (holder.pid == ::getpid()) {
        const QMutexLocker locker(&g_heldMutex);
        return g_held.contains(holder.token) ? Liveness::Alive : Liveness::Gone;
    }
    const int answer = g_processProbe ? g_processProbe(holder.pid)
                                      : (::kill(pid_t(holder.pid), 0) == 0 ? 0 : errno);
    // EPERM: a process of another user, alive; so is anything else the kernel says.
    if (answer == ESRCH)
        return Liveness::Gone;
    // A process of that number that started at another moment took the number of
    // the holder that ended. A process /proc does not show (hidepid) lives.
    if (!holder.started.isEmpty() && id.procIsOurs) {
        const QByteArray started = startTimeOf(QByteArray::number(holder.pid));
        if (!started.isEmpty() && started != holder.started)
            return Liveness::Gone;
    }
    return Liveness::Alive;
}

// Whether the lock at `name`, as `current` shows it, has no live holder.
bool lockIsStale(const QByteArray &name, const Look &current, DiskClock &clock)
{
    if (unchangedForMs(name, current) >= FileLock::LeaseMs)
        return true;
    // Something the disk will not say anything of has no date to judge by.
    if (!current.known)
        return false;
    // A live program writes its lock file right after creating it: one still
    // empty or damaged after a few seconds belongs to a program that died in
    // between, and nothing of ours makes anything but a regular file. The date
    // is the only witness: several fresh empty locks in a row may look alike on
    // a disk that keeps whole seconds.
    if (!current.regular)
        return clock.olderThan(current.modifiedMs(), FileLock::UnwrittenStaleAfterMs);
    // Another user's lock this desk may not read is judged as another desk's.
    if (!current.readable)
        return clock.olderThan(current.modifiedMs(), FileLock::LeaseMs);
    const Holder holder = parse(current.content);
    if (!holder.valid)
        return clock.olderThan(current.modifiedMs(), FileLock::UnwrittenStaleAfterMs);
    return livenessOf(holder) == Liveness::Gone || clock.olderThan(current.modifiedMs(), FileLock::LeaseMs);
}

// Whether the take-over guard at `name` belongs to a taker that died or stalled.
bool guardIsStale(const QByteArray &name, const Look &current, DiskClock &clock)
{
    if (unchangedForMs(name, current) >= FileLock::LeaseMs)
        return true;
    if (!current.known)
        return false;
    if (current.regular && current.readable) {
        const Holder holder = parse(current.content);
        if (holder.valid && livenessOf(holder) == Liveness::Gone)
            return true;
    }
    return clock.olderThan(current.modifiedMs(), FileLock::GuardStaleAfterMs);
}

bool writeSmall(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

enum class Creation { Done, Refused, NotWritten };

// Creates `name` exclusively with `content`, readable by every desk whatever
// this one's umask, so that none takes it for a damaged one. Refused: it could
// not be created (errno says why, EEXIST when something is there); NotWritten:
// it was created but its content could not be written (errno says why), and it
// has been removed.
Creation createWith(const QByteArray &name, const QByteArray &content)
{
    const int fd = callGoesOn(FileLock::FileCall::Create, name)
        ? ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
        : -1;
    if (fd < 0)
        return Creation::Refused;
    // A share may refuse to set permissions; the lock is taken all the same.
    if (callGoesOn(FileLock::FileCall::Write, name))
        (void)::fchmod(fd, 0644);
    if (!callGoesOn(FileLock::FileCall::Write, name) || !writeSmall(fd, content)) {
        const int failure = errno;
        ::close(fd);
        if (callGoesOn(FileLock::FileCall::Remove, name))
            ::unlink(name.constData());
        errno = failure;
        return Creation::NotWritten;
    }
    if (!callGoesOn(FileLock::FileCall::Close, name) || ::close(fd) != 0) {
        const int failure = errno;
        ::unlink(name.constData());
        errno = failure;
        return Creation::NotWritten;
    }
    return Creation::Done;
}

void removeIfOwn(const QByteArray &name, const QByteArray &content)
{
    // A read that comes back empty or cut is asked again; a file of someone
    // else's is left alone.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Look current = lookOwn(name);
        if (current.content == content) {
            if (!callGoesOn(FileLock::FileCall::Remove, name))
                return;
            if (::unlink(name.constData()) == 0 || errno == ENOENT)
                return;
        } else if (current.gone || parse(current.content).valid) {
            return;
        }
        QThread::msleep(5);
    }
}

// The name of the guards for taking over the lock `judged`: its token, or for a
// lock without one that this desk can read (empty, damaged, another user's, not
// a file), a fingerprint of what every desk sees of it without reading it: its
// kind, size and date to the second (which every kind of share keeps).
QByteArray guardNameFor(const QByteArray &lockName, const Look &judged, int generation)
{
    QByteArray id;
    if (judged.regular && judged.readable) {
        const QByteArray token = parse(judged.content).token;
        const bool usable = !token.isEmpty() && token.size() <= 32
            && std::all_of(token.begin(), token.end(), [](char c) { return std::isxdigit(uchar(c)); });
        if (usable)
            id = token;
    }
    if (id.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArray::number(judged.regular) + '/' + QByteArray::number(judged.size) + '/'
                     + QByteArray::number(judged.modifiedNs / 1000000000));
        id = hash.result().toHex().left(16);
    }
    return lockName + ".takeover-" + id + '-' + QByteArray::number(generation);
}

// Removes what stands at the lock's name: a file, a link, a pipe, or an empty
// folder. Throws FileError when it cannot be removed, for then no desk could
// ever take the lock.
void removeLock(const QByteArray &lockName)
{
    if (!callGoesOn(FileLock::FileCall::Remove, lockName))
        throw SafeFile::errorFor(errno, QFile::decodeName(lockName), SafeFile::Action::Write);
    if (::unlink(lockName.constData()) == 0 || errno == ENOENT)
        return;
    int error = errno;
    if (error == EISDIR || error == EPERM) {
        struct stat st {};
        if (::lstat(lockName.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (::rmdir(lockName.constData()) == 0 || errno == ENOENT)
                return;
            error = EISDIR;
        }
    }
    throw SafeFile::errorFor(error, QFile::decodeName(lockName), SafeFile::Action::Write);
}

// Takes the stale lock `judged` away: under a guard named after that very lock,
// the lock is looked at again and removed only if it is still the one judged, so
// a desk that judged it a moment late never removes the lock another desk has
// just taken. Returns whether the lock is gone.
bool takeOver(const QByteArray &lockName, const Look &judged, DiskClock &clock)
{
    const QByteArray token = randomToken();
    const QByteArray content = FileLock::contentFor(::getpid(), token);
    {
        const QMutexLocker locker(&g_heldMutex);
        g_held.insert(token);
    }
    const auto done = qScopeGuard([&] {
        const QMutexLocker locker(&g_heldMutex);
        g_held.remove(token);
    });
    // Generations beyond this many dead takers are not looked for: the desk waits.
    constexpr int MaxGenerations = 64;
    for (int generation = 0; generation < MaxGenerations; ++generation) {
        const QByteArray guard = guardNameFor(lockName, judged, generation);
        const qint64 startedMs = monotonicMs();
        const Creation created = createWith(guard, content);
        if (created == Creation::Done) {
            // The guard stays: removed while its lock may still be there, it would
            // let another desk take that lock over as well.
            pauseAt(FileLock::Step::GuardTaken);
            const Look now = look(lockName);
            if (now.gone)
                return true;
            if (!now.sameLock(judged))
                return false;
            pauseAt(FileLock::Step::LockRechecked);
            // Held up for so long, this taker may have been followed by the next
            // generation's: it leaves the lock to that one.
            if (monotonicMs() - startedMs > FileLock::GuardStaleAfterMs / 2)
                return false;
            removeLock(lockName);
            pauseAt(FileLock::Step::LockRemoved);
            return true;
        }
        if (created == Creation::NotWritten || errno != EEXIST)
            return false;
        // Another desk is taking it over; one that died or stalled doing so is
        // followed by the next generation.
        const Look other = look(guard);
        if (other.gone || !guardIsStale(guard, other, clock))
            return false;
        pauseAt(FileLock::Step::GuardJudgedStale);
    }
    return false;
}

FileError inUse(const QString &dataPath)
{
    const QString text = QStringLiteral("Il file %1 è in uso su un'altra postazione. Riprovare tra qualche istante.")
                             .arg(QFileInfo(dataPath).fileName());
    return FileError(text, FileError::Cause::InUse, text);
}

// What others left beside `dataPath`, removed once a minute old: what saves
// killed before their rename left (whole copies of the data, customer names
// included), guards of take-overs long done and probes of the disk's clock.
// A guard is never removed young: while its lock may exist, it keeps a second
// desk from taking that lock over too.
void removeLeftovers(const QString &dataPath, DiskClock &clock)
{
    const QFileInfo data(dataPath);
    const QString lockFileName = QFileInfo(FileLock::lockPathFor(dataPath)).fileName();
    const QStringList lockLeftovers = {lockFileName + QStringLiteral(".takeover"),
                                       lockFileName + QStringLiteral(".stale-"),
                                       lockFileName + QStringLiteral(".clock-")};
    QDirIterator entries(data.absolutePath(), {data.fileName() + QStringLiteral(".*")},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = entries.fileName();
        const bool leftover = SafeFile::isTemporaryOf(data.fileName(), name)
            || std::any_of(lockLeftovers.begin(), lockLeftovers.end(),
                           [&](const QString &prefix) { return name.startsWith(prefix); });
        if (!leftover)
            continue;
        const QByteArray encoded = QFile::encodeName(path);
        Look found;
        if (freshStat(AT_FDCWD, encoded.constData(), AT_SYMLINK_NOFOLLOW, found)
            && clock.olderThan(found.modifiedMs(), FileLock::LeftoverAfterMs))
            ::unlink(encoded.constData());
    }
}

} // namespace

QString FileLock::lockPathFor(const QString &dataPath)
{
    return dataPath + QStringLiteral(".lock");
}

QString FileLock::guardPathFor(const QString &dataPath, int generation)
{
    const QByteArray lockName = QFile::encodeName(lockPathFor(dataPath));
    return QFile::decodeName(guardNameFor(lockName, look(lockName), generation));
}

QByteArray FileLock::contentFor(qint64 pid, const QByteArray &token)
{
    const Identity &id = self();
    return QByteArray::number(pid) + '\n' + id.program + '\n' + id.host + '\n' + id.machine + '\n' + id.boot + '\n'
        + token + '\n' + id.pidNamespace + '\n' + id.started + '\n';
}

void FileLock::setWaitForTesting(int ms)
{
    g_waitMs = ms;
}

void FileLock::refuseCreationForTesting(int times, int error)
{
    g_refusals = times;
    g_refusalError = error;
}

void FileLock::setProcessProbeForTesting(int (*probe)(qint64 pid))
{
    g_processProbe = probe;
}

void FileLock::setPauseForTesting(void (*pause)(Step))
{
    g_pause = pause;
}

void FileLock::advanceClockForTesting(qint64 ms)
{
    g_clockAheadMs += ms;
}

void FileLock::refuseReadingForTesting(int error)
{
    g_readingError = error;
}

void FileLock::setFileCallHookForTesting(int (*hook)(FileCall, const QByteArray &))
{
    g_fileCallHook = hook;
}

void FileLock::setWallClockAheadForTesting(qint64 ms)
{
    g_wallClockAheadMs = ms;
}

FileLock::FileLock(const QString &dataPath)
    : m_dataPath(dataPath), m_lockName(QFile::encodeName(lockPathFor(dataPath))),
      m_content(contentFor(::getpid(), randomToken()))
{
    acquire();
}

FileLock::~FileLock()
{
    if (!m_held)
        return;
    {
        const QMutexLocker locker(&g_heldMutex);
        g_held.remove(parse(m_content).token);
    }
    // Removed only while it is still ours: a lock taken over meanwhile belongs to
    // its new holder.
    removeIfOwn(m_lockName, m_content);
}

void FileLock::ensureHeld() const
{
    if (!m_held || lookOwn(m_lockName).content != m_content)
        throw inUse(m_dataPath);
    pauseAt(Step::HeldChecked);
}

bool FileLock::tryCreate(int &error)
{
    if (g_refusals > 0) {
        --g_refusals;
        error = g_refusalError;
        return false;
    }
    {
        // Registered first: the moment the file is there, it is held.
        const QMutexLocker locker(&g_heldMutex);
        g_held.insert(parse(m_content).token);
    }
    const Creation created = createWith(m_lockName, m_content);
    if (created == Creation::Done) {
        m_held = true;
        return true;
    }
    error = errno;
    {
        const QMutexLocker locker(&g_heldMutex);
        g_held.remove(parse(m_content).token);
    }
    // A full disk may let the empty file be created and refuse its content: then
    // the lock is not taken and the reason is told.
    if (created == Creation::NotWritten)
        throw SafeFile::errorFor(error, m_dataPath, SafeFile::Action::Write);
    return false;
}

void FileLock::acquire()
{
    const int waitMs = g_waitMs > 0 ? g_waitMs : DefaultWaitMs;
    QElapsedTimer waited;
    waited.start();
    int refusedWhileFree = 0;
    DiskClock clock(m_lockName);

    for (;;) {
        int error = 0;
        if (tryCreate(error)) {
            removeLeftovers(m_dataPath, clock);
            return;
        }
        if (error == EINTR)
            continue;
        if (error != EEXIST) {
            // On a network share, losing the race for the lock file can come back
            // as a refusal instead of "exists": while the lock file is there that
            // is a busy lock like any other.
            const bool refused = error == EACCES || error == EPERM;
            struct stat st {};
            if (!refused || ::lstat(m_lockName.constData(), &st) != 0) {
                if (!refused || ++refusedWhileFree >= 3)
                    throw SafeFile::errorFor(error, m_dataPath, SafeFile::Action::Write);
                QThread::msleep(10);
                continue;
            }
        }

        const Look current = look(m_lockName);
        if (current.gone) {
            // Given back meanwhile: take it now. (A network mount may also say so
            // for a moment of a lock just made; the pause keeps that from spinning.)
            if (waited.elapsed() >= waitMs)
                throw inUse(m_dataPath);
            QThread::msleep(1);
            continue;
        }
        if (lockIsStale(m_lockName, current, clock)) {
            pauseAt(Step::LockJudgedStale);
            if (takeOver(m_lockName, current, clock))
                continue;
        }
        if (waited.elapsed() >= waitMs)
            throw inUse(m_dataPath);
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}
