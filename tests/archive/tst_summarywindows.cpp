// The monthly, quarterly and annual summaries driven by their components: the
// choice of the period, the list, its total and count, a bad amount, the find,
// the help and the archive's failures.

#include "platform/TfrmGuida.h"
#include "archive/TfrmRiepAnnuale.h"
#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmRiepTrimestrale.h"
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "tests/support/archivefixture.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/modal.h"
#include "tests/support/tempprogramfolder.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using ArchiveFixture::rental;

namespace {

// Records 1 to 5 in file order. Only records 1 to 3 fall in the chosen year with a date; record 4
// belongs to another year and record 5 has no date.
QList<TRecordScheda> season()
{
    return {
        rental(QStringLiteral("03/08/2026"), QStringLiteral("Rossi Mario"), QStringLiteral("12,50")),
        rental(QStringLiteral("20/07/2026"), QStringLiteral("Bianchi Anna"), QStringLiteral("4,00")),
        rental(QStringLiteral("31/08/2026"), QStringLiteral("Rossi Carla"), QStringLiteral("7,25")),
        rental(QStringLiteral("15/08/2025"), QStringLiteral("Altro anno"), QStringLiteral("100,00")),
        rental(QString(), QStringLiteral("Senza data"), QStringLiteral("60,00")),
    };
}

// The window is held through its SummaryWindow base, so one harness serves all three summary
// windows. Members are declared in an order that lets path use folder, as in the search harness.
struct SummaryHarness
{
    TempProgramFolder folder;
    RecordingMessages messages;
    QString path = folder.file(QStringLiteral("2026.nol"));
    std::unique_ptr<SummaryWindow> window;

