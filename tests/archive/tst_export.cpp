/*
 * Tests the rental archive's export window from start to finish, inside a temporary program
 * folder. Each test writes an archive with the fixture, opens the window through openWindow and
 * clicks the export picture. It then compares the sheet byte for byte with Head, the row() output
 * and Tail, or checks which messages RecordingMessages recorded and which URLs RecordingOpener was
 * asked to open. init builds a fresh folder and fresh doubles for every test, and cleanup tears
 * them down, starting with the window. Some tests arm a SafeFile failure hook just before the
 * click and reset it right after, so the failure touches only that export.
 */
#include "platform/TfrmGuida.h"
#include "archive/TfrmExpNoleggi.h"
#include "core/safefile.h"
#include "tests/support/archivefixture.h"
#include "core/exportgrid.h"
#include "core/spreadsheetexport.h"
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/app/startupfixture.h"

#include <cerrno>
#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using ArchiveFixture::archiveBytes;
using ArchiveFixture::archived;

namespace {

// Both names are relative to the temporary folder. openWindow points the window at Archive, and
// every export test reads Sheet back from the same folder, so the window writes the sheet beside
// the archive under this fixed name.
const QString Archive = QStringLiteral("2026.nol");
const QString Sheet = QStringLiteral("Schede_Noleggio.xls");

// What every export starts with, byte for byte.
const QByteArray Head =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Riepilogo Schede Noleggio</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data noleggio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Bene noleggiato</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Cliente</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Ora inizio noleggio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Ora fine noleggio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Totale ore</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tariffa oraria</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Costi accessori</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Totale dovuto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Note</td></tr>";
// Every complete export is Head, then one row() per record, then Tail, with nothing in between.
const QByteArray Tail = "</table></body></html>";

// Builds the bytes of one data row as the export writes them. Unlike the header cells in Head,
// data cells are left aligned with no width and no bold. Cells must already be escaped and encoded
// as file bytes. For example, row({"a", "b"}) gives "<tr>", two "<td style=\"text-align: left;\">"
// cells holding a and b, then "</tr>". An empty list gives "<tr></tr>".
QByteArray row(const QList<QByteArray> &cells)
{
    QByteArray out = "<tr>";
    for (const QByteArray &cell : cells)
        out += "<td style=\"text-align: left;\">" + cell + "</td>";
    return out + "</tr>";
}

// Each record tests one case. The second has all four markup characters in the customer name, no
// note and a start time stored unpadded as 9 and 05. The third has a character outside
// Windows-1252, a euro sign and a ">" in its note. The other fields come from archived, and the
// expected rows show them as 09:00 to 11:30, 2,5 hours at 4,00.
QList<TRecordScheda> threeRecords()
{
    TRecordScheda first = archived(QStringLiteral("Ombrellone n. 7"), QStringLiteral("05/08/2026"),
                                   QStringLiteral("Rossi Mario"), QStringLiteral("10,00"), QStringLiteral("Lettino in più"));
    TRecordScheda second = archived(QStringLiteral("Pedalò n. 3"), QStringLiteral("06/08/2026"),
                                    QStringLiteral("A<b>&\"c"), QStringLiteral("7,50"));
    second.OreInizio = QStringLiteral("9");
    second.MinInizio = QStringLiteral("05");
    TRecordScheda third = archived(QStringLiteral("Canoa n. 12"), QStringLiteral("07/08/2026"),
                                   QString::fromUtf8("Łukasz €"), QStringLiteral("12,00"), QStringLiteral("a>b"));
    return {first, second, third};
}

} // namespace

