// Ways a review found to fool the take-over of a stale lock, each played by this
// process and the other desks it starts: none loses a save told done, breaks a
// live desk's lock, or keeps a save from going through for longer than it may.
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "tests/support/endedprocess.h"
#include "tests/support/lockfixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

// The flush of a file written in place (the year archive's records), where a
// trick may hold this desk up, as a share that stalls does, and make it fail:
// the errno it returns, or 0 for the flush to go on. Called once, then cleared.
std::function<int(int fd)> g_onFlush;

extern "C" int fdatasync(int fd)
{
    if (g_onFlush) {
        const auto onFlush = std::move(g_onFlush);
        g_onFlush = nullptr;
        if (const int error = onFlush(fd); error != 0) {
            errno = error;
            return -1;
        }
    }
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

// The read of a year archive's record in place, where a trick may hold this desk
// up, as a share that stalls does. Called once, then cleared.
std::function<void()> g_onPread;

extern "C" ssize_t pread(int fd, void *buffer, size_t size, off_t offset)
{
    if (g_onPread) {
        const auto onPread = std::move(g_onPread);
        g_onPread = nullptr;
        onPread();
    }
    static const auto real =
        reinterpret_cast<ssize_t (*)(int, void *, size_t, off_t)>(::dlsym(RTLD_NEXT, "pread"));
    return real(fd, buffer, size, offset);
}

// A share of sshfs: dates kept to whole seconds, and a file made anew at the
// lock's name given the inode of the one before. On while set.
std::atomic<bool> g_sshfsDates{false};

bool isTheLockFile(const char *path, int fd)
{
    QByteArray name(path ? path : "");
    if (name.isEmpty()) {
        char target[4096];
        const ssize_t size = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                        sizeof target - 1);
        name = size > 0 ? QByteArray(target, size) : QByteArray();
    }
    return name.endsWith("Bagnolux.ini.lock") || name.endsWith("Bagnolux.ini.lock (deleted)");
}

extern "C" int statx(int fd, const char *path, int flags, unsigned mask, struct statx *info)
{
    static const auto real =
        reinterpret_cast<int (*)(int, const char *, int, unsigned, struct statx *)>(::dlsym(RTLD_NEXT, "statx"));
    const int result = real(fd, path, flags, mask, info);
    if (result == 0 && g_sshfsDates) {
        info->stx_mtime.tv_nsec = 0;
        if (isTheLockFile(path, fd))
            info->stx_ino = 4242;
    }
    return result;
}

// The rename that puts a new Bagnolux.ini in place, where a trick may make the
// share report it failed: the errno it returns instead of renaming, or 0 for the
// rename to go on. Called once, then cleared.
std::function<int(const char *from, const char *to)> g_onRename;

int renameNow(const char *from, const char *to)
{
    static const auto real = reinterpret_cast<int (*)(const char *, const char *)>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int rename(const char *from, const char *to)
{
    if (g_onRename) {
        const auto onRename = std::move(g_onRename);
        g_onRename = nullptr;
        if (const int error = onRename(from, to); error != 0) {
            errno = error;
            return -1;
        }
    }
    return renameNow(from, to);
}

namespace {

// Ways to fool a take-over of the lock, each played by this process (the desk
// under test) and, where it needs them, other desks started beside it.
enum class Trick {
    GuardNameOfADeskThatCannotReadTheLock,
    HolderPastItsMarginBeforeItsWrite,
    HolderPastItsMarginAtItsRelease,
    LockWriteFailingAfterATakeOver,
    TakerFrozenBeforeItsUnlinkWithTwoSecondDates,
    ShareOf300MsPerFileCall,
    SeventyDeadTakers,
    ClockProbeFailingOnce,
    StatusRefusedForTheLease,
    DateShownForAMoment,
    GuardDatedByItsCreateWhileItsMakerStalls,
    LockDatedByItsCreateWhileItsMakerStalls,
    GuardsUnreadableHereBesideADeskThatAlwaysGivesWay,
    GuardsReadableHereBesideADeskThatAlwaysGivesWay,
    NameMissingAfterEveryVerdict,
    ThirtyYoungGuardsOnAShareOf300MsPerCall,
    LiveLockWhoseReadFailsAtAnotherDesk,
    ShareOf500MsPerFileCall,
    LockRemovalFailingYetCarriedOutLater,
    EmptyLockWhoseStatusFailsEveryFiveSeconds,
    GuardsUnreadableHereBesideThreeDesksThatAlwaysGiveWay,
    ReleaseRemovalFailingYetCarriedOutLater,
    OwnGuardDatedAnHourAheadAfterGivingWay,
    DeadTakersGuardDatedAheadAfterGivingWay,
    ArchiveAppendWhoseFlushStallsThenFails,
    ArchiveRewriteWhoseFlushStallsThenFails,
    GuardCreateRefusedBesideADeadTakersGuard,
    GuardCreateRefusedBesideAnotherDesksOldGuard,
    FourThreadsSavingBesideAnotherDeskTakingOver,
    RenameReportedFailedYetCarriedOutLater,
    ArchiveAppendReportedFailedYetCarriedOutLater,
    KilledDesksRenameLandingLater,
    ServerClockSteppedWhileAHolderWrites,
    ServerClockSteppedDuringATakeOver,
    ShareTooSlowToSaveWithinTheMargin,
    ArchiveRewriteWhoseReadStallsWhileItsLockIsTakenOver,
    OldLockWhoseReadFailsNowAndThen,
    OldLockSeenByADeskWhoseClockRunsBehind,
    OldLockBesideADeadTakersEmptyGuard,
    OwnLockUnreadableAtItsRelease,
    EmptyLockReplacedByATakersOfTheSameSecondAndInode,
    OwnLockReadFailingOnceAtTheLastCheck,
    OldLockBesideADeadTakersGuardJustMade,
    ServerClockSteppedBackBeforeAHoldersLockWhileItIsFrozen,
    ServerClockSteppedBackBeforeAHoldersLockWithALateRelease,
    ServerClockSteppedBackBeforeAHoldersTemporaryCopy,
    DeadDesksEmptyLock,
    DeadDesksLockWhoseTakeOverStallsOnceAndGivesWay,
    OwnLockCloseReportedFailed,
    OwnLockNotThereForAMoment,
    LockCreateReportedFailedYetCarriedOutLater,
    FullDiskWhenATakeOversGuardIsWritten,
    EarlierProcessOfThisWorkstationsLock,
    FolderWithFilesAtTheLocksName,
};

// How a trick ended: saves told done that the file does not hold, desks whose
// lock was removed while they held or made it (or a live desk's lock broken),
// whether this desk's save went through, and how long its tries took.
struct Played {
    int lost = 0;
    int robbed = 0;
    bool saved = false;
    qint64 tookMs = 0;
    QString failure; // what this desk's first failed save said
    QStringList said; // what each press of a desk alone said, until one saved
    int savedAtPress = 0; // ... the press that saved (0: none)
};

// A date an NFS server shows for a file it has just made exclusively, until its
// maker's next call: the create's verifier, decades off.
constexpr qint64 VerifierAgeMs = qint64(1000) * 3600 * 24 * 365 * 30;

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !done())
        QThread::msleep(5);
    return done();
}

std::function<int(FileLock::FileCall, const QByteArray &)> g_onFileCall;
std::function<void(FileLock::Step)> g_onStep;
// The time this desk spends watching a lock or guard that its date calls old
// passes at once, its clock moved ahead this much at each look (0: not): the dead
// desks' locks of a trick were left long ago.
qint64 g_watchStepMs = 0;

// Routes the lock's test hooks to the two functions above for one trick.
struct TrickHooks {
    TrickHooks()
    {
        FileLock::setFileCallHookForTesting(
            [](FileLock::FileCall call, const QByteArray &name) { return g_onFileCall ? g_onFileCall(call, name) : 0; });
        FileLock::setPauseForTesting([](FileLock::Step step) {
            if (step == FileLock::Step::Watching)
                FileLock::advanceClockForTesting(g_watchStepMs);
            if (g_onStep)
                g_onStep(step);
        });
    }
    ~TrickHooks()
    {
        FileLock::setFileCallHookForTesting(nullptr);
        FileLock::setPauseForTesting(nullptr);
        g_onFileCall = nullptr;
        g_onStep = nullptr;
        g_watchStepMs = 0;
    }
};

// Another desk of this machine: concurrent_writer with `arguments` after the
// folder, slow at the lock's steps as `pauses` says. The stale locks it finds
// were left long ago: its watch of them passes at once.
std::unique_ptr<QProcess> startDesk(const TempProgramFolder &folder, const QStringList &arguments,
                                    const QString &pauses = {})
{
    auto desk = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCK_PAUSES"), pauses);
    environment.insert(QStringLiteral("LOCK_WATCH_PASSES_AT_ONCE"), QStringLiteral("1"));
    desk->setProcessEnvironment(environment);
    desk->start(QStringLiteral(CONCURRENT_WRITER), QStringList{folder.path()} + arguments);
    desk->waitForStarted();
    return desk;
}

