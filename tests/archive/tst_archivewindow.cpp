// The archive window driven as a user drives it: year page, browsing, new card,
// save, the field rules, the hand-overs and the archived-card print.

#include "platform/archiveerror.h"
#include "platform/TfrmGuida.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "archive/TfrmExpNoleggi.h"
#include "archive/TfrmRiepAnnuale.h"
#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmRiepTrimestrale.h"
#include "archive/TfrmStampaNol.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "core/recordscheda.h"
#include "core/yeararchive.h"
#include "platform/appearance.h"
#include "platform/focusglow.h"
#include "tests/support/components.h"
#include "tests/support/archivefixture.h"
#include "tests/support/doubles.h"
#include "tests/support/lockfixture.h"
#include "tests/support/modal.h"
#include "tests/support/tempprogramfolder.h"

#include <QListView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Type = Messages::Type;

namespace {

// Builds the n-th sample card, as the file's assertions use it. For n = 3 that is item "Canoa n.
// 3", date "03/07/2024" (the day is padded to two digits), customer "Cliente 3", 09:15 to 11:45,
// 2,5 hours at 8,00 plus 1,00 of accessories, total 21,00, and note "nota 3". The tests only call
// it with n from 1 to 5, so every date is a real July day.
TRecordScheda sample(int n)
{
    return ArchiveFixture::record(QStringLiteral("Canoa n. %1").arg(n), QStringLiteral("%1/07/2024").arg(n, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Cliente %1").arg(n), QStringLiteral("09:15"), QStringLiteral("11:45"),
                                  QStringLiteral("2,5"), QStringLiteral("8,00"), QStringLiteral("1,00"), QStringLiteral("21,00"),
                                  QStringLiteral("nota %1").arg(n));
}

QByteArray archiveOf(int count)
{
    // Produces the bytes of a year archive holding `count` sample cards. The tests rely on record
    // i holding sample(i) and on each record taking 440 bytes. For example, archiveOf(3) is 1320
    // bytes long.
    return ArchiveFixture::archiveBytes(count, sample);
}

// The window as the start menu shows it, over a fresh program folder with the
// clock stopped on 15 July 2024.
class Harness
{
public:
    // Creates the window and also stores it in the global frmArchivioNoleggi, which is cleared
    // again on destruction. It shows the window at a fixed size and waits until it is active, so
    // that the focus checks made by the tests see real keyboard focus.
    Harness()
    {
        window = new TfrmArchivioNoleggi;
        frmArchivioNoleggi = window;
        window->setWindowState(Qt::WindowNoState);
        window->resize(1016, 713);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    ~Harness()
    {
        // Deletes the window before the folder, clock and message members are destroyed. It then
        // clears the global so that nothing reaches a deleted window through it.
        delete window;
        frmArchivioNoleggi = nullptr;
    }

    // Helpers that find a child of the window by object name. type() uses setText, which in Qt
    // does not pass through the field's validator, so it can place text that typing would refuse.
    QLineEdit *edit(const QString &name) const { return part<QLineEdit>(window, name); }
    QString text(const QString &name) const { return textOf(window, name); }
    QString position() const { return text(QStringLiteral("lblPosizione")); }
    void click(const QString &name) const { QTest::mouseClick(part(window, name), Qt::LeftButton); }
    void type(const QString &name, const QString &value) const { edit(name)->setText(value); }

    // Opens a year the way a user does: it fills the year field, then clicks "Apri". Without an
    // argument it opens 2024, the year of the stopped clock.
    void openYear(const QString &year = QStringLiteral("2024")) const
    {
        type(QStringLiteral("txtAnno"), year);
        click(QStringLiteral("btnApri"));
    }
    TRecordScheda fileRecord(int number) const
    {
        // Reads record `number` (counted from 1) straight from 2024.nol at offset (number - 1) *
        // 440. For example, record 4 is bytes 1320 to 1759.
        return TRecordScheda::decode(folder.read(QStringLiteral("2024.nol")).mid((number - 1) * 440, 440));
    }
    // The twelve fields as a record, for comparing with what a record holds.
    TRecordScheda shown() const
    {
        TRecordScheda r;
        r.Bene = text("txtBene");
        r.Data = text("txtData");
        r.Cliente = text("txtCliente");
        r.OreInizio = text("txtOreInizio");
        r.MinInizio = text("txtMinInizio");
        r.OreFine = text("txtOreFine");
        r.MinFine = text("txtMinFine");
        r.TotOre = text("txtTotOre");
        r.Tariffa = text("txtTariffa");
        r.Accessori = text("txtAccessori");
        r.Totale = text("txtTotale");
        r.Note = text("txtNote");
        return r;
    }
    // Fills every input field of a card. The hours run from 10:00 to 12:30, which is 2,5 hours;
    // with rate 20 and accessories 5, the tests expect a total of 55,00 (2,5 × 20 + 5). Tot. ore
    // and Totale are left for the window to compute.
    void fillCard(const QString &customer = QStringLiteral("Verdi Luca")) const
    {
        type("txtBene", "Moto d'Acqua n. 4");
        type("txtData", "20/07/2024");
        type("txtCliente", customer);
        type("txtOreInizio", "10");
        type("txtMinInizio", "00");
        type("txtOreFine", "12");
        type("txtMinFine", "30");
        type("txtTariffa", "20");
        type("txtAccessori", "5");
        type("txtNote", "casco incluso");
    }

    // Member order matters: folder, clock and messages are built before the constructor body
    // creates the window. The window therefore starts over the fresh folder and the stopped clock.
    TempProgramFolder folder;
    // Stops the clock at 15 July 2024, 09:05. This is why the year field shows 2024 and a new card
    // shows 15/07/2024. pictures_fillDateAndTimes moves it on with set().
    ScopedClock clock{QDate(2024, 7, 15), QTime(9, 5)};
    // Collects every message the window shows. The tests read shown, lastType() and lastText()
    // from it instead of waiting for a real message box.
    RecordingMessages messages;
    TfrmArchivioNoleggi *window = nullptr;
};

// Runs `inside` on the modal window of type W that `open` brings up over the
// archive window, then closes it; false when none opened (the wait is bounded).
template<typename W>
bool withModal(QWidget *owner, const std::function<void()> &open, std::function<void(W *)> inside)
{
    // The watcher for W is armed before open() runs. Because of this it can act on a modal window
    // that opens, and blocks, inside the click. `seen` reports whether such a window ever came up.
    bool seen = false;
    whileOpen<W>(owner, seen, std::move(inside));
    open();
    return seen;
}

} // namespace

class TestArchiveWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test slot, so that the look of all windows is set up before any
    // window is built.
    void initTestCase() { Appearance::init(); }

    void show_yearPageWithCurrentYear();
    void apri_fourDigits_opensCardPageOnNewCard_data();
    void apri_fourDigits_opensCardPageOnNewCard();
    void yearField_takesDigitsOnlyTypedOrPasted();
    void apri_notTouchingTheFile();

    void browse_emptyArchive_eachCommandSaysSo();
    void browse_oneRecord();
    void browse_manyRecords_walksThePositionLabel();
    void browse_archiveThatCannotBeOpened_showsErrorAndLeavesIt();
    void readOnlyFolder_browsesAndSummarisesWritingNothing();
    void readOnlyFolder_missingYearReadsAsEmpty();
    void nuovo_clearsCardAndPosition();
    void nuovo_failureTouchingNoFile_showsItsOwnWords();

    void save_appendsThenRewritesInPlace();
    void save_newCardIntoEmptyYear_isRecordOneThenRewritesIt();
    void save_checksInOrder_data();
    void save_checksInOrder();
    void save_oneDigitDate_isStoredNormalised();
    void save_staleRecordNumber_writesNothing();
    void save_writesOnlyTheRecordAsShown_data();
    void save_writesOnlyTheRecordAsShown();
    void save_archiveFailure_isAWarningAndKeepsLabel();
    void save_waitGivenUp_isToldAsItIsAndWritesNothing();

    void fields_returnChain_data();
    void fields_returnChain();
    void fields_keyRulesAndLimits();
    void fields_leavingEmpty_givesDefaults();
    void pictures_fillDateAndTimes();
    void statusLine_followsTheMouse();

    void search_pickedRecordIsShownAndSavesInPlace();
    void reports_getTheArchiveAndYear();
    void realSearch_doubleClickedLineComesBackIntoTheCard();
    void realAnnualSummary_totalsTheOpenYear();
    void help_showsTheArchiveHelp();
    void print_archivedCardThroughPrintDouble();
    void print_copiesFieldKeepsTheCardPrintRules();
    void close_saysSoAndReopensOnYearPage();
};

// On first showing, only the year page is visible and the year field holds the clock's year.
// lblFile keeps its "FilePath" text until a year is opened.
void TestArchiveWindow::show_yearPageWithCurrentYear()
{
    Harness h;
    QVERIFY(part(h.window, "panAvvio")->isVisible());
    QVERIFY(!part(h.window, "panContainer")->isVisible());
    QCOMPARE(h.text("txtAnno"), QStringLiteral("2024"));
    QCOMPARE(h.window->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Archivio Schede Noleggio"));
    QCOMPARE(h.text("lblFile"), QStringLiteral("FilePath"));
}

void TestArchiveWindow::apri_fourDigits_opensCardPageOnNewCard_data()
{
    // Only exactly four digits open a year, and "0000" counts as four digits. The last two rows
    // are placed with setText, past the field's validator, so they check that the "Apri" handler
    // rejects them by itself.
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("opens");
    QTest::newRow("2024") << "2024" << true;
    QTest::newRow("0000") << "0000" << true;
    QTest::newRow("two digits") << "24" << false;
    QTest::newRow("empty") << "" << false;
    // Set past the field's own rules: still no path is made of it.
    QTest::newRow("parent folder") << "../x" << false;
    QTest::newRow("blank before") << " 202" << false;
}

void TestArchiveWindow::apri_fourDigits_opensCardPageOnNewCard()
{
    QFETCH(QString, year);
    QFETCH(bool, opens);
    Harness h;
    h.openYear(year);
    QCOMPARE(part(h.window, "panContainer")->isVisible(), opens);
    QCOMPARE(part(h.window, "panAvvio")->isVisible(), !opens);
    // On success, opening shows no message and points lblFile at the year's .nol file in the
    // program folder. The title gains the year, the date defaults to the clock's day, there is no
    // record position, and focus lands on the item field.
    if (opens) {
        QVERIFY(h.messages.shown.isEmpty());
        QCOMPARE(h.text("lblFile"), h.folder.file(year + ".nol"));
        QCOMPARE(h.window->windowTitle(), " Vizudoda Bagnolux - Archivio Schede Noleggio anno " + year);
        QCOMPARE(h.text("txtData"), QStringLiteral("15/07/2024"));
        QCOMPARE(h.position(), QString());
        QCOMPARE(QApplication::focusWidget(), h.edit("txtBene"));
    } else {
        // A refused year gives exactly one warning with the YearWarning text and leaves lblFile
        // unchanged. Focus goes back to the year field so the user can type again.
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.lastType(), Type::Warning);
        QCOMPARE(h.messages.lastText(), TfrmArchivioNoleggi::YearWarning);
        QCOMPARE(h.text("lblFile"), QStringLiteral("FilePath"));
        QCOMPARE(QApplication::focusWidget(), h.edit("txtAnno"));
    }
    // Whether or not the year opens, the program folder is still empty afterwards: opening a year
    // creates no file.
    QCOMPARE(QDir(h.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestArchiveWindow::yearField_takesDigitsOnlyTypedOrPasted()
{
    Harness h;
    QLineEdit *year = h.edit("txtAnno");
    year->setFocus();
    year->clear();
    // Keys are filtered one at a time: the letters, "-", "/" and "." are dropped and "2026"
    // remains. A fifth digit is then refused, so the field holds at most four characters.
    QTest::keyClicks(year, "2a0-2/.6");
    QCOMPARE(year->text(), QStringLiteral("2026"));
    QTest::keyClicks(year, "7");
    QCOMPARE(year->text(), QStringLiteral("2026"));

    year->clear();
    QApplication::clipboard()->setText(QStringLiteral("../x"));
    // A paste or insert that carries any non-digit is refused as a whole instead of being
    // stripped. For example, "..\\2024" leaves the field empty rather than giving "2024", while a
    // clean "1999" is accepted.
    year->paste();
    QCOMPARE(year->text(), QString());
    year->insert(QStringLiteral("..\\2024"));
    QCOMPARE(year->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("1999"));
    year->paste();
    QCOMPARE(year->text(), QStringLiteral("1999"));

    // Return goes to "Apri" without pressing it; Return there opens the year.
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(h.window, "btnApri"));
    QVERIFY(!part(h.window, "panContainer")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(part(h.window, "panContainer")->isVisible());
    QCOMPARE(h.text("lblFile"), h.folder.file("1999.nol"));
}

void TestArchiveWindow::apri_notTouchingTheFile()
{
    // Opening only works out the path: 2024.nol does not exist until a command actually reads or
    // writes the archive.
    Harness h;
    h.openYear();
    QVERIFY(!h.folder.exists("2024.nol"));
}

void TestArchiveWindow::browse_emptyArchive_eachCommandSaysSo()
{
    Harness h;
    h.openYear();
    // Each of the four browse commands on an empty year shows the same single information message.
    // The list is cleared before each click so that every command is counted on its own.
    for (const char *command : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        h.messages.shown.clear();
        h.click(command);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.lastType(), Type::Information);
        QCOMPARE(h.messages.lastText(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    }
    // The first browse creates the year's file with zero bytes. In a read-only folder
    // (readOnlyFolder_missingYearReadsAsEmpty) no file appears.
    QVERIFY(h.folder.exists("2024.nol"));
    QCOMPARE(h.folder.read("2024.nol").size(), 0);
    QCOMPARE(h.position(), QString());
}

void TestArchiveWindow::browse_oneRecord()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(1));
    h.openYear();
    // From a new card, "Avanti" goes to record 1. With a single record, Avanti and Indietro then
    // do nothing: the edited customer stays on screen and no message is shown.
    h.click("cmdAvanti");
    QCOMPARE(h.position(), QStringLiteral("1"));
    QCOMPARE(h.shown(), sample(1));
    // Next on the last record and previous on the first: nothing, no message.
    h.type("txtCliente", "modificato");
    h.click("cmdAvanti");
    h.click("cmdIndietro");
    QCOMPARE(h.text("txtCliente"), QStringLiteral("modificato"));
    QCOMPARE(h.position(), QStringLiteral("1"));
    // "Ultimo" reloads record 1 from the file and so drops the unsaved edit. Browsing never
    // writes, as the unchanged bytes on the last line show.
    h.click("cmdUltimo");
    QCOMPARE(h.shown(), sample(1));
    QVERIFY(h.messages.shown.isEmpty());
    QCOMPARE(h.folder.read("2024.nol"), archiveOf(1));
}

void TestArchiveWindow::browse_manyRecords_walksThePositionLabel()
{
    Harness h;
    // The 100 extra bytes are fewer than one 440-byte record, so the archive counts five records:
    // "Ultimo" stops at 5 and "Avanti" stays there.
    h.folder.write("2024.nol", archiveOf(5) + QByteArray(100, '\x7f'));
    h.openYear();

    // A new card stands before record 1, whichever way one goes.
    h.click("cmdIndietro");
    QCOMPARE(h.position(), QStringLiteral("1"));
    QCOMPARE(h.shown(), sample(1));
    // After "Nuovo", "Avanti" lands on record 1, just as "Indietro" did from the new card that
    // opening shows.
    h.click("cmdNuovo");
    h.click("cmdAvanti");
    QCOMPARE(h.position(), QStringLiteral("1"));

    h.click("cmdAvanti");
    h.click("cmdAvanti");
    QCOMPARE(h.position(), QStringLiteral("3"));
    QCOMPARE(h.shown(), sample(3));
    h.click("cmdUltimo");
    QCOMPARE(h.position(), QStringLiteral("5"));
    QCOMPARE(h.shown(), sample(5));
    h.click("cmdAvanti");
    QCOMPARE(h.position(), QStringLiteral("5"));
    QCOMPARE(h.shown(), sample(5));
    h.click("cmdIndietro");
    QCOMPARE(h.position(), QStringLiteral("4"));
    QCOMPARE(h.shown(), sample(4));
    // Primo, Avanti, Indietro walks 1 to 2 to 1. The whole walk raises no message.
    h.click("cmdPrimo");
    h.click("cmdAvanti");
    h.click("cmdIndietro");
    QCOMPARE(h.position(), QStringLiteral("1"));
    QCOMPARE(h.shown(), sample(1));
    QVERIFY(h.messages.shown.isEmpty());
}

void TestArchiveWindow::browse_archiveThatCannotBeOpened_showsErrorAndLeavesIt()
{
    Harness h;
    // A folder where the archive should be: it exists, it cannot be opened as a file.
    QVERIFY(QDir(h.folder.path()).mkdir("2024.nol"));
    h.openYear();
    h.fillCard();
    // Browsing shows an error that starts with ArchiveErrorText. The typed card stays on screen
    // and the directory is left as it was.
    h.click("cmdPrimo");
    QCOMPARE(h.messages.lastType(), Type::Error);
    QVERIFY(h.messages.lastText().startsWith(ArchiveErrorText));
    QCOMPARE(h.text("txtCliente"), QStringLiteral("Verdi Luca"));
    QVERIFY(QFileInfo(h.folder.file("2024.nol")).isDir());
}

// A share mounted read-only, or a folder the desk may not write: everything that
// only reads works, and nothing is written.
void TestArchiveWindow::readOnlyFolder_browsesAndSummarisesWritingNothing()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(4));
    // The test is skipped where the folder cannot be made read-only, for example when running with
    // rights that ignore the permission.
    if (!h.folder.makeReadOnly())
        QSKIP("this machine allows no read-only folder");
    // The entry list is taken after the folder is locked. Comparing it at the end shows that
    // browsing and the summary created nothing there.
    const QStringList before = h.folder.entries();
    h.openYear();
    h.click("cmdUltimo");
    QCOMPARE(h.position(), QStringLiteral("4"));
    QCOMPARE(h.shown(), sample(4));
    h.click("cmdIndietro");
    QCOMPARE(h.shown(), sample(3));
    QVERIFY(h.messages.shown.isEmpty());

    QString total;
    const bool opened = withModal<TfrmRiepAnnuale>(h.window, [&] { h.click("cmdRiepAnnuale"); }, [&](TfrmRiepAnnuale *annual) {
        total = part<QLabel>(annual, QStringLiteral("lblTotale"))->text();
    });
    QVERIFY(opened);
    // The four samples each total 21,00, so the annual summary of the open year shows 4 × 21,00 =
    // 84,00 after the currency sign.
    QCOMPARE(total, QStringLiteral("\u20AC 84,00"));
    QCOMPARE(h.folder.entries(), before);
}

void TestArchiveWindow::readOnlyFolder_missingYearReadsAsEmpty()
{
    Harness h;
    if (!h.folder.makeReadOnly())
        QSKIP("this machine allows no read-only folder");
    h.openYear();
    // A year that has no file in a read-only folder reads as empty: the same "no cards" message,
    // and a summary of 0,00.
    h.click("cmdPrimo");
    QCOMPARE(h.messages.lastType(), Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    QString total;
    const bool opened = withModal<TfrmRiepAnnuale>(h.window, [&] { h.click("cmdRiepAnnuale"); }, [&](TfrmRiepAnnuale *annual) {
        total = part<QLabel>(annual, QStringLiteral("lblTotale"))->text();
    });
    QVERIFY(opened);
    QCOMPARE(total, QStringLiteral("\u20AC 0,00"));
    // The folder stays empty, so reading a missing year never tries to create its file there.
    QCOMPARE(h.folder.entries(), QStringList());
}

void TestArchiveWindow::nuovo_clearsCardAndPosition()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(2));
    h.openYear();
    h.click("cmdUltimo");
    h.click("cmdNuovo");
    // "Nuovo" fills each field with its default: the clock's date, "00" for every hour and minute,
    // "0" hours, and "0,00" for each money field. It also clears the position and puts focus on
    // the item field.
    TRecordScheda cleared;
    cleared.Data = QStringLiteral("15/07/2024");
    cleared.OreInizio = cleared.MinInizio = cleared.OreFine = cleared.MinFine = QStringLiteral("00");
    cleared.TotOre = QStringLiteral("0");
    cleared.Tariffa = cleared.Accessori = cleared.Totale = QStringLiteral("0,00");
    QCOMPARE(h.shown(), cleared);
    QCOMPARE(h.position(), QString());
    QCOMPARE(QApplication::focusWidget(), h.edit("txtBene"));
    QVERIFY(h.messages.shown.isEmpty());
}