// QTest runs init before each slot and cleanup after it. So every test starts with an empty
// folder, no recorded messages or openings, and no window.
class TestExport : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any window of any test is built.
    void initTestCase() { Appearance::init(); }
    void init();
    void cleanup();

    void threeRecords_gridShowsDateBeforeItemWithNumbers();
    void threeRecords_exportsExactBytesAndOpensFile();
    void missingArchive_tenEmptyRowsExportedAsTenEmptyRows();
    void noteTypedInGrid_reachesFileNotArchive();
    void sheetTheDesktopCannotOpen_saysWhereItIs();
    void answerNo_data();
    void answerNo();
    void directoryInFilesPlace_showsExportErrorAndKeepsIt();
    void unreadableArchive_saysSoAndRefusesToExport_data();
    void unreadableArchive_saysSoAndRefusesToExport();
    void existingSheet_replacedWhole();
    void diskFullDuringExport_keepsPreviousSheetAndSaysWhy();
    void sheetWrittenButNotConfirmed_warnsAndStillOffersToOpenIt();
    void cellText_escapesMarkupAndWritesReferences_data();
    void cellText_escapesMarkupAndWritesReferences();
    void grid_onlyNotesEditable();
    void largeArchive_listsAndExportsEveryRecord();
    void help_showsExportHelp();
    void statusLine_tellsWhatIsUnderTheMouse();

private:
    TfrmExpNoleggi *openWindow();
    void clickExport();

    // m_window is set only by openWindow. The other three members are rebuilt in init for every
    // test.
    QScopedPointer<TempProgramFolder> m_folder;
    QScopedPointer<RecordingMessages> m_messages;
    QScopedPointer<RecordingOpener> m_opener;
    QScopedPointer<TfrmExpNoleggi> m_window;
};

void TestExport::init()
{
    m_folder.reset(new TempProgramFolder);
    m_messages.reset(new RecordingMessages);
    m_opener.reset(new RecordingOpener);
}

void TestExport::cleanup()
{
    // Destroys in reverse order of creation. The window goes first, before the folder it was
    // pointed at and the doubles that recorded its messages.
    m_window.reset();
    m_opener.reset();
    m_messages.reset();
    m_folder.reset();
}

// A second call replaces the previous window with one that reloads the archive from disk. Any
// message about loading the archive is recorded here, before any click.
TfrmExpNoleggi *TestExport::openWindow()
{
    m_window.reset(new TfrmExpNoleggi);
    m_window->setArchiveFile(m_folder->file(Archive));
    m_window->show();
    // Lets queued show and layout work run, so that grid sizes and the visible state can be
    // checked right after the call.
    QApplication::processEvents();
    return m_window.get();
}

void TestExport::clickExport()
{
    // With no answers queued, the double's replies let the export go ahead and the file get
    // opened, as the three-record test shows. answerNo queues explicit replies instead.
    QTest::mouseClick(part<ClickablePicture>(m_window.get(), "cmdEsporta"), Qt::LeftButton);
}

// The grid has one more column than the file: column 0 is a 1-based row number headed "N.". Then
// come the date, the item and the times, so grid column 4 is the start time, "9:05" for the second
// record.
void TestExport::threeRecords_gridShowsDateBeforeItemWithNumbers()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    openWindow();
    auto *grid = part<QTableView>(m_window.get(), "grdRecords");
    QAbstractItemModel *model = grid->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 11);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Note"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("3"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("05/08/2026"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Ombrellone n. 7"));
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("Pedalò n. 3"));
    QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("9:05"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("11:30"));
    // These widths match the widths in Head: 250 for the item and 350 for the notes.
    QCOMPARE(grid->columnWidth(2), 250);
    QCOMPARE(grid->columnWidth(10), 350);
    QCOMPARE(grid->rowHeight(0), 21);
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Esporta archivio fatture in Microsoft Excel"));
    QCOMPARE(m_window->size(), QSize(862, 560));
    // Opening a readable archive shows no message at all.
    QVERIFY(m_messages->shown.isEmpty());
}

