// What keeps the data files whole: a write that fails part-way (full disk, file
// size limit) leaves the old file as it was and says why; a lock left behind by a
// dead program is taken over, one that may be in use never.
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/passwordstore.h"
#include "core/rentalsection.h"
#include "core/safefile.h"
#include "core/yeararchive.h"
#include "core/programfolder.h"
#include "tests/support/endedprocess.h"
#include "tests/support/lockfixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QDateTime>
#include <QThread>
#include <QElapsedTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The operations that write a data file, each started the way the windows do.
enum class Operation { IniSave, PasswordChange, ArchiveAppend, WriteHelper };

QString fileOf(Operation op)
{
    switch (op) {
    case Operation::IniSave:
        return QStringLiteral("Bagnolux.ini");
    case Operation::PasswordChange:
        return QStringLiteral("unins000.dll");
    case Operation::ArchiveAppend:
        return QStringLiteral("2026.nol");
    case Operation::WriteHelper:
        return QStringLiteral("Schede_Noleggio.xls");
    }
    return {};
}

// A file big enough that its rewrite needs more than a few pages.
QByteArray oldContent(Operation op)
{
    if (op == Operation::ArchiveAppend) {
        // 18 records and a short tail: an append writes over the tail and runs
        // past the second page of the file.
        QByteArray records;
        for (int i = 0; i < 18; ++i) {
            TRecordScheda record;
            record.Bene = QStringLiteral("Ombrellone n. %1").arg(i + 1);
            record.Cliente = QStringLiteral("Cliente %1").arg(i);
            records += record.encode();
        }
        return records + QByteArray(100, 'x'); // and a short tail
    }
    QByteArray ini = "\xEF\xBB\xBF";
    if (op == Operation::PasswordChange)
        ini += "[Accesso]\nValore=" + QByteArray(40, 'A') + "\n\n";
    for (int n = 1; n <= 120; ++n)
        ini += "[Noleggio Ombrellone " + QByteArray::number(n) + "]\nCliente=Cliente " + QByteArray::number(n)
            + "\nStato=OCCUPATO\n\n";
    return ini;
}

// An append writes the archive in place: it replaces no file.
SafeFile::Saved run(Operation op)
{
    switch (op) {
    case Operation::IniSave: {
        RentalSection values = RentalSection::freeValues();
        values.Cliente = QStringLiteral("Bianchi Anna");
        values.Note = QString(200, QLatin1Char('n'));
        return RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone 7"), values);
    }
    case Operation::PasswordChange:
        return PasswordStore::change(QStringLiteral("libeccio"));
    case Operation::ArchiveAppend: {
        TRecordScheda record;
        record.Bene = QStringLiteral("Canoa n. 3");
        record.Cliente = QStringLiteral("Verdi Luca");
        YearArchive::append(YearArchive::pathForYear(2026), record);
        return {};
    }
    case Operation::WriteHelper:
        return SafeFile::writeWhole(ProgramFolder::file(fileOf(op)), QByteArray(20000, 'e'));
    }
    return {};
}

// True when the file that run(op) replaces holds the new content, as the next
// reader finds it.
bool holdsNewContent(Operation op)
{
    switch (op) {
    case Operation::IniSave:
        return RentalFile::readSection(QStringLiteral("Noleggio Ombrellone 7")).Cliente
            == QStringLiteral("Bianchi Anna");
    case Operation::PasswordChange:
        return PasswordStore::verify(QStringLiteral("libeccio")) == PasswordStore::Check::Match;
    case Operation::ArchiveAppend:
        break;
    case Operation::WriteHelper: {
        QByteArray bytes;
        return SafeFile::readWhole(ProgramFolder::file(fileOf(op)), bytes, 1 << 20) && bytes == QByteArray(20000, 'e');
    }
    }
    return false;
}

// Everything but the data files themselves: no temporary or lock file may stay.
// (A take-over's guard stays by design until it is a minute old.)
QStringList leftovers(const QString &folder, const QString &dataFile)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(dataFile);
    names.removeAll(QStringLiteral("filler"));
    names.removeIf([](const QString &name) { return name.contains(QLatin1String(".lock.takeover-")); });
    return names;
}

// What a failed `op` leaves: a write that failed after the lock's last check
// (the archive's record, written in place) leaves its lock to age, for a share
// may still carry that write out.
QStringList leftAfterFailure(Operation op, const QString &dataFile)
{
    return op == Operation::ArchiveAppend ? QStringList{dataFile + QStringLiteral(".lock")} : QStringList();
}

// Limits the size of every file this process writes, as a full disk would stop
// it part-way; a write beyond it fails with EFBIG instead of killing the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    struct rlimit m_old {};
};

// A process of this desk that runs on, started at another moment than this test
// (ended by the test's cleanup).
std::unique_ptr<QProcess> g_running;

qint64 runningProcessStartedLater()
{
    if (!g_running) {
        QTest::qWait(50); // at least one clock tick after this process began
        g_running = std::make_unique<QProcess>();
        g_running->start(QStringLiteral("sleep"), {QStringLiteral("600")});
        g_running->waitForStarted();
    }
    return g_running->processId();
}

QByteArray numberOfAnEndedProcess()
{
    return QByteArray::number(pidOfAnEndedProcess());
}

// The steps that read or change Bagnolux.ini and the password store, each as
// its window starts it.
enum class Step { Board, Card, Save, Login, PasswordChange };

QString fileOf(Step step)
{
    return step == Step::Login || step == Step::PasswordChange ? QStringLiteral("unins000.dll")
                                                                : QStringLiteral("Bagnolux.ini");
}

void run(Step step)
{
    switch (step) {
    case Step::Board:
        (void)IniFile::load(RentalFile::path());
        break;
    case Step::Card:
        (void)RentalFile::readSection(QStringLiteral("Noleggio Ombrellone 7"));
        break;
    case Step::Save:
        run(Operation::IniSave);
        break;
    case Step::Login:
        (void)PasswordStore::verify(QStringLiteral("ventodiponente"));
        break;
    case Step::PasswordChange:
        run(Operation::PasswordChange);
        break;
    }
}

// How a step run by runWatched ended.
struct Outcome {
    enum { Done, Failed, OtherFailure, Hung, Died } how = Died;
    int cause = -1; // FileError::Cause when Failed
    QString message;
    QString causeText;
};