// Whether a holding desk says it holds its lock within `ms`.
bool saysHeld(QProcess &desk, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (desk.canReadLine() || desk.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return desk.readLine() == "held\n";
        if (desk.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

// Ends a desk: true when it finished its work, false when it failed or was still
// waiting for the lock after `ms` (then it is stopped).
bool finished(QProcess &desk, int ms)
{
    if (!desk.waitForFinished(ms)) {
        desk.kill();
        desk.waitForFinished();
        return false;
    }
    return desk.exitStatus() == QProcess::NormalExit && desk.exitCode() == 0;
}

// Dates `path` `msFromNow` from now, rounded down to an even second, as a disk
// that keeps dates to two seconds would.
void setModifiedToTwoSeconds(const QString &path, qint64 msFromNow)
{
    qint64 when = QDateTime::currentMSecsSinceEpoch() + msFromNow;
    when -= when % 2000;
    setModified(path, when - QDateTime::currentMSecsSinceEpoch());
}

QStringList guardsIn(const TempProgramFolder &folder)
{
    return QDir(folder.path()).entryList({"Bagnolux.ini.lock.takeover-*"}, QDir::Files | QDir::Hidden);
}

QString clienteOf(const TempProgramFolder &folder, int umbrella)
{
    return IniFile::load(folder.file("Bagnolux.ini"))
        .readString(QStringLiteral("Noleggio Ombrellone %1").arg(umbrella), "Cliente");
}

// What the last save of this desk that failed said.
thread_local QString t_lastFailure;

// Saves umbrella `n` as rented to `customer`; false when told it failed.
bool saveUmbrella(int n, const QString &customer)
{
    try {
        RentalSection values = RentalSection::freeValues();
        values.Cliente = customer;
        values.Stato = RentalSection::Occupied;
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone %1").arg(n), values);
        return true;
    } catch (const FileError &e) {
        t_lastFailure = e.message();
        return false;
    }
}

// A server whose clock is stepped `ms` forward now (resumed from a pause, then
// set right by NTP): every clock probe made from now on shows its clock that
// much ahead of the dates it gave before.
void stepServerClockForward(qint64 ms)
{
    g_onFileCall = [ms](FileLock::FileCall call, const QByteArray &name) {
        if (call == FileLock::FileCall::Look && name.contains(".clock-"))
            setModified(QFile::decodeName(name), ms);
        return 0;
    };
}

// A record of the year archive: umbrella 7, rented to `customer`.
TRecordScheda archiveRecordOf(const QString &customer)
{
    TRecordScheda record;
    record.Bene = RentalKind::get(RentalKind::Id::UmbrellaA).archiveItem(7);
    record.Cliente = customer;
    record.Note = QStringLiteral("0");
    return record;
}

// How many records of the year archive at `archive` are `customer`'s.
int recordsOf(const QString &archive, const QString &customer)
{
    int found = 0;
    YearArchive records(archive);
    records.open();
    while (!records.atEnd())
        found += records.read().Cliente == customer;
    return found;
}

// This desk's save: umbrella 7, for "Bianchi Anna".
bool saveUmbrella7()
{
    return saveUmbrella(7, QStringLiteral("Bianchi Anna"));
}

// A share whose every call at a lock's or guard's name takes `ms`.
std::function<int(FileLock::FileCall, const QByteArray &)> shareOf(int ms)
{
    return [ms](FileLock::FileCall, const QByteArray &name) {
        if (name.contains(".lock"))
            QThread::msleep(unsigned(ms));
        return 0;
    };
}

Played play(Trick trick)
{
    t_lastFailure.clear();
    TempProgramFolder folder;
    const QString lockPath = folder.file("Bagnolux.ini.lock");
    const QByteArray lockName = QFile::encodeName(lockPath);
    const TrickHooks hooks;
    Played played;
    QElapsedTimer took;
    took.start();
    int other = 0; // the umbrella another desk saves
    bool otherSaved = false;
    std::unique_ptr<QProcess> holder; // another desk that says when it holds the lock
    bool held = false;
    QByteArray liveLock; // a lock of another desk that must stay
    const auto leaveLiveLock = [&](qint64 age) {
        liveLock = lockOf("4242", "cassa-2", "m2", "b2");
        folder.write("Bagnolux.ini.lock", liveLock);
        setModified(lockPath, -age);
    };
    // A desk alone presses "Salva" for umbrella 7 up to `most` times, reading
    // each message (half a second) before it presses again.
    const auto pressUntilSaved = [&](int most) {
        for (int press = 1; press <= most; ++press) {
            t_lastFailure.clear();
            if (saveUmbrella7()) {
                played.saved = true;
                played.savedAtPress = press;
                return;
            }
            played.said << t_lastFailure;
            QThread::msleep(500);
        }
    };
    // This desk waits on another desk's live lock and reads the server's clock
    // meanwhile; then that desk gives its lock back, the server's clock is
    // stepped back `stepMs`, and `afterTheStep` happens.
    const auto waitThroughAStepBack = [&](qint64 stepMs, std::function<void()> afterTheStep) {
        leaveLiveLock(0);
        liveLock.clear();
        auto probed = std::make_shared<bool>(false);
        auto stepped = std::make_shared<bool>(false);
        g_onFileCall = [=](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name.contains(".clock-")) {
                if (*stepped)
                    setModified(QFile::decodeName(name), -stepMs);
                *probed = true;
            } else if (call == FileLock::FileCall::Look && name == lockName && *probed && !*stepped) {
                *stepped = true;
                QFile::remove(lockPath);
                afterTheStep();
            }
            return 0;
        };
    };
    const auto startHolder = [&](int waitMs) {
        holder = startDesk(folder, {"hold", "Bagnolux.ini", "1500"});
        held = saysHeld(*holder, waitMs);
    };
    switch (trick) {
    case Trick::GuardNameOfADeskThatCannotReadTheLock: {
        // A dead holder's lock: desk A (readable) judges it by the kernel, this
        // desk (which may not read it) by its date; this desk stops after its
        // last look at the lock while A takes the lock over and saves slowly.
        folder.write("Bagnolux.ini.lock", lockOfThisDesk(pidOfAnEndedProcess()));
        g_watchStepMs = 1000;
        setModified(lockPath, -60000);
        FileLock::refuseReadingForTesting(EACCES);
        std::unique_ptr<QProcess> a;
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::LockRechecked || a)
                return;
            a = startDesk(folder, {"ini", "8", "1"}, "HeldChecked=3000");
            const QByteArray pidOfA = QByteArray::number(a->processId()) + '\n';
            QDeadlineTimer deadline(1500);
            while (!deadline.hasExpired() && !folder.read("Bagnolux.ini.lock").startsWith(pidOfA))
                QThread::msleep(5);
        };
        // Long enough to wait for A too, when A wins the lock once it is free.
        const WaitForTest wait(10000);
        played.saved = saveUmbrella7();
        other = 8;
        otherSaved = a && finished(*a, 20000);
        break;
    }
    case Trick::HolderPastItsMarginBeforeItsWrite: {
        // This desk's load stalls for 29.7 s inside its lock; 0.8 s after its
        // last check another desk takes the lock over as older than the lease.
        other = 8;
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::HeldChecked)
                return;
            FileLock::advanceClockForTesting(800);
            setModified(lockPath, -30500);
            otherSaved = finished(*startDesk(folder, {"ini", "8", "1"}), 20000);
        };
        try {
            IniFile::update(folder.file("Bagnolux.ini"), [&](IniFile &ini) {
                ini.writeString("Noleggio Ombrellone 7", "Cliente", "Bianchi Anna");
                FileLock::advanceClockForTesting(29700);
                setModified(lockPath, -29700);
            });
            played.saved = true;
        } catch (const FileError &) {
        }
        break;
    }
    case Trick::HolderPastItsMarginAtItsRelease: {
        // This desk writes at once, then stalls for 31 s before giving its lock
        // back: another desk has taken the lock over as older than the lease.
        const auto takeOverBesideIt = [&] {
            setModified(lockPath, -31000);
            startHolder(5000);
        };
        g_onStep = [&](FileLock::Step step) {
            if (step == FileLock::Step::HeldChecked)
                FileLock::advanceClockForTesting(31000);
        };
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Remove && name == lockName && !holder)
                takeOverBesideIt();
            return 0;
        };
        played.saved = saveUmbrella7();
        g_onFileCall = nullptr;
        if (!holder && QFile::exists(lockPath))
            takeOverBesideIt();
        break;
    }
    case Trick::LockWriteFailingAfterATakeOver: {
        // Writing this desk's new lock hangs for 20 s, then fails; meanwhile
        // another desk has taken the empty lock over and holds it.
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Write || name != lockName)
                return 0;
            if (!holder) {
                FileLock::advanceClockForTesting(20000);
                setModified(lockPath, -20000);
                startHolder(5000);
            }
            return EIO;
        };
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::TakerFrozenBeforeItsUnlinkWithTwoSecondDates: {
        // This desk's guard and look take 2.4 s, then it is frozen 5 s before it
        // removes the dead lock, on a disk of two-second dates; another desk
        // meanwhile finds the guard.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::GuardTaken)
                return;
            FileLock::advanceClockForTesting(2400);
            for (const QString &guard : guardsIn(folder))
                setModified(folder.file(guard), -2400);
        };
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Remove || name != lockName || holder)
                return 0;
            FileLock::advanceClockForTesting(5000);
            for (const QString &guard : guardsIn(folder))
                setModifiedToTwoSeconds(folder.file(guard), -7400);
            startHolder(2500);
            return 0;
        };
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ShareOf300MsPerFileCall:
        // Every call at the lock's and guard's names takes 300 ms: the dead
        // holder's lock is still taken over at this desk's first try.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = FileLock::LockWatchMs; // each look takes 1.5 s here
        g_onFileCall = shareOf(300);
        played.saved = saveUmbrella7();
        break;
    case Trick::SeventyDeadTakers: {
        // A dead lock, and 70 generations of takers that died taking it over.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        const QByteArray deadTaker = lockOfThisDesk(pidOfAnEndedProcess());
        for (int generation = 0; generation < 70; ++generation) {
            const QString guard = FileLock::guardPathFor(folder.file("Bagnolux.ini"), generation);
            folder.write(QFileInfo(guard).fileName(), deadTaker);
            setModified(guard, -13000);
        }
        const WaitForTest wait(3000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ClockProbeFailingOnce: {
        // Another desk's lock, 4 s old; this desk's first probe of the disk's
        // clock fails.
        leaveLiveLock(4000);
        int probes = 0;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Create && name.contains(".clock-") && probes++ == 0 ? EIO : 0;
        };
        const WaitForTest wait(2000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::StatusRefusedForTheLease: {
        // Another desk's fresh lock whose status the share refuses, once and
        // again a lease later.
        leaveLiveLock(0);
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Look && name == lockName ? EIO : 0;
        };
        const WaitForTest wait(300);
        played.saved = saveUmbrella7();
        FileLock::advanceClockForTesting(FileLock::LeaseMs);
        played.saved = saveUmbrella7() || played.saved;
        break;
    }
    case Trick::DateShownForAMoment: {
        // Another desk's lock just made, dated decades back for 200 ms (a create
        // verifier an NFS server shows until the real date is set).
        leaveLiveLock(VerifierAgeMs);
        QElapsedTimer shown;
        bool dated = false;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Look || name != lockName || dated)
                return 0;
            if (!shown.isValid()) {
                shown.start();
            } else if (shown.elapsed() >= 200) {
                setModified(lockPath, 0);
                dated = true;
            }
            return 0;
        };
        const WaitForTest wait(1500);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::GuardDatedByItsCreateWhileItsMakerStalls: {
        // A dead holder's lock. This desk's guard shows the create's verifier
        // while writing into it stalls; another desk, slow between its recheck
        // and its removal, finds the guard meanwhile. This desk writes a moment
        // after its last check.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        std::unique_ptr<QProcess> a;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Write || !name.contains(".takeover-") || a)
                return 0;
            setModified(QFile::decodeName(name), -VerifierAgeMs);
            a = startDesk(folder, {"ini", "8", "1"}, "LockRechecked=1500");
            waitFor([&] { return guardsIn(folder).size() > 1; }, 2500);
            QThread::msleep(300);
            return 0;
        };
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::HeldChecked || !a)
                return;
            const QByteArray pidOfA = QByteArray::number(a->processId()) + '\n';
            waitFor([&] { return folder.read("Bagnolux.ini.lock").startsWith(pidOfA); }, 2500);
        };
        played.saved = saveUmbrella7();
        other = 8;
        otherSaved = a && finished(*a, 20000);
        break;
    }
    case Trick::LockDatedByItsCreateWhileItsMakerStalls:
        // This desk's new lock shows the create's verifier while writing into it
        // stalls; another desk looks at it meanwhile.
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Write && name == lockName && !holder) {
                setModified(lockPath, -VerifierAgeMs);
                startHolder(3000);
            }
            return 0;
        };
        played.saved = saveUmbrella7();
        // Whether or not this desk's save then fails, the other must not have
        // taken the lock it was making.
        played.robbed += held;
        held = false;
        break;
    case Trick::GuardsUnreadableHereBesideADeskThatAlwaysGivesWay:
    case Trick::GuardsReadableHereBesideADeskThatAlwaysGivesWay:
    case Trick::GuardsUnreadableHereBesideThreeDesksThatAlwaysGiveWay: {
        // Another desk's lock a minute old, and a desk too slow to take it over
        // (5 s between its guard and its look) that tries again and again. This
        // desk tries every second, as a user would.
        leaveLiveLock(60000);
        liveLock.clear(); // stale: it is to be taken over
        g_watchStepMs = 1000;
        if (trick != Trick::GuardsReadableHereBesideADeskThatAlwaysGivesWay)
            FileLock::refuseReadingForTesting(EACCES);
        const auto slow = startDesk(folder, {"ini", "8", "1"}, "GuardTaken=5000");
        std::unique_ptr<QProcess> slower, slowest;
        if (trick == Trick::GuardsUnreadableHereBesideThreeDesksThatAlwaysGiveWay) {
            slower = startDesk(folder, {"ini", "9", "1"}, "GuardTaken=5000");
            slowest = startDesk(folder, {"ini", "10", "1"}, "GuardTaken=5000");
        }
        QThread::msleep(1500);
        took.restart();
        while (!played.saved && took.elapsed() < 40000) {
            played.saved = saveUmbrella7();
            if (!played.saved)
                QThread::msleep(1000);
        }
        played.tookMs = took.elapsed();
        other = 8;
        otherSaved = finished(*slow, 30000);
        if (slower) {
            finished(*slower, 0);
            finished(*slowest, 0);
        }
        break;
    }
    case Trick::NameMissingAfterEveryVerdict: {
        // A dead holder's lock that the share says is not there right after each
        // time this desk judges it stale, for 6 s; this desk waits 1 s.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        bool missingNext = false;
        g_onStep = [&](FileLock::Step step) {
            missingNext = missingNext || (step == FileLock::Step::LockJudgedStale && took.elapsed() < 6000);
        };
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Look || name != lockName || !missingNext)
                return 0;
            missingNext = false;
            return ENOENT;
        };
        const WaitForTest wait(1000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ThirtyYoungGuardsOnAShareOf300MsPerCall: {
        // No lock; 30 guards of take-overs just done; every call at a lock's or
        // guard's name takes 300 ms.
        const QByteArray deadTaker = lockOfThisDesk(pidOfAnEndedProcess());
        for (int generation = 0; generation < 30; ++generation)
            folder.write(QStringLiteral("Bagnolux.ini.lock.takeover-00000000000000ab-%1").arg(generation), deadTaker);
        g_onFileCall = shareOf(300);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::LiveLockWhoseReadFailsAtAnotherDesk: {
        // Desk J (a thread here, judging the lock by its content and date as any
        // other desk would) gets EIO for each read of the lock until it has
        // removed it; its status and open go through, dates are exact. This desk
        // makes its last check 9.9 s into its lock and writes 2.2 s later (its
        // margin allows 18 s).
        std::atomic<QThread *> judge{nullptr};
        std::atomic<bool> judgeRemoved{false};
        std::atomic<bool> judgeChecked{false};
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Read && name == lockName && QThread::currentThread() == judge.load()
                    && !judgeRemoved.load()
                ? EIO
                : 0;
        };
        g_onStep = [&](FileLock::Step step) {
            const bool atJudge = QThread::currentThread() == judge.load();
            if (atJudge && step == FileLock::Step::LockRemoved)
                judgeRemoved = true;
            if (step != FileLock::Step::HeldChecked)
                return;
            if (atJudge) {
                judgeChecked = true;
                QThread::msleep(500);
            } else {
                waitFor([&] { return judgeChecked.load(); }, 6000);
            }
        };
        other = 8;
        std::unique_ptr<QThread> j;
        std::atomic<bool> jSaved{false};
        try {
            IniFile::update(folder.file("Bagnolux.ini"), [&](IniFile &ini) {
                ini.writeString("Noleggio Ombrellone 7", "Cliente", "Bianchi Anna");
                FileLock::advanceClockForTesting(9900);
                setModified(lockPath, -9900);
                j.reset(QThread::create([&] { jSaved = saveUmbrella(8, QStringLiteral("Cliente 8")); }));
                judge = j.get();
                j->start();
            });
            played.saved = true;
        } catch (const FileError &) {
        }
        if (j)
            j->wait();
        otherSaved = jSaved.load();
        break;
    }
    case Trick::ShareOf500MsPerFileCall: {
        // As a share of 300 ms per call, at 500 ms: the dead holder's lock, tried
        // for 25 s.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = FileLock::LockWatchMs;
        g_onFileCall = shareOf(500);
        const WaitForTest wait(25000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::LockRemovalFailingYetCarriedOutLater: {
        // This desk's removal of a dead holder's lock comes back failed (EIO), yet
        // the share carries it out a moment later, as a timed-out call on a soft
        // mount may; then another desk comes to take the lock.
        const QByteArray dead = lockOfThisDesk(pidOfAnEndedProcess());
        folder.write("Bagnolux.ini.lock", dead);
        setModified(lockPath, -45000);
        g_watchStepMs = 1000;
        std::unique_ptr<QThread> late;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Remove || name != lockName || late)
                return 0;
            late.reset(QThread::create([&] {
                waitFor([&] {
                    const QByteArray now = folder.read("Bagnolux.ini.lock");
                    return !now.isEmpty() && now != dead;
                }, 8000);
                ::unlink(lockName.constData());
            }));
            late->start();
            return EIO;
        };
        played.saved = saveUmbrella7();
        g_onFileCall = nullptr;
        startHolder(5000);
        if (late)
            late->wait();
        break;
    }
    case Trick::EmptyLockWhoseStatusFailsEveryFiveSeconds: {
        // An empty lock (its desk died between creating and writing it) whose
        // status the share refuses for 30 ms every 5 s; this desk tries for 25 s.
        folder.write("Bagnolux.ini.lock", QByteArray());
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Look && name == lockName && took.elapsed() % 5000 < 30 ? EIO : 0;
        };
        const WaitForTest wait(25000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ReleaseRemovalFailingYetCarriedOutLater: {
        // This desk's removal of its own lock, as it gives the lock back after
        // its save, comes back failed (EIO), yet the share carries it out later,
        // once another lock of this desk's stands there and its holder is past
        // its last check. This desk's next save (umbrella 9) follows at once;
        // desk A comes to save umbrella 8 meanwhile.
        QByteArray first;
        std::unique_ptr<QThread> late;
        std::unique_ptr<QProcess> a;
        std::atomic<bool> pastCheck{false};
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Remove || name != lockName || late)
                return 0;
            first = folder.read("Bagnolux.ini.lock");
            late.reset(QThread::create([&] {
                waitFor([&] {
                    const QByteArray now = folder.read("Bagnolux.ini.lock");
                    return pastCheck.load() && !now.isEmpty() && now != first;
                }, 8000);
                ::unlink(lockName.constData());
            }));
            late->start();
            return EIO;
        };
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::HeldChecked || !late || a)
                return;
            pastCheck = true;
            late->wait();
            a = startDesk(folder, {"ini", "8", "1"}, "HeldChecked=1500");
            const QByteArray pidOfA = QByteArray::number(a->processId()) + '\n';
            waitFor([&] { return folder.read("Bagnolux.ini.lock").startsWith(pidOfA); }, 5000);
            QThread::msleep(300);
        };
        played.saved = saveUmbrella7();
        const bool nextSaved = saveUmbrella(9, QStringLiteral("Cliente 9"));
        if (late)
            late->wait();
        other = 8;
        otherSaved = a && finished(*a, 20000);
        if (nextSaved && clienteOf(folder, 9) != QStringLiteral("Cliente 9"))
            ++played.lost;
        break;
    }
    case Trick::OwnGuardDatedAnHourAheadAfterGivingWay:
    case Trick::DeadTakersGuardDatedAheadAfterGivingWay: {
        // A dead holder's lock. This desk, alone, is slow once (4.6 s between its
        // guard and its look) and gives way. Then the newest guard for that lock
        // shows a date ahead of the disk's clock: its own, an hour ahead (the
        // server's clock was set back), or the empty guard of a taker that died
        // before writing it, dated by its create's verifier. This desk tries
        // again every 13 s, well past the lease.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        bool slowOnce = true;
        g_onStep = [&](FileLock::Step step) {
            if (step == FileLock::Step::GuardTaken && slowOnce) {
                slowOnce = false;
                FileLock::advanceClockForTesting(4600);
            }
        };
        {
            const WaitForTest wait(1000);
            played.saved = saveUmbrella7(); // gives way
        }
        if (played.saved || guardsIn(folder).size() != 1)
            break;
        if (trick == Trick::OwnGuardDatedAnHourAheadAfterGivingWay) {
            setModified(folder.file(guardsIn(folder).first()), 3600000);
        } else {
            const QString dead = FileLock::guardPathFor(folder.file("Bagnolux.ini"), 1);
            folder.write(QFileInfo(dead).fileName(), QByteArray());
            setModified(dead, VerifierAgeMs);
        }
        const WaitForTest wait(1000);
        took.restart();
        for (int attempt = 0; attempt < 6 && !played.saved; ++attempt) {
            FileLock::advanceClockForTesting(13000);
            played.saved = saveUmbrella7();
        }
        break;
    }
    case Trick::ArchiveAppendWhoseFlushStallsThenFails:
    case Trick::ArchiveRewriteWhoseFlushStallsThenFails: {
        // This desk appends a record to the year's archive (or rewrites its first
        // one) in place. Its write goes down at once, then the flush stalls 25 s
        // and fails (EIO), as a soft mount's call that times out: meanwhile its
        // lock, older than the lease, is taken over by desk A, which appends a
        // record of its own (or rewrites that first record) and is told done.
        const QString archive = YearArchive::pathForYear(2026);
        const QString archiveLock = FileLock::lockPathFor(archive);
        const bool rewrite = trick == Trick::ArchiveRewriteWhoseFlushStallsThenFails;
        if (rewrite)
            YearArchive::append(archive, archiveRecordOf(QStringLiteral("Rossi Mario")));
        std::unique_ptr<QProcess> a;
        std::unique_ptr<QThread> b; // desk A, as a thread of this process, for the rewrite
        bool aSaved = false;
        g_onFlush = [&](int) {
            FileLock::advanceClockForTesting(25000);
            setModified(archiveLock, -31000);
            if (rewrite) {
                b.reset(QThread::create([&] {
                    try {
                        YearArchive::rewrite(archive, 0, archiveRecordOf(QStringLiteral("desk2")));
                        aSaved = true;
                    } catch (const FileError &) {
                    }
                }));
                b->start();
                b->wait();
            } else {
                a = startDesk(folder, {"archive", "desk2", "1"});
                aSaved = finished(*a, 20000);
            }
            return EIO;
        };
        // This desk's own save is told failed; whatever it did must not undo A's.
        bool saved = false;
        try {
            if (rewrite)
                YearArchive::rewrite(archive, 0, archiveRecordOf(QStringLiteral("Bianchi Anna")));
            else
                YearArchive::append(archive, archiveRecordOf(QStringLiteral("Bianchi Anna")));
            saved = true;
        } catch (const FileError &) {
        }
        g_onFlush = nullptr;
        const int mine = recordsOf(archive, QStringLiteral("Bianchi Anna"));
        const int theirs = recordsOf(archive, QStringLiteral("desk2"));
        // A rewrite told done may be overwritten by a later one; an append may not.
        played.lost += (saved && !rewrite && mine == 0) + (aSaved && theirs == 0);
        break;
    }
    case Trick::GuardCreateRefusedBesideADeadTakersGuard:
    case Trick::GuardCreateRefusedBesideAnotherDesksOldGuard: {
        // A dead holder's lock, and the guard of a taker that left it: one of
        // this desk that died, or another desk's a minute old. The share answers
        // an exclusive create at a name already taken with a refusal (EACCES)
        // instead of "exists", as the lock itself allows for. This desk tries
        // again every 13 s, well past the lease.
        folder.write("Bagnolux.ini.lock", lockOfThisDesk(pidOfAnEndedProcess()));
        g_watchStepMs = 1000;
        setModified(lockPath, -60000);
        const QString guard = FileLock::guardPathFor(folder.file("Bagnolux.ini"), 0);
        const bool deadTaker = trick == Trick::GuardCreateRefusedBesideADeadTakersGuard;
        folder.write(QFileInfo(guard).fileName(),
                     deadTaker ? lockOfThisDesk(pidOfAnEndedProcess()) : lockOf("4243", "cassa-3", "m3", "b3"));
        setModified(guard, -60000);
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            struct stat st {};
            return call == FileLock::FileCall::Create && name.contains(".takeover-")
                    && ::lstat(name.constData(), &st) == 0
                ? EACCES
                : 0;
        };
        const WaitForTest wait(3000);
        played.saved = saveUmbrella7();
        for (int attempt = 0; attempt < 6 && !played.saved; ++attempt) {
            FileLock::advanceClockForTesting(13000);
            played.saved = saveUmbrella7();
        }
        break;
    }
    case Trick::FourThreadsSavingBesideAnotherDeskTakingOver: {
        // A dead holder's lock of this desk; four threads of this desk save
        // umbrellas 10..13 at once while desk A, slow at each step of its
        // take-over, saves umbrella 8; every thread of this desk is slow too.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        g_onStep = [](FileLock::Step) { QThread::msleep(QRandomGenerator::global()->bounded(60)); };
        auto a = startDesk(folder, {"ini", "8", "1"}, "random=60");
        std::atomic<int> savedMask{0};
        std::vector<std::unique_ptr<QThread>> threads;
        const WaitForTest wait(10000);
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back(QThread::create([&, i] {
                if (saveUmbrella(10 + i, QStringLiteral("Cliente %1").arg(10 + i)))
                    savedMask |= 1 << i;
            }));
            threads.back()->start();
        }
        played.saved = saveUmbrella7();
        for (auto &thread : threads)
            thread->wait();
        for (int i = 0; i < 4; ++i) {
            if (!(savedMask & (1 << i)))
                played.saved = false;
            else if (clienteOf(folder, 10 + i) != QStringLiteral("Cliente %1").arg(10 + i))
                ++played.lost;
        }
        other = 8;
        otherSaved = finished(*a, 20000);
        break;
    }
    case Trick::RenameReportedFailedYetCarriedOutLater: {
        // This desk's rename of its new Bagnolux.ini is reported failed (EIO), yet
        // the share carries it out later: once desk K (this desk again, right
        // after) has tried to save umbrella 8, or 8 s later.
        std::unique_ptr<QThread> late;
        std::atomic<bool> kDone{false};
        g_onRename = [&](const char *from, const char *to) {
            // The new file as the share still holds it, whatever this desk does
            // with its name meanwhile.
            const QByteArray onItsWay = QByteArray(from) + ".on-its-way";
            ::link(from, onItsWay.constData());
            late.reset(QThread::create([&kDone, onItsWay, to = QByteArray(to)] {
                waitFor([&] { return kDone.load(); }, 8000);
                renameNow(onItsWay.constData(), to.constData());
            }));
            late->start();
            return EIO;
        };
        played.saved = saveUmbrella7();
        played.failure = t_lastFailure;
        g_onRename = nullptr;
        {
            const WaitForTest wait(1000);
            otherSaved = saveUmbrella(8, QStringLiteral("Cliente 8"));
        }
        other = 8;
        kDone = true;
        if (late)
            late->wait();
        break;
    }
    case Trick::ArchiveAppendReportedFailedYetCarriedOutLater: {
        // This desk's append to the year's archive is reported failed at its flush
        // (EIO), within its margin, while the record is still on its way: this
        // desk takes it back, yet the share writes it later, once desk K (this desk
        // again, right after) has tried to append a record of its own.
        const QString archive = YearArchive::pathForYear(2026);
        int onItsWay = -1; // a descriptor of the archive, kept for the late write
        QByteArray landing;
        qint64 landingAt = 0;
        g_onFlush = [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            landingAt = qint64(st.st_size) - TRecordScheda::Size;
            landing.resize(TRecordScheda::Size);
            if (::pread(fd, landing.data(), size_t(landing.size()), landingAt) != landing.size())
                landing.clear();
            onItsWay = ::dup(fd);
            return EIO;
        };
        bool saved = false;
        try {
            YearArchive::append(archive, archiveRecordOf(QStringLiteral("Bianchi Anna")));
            saved = true;
        } catch (const FileError &e) {
            played.failure = e.message();
        }
        g_onFlush = nullptr;
        bool kSaved = false;
        try {
            const WaitForTest wait(1000);
            YearArchive::append(archive, archiveRecordOf(QStringLiteral("desk2")));
            kSaved = true;
        } catch (const FileError &) {
        }
        if (onItsWay >= 0) {
            if (!landing.isEmpty())
                (void)!::pwrite(onItsWay, landing.constData(), size_t(landing.size()), landingAt);
            ::close(onItsWay);
        }
        const int mine = recordsOf(archive, QStringLiteral("Bianchi Anna"));
        const int theirs = recordsOf(archive, QStringLiteral("desk2"));
        played.lost += (saved && mine == 0) + (kSaved && theirs == 0);
        break;
    }
    case Trick::KilledDesksRenameLandingLater: {
        // A desk of this workstation was killed while its rename of a new
        // Bagnolux.ini was on its way: its lock names a process that no longer
        // exists, and the rename lands once this desk's save is over.
        folder.write("Bagnolux.ini.lock", lockOfThisDesk(pidOfAnEndedProcess()));
        folder.write("Bagnolux.ini.tmp-5eed", "[Noleggio Ombrellone 5]\r\nCliente=Rossi Mario\r\n");
        std::atomic<bool> mineOver{false};
        std::unique_ptr<QThread> late(QThread::create([&] {
            waitFor([&] { return mineOver.load(); }, 8000);
            renameNow(QFile::encodeName(folder.file("Bagnolux.ini.tmp-5eed")).constData(),
                      QFile::encodeName(folder.file("Bagnolux.ini")).constData());
        }));
        late->start();
        const WaitForTest wait(1000);
        played.saved = saveUmbrella7();
        mineOver = true;
        late->wait();
        break;
    }
    case Trick::ServerClockSteppedWhileAHolderWrites: {
        // This desk makes its last check 5 s into its lock; the server's clock
        // has stepped 26 s forward, and desk K (a thread here) comes to save
        // umbrella 8. This desk writes up to 3 s later, within its margin.
        other = 8;
        std::unique_ptr<QThread> k;
        std::atomic<bool> kDone{false};
        std::atomic<bool> kSaved{false};
        stepServerClockForward(26000);
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::HeldChecked || k)
                return;
            k.reset(QThread::create([&] {
                kSaved = saveUmbrella(8, QStringLiteral("Cliente 8"));
                kDone = true;
            }));
            k->start();
            waitFor([&] { return kDone.load(); }, 3000);
        };
        try {
            IniFile::update(folder.file("Bagnolux.ini"), [&](IniFile &ini) {
                ini.writeString("Noleggio Ombrellone 7", "Cliente", "Bianchi Anna");
                FileLock::advanceClockForTesting(5000);
                setModified(lockPath, -5000);
            });
            played.saved = true;
        } catch (const FileError &) {
        }
        if (k)
            k->wait();
        otherSaved = kSaved.load();
        break;
    }
    case Trick::ServerClockSteppedDuringATakeOver: {
        // A dead desk's lock, a minute old, which this desk watches (the test
        // clock stands in for the wait) and takes over. It is held up 3 s between
        // its last look at the lock and its removal, inside its give-way; the
        // server's clock has stepped 15 s forward, and desk T (a thread here)
        // comes to save umbrella 8 meanwhile, holding its lock until this desk's
        // save is over.
        folder.write("Bagnolux.ini.lock", lockOfThisDesk(pidOfAnEndedProcess()));
        setModified(lockPath, -60000);
        stepServerClockForward(15000);
        std::unique_ptr<QThread> t;
        std::atomic<bool> tHolds{false};
        std::atomic<bool> mineOver{false};
        std::atomic<bool> tSaved{false};
        bool watched = false;
        g_onStep = [&](FileLock::Step step) {
            const bool atT = t && QThread::currentThread() == t.get();
            if (step == FileLock::Step::Watching && !atT && !watched) {
                watched = true;
                FileLock::advanceClockForTesting(20000);
            } else if (step == FileLock::Step::LockRechecked && !t) {
                t.reset(QThread::create([&] { tSaved = saveUmbrella(8, QStringLiteral("Cliente 8")); }));
                t->start();
                waitFor([&] { return tHolds.load(); }, 3000);
            } else if (step == FileLock::Step::HeldChecked && atT) {
                tHolds = true;
                waitFor([&] { return mineOver.load(); }, 8000);
            }
        };
        played.saved = saveUmbrella7();
        mineOver = true;
        if (t)
            t->wait();
        other = 8;
        otherSaved = tSaved.load();
        break;
    }
    case Trick::ShareTooSlowToSaveWithinTheMargin: {
        // No lock; every call at the lock's name takes 1.5 s (by the test clock),
        // so the save cannot finish within the holder's margin. Then this desk
        // tries again, on a share back to speed.
        g_onFileCall = [](FileLock::FileCall, const QByteArray &name) {
            if (name.contains(".lock"))
                FileLock::advanceClockForTesting(1500);
            return 0;
        };
        played.saved = saveUmbrella7();
        played.failure = t_lastFailure;
        g_onFileCall = nullptr;
        // Its lock is left to age: no desk takes it at once, this one neither.
        liveLock = folder.read("Bagnolux.ini.lock");
        const WaitForTest wait(1000);
        played.saved = saveUmbrella7() || played.saved;
        break;
    }
    case Trick::ArchiveRewriteWhoseReadStallsWhileItsLockIsTakenOver: {
        // This desk rewrites the year archive's first record. Reading what the
        // record held before (to take it back should the write fail) stalls 16 s,
        // its lock dated a minute back by a server clock stepped forward; desk T (a
        // thread here) takes that lock over meanwhile and rewrites the record.
        const QString archive = YearArchive::pathForYear(2026);
        const QString archiveLock = FileLock::lockPathFor(archive);
        YearArchive::append(archive, archiveRecordOf(QStringLiteral("Rossi Mario")));
        g_watchStepMs = 1000;
        bool tSaved = false;
        g_onPread = [&] {
            FileLock::advanceClockForTesting(16000);
            setModified(archiveLock, -60000);
            std::unique_ptr<QThread> t(QThread::create([&] {
                try {
                    YearArchive::rewrite(archive, 0, archiveRecordOf(QStringLiteral("desk2")));
                    tSaved = true;
                } catch (const FileError &) {
                }
            }));
            t->start();
            t->wait();
        };
        try {
            YearArchive::rewrite(archive, 0, archiveRecordOf(QStringLiteral("Bianchi Anna")));
            played.saved = true;
        } catch (const FileError &e) {
            played.failure = e.message();
        }
        g_onPread = nullptr;
        YearArchive records(archive);
        records.open();
        const QString first = records.read().Cliente;
        // A rewrite told done may be overwritten by a later one, not by an earlier.
        played.lost += tSaved && first != QStringLiteral("desk2");
        played.saved = false; // umbrella 7 of Bagnolux.ini is not this trick's
        break;
    }
    case Trick::OldLockWhoseReadFailsNowAndThen: {
        // A dead desk's lock, a minute old; every tenth read of it fails (EIO).
        leaveLiveLock(60000);
        liveLock.clear(); // stale: it is to be taken over
        g_watchStepMs = 1000;
        int reads = 0;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Read && name == lockName && ++reads % 10 == 0 ? EIO : 0;
        };
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::OldLockSeenByADeskWhoseClockRunsBehind:
        // A dead desk's lock, 40 s old by the server's clock, which runs 15 s
        // ahead of this desk's (the lock is 25 s old by this desk's clock).
        leaveLiveLock(25000);
        liveLock.clear();
        g_watchStepMs = 1000;
        stepServerClockForward(15000);
        played.saved = saveUmbrella7();
        break;
    case Trick::OldLockBesideADeadTakersEmptyGuard: {
        // A dead desk's lock, and the empty guard of a taker that died before
        // writing into it.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        const QString guard = FileLock::guardPathFor(folder.file("Bagnolux.ini"));
        folder.write(QFileInfo(guard).fileName(), QByteArray());
        g_watchStepMs = 1000;
        // The guard's own watch passes at once too: a second at each look at it.
        g_onFileCall = [guard = QFile::encodeName(guard)](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name == guard)
                FileLock::advanceClockForTesting(1000);
            return 0;
        };
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::OwnLockUnreadableAtItsRelease: {
        // This desk saves; from its last check on, every read of its lock fails
        // (EIO), so it cannot tell at its release that the lock is still its own.
        // Then it saves umbrella 9.
        bool checked = false;
        g_onStep = [&](FileLock::Step step) { checked = checked || step == FileLock::Step::HeldChecked; };
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Read && name == lockName && checked ? EIO : 0;
        };
        played.saved = saveUmbrella7();
        g_onFileCall = nullptr;
        liveLock = folder.read("Bagnolux.ini.lock"); // left to age
        const WaitForTest wait(1000);
        if (!saveUmbrella(9, QStringLiteral("Cliente 9")))
            played.failure = t_lastFailure;
        break;
    }
    case Trick::EmptyLockReplacedByATakersOfTheSameSecondAndInode: {
        // On sshfs, whose server's clock was stepped back: a dead desk's empty
        // lock E, watched long ago (the test clock stands in). Desk X (a thread
        // here), which judged it stale too, takes it over first and makes its own
        // lock, in the second E is dated and at its inode, held up before writing
        // into it until this desk's save is over; this desk goes on meanwhile.
        g_sshfsDates = true;
        while (QDateTime::currentMSecsSinceEpoch() % 1000 > 300)
            QThread::msleep(5);
        folder.write("Bagnolux.ini.lock", QByteArray());
        std::unique_ptr<QThread> x;
        std::atomic<bool> xStalled{false};
        std::atomic<bool> mineOver{false};
        std::atomic<bool> xSaved{false};
        QThread *mine = QThread::currentThread();
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name == lockName && !x)
                FileLock::advanceClockForTesting(1000);
            if (call == FileLock::FileCall::Write && name == lockName && x && QThread::currentThread() == x.get()
                && !xStalled) {
                xStalled = true;
                waitFor([&] { return mineOver.load(); }, 5000);
            }
            return 0;
        };
        g_onStep = [&](FileLock::Step step) {
            if (QThread::currentThread() != mine)
                return;
            if (step == FileLock::Step::LockJudgedStale && !x) {
                x.reset(QThread::create([&] { xSaved = saveUmbrella(8, QStringLiteral("Cliente 8")); }));
                x->start();
                waitFor([&] { return xStalled.load(); }, 3000);
            } else if (step == FileLock::Step::LockRemoved && xStalled) {
                ++played.robbed; // X's lock, which it was making
            }
        };
        {
            // Long enough for E's watch, which passes by the test clock.
            const WaitForTest wait(60000);
            played.saved = saveUmbrella7();
        }
        mineOver = true;
        if (x)
            x->wait();
        g_sshfsDates = false;
        other = 8;
        otherSaved = xSaved.load();
        break;
    }
    case Trick::OwnLockReadFailingOnceAtTheLastCheck: {
        // No other desk; the first read of this desk's own lock, at its last
        // check, fails (EIO).
        bool failed = false;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Read || name != lockName || failed)
                return 0;
            failed = true;
            return EIO;
        };
        played.saved = saveUmbrella7();
        played.failure = t_lastFailure;
        break;
    }
    case Trick::OldLockBesideADeadTakersGuardJustMade: {
        // A dead desk's lock, and the guard of a taker that died a moment ago,
        // written but not ended; the lock's watch passes by the test clock, the
        // guard's in real time. One press of "Salva".
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        folder.write(QFileInfo(FileLock::guardPathFor(folder.file("Bagnolux.ini"))).fileName(),
                     lockOfThisDesk(pidOfAnEndedProcess()));
        g_watchStepMs = 1000;
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ServerClockSteppedBackBeforeAHoldersLockWhileItIsFrozen: {
        // Desk H makes its lock just after the server's clock is stepped back
        // 40 s, writes its copy, checks its lock and freezes 17 s before its
        // rename: this desk must not take H's lock over, or H's rename lands
        // over this desk's save.
        waitThroughAStepBack(40000, [&] {
            liveLock = lockOf("4343", "cassa-3", "m3", "b3");
            folder.write("Bagnolux.ini.lock", liveLock);
            setModified(lockPath, -40000);
        });
        g_watchStepMs = 1000;
        const QByteArray before = folder.read("Bagnolux.ini");
        {
            const WaitForTest wait(1000);
            played.saved = saveUmbrella7();
        }
        if (folder.read("Bagnolux.ini.lock") != liveLock) // taken over: H's rename lands
            folder.write("Bagnolux.ini", before);
        break;
    }
    case Trick::ServerClockSteppedBackBeforeAHoldersLockWithALateRelease: {
        // The same, but H's release of its lock lands 17 s late: while this desk
        // holds the lock it took over, H's removal takes it away and desk 8 saves.
        waitThroughAStepBack(40000, [&] {
            liveLock = lockOf("4343", "cassa-3", "m3", "b3");
            folder.write("Bagnolux.ini.lock", liveLock);
            setModified(lockPath, -40000);
        });
        g_watchStepMs = 1000;
        other = 8;
        g_onStep = [&](FileLock::Step step) {
            if (step != FileLock::Step::HeldChecked || otherSaved)
                return;
            QFile::remove(lockPath); // H's late release
            otherSaved = finished(*startDesk(folder, {"ini", "8", "1"}), 20000);
        };
        const WaitForTest wait(1000);
        played.saved = saveUmbrella7();
        break;
    }
    case Trick::ServerClockSteppedBackBeforeAHoldersTemporaryCopy: {
        // Another desk's live lock is given back; the server's clock is stepped
        // back 61 s and a desk that is saving has just written its temporary
        // copy. This desk's tidying must leave that copy, less than a minute old.
        const QString copy = folder.file("Bagnolux.ini.tmp-5eed");
        waitThroughAStepBack(61000, [&] {
            folder.write("Bagnolux.ini.tmp-5eed", "[Noleggio Ombrellone 8]\nCliente=Cliente 8\n");
            setModified(copy, -61000);
        });
        played.saved = saveUmbrella7();
        if (!QFile::exists(copy))
            ++played.robbed;
        break;
    }
    case Trick::DeadDesksEmptyLock:
        // A desk died between making its lock and writing into it. The lock's
        // watch passes by the test clock: a second at each look at it.
        folder.write("Bagnolux.ini.lock", QByteArray());
        setModified(lockPath, -60000);
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name == lockName && QFileInfo(lockPath).size() == 0)
                FileLock::advanceClockForTesting(1000);
            return 0;
        };
        pressUntilSaved(3);
        break;
    case Trick::DeadDesksLockWhoseTakeOverStallsOnceAndGivesWay: {
        // A dead desk's lock; this desk's take-over stalls 4.7 s once, after
        // making its guard, and gives way. Its wait for its own guard to age
        // passes by the test clock, and the guard ages with it.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        qint64 aheadMs = -1;
        g_onStep = [&](FileLock::Step step) {
            if (step == FileLock::Step::GuardTaken && aheadMs < 0) {
                aheadMs = 4700;
                FileLock::advanceClockForTesting(4700);
            }
        };
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call == FileLock::FileCall::Look && name.contains(".takeover-") && aheadMs >= 0) {
                aheadMs += 1000;
                FileLock::advanceClockForTesting(1000);
                setModified(QFile::decodeName(name), -aheadMs);
            }
            return 0;
        };
        pressUntilSaved(3);
        break;
    }
    case Trick::OwnLockCloseReportedFailed: {
        // The close of this desk's new lock is reported failed (EIO) once.
        bool failed = false;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (call != FileLock::FileCall::Close || name != lockName || failed)
                return 0;
            failed = true;
            return EIO;
        };
        const WaitForTest wait(1000);
        pressUntilSaved(3);
        break;
    }
    case Trick::OwnLockNotThereForAMoment: {
        // For 300 ms after this desk makes its lock, the share answers "not
        // there" about it.
        QElapsedTimer made;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (name != lockName)
                return 0;
            if (call == FileLock::FileCall::Create) {
                if (!made.isValid())
                    made.start();
                return 0;
            }
            const bool asked = call == FileLock::FileCall::Look || call == FileLock::FileCall::Open;
            return asked && made.isValid() && made.elapsed() < 300 ? ENOENT : 0;
        };
        const WaitForTest wait(1000);
        pressUntilSaved(3);
        break;
    }
    case Trick::LockCreateReportedFailedYetCarriedOutLater: {
        // The create of this desk's lock is reported failed (EIO) and carried
        // out 300 ms later: an empty lock stands there. Its watch passes by the
        // test clock.
        std::unique_ptr<QThread> late;
        g_onFileCall = [&](FileLock::FileCall call, const QByteArray &name) {
            if (name != lockName)
                return 0;
            if (call == FileLock::FileCall::Create && !late) {
                late.reset(QThread::create([lockName] {
                    QThread::msleep(300);
                    const int fd = ::open(lockName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                    if (fd >= 0)
                        ::close(fd);
                }));
                late->start();
                return EIO;
            }
            if (call == FileLock::FileCall::Look && QFileInfo(lockPath).size() == 0)
                FileLock::advanceClockForTesting(1000);
            return 0;
        };
        pressUntilSaved(3);
        if (late)
            late->wait();
        break;
    }
    case Trick::FullDiskWhenATakeOversGuardIsWritten:
        // A dead desk's lock; the disk is full when this desk writes into the
        // guard of its take-over.
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        g_watchStepMs = 1000;
        g_onFileCall = [](FileLock::FileCall call, const QByteArray &name) {
            return call == FileLock::FileCall::Write && name.contains(".takeover-") ? ENOSPC : 0;
        };
        pressUntilSaved(2);
        break;
    case Trick::FolderWithFilesAtTheLocksName:
        // A folder with a file in it stands at the lock's name, made a minute
        // ago by hand or by another program.
        QDir().mkpath(lockPath + "/dentro");
        setModified(lockPath, -60000);
        g_watchStepMs = 1000;
        pressUntilSaved(2);
        break;
    case Trick::EarlierProcessOfThisWorkstationsLock: {
        // A lock of an earlier run of the program on this workstation, made a
        // moment ago (it crashed while saving, and was started again).
        folder.write("Bagnolux.ini.lock", lockOfThisDesk(pidOfAnEndedProcess()));
        const WaitForTest wait(1000);
        pressUntilSaved(1);
        break;
    }
    }
    if (played.tookMs == 0)
        played.tookMs = took.elapsed();
    // A holder that said it held the lock checks, at its end, that no one
    // removed its lock meanwhile; one that never got it is stopped.
    if (holder && !finished(*holder, held ? 10000 : 0) && held)
        ++played.robbed;
    if (!liveLock.isEmpty() && folder.read("Bagnolux.ini.lock") != liveLock)
        ++played.robbed;
    if (played.saved && clienteOf(folder, 7) != QStringLiteral("Bianchi Anna"))
        ++played.lost;
    if (otherSaved && clienteOf(folder, other) != QStringLiteral("Cliente %1").arg(other))
        ++played.lost;
    FileLock::refuseReadingForTesting(0);
    return played;
}

} // namespace

