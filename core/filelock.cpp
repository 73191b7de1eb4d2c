#include "core/filelock.h"

#include "core/fileerror.h"
#include "core/safefile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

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

struct Look {
    bool gone = false;
    QByteArray content;
    qint64 modifiedMs = 0;
    bool operator==(const Look &o) const { return gone == o.gone && content == o.content && modifiedMs == o.modifiedMs; }
};

qint64 modifiedMsOf(int fd)
{
#ifdef AT_STATX_FORCE_SYNC
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_MTIME | STATX_SIZE, &info) == 0 && (info.stx_mask & STATX_MTIME))
        return qint64(info.stx_mtime.tv_sec) * 1000 + info.stx_mtime.tv_nsec / 1000000;
#endif
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return 0;
}

QByteArray readSmall(int fd)
{
    QByteArray content;
    char buffer[1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || content.size() > 8192)
            break;
        content.append(buffer, got);
    }
    return content;
}

// The lock file as the disk holds it now: its size (and date) are asked of the
// disk or server first, since on a network mount the cached size may still be
// that of an earlier lock file and the read would stop short.
Look look(const QByteArray &name)
{
    Look result;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A lock file that cannot be opened for reading counts as damaged; one
        // that is not there any more is free.
        result.gone = errno == ENOENT;
        return result;
    }
    result.modifiedMs = modifiedMsOf(fd);
    result.content = readSmall(fd);
    ::close(fd);
    return result;
}

// Our own file as the disk holds it. A network mount may answer for a moment
// that a file it has just created is not there (its cache of names lags behind),
// so "not there" is asked again before it is believed.
Look lookOwn(const QByteArray &name)
{
    Look current = look(name);
    for (int attempt = 0; current.gone && attempt < 5; ++attempt) {
        QThread::msleep(2 << attempt);
        current = look(name);
    }
    return current;
}

// The time now by the clock of the disk (or server) that holds `lockName`: the
// date it gives a file created there this instant. 0 when it cannot be had.
qint64 diskNowMs(const QByteArray &lockName)
{
    const QByteArray probe = lockName + ".clock-" + randomToken();
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    const qint64 now = modifiedMsOf(fd);
    ::close(fd);
    ::unlink(probe.constData());
    return now;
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
        qint64 age = QDateTime::currentMSecsSinceEpoch() + m_diskAhead - modifiedMs;
        if (!m_asked && (age < 0 || age > limitMs)) {
            m_asked = true;
            const qint64 diskNow = diskNowMs(m_lockName);
            if (diskNow != 0)
                m_diskAhead = diskNow - QDateTime::currentMSecsSinceEpoch();
            age = QDateTime::currentMSecsSinceEpoch() + m_diskAhead - modifiedMs;
        }
        return age > limitMs;
    }

private:
    QByteArray m_lockName;
    bool m_asked = false;
    qint64 m_diskAhead = 0;
};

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

bool isStale(const Look &current, DiskClock &clock)
{
    const Holder holder = parse(current.content);
    // A live program writes its lock file right after creating it: one still
    // empty or damaged after a few seconds belongs to a program that died in
    // between. Its date is the only witness: several fresh empty locks in a row
    // may look alike on a disk that keeps whole seconds.
    if (!holder.valid)
        return clock.olderThan(current.modifiedMs, FileLock::UnwrittenStaleAfterMs);
    switch (livenessOf(holder)) {
    case Liveness::Gone:
        return true;
    case Liveness::Alive:
        return false;
    case Liveness::Unknown:
        break;
    }
    return clock.olderThan(current.modifiedMs, FileLock::StaleAfterMs);
}

// Removes `name` only if it is still `judged`: it is moved aside and what was
// moved is checked; a file renewed in the meantime is put back, without
// replacing one made since.
bool removeIfStill(const QByteArray &name, const Look &judged)
{
    const QByteArray aside = name + ".stale-" + randomToken();
    if (::rename(name.constData(), aside.constData()) != 0)
        return errno == ENOENT;
    const Look moved = look(aside);
    if (moved == judged) {
        ::unlink(aside.constData());
        return true;
    }
    if (::link(aside.constData(), name.constData()) == 0) {
        ::unlink(aside.constData());
    } else if (errno != EEXIST) {
        // A share without hard links: put it back by name, unless a new lock is there.
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            ::rename(aside.constData(), name.constData());
        else
            ::unlink(aside.constData());
    } else {
        // A lock was made while the moved one was aside: the moved one's holder
        // learns from ensureHeld() that it no longer holds it.
        ::unlink(aside.constData());
    }
    return false;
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

// Creates `name` exclusively with `content`. Refused: it could not be created
// (errno says why, EEXIST when it is there); NotWritten: it was created but its
// content could not be written (errno says why), and it has been removed.
Creation createWith(const QByteArray &name, const QByteArray &content)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Creation::Refused;
    if (!writeSmall(fd, content)) {
        const int failure = errno;
        ::close(fd);
        ::unlink(name.constData());
        errno = failure;
        return Creation::NotWritten;
    }
    if (::close(fd) != 0) {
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
            if (::unlink(name.constData()) == 0 || errno == ENOENT)
                return;
        } else if (current.gone || parse(current.content).valid) {
            return;
        }
        QThread::msleep(5);
    }
}

// Takes the stale lock `judged` away, one desk at a time: under "<lock>.takeover"
// the lock is looked at again and removed only if it is still the one judged, so
// a desk that judged it a moment late never removes the lock another desk has
// just taken. Returns whether the lock file is gone.
bool takeOver(const QByteArray &lockName, const Look &judged, DiskClock &clock)
{
    const QByteArray guard = lockName + ".takeover";
    const QByteArray token = randomToken();
    const QByteArray content = FileLock::contentFor(::getpid(), token);
    {
        const QMutexLocker locker(&g_heldMutex);
        g_held.insert(token);
    }
    bool removed = false;
    const Creation created = createWith(guard, content);
    if (created == Creation::Done) {
        const Look now = look(lockName);
        removed = now.gone || (now == judged && removeIfStill(lockName, judged));
        removeIfOwn(guard, content);
    } else if (created == Creation::Refused && errno == EEXIST) {
        // Another desk is taking it over; one that died doing so left its guard,
        // judged as a lock is.
        const Look other = look(guard);
        if (!other.gone && isStale(other, clock))
            removeIfStill(guard, other);
    }
    const QMutexLocker locker(&g_heldMutex);
    g_held.remove(token);
    return removed;
}

FileError inUse(const QString &dataPath)
{
    const QString text = QStringLiteral("Il file %1 è in uso su un'altra postazione. Riprovare tra qualche istante.")
                             .arg(QFileInfo(dataPath).fileName());
    return FileError(text, FileError::Cause::InUse, text);
}

// What saves of `dataPath` killed before their rename left behind: whole copies
// of the data (customer names included), removed once a minute old.
void removeLeftovers(const QString &dataPath, DiskClock &clock)
{
    for (const QString &path : SafeFile::leftoverTemporaries(dataPath)) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            continue;
        const qint64 modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (clock.olderThan(modifiedMs, FileLock::LeftoverAfterMs))
            ::unlink(name.constData());
    }
}

} // namespace

QString FileLock::lockPathFor(const QString &dataPath)
{
    return dataPath + QStringLiteral(".lock");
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
            if (!refused || ::stat(m_lockName.constData(), &st) != 0) {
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
        if (isStale(current, clock) && takeOver(m_lockName, current, clock))
            continue;
        if (waited.elapsed() >= waitMs)
            throw inUse(m_dataPath);
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}
