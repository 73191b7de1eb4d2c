// The archive window's rules without the window: year texts, dates, the walk of
// the position label, and browsing and saving on real files.

#include "core/archivecard.h"
#include "core/fieldrules.h"
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/textrules.h"
#include "core/yeararchive.h"
#include "tests/support/archivefixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QDir>
#include <QLockFile>
#include <QTest>

using ArchiveCard::Browse;
using ArchiveCard::BrowseStep;
using ArchiveCard::SaveOutcome;
using Action = BrowseStep::Action;

// Registering the browse command and the planned action as metatypes lets QTest data columns hold
// them, so addColumn<Browse> and QFETCH(Action, ...) compile.
Q_DECLARE_METATYPE(ArchiveCard::Browse)
Q_DECLARE_METATYPE(ArchiveCard::BrowseStep::Action)

namespace {

// Builds the record for position n: the item, client and note carry n and every other field is
// fixed, so records at different positions differ and a test can name the one it expects to read
// back.
TRecordScheda sample(int n)
{
    return ArchiveFixture::record(QStringLiteral("Ombrellone n. %1").arg(n), QStringLiteral("15/07/2026"),
                                  QStringLiteral("Cliente %1").arg(n), QStringLiteral("09:00"), QStringLiteral("10:30"),
                                  QStringLiteral("1,5"), QStringLiteral("4,00"), QStringLiteral("0,00"), QStringLiteral("6,00"),
                                  QStringLiteral("nota %1").arg(n));
}

// Bytes of a whole archive of count records made by sample; the browse tests below show that its
// k-th record is sample(k), as sample(4) for the last of four.
QByteArray archiveOf(int count)
{
    return ArchiveFixture::archiveBytes(count, sample);
}

// A busy lock is given up after a short wait instead of the desk's few seconds.
struct ShortLockWait {
    // The wait is set on construction and set back to 0 when the object leaves scope, so the short
    // wait does not outlive the test that declares it.
    ShortLockWait() { FileLock::setWaitForTesting(200); }
    ~ShortLockWait() { FileLock::setWaitForTesting(0); }
};

} // namespace

// Each private slot runs as one test; a slot ending in _data fills the rows that the slot of the
// same name fetches one at a time.
class TestArchiveCard : public QObject
{
    Q_OBJECT

private slots:
    void yearText_data();
    void yearText();
    void archivePath_isTheYearFileInTheProgramFolder();
    void archivePath_refusesAnythingButFourDigits();

    void date_data();
    void date();

    void planBrowse_data();
    void planBrowse();
    void planBrowse_labelThatIsNoNumber_throws();

    void browse_missingYear_createsEmptyFileAndSaysEmpty();
    void browse_readsTheRecordThePlanNames();
    void browse_previousPastTheEnd_failsWithoutTouchingTheFile();
    void browse_archiveThatCannotBeOpened_failsAndIsLeftAlone();

    void save_appendsThenRewritesInPlace();
    void save_appendOverPartialTail_numbersFromWholeRecords();
    void save_staleNumber_writesNothing();
    void save_lockHeldElsewhere_failsAndWritesNothing();
};

// The two rules differ: a year text must be exactly four ASCII digits, while the Year field lets
// any run of ASCII digits through, empty included, so 24 is allowed while typing but is no year.
// Blanks, separators, signs and non-ASCII digits are refused by both.
void TestArchiveCard::yearText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("year");
    QTest::addColumn<bool>("fieldText");
    QTest::newRow("four digits") << "2026" << true << true;
    QTest::newRow("zero year") << "0000" << true << true;
    QTest::newRow("two digits") << "24" << false << true;
    QTest::newRow("five digits") << "20260" << false << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("blank inside") << "20 6" << false << false;
    QTest::newRow("trailing blank") << "202 " << false << false;
    QTest::newRow("parent folder") << "../x" << false << false;
    QTest::newRow("slash") << "2/26" << false << false;
    QTest::newRow("sign") << "-202" << false << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0662\u0660\u0662\u0666") << false << false;
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uFF12\uFF10\uFF12\uFF16") << false << false;
}

void TestArchiveCard::yearText()
{
    QFETCH(QString, text);
    QFETCH(bool, year);
    QFETCH(bool, fieldText);
    QCOMPARE(ArchiveCard::isYearText(text), year);
    QCOMPARE(FieldRules::allowsText(FieldRules::Kind::Year, text), fieldText);
}

