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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A live program writes its lock file right after creating it; an empty lock that
// stays empty this long belongs to a program that died in between.
constexpr int EmptyLockGraceMs = 250;

int g_waitMs = 0;
int g_refusals = 0;
int g_refusalError = 0;

QByteArray randomToken()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

// The file name of the program that process `pid` runs; `known` false when it
// cannot be told (another user's process), `running` false when there is none.
QByteArray programOf(qint64 pid, bool &running, bool &known)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char buffer[4096];
    const ssize_t size = ::readlink(link.constData(), buffer, sizeof buffer - 1);
    if (size < 0) {
        running = errno != ENOENT && errno != ESRCH;
        known = false;
        return {};
    }
    running = true;
    known = true;
    QByteArray path(buffer, size);
    // A program replaced on disk while it runs (an update) still runs.
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return path.mid(path.lastIndexOf('/') + 1);
}

struct Identity {
    QByteArray program;
    QByteArray host;
    QByteArray machine;
    QByteArray boot;
};

const Identity &self()
{
    static const Identity identity = [] {
        bool running = false, known = false;
        Identity id;
        id.program = programOf(::getpid(), running, known);
        id.host = QSysInfo::machineHostName().toUtf8();
        id.machine = QSysInfo::machineUniqueId();
        id.boot = QSysInfo::bootUniqueId();
        return id;
    }();
    return identity;
}

struct Holder {
    bool valid = false;
    qint64 pid = 0;
    QByteArray program, host, machine, boot, token;
};

// The tokens of the locks this process holds right now: a lock file that names
// this very process with another token is one it failed to remove, held by no one.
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
    if (lines.size() > 4)
        holder.machine = lines.at(3);
    if (lines.size() > 5)
        holder.boot = lines.at(4);
    if (lines.size() > 6)
        holder.token = lines.at(5);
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

FileError inUse(const QString &dataPath)
{
    const QString text = QStringLiteral("Il file %1 è in uso su un'altra postazione. Riprovare tra qualche istante.")
                             .arg(QFileInfo(dataPath).fileName());
    return FileError(text, FileError::Cause::InUse, text);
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
        + token + '\n';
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

FileLock::FileLock(const QString &dataPath)
    : m_dataPath(dataPath), m_lockName(QFile::encodeName(lockPathFor(dataPath))),
      m_content(contentFor(::getpid(), randomToken()))
{
    acquire();
}

// Our own lock file as the disk holds it. A network mount may answer for a moment
// that a file it has just created is not there (its cache of names lags behind),
// so "not there" is asked again before it is believed.
static Look lookOwn(const QByteArray &name)
{
    Look current = look(name);
    for (int attempt = 0; current.gone && attempt < 5; ++attempt) {
        QThread::msleep(2 << attempt);
        current = look(name);
    }
    return current;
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
    // its new holder. A read that comes back empty or cut is asked again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Look current = lookOwn(m_lockName);
        if (current.content == m_content) {
            if (::unlink(m_lockName.constData()) == 0 || errno == ENOENT)
                return;
        } else if (current.gone || parse(current.content).valid) {
            return;
        }
        QThread::msleep(5);
    }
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
    const int fd = ::open(m_lockName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // A full disk may let the empty file be created and refuse its content: then
    // the lock is not taken and the reason is told.
    if (!writeSmall(fd, m_content)) {
        const int failure = errno;
        ::close(fd);
        ::unlink(m_lockName.constData());
        throw SafeFile::errorFor(failure, m_dataPath, SafeFile::Action::Write);
    }
    if (::close(fd) != 0) {
        const int failure = errno;
        ::unlink(m_lockName.constData());
        throw SafeFile::errorFor(failure, m_dataPath, SafeFile::Action::Write);
    }
    m_held = true;
    const QMutexLocker locker(&g_heldMutex);
    g_held.insert(parse(m_content).token);
    return true;
}

void FileLock::acquire()
{
    const int waitMs = g_waitMs > 0 ? g_waitMs : DefaultWaitMs;
    QElapsedTimer waited;
    waited.start();
    int refusedWhileFree = 0;
    Look emptySeen;
    QElapsedTimer emptyFor;
    bool clockAsked = false;
    qint64 diskClockAhead = 0;

    for (;;) {
        int error = 0;
        if (tryCreate(error))
            return;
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

        bool stale = false;
        const Holder holder = parse(current.content);
        if (!holder.valid) {
            if (!(current == emptySeen) || !emptyFor.isValid()) {
                emptySeen = current;
                emptyFor.start();
            }
            stale = emptyFor.elapsed() >= EmptyLockGraceMs;
        } else {
            const Identity &id = self();
            // The process id tells only within one boot of one machine: the boot id
            // tells that apart even on machines cloned from one image.
            const bool thisBoot = !holder.boot.isEmpty() && holder.boot == id.boot && holder.host == id.host
                && holder.machine == id.machine;
            // A lock with a token is one of ours, which names the program file
            // it runs; one without (QLockFile's) names what the program calls
            // itself, which tells nothing about a running process.
            const bool ours = !holder.token.isEmpty();
            if (thisBoot && ours && holder.pid == ::getpid()) {
                const QMutexLocker locker(&g_heldMutex);
                stale = !g_held.contains(holder.token);
            } else if (thisBoot) {
                bool running = false, known = false;
                const QByteArray program = programOf(holder.pid, running, known);
                stale = !running || (ours && known && !holder.program.isEmpty() && program != holder.program);
            } else {
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                qint64 age = now - current.modifiedMs;
                if (age < 0 || age > StaleAfterMs) {
                    // Old or in the future by this workstation's clock: ask the
                    // clock that dated the lock, so that clocks set apart never
                    // break a lock in use.
                    if (!clockAsked) {
                        clockAsked = true;
                        const qint64 diskNow = diskNowMs(m_lockName);
                        if (diskNow != 0)
                            diskClockAhead = diskNow - QDateTime::currentMSecsSinceEpoch();
                    }
                    age = now + diskClockAhead - current.modifiedMs;
                }
                stale = age > StaleAfterMs;
            }
        }

        if (stale) {
            // Move the stale lock aside and make sure it is the one judged: a lock
            // renewed in the meantime is put back.
            const QByteArray aside = m_lockName + ".stale-" + randomToken();
            if (::rename(m_lockName.constData(), aside.constData()) == 0) {
                const Look moved = look(aside);
                if (!(moved == current)) {
                    if (::link(aside.constData(), m_lockName.constData()) != 0 && errno != EEXIST) {
                        struct stat st {};
                        if (::stat(m_lockName.constData(), &st) != 0)
                            ::rename(aside.constData(), m_lockName.constData());
                    }
                }
                ::unlink(aside.constData());
            }
            emptyFor.invalidate();
            continue;
        }

        if (waited.elapsed() >= waitMs)
            throw inUse(m_dataPath);
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}