    // The archive, file and year are all set before show(), because the annual window builds its
    // list when it is shown. The window state is cleared before showing.
    template<typename Window>
    void open(const QList<TRecordScheda> &records, const QString &year = QStringLiteral("2026"))
    {
        ArchiveFixture::writeArchive(path, records);
        window = std::make_unique<Window>();
        window->setWindowState(Qt::WindowNoState);
        window->setArchiveFile(path);
        window->setYear(year);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    QString text(const QString &name) const { return textOf(window.get(), name); }
    bool visible(const QString &name) const { return part(window.get(), name)->isVisible(); }
    // The period choice, with one entry per month or quarter.
    QComboBox *choice() const { return part<QComboBox>(window.get(), QStringLiteral("cboSelezione")); }
    void click(const QString &button) const { QTest::mouseClick(part<QPushButton>(window.get(), button), Qt::LeftButton); }
    QListView *list() const { return part<QListView>(window.get(), QStringLiteral("lstRecords")); }
    // The display text of every row in the list's order.
    QStringList lines() const
    {
        QStringList texts;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            texts << list()->model()->index(i, 0).data().toString();
        return texts;
    }
    // The first selected row, or -1 when none is selected.
    int selectedRow() const
    {
        const QModelIndexList selected = list()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
};

} // namespace

class TestSummaryWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    void monthly_opensOnChoice_thenListsTheMonthWithTotal();
    void quarterly_takesThreeMonths();
    void annual_buildsWhenShown_badAmountLeftOutAndNamed();
    void noDatedRecord_keepsTitleAndZeroTotal();
    void unreachableArchive_noMessage_monthlyStaysOnChoice_annualShowsNothing();
    void find_inFileOrder_newKeyRestarts_returnDoesNothing();
    void emptyList_findAndPrintSaySoInInformationDialogs();
    void help_showsTheSummariesText();
    void exitPicture_closesAndEmptiesTheList();
};

// The monthly window opens on the choice panel with twelve entries, the first selected and a
// generic title. Choosing entry 7 and pressing Visualizza lists records 1 and 3 in file order,
// with total 12,50 + 7,25 = 19,75, an empty exclusion label, the count, and the focus in the find
// box.
void TestSummaryWindows::monthly_opensOnChoice_thenListsTheMonthWithTotal()
{
    SummaryHarness h;
    h.open<TfrmRiepMensile>(season());
    QCOMPARE(h.window->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Riepilogo mensile Schede Noleggio emesse"));
    QVERIFY(h.visible(QStringLiteral("panSelezione")));
    QVERIFY(!h.visible(QStringLiteral("panContainer")));
    QCOMPARE(h.text(QStringLiteral("lblApri")), QStringLiteral("Selezionare un mese dell'anno e premere Visualizza."));
    QCOMPARE(h.text(QStringLiteral("lblAnno")), QStringLiteral("2026"));
    QCOMPARE(h.choice()->count(), 12);
    QCOMPARE(h.choice()->currentIndex(), 0);
    QCOMPARE(h.text(QStringLiteral("titTipologia")), QStringLiteral("Schede Noleggio emesse nel mese."));

    h.choice()->setCurrentIndex(7);
    h.click(QStringLiteral("btnVisualizza"));
    QVERIFY(!h.visible(QStringLiteral("panSelezione")));
    QVERIFY(h.visible(QStringLiteral("panContainer")));
    QCOMPARE(h.text(QStringLiteral("titTipologia")), QStringLiteral("Schede Noleggio emesse nel mese di agosto 2026"));
    QCOMPARE(h.lines().size(), 2);
    QVERIFY(h.lines().at(0).contains(QStringLiteral("Rossi Mario"))); // file order
    QVERIFY(h.lines().at(1).contains(QStringLiteral("Rossi Carla")));
    QCOMPARE(h.text(QStringLiteral("lblTotale")), QStringLiteral("\u20AC 19,75"));
    QCOMPARE(h.text(QStringLiteral("lblEscluse")), QString());
    QCOMPARE(h.text(QStringLiteral("panInfo")), QStringLiteral("Il presente riepilogo contiene 2 Schede Noleggio."));
    QCOMPARE(QApplication::focusWidget(), part(h.window.get(), QStringLiteral("txtTrova")));
    QVERIFY(h.messages.shown.isEmpty());
}

// Entry 2 covers July to September: records 1, 2 and 3 give 12,50 + 4,00 + 7,25 = 23,75.
void TestSummaryWindows::quarterly_takesThreeMonths()
{
    SummaryHarness h;
    h.open<TfrmRiepTrimestrale>(season());
    QCOMPARE(h.choice()->itemText(2), QStringLiteral("LUGLIO, AGOSTO, SETTEMBRE"));
    QCOMPARE(h.text(QStringLiteral("lblApri")), QStringLiteral("Selezionare un trimestre dell'anno e premere Visualizza."));
    h.choice()->setCurrentIndex(2);
    h.click(QStringLiteral("btnVisualizza"));
    QCOMPARE(h.text(QStringLiteral("titTipologia")),
             QStringLiteral("Schede Noleggio emesse nel trimestre di luglio, agosto, settembre 2026"));
    QCOMPARE(h.lines().size(), 3);
    QCOMPARE(h.text(QStringLiteral("lblTotale")), QStringLiteral("\u20AC 23,75"));
}

// No button is pressed: the annual list is already built once the window is shown. Records 6 and
// 7, dated in September with an empty amount and an amount in letters, are not listed. The total
// stays 23,75, and lblEscluse names both records by number.
void TestSummaryWindows::annual_buildsWhenShown_badAmountLeftOutAndNamed()
{
    QList<TRecordScheda> records = season();
    records << rental(QStringLiteral("01/09/2026"), QStringLiteral("Importo vuoto"), QString())
            << rental(QStringLiteral("02/09/2026"), QStringLiteral("Importo in lettere"), QStringLiteral("dieci"));
    SummaryHarness h;
    h.open<TfrmRiepAnnuale>(records);
    QVERIFY(h.visible(QStringLiteral("panContainer")));
    QCOMPARE(h.text(QStringLiteral("titTipologia")), QStringLiteral("Schede Noleggio emesse nell'anno 2026"));
    QCOMPARE(h.lines().size(), 3);
    QCOMPARE(h.text(QStringLiteral("lblTotale")), QStringLiteral("\u20AC 23,75"));
    QCOMPARE(h.text(QStringLiteral("lblEscluse")), QStringLiteral("Escluse dal totale 2 schede con importo non valido: n. 6, 7"));
    QVERIFY(h.visible(QStringLiteral("lblEscluse")));
    QCOMPARE(h.text(QStringLiteral("panInfo")), QStringLiteral("Il presente riepilogo contiene 3 Schede Noleggio."));
}

// With no dated record, the title keeps its initial text instead of naming the year.
void TestSummaryWindows::noDatedRecord_keepsTitleAndZeroTotal()
{
    SummaryHarness h;
    h.open<TfrmRiepAnnuale>({rental(QString(), QStringLiteral("Senza data"), QStringLiteral("5,00"))});
    QCOMPARE(h.text(QStringLiteral("titTipologia")), QStringLiteral("Schede Noleggio emesse nell'anno solare."));
    QVERIFY(h.lines().isEmpty());
    QCOMPARE(h.text(QStringLiteral("lblTotale")), QStringLiteral("\u20AC 0,00"));
    QCOMPARE(h.text(QStringLiteral("panInfo")), QStringLiteral("Il presente riepilogo contiene 0 Schede Noleggio."));
}

// Neither window reports anything for an unreachable archive. The monthly window is switched after
// opening and stays on its choice panel. The annual window is built by hand so the unreachable
// file is set before show(), which is when it builds; its total then reads without the euro sign.
void TestSummaryWindows::unreachableArchive_noMessage_monthlyStaysOnChoice_annualShowsNothing()
{
    SummaryHarness monthly;
    monthly.open<TfrmRiepMensile>(season());
    monthly.window->setArchiveFile(monthly.folder.file(QStringLiteral("no/such/2026.nol")));
    monthly.click(QStringLiteral("btnVisualizza"));
    QVERIFY(monthly.visible(QStringLiteral("panSelezione")));
    QVERIFY(monthly.messages.shown.isEmpty());

    SummaryHarness annual;
    ArchiveFixture::writeArchive(annual.path, season());
    annual.window = std::make_unique<TfrmRiepAnnuale>();
    annual.window->setArchiveFile(annual.folder.file(QStringLiteral("no/such/2026.nol")));
    annual.window->setYear(QStringLiteral("2026"));
    annual.window->show();
    QVERIFY(annual.lines().isEmpty());
    QCOMPARE(annual.text(QStringLiteral("lblTotale")), QStringLiteral("0,00"));
    QCOMPARE(annual.text(QStringLiteral("panInfo")), QStringLiteral("Il presente riepilogo contiene 0 Schede Noleggio."));
    QVERIFY(annual.messages.shown.isEmpty());
}

// Return in the find box neither finds nor moves the focus. "rossi" selects row 0, then row 2, in
// file order. A new key "anna" gives row 1, and going back to "rossi" starts again from row 0
// instead of continuing after row 1.
void TestSummaryWindows::find_inFileOrder_newKeyRestarts_returnDoesNothing()
{
    SummaryHarness h;
    h.open<TfrmRiepAnnuale>(season());
    auto *find = part<QLineEdit>(h.window.get(), QStringLiteral("txtTrova"));
    find->setText(QStringLiteral("rossi"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(h.selectedRow(), -1);
    QCOMPARE(QApplication::focusWidget(), find);
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 0);
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 2);
    find->setText(QStringLiteral("anna"));
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 1);
    find->setText(QStringLiteral("rossi"));
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 0);
}