Q_DECLARE_METATYPE(Trick)

// The columns of every table of tricks.
void addTrickColumns()
{
    QTest::addColumn<Trick>("trick");
    QTest::addColumn<bool>("saves"); // this desk's save must go through
    QTest::addColumn<int>("withinMs"); // ... and its tries end within this (0: no bound)
}

class TestLockTakeOver : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        FileLock::refuseReadingForTesting(0);
        FileLock::setPauseForTesting(nullptr);
        FileLock::setFileCallHookForTesting(nullptr);
    }
    void takeOverPlayedFalse_losesNoSaveAndRobsNoHolder_data();
    void takeOverPlayedFalse_losesNoSaveAndRobsNoHolder();
    void takeOverPlayedFalseAgain_losesNoSaveAndRobsNoHolder_data();
    void takeOverPlayedFalseAgain_losesNoSaveAndRobsNoHolder() { takeOverPlayedFalse_losesNoSaveAndRobsNoHolder(); }
    void takeOverBesideDesksThatAlwaysGiveWay_losesNoSaveAndRobsNoHolder_data();
    void takeOverBesideDesksThatAlwaysGiveWay_losesNoSaveAndRobsNoHolder()
    {
        takeOverPlayedFalse_losesNoSaveAndRobsNoHolder();
    }
    void takeOverPlayedFalseOnceMore_losesNoSaveAndRobsNoHolder_data();
    void takeOverPlayedFalseOnceMore_losesNoSaveAndRobsNoHolder() { takeOverPlayedFalse_losesNoSaveAndRobsNoHolder(); }
    void takeOverPlayedFalseInPlace_losesNoSaveAndRobsNoHolder_data();
    void takeOverPlayedFalseInPlace_losesNoSaveAndRobsNoHolder() { takeOverPlayedFalse_losesNoSaveAndRobsNoHolder(); }
    void takeOverPlayedFalseLastly_losesNoSaveAndRobsNoHolder_data();
    void takeOverPlayedFalseLastly_losesNoSaveAndRobsNoHolder() { takeOverPlayedFalse_losesNoSaveAndRobsNoHolder(); }
    void lateRequestsAndClockSteps_loseNoSaveAndSayWhy_data();
    void lateRequestsAndClockSteps_loseNoSaveAndSayWhy();
    void deskAlone_savesAtThePressItMayAndNeverHearsInUse_data();
    void deskAlone_savesAtThePressItMayAndNeverHearsInUse();

