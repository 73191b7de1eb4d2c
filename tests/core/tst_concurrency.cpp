#include "core/filelock.h"
#include "core/inifile.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "tests/support/tempprogramfolder.h"

#include <QProcess>
#include <QTest>

#include <memory>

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

private:
    // Runs one writer per argument list at once; returns what each printed.
    static QList<QByteArray> runAll(const QList<QStringList> &argumentLists)
    {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList &arguments : argumentLists) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(QStringLiteral(CONCURRENT_WRITER), arguments);
        }
        QList<QByteArray> outputs;
        for (auto &process : processes) {
            if (!process->waitForFinished(240000) || process->exitCode() != 0) {
                qWarning() << process->readAllStandardError();
                return {};
            }
            outputs.append(process->readAllStandardOutput());
        }
        return outputs;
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

// Every writer starts by finding one lock left by a process of this desk that
// ended, and judges it stale at about the same moment: one of them takes it over,
// and no writer ever finds, inside its lock, a lock file naming another.
void TestConcurrency::sixProcessesFindingOneStaleLock_neverHoldItTogether()
{
    TempProgramFolder folder;
    QProcess ended;
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    folder.write("Bagnolux.ini.lock", FileLock::contentFor(endedPid, "5eed"));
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

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
