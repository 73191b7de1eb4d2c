// The search window driven as a user drives it: filters, "Cerca", the list, the
// find, the double click that hands a record back, and the archive's failures.

#include "platform/archiveerror.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "platform/appearance.h"
#include "platform/focusglow.h"
#include "tests/support/archivefixture.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/tempprogramfolder.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using ArchiveFixture::rental;

namespace {

// Owns everything one search test needs: a temporary program folder, a message recorder, an
// archive path inside that folder and the window. Members are set up in the order they are
// declared, so folder exists before path asks it for a file name. They are destroyed in reverse
// order, so the window goes before the folder that holds its archive.
struct SearchHarness
{
    TempProgramFolder folder;
    // The tests read what the window reported through shown, lastType() and lastText(); a test
    // that expects silence checks that shown is empty.
    RecordingMessages messages;
    // Every harness writes its archive to the same file name inside its own folder. Tests that
    // need another file call setArchiveFile after opening.
    QString path = folder.file(QStringLiteral("2026.nol"));
    // Held by pointer so open() can build a fresh window; the window is destroyed with the
    // harness.
    std::unique_ptr<TfrmTrovaNoleggi> window;

    // The archive is written before the window opens, so a search finds these records. The marker
    // defaults to the one for which a double click hands a record back; any other marker makes the
    // window close without handing anything over.
    explicit SearchHarness(const QList<TRecordScheda> &records, const QString &marker = QStringLiteral("noleggi"))
    {
        ArchiveFixture::writeArchive(path, records);
        open(marker);
    }

