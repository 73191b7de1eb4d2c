/*
 * Tests the yearly takings statistics: the month sums read from an archive file, the statistics
 * window driven by clicks and keys, the chart drawing itself, and printing. Archive bytes are
 * built from "dd/mm/yyyy|amount" strings with ArchiveFixture. Chart drawing is checked by
 * rendering into a QImage and counting pixels of a colour, or dark pixels one image adds over
 * another. Each test function gets a fresh clock fixed at 1 September 2026 and a freshly started
 * program, made in init and released in cleanup in reverse order, and works through the window
 * pointers frmAvvio and frmStatistiche.
 */
#include "app/TfrmAvvio.h"
#include "platform/TfrmGuida.h"
#include "archive/TfrmStatistiche.h"
#include "archive/takingschart.h"
#include "tests/support/archivefixture.h"
#include "core/monthtakings.h"
#include "core/textrules.h"
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "platform/focusglow.h"
#include "tests/app/startupfixture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using ArchiveFixture::archiveBytes;
using ArchiveFixture::archived;

namespace {

// Same year as the clock set in init; the year field starts with it, as
// startTile_showsYearPage_closeLeadsBack checks.
const QString Year = QStringLiteral("2026");

// "dd/mm/yyyy|amount" per record.
QByteArray archiveOf(const QStringList &records)
{
    // Every record gets the same place and name, so only date and amount vary between rows; an
    // empty date part, as in "|50,00", gives a record with no date.
    QList<TRecordScheda> list;
    for (const QString &r : records) {
        const QStringList parts = r.split(QLatin1Char('|'));
        list.append(archived(QStringLiteral("Ombrellone n. 7"), parts.at(0), QStringLiteral("Rossi"), parts.at(1)));
    }
    return archiveBytes(list);
}

// Takes 1-based month numbers: months({{7, 16}}) gives twelve zeros except index 6, which holds
// 16; an empty set gives an all-zero year.
QList<double> months(std::initializer_list<std::pair<int, double>> set)
{
    QList<double> values(12, 0.0);
    for (const auto &[month, value] : set)
        values[month - 1] = value;
    return values;
}

// Builds chart content without the window, from the chart's own title, foot and legend texts, the
// month names and the form's MonthColours table, so drawing can be tested alone.
TakingsChart::Content chartOf(TakingsChart::SeriesType type, const QList<double> &values)
{
    TakingsChart::Content content;
    content.type = type;
    content.title = TakingsChart::Title;
    content.foot = TakingsChart::Foot;
    content.legendTitle = TakingsChart::LegendTitle;
    // Point m pairs month m's value with its name and its colour from the table, in calendar
    // order.
    for (int m = 0; m < 12; ++m)
        content.points.append({values.at(m), MonthTakings::monthNames().at(m), TfrmStatistiche::MonthColours[m]});
    return content;
}

// The chart fills the whole image over a white ground; the default size is the one
// chart_drawsAtAnySize lists first.
QImage render(const TakingsChart::Content &content, QSize size = QSize(945, 486))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TakingsChart::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), content);
    return image;
}

// Format_RGB32 keeps one 32-bit QRgb per pixel, so a scan line can be read as QRgb; the top byte
// is masked off on both sides so only red, green and blue are compared.
int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

// Near black: all three channels below 90, so edge pixels mixed with a light fill still count.
bool dark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// Dark pixels drawn in `a` where `b` has something else: the outlines `a` adds.
int darkAdded(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) != b.pixel(x, y) && dark(a.pixel(x, y))) ? 1 : 0;
    return n;
}

