#include "core/filelock.h"

#include "core/fileerror.h"
#include "core/lockjudgement.h"
#include "core/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace LockJudgement;

namespace {

int g_waitMs = 0;
thread_local FileLock::WaitObserver t_waitObserver;
int g_refusals = 0;
int g_refusalError = 0;

// The stale locks (by their guards' name) this process gave way on, and when.
QMutex g_gaveWayMutex;
QHash<QByteArray, qint64> g_gaveWayAtMs;

QByteArray randomToken()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

bool writeSmall(int fd, const QByteArray &bytes, const QByteArray &name)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if (!callGoesOn(FileLock::FileCall::Write, name))
            return false;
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

// Removes `name`, a file this desk began to make at `startedMs` and proved its
// own, only before any other desk may judge it (within GiveWayAfterMs): later
// it is left to go stale, for by then the name may hold another desk's file.
// Returns whether it was removed.
bool removeWithinGiveWay(const QByteArray &name, qint64 startedMs)
{
    if (monotonicMs() - startedMs >= FileLock::GiveWayAfterMs)
        return false;
    return callGoesOn(FileLock::FileCall::Remove, name) && (::unlink(name.constData()) == 0 || errno == ENOENT);
}

// Removes the file this desk made at `name` and could not finish, whose status
// `made` was read from its descriptor: only while the name still holds that very
// file (same device and inode), and within the give-way. Returns whether it was
// removed.
bool removeUnfinished(const QByteArray &name, const Look &made, qint64 startedMs)
{
    Look there;
    if (!statusAt(name, there) || there.device != made.device || there.inode != made.inode)
        return false;
    return removeWithinGiveWay(name, startedMs);
}

enum class Creation { Done, Refused, NotWritten };

// Creates `name` exclusively with `content`, readable by every desk whatever
// this one's umask, so that none takes it for a damaged one. Refused: it could
// not be created (errno says why, EEXIST when something is there); NotWritten:
// it was created but its content could not be written (errno says why), and it
// has been removed where that was safe (`removed` says whether it was).
// `startedMs`: when this desk began. `keptOpen`: on Done, the file is left open
// there for the caller to close.
Creation createWith(const QByteArray &name, const QByteArray &content, qint64 startedMs, int *keptOpen = nullptr,
                    bool *removed = nullptr)
{
    if (removed)
        *removed = false;
    if (!callGoesOn(FileLock::FileCall::Create, name))
        return Creation::Refused;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Creation::Refused;
    // A share may refuse to set permissions; the file is made all the same.
    if (callGoesOn(FileLock::FileCall::Write, name))
        (void)::fchmod(fd, 0644);
    if (!writeSmall(fd, content, name)) {
        const int failure = errno;
        // Told apart from whatever may stand at the name later by its descriptor.
        Look made;
        if (statusOf(fd, name, made)) {
            const bool gone = removeUnfinished(name, made, startedMs);
            if (removed)
                *removed = gone;
        }
        ::close(fd);
        errno = failure;
        return Creation::NotWritten;
    }
    if (keptOpen) {
        *keptOpen = fd;
        return Creation::Done;
    }
    // A close that fails means the content may not have reached the disk: the
    // file is one this desk could not finish writing. With the descriptor gone it
    // is told apart by its content, which holds a token no other file has, and
    // removed within the give-way like any unfinished file; otherwise it is left
    // to go stale.
    const bool closeGoesOn = callGoesOn(FileLock::FileCall::Close, name);
    const int refusal = errno;
    const bool closed = ::close(fd) == 0;
    if (closed && closeGoesOn)
        return Creation::Done;
    const int failure = closeGoesOn ? errno : refusal;
    const bool gone = lookOwn(name).content == content && removeWithinGiveWay(name, startedMs);
    if (removed)
        *removed = gone;
    errno = failure;
    return Creation::NotWritten;
}

// Where the guards for taking over the lock `judged` are named, but for their
// generation: after what every desk sees of that lock alike, whether it may read
// it or not: its kind, size and date to the second (which every kind of share
// keeps). Two desks that judged one lock make guards of one name.
QByteArray guardBaseFor(const QByteArray &lockName, const Look &judged)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(judged.regular) + '/' + QByteArray::number(judged.size) + '/'
                 + QByteArray::number(judged.modifiedNs / 1000000000));
    return lockName + ".takeover-" + hash.result().toHex().left(16) + '-';
}

