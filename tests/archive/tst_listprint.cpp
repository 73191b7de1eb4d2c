// The list print of the search and the summaries, through the PDF print double:
// the questions before it, the copies, the pages and what they carry.

#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "archive/recordlist.h"
#include "platform/appearance.h"
#include "tests/support/archivefixture.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/fixedclock.h"
#include "tests/support/tempprogramfolder.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using ArchiveFixture::rental;

namespace {

// A print dialog on which the user picks another paper.
class PaperPrintService : public PdfPrintService
{
public:
    PaperPrintService(const QString &folder, QPageSize::PageSizeId paper) : PdfPrintService(folder), m_paper(paper) {}
    // Sets the paper on the printer before the base dialog runs, so everything after it sees that
    // paper as if the user had chosen it.
    bool runPrintDialog(QWidget *parent, QPrinter &printer) override
    {
        printer.setPageSize(QPageSize(m_paper));
        return PdfPrintService::runPrintDialog(parent, printer);
    }

private:
    QPageSize::PageSizeId m_paper;
};

QString pageText(const QString &pdf, int page)
{
    // Extracts one page, since -f and -l are both that page, with -layout keeping words apart by
    // blanks, and writes to standard output ("-"). It needs pdftotext on the path. If the tool
    // cannot run, the result is an empty string.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QSizeF pageSizePoints(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    // Reads the page size that pdfinfo prints, in points. With no match the result is an empty
    // QSizeF, whose sizes compare as zero.
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Blanks in a line as the text tool gives it back: any run of blanks.
QRegularExpression lineAsPrinted(const QString &line)
{
    // For example, "TOTALE: € 2485,00" becomes the three escaped words joined by \s+. Any amount
    // of layout padding between them then still matches. A line with no words gives an empty
    // pattern, which matches anything.
    QString pattern;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        pattern += (pattern.isEmpty() ? QString() : QStringLiteral("\\s+")) + QRegularExpression::escape(word);
    return QRegularExpression(pattern);
}

// `count` August rentals with long texts, amounts 1,00, 2,00, ...
QList<TRecordScheda> august(int count)
{
    QList<TRecordScheda> records;
    for (int i = 1; i <= count; ++i) {
        // The day is 1 + i % 28 with two digits: i = 1 gives 02, i = 27 gives 28 and i = 28 gives
        // 01. The amount of record i is i,00, so n records total n(n+1)/2, which is 2485 for 70.
        TRecordScheda r = rental(QStringLiteral("%1/08/2026").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("Cliente numero %1 con un nome lunghissimo").arg(i, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("%1,00").arg(i), QStringLiteral("Moto d'Acqua n. 41 con carrello"));
        // A twelve-digit hours field makes each printed line long enough to test that lines are
        // never cut off.
        r.TotOre = QStringLiteral("123456789012");
        records << r;
    }
    return records;
}

// Members are built in order and destroyed in reverse, so the fixed clock, the doubles and the
// folder outlive the window. The constructor writes the archive and opens the summary window. It
// then selects entry 7 in cboSelezione and calls btnVisualizzaClick, so the list is filled before
// any print.
struct PrintHarness
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ScriptedInputQuery query;
    // The footer prints this moment: 31/08/2026 at 18:05:09.
    ScopedClock clock{QDate(2026, 8, 31), QTime(18, 5, 9)};
    std::unique_ptr<TfrmRiepMensile> window;

    explicit PrintHarness(const QList<TRecordScheda> &records)
    {
        const QString path = folder.file(QStringLiteral("2026.nol"));
        ArchiveFixture::writeArchive(path, records);
        window = std::make_unique<TfrmRiepMensile>();
        window->setWindowState(Qt::WindowNoState);
        window->setArchiveFile(path);
        window->setYear(QStringLiteral("2026"));
        window->show();
        part<QComboBox>(window.get(), QStringLiteral("cboSelezione"))->setCurrentIndex(7);
        window->btnVisualizzaClick();
    }
    void print() { QTest::mouseClick(part<QPushButton>(window.get(), QStringLiteral("btnStampa")), Qt::LeftButton); }
};

} // namespace

class TestListPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    void copies_data();
    void copies();
    void copies_tooLargeForANumber_showsTheFailure();
    void cancelled_printsNothing_data();
    void cancelled_printsNothing();
    void summary_linesWholeTotalAndFooter_data();
    void summary_linesWholeTotalAndFooter();
    void fullLastPage_totalAndFooterGoToANewPage();
    void search_printsItsTitleWithoutTotal();
};