// Runs the pdfinfo command-line tool and reads its "Page size: W x H" line; if the tool is missing
// or prints no such line, an empty size comes back and the landscape check then fails.
QSizeF pdfPageSize(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

// Qt Test runs the private slots in their declared order, with init and cleanup around each test
// function and each of its data rows.
class TestChart : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test function.
    void initTestCase() { Appearance::init(); }
    void init();
    void cleanup();

    void monthSums_data();
    void monthSums();
    void monthSums_missingArchiveCreatedEmpty();

    void startTile_showsYearPage_closeLeadsBack();
    void apri_showsTwelveColouredMonths();
    void apri_refusesYearNotFourDigits_data();
    void apri_refusesYearNotFourDigits();
    void yearField_takesDigitsOnlyAndFour();
    void yearField_pastedNonDigitsRefused();
    void unreadableAmounts_chartSaysHowMany();
    void chartType_keptAcrossCloseAndReopen();
    void help_fromBothPictures_data();
    void help_fromBothPictures();
    void statusLine_tellsWhatIsUnderTheMouse();

    void bars_showMonthColoursAndOutlineWhiteMarch();
    void pie_outlinesEverySliceAndDrawsEmptyYear();
    void chart_drawsAtAnySize_data();
    void chart_drawsAtAnySize();

    void print_oneLandscapeJobPerCopy_data();
    void print_oneLandscapeJobPerCopy();
    void print_stopsWhenCancelled_data();
    void print_stopsWhenCancelled();
    void print_copiesTooLargeForANumber_showsTheFailure();

private:
    void openYear(const QString &year);
    // Looked up by object name on every call, so it always finds the chart of the current form.
    TakingsChart *chart() const { return part<TakingsChart>(frmStatistiche, "ChartStats"); }

    QScopedPointer<ScopedClock> m_clock;
    QScopedPointer<StartedProgram> m_program;
};

void TestChart::init()
{
    // The clock is set before the program starts, so the program starts with the date 1 September
    // 2026 and the year field shows 2026.
    m_clock.reset(new ScopedClock(QDate(2026, 9, 1)));
    m_program.reset(new StartedProgram);
}

void TestChart::cleanup()
{
    // Released in the reverse order of creation: the program goes before the clock it was started
    // under.
    m_program.reset();
    m_clock.reset();
}

// setText places the text as given, so the rows of apri_refusesYearNotFourDigits reach the Apri
// button with text that typing or insert would not leave in the field.
void TestChart::openYear(const QString &year)
{
    frmStatistiche->show();
    part<QLineEdit>(frmStatistiche, "txtAnno")->setText(year);
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnApri"), Qt::LeftButton);
}

// Each row gives archive records, the twelve month values expected and how many amounts of the
// year count as unreadable.
void TestChart::monthSums_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<int>("unreadable");

    // Amounts use a decimal comma: 10,40 + 5,20 = 15,60, which July shows as 16.
    QTest::newRow("two July amounts, 15,60 rounds up")
        << QStringList{"03/07/2026|10,40", "28/07/2026|5,20"} << months({{7, 16}}) << 0;
    // Halves round up: 12,50 gives 13 in January, 12,49 gives 12 in February.
    QTest::newRow("half a euro up, just under it down")
        << QStringList{"01/01/2026|12,50", "01/02/2026|12,49"} << months({{1, 13}, {2, 12}}) << 0;
    // 48,03 + 40,48 + 4,99 sums to 93,4999... in binary; carried as the text "93,5"
    // it rounds to 94.
    QTest::newRow("running sum carried as text")
        << QStringList{"02/03/2026|48,03", "09/03/2026|40,48", "30/03/2026|4,99"} << months({{3, 94}}) << 0;
    // Only the 2026 record with a date counts, so August holds 1.
    QTest::newRow("other year and missing date left out")
        << QStringList{"05/08/2025|100,00", "|50,00", "05/08/2026|1,00"} << months({{8, 1}}) << 0;
    // Day and month need two digits and a month from 01 to 12; all four records are left out
    // without being counted unreadable.
    QTest::newRow("one-digit day or month left out")
        << QStringList{"5/08/2026|10,00", "05/8/2026|10,00", "01/13/2026|5,00", "01/00/2026|5,00"} << months({}) << 0;
    // Of the 2026 records "abc", the empty amount and "1.5" with a dot make 3; "xyz" belongs to
    // 2025 and is not counted.
    QTest::newRow("unreadable amounts of the year counted, others ignored")
        << QStringList{"10/09/2026|abc", "11/09/2026|", "12/09/2026|3,00", "10/09/2025|xyz", "10/10/2026|1.5"}
        << months({{9, 3}}) << 3;
    // 1E400 is past every double and counts once; in May 1E308 + 1E308 would pass the largest
    // double, so the second counts and May stays at 1e308: 2 in all, June holds 4.
    QTest::newRow("an amount or a month's sum beyond every number counted as unreadable")
        << QStringList{"01/06/2026|1E400", "02/06/2026|4,00", "03/05/2026|1E308", "04/05/2026|1E308"}
        << months({{5, 1e308}, {6, 4}}) << 2;
    // 17976931348E298 + 6231570E291 is exactly the largest double, and
    // -179769313E300 - 48623155E292 close to its negative: the 15 digits of either
    // sum round past every double, so the second amount is left out.
    QTest::newRow("a month's sum whose text would round past the largest double counted as unreadable")
        << QStringList{"01/08/2026|17976931348E298", "02/08/2026|6231570E291", "03/08/2026|1",
                       "01/09/2026|-179769313E300", "02/09/2026|-48623155E292", "03/07/2026|5,00"}
        << months({{7, 5}, {8, 17976931348E298}, {9, -179769313E300}}) << 2;
    // 1,5E1 gives 15; 10 + (-2,00) gives 8; 1234567890123,45 rounds to 1234567890123.
    QTest::newRow("exponent, whole and negative amounts")
        << QStringList{"01/10/2026|1,5E1", "02/11/2026|10", "03/11/2026|-2,00", "04/12/2026|1234567890123,45"}
        << months({{10, 15}, {11, 8}, {12, 1234567890123}}) << 0;
}

