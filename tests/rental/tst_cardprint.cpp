// The card print window and the card page: copies and print jobs, the copies
// field, and what the printed page carries.

#include "platform/appearance.h"
#include "tests/support/fixedclock.h"
#include "platform/focusglow.h"
#include "rental/TfrmStampaOmb.h"
#include "rental/cardpage.h"
#include "rental/cardprintwindow.h"
#include "core/textformats.h"
#include "tests/support/doubles.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The figures agree with one another: 3,25 hours at 4,80 is 15,60, plus 2,00 of extras gives
// 17,60. The date is the fixed clock's day, so the card's date and the printed-at stamp both read
// 15/07/2026 on the page.
CardPrintTexts sampleTexts()
{
    CardPrintTexts t;
    t.data = QStringLiteral("15/07/2026");
    t.number = QStringLiteral("7");
    t.cliente = QStringLiteral("Mario Rossi");
    t.oraInizio = QStringLiteral("09:30");
    t.oraFine = QStringLiteral("12:45");
    t.totOre = QStringLiteral("3,25");
    t.tariffa = QStringLiteral("4,80");
    t.accessori = QStringLiteral("2,00");
    t.totale = QStringLiteral("17,60");
    t.note = QStringLiteral("Lettino in piu");
    return t;
}

// 250 characters of words, each word numbered so that a lost one shows.
QString longNote()
{
    QString note;
    // Words are appended until the length reaches 250. "parola1 " to "parola9 " take 8 characters
    // each (72), and "parola10 " to "parola28 " take 9 each (243 in all). "parola29 " brings it to
    // 252, so the cut keeps only "parola2" at the end, with no trailing blank.
    for (int i = 1; note.size() < 250; ++i)
        note += QStringLiteral("parola%1 ").arg(i);
    return note.left(250);
}

// QString::count finds overlapping matches too, so a value that also appears inside another
// printed text would be counted again.
int occurrences(const QString &text, const QString &what) { return text.count(what); }

// The text tool turns every gap between words into one blank, so the two blanks
// after "BENE NOLEGGIATO:" are matched as any gap.
int itemLines(const QString &text, const QString &line)
{
    const QString pattern = QRegularExpression::escape(line).replace(QStringLiteral("\\ \\ "), QStringLiteral("\\s+"));
    return int(text.count(QRegularExpression(pattern + QStringLiteral("(?!\\d)"))));
}

// Whitespace runs made single, so words split over the lines of a wrapped box
// still read as one text.
QString simplified(const QString &text) { return text.simplified(); }

// The image starts white, so inked() only finds what DrawCardPage drew. Painting is ended before
// the image is handed back.
QImage renderPage(const QSize &size, const CardPageParameters &page, const CardPrintTexts &texts)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawCardPage(painter, page, texts);
    painter.end();
    return image;
}

// The area is clipped to the image first, so a rectangle running past the page edge is scanned
// only where pixels exist, and an area wholly outside gives false. Gray below 200 counts as ink,
// so the faint edges of antialiased strokes do not.
bool inked(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
    return false;
}

// The title line the page carries for an umbrella, its logo resource and a third value, used by
// the pixel tests that draw the page directly without a window.
CardPageParameters umbrellaPage(const QString &number = QStringLiteral("7"))
{
    return CardPageParameters{QStringLiteral("Ombrellone n. ") + number,
                              QStringLiteral(":/pictures/print-logo-ombrellone.svg"), 70};
}

// A printer that cannot start a job.
class BrokenPrinter : public PdfPrintService
{
public:
    using PdfPrintService::PdfPrintService;
    // Counts each job it is handed and fails every one, so a test can see how many copies were
    // tried after the first failure.
    bool printJob(QPrinter &, const DrawPages &) override { ++attempts; return false; }
    int attempts = 0;
};

// The print of an archived card: the same window with the archive's design.
class ArchivedCardPrint : public CardPrintWindow
{
public:
    // Built with the archive's design and no kind, so the window's title and item line come from
    // that design rather than from a rental kind.
    ArchivedCardPrint()
        : CardPrintWindow(CardPrintDesign::archivedCard(), nullptr) {}
};

} // namespace