// The archive for a year is the file named year plus .nol inside the program folder; 0000 passes
// because it is four digits, though the date rule below refuses year 0.
void TestArchiveCard::archivePath_isTheYearFileInTheProgramFolder()
{
    TempProgramFolder folder;
    QCOMPARE(ArchiveCard::archivePath(QStringLiteral("2026")), folder.file(QStringLiteral("2026.nol")));
    QCOMPARE(ArchiveCard::archivePath(QStringLiteral("0000")), folder.file(QStringLiteral("0000.nol")));
}

// Any text that isYearText refuses makes archivePath throw before a path is built, so a
// parent-folder step, a short year or a leading blank never reaches the file system.
void TestArchiveCard::archivePath_refusesAnythingButFourDigits()
{
    TempProgramFolder folder;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ArchiveCard::archivePath(QStringLiteral("../x")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ArchiveCard::archivePath(QStringLiteral("24")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ArchiveCard::archivePath(QStringLiteral(" 2026")));
}

// Valid dates are day/month/four-digit year with one- or two-digit day and month, blanks around
// allowed, on a real calendar day. The stored form pads and trims, as 1/8/2026 to 01/08/2026; an
// invalid text is stored exactly as typed.
void TestArchiveCard::date_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored");
    QTest::newRow("full form") << "15/07/2026" << true << "15/07/2026";
    QTest::newRow("one-digit day and month") << "1/8/2026" << true << "01/08/2026";
    QTest::newRow("one-digit month") << "12/3/2024" << true << "12/03/2024";
    QTest::newRow("blanks around") << "  1/2/2024 " << true << "01/02/2024";
    QTest::newRow("leap day") << "29/02/2024" << true << "29/02/2024";
    QTest::newRow("no leap day") << "29/02/2025" << false << "29/02/2025";
    QTest::newRow("day that does not exist") << "31/02/2024" << false << "31/02/2024";
    QTest::newRow("month 13") << "01/13/2024" << false << "01/13/2024";
    QTest::newRow("day 0") << "00/01/2024" << false << "00/01/2024";
    QTest::newRow("year 0") << "01/01/0000" << false << "01/01/0000";
    QTest::newRow("two-digit year") << "01/08/26" << false << "01/08/26";
    QTest::newRow("no year") << "01/08" << false << "01/08";
    QTest::newRow("other separator") << "01-08-2026" << false << "01-08-2026";
    QTest::newRow("letters") << "ieri" << false << "ieri";
    QTest::newRow("three-digit day") << "001/08/2026" << false << "001/08/2026";
    QTest::newRow("empty") << "" << false << "";
}

void TestArchiveCard::date()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, stored);
    QCOMPARE(ArchiveCard::IsDate(text), valid);
    QCOMPARE(ArchiveCard::normalisedDate(text), stored);
}

// Columns: command, shown label (1-based record number, empty for a new card) and count of whole
// records, then the planned action, the 0-based index to read and the label afterwards, with label
// = index + 1.
void TestArchiveCard::planBrowse_data()
{
    QTest::addColumn<Browse>("command");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("count");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");

    // First and Last read index 0 and count - 1 whatever the label; on an empty archive they
    // report EmptyArchive and keep the label.
    QTest::newRow("first, empty archive, label kept") << Browse::First << "3" << 0 << Action::EmptyArchive << -1 << "3";
    QTest::newRow("first") << Browse::First << "" << 5 << Action::Read << 0 << "1";
    QTest::newRow("first from record 4") << Browse::First << "4" << 5 << Action::Read << 0 << "1";
    QTest::newRow("last, empty archive, label kept") << Browse::Last << "" << 0 << Action::EmptyArchive << -1 << "";
    QTest::newRow("last") << Browse::Last << "" << 5 << Action::Read << 4 << "5";
    QTest::newRow("last of one") << Browse::Last << "1" << 1 << Action::Read << 0 << "1";

    // Next reads the index equal to the label, so from 2 it reads index 2 and shows 3; an empty or
    // blank label is a new card and shows record 1. Unlike the others, Next on an empty archive
    // empties the label.
    QTest::newRow("next, new card, shows record 1") << Browse::Next << "" << 5 << Action::Read << 0 << "1";
    QTest::newRow("next, blank label counts as new") << Browse::Next << "  " << 5 << Action::Read << 0 << "1";
    QTest::newRow("next from 2") << Browse::Next << "2" << 5 << Action::Read << 2 << "3";
    QTest::newRow("next on the last does nothing") << Browse::Next << "5" << 5 << Action::Nothing << -1 << "";
    QTest::newRow("next on one record does nothing") << Browse::Next << "1" << 1 << Action::Nothing << -1 << "";
    QTest::newRow("next, empty archive, label emptied") << Browse::Next << "3" << 0 << Action::EmptyArchive << -1 << "";
    QTest::newRow("next, new card, empty archive") << Browse::Next << "" << 0 << Action::EmptyArchive << -1 << "";

    // Previous on 1, label trimmed, does nothing even when the archive is empty, so that check
    // comes first. From label n it reads index n - 2, as 5 to index 3 shown as 4; a new card goes
    // to record 1.
    QTest::newRow("previous on 1 does nothing") << Browse::Previous << "1" << 5 << Action::Nothing << -1 << "";
    QTest::newRow("previous on 1 before the empty test") << Browse::Previous << "1" << 0 << Action::Nothing << -1 << "";
    QTest::newRow("previous on ' 1 ' trimmed") << Browse::Previous << " 1 " << 5 << Action::Nothing << -1 << "";
    QTest::newRow("previous, empty archive, label kept") << Browse::Previous << "4" << 0 << Action::EmptyArchive << -1 << "4";
    QTest::newRow("previous, new card, shows record 1 not the last") << Browse::Previous << "" << 5 << Action::Read << 0 << "1";
    QTest::newRow("previous from 2") << Browse::Previous << "2" << 5 << Action::Read << 0 << "1";
    QTest::newRow("previous from 5") << Browse::Previous << "5" << 5 << Action::Read << 3 << "4";
}