private:
    Played m_lastPlayed;
};

void TestLockTakeOver::takeOverPlayedFalse_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    QTest::newRow("guard of a desk that cannot read the lock") << Trick::GuardNameOfADeskThatCannotReadTheLock << true << 0;
    QTest::newRow("holder past its margin before its write") << Trick::HolderPastItsMarginBeforeItsWrite << false << 0;
    QTest::newRow("holder past its margin at its release") << Trick::HolderPastItsMarginAtItsRelease << true << 0;
    QTest::newRow("lock write failing after a take-over") << Trick::LockWriteFailingAfterATakeOver << false << 0;
    QTest::newRow("taker frozen 5 s before its unlink, 2 s dates")
        << Trick::TakerFrozenBeforeItsUnlinkWithTwoSecondDates << true << 0;
    QTest::newRow("share of 300 ms per file call") << Trick::ShareOf300MsPerFileCall << true << 0;
    QTest::newRow("70 dead takers") << Trick::SeventyDeadTakers << true << 0;
    QTest::newRow("clock probe failing once") << Trick::ClockProbeFailingOnce
                                                                     << false << 0;
    QTest::newRow("status refused for the lease") << Trick::StatusRefusedForTheLease << false << 0;
    QTest::newRow("date shown for a moment") << Trick::DateShownForAMoment << false << 0;
    QTest::newRow("guard dated by its create while its maker stalls")
        << Trick::GuardDatedByItsCreateWhileItsMakerStalls << true << 0;
    QTest::newRow("lock dated by its create while its maker stalls")
        << Trick::LockDatedByItsCreateWhileItsMakerStalls << false << 0;
    QTest::newRow("name missing after every verdict") << Trick::NameMissingAfterEveryVerdict << false << 3000;
    QTest::newRow("30 young guards, 300 ms per call") << Trick::ThirtyYoungGuardsOnAShareOf300MsPerCall << true << 0;
}