// Each test opens its own window on a fresh PDF print service that writes its jobs into a
// temporary folder, and it checks the dialog runs, the job list and the recorded messages. The
// printed text is read back from the PDFs.
class TestCardPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copiesField_givesOneJobPerCopyOfOnePage_data();
    void copiesField_givesOneJobPerCopyOfOnePage();
    void dialogCopyCount_isReplacedByCopiesField();
    void copiesTooLargeForANumber_refusedBeforeTheDialog();
    void cancelledDialog_printsNothingAndKeepsWindowOpen();
    void annulla_closesWithoutPrinting();
    void printerFailure_closesWindowThenShowsError();

    void setCardTexts_fillsTheKindsHiddenLabels_data();
    void setCardTexts_fillsTheKindsHiddenLabels();

    void page_carriesBothCopiesWithTheCardsTexts();
    void page_printsEachKindsItemLine_data();
    void page_printsEachKindsItemLine();
    void archivedCard_printsItsItemTextAsArchived_data();
    void archivedCard_printsItsItemTextAsArchived();
    void longNote_wrapsInsideItsBoxWithNothingLost();
    void longCustomer_runsPastItsBoxOnOneLine();
    void page_fitsOnPaper_data();
    void page_fitsOnPaper();

    void copiesField_keepsOnlyDigitsUpToFive();
    void copiesField_keyOnPastedLongText_emptiesIt_data();
    void copiesField_keyOnPastedLongText_emptiesIt();
    void copiesField_returnMovesFocusToStampaWithoutPrinting();
    void copiesField_leavingNormalisesText_data();
    void copiesField_leavingNormalisesText();
    void copiesField_glowsWhileFocused();

private:
    // Fills the card texts before showing, then waits until the window is exposed, because the
    // focus and key tests need a live, active window.
    TfrmStampaOmb *openWindow(const CardPrintTexts &texts = sampleTexts());
    QLineEdit *copiesOf(QWidget *w) { return w->findChild<QLineEdit *>(QStringLiteral("txtCopie")); }
    QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(QLatin1String(name)); }

    // Recreated by init() for every test, so PDFs, job counts and messages never carry over from
    // one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PdfPrintService> m_printer;
    std::unique_ptr<RecordingMessages> m_messages;
    // Installed as the application clock for the whole run. Its time, 10:30:05, is what the page's
    // printed-at line must show.
    FixedClock m_clock{QDate(2026, 7, 15), QTime(10, 30, 5)};
    // Windows the tests create with new. cleanup() deletes them, so a failing check that returns
    // early still leaves nothing open.
    QList<QWidget *> m_windows;
};

void TestCardPrint::initTestCase()
{
    Appearance::init();
    Clock::setInstance(&m_clock);
}

// The window is never handed these objects. The tests expect it to print through this service and
// to report through this recorder once they are constructed.
void TestCardPrint::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_printer = std::make_unique<PdfPrintService>(m_dir->path());
    m_messages = std::make_unique<RecordingMessages>();
}

// Windows are deleted first, before the service and the folder they printed into. The folder goes
// last, taking the PDFs with it.
void TestCardPrint::cleanup()
{
    qDeleteAll(m_windows);
    m_windows.clear();
    m_printer.reset();
    m_messages.reset();
    m_dir.reset();
}

TfrmStampaOmb *TestCardPrint::openWindow(const CardPrintTexts &texts)
{
    auto *window = new TfrmStampaOmb;
    m_windows.append(window);
    window->setCardTexts(texts);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail("the print window never appeared", __FILE__, __LINE__);
    return window;
}