// The index is checked only for a Read and the label only when something happens; for Nothing the
// after column is ignored.
void TestArchiveCard::planBrowse()
{
    QFETCH(Browse, command);
    QFETCH(QString, label);
    QFETCH(int, count);
    QFETCH(Action, action);
    QFETCH(int, index);
    QFETCH(QString, after);
    const BrowseStep step = ArchiveCard::planBrowse(command, label, count);
    QCOMPARE(step.action, action);
    if (action == Action::Read)
        QCOMPARE(step.index, index);
    if (action != Action::Nothing)
        QCOMPARE(step.label, after);
}

// Next and Previous need the label as a number, so a label that is none throws ConversionError
// instead of choosing a record.
void TestArchiveCard::planBrowse_labelThatIsNoNumber_throws()
{
    QVERIFY_THROWS_EXCEPTION(ConversionError, ArchiveCard::planBrowse(Browse::Next, QStringLiteral("x"), 3));
    QVERIFY_THROWS_EXCEPTION(ConversionError, ArchiveCard::planBrowse(Browse::Previous, QStringLiteral("x"), 3));
}

// A year with no file is no error: browsing creates the file, empty, and reports EmptyArchive.
void TestArchiveCard::browse_missingYear_createsEmptyFileAndSaysEmpty()
{
    TempProgramFolder folder;
    const auto result = ArchiveCard::browse(folder.file("2030.nol"), Browse::First, QString());
    QCOMPARE(result.step.action, Action::EmptyArchive);
    QVERIFY(folder.exists("2030.nol"));
    QCOMPARE(folder.read("2030.nol").size(), 0);
}

// Four whole records and 100 stray bytes: Last counts only whole records and shows 4, Previous
// from 4 reads record 3, and browsing writes nothing, the tail included.
void TestArchiveCard::browse_readsTheRecordThePlanNames()
{
    TempProgramFolder folder;
    folder.write("2026.nol", archiveOf(4) + QByteArray(100, 'x'));
    const QString path = folder.file("2026.nol");
    const auto last = ArchiveCard::browse(path, Browse::Last, QString());
    QCOMPARE(last.step.label, QStringLiteral("4"));
    QCOMPARE(last.record, sample(4));
    const auto previous = ArchiveCard::browse(path, Browse::Previous, last.step.label);
    QCOMPARE(previous.step.label, QStringLiteral("3"));
    QCOMPARE(previous.record, sample(3));
    QCOMPARE(folder.read("2026.nol"), archiveOf(4) + QByteArray(100, 'x'));
}

void TestArchiveCard::browse_previousPastTheEnd_failsWithoutTouchingTheFile()
{
    // The label names a record the file no longer holds (it was replaced elsewhere).
    TempProgramFolder folder;
    // With two records, Previous from 9 plans a read at index 7, beyond the file; the read throws
    // FileError and the file stays the same.
    folder.write("2026.nol", archiveOf(2));
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveCard::browse(folder.file("2026.nol"), Browse::Previous, QStringLiteral("9")));
    QCOMPARE(folder.read("2026.nol"), archiveOf(2));
}