void TestArchiveWindow::nuovo_failureTouchingNoFile_showsItsOwnWords()
{
    Harness h;
    h.openYear();
    // While the FailingClock is alive, reading the clock fails. "Nuovo" then shows exactly one
    // error, using the clock's own Text rather than an archive message.
    const FailingClock clock;
    h.click("cmdNuovo");
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Type::Error);
    QCOMPARE(h.messages.lastText(), QString::fromLatin1(FailingClock::Text));
}

void TestArchiveWindow::save_appendsThenRewritesInPlace()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(3));
    h.openYear();
    h.fillCard();
    // A card with no position is appended as record 4: the file grows by one 440-byte record to
    // 1760 bytes, and the first 1320 bytes are unchanged.
    h.click("cmdSalva");
    QCOMPARE(h.messages.lastType(), Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(h.position(), QStringLiteral("4"));
    QByteArray bytes = h.folder.read("2024.nol");
    QCOMPARE(bytes.size(), 4 * 440);
    QCOMPARE(bytes.left(3 * 440), archiveOf(3));
    // What is stored is the card as shown after saving, including the total computed during the
    // save (2,5 × 20 + 5 = 55,00).
    TRecordScheda expected = h.shown();
    QCOMPARE(expected.Totale, QStringLiteral("55,00")); // computed before saving
    QCOMPARE(h.fileRecord(4), expected);

    // Back to record 2 and corrected: only its 440 bytes change.
    h.click("cmdPrimo");
    h.click("cmdAvanti");
    // The surrounding blanks are typed on purpose. The stored customer reads "Corretto", so the
    // text is trimmed before it is written.
    h.type("txtCliente", "  Corretto  ");
    h.click("cmdSalva");
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(h.position(), QStringLiteral("2"));
    const QByteArray after = h.folder.read("2024.nol");
    QCOMPARE(after.size(), 4 * 440);
    // Record 2 covers bytes 440 to 879. Bytes 0 to 439 and bytes 880 onward must match the earlier
    // read, so the save wrote only that record.
    QCOMPARE(after.left(440), bytes.left(440));
    QCOMPARE(after.mid(880), bytes.mid(880));
    TRecordScheda changed = sample(2);
    changed.Cliente = QStringLiteral("Corretto");
    QCOMPARE(h.fileRecord(2), changed);
}