void TestExport::threeRecords_exportsExactBytesAndOpensFile()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    // Taken before the export so the test can show that exporting never writes back to the
    // archive.
    const QByteArray archiveBefore = m_folder->read(Archive);
    openWindow();
    clickExport();

    QByteArray expected = Head;
    // Non-ASCII letters are written as single Windows-1252 bytes, as in this note. Both times are
    // zero padded for records built with the defaults.
    expected += row({"05/08/2026", "Ombrellone n. 7", "Rossi Mario", "09:00", "11:30", "2,5", "4,00", "0,00", "10,00",
                     "Lettino in pi\xF9"});
    // The customer name is escaped as entities. The start time stays unpadded as stored. The
    // missing note gives an empty cell, not a missing one.
    expected += row({"06/08/2026", "Pedal\xF2 n. 3", "A&lt;b&gt;&amp;&quot;c", "9:05", "11:30", "2,5", "4,00", "0,00",
                     "7,50", ""});
    // "Ł" is not in Windows-1252, so it was archived as '?'; the euro sign is 0x80.
    expected += row({"07/08/2026", "Canoa n. 12", "?ukasz \x80", "09:00", "11:30", "2,5", "4,00", "0,00", "12,00",
                     "a&gt;b"});
    expected += Tail;
    QCOMPARE(m_folder->read(Sheet), expected);
    QCOMPARE(m_folder->read(Archive), archiveBefore);

    // Exactly two prompts: the confirmation before exporting, then the success message asking
    // whether to open the file.
    QCOMPARE(m_messages->shown.size(), 2);
    QCOMPARE(m_messages->shown.at(0).text, TfrmExpNoleggi::ExportQuestion);
    QCOMPARE(m_messages->shown.at(0).text,
             QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                            "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"));
    QCOMPARE(m_messages->shown.at(1).text,
             QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?"));
    // The sheet is opened once, as a local file URL built from its full path.
    QCOMPARE(m_opener->opened, QList<QUrl>{QUrl::fromLocalFile(m_folder->file(Sheet))});
    QVERIFY(m_window->isVisible());
}

// A missing archive is created empty when the window opens. The grid then shows ten blank rows,
// without numbers, and the export writes each of them as ten empty cells.
void TestExport::missingArchive_tenEmptyRowsExportedAsTenEmptyRows()
{
    openWindow();
    QVERIFY(m_folder->exists(Archive));
    QCOMPARE(m_folder->read(Archive).size(), 0);
    auto *grid = part<QTableView>(m_window.get(), "grdRecords");
    QCOMPARE(grid->model()->rowCount(), 10);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString());
    clickExport();
    QByteArray expected = Head;
    for (int i = 0; i < 10; ++i)
        expected += row({"", "", "", "", "", "", "", "", "", ""});
    expected += Tail;
    QCOMPARE(m_folder->read(Sheet), expected);
}

// The second record has no note, so the typed text is the only possible source of the note cell in
// the sheet.
void TestExport::noteTypedInGrid_reachesFileNotArchive()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    const QByteArray archiveBefore = m_folder->read(Archive);
    openWindow();
    auto *grid = part<QTableView>(m_window.get(), "grdRecords");
    const QModelIndex note = grid->model()->index(1, 10);
    grid->setCurrentIndex(note);
    // edit() opens the inline editor and gives it focus, which is why the editor is found as the
    // focus widget. selectAll makes the keystrokes replace whatever the cell held.
    grid->edit(note);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Pagato & <saldato>"));
    // Exporting while the note is still being typed takes the typed text.
    clickExport();
    const QByteArray sheet = m_folder->read(Sheet);
    // The typed note is escaped and is the last cell of its row.
    QVERIFY(sheet.contains("<td style=\"text-align: left;\">Pagato &amp; &lt;saldato&gt;</td></tr>"));
    QCOMPARE(m_folder->read(Archive), archiveBefore);

    // Opened again, the grid shows what the archive holds.
    openWindow();
    // The reloaded grid has lost the typed note for row 1, while row 0 still shows the note stored
    // in the archive.
    QCOMPARE(part<QTableView>(m_window.get(), "grdRecords")->model()->index(1, 10).data().toString(), QString());
    QCOMPARE(part<QTableView>(m_window.get(), "grdRecords")->model()->index(0, 10).data().toString(),
             QStringLiteral("Lettino in più"));
}

// With the opener double reporting failure, the one open attempt is followed by a third message, a
// warning. It names the full path of the sheet, which stays on disk.
void TestExport::sheetTheDesktopCannotOpen_saysWhereItIs()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    m_opener->opens = false;
    openWindow();
    clickExport();
    QCOMPARE(m_opener->opened.size(), 1);
    QCOMPARE(m_messages->shown.size(), 3);
    QCOMPARE(m_messages->lastType(), Messages::Type::Warning);
    QVERIFY2(m_messages->lastText().startsWith(QStringLiteral("Attenzione: il sistema non è riuscito ad aprire il file")),
             qPrintable(m_messages->lastText()));
    QVERIFY(m_messages->lastText().contains(m_folder->file(Sheet)));
    QVERIFY(m_folder->exists(Sheet));
    QVERIFY(m_window->isVisible());
}

