/*
 * Checks the core text rules with Qt data-driven tests. Each *_data slot adds named rows of input
 * and expected output, and the slot of the same name without the suffix fetches one row at a time
 * and compares it. The rows cover cutting substrings, digit checks, rounding, reading and writing
 * decimals with a comma separator, padding money text, turning h:m:s text into seconds, and how
 * PrintCopies picks its preset and job count. Malformed input must throw ConversionError rather
 * than return a value, so the rejecting tables carry only the text column.
 */
#include "core/printcopies.h"
#include "core/textrules.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace TextRules;

// QtTest runs each data slot before the test slot with the matching name, so every *_data slot
// must keep the exact name of its test plus the suffix.
class TestTextRules : public QObject
{
    Q_OBJECT
private slots:
    void cutting_data();
    void cutting();
    void isStrANumber_data();
    void isStrANumber();
    void rounder_data();
    void rounder();
    void readDecimal_data();
    void readDecimal();
    void readDecimal_rejectsMalformed_data();
    void readDecimal_rejectsMalformed();
    void writeDecimal_data();
    void writeDecimal();
    void writesBack_exactlyWhenTheWrittenTextReads_data();
    void writesBack_exactlyWhenTheWrittenTextReads();
    void fixMoneyText_data();
    void fixMoneyText();
    void fixMoneyText_isStableOnItsOwnResult_data();
    void fixMoneyText_isStableOnItsOwnResult();
    void fixMoneyText_malformed_throws();
    void timeStrToSec_data();
    void timeStrToSec();
    void timeDiff_isSymmetricAndNeverNegative();
    void timeStrToSec_malformed_throws_data();
    void timeStrToSec_malformed_throws();
    void printCopies_data();
    void printCopies();
    void printCopies_tooManyDigits_refusedBeforeTheDialog_data();
    void printCopies_tooManyDigits_refusedBeforeTheDialog();
};

// The cutting calls run while the table is built, so each row stores the result already cut and
// cutting() only compares. MidStr counts from 1: on "15/07/2026", start 4 with length 2 takes
// characters 4 and 5, giving "07". A start past the end gives empty text, and a length that runs
// past the end is cut to what is left, giving "bc".
void TestTextRules::cutting_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    // A count larger than the text returns the whole text instead of failing.
    QTest::newRow("left longer than text") << LeftStr("abc", 10) << "abc";
    QTest::newRow("left zero") << LeftStr("abc", 0) << "";
    QTest::newRow("left two") << LeftStr("123", 2) << "12";
    QTest::newRow("mid day") << MidStr("15/07/2026", 1, 2) << "15";
    QTest::newRow("mid month") << MidStr("15/07/2026", 4, 2) << "07";
    QTest::newRow("mid year") << MidStr("15/07/2026", 7, 4) << "2026";
    QTest::newRow("mid past end") << MidStr("abc", 4, 2) << "";
    QTest::newRow("mid runs short") << MidStr("abc", 2, 5) << "bc";
}

void TestTextRules::cutting()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

// Only the digits 0 to 9 count, so blanks, signs and commas all give false, while the empty text
// is accepted as a number.
void TestTextRules::isStrANumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "0123" << true;
    QTest::newRow("leading blank") << " 1" << false;
    QTest::newRow("trailing blank") << "1 " << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("comma") << "1,5" << false;
}

void TestTextRules::isStrANumber()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsStrANumber(text), expected);
}

void TestTextRules::rounder_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("thirds") << 4.0 / 3.0 << 2 << 1.33;
    QTest::newRow("one minute") << 1.0 / 60.0 << 2 << 0.02;
    QTest::newRow("exact half up") << 16.625 << 2 << 16.63;
    QTest::newRow("1.115 just below half") << 1.115 << 2 << 1.11;
    QTest::newRow("2.675 just below half") << 2.675 << 2 << 2.67;
    QTest::newRow("1.005 just below half") << 1.005 << 2 << 1.0;
    QTest::newRow("0.005 just above half") << 0.005 << 2 << 0.01;
    QTest::newRow("whole half") << 2.5 << 0 << 3.0;
    QTest::newRow("whole down") << 0.4 << 0 << 0.0;
    QTest::newRow("negative decimals as zero") << 2.5 << -3 << 3.0;
    // The negative rows fix the exact results expected below zero, such as -1.234 at 2 decimals
    // giving -1.22 and -5.0 at 4 giving -4.9999.
    QTest::newRow("negative value") << -1.234 << 2 << -1.22;
    QTest::newRow("negative four decimals") << -5.0 << 4 << -4.9999;
    QTest::newRow("four decimals") << 1.23456 << 4 << 1.2346;
    QTest::newRow("negative whole half") << -2.5 << 0 << -2.0;
    QTest::newRow("negative below a half") << -0.4 << 0 << 0.0;
    QTest::newRow("negative value, negative decimals") << -1.5 << -2 << -1.0;
    QTest::newRow("exact eighth") << 0.125 << 2 << 0.13;
    // Scaling 1e300 by 100 is still finite, and the row requires the value to come back exactly as
    // it went in.
    QTest::newRow("huge value keeps") << 1e300 << 2 << 1e300;
}