void TestChart::monthSums()
{
    QFETCH(QStringList, records);
    QFETCH(QList<double>, expected);
    QFETCH(int, unreadable);
    // A folder of its own, apart from the started program's, since fromArchive is given the file
    // path directly.
    TempProgramFolder folder;
    folder.write(QStringLiteral("2026.nol"), archiveOf(records));
    const MonthTakings takings = MonthTakings::fromArchive(folder.file(QStringLiteral("2026.nol")), Year);
    for (int m = 0; m < 12; ++m) {
        QCOMPARE(takings.values[m], expected.at(m));
        // The window draws what it reads back from the month's label.
        QCOMPARE(TextRules::readDecimal(takings.texts[m]), takings.values[m]);
    }
    // Only the year's unreadable amounts are counted, whatever month they fall in.
    QCOMPARE(takings.unreadable, unreadable);
}

// Opening a year with no archive creates an empty file, and every month reads 0 with the label
// text "0".
void TestChart::monthSums_missingArchiveCreatedEmpty()
{
    TempProgramFolder folder;
    const MonthTakings takings = MonthTakings::fromArchive(folder.file(QStringLiteral("2031.nol")), QStringLiteral("2031"));
    QVERIFY(folder.exists(QStringLiteral("2031.nol")));
    QCOMPARE(folder.read(QStringLiteral("2031.nol")).size(), 0);
    for (int m = 0; m < 12; ++m) {
        QCOMPARE(takings.values[m], 0.0);
        QCOMPARE(takings.texts[m], QStringLiteral("0"));
    }
}