// With an empty list, find and print each show an Information message; the search window uses
// Plain ones for the same texts.
void TestSummaryWindows::emptyList_findAndPrintSaySoInInformationDialogs()
{
    SummaryHarness h;
    h.open<TfrmRiepAnnuale>({});
    h.click(QStringLiteral("btnTrova"));
    h.click(QStringLiteral("btnStampa"));
    QCOMPARE(h.messages.shown.size(), 2);
    QCOMPARE(h.messages.shown.at(0).type, Messages::Type::Information);
    QCOMPARE(h.messages.shown.at(0).text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    QCOMPARE(h.messages.shown.at(1).type, Messages::Type::Information);
    QCOMPARE(h.messages.shown.at(1).text,
             QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce."));
}

// whileOpen is set up before the click that opens the help. The callback copies the help's title
// and text and sets seen, which proves it ran. The text is expected to hold exactly three
// blank-line breaks.
void TestSummaryWindows::help_showsTheSummariesText()
{
    SummaryHarness h;
    h.open<TfrmRiepMensile>(season());
    QString title;
    QString text;
    bool seen = false;
    whileOpen<TfrmGuida>(h.window.get(), seen, [&](TfrmGuida *help) {
        title = textOf(help, QStringLiteral("lblTitolo"));
        text = part<QPlainTextEdit>(help, QStringLiteral("txtGuida"))->toPlainText();
    });
    QTest::mouseClick(part<ClickablePicture>(h.window.get(), QStringLiteral("icoGuida")), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Riepiloghi Schede Noleggio emesse."));
    QVERIFY(text.startsWith(QStringLiteral("Vizudoda Bagnolux consente di ottenere i riepiloghi mensili")));
    QCOMPARE(text.count(QStringLiteral("\n\n")), 3);
}

// btnEsci hides the quarterly window and empties its list. The icoEsci picture also closes a
// monthly window that is still on its choice panel.
void TestSummaryWindows::exitPicture_closesAndEmptiesTheList()
{
    SummaryHarness h;
    h.open<TfrmRiepTrimestrale>(season());
    h.choice()->setCurrentIndex(2);
    h.click(QStringLiteral("btnVisualizza"));
    QCOMPARE(h.lines().size(), 3);
    h.click(QStringLiteral("btnEsci"));
    QVERIFY(!h.window->isVisible());
    QVERIFY(h.lines().isEmpty());

    SummaryHarness choosing;
    choosing.open<TfrmRiepMensile>(season());
    QTest::mouseClick(part<ClickablePicture>(choosing.window.get(), QStringLiteral("icoEsci")), Qt::LeftButton);
    QVERIFY(!choosing.window->isVisible());
}

// Widgets need the full application object, and the .moc include serves the Q_OBJECT class
// declared here.
QTEST_MAIN(TestSummaryWindows)
#include "tst_summarywindows.moc"