void TestTextRules::rounder()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(Rounder(x, decimals), expected);
}

// The comma is the decimal separator and either side of it may be empty, so "," reads as 0 and
// ",5" as 0.5. Spaces around the number are dropped, and one sign plus an E exponent with its own
// sign are allowed. A result too small for a double reads as 0 instead of failing.
void TestTextRules::readDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("comma alone") << "," << 0.0;
    QTest::newRow("trailing comma") << "5," << 5.0;
    QTest::newRow("leading comma") << ",5" << 0.5;
    QTest::newRow("blanks around") << "  12,5  " << 12.5;
    QTest::newRow("sign") << "-3,25" << -3.25;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("negative exponent") << "2,5e-2" << 0.025;
    QTest::newRow("signed comma alone") << "-," << 0.0;
    QTest::newRow("negative leading comma") << "-,5" << -0.5;
    QTest::newRow("comma with exponent") << ",E5" << 0.0;
    QTest::newRow("trailing comma with exponent") << "5,E2" << 500.0;
    QTest::newRow("signed exponent") << "1e+2" << 100.0;
    QTest::newRow("everything with blanks") << "  -1,5E1  " << -15.0;
    QTest::newRow("leading zeros") << "0005" << 5.0;
    QTest::newRow("underflow reads as zero") << "1E-400" << 0.0;
}

void TestTextRules::readDecimal()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TextRules::readDecimal(text), expected);
}

// Each text here must throw ConversionError. Tabs are not trimmed the way spaces are, a dot is not
// a decimal point, and an exponent needs digits after it. A magnitude beyond a double, such as
// 1E400, is refused, whereas one that underflows reads as 0.
void TestTextRules::readDecimal_rejectsMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("dot") << "12.5";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("letter") << "12a";
    QTest::newRow("inner blank") << "1 2";
    QTest::newRow("bare exponent") << "E5";
    QTest::newRow("exponent without digits") << "5E";
    QTest::newRow("sign only") << "-";
    QTest::newRow("tab before") << "\t5";
    QTest::newRow("tab after") << "5\t";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("exponent sign without digits") << "1E+";
    QTest::newRow("comma in exponent") << "1,5E2,5";
    QTest::newRow("blank before exponent") << "1 E5";
    QTest::newRow("blank after sign") << "- 5";
    // U+2212 is not taken as a sign; only the ASCII '+' and '-' are.
    QTest::newRow("unicode minus") << QStringLiteral("\u22125");
    QTest::newRow("beyond a double") << "1E400";
    QTest::newRow("negative beyond a double") << "-9E999";
}

void TestTextRules::readDecimal_rejectsMalformed()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextRules::readDecimal(text));
}

// Values are written with at most 15 significant digits and a comma separator. They are written
// plainly from 0,00001 up to below 1E15, and in exponent form outside that range. Rounding to 15
// digits comes first, so 0.1 + 0.2 (stored as 0.30000000000000004) writes as 0,3, and
// 999999999999999.9 rounds to 1E15 and switches to exponent form. Negative zero writes as 0 with
// no sign.
void TestTextRules::writeDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 1.5 << "1,5";
    QTest::newRow("thirds rounded") << 0.33 << "0,33";
    QTest::newRow("13.3") << 13.3 << "13,3";
    QTest::newRow("negative") << -2.25 << "-2,25";
    QTest::newRow("ten to fifteen") << 1e15 << "1E15";
    QTest::newRow("tiny") << 0.000001 << "1E-6";
    QTest::newRow("smallest plain") << 0.00001 << "0,00001";
    QTest::newRow("large plain") << 123456789012.5 << "123456789012,5";
    QTest::newRow("sum of doubles keeps 15 digits") << 0.1 + 0.2 << "0,3";
    QTest::newRow("just below 1E15 rounds to it") << 999999999999999.9 << "1E15";
    QTest::newRow("fifteen nines stay plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("negative large") << -1e15 << "-1E15";
    QTest::newRow("large with decimals") << 1.5e20 << "1,5E20";
    QTest::newRow("fifteen digits of a third") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("fifteen digits of two thirds") << 2.0 / 3.0 << "0,666666666666667";
    // This value rounds at 15 digits to exactly 0.00001, so it lands on the plain side of the
    // boundary, while 0.0000099999 stays below it and takes the exponent form.
    QTest::newRow("rounds up to 0.00001") << 0.0000099999999999999995 << "0,00001";
    QTest::newRow("just below 0.00001") << 0.0000099999 << "9,9999E-6";
    QTest::newRow("negative tiny") << -0.0000025 << "-2,5E-6";
    // Past 15 digits the mantissa is rounded, so 123456789012345678 becomes 1,23456789012346E17.
    QTest::newRow("many digits") << 123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("negative zero") << -0.0 << "0";
}

