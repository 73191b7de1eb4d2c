/*
 * Tests the summary computation without any window: Summary::build reads an archive written into a
 * temporary program folder and returns the listed record numbers, the total, whether any record
 * was dated, and the numbers of period records whose amount was left out. Each test writes its own
 * archive in its own folder, so no state passes between tests. Data-driven rows cover the monthly,
 * quarterly and annual periods, year selection and amounts near the limits of a double. Other
 * tests cover period titles, a missing archive being created, an unreachable folder throwing
 * FileError, and Summary::readAmount agreeing with TextRules::readDecimal.
 */
#include "core/fileerror.h"
#include "core/summary.h"
#include "core/textrules.h"
#include "tests/support/archivefixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QTest>

using ArchiveFixture::rental;

namespace {

// Built once and returned by reference. The trailing numbers are the 1-based record numbers that
// the taken lists refer to. Records 4 to 9 test the edges: another year, a one-digit day, no date,
// a later month, a thirteenth month and blanks around an amount.
const QList<TRecordScheda> &season()
{
    static const QList<TRecordScheda> records = {
        rental(QStringLiteral("03/08/2026"), QStringLiteral("Agosto Uno"), QStringLiteral("12,50")),      // 1
        rental(QStringLiteral("20/07/2026"), QStringLiteral("Luglio"), QStringLiteral("4,00")),           // 2
        rental(QStringLiteral("31/08/2026"), QStringLiteral("Agosto Due"), QStringLiteral("7,25")),       // 3
        rental(QStringLiteral("15/08/2025"), QStringLiteral("Altro anno"), QStringLiteral("100,00")),     // 4
        rental(QStringLiteral("1/08/2026"), QStringLiteral("Giorno corto"), QStringLiteral("50,00")),     // 5
        rental(QString(), QStringLiteral("Senza data"), QStringLiteral("60,00")),                        // 6
        rental(QStringLiteral("05/09/2026"), QStringLiteral("Settembre"), QStringLiteral("0,10")),        // 7
        rental(QStringLiteral("05/13/2026"), QStringLiteral("Mese 13"), QStringLiteral("1,00")),          // 8
        rental(QStringLiteral("10/02/2026"), QStringLiteral("Febbraio"), QStringLiteral(" 3,333 ")),    // 9
    };
    return records;
}

// The record numbers of the listed lines, in list order.
QList<int> numbersOf(const RecordLines &lines)
{
    QList<int> numbers;
    for (int i = 0; i < lines.size(); ++i)
        numbers << lines.recordNumber(i);
    return numbers;
}

} // namespace

class TestSummaryCore : public QObject
{
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void titles();
    void noDatedRecord_keepsInitialTitleAndZeroTotal();
    void badAmount_isLeftOutAndNamed();
    void amountOrTotalBeyondWhatReadsBack_isLeftOut_data();
    void amountOrTotalBeyondWhatReadsBack_isLeftOut();
    void missingArchive_isCreatedEmpty();
    void unreachableFolder_throws();
    void readAmount_agreesWithDecimalReading_data();
    void readAmount_agreesWithDecimalReading();
};

void TestSummaryCore::periods_data()
{
    // kind selects the period: 0 monthly, 1 quarterly, anything else annual. entry is the
    // zero-based month or quarter, and is 0 for the annual period.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QString>("total");

    // Entry 7 is August. Records 1 and 3 give 12,50 + 7,25 = 19,75. Record 5 is dated in August
    // too, but its one-digit day keeps it out here and in every other row.
    QTest::newRow("august: 12,50 + 7,25") << 0 << 7 << "2026" << QList<int>{1, 3} << QStringLiteral("\u20AC 19,75");
    QTest::newRow("july") << 0 << 6 << "2026" << QList<int>{2} << QStringLiteral("\u20AC 4,00");
    QTest::newRow("february, blanks around the amount")
        << 0 << 1 << "2026" << QList<int>{9} << QStringLiteral("\u20AC 3,333");
    // January holds no record, and the total still reads with two decimals.
    QTest::newRow("no record in the month") << 0 << 0 << "2026" << QList<int>{} << QStringLiteral("\u20AC 0,00");
    // Quarter 2 covers July to September: records 2, 1, 3 and 7 give 4,00 + 12,50 + 7,25 + 0,10 =
    // 23,85, listed in file order.
    QTest::newRow("july-september quarter") << 1 << 2 << "2026" << QList<int>{1, 2, 3, 7} << QStringLiteral("\u20AC 23,85");
    // The year is a parameter, so the same archive yields record 4 for the other year.
    QTest::newRow("other year") << 0 << 7 << "2025" << QList<int>{4} << QStringLiteral("\u20AC 100,00");
    // The annual period takes month 13 as well: 12,50 + 4,00 + 7,25 + 0,10 + 1,00 + 3,333 =
    // 28,183. The total text keeps the third decimal instead of rounding to two.
    QTest::newRow("year: every dated record of the year, month 13 too")
        << 2 << 0 << "2026" << QList<int>{1, 2, 3, 7, 8, 9} << QStringLiteral("\u20AC 28,183");
}