// Only "0" prints nothing. Text that is empty, all blanks or not a number falls back to one copy,
// and the dialog still runs once in every row.
void TestCardPrint::copiesField_givesOneJobPerCopyOfOnePage_data()
{
    QTest::addColumn<QString>("copies");
    QTest::addColumn<int>("jobs");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("three") << "3" << 3;
    QTest::newRow("zero prints nothing") << "0" << 0;
    QTest::newRow("empty counts as one") << "" << 1;
    QTest::newRow("blanks count as one") << "   " << 1;
    QTest::newRow("not a number counts as one") << "1a" << 1;
}

void TestCardPrint::copiesField_givesOneJobPerCopyOfOnePage()
{
    QFETCH(QString, copies);
    QFETCH(int, jobs);
    TfrmStampaOmb *window = openWindow();
    // setText bypasses the field's key filter, just as a mouse paste would.
    copiesOf(window)->setText(copies); // as pasted: no key filter on the way
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);

    // Copies become separate jobs: each is a one-page PDF asking for a single copy at 1200 dpi. A
    // successful print accepts and closes the window without a message.
    QCOMPARE(m_printer->dialogRuns, 1);
    QCOMPARE(m_printer->jobs.size(), jobs);
    for (const QString &pdf : m_printer->jobs)
        QCOMPARE(PdfText::pageCount(pdf), 1);
    for (int count : m_printer->jobCopyCounts)
        QCOMPARE(count, 1);
    for (int dpi : m_printer->jobResolutions)
        QCOMPARE(dpi, 1200);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestCardPrint::dialogCopyCount_isReplacedByCopiesField()
{
    TfrmStampaOmb *window = openWindow();
    copiesOf(window)->setText(QStringLiteral("3"));
    // The dialog returns 5 copies, but the field's 3 are preset into the dialog and decide the
    // count, always as single-copy jobs.
    m_printer->dialogCopies = 5;
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);

    QCOMPARE(m_printer->presetCopiesSeen, 3); // the dialog opens on the field's count
    QCOMPARE(m_printer->jobs.size(), 3);
    QCOMPARE(m_printer->jobCopyCounts, QList<int>({1, 1, 1}));
    for (const QString &pdf : m_printer->jobs)
        QCOMPARE(PdfText::pageCount(pdf), 1);
}

void TestCardPrint::copiesTooLargeForANumber_refusedBeforeTheDialog()
{
    TfrmStampaOmb *window = openWindow();
    // Eleven digits exceed the largest int (2147483647, ten digits). The text is refused with an
    // error quoting it, before any dialog, and the window stays open for a correction.
    copiesOf(window)->setText(QStringLiteral("99999999999")); // as pasted
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);

    QCOMPARE(m_printer->dialogRuns, 0);
    QVERIFY(m_printer->jobs.isEmpty());
    QCOMPARE(m_messages->lastType(), Messages::Type::Error);
    QVERIFY(m_messages->lastText().contains(QStringLiteral("99999999999")));
    QVERIFY(window->isVisible());
}

void TestCardPrint::cancelledDialog_printsNothingAndKeepsWindowOpen()
{
    TfrmStampaOmb *window = openWindow();
    copiesOf(window)->setText(QStringLiteral("2"));
    // A cancelled dialog leaves the window open with the copies text as it was, so pressing Stampa
    // again runs the dialog afresh and prints.
    m_printer->acceptDialog = false;
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);

    QCOMPARE(m_printer->dialogRuns, 1);
    QVERIFY(m_printer->jobs.isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(copiesOf(window)->text(), QStringLiteral("2"));

    // A second press asks again.
    m_printer->acceptDialog = true;
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_printer->dialogRuns, 2);
    QCOMPARE(m_printer->jobs.size(), 2);
    QVERIFY(!window->isVisible());
}

void TestCardPrint::annulla_closesWithoutPrinting()
{
    TfrmStampaOmb *window = openWindow();
    // Annulla never reaches the print service. It closes with the Rejected result, where a
    // completed print gives Accepted.
    QTest::mouseClick(button(window, "btnAnnulla"), Qt::LeftButton);
    QCOMPARE(m_printer->dialogRuns, 0);
    QVERIFY(m_printer->jobs.isEmpty());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
}