// The highest generation of the guards `base` the folder lists; 0 when none. Each
// generation below it was judged stale already, so a take-over starts there; a
// listing that lags behind only makes it meet more guards on its way.
int highestListedGeneration(const QByteArray &base)
{
    if (!callGoesOn(FileLock::FileCall::List, base))
        return 0;
    const QFileInfo guard(QFile::decodeName(base));
    const QString prefix = guard.fileName();
    int highest = 0;
    QDirIterator entries(guard.absolutePath(), {prefix + QLatin1Char('*')},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        bool ok = false;
        const int generation = entries.fileName().mid(prefix.size()).toInt(&ok);
        if (ok && generation > highest && generation < (1 << 30))
            highest = generation;
    }
    return highest;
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

// Ends this desk's guard with the line that says how its take-over ended, unless
// `silent` (a removal reported failed, which the share may still carry out),
// written through the descriptor that made it, so it goes into that very file
// whatever stands at the name by now.
void closeGuard(int fd, const QByteArray &name, bool silent, bool lockRemoved)
{
    if (!silent && callGoesOn(FileLock::FileCall::Write, name))
        (void)writeSmall(fd, guardEndLine(lockRemoved), name);
    (void)callGoesOn(FileLock::FileCall::Close, name);
    ::close(fd);
}

// How long this desk, having given way on the stale lock whose guards are
// `base` (the highest listed of them: `highest`), should wait still (-1: not at
// all): until the newest guard is old enough for desks that may not read it,
// and so judge it by its date, so that several desks that always give way never
// starve those. Never longer than the lease by this desk's own clock: a guard
// dated ahead must not keep it waiting.
qint64 waitAfterGivingWayMs(const QByteArray &base, int highest, DiskClock &clock)
{
    qint64 leaseLeftMs = 0;
    {
        const QMutexLocker locker(&g_gaveWayMutex);
        const auto gaveWay = g_gaveWayAtMs.constFind(base);
        if (gaveWay == g_gaveWayAtMs.constEnd())
            return -1;
        leaseLeftMs = FileLock::LeaseMs - (monotonicMs() - *gaveWay);
    }
    if (leaseLeftMs <= 0)
        return -1;
    const QByteArray name = base + QByteArray::number(highest);
    const Look newest = look(name);
    if (newest.gone)
        return -1;
    if (!newest.known)
        return leaseLeftMs;
    const std::optional<qint64> age = clock.ageMs(newest.modifiedMs(), firstSeenMs(name, newest));
    if (!age)
        return leaseLeftMs;
    const qint64 dateLeftMs = FileLock::GuardStaleAfterMs + FileLock::DateStepMs - *age;
    return dateLeftMs <= 0 ? -1 : qMin(dateLeftMs, leaseLeftMs);
}

// Takes the stale lock `judged` away. The promise: no step moves, renames aside
// or puts back a lock, and at most one desk takes a given stale lock over.
// - The taker makes a guard named after that very lock, exclusively. A guard is
//   never removed while its lock may exist; one whose taker died or gave way is
//   followed by the guard of the next generation, however many there are.
// - Under its guard, it looks at the lock again and removes it only if it is
//   still the very one judged; then it competes for the lock like any desk.
// - It removes nothing once GiveWayAfterMs have passed since it began to make
//   its guard: the next generation may act once the guard looks
//   GuardStaleAfterMs old, which a disk of two-second dates shows two seconds
//   early, and once it has watched the guard for GuardWatchMs, which no step of
//   the server's clock shortens. So a taker frozen for less than TakerFreezeMs
//   between its last check and its removal, or whose removal the share carries
//   out that late, removes nothing but the stale lock.
// - When it is done, having given way or had its removal confirmed, its guard
//   says so: the next generation follows at once, and after a removal removes
//   nothing more. (Not after a removal reported failed: the share may still
//   carry it out, so the guard is left to age.) A
//   desk that gave way on a lock takes no new guard for it until the newest one
//   is old enough for desks that may not read it too: desks that always give
//   way (a share too slow for them) never hold the others up.
// Returns whether the lock is gone (removed, or gone meanwhile): this desk then
// competes for it at once. `inTheWay`: what was concluded of a guard in the way.
bool takeOver(const QString &dataPath, const QByteArray &lockName, const Look &judged, DiskClock &clock,
              Verdict &inTheWay)
{
    inTheWay = {};
    const QByteArray base = guardBaseFor(lockName, judged);
    const int highest = highestListedGeneration(base);
    // Watched meanwhile, within the press, like any wait that frees the way.
    if (const qint64 waitMs = waitAfterGivingWayMs(base, highest, clock); waitMs >= 0) {
        inTheWay = {false, waitMs, false};
        return false;
    }
    const QByteArray content = contentFor(::getpid(), randomToken());
    for (int generation = highest;; ++generation) {
        const QByteArray guard = base + QByteArray::number(generation);
        const qint64 startedMs = monotonicMs();
        int guardFd = -1;
        const Creation created = createWith(guard, content, startedMs, &guardFd);
        if (created == Creation::Done) {
            // However else this take-over ends, the guard then says so, and the
            // next desk need not wait for it to grow old: this desk acts no more.
            bool removalFailed = false;
            bool removed = false;
            const auto end = qScopeGuard([&] { closeGuard(guardFd, guard, removalFailed, removed); });
            pauseAt(FileLock::Step::GuardTaken);
            const Look now = look(lockName);
            if (now.gone)
                return true;
            if (!now.unchanged(judged))
                return false;
            pauseAt(FileLock::Step::LockRechecked);
            if (monotonicMs() - startedMs >= FileLock::GiveWayAfterMs) {
                const QMutexLocker locker(&g_gaveWayMutex);
                g_gaveWayAtMs.insert(base, monotonicMs());
                return false;
            }
            try {
                removeLock(lockName);
            } catch (...) {
                removalFailed = true;
                throw;
            }
            removed = true;
            pauseAt(FileLock::Step::LockRemoved);
            return true;
        }
        // A failure of the share (a full disk, an error of the disk or the
        // network) is told with its cause: waiting would not mend it.
        if (created == Creation::NotWritten)
            throw SafeFile::errorFor(errno, dataPath, SafeFile::Action::Write);
        // On a network share, losing the race for a name can come back as a
        // refusal instead of "exists": whatever stands there is judged the same.
        if (errno != EEXIST && errno != EACCES && errno != EPERM)
            throw SafeFile::errorFor(errno, dataPath, SafeFile::Action::Write);
        // Another desk is taking it over; one that died or gave way doing so is
        // followed by the next generation.
        const Look other = look(guard);
        if (other.gone)
            return false;
        // Its taker removed the very lock judged, and the share confirmed it:
        // whatever stands at the lock's name now is another, however alike it
        // looks (a file made anew may get the same inode, and the same date on a
        // server whose clock was set back). This desk competes; it removes nothing.
        if (guardSaysLockRemoved(other.content))
            return true;
        const Verdict verdict = judgeGuard(guard, other, clock);
        if (!verdict.stale) {
            inTheWay = verdict;
            return false;
        }
        pauseAt(FileLock::Step::GuardJudgedStale);
    }
}

FileError inUse(const QString &dataPath)
{
    const QString text = QStringLiteral("Il file %1 è in uso su un'altra postazione. Riprovare tra qualche istante.")
                             .arg(QFileInfo(dataPath).fileName());
    return FileError(text, FileError::Cause::InUse, text);
}

FileError cancelled(const QString &dataPath)
{
    const QString text = QStringLiteral("Attesa annullata: nulla è stato salvato nel file %1.")
                             .arg(QFileInfo(dataPath).fileName());
    return FileError(text, FileError::Cause::Cancelled, text);
}

// "N secondi", "1 secondo".
QString secondsWord(int seconds)
{
    return seconds == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(seconds);
}

QString staysLocked(int seconds)
{
    return QStringLiteral("Il file resta bloccato per al massimo %1.").arg(secondsWord(seconds));
}

QString secondsText(qint64 ms)
{
    return QString::number(double(ms) / 1000, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A lock this process left to age, by its lock's name (after a save that failed,
// one that could not give its lock back, a lock whose close failed, a create
// reported failed that the share may still carry out): a save that finds it
// there is told so, not that another desk uses the file. `orEmpty`: a create
// that may land late makes an empty file.
struct LeftLock {
    QByteArray content;
    qint64 startedMs = 0;
    bool orEmpty = false;
    bool isThere(const Look &current) const
    {
        return current.known && current.readable
            && (current.content == content || (orEmpty && current.regular && current.size == 0));
    }
};
QMutex g_leftMutex;
QHash<QByteArray, LeftLock> g_left;

// Whether a request the share answered with `error` may still be carried out
// later: the share or the network failed on its way, rather than refusing it.
bool mayStillBeCarriedOut(int error)
{
    switch (error) {
    case EIO:
    case EAGAIN:
    case ETIMEDOUT:
    case ECONNRESET:
    case ECONNABORTED:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return true;
    default:
        return false;
    }
}

void rememberLeft(const QByteArray &lockName, const LeftLock &left)
{
    const QMutexLocker locker(&g_leftMutex);
    g_left.insert(lockName, left);
}

// The seconds, at least one, until `leftMs` have passed.
int wholeSeconds(qint64 leftMs)
{
    return int((qMax<qint64>(leftMs, 1000) + 999) / 1000);
}

// The seconds a lock made at `startedMs` (by the desk's clock) keeps the file
// locked from now: until it is older than the lease. A save from then on goes
// through at one press, once it has watched the lock (LockWatchMs at most).
int secondsLockedFrom(qint64 startedMs)
{
    return wholeSeconds(FileLock::LeaseMs - (monotonicMs() - startedMs));
}

// The lock of `dataPath` that an earlier save of this workstation left (this
// process's, or an earlier run's) keeps the file locked `seconds` more.
FileError stillLockedHere(const QString &dataPath, int seconds)
{
    const QString text = QStringLiteral("Il file %1 è ancora bloccato da un salvataggio precedente di questa "
                                        "postazione. Riprovare tra %2.")
                             .arg(QFileInfo(dataPath).fileName(), secondsWord(seconds));
    return FileError(text, FileError::Cause::InUse, text);
}

// What others left beside `dataPath`, removed once a minute old: what saves
// killed before their rename left (whole copies of the data, customer names
// included), guards of take-overs long done, probes of the disk's clock, and
// locks an older version of the program renamed aside (`<lock>.stale-*`). A
// guard is never removed young: while its lock may exist, it keeps a second desk
// from taking that lock over too. Each is judged by a reading of the disk's
// clock made after this desk first saw it, so that a step back of the server's
// clock never makes a live desk's temporary copy look old.
void removeLeftovers(const QString &dataPath, DiskClock &clock, qint64 lockStartedMs)
{
    const auto inTime = [lockStartedMs] { return monotonicMs() - lockStartedMs < FileLock::TidyWithinMs; };
    const QFileInfo data(dataPath);
    const QString lockFileName = QFileInfo(FileLock::lockPathFor(dataPath)).fileName();
    const QStringList lockLeftovers = {lockFileName + QStringLiteral(".takeover"),
                                       lockFileName + QStringLiteral(".stale-"),
                                       lockFileName + QStringLiteral(".clock-")};
    if (!callGoesOn(FileLock::FileCall::List, QFile::encodeName(dataPath)))
        return;
    const qint64 firstSeenMs = monotonicMs();
    QList<std::pair<QByteArray, Look>> found;
    QDirIterator entries(data.absolutePath(), {data.fileName() + QStringLiteral(".*")},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext() && inTime()) {
        const QString path = entries.next();
        const QString name = entries.fileName();
        const bool leftover = SafeFile::isTemporaryOf(data.fileName(), name)
            || std::any_of(lockLeftovers.begin(), lockLeftovers.end(),
                           [&](const QString &prefix) { return name.startsWith(prefix); });
        Look status;
        if (leftover && statusAt(QFile::encodeName(path), status))
            found.append({QFile::encodeName(path), status});
    }
    for (const auto &[name, status] : std::as_const(found)) {
        if (!inTime())
            return;
        if (clock.olderThan(status.modifiedMs(), FileLock::LeftoverAfterMs, firstSeenMs)
            && callGoesOn(FileLock::FileCall::Remove, name))
            ::unlink(name.constData());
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
    return QFile::decodeName(guardBaseFor(lockName, look(lockName)) + QByteArray::number(generation));
}

QByteArray FileLock::contentFor(qint64 pid, const QByteArray &token)
{
    return LockJudgement::contentFor(pid, token);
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

void FileLock::setPauseForTesting(void (*pause)(Step))
{
    Seams::pause = pause;
}

void FileLock::advanceClockForTesting(qint64 ms)
{
    Seams::clockAheadMs += ms;
}

void FileLock::refuseReadingForTesting(int error)
{
    Seams::readingError = error;
}

void FileLock::setFileCallHookForTesting(int (*hook)(FileCall, const QByteArray &))
{
    Seams::fileCallHook = hook;
}

FileLock::FileLock(const QString &dataPath)
    : m_dataPath(dataPath), m_lockName(QFile::encodeName(lockPathFor(dataPath))),
      m_content(contentFor(::getpid(), randomToken()))
{
    acquire();
}

FileLock::FileLock(const QString &dataPath, const FileLock &outer)
    : m_dataPath(dataPath), m_lockName(QFile::encodeName(lockPathFor(dataPath))),
      m_content(contentFor(::getpid(), randomToken()))
{
    acquire(&outer);
}

FileLock::WaitObserver FileLock::setWaitObserver(WaitObserver observer)
{
    std::swap(observer, t_waitObserver);
    return observer;
}

FileLock::~FileLock()
{
    if (!m_held)
        return;
    // Requests sent after the last check that the share did not confirm (a write,
    // rename or sync reported failed) may still be carried out later: the lock is
    // left to age its lease, so that nothing is written under another lock before
    // they can no longer land.
    bool left = m_sent && !m_confirmed;
    // Otherwise removed only while it is still ours, and only while no other desk
    // may take it over yet: past the margin, the name may hold another's lock by
    // the time the removal reaches the disk, so it is left to age. A read that
    // comes back empty or cut is asked again; a file of someone else's is left
    // alone; one this desk cannot read, after a few tries, is left to age.
    bool released = false;
    for (int attempt = 0; !left && !released && attempt < 4; ++attempt) {
        const Look current = lookOwn(m_lockName);
        if (current.content == m_content) {
            // A removal reported failed may still be carried out by the share
            // later: the lock is left to age its lease, as a live desk's.
            released = mayStillWrite() && callGoesOn(FileCall::Remove, m_lockName)
                && (::unlink(m_lockName.constData()) == 0 || errno == ENOENT);
            left = !released;
        } else if (!current.gone && namesAHolder(current.content)) {
            released = true; // another desk's by now: nothing of ours is there
        } else {
            // Not there, or not to be read, after lookOwn's tries: within the
            // margin no desk may take it over, so a share that says so is asked
            // again; then it is left to age, and remembered as this desk's.
            QThread::msleep(5);
        }
    }
    if (!released)
        rememberLeft(m_lockName, LeftLock{m_content, m_startedMs});
}

bool FileLock::mayStillWrite() const
{
    return monotonicMs() - m_startedMs < HoldMarginMs;
}

qint64 FileLock::marginLeftMs() const
{
    return qMax<qint64>(0, HoldMarginMs - (monotonicMs() - m_startedMs));
}

int FileLock::lockedForSeconds() const
{
    return secondsLockedFrom(m_startedMs);
}

void FileLock::ensureHeld() const
{
    if (!m_held)
        throw inUse(m_dataPath);
    Look current = lookOwn(m_lockName);
    // Within the margin no other desk may take this lock over: a share that
    // answers "not there" about it (as a mount may for a moment of a file just
    // made) is asked again until the margin ends.
    while (current.gone && mayStillWrite()) {
        QThread::msleep(20);
        current = lookOwn(m_lockName);
    }
    const bool ours = current.content == m_content;
    // Another desk's whole lock there: it took this one over.
    const bool takenOver = !ours && !current.gone && namesAHolder(current.content);
    // The margin is asked last, right before the caller writes: however long the
    // share takes, a save must not write once another desk may judge its lock
    // stale. It fails, and says why: never "in uso".
    if (!mayStillWrite()) {
        QString text = QStringLiteral("Il file %1 non è stato salvato: la cartella condivisa risponde troppo "
                                      "lentamente per salvare in sicurezza (il salvataggio ha richiesto %2 "
                                      "secondi, al massimo %3).")
                           .arg(QFileInfo(m_dataPath).fileName(), secondsText(monotonicMs() - m_startedMs))
                           .arg(HoldMarginMs / 1000);
        // Its lock stays, unless another desk has taken it over already.
        if (!takenOver)
            text += QLatin1Char(' ') + staysLocked(lockedForSeconds());
        throw FileError(text, FileError::Cause::TooSlow, text);
    }
    if (takenOver)
        throw inUse(m_dataPath);
    // A lock this desk cannot read back is not proved its own: nothing is sent,
    // and the failure is told as what it is.
    if (!ours)
        throw SafeFile::errorFor(current.error != 0 ? current.error : EIO, QFile::decodeName(m_lockName),
                                 SafeFile::Action::Read);
    m_sent = true;
    pauseAt(Step::HeldChecked);
}

void FileLock::confirmWritten() const
{
    m_confirmed = true;
}

FileError FileLock::explained(const FileError &failure) const
{
    if (!m_sent || m_confirmed)
        return failure;
    const QString locked = QLatin1Char(' ') + staysLocked(lockedForSeconds());
    return FileError(failure.message() + locked, failure.cause(), failure.causeText() + locked);
}

bool FileLock::tryCreate(int &error)
{
    if (g_refusals > 0) {
        --g_refusals;
        error = g_refusalError;
        return false;
    }
    const qint64 startedMs = monotonicMs();
    bool removed = false;
    const Creation created = createWith(m_lockName, m_content, startedMs, nullptr, &removed);
    if (created == Creation::Done) {
        m_held = true;
        m_startedMs = startedMs;
        return true;
    }
    error = errno;
    // A full disk may let the empty file be created and refuse its content, and
    // a close may fail: then the lock is not taken and the reason is told. What
    // could not be removed as this desk's unfinished file is left to age, and
    // remembered as this desk's.
    if (created == Creation::NotWritten) {
        FileError failure = SafeFile::errorFor(error, m_dataPath, SafeFile::Action::Write);
        if (removed)
            throw failure;
        rememberLeft(m_lockName, LeftLock{m_content, startedMs, true});
        const QString locked = QLatin1Char(' ') + staysLocked(secondsLockedFrom(startedMs));
        throw FileError(failure.message() + locked, failure.cause(), failure.causeText() + locked);
    }
    // A create the share reported failed for a reason of its own may still be
    // carried out later: the empty file it makes is this desk's.
    if (mayStillBeCarriedOut(error))
        rememberLeft(m_lockName, LeftLock{m_content, startedMs, true});
    return false;
}

FileError FileLock::busy(const Look &current, DiskClock &clock) const
{
    {
        const QMutexLocker locker(&g_leftMutex);
        const auto left = g_left.constFind(m_lockName);
        if (left != g_left.constEnd() && left->isThere(current))
            return stillLockedHere(m_dataPath, secondsLockedFrom(left->startedMs));
    }
    // An earlier save of this workstation (an earlier run of the program, or
    // another one of its processes): locked until its lease ends by its date.
    if (current.readable && namesThisWorkstation(current.content)) {
        const std::optional<qint64> age = clock.ageMs(current.modifiedMs(), firstSeenMs(m_lockName, current));
        return stillLockedHere(m_dataPath, wholeSeconds(LeaseMs - qBound(qint64(0), qint64(age.value_or(0)), qint64(LeaseMs))));
    }
    return inUse(m_dataPath);
}

void FileLock::acquire(const FileLock *outer)
{
    const qint64 waitMs = g_waitMs > 0 ? g_waitMs : DefaultWaitMs;
    const qint64 beganMs = monotonicMs();
    // A lock, or a take-over guard in the way, that its date calls old is watched
    // before it is taken over: this attempt waits for that watch too, so that a
    // dead desk's lock costs one press of "Salva". Never longer than the lease
    // beyond the wait, nor, inside another lock, than that lock's margin allows.
    const qint64 latestMs = outer ? outer->m_startedMs + HoldMarginMs - NestedReserveMs
                                  : beganMs + waitMs + LeaseMs;
    qint64 deadlineMs = qMin(beganMs + waitMs, latestMs);
    int refusedWhileFree = 0;
    DiskClock clock(m_lockName);

    for (;;) {
        int error = 0;
        if (tryCreate(error)) {
            removeLeftovers(m_dataPath, clock, m_startedMs);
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
            QThread::msleep(1);
            continue;
        }
        // A folder with files in it cannot be taken over by any desk: it stays
        // until someone moves it, so the save fails at once, with its cause.
        if (current.folder && !QDir(QFile::decodeName(m_lockName)).isEmpty(QDir::AllEntries | QDir::Hidden
                                                                             | QDir::System | QDir::NoDotAndDotDot))
            throw SafeFile::errorFor(EISDIR, QFile::decodeName(m_lockName), SafeFile::Action::Write);
        // Every attempt that finds the lock taken counts against the wait; a lock
        // this desk has just removed is competed for before the wait is asked.
        if (monotonicMs() >= deadlineMs)
            throw busy(current, clock);
        Verdict verdict = judgeLock(m_lockName, current, clock);
        if (verdict.stale) {
            pauseAt(Step::LockJudgedStale);
            if (takeOver(m_dataPath, m_lockName, current, clock, verdict))
                continue;
        }
        if (verdict.watchLeftMs >= 0) {
            if (verdict.oldByDate)
                pauseAt(Step::Watching);
            deadlineMs = qMin(qMax(deadlineMs, monotonicMs() + verdict.watchLeftMs + waitMs), latestMs);
        }
        // Nothing that changes the data file has been sent: the attendant may
        // still give the wait up.
        if (t_waitObserver && !t_waitObserver(Waiting{QFileInfo(m_dataPath).fileName(), deadlineMs - monotonicMs()}))
            throw cancelled(m_dataPath);
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}
