/*
 * Checks the card's figures: computeAmount turns start and end times into an hours text and rate x
 * hours + extras into a total, writing rate and extras back as two-decimal comma texts, while
 * normaliseTimeField and computeHours tidy or reset time fields. Each test builds CardFigures from
 * hh:mm texts, runs one computation and compares the texts it leaves, so expected values are
 * exactly what the card shows.
 */
#include "core/computation.h"
#include "core/textrules.h"

#include <QTest>

using Computation::computeAmount;
using Computation::computeHours;

namespace {
// Splits each hh:mm text at the colon, so ab:00 gives ab and 00; rate and extras are copied as
// typed and the hours and total fields are not set.
CardFigures figures(const QString &start, const QString &end, const QString &rate, const QString &extras)
{
    CardFigures f;
    f.oreInizio = start.section(QLatin1Char(':'), 0, 0);
    f.minInizio = start.section(QLatin1Char(':'), 1, 1);
    f.oreFine = end.section(QLatin1Char(':'), 0, 0);
    f.minFine = end.section(QLatin1Char(':'), 1, 1);
    f.tariffa = rate;
    f.accessori = extras;
    return f;
}
} // namespace

class TestComputation : public QObject
{
    Q_OBJECT
private slots:
    void amount_workedExamples_data();
    void amount_workedExamples();
    void amount_secondPressChangesNothing_data();
    void amount_secondPressChangesNothing();
    void normaliseTimeField_data();
    void normaliseTimeField();
    void hours_badTime_resetsTimesAndKeepsTotal();
    void amount_emptyFields_takeDefaults();
    void amount_badHoursText_resetsAllFigures();
    void amount_hugeHandEditedFigures_doNotOverflow();
    void amount_totalAtTheTopOfTheNumbers_isWrittenOnlyWhenItReadsBack_data();
    void amount_totalAtTheTopOfTheNumbers_isWrittenOnlyWhenItReadsBack();
};

void TestComputation::amount_workedExamples_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("extras");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rateAfter");
    QTest::addColumn<QString>("extrasAfter");
    QTest::addColumn<bool>("focusStart");

    // Hours are rounded to two decimals before the product: 80 minutes are 1,333 hours shown as
    // 1,33, and 1,33 x 10,00 gives 13,30, not 13,33; trailing zeros of the hours text are dropped,
    // as in 2 and 0.
    QTest::newRow("amount uses rounded hours") << "09:00" << "10:20" << "10,00" << "0,00" << "1,33" << "13,30" << "10,00" << "0,00" << false;
    QTest::newRow("twenty minutes") << "10:00" << "10:20" << "10,00" << "0,00" << "0,33" << "3,30" << "10,00" << "0,00" << false;
    QTest::newRow("extras one decimal") << "09:00" << "11:30" << "8,50" << "2,5" << "2,5" << "23,75" << "8,50" << "2,50" << false;
    QTest::newRow("rate 9,99") << "10:00" << "11:07" << "9,99" << "0,00" << "1,12" << "11,19" << "9,99" << "0,00" << false;
    // 11,5 hours x 3,75 is 43,125, the extras round to 1,23, and the sum 44,355 rounds half up to
    // 44,36.
    QTest::newRow("half cent rounds up") << "08:15" << "19:45" << "3,75" << "1,2346" << "11,5" << "44,36" << "3,75" << "1,23" << false;
    QTest::newRow("one minute") << "00:00" << "00:01" << "10,00" << "0,00" << "0,02" << "0,20" << "10,00" << "0,00" << false;
    // The rate is brought to the cents it is stored with before it is multiplied.
    QTest::newRow("four-decimal rate") << "10:00" << "12:00" << "12,3456" << "0,00" << "2" << "24,70" << "12,35" << "0,00" << false;
    // Equal times give 0 hours and the extras alone; an end before the start, midnight included,
    // also gives 0 hours but asks for focus on the start hour.
    QTest::newRow("equal times") << "10:00" << "10:00" << "10,00" << "5,00" << "0" << "5,00" << "10,00" << "5,00" << false;
    QTest::newRow("end before start") << "14:00" << "09:30" << "10,00" << "1,50" << "0" << "1,50" << "10,00" << "1,50" << true;
    QTest::newRow("no rollover at midnight") << "22:00" << "00:00" << "10,00" << "0,00" << "0" << "0,00" << "10,00" << "0,00" << true;
    QTest::newRow("hundredths exact") << "10:00" << "10:17" << "0,50" << "0,00" << "0,28" << "0,14" << "0,50" << "0,00" << false;
    // Rounder takes a negative -1,00 to -0,99; the sum 0,003 - 0,99 = -0,987 is
    // rounded as a whole to -0,98 (rounding the product alone would give -0,99).
    QTest::newRow("negative extras round with the sum") << "10:00" << "10:18" << "0,01" << "-1,00" << "0,3" << "-0,98" << "0,01" << "-0,99" << false;
    // Hour 24 and minute 60 are read as 00, so 24:00 to 02:00 is two hours.
    QTest::newRow("hour 24 becomes 00") << "24:00" << "02:00" << "10,00" << "0,00" << "2" << "20,00" << "10,00" << "0,00" << false;
    QTest::newRow("minute 60 becomes 00") << "10:60" << "11:00" << "10,00" << "0,00" << "1" << "10,00" << "10,00" << "0,00" << false;
}