void TestCardPrint::printerFailure_closesWindowThenShowsError()
{
    // The test's service is dropped before the broken one is built, and broken's count of 1 shows
    // the window printing through it.
    m_printer.reset();
    BrokenPrinter broken(m_dir->path());
    TfrmStampaOmb *window = openWindow();
    copiesOf(window)->setText(QStringLiteral("3"));
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);

    // Three copies were asked for, but printing stops at the first failed job. The window still
    // closes, and a single error message is recorded.
    QCOMPARE(broken.attempts, 1); // the copies after a failed one are not tried
    QVERIFY(!window->isVisible());
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->lastType(), Messages::Type::Error);
}

void TestCardPrint::setCardTexts_fillsTheKindsHiddenLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("numberLabel");
    QTest::addColumn<QString>("caption");
    // Each kind names its own hidden number label. The row names are only labels.
    QTest::newRow("umbrellas 151-200") << int(RentalKind::Id::UmbrellaD) << "txtNumOmbrellone"
                                       << "Stampa Scheda Noleggio Ombrellone";
    QTest::newRow("canoe") << int(RentalKind::Id::Canoe) << "txtNumCanoa" << "Stampa Scheda Noleggio Canoa";
    QTest::newRow("pedal boat") << int(RentalKind::Id::PedalBoat) << "txtNumPedalo"
                                << "Stampa Scheda Noleggio Pedalò";
    QTest::newRow("jet ski") << int(RentalKind::Id::JetSki) << "txtNumMoto"
                             << "Stampa Scheda Noleggio Moto d'Acqua";
}

void TestCardPrint::setCardTexts_fillsTheKindsHiddenLabels()
{
    QFETCH(int, kind);
    QFETCH(QString, numberLabel);
    QFETCH(QString, caption);
    // Built straight from a rental kind, without TfrmStampaOmb and without being shown. The copies
    // field starts at "1".
    CardPrintWindow window(RentalKind::get(RentalKind::Id(kind)));
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtCopie"))->text(), QStringLiteral("1"));
    auto *label = window.findChild<QLabel *>(numberLabel);
    QVERIFY(label);
    // Before setCardTexts a number label shows its own object name. The data labels are hidden,
    // since they only carry what the page prints.
    QCOMPARE(label->text(), numberLabel); // until the card fills it
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("txtData"))->isVisibleTo(&window));

    const CardPrintTexts texts = sampleTexts();
    window.setCardTexts(texts);
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("txtData"), texts.data},         {numberLabel, texts.number},
        {QStringLiteral("txtCliente"), texts.cliente},   {QStringLiteral("txtOraInizio"), texts.oraInizio},
        {QStringLiteral("txtOraFine"), texts.oraFine},   {QStringLiteral("txtTotOre"), texts.totOre},
        {QStringLiteral("txtTariffa"), texts.tariffa},   {QStringLiteral("txtAccessori"), texts.accessori},
        {QStringLiteral("txtTotale"), texts.totale},     {QStringLiteral("txtNote"), texts.note},
    };
    for (const auto &[name, text] : expected) {
        auto *data = window.findChild<QLabel *>(name);
        QVERIFY2(data, qPrintable(name));
        QCOMPARE(data->text(), text);
    }
    QCOMPARE(window.cardTexts().number, texts.number);
    // The item line is the kind's item text followed by the card's number exactly as given.
    QCOMPARE(window.itemText(), RentalKind::get(RentalKind::Id(kind)).itemText + texts.number);
}