// The statistics picture on the start form hides it and shows the year page, with the chart
// container still hidden; imgEsci leads back to the start form.
void TestChart::startTile_showsYearPage_closeLeadsBack()
{
    frmAvvio->show();
    QTest::mouseClick(part<ClickablePicture>(frmAvvio, "btnStatistiche"), Qt::LeftButton);
    QVERIFY(frmStatistiche->isVisible());
    QVERIFY(!frmAvvio->isVisible());
    QVERIFY(part<QWidget>(frmStatistiche, "panAvvio")->isVisible());
    QVERIFY(!part<QWidget>(frmStatistiche, "panContainer")->isVisible());
    QCOMPARE(textOf(frmStatistiche, "txtAnno"), Year);
    QCOMPARE(frmStatistiche->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Statistiche incassi annuali"));
    QTest::mouseClick(part<ClickablePicture>(frmStatistiche, "imgEsci"), Qt::LeftButton);
    QVERIFY(!frmStatistiche->isVisible());
    QVERIFY(frmAvvio->isVisible());
}

// July holds 10,40 + 5,20 rounded to 16, March 7 and January 0; points are indexed from 0, so July
// is 6, March 2 and September 8.
void TestChart::apri_showsTwelveColouredMonths()
{
    m_program->folder.write(QStringLiteral("2026.nol"), archiveOf({"03/07/2026|10,40", "28/07/2026|5,20", "15/03/2026|7,00"}));
    openYear(Year);
    QVERIFY(part<QWidget>(frmStatistiche, "panContainer")->isVisible());
    QVERIFY(!part<QWidget>(frmStatistiche, "panAvvio")->isVisible());
    QCOMPARE(textOf(frmStatistiche, "lblTitolo"), QStringLiteral("Rappresentazione grafica degli incassi dell'anno 2026."));
    QCOMPARE(textOf(frmStatistiche, "lblFile"), m_program->folder.file(QStringLiteral("2026.nol")));
    QCOMPARE(textOf(frmStatistiche, "memLuglio"), QStringLiteral("16"));
    QCOMPARE(textOf(frmStatistiche, "memMarzo"), QStringLiteral("7"));
    QCOMPARE(textOf(frmStatistiche, "memGennaio"), QStringLiteral("0"));
    const QList<TakingsChart::Point> points = chart()->points();
    QCOMPARE(points.size(), 12);
    QCOMPARE(points.at(6).label, QStringLiteral("Luglio"));
    QCOMPARE(points.at(6).value, 16.0);
    QCOMPARE(points.at(6).colour, QColor(0x00, 0xFF, 0x00));
    QCOMPARE(points.at(2).colour, QColor(Qt::white));
    QCOMPARE(points.at(8).colour, QColor(0xF0, 0xFB, 0xFF));
    QCOMPARE(points.at(11).label, QStringLiteral("Dicembre"));
    // No unreadable amounts, so the chart carries no note and no message was shown.
    QVERIFY(chart()->content().note.isEmpty());
    QVERIFY(m_program->messages.shown.isEmpty());
}

void TestChart::apri_refusesYearNotFourDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("three digits") << QStringLiteral("202");
    QTest::newRow("empty") << QString();
    QTest::newRow("pasted letters") << QStringLiteral("20a6");
    QTest::newRow("pasted path") << QStringLiteral("../x");
    QTest::newRow("blank inside four") << QStringLiteral(" 202");
}

// Every refused year warns, keeps the year page, leaves the file label empty and creates no
// archive, unlike monthSums_missingArchiveCreatedEmpty, so the check comes before any archive is
// opened.
void TestChart::apri_refusesYearNotFourDigits()
{
    QFETCH(QString, typed);
    openYear(typed);
    QCOMPARE(m_program->messages.lastType(), Messages::Type::Warning);
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    QVERIFY(part<QWidget>(frmStatistiche, "panAvvio")->isVisible());
    QCOMPARE(textOf(frmStatistiche, "lblFile"), QString());
    QCOMPARE(QDir(m_program->folder.path()).entryList(QStringList{QStringLiteral("*.nol")}), QStringList());
}

// The window is made active so setFocus takes effect and focusWidget reports the field; focusing
// it lights the glow effect.
void TestChart::yearField_takesDigitsOnlyAndFour()
{
    frmStatistiche->show();
    QApplication::setActiveWindow(frmStatistiche);
    auto *field = part<QLineEdit>(frmStatistiche, "txtAnno");
    field->setFocus();
    QVERIFY(part<FocusGlow>(frmStatistiche, "effAnno")->isLit());
    field->clear();
    // Letters, the dash and the blank are dropped, and "9" after the fourth digit is refused,
    // leaving "2027".
    QTest::keyClicks(field, QStringLiteral("2a0-2 7x9"));
    QCOMPARE(field->text(), QStringLiteral("2027"));
    // Return moves focus to the Apri button and puts out the glow, but does not open the year yet.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part<QWidget>(frmStatistiche, "btnApri"));
    QVERIFY(!part<FocusGlow>(frmStatistiche, "effAnno")->isLit());
    QVERIFY(part<QWidget>(frmStatistiche, "panAvvio")->isVisible());
    // The chain goes on through the button: a second Return opens the year.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(part<QWidget>(frmStatistiche, "panContainer")->isVisible());
}

// insert goes through the field's input check, which refuses "../x" as a whole rather than keeping
// parts of it.
void TestChart::yearField_pastedNonDigitsRefused()
{
    frmStatistiche->show();
    auto *field = part<QLineEdit>(frmStatistiche, "txtAnno");
    field->clear();
    field->insert(QStringLiteral("../x"));
    QCOMPARE(field->text(), QString());
    field->insert(QStringLiteral("1999"));
    QCOMPARE(field->text(), QStringLiteral("1999"));
}