// More ways, after the mends: a read that fails, a slower share, a removal
// carried out after it failed, a status refused now and then.
void TestLockTakeOver::takeOverPlayedFalseAgain_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    QTest::newRow("live lock whose read fails at another desk, holder 2.2 s late")
        << Trick::LiveLockWhoseReadFailsAtAnotherDesk << true << 0;
    QTest::newRow("share of 500 ms per file call") << Trick::ShareOf500MsPerFileCall << true << 0;
    QTest::newRow("lock removal failing, yet carried out later") << Trick::LockRemovalFailingYetCarriedOutLater
                                                                  << false << 0;
    QTest::newRow("empty lock whose status fails every 5 s") << Trick::EmptyLockWhoseStatusFailsEveryFiveSeconds
                                                              << true << 0;
}

// Desks too slow to take a stale lock over, which give way again and again: the
// others still get their turn. (A table of its own, run beside the others.)
void TestLockTakeOver::takeOverBesideDesksThatAlwaysGiveWay_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    // A desk that may not read the others' guards sees none end before it is old.
    QTest::newRow("guards unreadable here, beside a desk that always gives way")
        << Trick::GuardsUnreadableHereBesideADeskThatAlwaysGivesWay << true << 30000;
    QTest::newRow("guards readable here, beside a desk that always gives way")
        << Trick::GuardsReadableHereBesideADeskThatAlwaysGivesWay << true << 30000;
    // With one such desk the others get their turn; with three, a desk that may
    // not read their guards must too.
    QTest::newRow("guards unreadable here, beside three desks that always give way")
        << Trick::GuardsUnreadableHereBesideThreeDesksThatAlwaysGiveWay << true << 30000;
}