void TestArchiveCard::browse_archiveThatCannotBeOpened_failsAndIsLeftAlone()
{
    // A folder of the archive's name exists and cannot be opened as a file: it is
    // neither replaced nor emptied, whoever runs the test.
    TempProgramFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("2026.nol")));
    QFile inside(folder.file("2026.nol/keep"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.write("x");
    inside.close();
    // Browsing, which creates a missing archive, and saving both throw FileError; the checks after
    // show the folder and its file survive.
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveCard::browse(folder.file("2026.nol"), Browse::First, QString()));
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveCard::save(folder.file("2026.nol"), QString(), {}, sample(1)));
    QVERIFY(QFileInfo(folder.file("2026.nol")).isDir());
    QVERIFY(QFile::exists(folder.file("2026.nol/keep")));
}

void TestArchiveCard::save_appendsThenRewritesInPlace()
{
    TempProgramFolder folder;
    folder.write("2026.nol", archiveOf(7));
    const QString path = folder.file("2026.nol");

    // An empty label and an empty old record mean a new card: it is appended after the whole
    // records and numbered count + 1, here 8.
    const auto appended = ArchiveCard::save(path, QString(), {}, sample(8));
    QCOMPARE(appended.outcome, SaveOutcome::Appended);
    QCOMPARE(appended.number, 8);
    QCOMPARE(folder.read("2026.nol"), archiveOf(8));

    TRecordScheda changed = sample(3);
    changed.Cliente = QStringLiteral("Bianchi Anna");
    const QByteArray before = folder.read("2026.nol");
    const auto rewritten = ArchiveCard::save(path, QStringLiteral("3"), sample(3), changed);
    QCOMPARE(rewritten.outcome, SaveOutcome::Rewritten);
    QCOMPARE(rewritten.number, 3);
    const QByteArray after = folder.read("2026.nol");
    QCOMPARE(after.size(), before.size());
    // Records are 440 bytes, so record 3 spans (3 - 1) x 440 = 880 up to 1320; only those bytes
    // change and the size stays.
    QCOMPARE(after.left(880), before.left(880));
    QCOMPARE(after.mid(880, 440), changed.encode());
    QCOMPARE(after.mid(1320), before.mid(1320));
}

void TestArchiveCard::save_appendOverPartialTail_numbersFromWholeRecords()
{
    TempProgramFolder folder;
    folder.write("2026.nol", archiveOf(2) + QByteArray(33, 'x'));
    // Two whole records and 33 stray bytes: the new record is numbered 3 and written at 2 x 440 =
    // 880, covering the stray tail, so the file becomes exactly an archive of three.
    const auto appended = ArchiveCard::save(folder.file("2026.nol"), QString(), {}, sample(3));
    QCOMPARE(appended.number, 3);
    QCOMPARE(folder.read("2026.nol"), archiveOf(3));
}

void TestArchiveCard::save_staleNumber_writesNothing()
{
    TempProgramFolder folder;
    folder.write("2026.nol", archiveOf(3) + QByteArray(20, 'x'));
    // Label 4 names a record that three whole records and a 20-byte tail do not hold: the outcome
    // is Stale with the number asked for and nothing is written, while label 3 then rewrites.
    const auto result = ArchiveCard::save(folder.file("2026.nol"), QStringLiteral("4"), sample(4), sample(9));
    QCOMPARE(result.outcome, SaveOutcome::Stale);
    QCOMPARE(result.number, 4);
    QCOMPARE(folder.read("2026.nol"), archiveOf(3) + QByteArray(20, 'x'));
    QCOMPARE(ArchiveCard::save(folder.file("2026.nol"), QStringLiteral("3"), sample(3), sample(9)).outcome,
             SaveOutcome::Rewritten);
}

void TestArchiveCard::save_lockHeldElsewhere_failsAndWritesNothing()
{
    TempProgramFolder folder;
    folder.write("2026.nol", archiveOf(2));
    const QString path = folder.file("2026.nol");
    // Another lock object takes the lock file beside the archive first, and the short wait is set
    // up after, so each save gives up quickly; append and rewrite both throw FileError and leave
    // the file as it was.
    QLockFile other(path + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(0));
    const ShortLockWait wait;
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveCard::save(path, QString(), {}, sample(3)));
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveCard::save(path, QStringLiteral("1"), sample(1), sample(3)));
    QCOMPARE(folder.read("2026.nol"), archiveOf(2));
}

// Runs the suite without a GUI application; the moc output is included because the Q_OBJECT test
// class is declared in this file.
QTEST_GUILESS_MAIN(TestArchiveCard)
#include "tst_archivecard.moc"