void TestTextRules::writeDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(TextRules::writeDecimal(value), expected);
}

// writesBack must be true exactly when the 15-digit text of the value reads back through
// readDecimal. LargestWritable is the boundary: the next double above it is already refused.
// Infinity and NaN are never writable, in either sign.
void TestTextRules::writesBack_exactlyWhenTheWrittenTextReads_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("writable");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("an ordinary total") << 19.75 << true;
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("1E308") << 1e308 << true;
    QTest::newRow("an amount near the top") << 17976931348E298 << true;
    QTest::newRow("the largest writable") << LargestWritable << true;
    QTest::newRow("the largest writable, negative") << -LargestWritable << true;
    QTest::newRow("just above the largest writable") << std::nextafter(LargestWritable, inf) << false;
    QTest::newRow("just above, negative") << -std::nextafter(LargestWritable, inf) << false;
    // 17976931348E298 + 6231570E291 is exactly the largest double, written
    // with 15 digits rounded up past it.
    QTest::newRow("the largest double as a sum of two amounts") << 17976931348E298 + 6231570E291 << false;
    QTest::newRow("the largest double, negative") << -DBL_MAX << false;
    QTest::newRow("infinity") << inf << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
}

// For a value that cannot be written back, the written text itself must make readDecimal throw.
// The refusal is therefore seen on the text a caller would store, not only through writesBack.
void TestTextRules::writesBack_exactlyWhenTheWrittenTextReads()
{
    QFETCH(double, value);
    QFETCH(bool, writable);
    QCOMPARE(writesBack(value), writable);
    const QString text = TextRules::writeDecimal(value);
    if (!writable) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, TextRules::readDecimal(text));
        return;
    }
    // What is read back is written the same way again, so a total carried as
    // text through any number of steps keeps its text.
    const double again = TextRules::readDecimal(text);
    QVERIFY(writesBack(again));
    QCOMPARE(TextRules::writeDecimal(again), text);
}

// The text is read as readDecimal reads it, rounded to the given decimals, and written back with
// at least two digits after the comma. The rounding gives the same results as Rounder: 1,115
// becomes 1,11 and -1,234 becomes -1,22. At 4 decimals, places past the second stay only when they
// are nonzero, so 2,125 stays 2,125 and 1,5 becomes 1,50.
void TestTextRules::fixMoneyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << "10" << 2 << "10,00";
    QTest::newRow("one decimal") << "13,3" << 2 << "13,30";
    QTest::newRow("four to two") << "24,6912" << 2 << "24,69";
    QTest::newRow("1,115 rounds down") << "1,115" << 2 << "1,11";
    QTest::newRow("tiny to zero") << "0,004" << 2 << "0,00";
    QTest::newRow("four keeps two") << "1,5" << 4 << "1,50";
    QTest::newRow("four keeps four") << "1,2346" << 4 << "1,2346";
    QTest::newRow("five to four") << "1,23456" << 4 << "1,2346";
    QTest::newRow("tiny at four") << "0,00004" << 4 << "0,00";
    QTest::newRow("comma alone") << "," << 2 << "0,00";
    QTest::newRow("trailing comma") << "5," << 2 << "5,00";
    QTest::newRow("leading comma") << ",5" << 2 << "0,50";
    QTest::newRow("blanks around") << "  7  " << 2 << "7,00";
    QTest::newRow("exponent input") << "1E3" << 2 << "1000,00";
    QTest::newRow("negative rounds toward plus") << "-1,234" << 2 << "-1,22";
    QTest::newRow("small negative to zero") << "-0,006" << 2 << "0,00";
    QTest::newRow("negative cent") << "-0,016" << 2 << "-0,01";
    // 99.995 is stored just above the half, so it rounds up and carries into a new whole digit,
    // giving 100,00.
    QTest::newRow("99,995 stored just above half") << "99,995" << 2 << "100,00";
    QTest::newRow("one decimal at four") << "0,1" << 4 << "0,10";
    QTest::newRow("three decimals at four") << "2,125" << 4 << "2,125";
    QTest::newRow("tiny exponent to zero") << "1E-7" << 2 << "0,00";
    // Exponent-form results keep their exponent. A text with no comma gets ",00" appended, giving
    // 1E15,00, while 1,5E20 already has a comma followed by at least two characters and is left as
    // written.
    QTest::newRow("exponent form, whole") << "1E15" << 2 << "1E15,00";
    QTest::newRow("exponent form with decimals") << "1,5E20" << 2 << "1,5E20";
}