// "dieci" and "x" cannot be read, so July holds 5 and the chart's note gives the count of 2.
void TestChart::unreadableAmounts_chartSaysHowMany()
{
    m_program->folder.write(QStringLiteral("2026.nol"), archiveOf({"03/07/2026|dieci", "04/07/2026|5,00", "05/07/2026|x"}));
    openYear(Year);
    QVERIFY(part<QWidget>(frmStatistiche, "panContainer")->isVisible());
    QCOMPARE(textOf(frmStatistiche, "memLuglio"), QStringLiteral("5"));
    QVERIFY2(chart()->content().note.contains(QStringLiteral("2 schede")), qPrintable(chart()->content().note));
}

// The chosen chart type lives on across closing and reopening the window, while the chart points
// are cleared on close.
void TestChart::chartType_keptAcrossCloseAndReopen()
{
    openYear(Year);
    QCOMPARE(chart()->seriesType(), TakingsChart::SeriesType::Bar);
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnTorta"), Qt::LeftButton);
    QCOMPARE(chart()->seriesType(), TakingsChart::SeriesType::Pie);
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnEsci"), Qt::LeftButton);
    QVERIFY(frmAvvio->isVisible());
    frmStatistiche->show();
    QVERIFY(part<QWidget>(frmStatistiche, "panAvvio")->isVisible());
    QVERIFY(chart()->points().isEmpty());
    // No archive is written for 2025, so it opens empty but still with twelve points.
    openYear(QStringLiteral("2025"));
    QCOMPARE(chart()->seriesType(), TakingsChart::SeriesType::Pie);
    QCOMPARE(chart()->points().size(), 12);
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnBarre"), Qt::LeftButton);
    QCOMPARE(chart()->seriesType(), TakingsChart::SeriesType::Bar);
}

void TestChart::bars_showMonthColoursAndOutlineWhiteMarch()
{
    // July's bar is counted in pure green; the second count looks for pure red with January's bar
    // present.
    const QImage july = render(chartOf(TakingsChart::SeriesType::Bar, months({{7, 120}, {1, 40}})));
    QVERIFY(pixelsOf(july, qRgb(0x00, 0xFF, 0x00)) > 500);
    QVERIFY(pixelsOf(july, qRgb(0xFF, 0x00, 0x00)) > 100);

    // March is white: its bar shows by its outline against the empty year.
    const QImage march = render(chartOf(TakingsChart::SeriesType::Bar, months({{3, 120}})));
    // The empty year is the baseline with the same axes and texts, so what March adds over it is
    // the bar's outline.
    const QImage none = render(chartOf(TakingsChart::SeriesType::Bar, months({})));
    QVERIFY2(darkAdded(march, none) > 300, qPrintable(QString::number(darkAdded(march, none))));
    // September's nearly white colour also needs its outline to show.
    const QImage september = render(chartOf(TakingsChart::SeriesType::Bar, months({{9, 120}})));
    QVERIFY(darkAdded(september, none) > 300);
}

void TestChart::pie_outlinesEverySliceAndDrawsEmptyYear()
{
    // July is 300 of 400, three quarters of the pie.
    const QImage july = render(chartOf(TakingsChart::SeriesType::Pie, months({{7, 300}, {8, 100}})));
    QVERIFY(pixelsOf(july, qRgb(0x00, 0xFF, 0x00)) > 2000);

    // March and September, white and nearly white, still part along a dark edge.
    const QImage halves = render(chartOf(TakingsChart::SeriesType::Pie, months({{3, 50}, {9, 50}})));
    // March alone fills the whole disc, so the dark pixels the two halves add are the edge
    // dividing the slices.
    const QImage whole = render(chartOf(TakingsChart::SeriesType::Pie, months({{3, 100}})));
    QVERIFY(darkAdded(halves, whole) > 40);

    // A year with no takings: an empty pie with its outline, and no slice colour.
    const QImage empty = render(chartOf(TakingsChart::SeriesType::Pie, months({})));
    // The same texts drawn as bars with no points: comparing the empty pie with this leaves only
    // the pie's outline.
    const QImage blank = [] {
        TakingsChart::Content c = chartOf(TakingsChart::SeriesType::Pie, months({}));
        c.type = TakingsChart::SeriesType::Bar;
        c.points.clear();
        return render(c);
    }();
    QVERIFY(darkAdded(empty, blank) > 300);
}