void TestArchiveWindow::save_newCardIntoEmptyYear_isRecordOneThenRewritesIt()
{
    Harness h;
    h.openYear();
    h.fillCard();
    // An empty item does not stop a save; only the date and the customer are checked (see
    // save_checksInOrder). The second save rewrites record 1 instead of appending, so the file
    // stays at 440 bytes.
    h.type("txtBene", "");
    h.click("cmdSalva");
    QCOMPARE(h.position(), QStringLiteral("1"));
    h.click("cmdSalva");
    QCOMPARE(h.position(), QStringLiteral("1"));
    QCOMPARE(h.folder.read("2024.nol").size(), 440);
    QCOMPARE(h.fileRecord(1).Bene, QString());
}

void TestArchiveWindow::save_checksInOrder_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The date is checked before the customer. A date of blanks reads as missing, while an
    // impossible day or letters read as invalid. A customer of blanks only is missing.
    QTest::newRow("date empty before customer empty") << "  " << "" << TfrmArchivioNoleggi::DateMissingText << "txtData";
    QTest::newRow("date that does not exist") << "31/02/2024" << "" << TfrmArchivioNoleggi::DateInvalidText << "txtData";
    QTest::newRow("letters in the date") << "ieri" << "Rossi" << TfrmArchivioNoleggi::DateInvalidText << "txtData";
    QTest::newRow("customer empty") << "01/02/2024" << "   " << TfrmArchivioNoleggi::CustomerMissingText << "txtCliente";
}