// answer is typed into the copies query, and dialogCopies is set on the dialog double. preset is
// the copy count the dialog must find already set, and jobs is the number of jobs produced.
// Anything other than plain digits falls back to one copy, while 0 is kept and prints nothing.
void TestListPrint::copies_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("dialogCopies");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("jobs");
    QTest::newRow("two") << "2" << 0 << 2 << 2;
    QTest::newRow("blank before the digit") << " 2" << 0 << 1 << 1;
    QTest::newRow("letter after the digit") << "2a" << 0 << 1 << 1;
    QTest::newRow("empty") << "" << 0 << 1 << 1;
    QTest::newRow("zero kept: nothing printed") << "0" << 0 << 0 << 0;
    QTest::newRow("changed in the dialog") << "1" << 3 << 1 << 3;
}

void TestListPrint::copies()
{
    QFETCH(QString, answer);
    QFETCH(int, dialogCopies);
    QFETCH(int, preset);
    QFETCH(int, jobs);
    PrintHarness h(august(3));
    PdfPrintService printer(h.folder.path());
    printer.dialogCopies = dialogCopies;
    h.query.answer = answer;
    h.print();
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.shown.at(0).type, Messages::Type::Confirmation);
    QCOMPARE(h.messages.shown.at(0).text, QStringLiteral("Si vuole stampare il presente riepilogo?"));
    QCOMPARE(h.query.prompts, QStringList{QStringLiteral("Copie:")});
    QCOMPARE(printer.dialogRuns, 1);
    QCOMPARE(printer.presetCopiesSeen, preset);
    QCOMPARE(printer.jobs.size(), jobs);
    // Extra copies are separate jobs, so each job itself asks for one copy.
    for (int count : printer.jobCopyCounts)
        QCOMPARE(count, 1); // the printer never repeats a job itself
    // Each job is named in the printer's queue by the summary's title.
    const QString title = part<QLabel>(h.window.get(), QStringLiteral("titTipologia"))->text();
    QVERIFY(title.contains(QStringLiteral("agosto 2026")));
    QCOMPARE(printer.jobNames, QStringList(jobs, title));
}

// A number too large for the count stops printing before the dialog. It produces an error quoting
// the typed text and leaves the window open.
void TestListPrint::copies_tooLargeForANumber_showsTheFailure()
{
    PrintHarness h(august(3));
    PdfPrintService printer(h.folder.path());
    h.query.answer = QStringLiteral("99999999999");
    h.print();
    QCOMPARE(printer.dialogRuns, 0);
    QVERIFY(printer.jobs.isEmpty());
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    QVERIFY(h.messages.lastText().contains(QStringLiteral("99999999999")));
    QVERIFY(h.window->isVisible());
}

// Each row cancels at one of the three steps: the confirmation, the copies query or the print
// dialog.
void TestListPrint::cancelled_printsNothing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("confirmation answered No") << false << true << true;
    QTest::newRow("copies query cancelled") << true << false << true;
    QTest::newRow("print dialog cancelled") << true << true << false;
}

void TestListPrint::cancelled_printsNothing()
{
    QFETCH(bool, confirm);
    QFETCH(bool, query);
    QFETCH(bool, dialog);
    PrintHarness h(august(3));
    PdfPrintService printer(h.folder.path());
    h.messages.answers.enqueue(confirm);
    h.query.accept = query;
    printer.acceptDialog = dialog;
    h.print();
    QVERIFY(printer.jobs.isEmpty());
    QCOMPARE(h.messages.shown.size(), 1); // only the question
    // The dialog runs only if both earlier steps were accepted.
    QCOMPARE(printer.dialogRuns, confirm && query ? 1 : 0);
}

// Landscape page sizes in points: A4 is 842 by 595, Letter is 792 by 612.
void TestListPrint::summary_linesWholeTotalAndFooter_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4") << int(QPageSize::A4) << QSizeF(842, 595);
    QTest::newRow("Letter") << int(QPageSize::Letter) << QSizeF(792, 612);
}