void TestSummaryCore::periods()
{
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QString, year);
    QFETCH(QList<int>, taken);
    QFETCH(QString, total);
    // A fresh folder and archive for each row.
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, season());
    const SummaryPeriod &period = kind == 0 ? SummaryPeriod::monthly()
                                            : kind == 1 ? SummaryPeriod::quarterly() : SummaryPeriod::annual();
    const SummaryResult result = Summary::build(path, period, entry, year);
    QCOMPARE(numbersOf(result.lines), taken);
    QCOMPARE(result.totalText(), total);
    // Every row has dated records and parseable amounts, so dated is true and nothing is left out.
    QVERIFY(result.dated);
    QVERIFY(result.leftOut.isEmpty());
}

// Each title names the chosen month or quarter in lower case and ends with the year. The quarter
// entries themselves are in capitals, and the monthly list has twelve entries.
void TestSummaryCore::titles()
{
    QCOMPARE(SummaryPeriod::monthly().title(7, QStringLiteral("2026")),
             QStringLiteral("Schede Noleggio emesse nel mese di agosto 2026"));
    QCOMPARE(SummaryPeriod::quarterly().title(2, QStringLiteral("2026")),
             QStringLiteral("Schede Noleggio emesse nel trimestre di luglio, agosto, settembre 2026"));
    QCOMPARE(SummaryPeriod::annual().title(0, QStringLiteral("2026")),
             QStringLiteral("Schede Noleggio emesse nell'anno 2026"));
    QCOMPARE(SummaryPeriod::quarterly().entries.at(3), QStringLiteral("OTTOBRE, NOVEMBRE, DICEMBRE"));
    QCOMPARE(SummaryPeriod::monthly().entries.size(), 12);
}

// With no dated record, dated stays false, no line is listed, and the total reads zero with two
// decimals.
void TestSummaryCore::noDatedRecord_keepsInitialTitleAndZeroTotal()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, {rental(QString(), QStringLiteral("Senza data"), QStringLiteral("5,00"))});
    const SummaryResult result = Summary::build(path, SummaryPeriod::annual(), 0, QStringLiteral("2026"));
    QVERIFY(!result.dated);
    QVERIFY(result.lines.isEmpty());
    QCOMPARE(result.totalText(), QStringLiteral("\u20AC 0,00"));
}

// Records 1 and 5 of August are taken: 10,50 + 1,5E1 (15) = 25,50, so an exponent is accepted.
// Records 2 (empty) and 3 (letters) are in the period but have no valid amount, so they are listed
// in leftOut.
void TestSummaryCore::badAmount_isLeftOutAndNamed()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, {
        rental(QStringLiteral("01/08/2026"), QStringLiteral("Buono"), QStringLiteral("10,50")),
        rental(QStringLiteral("02/08/2026"), QStringLiteral("Vuoto"), QString()),
        rental(QStringLiteral("03/08/2026"), QStringLiteral("Lettere"), QStringLiteral("dieci")),
        rental(QStringLiteral("04/07/2026"), QStringLiteral("Altro mese"), QStringLiteral("xx")),
        rental(QStringLiteral("05/08/2026"), QStringLiteral("Buono"), QStringLiteral("1,5E1")),
    });
    const SummaryResult result = Summary::build(path, SummaryPeriod::monthly(), 7, QStringLiteral("2026"));
    QCOMPARE(numbersOf(result.lines), (QList<int>{1, 5}));
    QCOMPARE(result.totalText(), QStringLiteral("\u20AC 25,50"));
    // Only records of the period count; the July one is not the summary's business.
    QCOMPARE(result.leftOut, (QList<int>{2, 3}));
}