void TestCardPrint::page_carriesBothCopiesWithTheCardsTexts()
{
    CardPrintTexts texts = sampleTexts();
    // The blanks around the name must not reach the page. The check below counts "Mario Rossi"
    // without them.
    texts.cliente = QStringLiteral("  Mario Rossi  "); // trimmed again on the page
    TfrmStampaOmb *window = openWindow(texts);
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_printer->jobs.size(), 1);
    const QString text = PdfText::text(m_printer->jobs.first());

    // A page holds two copies of the card, so every label and value appears twice. Only the copy
    // captions differ, the customer's copy coming before the dashed cutting line and the renter's
    // after it.
    QCOMPARE(itemLines(text, QStringLiteral("BENE NOLEGGIATO:  Ombrellone n. 7")), 2);
    QCOMPARE(occurrences(text, QStringLiteral("SCHEDA NOLEGGIO DEL 15/07/2026")), 2);
    QCOMPARE(occurrences(text, QStringLiteral("Spettabile Cliente:")), 2);
    for (const QString &value : {QStringLiteral("Mario Rossi"), QStringLiteral("09:30"), QStringLiteral("12:45"),
                                 QStringLiteral("3,25"), QStringLiteral("4,80"), QStringLiteral("2,00"),
                                 QStringLiteral("17,60"), QStringLiteral("Lettino in piu")})
        QVERIFY2(occurrences(text, value) == 2, qPrintable(value));
    for (const QString &label : {QStringLiteral("ORA INIZIO NOLEGGIO:"), QStringLiteral("ORA FINE NOLEGGIO:"),
                                 QStringLiteral("TOTALE ORE:"), QStringLiteral("TARIFFA ORARIA:"),
                                 QStringLiteral("COSTI ACCESSORI:"), QStringLiteral("TOTALE DOVUTO:"),
                                 QStringLiteral("Note:"), QStringLiteral("FIRMA DEL CLIENTE:"),
                                 QStringLiteral("TIMBRO E FIRMA DEL NOLEGGIATORE:")})
        QVERIFY2(occurrences(text, label) == 2, qPrintable(label));
    // The printed-at line takes its date and time from the fixed clock, not from the card's own
    // date.
    QCOMPARE(occurrences(text, QStringLiteral("Scheda Noleggio stampata in data 15/07/2026 alle ore 10:30:05")), 2);
    QCOMPARE(occurrences(text, QStringLiteral("COPIA PER IL CLIENTE")), 1);
    QCOMPARE(occurrences(text, QStringLiteral("COPIA PER IL NOLEGGIATORE")), 1);
    QVERIFY(text.indexOf(QStringLiteral("COPIA PER IL CLIENTE")) < text.indexOf(QStringLiteral("-----")));
    QVERIFY(text.indexOf(QStringLiteral("-----")) < text.indexOf(QStringLiteral("COPIA PER IL NOLEGGIATORE")));
}

void TestCardPrint::page_printsEachKindsItemLine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("jobName"); // the job's name in the printer's queue
    QTest::newRow("umbrella 133") << int(RentalKind::Id::UmbrellaC) << "133" << "BENE NOLEGGIATO:  Ombrellone n. 133"
                                  << "Scheda noleggio Ombrellone n. 133";
    QTest::newRow("umbrella 7") << int(RentalKind::Id::UmbrellaA) << "7" << "BENE NOLEGGIATO:  Ombrellone n. 7"
                                << "Scheda noleggio Ombrellone n. 7";
    QTest::newRow("canoe 50") << int(RentalKind::Id::Canoe) << "50" << "BENE NOLEGGIATO:  Canoa n. 50"
                              << "Scheda noleggio Canoa n. 50";
    QTest::newRow("pedal boat 12") << int(RentalKind::Id::PedalBoat) << "12" << "BENE NOLEGGIATO:  Pedalò n. 12"
                                   << "Scheda noleggio Pedalò n. 12";
    // The blanks around " 3 " are dropped in both the printed line and the queue name, which shows
    // the number is trimmed for each.
    QTest::newRow("jet ski 3") << int(RentalKind::Id::JetSki) << " 3 " << "BENE NOLEGGIATO:  Moto d'Acqua n. 3"
                               << "Scheda noleggio Moto d'Acqua n. 3";
}