// first is the reply to the export question. written is whether the sheet must exist afterwards.
// The second reply, always No, declines opening the file.
void TestExport::answerNo_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("written");
    QTest::newRow("no to exporting: nothing written") << false << false;
    QTest::newRow("no to opening: written, not opened") << true << true;
}

void TestExport::answerNo()
{
    QFETCH(bool, first);
    QFETCH(bool, written);
    m_folder->write(Archive, archiveBytes(threeRecords()));
    openWindow();
    m_messages->answers.enqueue(first);
    m_messages->answers.enqueue(false);
    clickExport();
    QCOMPARE(m_folder->exists(Sheet), written);
    // Declining to export shows only the question. Accepting also shows the success prompt, whose
    // No still leaves the file unopened.
    QCOMPARE(m_messages->shown.size(), first ? 2 : 1);
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(m_window->isVisible());
}

// A folder holding a file occupies the sheet's name. The export must fail with a plain message and
// leave the folder and its content untouched.
void TestExport::directoryInFilesPlace_showsExportErrorAndKeepsIt()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    QVERIFY(QDir().mkdir(m_folder->file(Sheet)));
    m_folder->write(Sheet + QStringLiteral("/dentro.txt"), "da non perdere");
    openWindow();
    clickExport();
    QCOMPARE(m_messages->lastType(), Messages::Type::Plain);
    QVERIFY2(m_messages->lastText().startsWith(QStringLiteral(
                 "Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                 "Accertarsi che il file di Excel non sia già aperto.")),
             qPrintable(m_messages->lastText()));
    // The folder is still a folder and its file still holds its bytes.
    QVERIFY(QFileInfo(m_folder->file(Sheet)).isDir());
    QCOMPARE(m_folder->read(Sheet + QStringLiteral("/dentro.txt")), QByteArray("da non perdere"));
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(m_window->isVisible());
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{Archive});
}

// Each row puts something other than a regular file at the archive's path. cause is the Italian
// reason expected in the message, with %1 replaced by the archive's full path.
void TestExport::unreadableArchive_saysSoAndRefusesToExport_data()
{
    QTest::addColumn<bool>("pipe"); // false: a folder stands in the archive's place
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder") << false << QStringLiteral("Al posto del file %1 c'è una cartella");
    QTest::newRow("pipe") << true << QStringLiteral("%1 non è un file ordinario");
}

// The failure shows up as soon as the window opens: one error made of the fixed text, a blank
// line, then the cause. The export click then repeats only the fixed text and creates no sheet.
void TestExport::unreadableArchive_saysSoAndRefusesToExport()
{
    QFETCH(bool, pipe);
    QFETCH(QString, cause);
    // mkfifo returns 0 on success. Mode 0666 is reduced by the process umask.
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(m_folder->file(Archive)).constData(), 0666), 0);
    else
        QVERIFY(QDir().mkdir(m_folder->file(Archive)));
    openWindow();
    const QString archiveError = QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->lastType(), Messages::Type::Error);
    // The fixed text, then why the archive could not be read.
    QVERIFY2(m_messages->lastText().startsWith(archiveError + QStringLiteral("\r\n\r\n")), qPrintable(m_messages->lastText()));
    // ... named in Italian words, never a number or the system's English.
    QVERIFY2(m_messages->lastText().contains(cause.arg(m_folder->file(Archive))), qPrintable(m_messages->lastText()));
    // The cause must not be given as a numeric code.
    QVERIFY(!m_messages->lastText().contains(QStringLiteral("codice")));
    clickExport();
    QCOMPARE(m_messages->shown.size(), 2);
    QCOMPARE(m_messages->lastText(), archiveError);
    QVERIFY(!m_folder->exists(Sheet));
}

// The old sheet of 100000 bytes is far longer than a one-record export. If the new data were
// written over it without truncating, trailing 'x' bytes would survive, and the last three checks
// would fail.
void TestExport::existingSheet_replacedWhole()
{
    m_folder->write(Sheet, QByteArray(100000, 'x'));
    m_folder->write(Archive, archiveBytes(threeRecords().mid(0, 1)));
    openWindow();
    clickExport();
    const QByteArray sheet = m_folder->read(Sheet);
    QVERIFY(sheet.startsWith("<html"));
    QVERIFY(sheet.endsWith(Tail));
    QVERIFY(!sheet.contains("xxx"));
}