// amounts holds one amount per record, all in August. totalStart is a prefix of the expected total
// text, since the full text of such large numbers is not checked here.
void TestSummaryCore::amountOrTotalBeyondWhatReadsBack_isLeftOut_data()
{
    QTest::addColumn<QStringList>("amounts"); // of August 2026, records 1, 2, ...
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QString>("totalStart");

    // 10,50 is taken. 1E400 cannot be read as a double and is left out. The first 1E308 is added,
    // and the second would push the total past the largest double, so it is left out too.
    QTest::newRow("an amount or a total beyond every number")
        << QStringList{"10,50", "1E400", "1E308", "1E308"} << QList<int>{1, 3} << QList<int>{2, 4}
        << QStringLiteral("\u20AC 1E308");
    // The two make exactly the largest double, whose 15 digits round past it.
    QTest::newRow("a total whose text would round past the largest double")
        << QStringList{"17976931348E298", "6231570E291"} << QList<int>{1} << QList<int>{2}
        << QStringLiteral("\u20AC 1,7976931348E308");
    // Close to the negative of the largest double (an amount holds 15 characters).
    QTest::newRow("the same below zero")
        << QStringList{"-179769313E300", "-48623155E292", "-1"} << QList<int>{1, 3} << QList<int>{2}
        << QStringLiteral("\u20AC -1,79769313E308");
}

// One August record per amount, with the day taken from the position and padded to two digits (0
// gives "01"), since a one-digit day is not taken.
void TestSummaryCore::amountOrTotalBeyondWhatReadsBack_isLeftOut()
{
    QFETCH(QStringList, amounts);
    QList<TRecordScheda> records;
    for (int i = 0; i < amounts.size(); ++i)
        records << rental(QStringLiteral("%1/08/2026").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Cliente"),
                          amounts.at(i));
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, records);
    const SummaryResult result = Summary::build(path, SummaryPeriod::monthly(), 7, QStringLiteral("2026"));
    QTEST(numbersOf(result.lines), "taken");
    QTEST(result.leftOut, "leftOut");
    // The total's text is a number the program reads again.
    QCOMPARE(TextRules::readDecimal(TextRules::writeDecimal(result.total)), result.total);
    // On failure, QVERIFY2 prints the actual total text.
    QFETCH(QString, totalStart);
    QVERIFY2(result.totalText().startsWith(totalStart), qPrintable(result.totalText()));
}

// A missing archive gives an empty result and leaves a new file behind.
void TestSummaryCore::missingArchive_isCreatedEmpty()
{
    TempProgramFolder folder;
    const SummaryResult result = Summary::build(folder.file(QStringLiteral("2030.nol")), SummaryPeriod::annual(), 0,
                                                QStringLiteral("2030"));
    QVERIFY(result.lines.isEmpty());
    QVERIFY(folder.exists(QStringLiteral("2030.nol")));
}

// Unlike a missing file, a file under a missing folder makes build throw FileError.
void TestSummaryCore::unreachableFolder_throws()
{
    TempProgramFolder folder;
    QVERIFY_THROWS_EXCEPTION(FileError, Summary::build(folder.file(QStringLiteral("no/such/2026.nol")),
                                                       SummaryPeriod::annual(), 0, QStringLiteral("2026")));
}

// The cases cover a comma decimal separator, a separator at either end, surrounding blanks, signs,
// an exponent, 15 or more significant digits, and values that sit close to a rounding boundary.
void TestSummaryCore::readAmount_agreesWithDecimalReading_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"0,00", "23,75", "0,1", "1234567,89", "999999999999999", "1,000000000000001",
                             "12345678901234567", ",5", "5,", " 7,25 ", "+3", "-2,5", "1E3", "0,3", "0,30000000000001"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// readAmount takes a Latin-1 byte view, returns true for every listed text, and its result is
// compared with the value TextRules::readDecimal reads from the same text.
void TestSummaryCore::readAmount_agreesWithDecimalReading()
{
    QFETCH(QString, text);
    const QByteArray bytes = text.toLatin1();
    double fast = 0;
    QVERIFY(Summary::readAmount(std::string_view(bytes.constData(), size_t(bytes.size())), fast));
    QCOMPARE(fast, TextRules::readDecimal(text)); // bit for bit
}

// A core application without widgets is enough, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestSummaryCore)
#include "tst_summarycore.moc"
