#include "core/filelock.h"
#include "core/inifile.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "core/programfolder.h"
#include "tests/support/endedprocess.h"
#include "tests/support/lockfixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

namespace {

// What desks of this machine that died while taking over the lock of `dataPath`
// leave: the lock of a holder that ended, older than the lease, and the guard of
// its taker, dead too, older than a guard's life.
void leaveHalfDoneTakeOver(TempProgramFolder &folder, const QString &dataPath)
{
    leaveDeadLock(folder, QFileInfo(FileLock::lockPathFor(dataPath)).fileName(), pidOfAnEndedProcess());
    leaveDeadLock(folder, QFileInfo(FileLock::guardPathFor(dataPath)).fileName(), pidOfAnEndedProcess(), 13000);
}

// One desk saving, made slow at some steps of the lock (see concurrent_writer).
struct SlowDesk {
    QString pauses;
    int startMs = 0; // after the first desk
};

} // namespace
Q_DECLARE_METATYPE(SlowDesk)

// Three workstations sharing one program folder write at the same moment: the
// locks and atomic replacement must lose nothing. (scripts/share-test runs the
// same work through a network share, one mount per workstation.)
class TestConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void threeProcessesSavingDifferentItems_loseNoSave();
    void threeProcessesAppending_loseNoRecord();
    void sixProcessesFindingOneStaleLock_neverHoldItTogether();
    void slowStepsAfterHalfDoneTakeOver_loseNothing_data();
    void slowStepsAfterHalfDoneTakeOver_loseNothing();
    void randomSlowStepsAfterHalfDoneTakeOver_neverHoldItTogether();

private:
    // Runs one writer per argument list at once; returns what each printed.
    static QList<QByteArray> runAll(const QList<QStringList> &argumentLists)
    {
        return runSlow(argumentLists, {}, 240000);
    }

    // Starts one writer per argument list, each with its own slow steps, begun in
    // the order of their start times (no desks: all at once, none slow); returns
    // what each printed, or nothing when one failed or was not done within `limitMs`.
    static QList<QByteArray> runSlow(const QList<QStringList> &argumentLists, const QList<SlowDesk> &desks,
                                     int limitMs)
    {
        // Time for every desk to be started and loaded before the first begins.
        const qint64 first = QDateTime::currentMSecsSinceEpoch() + 1000;
        std::vector<std::unique_ptr<QProcess>> processes;
        for (qsizetype i = 0; i < argumentLists.size(); ++i) {
            processes.push_back(std::make_unique<QProcess>());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The stale locks they find were left long ago: watched meanwhile.
            environment.insert(QStringLiteral("LOCK_WATCH_PASSES_AT_ONCE"), QStringLiteral("1"));
            if (i < desks.size()) {
                environment.insert(QStringLiteral("LOCK_PAUSES"), desks.at(i).pauses);
                environment.insert(QStringLiteral("START_AT"), QString::number(first + desks.at(i).startMs));
            }
            processes.back()->setProcessEnvironment(environment);
            processes.back()->start(QStringLiteral(CONCURRENT_WRITER), argumentLists.at(i));
        }
        QList<QByteArray> outputs;
        QDeadlineTimer deadline(limitMs);
        bool failed = false;
        for (qsizetype i = 0; i < qsizetype(processes.size()); ++i) {
            QProcess &process = *processes.at(size_t(i));
            if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
                qWarning("desk %d not done in time", int(i));
                process.kill();
                process.waitForFinished();
                failed = true;
            } else if (process.exitCode() != 0) {
                qWarning("desk %d failed", int(i));
                failed = true;
            }
            const QByteArray errors = process.readAllStandardError();
            if (!errors.isEmpty())
                qWarning("desk %d: %s", int(i), errors.constData());
            outputs.append(process.readAllStandardOutput());
        }
        return failed ? QList<QByteArray>() : outputs;
    }

    // The figure a writer printed as "<name> <n>"; -1 when it printed none. (A
    // loaded machine may add a "busy" line: a lock kept past the wait is tried again.)
    static int figure(const QByteArray &output, const QByteArray &name)
    {
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith(name + ' '))
                return line.mid(name.size() + 1).toInt();
        }
        return -1;
    }
};

void TestConcurrency::threeProcessesSavingDifferentItems_loseNoSave()
{
    TempProgramFolder folder;
    const QList<QByteArray> outputs = runAll({{folder.path(), "ini-check", "1", "50", "150"},
                                              {folder.path(), "ini-check", "51", "50", "150"},
                                              {folder.path(), "ini-check", "101", "50", "150"}});
    QCOMPARE(outputs.size(), 3);
    for (const QByteArray &output : outputs) {
        QVERIFY2(figure(output, "lost") == 0, output.constData());
        QVERIFY2(figure(output, "violations") == 0, output.constData());
    }
    const IniFile ini = IniFile::load(RentalFile::path());
    QCOMPARE(ini.sectionNames().size(), 150);
    for (int n : {1, 50, 51, 100, 101, 150})
        QVERIFY2(RentalSection::isRented(ini, QStringLiteral("Noleggio Ombrellone %1").arg(n)), qPrintable(QString::number(n)));
    QVERIFY(!folder.exists("Bagnolux.ini.lock"));
}

void TestConcurrency::threeProcessesAppending_loseNoRecord()
{
    TempProgramFolder folder;
    QVERIFY(!runAll({{folder.path(), "archive", "primo", "150"},
                     {folder.path(), "archive", "secondo", "150"},
                     {folder.path(), "archive", "terzo", "150"}})
                 .isEmpty());
    QCOMPARE(folder.read("2026.nol").size(), 450 * 440);
    const QList<QByteArray> check = runAll({{folder.path(), "archive-check", "primo,secondo,terzo", "150"}});
    QCOMPARE(check.size(), 1);
    QVERIFY2(figure(check.at(0), "lost") == 0 && figure(check.at(0), "torn") == 0, check.at(0).constData());
}