void TestArchiveWindow::save_checksInOrder()
{
    QFETCH(QString, date);
    QFETCH(QString, customer);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Harness h;
    h.openYear();
    h.fillCard(customer);
    h.type("txtData", date);
    h.click("cmdSalva");
    // Each failing save gives exactly one warning and moves focus to the field at fault.
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Type::Warning);
    QCOMPARE(h.messages.lastText(), message);
    QCOMPARE(QApplication::focusWidget(), h.edit(focus));
    // Recomputed all the same, and nothing written.
    QCOMPARE(h.text("txtTotOre"), QStringLiteral("2,5"));
    QCOMPARE(h.text("txtTariffa"), QStringLiteral("20,00"));
    QCOMPARE(h.text("txtTotale"), QStringLiteral("55,00"));
    QVERIFY(!h.folder.exists("2024.nol"));
    QCOMPARE(h.position(), QString());
}

void TestArchiveWindow::save_oneDigitDate_isStoredNormalised()
{
    Harness h;
    h.openYear();
    h.fillCard();
    // A date written with one-digit day and month is accepted, then stored and shown padded to two
    // digits.
    h.type("txtData", "1/8/2024");
    h.click("cmdSalva");
    QCOMPARE(h.messages.lastType(), Type::Information);
    QCOMPARE(h.fileRecord(1).Data, QStringLiteral("01/08/2024"));
    QCOMPARE(h.text("txtData"), QStringLiteral("01/08/2024"));
}

