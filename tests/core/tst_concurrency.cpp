#include "core/inifile.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "tests/support/tempprogramfolder.h"

#include <QProcess>
#include <QTest>

// Two workstations sharing one program folder write at the same moment: the
// locks and atomic replacement must lose nothing.
class TestConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void twoProcessesSavingDifferentItems_loseNoSave();
    void twoProcessesAppending_loseNoRecord();

private:
    static void runTwo(const QStringList &a, const QStringList &b)
    {
        QProcess first, second;
        first.start(QStringLiteral(CONCURRENT_WRITER), a);
        second.start(QStringLiteral(CONCURRENT_WRITER), b);
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
    }
};

void TestConcurrency::twoProcessesSavingDifferentItems_loseNoSave()
{
    TempProgramFolder folder;
    runTwo({folder.path(), "ini", "1", "40"}, {folder.path(), "ini", "101", "40"});
    const IniFile ini = IniFile::load(RentalFile::path());
    for (int n : {1, 20, 40, 101, 120, 140}) {
        const QString name = QStringLiteral("Noleggio Ombrellone %1").arg(n);
        QVERIFY2(RentalSection::isRented(ini, name), qPrintable(name));
        QCOMPARE(ini.readString(name, "Cliente"), QStringLiteral("Cliente %1").arg(n));
    }
    QCOMPARE(ini.sectionNames().size(), 80);
}

void TestConcurrency::twoProcessesAppending_loseNoRecord()
{
    TempProgramFolder folder;
    runTwo({folder.path(), "archive", "primo", "150"}, {folder.path(), "archive", "secondo", "150"});
    YearArchive archive(YearArchive::pathForYear(2026));
    archive.open();
    QCOMPARE(archive.count(), 300);
    QCOMPARE(folder.read("2026.nol").size(), 300 * 440);
    int fromFirst = 0;
    while (!archive.atEnd())
        fromFirst += archive.read().Cliente == QLatin1String("primo") ? 1 : 0;
    QCOMPARE(fromFirst, 150);
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