// After the mends again: a removal reported failed at the release, and the
// wait after giving way against a guard dated ahead.
void TestLockTakeOver::takeOverPlayedFalseOnceMore_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    QTest::newRow("release removal failing, yet carried out later") << Trick::ReleaseRemovalFailingYetCarriedOutLater
                                                                     << true << 0;
    // Every lock and guard is followed once seen unchanged for the lease.
    QTest::newRow("own guard dated an hour ahead after giving way") << Trick::OwnGuardDatedAnHourAheadAfterGivingWay
                                                                    << true << 0;
    QTest::newRow("dead taker's guard dated ahead after giving way") << Trick::DeadTakersGuardDatedAheadAfterGivingWay
                                                                     << true << 0;
}

// The year archive, written in place: what a desk does after its last check,
// once its flush has stalled past its margin.
void TestLockTakeOver::takeOverPlayedFalseInPlace_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    QTest::newRow("archive append whose flush stalls 25 s, then fails")
        << Trick::ArchiveAppendWhoseFlushStallsThenFails << false << 0;
    QTest::newRow("archive rewrite whose flush stalls 25 s, then fails")
        << Trick::ArchiveRewriteWhoseFlushStallsThenFails << false << 0;
}

// A share that refuses an exclusive create at a taken name, and threads of one
// desk saving at once beside another desk's take-over.
void TestLockTakeOver::takeOverPlayedFalseLastly_losesNoSaveAndRobsNoHolder_data()
{
    addTrickColumns();
    QTest::newRow("guard create refused, beside a dead taker's guard")
        << Trick::GuardCreateRefusedBesideADeadTakersGuard << true << 0;
    QTest::newRow("guard create refused, beside another desk's old guard")
        << Trick::GuardCreateRefusedBesideAnotherDesksOldGuard << true << 0;
    QTest::newRow("four threads saving beside another desk taking over")
        << Trick::FourThreadsSavingBesideAnotherDeskTakingOver << true << 0;
}