void TestArchiveWindow::save_staleRecordNumber_writesNothing()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(3));
    h.openYear();
    // The search handed over record 5 of a file that another workstation has
    // since replaced with a shorter one.
    h.window->showRecord(5, sample(5));
    h.click("cmdSalva");
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Type::Warning);
    // The save is refused with the staleRecordText for record 5 and the file keeps its three
    // records. The card still shows position 5, so the user knows which record it was.
    QCOMPARE(h.messages.lastText(), TfrmArchivioNoleggi::staleRecordText(5));
    QCOMPARE(h.folder.read("2024.nol"), archiveOf(3));
    QCOMPARE(h.position(), QStringLiteral("5"));
}

void TestArchiveWindow::save_writesOnlyTheRecordAsShown_data()
{
    QTest::addColumn<QString>("meanwhile"); // between showing record 2 and "Salva"
    QTest::addColumn<bool>("written");
    QTest::newRow("another desk rewrote the record") << "another desk" << false;
    QTest::newRow("this window saved it a moment ago") << "saved here" << true;
    QTest::newRow("this window appended it a moment ago") << "appended here" << true;
}

// A record shown is rewritten only while the archive holds it as it was read:
// another desk's correction made meanwhile is told and shown, never written over.
// What this window saved itself is no change of another's.
void TestArchiveWindow::save_writesOnlyTheRecordAsShown()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, written);
    Harness h;
    h.folder.write("2024.nol", archiveOf(3));
    h.openYear();
    int number = 2;
    TRecordScheda other = sample(2);
    other.Cliente = QStringLiteral("Altra postazione");
    // In the "appended here" case the card is saved as a new record 4. The tab and blanks in the
    // customer mean the stored form differs from what was typed.
    if (meanwhile == QLatin1String("appended here")) {
        h.fillCard(QStringLiteral("  Verdi\tLuca "));
        h.click("cmdSalva");
        number = 4;
    } else {
        h.click("cmdPrimo");
        h.click("cmdAvanti");
        if (meanwhile == QLatin1String("another desk")) {
            // Rewrites record 2 in the file behind the window's back: the index here counts from
            // 0, as fileRecord(2) equalling `other` later shows.
            YearArchive::rewrite(h.folder.file("2024.nol"), 1, other);
        } else {
            // Saves record 2 once from this window. The following save must then recognise its own
            // write and not treat it as a change from another desk.
            h.type("txtCliente", "  Corretto\t ");
            h.click("cmdSalva");
        }
    }
    QCOMPARE(h.position(), QString::number(number));
    h.type("txtNote", "ultima correzione");
    h.messages.shown.clear();
    h.click("cmdSalva");

    QCOMPARE(h.messages.shown.size(), 1);
    // The file size shows nothing was appended by the last save: four records after the append,
    // otherwise three.
    QCOMPARE(h.folder.read("2024.nol").size(), (number == 4 ? 4 : 3) * 440);
    QCOMPARE(h.position(), QString::number(number));
    if (written) {
        QCOMPARE(h.messages.lastType(), Type::Information);
        QCOMPARE(h.messages.lastText(), TfrmArchivioNoleggi::UpdatedText);
        // The record is compared after an encode/decode round trip, so any trimming or stored form
        // the format applies counts as equal.
        QCOMPARE(h.fileRecord(number), TRecordScheda::decode(h.shown().encode())); // as stored
        QCOMPARE(h.fileRecord(number).Note, QStringLiteral("ultima correzione"));
        return;
    }
    // When another desk changed the record, the save is refused with a warning naming record 2.
    // The card is reloaded from the file, so the shown fields become `other`.
    QCOMPARE(h.messages.lastType(), Type::Warning);
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("Attenzione: la scheda n. 2 è stata modificata su un'altra postazione dopo essere stata "
                            "visualizzata qui.\r\n\r\nLa scheda non è stata salvata e l'archivio non è stato modificato: "
                            "ora è mostrata la scheda come si trova in archivio."));
    QCOMPARE(h.fileRecord(2), other);
    QCOMPARE(h.shown(), other);
    // The card now starts from the other desk's record: a correction saves.
    h.type("txtNote", "ultima correzione");
    h.click("cmdSalva");
    QCOMPARE(h.messages.lastText(), TfrmArchivioNoleggi::UpdatedText);
    QCOMPARE(h.fileRecord(2).Cliente, QStringLiteral("Altra postazione"));
    QCOMPARE(h.fileRecord(2).Note, QStringLiteral("ultima correzione"));
}