void TestCardPrint::page_printsEachKindsItemLine()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, line);
    // A plain CardPrintWindow, not TfrmStampaOmb. It is shown but not waited for, which is enough
    // for a mouse click.
    auto *window = new CardPrintWindow(RentalKind::get(RentalKind::Id(kind)));
    m_windows.append(window);
    CardPrintTexts texts = sampleTexts();
    texts.number = number;
    window->setCardTexts(texts);
    window->show();
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_printer->jobs.size(), 1);
    QCOMPARE(itemLines(PdfText::text(m_printer->jobs.first()), line), 2);
    // value(0) gives an empty name instead of failing when no job was queued, so the comparison
    // reports the difference.
    QTEST(m_printer->jobNames.value(0), "jobName");
}

void TestCardPrint::archivedCard_printsItsItemTextAsArchived_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("umbrella") << "Ombrellone n. 7" << "BENE NOLEGGIATO:  Ombrellone n. 7";
    QTest::newRow("pedal boat") << "Pedalò n. 12" << "BENE NOLEGGIATO:  Pedalò n. 12";
    // With no item the line stops right after the colon. The test below counts it with a pattern
    // that allows trailing blanks before the line break.
    QTest::newRow("no item") << "" << "BENE NOLEGGIATO:\n";
}

void TestCardPrint::archivedCard_printsItsItemTextAsArchived()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    auto *window = new ArchivedCardPrint;
    m_windows.append(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Stampa Scheda Noleggio"));
    CardPrintTexts texts = sampleTexts();
    texts.number = item;
    window->setCardTexts(texts);
    // The archive's design carries the whole item text, kind word included, in the txtNumPedalo
    // label, whatever the item is. Its logo box ends at 90, where umbrellaPage passes 70.
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("txtNumPedalo"))->text(), item);
    QCOMPARE(window->pageParameters().logoBoxRight, 90.0);
    window->show();
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_printer->jobs.size(), 1);
    const QString text = PdfText::text(m_printer->jobs.first());
    if (item.isEmpty())
        QCOMPARE(int(text.count(QRegularExpression(QStringLiteral("BENE NOLEGGIATO:\\s*\\n")))), 2);
    else
        QCOMPARE(itemLines(text, line), 2);
}

void TestCardPrint::longNote_wrapsInsideItsBoxWithNothingLost()
{
    CardPrintTexts texts = sampleTexts();
    texts.note = longNote();
    QCOMPARE(texts.note.size(), 250);

    // Every word reaches the paper, in both copies.
    TfrmStampaOmb *window = openWindow(texts);
    QTest::mouseClick(button(window, "btnStampa"), Qt::LeftButton);
    QCOMPARE(m_printer->jobs.size(), 1);
    const QString text = simplified(PdfText::text(m_printer->jobs.first()));
    // Both sides are simplified, so a word split over two lines of the wrapped box still matches.
    // Because the note's last word is cut to "parola2", a lost final word would show too.
    QCOMPARE(occurrences(text, simplified(texts.note)), 2);

    // And it stays inside its box: no ink right of the box or under it, before
    // the copy-label box.
    const QSize a4(992, 1403); // A4 printable area at 120 dpi
    const QImage page = renderPage(a4, umbrellaPage(), texts);
    // u is the pixels per page unit for this image size. All the rectangles below are given in
    // page units.
    const double u = cardPageUnit(QSizeF(a4));
    // The two tops, in page units, are where the test places the note box of the customer's copy
    // and of the renter's copy.
    for (double top : {117.0, 255.0}) {
        // qCeil on the start and qFloor on the size keep each probe strictly inside its band, so a
        // border line caught by rounding does not count as ink. The last probe must find ink, so
        // that the empty probes cannot pass on a blank box.
        const QRect rightOfBox(qCeil(187.5 * u), qFloor(top * u), qFloor(1 * u), qCeil(7 * u));
        QVERIFY(!inked(page, rightOfBox));
        const QRect rightOfFrame(qCeil(189.5 * u), qFloor(top * u), a4.width(), qCeil(7 * u));
        QVERIFY(!inked(page, rightOfFrame));
        const QRect underBox(qCeil(13 * u), qCeil((top + 7.5) * u), qFloor(100 * u), qFloor(1.5 * u));
        QVERIFY(!inked(page, underBox));
        const QRect insideBox(qCeil(13 * u), qCeil((top + 1) * u), qFloor(173 * u), qFloor(5 * u));
        QVERIFY(inked(page, insideBox));
    }
}