    // The archive file and the marker are set before show(), so they are in place when the window
    // first appears. Waiting for exposure lets the focus and visibility checks see the real state.
    // A failing QVERIFY here returns only from open(), but QtTest still records the failure for
    // the running test.
    void open(const QString &marker)
    {
        window = std::make_unique<TfrmTrovaNoleggi>();
        window->setArchiveFile(path);
        window->setMemory(marker);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Looks up a line edit by its object name.
    QLineEdit *edit(const QString &name) const { return part<QLineEdit>(window.get(), name); }
    // The list of results, shared by lines(), selectedRow() and the double-click helpers.
    QListView *list() const { return part<QListView>(window.get(), QStringLiteral("lstRecords")); }
    // Reads the display text of column 0 of every row, in the order the list shows them.
    QStringList lines() const
    {
        QStringList texts;
        QAbstractItemModel *model = list()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            texts << model->index(i, 0).data().toString();
        return texts;
    }
    // Returns the row of the first selected index, or -1 when nothing is selected.
    int selectedRow() const
    {
        const QModelIndexList selected = list()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    // A press and a release on the named button.
    void click(const QString &button) const { QTest::mouseClick(part<QPushButton>(window.get(), button), Qt::LeftButton); }
    // Aims at the centre of the row's visual rectangle, which is in viewport coordinates. The row
    // must be on screen for the point to hit it.
    void doubleClickRow(int row) const
    {
        const QPoint at = list()->visualRect(list()->model()->index(row, 0)).center();
        doubleClickAt(at);
    }
    // A double click as the mouse makes it: a click, then the second press.
    void doubleClickAt(QPoint at) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
};

// Three records in file order 1, 2, 3. Records 1 and 3 both contain "rossi" in the client name but
// with different case, and records 2 and 3 share the later date. Record 3 alone passes a fifth
// argument to rental.
QList<TRecordScheda> sample()
{
    return {
        rental(QStringLiteral("02/07/2026"), QStringLiteral("Mario Rossi"), QStringLiteral("10,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("Anna Bianchi"), QStringLiteral("20,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("ROSSI Carla"), QStringLiteral("30,00"), QStringLiteral("Canoa n. 4")),
    };
}

} // namespace

// QtTest runs initTestCase once, then each private slot in turn. Every test builds its own
// harness, so no window or archive carries over from one test to the next.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    // Sets the appearance once for every test that follows.
    void initTestCase() { Appearance::init(); }
    void opens_onFiltersWithFocusOnItem();
    void search_listsMatchesSorted_andCounts();
    void search_noFilter_listsEverything();
    void search_missingArchive_listsNothingAndCreatesFile();
    void search_unreachableArchive_plainBoxAndStaysOnFilters();
    void doubleClick_duplicateLines_handsOverTheClickedRecord();
    void doubleClick_otherMarker_handsNothingAndCloses();
    void doubleClick_onNoLine_doesNothing();
    void find_walksAndWraps_emptyListSaysSo();
    void returnKeys_moveTheFocusAlongTheFilters();
    void close_emptiesTheList();
};

// Right after opening, the filter panel is visible, while the result panel and the wait label are
// hidden. The first filter has the focus and its glow lit, and lblMemory shows the marker passed
// to setMemory.
void TestSearchWindow::opens_onFiltersWithFocusOnItem()
{
    SearchHarness h(sample());
    QCOMPARE(h.window->windowTitle(), QStringLiteral(" Trova Schede Noleggi in archivio"));
    QCOMPARE(h.window->size(), QSize(862, 560));
    QVERIFY(part(h.window.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!part(h.window.get(), QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!part(h.window.get(), QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(QApplication::focusWidget(), h.edit(QStringLiteral("txtBene")));
    QVERIFY(part<FocusGlow>(h.window.get(), QStringLiteral("effCampo01"))->isLit());
    QCOMPARE(textOf(h.window.get(), QStringLiteral("lblMemory")), QStringLiteral("noleggi"));
}

// Press and release are sent separately: the wait label is already visible after the press, and
// the search runs only once the button is released. lblConta is expected to read 1 with one filter
// filled. The two lines that match "rossi" case-insensitively are listed with the August record
// first, and the count text and the focus on txtTrova follow the search.
void TestSearchWindow::search_listsMatchesSorted_andCounts()
{
    SearchHarness h(sample());
    h.edit(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
    QTest::mousePress(part<QPushButton>(h.window.get(), QStringLiteral("btnCerca")), Qt::LeftButton);
    QVERIFY(part(h.window.get(), QStringLiteral("lblAttendere"))->isVisible()); // while the search runs
    QTest::mouseRelease(part<QPushButton>(h.window.get(), QStringLiteral("btnCerca")), Qt::LeftButton);

    QCOMPARE(textOf(h.window.get(), QStringLiteral("lblConta")), QStringLiteral("1"));
    QVERIFY(!part(h.window.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(part(h.window.get(), QStringLiteral("panContainer"))->isVisible());
    const QStringList lines = h.lines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Scheda del 01/08/2026  Cliente: ROSSI Carla")));
    // (Anna Bianchi, also of 01/08, is not a Rossi.)
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Scheda del 02/07/2026  Cliente: Mario Rossi")));
    QCOMPARE(textOf(h.window.get(), QStringLiteral("lblTrovate")), QStringLiteral("Il presente elenco contiene 2 schede."));
    QCOMPARE(QApplication::focusWidget(), h.edit(QStringLiteral("txtTrova")));
    QVERIFY(h.messages.shown.isEmpty());
}

// A filter holding only a blank counts as empty: lblConta reads 0 and all three records are
// listed, with the July record last.
void TestSearchWindow::search_noFilter_listsEverything()
{
    SearchHarness h(sample());
    h.edit(QStringLiteral("txtNote"))->setText(QStringLiteral(" "));
    h.click(QStringLiteral("btnCerca"));
    QCOMPARE(textOf(h.window.get(), QStringLiteral("lblConta")), QStringLiteral("0"));
    QCOMPARE(h.lines().size(), 3);
    QVERIFY(h.lines().at(2).contains(QStringLiteral("02/07/2026")));
}

// The archive is switched after opening to a file that does not exist yet. The search lists
// nothing, the count text reads 0, and the file now exists in the folder.
void TestSearchWindow::search_missingArchive_listsNothingAndCreatesFile()
{
    SearchHarness h(sample());
    h.window->setArchiveFile(h.folder.file(QStringLiteral("2031.nol")));
    h.click(QStringLiteral("btnCerca"));
    QVERIFY(h.lines().isEmpty());
    QCOMPARE(textOf(h.window.get(), QStringLiteral("lblTrovate")), QStringLiteral("Il presente elenco contiene 0 schede."));
    QVERIFY(h.folder.exists(QStringLiteral("2031.nol")));
}

// The file sits under folders that do not exist. The window shows exactly one Plain message that
// starts with ArchiveErrorText and names the file. The filter panel stays in place, and the wait
// label is still visible after the failure.
void TestSearchWindow::search_unreachableArchive_plainBoxAndStaysOnFilters()
{
    SearchHarness h(sample());
    h.window->setArchiveFile(h.folder.file(QStringLiteral("no/such/folder/2026.nol")));
    h.click(QStringLiteral("btnCerca"));
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Messages::Type::Plain);
    QVERIFY(h.messages.lastText().startsWith(ArchiveErrorText));
    QVERIFY(h.messages.lastText().contains(QStringLiteral("2026.nol"))); // the cause follows
    QVERIFY(part(h.window.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(part(h.window.get(), QStringLiteral("lblAttendere"))->isVisible());
}

// Records 1 and 3 differ only in Note and Tariffa, yet their list lines are equal, so the line
// text does not show those fields. The record in between does not match "rossi", so the list holds
// just those two lines.
void TestSearchWindow::doubleClick_duplicateLines_handsOverTheClickedRecord()
{
    TRecordScheda first = rental(QStringLiteral("15/07/2026"), QStringLiteral("Rossi Mario"), QStringLiteral("20,00"));
    first.Note = QStringLiteral("prima");
    TRecordScheda second = first;
    second.Note = QStringLiteral("seconda");
    second.Tariffa = QStringLiteral("9,00");
    // One fresh harness per row, because the double click closes the window. Row 0 must hand over
    // file record 1 and row 1 file record 3, which shows that the window keeps its own mapping
    // from line to record rather than matching by text.
    for (int row : {0, 1}) {
        SearchHarness h({first, rental(QStringLiteral("16/07/2026"), QStringLiteral("Altro"), QStringLiteral("1,00")), second});
        QSignalSpy picked(h.window.get(), &TfrmTrovaNoleggi::recordPicked);
        h.edit(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
        h.click(QStringLiteral("btnCerca"));
        QCOMPARE(h.lines().at(0), h.lines().at(1));
        h.doubleClickRow(row);
        QCOMPARE(picked.count(), 1);
        // recordPicked carries the record's 1-based number in the file first, then the record
        // itself.
        const int number = picked.at(0).at(0).toInt();
        const auto record = picked.at(0).at(1).value<TRecordScheda>();
        QCOMPARE(number, row == 0 ? 1 : 3);
        QCOMPARE(record.Note, row == 0 ? QStringLiteral("prima") : QStringLiteral("seconda"));
        QCOMPARE(record.Cliente, QStringLiteral("Rossi Mario"));
        QVERIFY(!h.window->isVisible());
    }
}

// With any marker other than the default, a double click on a line emits nothing, and the window
// still closes.
void TestSearchWindow::doubleClick_otherMarker_handsNothingAndCloses()
{
    SearchHarness h(sample(), QStringLiteral("altro"));
    QSignalSpy picked(h.window.get(), &TfrmTrovaNoleggi::recordPicked);
    h.click(QStringLiteral("btnCerca"));
    h.doubleClickRow(0);
    QCOMPARE(picked.count(), 0);
    QVERIFY(!h.window->isVisible());
}

// The point is 5 pixels above the bottom of the viewport, below the three lines as long as the
// viewport is taller than them. No record is handed over and the window stays open.
void TestSearchWindow::doubleClick_onNoLine_doesNothing()
{
    SearchHarness h(sample());
    QSignalSpy picked(h.window.get(), &TfrmTrovaNoleggi::recordPicked);
    h.click(QStringLiteral("btnCerca"));
    h.doubleClickAt(QPoint(20, h.list()->viewport()->height() - 5));
    QCOMPARE(picked.count(), 0);
    QVERIFY(h.window->isVisible());
}

// Each press of btnTrova selects the next line after the current selection that holds the key, and
// wraps to the top past the end. With "Rossi" and nothing selected, row 1 is found first even
// though it holds the key in capitals, so the match ignores case. The next press gives row 2, and
// the third wraps to row 1. A new key "anna" then gives row 0.
void TestSearchWindow::find_walksAndWraps_emptyListSaysSo()
{
    SearchHarness h(sample());
    h.click(QStringLiteral("btnCerca"));
    // Sorted: Anna Bianchi (01/08), ROSSI Carla (01/08), Mario Rossi (02/07).
    QVERIFY(h.lines().at(0).contains(QStringLiteral("Anna Bianchi")));
    h.edit(QStringLiteral("txtTrova"))->setText(QStringLiteral("Rossi"));
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 1);
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 2);
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 1);
    h.edit(QStringLiteral("txtTrova"))->setText(QStringLiteral("anna"));
    h.click(QStringLiteral("btnTrova"));
    QCOMPARE(h.selectedRow(), 0);
    QVERIFY(h.messages.shown.isEmpty());

    // A second harness with an empty archive. Find and print on the empty list each show a Plain
    // message saying the list has no entry.
    SearchHarness empty({});
    empty.click(QStringLiteral("btnCerca"));
    empty.click(QStringLiteral("btnTrova"));
    QCOMPARE(empty.messages.lastType(), Messages::Type::Plain);
    QCOMPARE(empty.messages.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    empty.click(QStringLiteral("btnStampa"));
    QCOMPARE(empty.messages.lastText(),
             QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce."));
}

// Return in each filter moves the focus to the next one in the chain, and after txtNote it goes
// back to txtBene. None of these key presses starts a search.
void TestSearchWindow::returnKeys_moveTheFocusAlongTheFilters()
{
    SearchHarness h(sample());
    const QStringList chain = {QStringLiteral("txtBene"), QStringLiteral("txtData"), QStringLiteral("txtOraInizio"),
                               QStringLiteral("txtOraFine"), QStringLiteral("txtTotOre"), QStringLiteral("txtTariffa"),
                               QStringLiteral("txtAccessori"), QStringLiteral("txtTotale"), QStringLiteral("txtCliente"),
                               QStringLiteral("txtNote"), QStringLiteral("txtBene")};
    // Ten key presses over eleven entries; the last entry repeats the first, so the chain is
    // checked to close into a loop.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), h.edit(chain.at(i)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), h.edit(QStringLiteral("txtBene")));
    QVERIFY(part(h.window.get(), QStringLiteral("panAvvio"))->isVisible()); // Return never searched

    // After a search, Return in txtTrova only moves the focus to btnTrova; no line gets selected.
    h.click(QStringLiteral("btnCerca"));
    h.edit(QStringLiteral("txtTrova"))->setText(QStringLiteral("anna"));
    QTest::keyClick(h.edit(QStringLiteral("txtTrova")), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part<QPushButton>(h.window.get(), QStringLiteral("btnTrova")));
    QCOMPARE(h.selectedRow(), -1); // the focus moved; nothing was found yet
}

// Closing hides the window and empties the list model. The window object stays alive, so the model
// can still be read afterwards.
void TestSearchWindow::close_emptiesTheList()
{
    SearchHarness h(sample());
    h.click(QStringLiteral("btnCerca"));
    QCOMPARE(h.lines().size(), 3);
    h.click(QStringLiteral("btnChiudi"));
    QVERIFY(!h.window->isVisible());
    QCOMPARE(h.lines().size(), 0);
}

// QTEST_MAIN creates the application object the widgets need. The .moc include is required because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