void TestArchiveWindow::save_archiveFailure_isAWarningAndKeepsLabel()
{
    Harness h;
    QVERIFY(QDir(h.folder.path()).mkdir("2024.nol"));
    h.openYear();
    h.fillCard();
    // The same unopenable archive that gives an error while browsing gives a warning on save. The
    // card keeps no position.
    h.click("cmdSalva");
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Type::Warning);
    QVERIFY(h.messages.lastText().startsWith(ArchiveErrorText));
    QCOMPARE(h.position(), QString());
}

// The attendant gives up waiting for another desk's lock on the archive: the
// handler's guard says so in the lock's own words, never as an archive out of
// reach, and nothing is written.
void TestArchiveWindow::save_waitGivenUp_isToldAsItIsAndWritesNothing()
{
    Harness h;
    // A lock file for the archive is placed before the year opens, so the save has to wait for it.
    h.folder.write("2024.nol.lock", lockOf("4242", "cassa-2", "m2", "b2"));
    h.openYear();
    h.fillCard();
    {
        // AnnullaWhenTheWaitShows only works within this block. It cancels the wait during the
        // click and stops once the block ends.
        const AnnullaWhenTheWaitShows giveUp;
        h.click("cmdSalva");
    }
    // Giving up is told as an information message naming the file. The archive is either absent or
    // empty afterwards, and the card gets no position.
    QCOMPARE(h.messages.lastType(), Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("Attesa annullata: nulla è stato salvato nel file 2024.nol."));
    QVERIFY(!h.folder.exists("2024.nol") || h.folder.read("2024.nol").isEmpty());
    QCOMPARE(h.position(), QString());
}

void TestArchiveWindow::fields_returnChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Return moves focus along this chain. For example, txtMinFine goes to btnTotOre and
    // txtAccessori goes to btnTotale.
    const QStringList chain = {"txtData",    "txtBene",    "txtCliente",  "txtOreInizio", "txtMinInizio", "txtOreFine",
                               "txtMinFine", "btnTotOre",  "txtTariffa",  "txtAccessori", "btnTotale"};
    // Only text fields become rows, since Return is only pressed in edits. Buttons appear only as
    // destinations.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        if (!chain[i].startsWith("btn"))
            QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[i + 1];
    }
    // The notes field wraps round to the date, closing the loop.
    QTest::newRow("txtNote") << "txtNote" << "txtData";
}

void TestArchiveWindow::fields_returnChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Harness h;
    h.openYear();
    h.edit(from)->setFocus();
    QTest::keyClick(h.edit(from), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(h.window, to));
    // Reaching a computation button does not press it.
    QCOMPARE(h.text("txtTotOre"), QStringLiteral("0"));
}

// The date field accepts letters and keeps at most 10 characters, so "ab/12/20245" loses its last
// digit.
void TestArchiveWindow::fields_keyRulesAndLimits()
{
    Harness h;
    h.openYear();
    QLineEdit *date = h.edit("txtData");
    date->setFocus();
    date->clear();
    QTest::keyClicks(date, "ab/12/20245");
    QCOMPARE(date->text(), QStringLiteral("ab/12/2024"));
    QLineEdit *hours = h.edit("txtOreInizio");
    hours->setFocus();
    hours->clear();
    // The hour field keeps digits only, while the rate field keeps digits and the comma. The item
    // field stops at 50 of the 55 characters typed.
    QTest::keyClicks(hours, "a1,2");
    QCOMPARE(hours->text(), QStringLiteral("12"));
    QLineEdit *rate = h.edit("txtTariffa");
    rate->setFocus();
    rate->clear();
    QTest::keyClicks(rate, "x4,5");
    QCOMPARE(rate->text(), QStringLiteral("4,5"));
    QLineEdit *item = h.edit("txtBene");
    item->setFocus();
    item->clear();
    QTest::keyClicks(item, QString(55, 'b'));
    QCOMPARE(item->text().size(), 50);
    // The glow effect on the item field is lit while that field has focus and goes out once focus
    // moves to the notes.
    auto *glow = part<FocusGlow>(h.window, "effBene");
    QVERIFY(glow->isLit());
    h.edit("txtNote")->setFocus();
    QVERIFY(!glow->isLit());
}

void TestArchiveWindow::fields_leavingEmpty_givesDefaults()
{
    Harness h;
    h.openYear();
    h.edit("txtOreFine")->setFocus();
    h.type("txtOreFine", "");
    h.type("txtData", "");
    // Leaving an hour field empty refills it with "00" when it loses focus, and an empty rate
    // becomes "0,00".
    h.edit("txtTariffa")->setFocus();
    QCOMPARE(h.text("txtOreFine"), QStringLiteral("00"));
    h.type("txtTariffa", "");
    h.edit("txtData")->setFocus();
    QCOMPARE(h.text("txtTariffa"), QStringLiteral("0,00"));
    h.edit("txtNote")->setFocus();
    // The date has no default.
    QCOMPARE(h.text("txtData"), QString());
}

void TestArchiveWindow::pictures_fillDateAndTimes()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(1));
    h.openYear();
    h.click("cmdPrimo");
    // The clock is moved before the pictures are clicked. The date picture writes dd/MM/yyyy and
    // the time pictures write two-digit hours and minutes, such as "07".
    h.clock.set(QDate(2024, 8, 3), QTime(14, 7));
    h.click("impData");
    h.click("impOraInizio");
    QCOMPARE(h.text("txtData"), QStringLiteral("03/08/2024"));
    QCOMPARE(h.text("txtOreInizio"), QStringLiteral("14"));
    QCOMPARE(h.text("txtMinInizio"), QStringLiteral("07"));
    h.clock.set(QDate(2024, 8, 3), QTime(16, 40));
    h.click("impOraFine");
    QCOMPARE(h.text("txtOreFine"), QStringLiteral("16"));
    QCOMPARE(h.text("txtMinFine"), QStringLiteral("40"));
    // Shown, not saved.
    QCOMPARE(h.folder.read("2024.nol"), archiveOf(1));
}