// Every writer starts by finding one lock left long ago by a process of this desk
// that ended, and judges it stale at about the same moment: one of them takes it over,
// and no writer ever finds, inside its lock, a lock file naming another.
void TestConcurrency::sixProcessesFindingOneStaleLock_neverHoldItTogether()
{
    TempProgramFolder folder;
    leaveDeadLock(folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
    QList<QStringList> writers;
    for (int first = 1; first <= 60; first += 10)
        writers.append({folder.path(), "ini-check", QString::number(first), "10", "20"});
    const QList<QByteArray> outputs = runAll(writers);
    QCOMPARE(outputs.size(), 6);
    for (const QByteArray &output : outputs) {
        QVERIFY2(figure(output, "lost") == 0, output.constData());
        QVERIFY2(figure(output, "violations") == 0, output.constData());
    }
    QCOMPARE(IniFile::load(RentalFile::path()).sectionNames().size(), 60);
}

void TestConcurrency::slowStepsAfterHalfDoneTakeOver_loseNothing_data()
{
    QTest::addColumn<bool>("archive"); // appends to the year archive instead of saving Bagnolux.ini
    QTest::addColumn<QList<SlowDesk>>("desks");
    // One desk judges the dead guard stale and is slow to act on it, and slow
    // again after; the next is slow to remove the dead lock, and slow after; a
    // third saves and is slow to write once it has checked its lock; a fourth
    // saves quickly while the others are held up.
    const QList<SlowDesk> fourSlowDesks = {{"GuardJudgedStale=200,GuardTaken=400", 0},
                                           {"LockRechecked=600,LockRemoved=500", 50},
                                           {"HeldChecked=1000", 100},
                                           {"", 700}};
    QTest::newRow("Bagnolux.ini, four desks slow at different steps") << false << fourSlowDesks;
    QTest::newRow("year archive, four desks slow at different steps") << true << fourSlowDesks;
    // One desk held up at one step, briefly or for longer than a take-over guard
    // lives, while two others save.
    for (const char *step : {"LockJudgedStale", "GuardJudgedStale", "GuardTaken", "LockRechecked", "LockRemoved",
                             "HeldChecked"}) {
        for (const int ms : {300, 6000}) {
            QTest::addRow("Bagnolux.ini, %s %d ms", step, ms)
                << false << QList<SlowDesk>{{QStringLiteral("%1=%2").arg(QLatin1String(step)).arg(ms), 0}, {"", 50},
                                            {"", 150}};
        }
    }
}

// Desks of this machine died taking over the lock, so the folder holds a dead
// lock and a dead guard; the desks that save next are slow at some steps. Every
// save and append each desk was told done is in the file, and no desk waits for
// ever.
void TestConcurrency::slowStepsAfterHalfDoneTakeOver_loseNothing()
{
    QFETCH(bool, archive);
    QFETCH(QList<SlowDesk>, desks);
    TempProgramFolder folder;
    const QString dataPath = archive ? YearArchive::pathForYear(2026) : RentalFile::path();
    leaveHalfDoneTakeOver(folder, dataPath);
    QList<QStringList> writers;
    for (qsizetype i = 0; i < desks.size(); ++i) {
        if (archive)
            writers.append({folder.path(), "archive", QStringLiteral("desk%1").arg(i), "1"});
        else
            writers.append({folder.path(), "ini", QString::number(i + 1), "1"});
    }
    QCOMPARE(runSlow(writers, desks, 90000).size(), desks.size());
    if (archive) {
        QStringList tags;
        for (qsizetype i = 0; i < desks.size(); ++i)
            tags.append(QStringLiteral("desk%1").arg(i));
        QCOMPARE(folder.read("2026.nol").size(), desks.size() * 440);
        const QList<QByteArray> check = runAll({{folder.path(), "archive-check", tags.join(','), "1"}});
        QCOMPARE(check.size(), 1);
        QVERIFY2(figure(check.at(0), "lost") == 0 && figure(check.at(0), "torn") == 0, check.at(0).constData());
    } else {
        const IniFile ini = IniFile::load(dataPath);
        for (qsizetype i = 0; i < desks.size(); ++i) {
            const QString section = QStringLiteral("Noleggio Ombrellone %1").arg(i + 1);
            QCOMPARE(ini.readString(section, "Cliente"), QStringLiteral("Cliente %1").arg(i + 1));
        }
    }
    QVERIFY(!QFile::exists(FileLock::lockPathFor(dataPath)));
}

// The same start, with every desk slow by chance at every step: inside its lock
// no desk ever finds the lock file naming another, and every desk is done.
void TestConcurrency::randomSlowStepsAfterHalfDoneTakeOver_neverHoldItTogether()
{
    for (int round = 0; round < 3; ++round) {
        TempProgramFolder folder;
        leaveHalfDoneTakeOver(folder, RentalFile::path());
        QList<QStringList> writers;
        QList<SlowDesk> desks;
        for (int first = 1; first <= 40; first += 10) {
            writers.append({folder.path(), "ini-check", QString::number(first), "10", "10"});
            desks.append({"random=30", 0});
        }
        const QList<QByteArray> outputs = runSlow(writers, desks, 90000);
        QCOMPARE(outputs.size(), desks.size());
        for (const QByteArray &output : outputs) {
            QVERIFY2(figure(output, "lost") == 0, output.constData());
            QVERIFY2(figure(output, "violations") == 0, output.constData());
        }
        QCOMPARE(IniFile::load(RentalFile::path()).sectionNames().size(), 40);
    }
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