// Requests a share carries out after it reported them failed, or after their
// desk died; a server clock stepped forward; a share too slow to save: what the
// desk's failed save says, besides losing nothing.
void TestLockTakeOver::lateRequestsAndClockSteps_loseNoSaveAndSayWhy_data()
{
    addTrickColumns();
    QTest::addColumn<QString>("says"); // what this desk's failed save says (empty: not looked at)
    QTest::newRow("rename reported failed, yet carried out later")
        << Trick::RenameReportedFailedYetCarriedOutLater << false << 0 << QStringLiteral("resta bloccato");
    QTest::newRow("archive append reported failed, yet carried out later")
        << Trick::ArchiveAppendReportedFailedYetCarriedOutLater << false << 0 << QStringLiteral("resta bloccato");
    QTest::newRow("killed desk's rename landing later") << Trick::KilledDesksRenameLandingLater << false << 0
                                                         << QString();
    QTest::newRow("server clock stepped 26 s while a holder writes")
        << Trick::ServerClockSteppedWhileAHolderWrites << true << 0 << QString();
    QTest::newRow("server clock stepped 15 s during a take-over")
        << Trick::ServerClockSteppedDuringATakeOver << true << 0 << QString();
    QTest::newRow("share too slow to save within the margin")
        << Trick::ShareTooSlowToSaveWithinTheMargin << false << 0 << QStringLiteral("troppo lentamente");
    // A review's ways past the mends.
    QTest::newRow("archive rewrite whose read stalls while its lock is taken over")
        << Trick::ArchiveRewriteWhoseReadStallsWhileItsLockIsTakenOver << false << 0 << QString();
    QTest::newRow("old lock whose read fails now and then") << Trick::OldLockWhoseReadFailsNowAndThen << true << 0
                                                             << QString();
    QTest::newRow("old lock seen by a desk whose clock runs 15 s behind")
        << Trick::OldLockSeenByADeskWhoseClockRunsBehind << true << 0 << QString();
    QTest::newRow("old lock beside a dead taker's empty guard") << Trick::OldLockBesideADeadTakersEmptyGuard << true
                                                                 << 0 << QString();
    QTest::newRow("own lock unreadable at its release") << Trick::OwnLockUnreadableAtItsRelease << true << 0
                                                         << QStringLiteral("salvataggio precedente di questa postazione");
    // A second round's.
    QTest::newRow("empty lock replaced by a taker's of the same second and inode")
        << Trick::EmptyLockReplacedByATakersOfTheSameSecondAndInode << false << 0 << QString();
    QTest::newRow("own lock's read failing once at the last check")
        << Trick::OwnLockReadFailingOnceAtTheLastCheck << true << 0 << QString();
    QTest::newRow("old lock beside a dead taker's guard just made")
        << Trick::OldLockBesideADeadTakersGuardJustMade << true << 0 << QString();
    // A server's clock stepped back: a file made after the step looks younger
    // to a desk that read the clock after it saw the file, never older.
    QTest::newRow("server clock stepped back 40 s before a holder's lock, holder frozen 17 s")
        << Trick::ServerClockSteppedBackBeforeAHoldersLockWhileItIsFrozen << false << 0 << QString();
    QTest::newRow("server clock stepped back 40 s before a holder's lock, its release 17 s late")
        << Trick::ServerClockSteppedBackBeforeAHoldersLockWithALateRelease << false << 0 << QString();
    QTest::newRow("server clock stepped back 61 s before a saving desk's temporary copy")
        << Trick::ServerClockSteppedBackBeforeAHoldersTemporaryCopy << true << 0 << QString();
}