void TestCardPrint::longCustomer_runsPastItsBoxOnOneLine()
{
    // A customer longer than its box goes on towards the right edge of the page
    // (only the notes are wrapped inside their box).
    CardPrintTexts texts = sampleTexts();
    // Fifty characters, the most a card takes according to its comment. Unlike the note, the name
    // is not wrapped.
    texts.cliente = QStringLiteral("ALESSANDRO MARIA GIUSEPPE ROSSI BIANCHI VERDI NERI"); // 50, the most a card takes
    const QSize a4(992, 1403);
    const QImage page = renderPage(a4, umbrellaPage(), texts);
    const double u = cardPageUnit(QSizeF(a4));
    for (double top : {34.0, 168.0}) {
        // Ink past the box's right side shows that the name ran on. No ink on the band under the
        // name line shows that it was not wrapped onto a second line.
        const QRect pastBox(qCeil(189.5 * u), qCeil((top + 3) * u), qFloor(8 * u), qFloor(3 * u));
        QVERIFY(inked(page, pastBox));
        const QRect underLine(qCeil(96 * u), qCeil((top + 7.2) * u), qFloor(80 * u), qFloor(2.5 * u));
        QVERIFY(!inked(page, underLine));
    }
    // A name that fits stays inside its box.
    const QImage normal = renderPage(a4, umbrellaPage(), sampleTexts());
    // Top 34 plus 3 units: the same probe as above, on the first copy, with the short sample name.
    QVERIFY(!inked(normal, QRect(qCeil(189.5 * u), qCeil(37 * u), qFloor(8 * u), qFloor(3 * u))));
}

void TestCardPrint::page_fitsOnPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
}

void TestCardPrint::page_fitsOnPaper()
{
    QFETCH(int, paper);
    // At 1200 dpi the printable rectangle is in device pixels. A tenth of it is the page at 120
    // dpi, small enough to scan pixel by pixel.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();

    // The same page drawn at a tenth of the printer's resolution: the renter's
    // frame must be whole, the lowest ink inside the printable area.
    const QSize size(printable.width() / 10, printable.height() / 10);
    const QImage page = renderPage(size, umbrellaPage(), sampleTexts());
    const double u = cardPageUnit(QSizeF(size));
    int lowest = -1;
    int rightmost = -1;
    // A full scan for the lowest and the rightmost inked pixel. Ink on the last row or column
    // would mean the drawing was clipped at the printable edge.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                lowest = qMax(lowest, y);
                rightmost = qMax(rightmost, x);
            }
    QVERIFY(lowest < page.height() - 1);
    QVERIFY(rightmost < page.width() - 1);
    // The lowest ink must be within 2 pixels of 274 units, where the renter's frame closes. The 10
    // by 3 pixel patch at 100 units shows that the frame's bottom line really is drawn there.
    QVERIFY(qAbs(lowest - 274 * u) < 2); // the renter's frame is the lowest line
    QVERIFY(inked(page, QRect(qRound(100 * u), qRound(274 * u) - 1, 10, 3)));
}

void TestCardPrint::copiesField_keepsOnlyDigitsUpToFive()
{
    TfrmStampaOmb *window = openWindow();
    QLineEdit *copies = copiesOf(window);
    copies->setFocus();
    copies->clear();
    // Letters, signs, comma and dot are swallowed by the key filter, leaving only "2". Typing
    // "34567" then stops at five digits: "23456", with the 7 dropped.
    QTest::keyClicks(copies, QStringLiteral("a-,2.x"));
    QCOMPARE(copies->text(), QStringLiteral("2"));
    QTest::keyClicks(copies, QStringLiteral("34567"));
    QCOMPARE(copies->text(), QStringLiteral("23456"));
    QTest::keyClick(copies, Qt::Key_Backspace);
    QCOMPARE(copies->text(), QStringLiteral("2345"));
}