void TestTextRules::fixMoneyText()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(FixMoneyText(text, decimals), expected);
}

// Each text is run through FixMoneyText at both 2 and 4 decimals.
void TestTextRules::fixMoneyText_isStableOnItsOwnResult_data()
{
    QTest::addColumn<QString>("text");
    for (const char *t : {"0", "7", "13,3", "99,995", "1234567,891", "0,015", "2,675"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

// Each result must contain a comma with at least two characters after it, and feeding the result
// back in must return it unchanged, so fixing the same text again cannot drift.
void TestTextRules::fixMoneyText_isStableOnItsOwnResult()
{
    QFETCH(QString, text);
    for (int decimals : {2, 4}) {
        const QString once = FixMoneyText(text, decimals);
        QVERIFY(once.contains(QLatin1Char(',')));
        // This counts the characters after the comma as size minus the comma's index minus one;
        // for "13,30" that is 5 - 2 - 1 = 2.
        QVERIFY(once.size() - once.indexOf(QLatin1Char(',')) - 1 >= 2);
        QCOMPARE(FixMoneyText(once, decimals), once);
    }
}

// Malformed text, a tab, and a value beyond a double all throw instead of producing padded text.
void TestTextRules::fixMoneyText_malformed_throws()
{
    QVERIFY_THROWS_EXCEPTION(ConversionError, FixMoneyText("1,2,3", 2));
    QVERIFY_THROWS_EXCEPTION(ConversionError, FixMoneyText("1,2,3", 4));
    // A value beyond a double is refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(ConversionError, FixMoneyText("1E400", 4));
    QVERIFY_THROWS_EXCEPTION(ConversionError, FixMoneyText("\t5", 2));
}

// Three colon-separated whole numbers give hours*3600 + minutes*60 + seconds, so 1:2:3 is 3600 +
// 120 + 3 = 3723 and 09:30:00 is 32400 + 1800 = 34200. Each piece may start with spaces or a sign
// and may have leading zeros, and a negative hour gives a negative total.
void TestTextRules::timeStrToSec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("midnight") << "00:00:00" << 0;
    QTest::newRow("half past nine") << "09:30:00" << 34200;
    QTest::newRow("last minute") << "23:59:00" << 86340;
    QTest::newRow("leading blank in piece") << " 9:05:00" << 32700;
    QTest::newRow("single digits") << "1:2:3" << 3723;
    QTest::newRow("plus sign") << "+1:00:00" << 3600;
    QTest::newRow("negative hour") << "-1:00:00" << -3600;
    QTest::newRow("blanks before every piece") << "  9:  5:  7" << 32707;
    QTest::newRow("leading zeros") << "009:0030:000" << 34200;
}

void TestTextRules::timeStrToSec()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(TimeStrToSec(text), seconds);
}

// TimeDiff gives the distance between two times in seconds whatever their order: 37200 - 32400 =
// 4800 both ways, and 0 for equal times.
void TestTextRules::timeDiff_isSymmetricAndNeverNegative()
{
    QCOMPARE(TimeDiff("09:00:00", "10:20:00"), 4800);
    QCOMPARE(TimeDiff("10:20:00", "09:00:00"), 4800);
    QCOMPARE(TimeDiff("12:00:00", "12:00:00"), 0);
}

// The text needs exactly two colons and digits in each piece. Spaces are allowed only before a
// piece, never inside or after it, and a tab or '$' in front is refused. A piece that does not fit
// in 32 bits throws instead of wrapping around.
void TestTextRules::timeStrToSec_malformed_throws_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one colon") << "09:30";
    QTest::newRow("letter") << "0a:30:00";
    QTest::newRow("empty piece") << ":30:00";
    QTest::newRow("decimal piece") << "09:3,5:00";
    QTest::newRow("third colon") << "09:30:00:00";
    QTest::newRow("trailing blank") << "09:30:00 ";
    QTest::newRow("blank inside piece") << "0 9:30:00";
    QTest::newRow("tab before piece") << "\t9:30:00";
    QTest::newRow("hex piece") << "$9:30:00";
    QTest::newRow("sign without digits") << "-:30:00";
    QTest::newRow("beyond 32 bits") << "99999999999:00:00";
    QTest::newRow("colons only") << "::";
    QTest::newRow("empty") << "";
}