// The old sheet must survive a failed write unchanged. The folder must hold only the two expected
// files afterwards, so no partial or temporary file is left behind.
void TestExport::diskFullDuringExport_keepsPreviousSheetAndSaysWhy()
{
    const QByteArray previous = QByteArray("<html>the export of yesterday</html>").repeated(2000);
    m_folder->write(Sheet, previous);
    m_folder->write(Archive, archiveBytes(threeRecords()));
    openWindow();
    // The disk fills up half way through the new sheet.
    SafeFile::Testing::failWritesAfter(1000, ENOSPC);
    clickExport();
    SafeFile::Testing::reset();
    QCOMPARE(m_messages->lastType(), Messages::Type::Plain);
    const QString text = m_messages->lastText();
    QVERIFY2(text.startsWith(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.")), qPrintable(text));
    // The reason given to the user mentions the disk.
    QVERIFY2(text.contains(QStringLiteral("disco")), qPrintable(text));
    QCOMPARE(m_folder->read(Sheet), previous);
    QVERIFY(m_opener->opened.isEmpty());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), (QStringList{Archive, Sheet}));
}

// The folder sync after writing fails with EIO. The sheet is complete, ending with the third
// record and Tail, yet the user is told the save may not survive a power loss.
void TestExport::sheetWrittenButNotConfirmed_warnsAndStillOffersToOpenIt()
{
    m_folder->write(Sheet, QByteArray("<html>the export of yesterday</html>"));
    m_folder->write(Archive, archiveBytes(threeRecords()));
    openWindow();
    SafeFile::Testing::failFolderSync(EIO);
    clickExport();
    SafeFile::Testing::reset();
    QVERIFY(m_folder->read(Sheet).endsWith(row({"07/08/2026", "Canoa n. 12", "?ukasz \x80", "09:00", "11:30", "2,5",
                                                "4,00", "0,00", "12,00", "a&gt;b"})
                                           + Tail));
    // Three messages in order: the export question, the warning naming the sheet's path, and the
    // usual open question. The file is still opened.
    QCOMPARE(m_messages->shown.size(), 3);
    QCOMPARE(m_messages->shown.at(1).type, Messages::Type::Warning);
    QCOMPARE(m_messages->shown.at(1).text,
             QStringLiteral("Il file %1 è stato salvato, ma il disco non ha confermato che il salvataggio resisterà "
                            "a un'interruzione di corrente. Il disco o la cartella condivisa in rete non riesce a "
                            "leggere o scrivere i dati.")
                 .arg(m_folder->file(Sheet)));
    QCOMPARE(m_messages->shown.at(2).text, TfrmExpNoleggi::OpenQuestion);
    QCOMPARE(m_opener->opened, QList<QUrl>{QUrl::fromLocalFile(m_folder->file(Sheet))});
}

// Each row is one cell's text and the exact bytes appended for it. Markup characters become
// entities, even inside an existing entity, while the apostrophe stays. Windows-1252 characters
// become single bytes. Others become decimal references, with one reference for a whole character
// beyond 16 bits. Leading and trailing blanks and tabs are trimmed.
void TestExport::cellText_escapesMarkupAndWritesReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("markup") << QStringLiteral("<td>\"&amp;\"</td>") << QByteArray("&lt;td&gt;&quot;&amp;amp;&quot;&lt;/td&gt;");
    QTest::newRow("apostrophe stays") << QStringLiteral("Moto d'Acqua") << QByteArray("Moto d'Acqua");
    QTest::newRow("Windows-1252") << QStringLiteral("Pedalò € …") << QByteArray("Pedal\xF2 \x80 \x85");
    QTest::newRow("outside Windows-1252") << QStringLiteral("Ωmega ň") << QByteArray("&#937;mega &#328;");
    QTest::newRow("beyond 16 bits") << QString::fromUtf8("sole \xF0\x9F\x8C\x9E") << QByteArray("sole &#127774;");
    QTest::newRow("trimmed") << QStringLiteral("  nota \t") << QByteArray("nota");
}