// Runs `step` in a child process and kills it after `seconds`: a step that waits
// for ever (a pipe with no writer) or reads without end (a device) fails the test
// instead of holding the suite or filling the machine's memory. The child may
// only grow by half a gigabyte, so an endless read ends soon there too.
Outcome runWatched(Step step, int seconds)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {};
    }
    if (child == 0) {
        ::close(channel[0]);
        long pages = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages > 0) {
            const rlim_t bound = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
            const struct rlimit memory = {bound, bound};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        QByteArray report;
        try {
            run(step);
            report = "done";
        } catch (const FileError &e) {
            report = "failed\n" + QByteArray::number(int(e.cause())) + '\n' + e.message().toUtf8() + '\0'
                + e.causeText().toUtf8();
        } catch (const std::exception &e) {
            report = QByteArray("other\n") + e.what();
        }
        SafeFile::writeAll(channel[1], report.constData(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray report;
    const QDeadlineTimer deadline{std::chrono::seconds(seconds)};
    bool ended = false;
    while (!ended && !deadline.hasExpired()) {
        struct pollfd ready = {channel[0], POLLIN, 0};
        if (::poll(&ready, 1, int(qMax<qint64>(deadline.remainingTime(), 0))) <= 0)
            continue;
        char piece[4096];
        const ssize_t got = ::read(channel[0], piece, sizeof piece);
        if (got > 0)
            report.append(piece, got);
        else if (got == 0 || errno != EINTR)
            ended = true;
    }
    ::close(channel[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    Outcome outcome;
    if (!ended)
        outcome.how = Outcome::Hung;
    else if (report == "done")
        outcome.how = Outcome::Done;
    else if (report.startsWith("failed\n")) {
        outcome.how = Outcome::Failed;
        const QList<QByteArray> lines = report.mid(7).split('\n');
        outcome.cause = lines.value(0).toInt();
        const QByteArray texts = report.mid(7 + lines.value(0).size() + 1);
        const qsizetype separator = texts.indexOf('\0');
        outcome.message = QString::fromUtf8(texts.left(separator));
        outcome.causeText = QString::fromUtf8(texts.mid(separator + 1));
    } else if (report.startsWith("other\n")) {
        outcome.how = Outcome::OtherFailure;
        outcome.message = QString::fromUtf8(report.mid(6));
    }
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Step)

class TestFileSafety : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase()
    {
        if (g_running) {
            g_running->kill();
            g_running->waitForFinished();
            g_running.reset();
        }
    }
    void cleanup()
    {
        SafeFile::Testing::reset();
        FileLock::refuseCreationForTesting(0, 0);
        FileLock::refuseReadingForTesting(0);
        FileLock::setPauseForTesting(nullptr);
        FileLock::setFileCallHookForTesting(nullptr);
    }

    void diskFillsUpMidWrite_leavesOldFileAndSaysDiskFull_data();
    void diskFillsUpMidWrite_leavesOldFileAndSaysDiskFull();
    void fileSizeLimitMidWrite_leavesOldFile_data();
    void fileSizeLimitMidWrite_leavesOldFile();
    void realFullDisk_leavesOldFileAndSaysDiskFull_data();
    void realFullDisk_leavesOldFileAndSaysDiskFull();
    void writerInPieces_replacesOnlyAtCommit();
    void save_replacesFileWhole_readerOfOldFileKeepsIt();
    void readerDuringSaves_neverSeesPartOfAFile();

    void failure_hasItsOwnItalianSentence_data();
    void failure_hasItsOwnItalianSentence();
    void placeTakenByNoFile_isNamedInWords_data();
    void placeTakenByNoFile_isNamedInWords();
    void iniOrStoreThatIsNoFileOrTooLarge_isRefusedAtOnceInWords_data();
    void iniOrStoreThatIsNoFileOrTooLarge_isRefusedAtOnceInWords();
    void iniAtTheSizeBound_isRead();

    void folderSync_refusedOrFailed_fileIsSaved_failureIsOnlyWarned_data();
    void folderSync_refusedOrFailed_fileIsSaved_failureIsOnlyWarned();
    void leftovers_removedUnderTheLockOnceAMinuteOld();

    void lockHeldByAnotherProcessOfThisDesk_saveAndAppendSayAnEarlierSaveHoldsIt();
    void lockNoOneHolds_isTakenOver_data();
    void lockNoOneHolds_isTakenOver();
    void lockThatMayBeHeld_isNotBroken_data();
    void lockThatMayBeHeld_isNotBroken();
    void holderInAnotherPidNamespace_isNotBroken();
    void lockBeingTakenOverByAnotherDesk_isLeftToIt();
    void lockTakenOverWhileSaving_writesNothing();
    void lockRaceLostAsRefusal_isBusyWhileTheLockExists();
    void anythingAtALockOrGuard_isStaleOnceSeenUnchangedForTheLease_data();
    void anythingAtALockOrGuard_isStaleOnceSeenUnchangedForTheLease();
    void lockOrGuardThisDeskCannotRead_isJudgedByItsDate_data();
    void lockOrGuardThisDeskCannotRead_isJudgedByItsDate();
    void lockAndGuardFiles_readableByEveryDeskWhateverTheUmask();
    void desksOfTwoUsersWithStrictUmask_waitForEachOther();
};

void TestFileSafety::diskFillsUpMidWrite_leavesOldFileAndSaysDiskFull_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<qint64>("allowedBytes");
    for (const auto &[name, op] : {std::pair{"INI save", Operation::IniSave},
                                   std::pair{"password change", Operation::PasswordChange},
                                   std::pair{"write helper", Operation::WriteHelper}}) {
        QTest::addRow("%s, nothing written", name) << op << qint64(0);
        QTest::addRow("%s, one page written", name) << op << qint64(4096);
        QTest::addRow("%s, all but one byte", name) << op << qint64(oldContent(op).size() - 1);
    }
}

void TestFileSafety::diskFillsUpMidWrite_leavesOldFileAndSaysDiskFull()
{
    QFETCH(Operation, op);
    QFETCH(qint64, allowedBytes);
    TempProgramFolder folder;
    const QByteArray before = oldContent(op);
    folder.write(fileOf(op), before);
    SafeFile::Testing::failWritesAfter(allowedBytes, ENOSPC);
    try {
        run(op);
        QFAIL("a failed write was reported as done");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::DiskFull);
        QVERIFY2(e.message().contains(QStringLiteral("Il disco è pieno")), qPrintable(e.message()));
    }
    QCOMPARE(folder.read(fileOf(op)), before);
    QCOMPARE(leftovers(folder.path(), fileOf(op)), QStringList());
}

void TestFileSafety::fileSizeLimitMidWrite_leavesOldFile_data()
{
    QTest::addColumn<Operation>("op");
    QTest::newRow("INI save") << Operation::IniSave;
    QTest::newRow("password change") << Operation::PasswordChange;
    QTest::newRow("archive append") << Operation::ArchiveAppend;
    QTest::newRow("write helper") << Operation::WriteHelper;
}

// The limit stops whatever does the writing, so a writer that truncates the old
// file before writing the new one leaves it cut here and fails this test.
void TestFileSafety::fileSizeLimitMidWrite_leavesOldFile()
{
    QFETCH(Operation, op);
    TempProgramFolder folder;
    const QByteArray before = oldContent(op);
    folder.write(fileOf(op), before);
    {
        // Part of the new file or record goes down, then the limit stops it.
        const FileSizeLimit limit(rlim_t(op == Operation::ArchiveAppend ? before.size() + 80 : before.size() - 200));
        QVERIFY_THROWS_EXCEPTION(FileError, run(op));
    }
    QCOMPARE(folder.read(fileOf(op)), before);
    QCOMPARE(leftovers(folder.path(), fileOf(op)), leftAfterFailure(op, fileOf(op)));
}

void TestFileSafety::realFullDisk_leavesOldFileAndSaysDiskFull_data()
{
    fileSizeLimitMidWrite_leavesOldFile_data();
}

// A small file system of its own, filled up but for one page.
void TestFileSafety::realFullDisk_leavesOldFileAndSaysDiskFull()
{
    QFETCH(Operation, op);
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir mountPoint;
    const QByteArray point = QFile::encodeName(mountPoint.path());
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("this machine does not allow mounting a small file system");
    struct Unmount {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{point};

    ProgramFolder::setPathForTesting(mountPoint.path());
    const QByteArray before = oldContent(op);
    const QString path = ProgramFolder::file(fileOf(op));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    {
        // Fill the disk; then free one page again.
        QFile filler(ProgramFolder::file("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        filler.resize(filler.size() > 4096 ? filler.size() - 4096 : 0);
    }
    try {
        run(op);
        ProgramFolder::resetPath();
        QFAIL("a write to a full disk was reported as done");
    } catch (const FileError &e) {
        QVERIFY2(e.cause() == FileError::Cause::DiskFull, qPrintable(e.message()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(leftovers(mountPoint.path(), fileOf(op)), leftAfterFailure(op, fileOf(op)));
    ProgramFolder::resetPath();
}

void TestFileSafety::writerInPieces_replacesOnlyAtCommit()
{
    TempProgramFolder folder;
    folder.write("Schede_Noleggio.xls", "vecchio");
    const QString path = folder.file("Schede_Noleggio.xls");
    {
        SafeFile::Writer writer(path);
        writer.write("prima parte, ");
        QCOMPARE(folder.read("Schede_Noleggio.xls"), QByteArray("vecchio"));
        // Given up half-way (an exception on the way): nothing changes, nothing stays.
    }
    QCOMPARE(folder.read("Schede_Noleggio.xls"), QByteArray("vecchio"));
    QCOMPARE(leftovers(folder.path(), "Schede_Noleggio.xls"), QStringList());
    {
        SafeFile::Writer writer(path);
        writer.write("prima parte, ");
        SafeFile::Testing::failWritesAfter(3, ENOSPC);
        try {
            writer.write("seconda parte");
            QFAIL("a failed piece was taken as written");
        } catch (const FileError &e) {
            QCOMPARE(e.cause(), FileError::Cause::DiskFull);
        }
        SafeFile::Testing::reset();
        QVERIFY_THROWS_EXCEPTION(FileError, writer.commit());
    }
    QCOMPARE(folder.read("Schede_Noleggio.xls"), QByteArray("vecchio"));
    SafeFile::Writer writer(path);
    writer.write("prima parte, ");
    writer.write("seconda parte");
    writer.commit();
    QCOMPARE(folder.read("Schede_Noleggio.xls"), QByteArray("prima parte, seconda parte"));
    QCOMPARE(leftovers(folder.path(), "Schede_Noleggio.xls"), QStringList());
}

void TestFileSafety::save_replacesFileWhole_readerOfOldFileKeepsIt()
{
    TempProgramFolder folder;
    const QByteArray before = oldContent(Operation::IniSave);
    folder.write("Bagnolux.ini", before);
    QFile reader(folder.file("Bagnolux.ini"));
    QVERIFY(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    run(Operation::IniSave);
    // The old file was replaced, not written over: whoever had it open still
    // reads it whole.
    QCOMPARE(reader.readAll(), before);
    QCOMPARE(IniFile::load(folder.file("Bagnolux.ini")).readString("Noleggio Ombrellone 7", "Cliente"),
             QStringLiteral("Bianchi Anna"));
}

void TestFileSafety::readerDuringSaves_neverSeesPartOfAFile()
{
    TempProgramFolder folder;
    folder.write("Bagnolux.ini", oldContent(Operation::IniSave));
    const QString path = folder.file("Bagnolux.ini");
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> damaged{0};
    std::thread reader([&] {
        while (!done) {
            const IniFile ini = IniFile::load(path);
            if (ini.sectionNames().size() != 120 || ini.readString("Noleggio Ombrellone 120", "Stato") != "OCCUPATO")
                ++damaged;
            ++reads;
        }
    });
    for (int i = 0; i < 150; ++i) {
        IniFile::update(path, [i](IniFile &ini) {
            ini.writeString("Noleggio Ombrellone 1", "Cliente", QStringLiteral("Cliente %1").arg(i));
        });
    }
    done = true;
    reader.join();
    QVERIFY(reads > 0);
    QCOMPARE(damaged.load(), 0);
}

void TestFileSafety::failure_hasItsOwnItalianSentence_data()
{
    QTest::addColumn<int>("fault"); // 0: the folder is missing
    QTest::addColumn<bool>("atCreation");
    QTest::addColumn<FileError::Cause>("cause");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("missing folder") << 0 << false << FileError::Cause::FolderMissing
                                    << QStringLiteral("non esiste o la cartella condivisa non è collegata.");
    QTest::newRow("folder not writable") << EACCES << true << FileError::Cause::NotWritable
                                         << QStringLiteral("non permette la scrittura");
    QTest::newRow("read-only disk") << EROFS << true << FileError::Cause::NotWritable
                                    << QStringLiteral("non permette la scrittura");
    QTest::newRow("full disk") << ENOSPC << false << FileError::Cause::DiskFull
                               << QStringLiteral("Il disco è pieno: liberare spazio e riprovare.");
    QTest::newRow("quota used up") << EDQUOT << false << FileError::Cause::DiskFull
                                   << QStringLiteral("Il disco è pieno: liberare spazio e riprovare.");
    QTest::newRow("share gone") << ENOTCONN << false << FileError::Cause::Other
                                << QStringLiteral("La cartella condivisa in rete non risponde");
    QTest::newRow("disk error") << EIO << false << FileError::Cause::Other
                                << QStringLiteral("non riesce a leggere o scrivere i dati.");
    // Only a cause this program does not know by name is given by its number.
    QTest::newRow("unknown cause") << EPROTO << false << FileError::Cause::Other
                                   << QStringLiteral("Errore del disco o della rete (codice %1).").arg(EPROTO);
}

void TestFileSafety::placeTakenByNoFile_isNamedInWords_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<bool>("pipe"); // false: a folder stands in the file's place
    QTest::addColumn<QString>("sentence");
    const QString folder = QStringLiteral("Al posto del file %1 c'è una cartella");
    const QString pipe = QStringLiteral("%1 non è un file ordinario");
    QTest::newRow("folder for Bagnolux.ini") << Operation::IniSave << false << folder;
    QTest::newRow("folder for the archive") << Operation::ArchiveAppend << false << folder;
    QTest::newRow("folder for an export") << Operation::WriteHelper << false << folder;
    QTest::newRow("pipe for the archive") << Operation::ArchiveAppend << true << pipe;
}

void TestFileSafety::placeTakenByNoFile_isNamedInWords()
{
    QFETCH(Operation, op);
    QFETCH(bool, pipe);
    QFETCH(QString, sentence);
    TempProgramFolder folder;
    const QString path = folder.file(fileOf(op));
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else
        QVERIFY(QDir().mkdir(path));
    try {
        run(op);
        QFAIL("no failure reported");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::NotAFile);
        QVERIFY2(e.causeText().startsWith(sentence.arg(path)), qPrintable(e.causeText()));
        QVERIFY2(!e.message().contains(QStringLiteral("codice")), qPrintable(e.message()));
    }
    QCOMPARE(QFileInfo(path).isDir(), !pipe);
}

void TestFileSafety::iniOrStoreThatIsNoFileOrTooLarge_isRefusedAtOnceInWords_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<qint64>("size"); // of the ordinary file, when that is the stand-in
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("sentence");
    const QString device = QStringLiteral("%1 non è un file ordinario ma un dispositivo o un canale del sistema");
    const QString folder = QStringLiteral("Al posto del file %1 c'è una cartella");
    const QString large = QStringLiteral("Il file %1 è troppo grande per essere un file del programma (più di 16 MB): "
                                         "spostarlo o rinominarlo e rimettere al suo posto una copia di sicurezza.");
    const int notAFile = int(FileError::Cause::NotAFile);
    const int other = int(FileError::Cause::Other);
    const std::pair<Step, const char *> steps[] = {{Step::Board, "board"},
                                                   {Step::Card, "card"},
                                                   {Step::Save, "save"},
                                                   {Step::Login, "login"},
                                                   {Step::PasswordChange, "password change"}};
    for (const auto &[step, name] : steps) {
        const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s", name, what); };
        row("pipe") << step << QStringLiteral("pipe") << qint64(0) << notAFile << device;
        row("link to /dev/zero") << step << QStringLiteral("zero") << qint64(0) << notAFile << device;
        row("folder") << step << QStringLiteral("folder") << qint64(0) << notAFile << folder;
        row("one byte over the bound") << step << QStringLiteral("file") << IniFile::MaxFileSize + 1 << other << large;
        row("eight gigabytes") << step << QStringLiteral("file") << (qint64(8) << 30) << other << large;
    }
}

// Whatever stands in the place of Bagnolux.ini or the password store, every step
// that reads or changes it ends at once, says why in words and changes nothing.
void TestFileSafety::iniOrStoreThatIsNoFileOrTooLarge_isRefusedAtOnceInWords()
{
    QFETCH(Step, step);
    QFETCH(QString, standIn);
    QFETCH(qint64, size);
    TempProgramFolder folder;
    const QString name = fileOf(step);
    const QString path = folder.file(name);
    const QByteArray native = QFile::encodeName(path);
    if (standIn == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0666), 0);
    else if (standIn == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (standIn == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else {
        folder.write(name, "[Accesso]\n");
        QCOMPARE(::truncate(native.constData(), off_t(size)), 0); // sparse: it takes no disk space
    }
    const QStringList before = folder.entries();

    const Outcome outcome = runWatched(step, 10);
    QVERIFY2(outcome.how != Outcome::Hung, "still waiting after 10 seconds");
    QVERIFY2(outcome.how != Outcome::Done, "read as a file of the program");
    QVERIFY2(outcome.how == Outcome::Failed, qPrintable(QStringLiteral("ended without a FileError: ") + outcome.message));
    QTEST(outcome.cause, "cause");
    QFETCH(QString, sentence);
    QVERIFY2(outcome.causeText.startsWith(sentence.arg(path)), qPrintable(outcome.causeText));
    QVERIFY2(outcome.message.startsWith(QStringLiteral("Impossibile leggere il file %1. ").arg(path) + outcome.causeText),
             qPrintable(outcome.message));
    QCOMPARE(folder.entries(), before);
}

// The bound is far above any real file and a file right at it is read whole.
void TestFileSafety::iniAtTheSizeBound_isRead()
{
    TempProgramFolder folder;
    const QByteArray section = "[Noleggio Ombrellone 7]\nCliente=Bianchi Anna\nStato=OCCUPATO\n";
    folder.write("Bagnolux.ini", QByteArray());
    QFile file(folder.file("Bagnolux.ini"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Blanks and control characters before the header are trimmed away.
    QVERIFY(file.seek(IniFile::MaxFileSize - section.size()));
    QCOMPARE(file.write(section), section.size());
    file.close();
    QCOMPARE(QFileInfo(file).size(), IniFile::MaxFileSize);
    QVERIFY(RentalSection::isRented(IniFile::load(RentalFile::path()), QStringLiteral("Noleggio Ombrellone 7")));
    QCOMPARE(RentalFile::readSection(QStringLiteral("Noleggio Ombrellone 7")).Cliente, QStringLiteral("Bianchi Anna"));
}

void TestFileSafety::failure_hasItsOwnItalianSentence()
{
    QFETCH(int, fault);
    QFETCH(bool, atCreation);
    TempProgramFolder folder;
    QString path = folder.file("Bagnolux.ini");
    if (fault == 0)
        path = folder.file("cartella-mancante/Bagnolux.ini");
    else if (atCreation)
        SafeFile::Testing::failCreate(fault);
    else
        SafeFile::Testing::failWritesAfter(10, fault);
    try {
        IniFile::update(path, [](IniFile &ini) { ini.writeString("A", "k", "v"); });
        QFAIL("no failure reported");
    } catch (const FileError &e) {
        QTEST(e.cause(), "cause");
        QVERIFY2(e.message().startsWith(QStringLiteral("Impossibile scrivere il file ") + path + ". "),
                 qPrintable(e.message()));
        QFETCH(QString, sentence);
        QVERIFY2(e.message().contains(sentence) && e.causeText().contains(sentence), qPrintable(e.message()));
        // No system text in English after the Italian one.
        for (const char *english : {"No such", "Permission", "No space", "denied", "error", "Input/output"})
            QVERIFY2(!e.message().contains(QLatin1String(english)), qPrintable(e.message()));
    }
    QVERIFY(!folder.exists("Bagnolux.ini"));
}

void TestFileSafety::folderSync_refusedOrFailed_fileIsSaved_failureIsOnlyWarned_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("fault");
    // The cause told after the warning; none when the save counts as confirmed.
    QTest::addColumn<QString>("cause");
    const QString diskError =
        QStringLiteral("Il disco o la cartella condivisa in rete non riesce a leggere o scrivere i dati.");
    const QString shareGone =
        QStringLiteral("La cartella condivisa in rete non risponde: controllare il collegamento e riprovare.");
    for (const auto &[name, op] : {std::pair{"INI save", Operation::IniSave},
                                   std::pair{"password change", Operation::PasswordChange},
                                   std::pair{"write helper", Operation::WriteHelper}}) {
        QTest::addRow("%s, share refuses to sync a folder", name) << op << EINVAL << QString();
        QTest::addRow("%s, share cannot sync a folder", name) << op << ENOTSUP << QString();
        QTest::addRow("%s, disk error", name) << op << EIO << diskError;
        QTest::addRow("%s, share stops answering", name) << op << ETIMEDOUT << shareGone;
    }
}

// Once the new file has replaced the old one the save is done: every reader sees
// it. A folder that could not be flushed only leaves it unconfirmed, and saying
// "failed" would have the user believe the old content still holds.
void TestFileSafety::folderSync_refusedOrFailed_fileIsSaved_failureIsOnlyWarned()
{
    QFETCH(Operation, op);
    QFETCH(int, fault);
    QFETCH(QString, cause);
    TempProgramFolder folder;
    folder.write(fileOf(op), oldContent(op));
    SafeFile::Testing::failFolderSync(fault);
    SafeFile::Saved saved;
    try {
        saved = run(op);
    } catch (const FileError &e) {
        QFAIL(qPrintable(QStringLiteral("a save that replaced the file was told as failed: ") + e.message()));
    }
    SafeFile::Testing::reset();
    QVERIFY(holdsNewContent(op));
    if (cause.isEmpty()) {
        QVERIFY2(saved.confirmed(), qPrintable(saved.warning()));
    } else {
        QVERIFY(!saved.confirmed());
        QCOMPARE(saved.warning(), QStringLiteral("Il file %1 è stato salvato, ma il disco non ha confermato che il "
                                                 "salvataggio resisterà a un'interruzione di corrente. %2")
                                      .arg(folder.file(fileOf(op)), cause));
    }
    QCOMPARE(leftovers(folder.path(), fileOf(op)), QStringList());
}

// A save killed before its rename leaves a whole copy of the rentals, customer
// names included; a desk that died taking a lock over leaves its guard, and one
// killed while asking the disk's clock its probe. The next save removes them
// once no desk can still be using them.
void TestFileSafety::leftovers_removedUnderTheLockOnceAMinuteOld()
{
    TempProgramFolder folder;
    struct Leftover {
        const char *name;
        qint64 age;
        bool removed;
    };
    const QList<Leftover> files = {
        {"Bagnolux.ini.tmp-1a2b3c", 120000, true},
        {"Bagnolux.ini.tmp-4d5e6f", 10000, false}, // a save may still be writing it
        {"Bagnolux.ini.tmp-appunti", 120000, false}, // not a save's
        {"2026.nol.tmp-7a8b9c", 120000, false}, // another file's, under another lock
        {"Bagnolux.ini.lock.takeover-5eed-0", 120000, true},
        {"Bagnolux.ini.lock.takeover-5eed-1", 10000, false}, // its taker may still be at work
        {"Bagnolux.ini.lock.takeover", 120000, true}, // as older programs named it
        {"Bagnolux.ini.lock.stale-1a2b3c", 120000, true},
        {"Bagnolux.ini.lock.clock-1a2b3c", 120000, true},
    };
    for (const Leftover &file : files) {
        folder.write(file.name, "[Noleggio Ombrellone 7]\nCliente=Rossi Mario\n");
        setModified(folder.file(file.name), -file.age);
    }
    run(Operation::IniSave);
    for (const Leftover &file : files)
        QVERIFY2(folder.exists(file.name) != file.removed, file.name);
    run(Operation::ArchiveAppend);
    QVERIFY(!folder.exists("2026.nol.tmp-7a8b9c"));
}

void TestFileSafety::lockHeldByAnotherProcessOfThisDesk_saveAndAppendSayAnEarlierSaveHoldsIt()
{
    TempProgramFolder folder;
    const WaitForTest wait(300);
    for (const QString &file : {QStringLiteral("Bagnolux.ini"), QStringLiteral("2026.nol")}) {
        QProcess holder;
        holder.start(QStringLiteral(CONCURRENT_WRITER), {folder.path(), "hold", file, "20000"});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine(), QByteArray("held\n"));
        try {
            if (file == QLatin1String("2026.nol"))
                run(Operation::ArchiveAppend);
            else
                run(Operation::IniSave);
            QFAIL("saved while another process held the lock");
        } catch (const FileError &e) {
            // The holder is another process of this very workstation.
            QCOMPARE(e.cause(), FileError::Cause::InUse);
            QCOMPARE(e.message(), QStringLiteral("Il file %1 è ancora bloccato da un salvataggio precedente di "
                                                 "questa postazione. Riprovare tra 30 secondi.")
                                      .arg(file));
        }
        holder.kill();
        holder.waitForFinished();
        QVERIFY(!folder.exists(file) || folder.read(file).isEmpty());
    }
}

void TestFileSafety::lockNoOneHolds_isTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<qint64>("age"); // milliseconds before now
    QTest::addColumn<bool>("watched"); // only once this desk has seen it unchanged long enough
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray deadPid = numberOfAnEndedProcess();

    // An empty one never by its date, which may still be its create's.
    QTest::newRow("empty, killed before writing into it") << QByteArray() << qint64(0) << true;
    QTest::newRow("empty, killed before writing into it, a day ago") << QByteArray() << qint64(86400000) << true;
    QTest::newRow("damaged, 13 s ago") << QByteArray("\x01\x02garbage") << qint64(13000) << false;
    // Whatever the kernel says of a holder, its lock goes by the lease.
    QTest::newRow("process of this desk that ended, older than 30 s") << lockOfThisDesk(deadPid.toLongLong())
                                                                       << qint64(45000) << false;
    QTest::newRow("process of this desk that runs on, older than 30 s")
        << lockOfThisDesk(runningProcessStartedLater()) << qint64(45000) << false;
    QTest::newRow("this very process, left behind, older than 30 s") << lockOfThisDesk(::getpid()) << qint64(45000)
                                                                      << false;
    QTest::newRow("another desk, older than 30 s") << lockOf("4242", "cassa-2", "m2", "b2") << qint64(45000)
                                                   << false;
    QTest::newRow("this desk, another PID namespace, older than 30 s")
        << lockOfThisDesk(4242, true) << qint64(45000) << false;
    QTest::newRow("this desk, older program, older than 30 s")
        << lockOf(deadPid, host, machine, boot) << qint64(45000) << false;
}

void TestFileSafety::lockNoOneHolds_isTakenOver()
{
    QFETCH(QByteArray, lock);
    QFETCH(qint64, age);
    QFETCH(bool, watched);
    TempProgramFolder folder;
    folder.write("Bagnolux.ini.lock", lock);
    setModified(folder.file("Bagnolux.ini.lock"), -age);
    if (watched) {
        // Watched within the press, which the attendant gives up here.
        const GiveUpWaitingAfter giveUp(300);
        QVERIFY_THROWS_EXCEPTION(FileError, run(Operation::IniSave));
        FileLock::advanceClockForTesting(FileLock::UnwrittenStaleAfterMs);
    }
    // With a wait shorter than any stale age, only a lock judged free within this
    // one attempt lets the save through: one whose date says it is old is watched
    // meanwhile (the test clock stands in for that wait).
    const WatchPassesAtOnce watch;
    const WaitForTest wait(1500);
    run(Operation::IniSave);
    QCOMPARE(IniFile::load(folder.file("Bagnolux.ini")).readString("Noleggio Ombrellone 7", "Cliente"),
             QStringLiteral("Bianchi Anna"));
    QCOMPARE(leftovers(folder.path(), "Bagnolux.ini"), QStringList());
}

void TestFileSafety::lockThatMayBeHeld_isNotBroken_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("wholeSeconds"); // dated as a disk that keeps whole seconds would
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray deadPid = numberOfAnEndedProcess();
    QTest::newRow("another desk, a moment ago") << lockOf("4242", "cassa-2", "m2", "b2") << qint64(1000) << false;
    QTest::newRow("another desk, dated an hour ahead") << lockOf("4242", "cassa-2", "m2", "b2") << qint64(-3600000)
                                                       << false;
    QTest::newRow("another desk, dated 40 s ahead") << lockOf("4242", "cassa-2", "m2", "b2") << qint64(-40000) << false;
    // Desks cloned from one image: same name and machine id, another boot.
    QTest::newRow("clone of this desk, a moment ago") << lockOf("999999", host, machine, "another-boot") << qint64(0)
                                                      << false;
    QTest::newRow("lock written by an older program") << QByteArray("4242\nBagnolux\ncassa-2\n") << qint64(0) << false;
    // Another PID namespace numbers its processes otherwise: a number that runs
    // nothing here tells nothing.
    QTest::newRow("this desk, another PID namespace, a moment ago") << lockOfThisDesk(deadPid.toLongLong(), true)
                                                                    << qint64(0) << false;
    QTest::newRow("this desk, older program, a moment ago") << lockOf(deadPid, host, machine, boot) << qint64(0) << false;
    // The kernel says its process is gone, but a request it sent may still land.
    QTest::newRow("process of this desk that ended, a moment ago") << lockOfThisDesk(deadPid.toLongLong()) << qint64(0)
                                                                   << false;
    QTest::newRow("this very process, left behind, a moment ago") << lockOfThisDesk(::getpid()) << qint64(0) << false;
    // Several desks making fresh locks within one second look alike there.
    QTest::newRow("empty, just made, whole seconds") << QByteArray() << qint64(0) << true;
    QTest::newRow("empty, 10 s ago, whole seconds") << QByteArray() << qint64(10000) << true;
    QTest::newRow("damaged, 10 s ago") << QByteArray("\x01\x02garbage") << qint64(10000) << false;
    QTest::newRow("cut short, a moment ago") << lockOfThisDesk(deadPid.toLongLong()).left(5) << qint64(0) << false;
}

void TestFileSafety::lockThatMayBeHeld_isNotBroken()
{
    QFETCH(QByteArray, lock);
    QFETCH(qint64, age);
    QFETCH(bool, wholeSeconds);
    TempProgramFolder folder;
    const QByteArray before = oldContent(Operation::IniSave);
    folder.write("Bagnolux.ini", before);
    folder.write("Bagnolux.ini.lock", lock);
    setModified(folder.file("Bagnolux.ini.lock"), -age, wholeSeconds);
    // A press past its wait says the file is in use; one that watches what may
    // free the way (an empty lock, one dated ahead) goes on until the attendant
    // gives it up.
    const WaitForTest wait(400);
    const GiveUpWaitingAfter giveUp(1500);
    try {
        run(Operation::IniSave);
        QFAIL("a lock that may be in use was broken");
    } catch (const FileError &e) {
        QVERIFY2(e.cause() == FileError::Cause::InUse || e.cause() == FileError::Cause::Cancelled,
                 qPrintable(e.message()));
    }
    QCOMPARE(folder.read("Bagnolux.ini.lock"), lock);
    QCOMPARE(folder.read("Bagnolux.ini"), before);
}

// A sandboxed or containerised desk: its process numbers mean nothing here, and
// the number it records (1, the first of its namespace) runs another program here.
void TestFileSafety::holderInAnotherPidNamespace_isNotBroken()
{
    if (::geteuid() != 0)
        QSKIP("a PID namespace of its own needs root");
    TempProgramFolder folder;
    QProcess holder;
    holder.start(QStringLiteral("unshare"), {"--pid", "--fork", "--mount-proc", QStringLiteral(CONCURRENT_WRITER),
                                             folder.path(), "hold", "Bagnolux.ini", "20000"});
    if (!holder.waitForReadyRead(10000) || holder.readLine() != "held\n") {
        holder.kill();
        holder.waitForFinished();
        QSKIP("this machine does not allow a PID namespace of its own");
    }
    const QByteArray lock = folder.read("Bagnolux.ini.lock");
    const WaitForTest wait(400);
    try {
        run(Operation::IniSave);
        QFAIL("the lock of a process in another PID namespace was broken");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::InUse);
    }
    QCOMPARE(folder.read("Bagnolux.ini.lock"), lock);
    QVERIFY(!folder.exists("Bagnolux.ini"));
    holder.kill();
    holder.waitForFinished();
}

// Two desks that judged one stale lock must not both end up holding it: the one
// that takes it over holds "<lock>.takeover" meanwhile, and the other waits.
void TestFileSafety::lockBeingTakenOverByAnotherDesk_isLeftToIt()
{
    TempProgramFolder folder;
    leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
    const QByteArray stale = folder.read("Bagnolux.ini.lock");
    const QString guard = QFileInfo(FileLock::guardPathFor(folder.file("Bagnolux.ini"))).fileName();
    folder.write(guard, lockOf("4242", "cassa-2", "m2", "b2"));
    const WatchPassesAtOnce watch;
    {
        // Its taker is at work: this desk waits for it within the press, and
        // leaves the lock to it while the guard is young.
        const GuardWaitPassesAtOnce guardWait;
        const WaitForTest wait(400);
        QVERIFY_THROWS_EXCEPTION(FileError, run(Operation::IniSave));
    }
    QCOMPARE(folder.read("Bagnolux.ini.lock"), stale);
    // The desk taking it over died doing so: its guard is stale in turn once old.
    leaveDeadLock(folder, guard, pidOfAnEndedProcess(), 13000);
    const WaitForTest wait(1500);
    run(Operation::IniSave);
    QCOMPARE(leftovers(folder.path(), "Bagnolux.ini"), QStringList());
}

void TestFileSafety::lockTakenOverWhileSaving_writesNothing()
{
    TempProgramFolder folder;
    const QByteArray before = oldContent(Operation::IniSave);
    folder.write("Bagnolux.ini", before);
    const QString lockPath = folder.file("Bagnolux.ini.lock");
    // Another workstation judged this save's lock stale and took it over.
    const QByteArray other = lockOf("4242", "cassa-2", "m2", "b2");
    try {
        IniFile::update(folder.file("Bagnolux.ini"), [&](IniFile &ini) {
            ini.writeString("Noleggio Ombrellone 1", "Cliente", "Perso");
            QFile::remove(lockPath);
            folder.write("Bagnolux.ini.lock", other);
        });
        QFAIL("saved without holding the lock");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::InUse);
    }
    QCOMPARE(folder.read("Bagnolux.ini"), before);
    QCOMPARE(folder.read("Bagnolux.ini.lock"), other); // the new holder's lock stays
}

// A network share may answer the desk that lost the race for the lock file with
// "permission denied" instead of "exists".
void TestFileSafety::lockRaceLostAsRefusal_isBusyWhileTheLockExists()
{
    TempProgramFolder folder;
    const WaitForTest wait(300);
    {
        QProcess holder;
        holder.start(QStringLiteral(CONCURRENT_WRITER), {folder.path(), "hold", "Bagnolux.ini", "20000"});
        QVERIFY(holder.waitForReadyRead(10000));
        FileLock::refuseCreationForTesting(1000000, EACCES);
        try {
            run(Operation::IniSave);
            QFAIL("saved while another process held the lock");
        } catch (const FileError &e) {
            QCOMPARE(e.cause(), FileError::Cause::InUse);
        }
        holder.kill();
        holder.waitForFinished();
        QFile::remove(folder.file("Bagnolux.ini.lock"));
    }
    // Refused once more than a lost race explains, with no lock file there: the
    // folder really cannot be written.
    FileLock::refuseCreationForTesting(1000000, EACCES);
    try {
        run(Operation::IniSave);
        QFAIL("a folder refusing every file was taken for a busy lock");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::NotWritable);
    }
    // A refusal or two, then the lock is free: the save goes through.
    FileLock::refuseCreationForTesting(2, EPERM);
    run(Operation::IniSave);
    FileLock::refuseCreationForTesting(0, 0);
    QVERIFY(folder.exists("Bagnolux.ini"));
}

namespace {

// What can be left at a lock's or a guard's name.
enum class Thing { EmptyFile, OtherDesksLock, Link, Pipe, Folder };

void leaveThing(Thing thing, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (thing) {
    case Thing::EmptyFile:
        QFile(path).open(QIODevice::WriteOnly);
        break;
    case Thing::OtherDesksLock: {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(lockOf("4242", "cassa-2", "m2", "b2"));
        break;
    }
    case Thing::Link:
        QVERIFY(::symlink("nowhere", name.constData()) == 0);
        break;
    case Thing::Pipe:
        QVERIFY(::mkfifo(name.constData(), 0666) == 0);
        break;
    case Thing::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    }
}

bool isThere(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Thing)

void TestFileSafety::anythingAtALockOrGuard_isStaleOnceSeenUnchangedForTheLease_data()
{
    QTest::addColumn<bool>("guard"); // at the guard's name, beside a stale lock
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<qint64>("ahead"); // dated that many ms ahead of now
    QTest::addColumn<bool>("unreadable"); // this desk may not read it (another user's)
    QTest::newRow("lock, empty, dated an hour ahead") << false << Thing::EmptyFile << qint64(3600000) << false;
    QTest::newRow("lock, another desk's, dated 40 s ahead") << false << Thing::OtherDesksLock << qint64(40000)
                                                             << false;
    QTest::newRow("lock, a link to nothing") << false << Thing::Link << qint64(0) << false;
    QTest::newRow("guard, a link to nothing") << true << Thing::Link << qint64(0) << false;
    QTest::newRow("lock, a pipe") << false << Thing::Pipe << qint64(0) << false;
    QTest::newRow("guard, a pipe") << true << Thing::Pipe << qint64(0) << false;
    QTest::newRow("lock, an empty folder") << false << Thing::Folder << qint64(0) << false;
    QTest::newRow("lock, another desk's, unreadable") << false << Thing::OtherDesksLock << qint64(0) << true;
    QTest::newRow("guard, another desk's, unreadable") << true << Thing::OtherDesksLock << qint64(0) << true;
}

// No live desk keeps a lock, or a guard of a take-over, for more than a save:
// whatever this desk sees unchanged for the whole lease has no live holder, what
// its date says or whatever it is. Until then it waits, as for a lock in use.
void TestFileSafety::anythingAtALockOrGuard_isStaleOnceSeenUnchangedForTheLease()
{
    QFETCH(bool, guard);
    QFETCH(Thing, thing);
    QFETCH(qint64, ahead);
    QFETCH(bool, unreadable);
    TempProgramFolder folder;
    QString place = folder.file("Bagnolux.ini.lock");
    if (guard) {
        // A lock stale by any rule: of a process of this desk that ended, older
        // than the lease (and watched, below).
        leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
        if (unreadable)
            FileLock::refuseReadingForTesting(EACCES);
        place = FileLock::guardPathFor(folder.file("Bagnolux.ini"));
    }
    leaveThing(thing, place);
    if (ahead != 0)
        setModified(place, ahead);
    if (unreadable)
        FileLock::refuseReadingForTesting(EACCES);
    {
        // Long enough for a lock this desk may not read to be judged by its date,
        // once watched, so that the guard beside it is seen.
        const WatchPassesAtOnce watch;
        const GuardWaitPassesAtOnce guardWait;
        const WaitForTest wait(unreadable && guard ? 1500 : 300);
        // What is dated ahead is watched within the press, which the attendant
        // gives up here.
        const GiveUpWaitingAfter giveUp(3000);
        try {
            run(Operation::IniSave);
            QFAIL("saved before the lease was over");
        } catch (const FileError &e) {
            QVERIFY2(e.cause() == FileError::Cause::InUse || e.cause() == FileError::Cause::Cancelled,
                     qPrintable(e.message()));
        }
        QVERIFY(isThere(place));
    }
    FileLock::advanceClockForTesting(FileLock::LeaseMs);
    const WaitForTest wait(300);
    run(Operation::IniSave);
    QCOMPARE(IniFile::load(folder.file("Bagnolux.ini")).readString("Noleggio Ombrellone 7", "Cliente"),
             QStringLiteral("Bianchi Anna"));
    QVERIFY(!isThere(folder.file("Bagnolux.ini.lock")));
}

void TestFileSafety::lockOrGuardThisDeskCannotRead_isJudgedByItsDate_data()
{
    QTest::addColumn<bool>("guard"); // a guard, beside a lock older than the lease
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("lock, a moment ago") << false << qint64(1000) << false;
    QTest::newRow("lock, older than the lease") << false << qint64(45000) << true;
    QTest::newRow("guard, a moment ago") << true << qint64(1000) << false;
    QTest::newRow("guard, older than a take-over takes") << true << qint64(13000) << true;
}

// Desks of different users with a strict umask: a lock or guard this desk may not
// read is another desk's, judged by its date (stat needs no right to read), never
// taken for a damaged one.
void TestFileSafety::lockOrGuardThisDeskCannotRead_isJudgedByItsDate()
{
    QFETCH(bool, guard);
    QFETCH(qint64, age);
    QFETCH(bool, takenOver);
    TempProgramFolder folder;
    const QByteArray lock = lockOf("4242", "cassa-2", "m2", "b2");
    folder.write("Bagnolux.ini.lock", lock);
    setModified(folder.file("Bagnolux.ini.lock"), guard ? -45000 : -age);
    FileLock::refuseReadingForTesting(EACCES);
    if (guard) {
        const QString place = FileLock::guardPathFor(folder.file("Bagnolux.ini"));
        leaveThing(Thing::OtherDesksLock, place);
        setModified(place, -age);
    }
    // A date is believed once the file is watched: the lock's, then the guard's
    // (the test clock stands in for that wait, and for the wait for a young
    // guard in the way).
    const WatchPassesAtOnce watch;
    const GuardWaitPassesAtOnce guardWait;
    const WaitForTest wait(2500);
    try {
        run(Operation::IniSave);
        QVERIFY2(takenOver, "a lock that may be in use was broken");
        QVERIFY(folder.exists("Bagnolux.ini"));
    } catch (const FileError &e) {
        QVERIFY2(!takenOver, qPrintable(e.message()));
        QCOMPARE(e.cause(), FileError::Cause::InUse);
        QCOMPARE(folder.read("Bagnolux.ini.lock"), lock);
    }
}

namespace {
QList<int> g_guardModes;
} // namespace

// A desk run with umask 077 still makes locks and guards every other desk can read.
void TestFileSafety::lockAndGuardFiles_readableByEveryDeskWhateverTheUmask()
{
    TempProgramFolder folder;
    leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
    g_guardModes.clear();
    FileLock::setPauseForTesting([](FileLock::Step step) {
        if (step == FileLock::Step::Watching)
            FileLock::advanceClockForTesting(1000);
        if (step != FileLock::Step::GuardTaken)
            return;
        const QDir folder(ProgramFolder::path());
        for (const QFileInfo &guard : folder.entryInfoList({"Bagnolux.ini.lock.takeover-*"}, QDir::Files | QDir::Hidden))
            g_guardModes.append(int(guard.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ReadOwner)));
    });
    const mode_t previous = ::umask(077);
    int lockMode = 0;
    try {
        IniFile::update(folder.file("Bagnolux.ini"), [&](IniFile &) {
            struct stat st {};
            ::stat(QFile::encodeName(folder.file("Bagnolux.ini.lock")).constData(), &st);
            lockMode = int(st.st_mode & 0777);
        });
    } catch (...) {
        ::umask(previous);
        throw;
    }
    ::umask(previous);
    QCOMPARE(lockMode & 0444, 0444);
    const int readableByAll = int(QFile::ReadOther | QFile::ReadGroup | QFile::ReadOwner);
    QCOMPARE(g_guardModes, QList<int>{readableByAll});
}

// Two users share the folder, each with umask 077: the second desk waits for the
// first one's lock instead of taking it for a damaged one, and saves once it is
// given back.
void TestFileSafety::desksOfTwoUsersWithStrictUmask_waitForEachOther()
{
    if (::geteuid() != 0)
        QSKIP("desks of two users need root to start them");
    TempProgramFolder folder;
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
    // A desk of user `uid`, with the strictest umask.
    const auto deskOf = [&](int uid, const QStringList &arguments) {
        auto desk = std::make_unique<QProcess>();
        desk->start(QStringLiteral("setpriv"),
                    QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                                "--clear-groups", "sh", "-c", "umask 077 && exec \"$0\" \"$@\"",
                                QStringLiteral(CONCURRENT_WRITER), folder.path()}
                        + arguments);
        return desk;
    };
    const auto first = deskOf(65534, {"hold", "Bagnolux.ini", "3000"});
    if (!first->waitForReadyRead(10000) || first->readLine() != "held\n") {
        first->kill();
        first->waitForFinished();
        QSKIP("this machine cannot start a desk as another user");
    }
    QElapsedTimer held;
    held.start();
    const auto second = deskOf(65533, {"ini", "7", "1"});
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(held.elapsed() >= 2000, "the second desk saved while the first held the lock");
    QVERIFY(first->waitForFinished(10000));
    QVERIFY2(first->exitCode() == 0, first->readAllStandardError().constData());
    QCOMPARE(IniFile::load(folder.file("Bagnolux.ini")).readString("Noleggio Ombrellone 7", "Cliente"),
             QStringLiteral("Cliente 7"));
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