void TestListPrint::summary_linesWholeTotalAndFooter()
{
    QFETCH(int, paper);
    QFETCH(QSizeF, points);
    // Seventy long records spread over at least three pages and total 1 + 2 + ... + 70 = 2485.
    const QList<TRecordScheda> records = august(70);
    PrintHarness h(records);
    PaperPrintService printer(h.folder.path(), QPageSize::PageSizeId(paper));
    h.print();
    QCOMPARE(printer.jobs.size(), 1);
    const QString pdf = printer.jobs.first();
    const QSizeF size = pageSizePoints(pdf);
    QCOMPARE(qRound(size.width()), qRound(points.width()));   // landscape
    QCOMPARE(qRound(size.height()), qRound(points.height()));
    const int pages = PdfText::pageCount(pdf);
    QVERIFY(pages >= 3);
    const QString all = PdfText::text(pdf);
    QVERIFY(all.contains(QStringLiteral("Tipologia riepilogo: Schede Noleggio emesse nel mese di agosto 2026")));
    // The summary title appears once in the whole document, not on every page.
    QCOMPARE(all.count(QStringLiteral("Tipologia riepilogo")), 1); // the title is not repeated
    // Every line whole, its amount at its end included.
    const QStringList lines = [&] {
        QStringList texts;
        auto *list = part<QListView>(h.window.get(), QStringLiteral("lstRecords"));
        for (int i = 0; i < list->model()->rowCount(); ++i)
            texts << list->model()->index(i, 0).data().toString();
        return texts;
    }();
    QCOMPARE(lines.size(), 70);
    // Each line from the window's list must appear whole in the PDF, up to the amount at its end.
    for (const QString &line : lines)
        QVERIFY2(all.contains(lineAsPrinted(line)), qPrintable(line));
    // The total and the print date and time go at the end, on the last page.
    const QString last = pageText(pdf, pages);
    QVERIFY(last.contains(lineAsPrinted(QStringLiteral("TOTALE: \u20AC 2485,00"))));
    QVERIFY(last.contains(QStringLiteral("Stampa eseguita in data 31/08/2026 alle ore 18:05:09")));
}

void TestListPrint::fullLastPage_totalAndFooterGoToANewPage()
{
    // How many lines fill the first page of a long list...
    int perPage = 0;
    {
        PrintHarness h(august(80));
        PdfPrintService printer(h.folder.path());
        h.print();
        // Every printed record line contains "Scheda del", so counting it on page 1 gives how many
        // lines fit on a page.
        perPage = pageText(printer.jobs.first(), 1).count(QStringLiteral("Scheda del"));
    }
    QVERIFY(perPage > 10);
    // ...then a list of exactly that many: the lines fill the page, and the total
    // and the footer, which would fall past its end, open a page of their own.
    PrintHarness h(august(perPage));
    PdfPrintService printer(h.folder.path());
    h.print();
    const QString pdf = printer.jobs.first();
    // Exactly perPage records fill page 1. Page 2 then holds only the total and the footer, with
    // no record lines.
    QCOMPARE(PdfText::pageCount(pdf), 2);
    QCOMPARE(pageText(pdf, 1).count(QStringLiteral("Scheda del")), perPage);
    const QString second = pageText(pdf, 2);
    QVERIFY(second.contains(QStringLiteral("TOTALE:")));
    QVERIFY(second.contains(QStringLiteral("Stampa eseguita in data")));
    QVERIFY(!second.contains(QStringLiteral("Scheda del")));
}

void TestListPrint::search_printsItsTitleWithoutTotal()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ScriptedInputQuery query;
    PdfPrintService printer(folder.path());
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, august(5));
    TfrmTrovaNoleggi search;
    search.setArchiveFile(path);
    search.show();
    // btnCerca fills the search results, which btnStampa then prints as one job named after the
    // fixed title.
    QTest::mouseClick(part<QPushButton>(&search, QStringLiteral("btnCerca")), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(&search, QStringLiteral("btnStampa")), Qt::LeftButton);
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobNames, QStringList{QStringLiteral("Riepilogo Schede Noleggio emesse")});
    const QString text = PdfText::text(printer.jobs.first());
    QVERIFY(text.contains(QStringLiteral("Riepilogo Schede Noleggio emesse")));
    // Each record line carries its own "TOTALE:", five in all. The search print adds no
    // grand-total line.
    QCOMPARE(text.count(QStringLiteral("TOTALE:")), 5); // the lines' own, no total line
    QCOMPARE(text.count(QStringLiteral("Scheda del")), 5);
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data")));
}

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