// QTEST compares each field left in f with the column of that name in the current row.
void TestComputation::amount_workedExamples()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, rate);
    QFETCH(QString, extras);
    CardFigures f = figures(start, end, rate, extras);
    const auto outcome = computeAmount(f);
    QTEST(f.totOre, "hours");
    QTEST(f.totale, "amount");
    QTEST(f.tariffa, "rateAfter");
    QTEST(f.accessori, "extrasAfter");
    QTEST(outcome.focusStartHour, "focusStart");
}

void TestComputation::amount_secondPressChangesNothing_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("extras");
    QTest::newRow("four-decimal rate") << "12,3456" << "0,00";
    QTest::newRow("four-decimal extras") << "3,75" << "1,2346";
    QTest::newRow("half-cent product") << "0,29" << "0,005";
}

// The first pass stores rate and extras rounded to cents, so a second pass must read the same
// numbers back and produce the same total.
void TestComputation::amount_secondPressChangesNothing()
{
    QFETCH(QString, rate);
    QFETCH(QString, extras);
    CardFigures f = figures("08:15", "19:45", rate, extras);
    computeAmount(f);
    const CardFigures first = f;
    computeAmount(f);
    QCOMPARE(f.totale, first.totale);
    QCOMPARE(f.tariffa, first.tariffa);
    QCOMPARE(f.accessori, first.accessori);
}

// Hour limit 23, minute limit 59: empty or blank text becomes 00, one digit is padded, a number
// over the limit becomes 00, 123 keeps 12, and text with a blank among digits or a comma is left
// alone.
void TestComputation::normaliseTimeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::newRow("empty") << "" << "00" << "00";
    QTest::newRow("blanks") << "  " << "00" << "00";
    QTest::newRow("one digit") << "7" << "07" << "07";
    QTest::newRow("three digits") << "123" << "12" << "12";
    QTest::newRow("23") << "23" << "23" << "23";
    QTest::newRow("24") << "24" << "00" << "24";
    QTest::newRow("59") << "59" << "00" << "59";
    QTest::newRow("60") << "60" << "00" << "00";
    QTest::newRow("blank then digit stays") << " 7" << " 7" << " 7";
    QTest::newRow("digit then blank stays") << "7 " << "7 " << "7 ";
    QTest::newRow("one blank") << " " << "00" << "00";
    QTest::newRow("comma reads as a number") << "1," << "1," << "1,";
}

void TestComputation::normaliseTimeField()
{
    QFETCH(QString, text);
    QTEST(Computation::normaliseTimeField(text, 23), "hour");
    QTEST(Computation::normaliseTimeField(text, 59), "minute");
}