void TestChart::chart_drawsAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("type");
    // Sizes run from the usual one down to 1x1 and up to 2000x1200, each drawn as bars and as a
    // pie.
    for (const QSize size : {QSize(945, 486), QSize(300, 200), QSize(60, 40), QSize(2000, 1200), QSize(1, 1)}) {
        QTest::addRow("bars %dx%d", size.width(), size.height()) << size << int(TakingsChart::SeriesType::Bar);
        QTest::addRow("pie %dx%d", size.width(), size.height()) << size << int(TakingsChart::SeriesType::Pie);
    }
}

// Passes when drawing finishes at every size, for a year with a large, a small and a negative
// month and for an empty year.
void TestChart::chart_drawsAtAnySize()
{
    QFETCH(QSize, size);
    QFETCH(int, type);
    const auto t = TakingsChart::SeriesType(type);
    render(chartOf(t, months({{1, 99999}, {6, 1}, {7, 123456}, {12, -20}})), size);
    render(chartOf(t, months({})), size);
}

void TestChart::print_oneLandscapeJobPerCopy_data()
{
    // answer is what the copies prompt receives; dialogCopies is what the print dialog sets, 0
    // leaving the count as preset; preset is the count the dialog is opened with; jobs the PDF
    // jobs expected.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("dialogCopies");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("jobs");
    QTest::newRow("three copies") << QStringLiteral("3") << 0 << 3 << 3;
    QTest::newRow("letters print once") << QStringLiteral("3a") << 0 << 1 << 1;
    QTest::newRow("blanks print once") << QStringLiteral(" 3") << 0 << 1 << 1;
    QTest::newRow("empty prints once") << QString() << 0 << 1 << 1;
    // The dialog's 2 overrides the preset 3.
    QTest::newRow("the dialog's count wins") << QStringLiteral("3") << 2 << 3 << 2;
}

void TestChart::print_oneLandscapeJobPerCopy()
{
    QFETCH(QString, answer);
    QFETCH(int, dialogCopies);
    QFETCH(int, preset);
    QFETCH(int, jobs);
    m_program->folder.write(QStringLiteral("2026.nol"), archiveOf({"03/07/2026|10,40"}));
    openYear(Year);
    QTemporaryDir out;
    PdfPrintService printer(out.path());
    printer.dialogCopies = dialogCopies;
    ScriptedInputQuery query;
    query.answer = answer;
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnStampa"), Qt::LeftButton);
    // With no answer queued the confirmation still goes ahead, and the copies prompt is asked
    // once.
    QCOMPARE(m_program->messages.shown.first().text, QStringLiteral("Si vuole stampare il presente grafico statistico?"));
    QCOMPARE(query.prompts, QStringList{QStringLiteral("Copie:")});
    QCOMPARE(printer.presetCopiesSeen, preset);
    QCOMPARE(printer.jobs.size(), jobs);
    QCOMPARE(printer.jobNames, QStringList(jobs, QStringLiteral("Grafico incassi 2026")));
    // Each copy is its own job of one copy and one landscape page, carrying the title, a month
    // name and the rounding note.
    for (int i = 0; i < jobs; ++i) {
        QCOMPARE(printer.jobCopyCounts.at(i), 1);
        QCOMPARE(PdfText::pageCount(printer.jobs.at(i)), 1);
        const QSizeF page = pdfPageSize(printer.jobs.at(i));
        QVERIFY2(page.width() > page.height(), "landscape");
        const QString text = PdfText::text(printer.jobs.at(i));
        QVERIFY(text.contains(QStringLiteral("Statistiche incassi annuali")));
        QVERIFY(text.contains(QStringLiteral("Luglio")));
        QVERIFY(text.contains(QStringLiteral("arrotondati all'euro")));
    }
}

void TestChart::print_stopsWhenCancelled_data()
{
    // Each row says whether the confirmation, the copies prompt and the print dialog are accepted;
    // every row refuses exactly one.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("no to printing") << false << true << true;
    QTest::newRow("copies cancelled") << true << false << true;
    QTest::newRow("print dialog cancelled") << true << true << false;
}