void TestTextRules::timeStrToSec_malformed_throws()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConversionError, TimeStrToSec(text));
}

// Each row gives the typed count, where it was typed, the count the dialog holds when it closes,
// and the expected preset and job count. Through the query only plain digits are taken, anything
// else presets 1, and the jobs follow whatever the dialog holds at close. From the copies field
// the text is trimmed first and its count replaces the dialog's, so 3 with 5 left in the dialog
// still gives 3 jobs, and 0 prints nothing.
void TestTextRules::printCopies_data()
{
    using AskedIn = PrintCopies::AskedIn;
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("dialogAtClose"); // what the attendant leaves in the print dialog
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("jobs");
    const int query = int(AskedIn::Query);
    const int field = int(AskedIn::CopiesField);
    QTest::newRow("query: three kept") << "3" << query << 3 << 3 << 3;
    QTest::newRow("query: changed in the dialog") << "3" << query << 2 << 3 << 2;
    QTest::newRow("query: zero kept prints nothing") << "0" << query << 0 << 0 << 0;
    QTest::newRow("query: empty") << "" << query << 1 << 1 << 1;
    QTest::newRow("query: blanks") << "   " << query << 1 << 1 << 1;
    QTest::newRow("query: blank before the digit") << " 3" << query << 1 << 1 << 1;
    QTest::newRow("query: letter after the digit") << "3a" << query << 1 << 1 << 1;
    QTest::newRow("query: sign") << "-3" << query << 1 << 1 << 1;
    QTest::newRow("field: three kept") << "3" << field << 3 << 3 << 3;
    QTest::newRow("field: the dialog's count is replaced") << "3" << field << 5 << 3 << 3;
    QTest::newRow("field: zero prints nothing") << "0" << field << 1 << 0 << 0;
    QTest::newRow("field: empty") << "" << field << 1 << 1 << 1;
    QTest::newRow("field: read trimmed") << " 3 " << field << 1 << 3 << 3;
    QTest::newRow("field: letter") << "1a" << field << 1 << 1 << 1;
    // INT_MAX itself is accepted; one more is refused in the test below.
    QTest::newRow("field: largest count") << "2147483647" << field << 1 << 2147483647 << 2147483647;
}

// QTEST compares against the preset and jobs columns by name, so those two columns need no QFETCH.
void TestTextRules::printCopies()
{
    QFETCH(QString, asked);
    QFETCH(int, where);
    QFETCH(int, dialogAtClose);
    const PrintCopies copies(asked, PrintCopies::AskedIn(where));
    QTEST(copies.preset(), "preset");
    QTEST(copies.jobs(dialogAtClose), "jobs");
}

void TestTextRules::printCopies_tooManyDigits_refusedBeforeTheDialog_data()
{
    QTest::addColumn<int>("where");
    QTest::newRow("query") << int(PrintCopies::AskedIn::Query);
    QTest::newRow("copies field") << int(PrintCopies::AskedIn::CopiesField);
}

// Counts that do not fit in an int throw from the PrintCopies constructor for both ways of asking,
// before any dialog count comes into play.
void TestTextRules::printCopies_tooManyDigits_refusedBeforeTheDialog()
{
    QFETCH(int, where);
    QVERIFY_THROWS_EXCEPTION(ConversionError, PrintCopies(QStringLiteral("2147483648"), PrintCopies::AskedIn(where)));
    QVERIFY_THROWS_EXCEPTION(ConversionError, PrintCopies(QStringLiteral("99999999999"), PrintCopies::AskedIn(where)));
}

// A core application is enough here because none of these rules needs widgets.
QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