void TestArchiveWindow::statusLine_followsTheMouse()
{
    Harness h;
    h.openYear();
    // Sends a synthetic mouse move at local point (3,3), which is enough for the window to update
    // its status line.
    const auto moveOver = [](QWidget *widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    const QString status = QStringLiteral("panInfo");
    // The status line starts with the text for a new card. A command button replaces it with its
    // own hint.
    QCOMPARE(h.text(status), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    moveOver(part(h.window, "cmdRiepTrimestrale"));
    QCOMPARE(h.text(status), QStringLiteral("Visualizza il riepilogo trimestrale delle Schede Noleggio emesse."));
    // Passing over the customer edit leaves the previous hint in place. Its background, and the
    // side image, clear the line instead.
    moveOver(part(h.window, "txtCliente"));
    QCOMPARE(h.text(status), QStringLiteral("Visualizza il riepilogo trimestrale delle Schede Noleggio emesse."));
    moveOver(part(h.window, "bkgCliente"));
    QCOMPARE(h.text(status), QString());
    moveOver(part(h.window, "impOraFine"));
    QCOMPARE(h.text(status), QStringLiteral("Inserisci l'ora corrente."));
    moveOver(part(h.window, "imgLatoDestro"));
    QCOMPARE(h.text(status), QString());
    moveOver(part(h.window, "btnTotale"));
    QCOMPARE(h.text(status), QStringLiteral("Calcola l'importo totale dovuto."));
}

void TestArchiveWindow::search_pickedRecordIsShownAndSavesInPlace()
{
    Harness h;
    // The search hands over record 3 as it read it, blanks and all.
    TRecordScheda picked = sample(3);
    picked.Cliente = QStringLiteral("  Trovato  ");
    h.folder.write("2024.nol", archiveOf(2) + ArchiveFixture::rawRecord(picked) + sample(4).encode());
    h.openYear();
    const bool opened = withModal<TfrmTrovaNoleggi>(h.window, [&] { h.click("cmdTrova"); }, [&](TfrmTrovaNoleggi *search) {
        // The search window is parented to the archive window. The pick is signalled while the
        // search is still open.
        QCOMPARE(search->parentWidget(), static_cast<QWidget *>(h.window));
        emit search->recordPicked(3, picked);
    });
    QVERIFY(opened);
    // The picked record arrives with its number, and the customer is shown trimmed.
    QCOMPARE(h.position(), QStringLiteral("3"));
    QCOMPARE(h.text("txtCliente"), QStringLiteral("Trovato"));
    h.click("cmdSalva");
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // Saving a picked card rewrites record 3 in place: the file stays at four records and the
    // first 880 bytes are unchanged.
    QCOMPARE(h.folder.read("2024.nol").size(), 4 * 440);
    QCOMPARE(h.fileRecord(3).Cliente, QStringLiteral("Trovato"));
    QCOMPARE(h.folder.read("2024.nol").left(880), archiveOf(2));
}

void TestArchiveWindow::realSearch_doubleClickedLineComesBackIntoTheCard()
{
    // The whole road through the real search window: filter, list, double click,
    // and the picked record lands in the card with its number.
    Harness h;
    h.folder.write("2024.nol", archiveOf(4));
    h.openYear();
    const bool opened = withModal<TfrmTrovaNoleggi>(h.window, [&] { h.click("cmdTrova"); }, [](TfrmTrovaNoleggi *search) {
        // Filtering on "Cliente 3" leaves one row. Clicking and then double-clicking that row
        // closes the search, and the window shows record 3.
        part<QLineEdit>(search, QStringLiteral("txtCliente"))->setText(QStringLiteral("Cliente 3"));
        QTest::mouseClick(part<QPushButton>(search, QStringLiteral("btnCerca")), Qt::LeftButton);
        auto *list = part<QListView>(search, QStringLiteral("lstRecords"));
        QCOMPARE(list->model()->rowCount(), 1);
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!search->isVisible());
    });
    QVERIFY(opened);
    QCOMPARE(h.position(), QStringLiteral("3"));
    QCOMPARE(h.shown(), sample(3));
}

void TestArchiveWindow::realAnnualSummary_totalsTheOpenYear()
{
    Harness h;
    h.folder.write("2024.nol", archiveOf(4));
    h.openYear();
    QString total;
    const bool opened = withModal<TfrmRiepAnnuale>(h.window, [&] { h.click("cmdRiepAnnuale"); }, [&](TfrmRiepAnnuale *annual) {
        total = part<QLabel>(annual, QStringLiteral("lblTotale"))->text();
    });
    QVERIFY(opened);
    // The annual summary of the open year totals 4 × 21,00 = 84,00.
    QCOMPARE(total, QStringLiteral("\u20AC 84,00"));
}

void TestArchiveWindow::reports_getTheArchiveAndYear()
{
    // Each report window opens modally over this one (what they do with the
    // archive is theirs).
    Harness h;
    h.openYear("2023");
    // Each report opens modally over this window. Afterwards the year field still reads "2023".
    QVERIFY(withModal<TfrmExpNoleggi>(h.window, [&] { h.click("cmdEsporta"); }, [](TfrmExpNoleggi *) {}));
    QVERIFY(withModal<TfrmRiepMensile>(h.window, [&] { h.click("cmdRiepMensile"); }, [](TfrmRiepMensile *) {}));
    QVERIFY(withModal<TfrmRiepTrimestrale>(h.window, [&] { h.click("cmdRiepTrimestrale"); }, [](TfrmRiepTrimestrale *) {}));
    QVERIFY(withModal<TfrmRiepAnnuale>(h.window, [&] { h.click("cmdRiepAnnuale"); }, [](TfrmRiepAnnuale *) {}));
    QCOMPARE(h.text("txtAnno"), QStringLiteral("2023"));
}

void TestArchiveWindow::help_showsTheArchiveHelp()
{
    Harness h;
    for (const char *command : {"imgGuida", "cmdGuida"}) {
        QString title, text;
        const bool opened = withModal<TfrmGuida>(h.window, [&] { h.click(command); }, [&](TfrmGuida *help) {
            title = textOf(help, "lblTitolo");
            text = part<QWidget>(help, "txtGuida")->property("plainText").toString();
        });
        QVERIFY(opened);
        QCOMPARE(title, QStringLiteral("Archivio Schede Noleggio."));
        // The help text must have at least three blank-line breaks, whichever line ending it uses.
        // It must also begin with the archive's own introduction.
        QCOMPARE(text.count(QStringLiteral("\n\n")) + text.count(QStringLiteral("\r\n\r\n")) >= 3, true);
        QVERIFY(text.startsWith(QStringLiteral("L'archivio delle Schede Noleggio")));
        if (!part(h.window, "panContainer")->isVisible())
            h.openYear();
    }
}

void TestArchiveWindow::print_archivedCardThroughPrintDouble()
{
    Harness h;
    QTemporaryDir jobs;
    // While this object lives, print jobs are written as PDF files into the temporary folder and
    // listed in printer.jobs.
    PdfPrintService printer(jobs.path());
    h.folder.write("2024.nol", archiveOf(3));
    h.openYear();
    h.click("cmdUltimo");
    // The note is changed without saving, to show that printing uses the card as shown, not as
    // stored.
    h.type("txtNote", "  non salvata  ");
    CardPrintTexts handed;
    CardPageParameters page;
    QString caption;
    const bool opened = withModal<TfrmStampaNol>(h.window, [&] { h.click("cmdStampa"); }, [&](TfrmStampaNol *print) {
        handed = print->cardTexts();
        page = print->pageParameters();
        caption = print->windowTitle();
        QCOMPARE(textOf(print, "txtNumPedalo"), QStringLiteral("Canoa n. 3"));
        // Sets two copies and presses the print button from inside the modal window.
        part<QLineEdit>(print, "txtCopie")->setText("2");
        print->btnStampaClick();
    });
    QVERIFY(opened);
    QCOMPARE(caption, QStringLiteral("Stampa Scheda Noleggio"));
    // The hand-over joins the hour and minute fields as "09:15" and "11:45". It also trims the
    // unsaved note.
    QCOMPARE(handed.oraInizio, QStringLiteral("09:15"));
    QCOMPARE(handed.oraFine, QStringLiteral("11:45"));
    QCOMPARE(handed.note, QStringLiteral("non salvata"));
    QCOMPARE(page.itemText, QStringLiteral("Canoa n. 3"));
    QCOMPARE(page.logoBoxRight, 90.0);
    // Two copies give two one-page jobs. Each page carries the item heading twice along with the
    // card's customer and note.
    QCOMPARE(printer.jobs.size(), 2);
    for (const QString &job : printer.jobs) {
        QCOMPARE(PdfText::pageCount(job), 1);
        const QString text = PdfText::text(job).simplified();
        QCOMPARE(text.count(QStringLiteral("BENE NOLEGGIATO: Canoa n. 3")), 2);
        QVERIFY(text.contains(QStringLiteral("non salvata")));
        QVERIFY(text.contains(QStringLiteral("Cliente 3")));
    }
    // Printing leaves the archive file exactly as it was.
    QCOMPARE(h.folder.read("2024.nol"), archiveOf(3));
}

void TestArchiveWindow::print_copiesFieldKeepsTheCardPrintRules()
{
    QTemporaryDir jobs;
    PdfPrintService printer(jobs.path());
    // The print window is built alone here, with no archive window behind it.
    TfrmStampaNol print;
    print.show();
    print.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&print));
    auto *copies = part<QLineEdit>(&print, "txtCopie");
    QCOMPARE(copies->text(), QStringLiteral("1"));
    copies->setFocus();
    QVERIFY(part<FocusGlow>(&print, "effCopie")->isLit());
    copies->clear();
    // The copies field keeps digits only, and focus lights its glow effect.
    QTest::keyClicks(copies, "3a,-1234");
    QCOMPARE(copies->text(), QStringLiteral("31234"));
    copies->clear();
    // Return on an empty copies field moves focus to the print button and puts back "1". It
    // presses nothing, as dialogRuns staying 0 shows.
    QTest::keyClick(copies, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(&print, "btnStampa"));
    QCOMPARE(copies->text(), QStringLiteral("1"));
    QVERIFY(!part<FocusGlow>(&print, "effCopie")->isLit());
    QCOMPARE(printer.dialogRuns, 0);
}