void TestCardPrint::copiesField_keyOnPastedLongText_emptiesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digit goes into the emptied field") << int(Qt::Key_7) << "7";
    QTest::newRow("swallowed letter still empties it") << int(Qt::Key_A) << "";
}

void TestCardPrint::copiesField_keyOnPastedLongText_emptiesIt()
{
    QFETCH(int, key);
    TfrmStampaOmb *window = openWindow();
    QLineEdit *copies = copiesOf(window);
    copies->setFocus();
    // Focus comes only once the shown window is active, so the key would otherwise go nowhere.
    QVERIFY(QTest::qWaitFor([&] { return copies->hasFocus(); }));
    // setText goes past the five-digit key limit. The next key press empties the field first, and
    // a digit is then typed into it while a letter is still swallowed.
    copies->setText(QStringLiteral("1234567")); // pasted with the mouse
    QTest::keyClick(copies, Qt::Key(key));
    QTEST(copies->text(), "shown");
}

void TestCardPrint::copiesField_returnMovesFocusToStampaWithoutPrinting()
{
    TfrmStampaOmb *window = openWindow();
    QLineEdit *copies = copiesOf(window);
    copies->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return copies->hasFocus(); }));
    // Return moves focus to Stampa and does not print: the dialog never ran and the window is
    // still open.
    QTest::keyClick(copies, Qt::Key_Return);
    QVERIFY(button(window, "btnStampa")->hasFocus());
    QCOMPARE(m_printer->dialogRuns, 0);
    QVERIFY(window->isVisible());
}

void TestCardPrint::copiesField_leavingNormalisesText_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // Leaving the field rewrites what is in it. A comma decimal rounds half up (2,5 gives 3, 0,4
    // gives 0), and an exponent is read, so 1E3 gives 1000. Text that is not a number, empty text,
    // or text with a leading tab becomes 1. Blanks around the number are dropped, and more than
    // five characters are cut to the first five.
    QTest::newRow("half rounds up") << "2,5" << "3";
    QTest::newRow("leading zeros go") << "007" << "7";
    QTest::newRow("below a half") << "0,4" << "0";
    QTest::newRow("not a number") << "1a" << "1";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("longer than five is cut") << "1234567" << "12345";
    QTest::newRow("blanks around") << " 4 " << "4";
    QTest::newRow("exponent") << "1E3" << "1000";
    QTest::newRow("negative goes through the rounding") << "-3" << "-2";
    QTest::newRow("tab is no blank") << "\t4" << "1";
}

void TestCardPrint::copiesField_leavingNormalisesText()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    TfrmStampaOmb *window = openWindow();
    QLineEdit *copies = copiesOf(window);
    copies->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return copies->hasFocus(); }));
    copies->setText(pasted);
    // Moving focus to Annulla is what triggers the rewrite. The text is checked right afterwards,
    // because the window is already active and focus changes at once.
    button(window, "btnAnnulla")->setFocus();
    QCOMPARE(copies->text(), shown);
}

void TestCardPrint::copiesField_glowsWhileFocused()
{
    TfrmStampaOmb *window = openWindow();
    auto *glow = window->findChild<FocusGlow *>(QStringLiteral("effCopie"));
    QVERIFY(glow);
    // The glow is named effCopie. It lights only while the copies field has focus, with softness
    // 0.5, and when focus moves away it goes out at once, with opacity back to 0.
    QVERIFY(!glow->isLit());
    copiesOf(window)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return glow->isLit(); }));
    QCOMPARE(glow->softness(), 0.5);
    button(window, "btnStampa")->setFocus();
    QVERIFY(!glow->isLit());
    QCOMPARE(glow->opacity(), 0.0);
}

// QTEST_MAIN creates the application and runs each slot, the _data rows included. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCardPrint)
#include "tst_cardprint.moc"