void TestExport::cellText_escapesMarkupAndWritesReferences()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    // appendCellText appends to out. Starting from an empty array isolates the bytes of one cell.
    SpreadsheetExport::appendCellText(out, text);
    QCOMPARE(out, bytes);
}

// The first ten columns refuse edits, both through their flags and through setData, and the date
// keeps its value afterwards. Only column 10, the notes, is editable.
void TestExport::grid_onlyNotesEditable()
{
    m_folder->write(Archive, archiveBytes(threeRecords()));
    openWindow();
    QAbstractItemModel *model = part<QTableView>(m_window.get(), "grdRecords")->model();
    for (int c = 0; c < 10; ++c) {
        QVERIFY(!(model->flags(model->index(0, c)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, c), QStringLiteral("x")));
    }
    QVERIFY(model->flags(model->index(0, 10)) & Qt::ItemIsEditable);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("05/08/2026"));
}

void TestExport::largeArchive_listsAndExportsEveryRecord()
{
    // A whole busy season: the list opens and exports without building everything
    // in memory at once.
    QList<TRecordScheda> records = threeRecords();
    QByteArray bytes;
    // The archive is a plain run of encode() outputs, each TRecordScheda::Size bytes long.
    // Reserving the whole size up front avoids growing the array 100000 times.
    bytes.reserve(100000 * TRecordScheda::Size);
    for (int i = 0; i < 100000; ++i)
        bytes += records.at(i % 3).encode();
    m_folder->write(Archive, bytes);
    openWindow();
    auto *grid = part<QTableView>(m_window.get(), "grdRecords");
    // Every record gets a row, and the last one is numbered 100000 because numbering starts at 1.
    QCOMPARE(grid->model()->rowCount(), 100000);
    QCOMPARE(grid->model()->index(99999, 0).data().toString(), QStringLiteral("100000"));
    clickExport();
    const QByteArray sheet = m_folder->read(Sheet);
    // The header row plus one row per record gives 100001 "<tr>" tags. Escaped cell text can never
    // add one.
    QCOMPARE(sheet.count("<tr>"), 100001);
    QVERIFY(sheet.endsWith(Tail));
}

void TestExport::help_showsExportHelp()
{
    openWindow();
    QString title;
    QString text;
    bool seen = false;
    // The callback is registered before the click so it can read the help window's title and text
    // while that window is showing. seen proves it ran.
    whileOpen<TfrmGuida>(m_window.get(), seen, [&](TfrmGuida *help) {
        title = part<QLabel>(help, "lblTitolo")->text();
        text = part<QPlainTextEdit>(help, "txtGuida")->toPlainText();
    });
    QTest::mouseClick(part<ClickablePicture>(m_window.get(), "cmdGuida"), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Esportazione archivio Schede Noleggio in Microsoft Excel."));
    // The help text is split on blank lines and must form exactly three paragraphs.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 3);
    QVERIFY(paragraphs.at(1).contains(QStringLiteral("un file in formato .XLS contenente")));
    QCOMPARE(paragraphs.at(2), QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi."));
}

// Before any mouse movement the status panel shows the window's general description. Pointing at
// the background shape or at the grid clears it.
void TestExport::statusLine_tellsWhatIsUnderTheMouse()
{
    openWindow();
    QCOMPARE(textOf(m_window.get(), "panInfo"), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    // Sends a synthetic move at point (3, 3) inside the named widget straight to it, so no real
    // cursor is needed. It then returns what the status panel shows.
    const auto moveOver = [this](const char *name) {
        QWidget *w = part<QWidget>(m_window.get(), QString::fromLatin1(name));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        return textOf(m_window.get(), "panInfo");
    };
    QCOMPARE(moveOver("cmdEsporta"), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    QCOMPARE(moveOver("imgLogo"), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    QCOMPARE(moveOver("cmdGuida"), QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QCOMPARE(moveOver("shpSfondo"), QString());
    QCOMPARE(moveOver("cmdEsci"), QStringLiteral("Esci da questo ambiente di lavoro."));
    QCOMPARE(moveOver("grdRecords"), QString());
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