// A start hour that is no number resets all four time fields to 00 but leaves the hours total as
// it was.
void TestComputation::hours_badTime_resetsTimesAndKeepsTotal()
{
    CardFigures f = figures("1x:00", "10:00", "", "");
    f.totOre = QStringLiteral("3,5");
    computeHours(f);
    QCOMPARE(f.oreInizio, QStringLiteral("00"));
    QCOMPARE(f.minInizio, QStringLiteral("00"));
    QCOMPARE(f.oreFine, QStringLiteral("00"));
    QCOMPARE(f.minFine, QStringLiteral("00"));
    QCOMPARE(f.totOre, QStringLiteral("3,5"));
}

// An empty rate or extras counts as zero and is written as 0,00: two hours at 10,00 give 20,00,
// and no rate with extras 4,5 gives 4,50.
void TestComputation::amount_emptyFields_takeDefaults()
{
    CardFigures noExtras = figures("09:00", "11:00", "10,00", "");
    computeAmount(noExtras);
    QCOMPARE(noExtras.accessori, QStringLiteral("0,00"));
    QCOMPARE(noExtras.totale, QStringLiteral("20,00"));

    CardFigures noRate = figures("09:00", "11:00", "", "4,5");
    computeAmount(noRate);
    QCOMPARE(noRate.tariffa, QStringLiteral("0,00"));
    QCOMPARE(noRate.totale, QStringLiteral("4,50"));
}

void TestComputation::amount_badHoursText_resetsAllFigures()
{
    // A time that is not a number keeps the hours label's text, which is no number either.
    CardFigures f = figures("ab:00", "10:00", "10,00", "2,00");
    // With hours text tre there is nothing to multiply, so rate, hours, extras and total all go
    // back to their zero texts.
    f.totOre = QStringLiteral("tre");
    f.totale = QStringLiteral("99,00");
    computeAmount(f);
    QCOMPARE(f.tariffa, QStringLiteral("0,00"));
    QCOMPARE(f.totOre, QStringLiteral("0"));
    QCOMPARE(f.accessori, QStringLiteral("0,00"));
    QCOMPARE(f.totale, QStringLiteral("0,00"));
}

void TestComputation::amount_hugeHandEditedFigures_doNotOverflow()
{
    // Times that are no numbers keep the hours label's text, here a huge one from
    // a hand-edited file: rate x hours is beyond exact cents and must not wrap.
    CardFigures f = figures("ab:00", "10:00", "99999999999,99", "0,00");
    // 99999999999 hours x 99999999999,99 is about 9,9999999998E21, so the total is written in
    // exponent form with its leading digits kept.
    f.totOre = QStringLiteral("99999999999");
    computeAmount(f);
    QCOMPARE(f.totOre, QStringLiteral("99999999999"));
    QVERIFY2(f.totale.startsWith(QStringLiteral("9,9999999998")) && f.totale.contains(QStringLiteral("E21")),
             qPrintable(f.totale));
}

void TestComputation::amount_totalAtTheTopOfTheNumbers_isWrittenOnlyWhenItReadsBack_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("extras");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rateAfter");

    // The largest double is about 1,7976931348623157E308: 1,7976931348E308 lies below it and is
    // written, while 1E308 + 1E308 exceeds every double and resets rate and total.
    QTest::newRow("a total near the largest double is kept")
        << "17976931348E298" << "0" << "1,7976931348E308" << "1,7976931348E308";
    // The sum is exactly the largest double, whose 15 digits round past it.
    QTest::newRow("a total whose text would round past the largest double resets the figures")
        << "17976931348E298" << "6231570E291" << "0,00" << "0,00";
    QTest::newRow("a total past every double resets the figures") << "1E308" << "1E308" << "0,00" << "0,00";
}

// Each row also reads the written total back with readDecimal, so the stored text has to read as a
// number.
void TestComputation::amount_totalAtTheTopOfTheNumbers_isWrittenOnlyWhenItReadsBack()
{
    QFETCH(QString, rate);
    QFETCH(QString, extras);
    CardFigures f = figures("09:00", "10:00", rate, extras);
    computeAmount(f);
    QTEST(f.totale, "amount");
    QTEST(f.tariffa, "rateAfter");
    // The total is stored and summed later: its text must read as a number.
    TextRules::readDecimal(f.totale);
}

// Builds main without a GUI application; the moc output is included for the Q_OBJECT class
// declared here.
QTEST_GUILESS_MAIN(TestComputation)
#include "tst_computation.moc"