void TestChart::print_stopsWhenCancelled()
{
    QFETCH(bool, confirm);
    QFETCH(bool, query);
    QFETCH(bool, dialog);
    openYear(Year);
    QTemporaryDir out;
    PdfPrintService printer(out.path());
    printer.acceptDialog = dialog;
    ScriptedInputQuery copies;
    copies.accept = query;
    // The queued answer replies to the question asked before printing.
    m_program->messages.answers.enqueue(confirm);
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnStampa"), Qt::LeftButton);
    QVERIFY(printer.jobs.isEmpty());
    // The copies prompt comes only after confirmation, and the print dialog only after both, so
    // printing stops at the first refusal and no job is written.
    QCOMPARE(copies.prompts.size(), confirm ? 1 : 0);
    QCOMPARE(printer.dialogRuns, confirm && query ? 1 : 0);
}

void TestChart::help_fromBothPictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("year page") << QStringLiteral("imgGuida");
    QTest::newRow("chart page") << QStringLiteral("cmdGuida");
}

void TestChart::help_fromBothPictures()
{
    QFETCH(QString, picture);
    // An empty year is refused, leaving the form on the year page, where imgGuida lives; cmdGuida
    // needs the chart page.
    openYear(picture == QLatin1String("cmdGuida") ? Year : QString());
    QString title;
    QString text;
    bool seen = false;
    // The callback runs while the help window is open, reading its title and text before it
    // closes; seen records that it ran.
    whileOpen<TfrmGuida>(frmStatistiche, seen, [&](TfrmGuida *help) {
        title = part<QLabel>(help, "lblTitolo")->text();
        text = part<QPlainTextEdit>(help, "txtGuida")->toPlainText();
    });
    QTest::mouseClick(part<ClickablePicture>(frmStatistiche, picture), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Applicazione Statistiche Incassi."));
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 3);
    QVERIFY(paragraphs.at(1).contains(QStringLiteral("facendo clic sul pulsante Apri")));
    QVERIFY(paragraphs.at(2).endsWith(QStringLiteral("in quel momento unitamente ai dati relativi alle entrate mensili.")));
    // Once closed, no help window is left as a child of the form.
    QVERIFY(!frmStatistiche->findChild<TfrmGuida *>());
}

// The status panel shows a text for the chart page and changes to each control's hint as the mouse
// moves over it; over the chart it empties.
void TestChart::statusLine_tellsWhatIsUnderTheMouse()
{
    openYear(Year);
    const auto moveOver = [](const char *name) {
        QWidget *w = part<QWidget>(frmStatistiche, QString::fromLatin1(name));
        // A synthetic move at local point (3, 3), with the matching global point, sent straight to
        // the widget.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        return textOf(frmStatistiche, "panInfo");
    };
    QCOMPARE(textOf(frmStatistiche, "panInfo"), QStringLiteral("Grafico statistico degli incassi annuali."));
    QCOMPARE(moveOver("btnTorta"), QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."));
    QCOMPARE(moveOver("ChartStats"), QString());
    QCOMPARE(moveOver("btnBarre"), QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali."));
    QCOMPARE(moveOver("btnStampa"), QStringLiteral("Stampa il grafico corrente."));
    QCOMPARE(moveOver("btnEsci"), QStringLiteral("Esci da questo ambiente di lavoro."));
    QCOMPARE(moveOver("cmdGuida"), QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
}

// 99999999999 is past the largest 32-bit int, 2147483647; an error naming the number is shown, no
// print dialog runs, no job is written and the form stays open.
void TestChart::print_copiesTooLargeForANumber_showsTheFailure()
{
    openYear(Year);
    QTemporaryDir out;
    PdfPrintService printer(out.path());
    ScriptedInputQuery query;
    query.answer = QStringLiteral("99999999999");
    QTest::mouseClick(part<QPushButton>(frmStatistiche, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_program->messages.lastType(), Messages::Type::Error);
    QVERIFY(m_program->messages.lastText().contains(QStringLiteral("99999999999")));
    QCOMPARE(printer.dialogRuns, 0);
    QVERIFY(printer.jobs.isEmpty());
    QVERIFY(frmStatistiche->isVisible());
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output is included here.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