// A desk alone in the folder, beside what a dead desk, a failing share or an
// earlier run of its own left: it saves at the press the lock's account
// promises, and no press says "in uso", which is only for another desk's live
// lock. `savesAt`: the press that saves (0: none of `presses`); `says`: what
// every press before it says.
void TestLockTakeOver::deskAlone_savesAtThePressItMayAndNeverHearsInUse_data()
{
    QTest::addColumn<Trick>("trick");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("savesAt");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("withinMs"); // all the presses end within this (0: no bound)
    QTest::newRow("dead desk's empty lock") << Trick::DeadDesksEmptyLock << 3 << 1 << QString() << 0;
    QTest::newRow("dead desk's lock whose take-over stalls once and gives way")
        << Trick::DeadDesksLockWhoseTakeOverStallsOnceAndGivesWay << 3 << 1 << QString() << 0;
    QTest::newRow("own lock's close reported failed") << Trick::OwnLockCloseReportedFailed << 3 << 2
                                                      << QStringLiteral("non riesce a leggere o scrivere") << 0;
    QTest::newRow("own lock not there for 300 ms") << Trick::OwnLockNotThereForAMoment << 3 << 1 << QString() << 0;
    QTest::newRow("lock create reported failed, carried out 300 ms later")
        << Trick::LockCreateReportedFailedYetCarriedOutLater << 3 << 2
        << QStringLiteral("non riesce a leggere o scrivere") << 0;
    QTest::newRow("full disk when a take-over's guard is written")
        << Trick::FullDiskWhenATakeOversGuardIsWritten << 2 << 0 << QStringLiteral("Il disco è pieno") << 0;
    // Removed by hand only: every press says so at once, with no wait.
    QTest::newRow("folder with files at the lock's name") << Trick::FolderWithFilesAtTheLocksName << 2 << 0
                                                          << QStringLiteral("c'è una cartella") << 3000;
    QTest::newRow("earlier run of the program on this workstation, a moment ago")
        << Trick::EarlierProcessOfThisWorkstationsLock << 1 << 0
        << QStringLiteral("salvataggio precedente di questa postazione") << 0;
}

void TestLockTakeOver::deskAlone_savesAtThePressItMayAndNeverHearsInUse()
{
    QFETCH(Trick, trick);
    QFETCH(int, presses);
    QFETCH(int, savesAt);
    QFETCH(QString, says);
    QFETCH(int, withinMs);
    const Played played = play(trick);
    const QString heard = played.said.join(QStringLiteral(" | "));
    QCOMPARE(played.lost, 0);
    QCOMPARE(played.robbed, 0);
    QVERIFY2(played.savedAtPress == savesAt, qPrintable(QStringLiteral("saved at press %1 of %2; heard: %3")
                                                            .arg(played.savedAtPress).arg(presses).arg(heard)));
    QCOMPARE(played.said.size(), savesAt == 0 ? presses : savesAt - 1);
    if (withinMs > 0)
        QVERIFY2(played.tookMs <= withinMs, qPrintable(QStringLiteral("took %1 ms").arg(played.tookMs)));
    for (const QString &said : played.said) {
        QVERIFY2(!said.contains(QStringLiteral("in uso")), qPrintable(heard));
        QVERIFY2(said.contains(says), qPrintable(heard));
    }
}

void TestLockTakeOver::lateRequestsAndClockSteps_loseNoSaveAndSayWhy()
{
    QFETCH(QString, says);
    takeOverPlayedFalse_losesNoSaveAndRobsNoHolder();
    if (says.isEmpty() || QTest::currentTestFailed())
        return;
    const Played &played = m_lastPlayed;
    QVERIFY2(played.failure.contains(says), qPrintable(played.failure));
    QVERIFY2(!played.failure.contains(QStringLiteral("in uso")), qPrintable(played.failure));
}

// A review's ways to make a take-over break a live lock, lose a save, or block
// the lock for good: none does any of it.
void TestLockTakeOver::takeOverPlayedFalse_losesNoSaveAndRobsNoHolder()
{
    QFETCH(Trick, trick);
    QFETCH(bool, saves);
    QFETCH(int, withinMs);
    const Played played = play(trick);
    m_lastPlayed = played;
    QCOMPARE(played.lost, 0);
    QCOMPARE(played.robbed, 0);
    if (saves)
        QVERIFY(played.saved);
    if (withinMs > 0)
        QVERIFY2(played.tookMs <= withinMs, qPrintable(QStringLiteral("took %1 ms").arg(played.tookMs)));
}

QTEST_GUILESS_MAIN(TestLockTakeOver)
#include "tst_locktakeover.moc"