void TestArchiveWindow::close_saysSoAndReopensOnYearPage()
{
    Harness h;
    // Counts each emission of closed: one per close.
    QSignalSpy closed(h.window, &TfrmArchivioNoleggi::closed);
    h.openYear("2023");
    h.type("txtCliente", "Rossi");
    // "Esci" hides the window and emits closed once, even though the card holds unsaved text.
    h.click("cmdEsci");
    QVERIFY(!h.window->isVisible());
    QCOMPARE(closed.count(), 1);
    // Showing the window again resets it: the year page, the clock's year, an empty card and the
    // title without a year.
    h.window->show();
    QVERIFY(part(h.window, "panAvvio")->isVisible());
    QVERIFY(!part(h.window, "panContainer")->isVisible());
    QCOMPARE(h.text("txtAnno"), QStringLiteral("2024"));
    QCOMPARE(h.text("txtCliente"), QString());
    QCOMPARE(h.window->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Archivio Schede Noleggio"));
    // The exit picture closes the window the same way, and the count becomes 2.
    h.click("imgEsci");
    QVERIFY(!h.window->isVisible());
    QCOMPARE(closed.count(), 2);
}

// Creates the application and runs every private slot of TestArchiveWindow, with the data slots
// feeding their matching tests.
QTEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"
