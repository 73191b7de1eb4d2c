/*
 * Drives the rental card dialog through its buttons, typed fields and clock pictures, and after
 * each press checks three things: the sections of the data file read back through the harness, the
 * year's archive file, and the messages the harness records instead of showing them. Each test
 * builds its own Harness and opens a card on one of the group boards, so the board's rented and
 * free tags are checked alongside the file. Lock timing is steered through FileLock's pause hook
 * and test clock, and disk failures through SafeFile's testing switches. A pause hook is cleared
 * right after the click it serves, and cleanup resets the SafeFile switches after every test.
 */
#include "platform/archiveerror.h"
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "rental/cardprintwindow.h"
#include "core/recordscheda.h"
#include "core/safefile.h"
#include "core/yeararchive.h"
#include "tests/rental/cardharness.h"
#include "tests/support/endedprocess.h"
#include "tests/support/lockfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>

// The rental card: load, save, delete, finish and print, through the real windows,
// with the board that opened it.
class TestRentalCard : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test function, so every window opened below is built
    // after it.
    void initTestCase() { Appearance::init(); }
    // QtTest calls this after every test function, including one that failed part way, so a
    // folder-sync failure injected through SafeFile::Testing cannot carry over into the next test.
    void cleanup() { SafeFile::Testing::reset(); }

    void showWithoutSection_emptyFreeCardAndFileCreated();
    void showAfterClear_customerAndNotesEmpty();
    void show_onlyReadsEvenWhereTheFolderCannotBeWritten_data();
    void show_onlyReadsEvenWhereTheFolderCannotBeWritten();
    void saveWithoutCustomer_warnsAndWritesNothing_data();
    void saveWithoutCustomer_warnsAndWritesNothing();
    void save_computesWritesElevenKeysAndTurnsTagRed();
    void saveItem51_changesOnlyItsSection();
    void twoCardsAndAnotherWorkstation_keepEverySave();
    void saveBesideADeadDesksOldLock_savesAtOnePressShowingTheWait();
    void deleteFreeCard_onlyEmptiesFields();
    void deleteOccupiedAnsweredNo_changesNothing();
    void deleteOccupied_freesSectionAndTurnsTagGreen();
    void deleteOccupiedWhenFileCannotBeWritten_saysSoAndKeepsTags();
    void saveWhenFileCannotBeWritten_cardStaysFree();
    void finish_appendsOneRecordFreesSectionAndCloses();
    void finishOfCardShownOnNewYearsEve_goesIntoItsDatesYear();
    void finishWithoutCustomerOrAnsweredNo_changesNothing();
    void finishWithArchiveUnreachable_leavesSectionAndTagsUnchanged();
    void finishFailingOutsideTheArchive_showsItsOwnWords();
    void finishWhenSectionCannotBeFreed_saysSoApart();
    // QtTest finds a data function by the test's name plus _data, so this one need not sit next to
    // its test in the declaration order.
    void saveDeleteFinish_diskDoesNotConfirm_goOnAsSavedAndWarn_data();
    void saveFinishDelete_writeOnlyTheItemAsShown_data();
    void saveFinishDelete_writeOnlyTheItemAsShown();
    void finishDeleteWaitGivenUp_isToldAsItIsAndWritesNothing_data();
    void finishDeleteWaitGivenUp_isToldAsItIsAndWritesNothing();
    void saveDeleteFinish_diskDoesNotConfirm_goOnAsSavedAndWarn();
    void calculateButtons_computeHoursAndAmount();
    void clockPictures_fillCurrentTimeOnly();
    void print_handsTheScreenTextsToThePrintWindow();
    void item100OfGroupB_usesBoardBAndSection100();
    void escape_leavesTheCardOpenWithItsTexts();
    void saveBesideALiveLock_keepsAnsweringAndAnnullaSavesNothing();
};

namespace {

// Types one complete rental as text: 09:15 to 11:45 is 150 minutes, 2,5 hours, which at a tariff
// of 4,00 plus accessories of 1,5 gives the 11,50 the save test expects. Nothing is computed here;
// only the customer varies, so callers can pass an empty, blank or padded name.
void fillRental(RentalCard *card, const QString &customer)
{
    type(card, "txtCliente", customer);
    type(card, "txtOreInizio", "09");
    type(card, "txtMinInizio", "15");
    type(card, "txtOreFine", "11");
    type(card, "txtMinFine", "45");
    type(card, "txtTariffa", "4,00");
    type(card, "txtAccessori", "1,5");
    type(card, "txtNote", "lettino extra");
}

// Finds the button by object name and clicks it in code; the handler runs inside this call, so any
// question, message or lock wait it brings up is over before the checks that follow.
void click(QWidget *root, const char *button)
{
    part<QPushButton>(root, button)->click();
}

} // namespace

void TestRentalCard::showWithoutSection_emptyFreeCardAndFileCreated()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The date is the harness clock's day, the same one the finish tests expect to find in the
    // archive record.
    QCOMPARE(textOf(card.get(), "txtData"), QStringLiteral("15/07/2024"));
    QCOMPARE(textOf(card.get(), "txtCliente"), QString());
    QCOMPARE(textOf(card.get(), "txtNote"), QString());
    // A free card pads every time field to two digits, shows hours bare as 0 and money with two
    // decimals after a comma.
    for (const char *time : {"txtOreInizio", "txtMinInizio", "txtOreFine", "txtMinFine"})
        QCOMPARE(textOf(card.get(), time), QStringLiteral("00"));
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("0"));
    for (const char *money : {"txtTariffa", "txtAccessori", "txtTotale"})
        QCOMPARE(textOf(card.get(), money), QStringLiteral("0,00"));
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
    QCOMPARE(card->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Ombrellone"));
    // The test expects the data file to exist once the card is open, and not a single message to
    // have been recorded.
    QVERIFY(h.folder.exists("Bagnolux.ini"));
    QVERIFY(h.messages.shown.isEmpty());
}

void TestRentalCard::showAfterClear_customerAndNotesEmpty()
{
    Harness h;
    // Writes the free values into item 4's section directly, without a card, and the raw file is
    // then checked for the single blank that follows Cliente=.
    RentalFile::saveSection("Noleggio Ombrellone 4", RentalSection::freeValues());
    QVERIFY(h.folder.read("Bagnolux.ini").contains("Cliente= \n"));
    auto card = Harness::openCard(frmGruppo_A, 4);
    // The card shows that stored blank as an empty customer, so a freed item never opens with a
    // stray space in the name.
    QCOMPARE(textOf(card.get(), "txtCliente"), QString());
    QCOMPARE(textOf(card.get(), "txtNote"), QString());
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
}

void TestRentalCard::show_onlyReadsEvenWhereTheFolderCannotBeWritten_data()
{
    // rented says whether item 7 has a rented section before the card opens; readOnly whether the
    // folder is locked against writing first. The writable case without a file is covered by the
    // first test.
    QTest::addColumn<bool>("rented");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("rented, folder writable") << true << false;
    QTest::newRow("rented, folder read-only") << true << true;
    QTest::newRow("no file, folder read-only") << false << true;
}

// A share mounted read-only, a full disk or a folder without write permission: the
// card of a rented item still shows its rental, and showing never writes, not even
// the same bytes back.
void TestRentalCard::show_onlyReadsEvenWhereTheFolderCannotBeWritten()
{
    QFETCH(bool, rented);
    QFETCH(bool, readOnly);
    Harness h;
    if (rented)
        h.rent(7, QStringLiteral("Bianchi"));
    // Where the machine cannot make the folder read-only, the row is skipped rather than run
    // against a folder that can still be written, which would prove nothing.
    if (readOnly && !h.folder.makeReadOnly())
        QSKIP("this machine allows no read-only folder");
    // Names of the folder's entries before showing; the same list afterwards rules out any new
    // file, a temporary or lock file included.
    const QStringList before = h.folder.entries();

    auto card = Harness::openCard(frmGruppo_A, 7);
    QCOMPARE(textOf(card.get(), "txtCliente"), rented ? QStringLiteral("Bianchi") : QString());
    QCOMPARE(textOf(card.get(), "txtDisponibile"), rented ? QStringLiteral("OCCUPATO") : QStringLiteral("LIBERO"));
    // The expected 5,00 is the tariff this test relies on h.rent having stored; a free card shows
    // 0,00.
    QCOMPARE(textOf(card.get(), "txtTariffa"), rented ? QStringLiteral("5,00") : QStringLiteral("0,00"));
    QVERIFY(h.messages.shown.isEmpty());
    QCOMPARE(h.folder.entries(), before);
}

void TestRentalCard::saveWithoutCustomer_warnsAndWritesNothing_data()
{
    QTest::addColumn<QString>("customer");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("    ");
}

void TestRentalCard::saveWithoutCustomer_warnsAndWritesNothing()
{
    // The blanks row shows the customer is trimmed before it is checked for being empty.
    QFETCH(QString, customer);
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The file's bytes before the press, compared byte for byte afterwards, so no section may
    // change.
    const QByteArray before = h.folder.read("Bagnolux.ini");
    fillRental(card.get(), customer);
    click(card.get(), "btnSalva");
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Messages::Type::Warning);
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente."));
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
    // Hours are still 0 though the fields hold 09:15 to 11:45: the customer check ends the press
    // before any total is computed.
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("0")); // nothing computed
    // The board's tag for the item stays free as well.
    QVERIFY(!frmGruppo_A->showsRented(7));
}

void TestRentalCard::save_computesWritesElevenKeysAndTurnsTagRed()
{
    Harness h;
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // Blanks around the name are trimmed before the section is written.
    fillRental(card.get(), "  Mario Rossi  ");
    click(card.get(), "btnSalva");

    QCOMPARE(h.messages.lastType(), Messages::Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("La scheda corrente è stata salvata con successo."));
    const RentalSection saved = h.section(7);
    // Worked numbers: 09:15 to 11:45 gives 2,5 hours; 2,5 × 4,00 = 10,00, plus accessories typed
    // as 1,5 and written as 1,50, gives 11,50. The last of the eleven values is the state.
    const RentalSection expected{"Mario Rossi", "09", "15", "11", "45", "2,5", "4,00", "1,50", "11,50",
                                 "lettino extra", "OCCUPATO"};
    QCOMPARE(saved, expected);
    // The section name carries the plain item number, never a zero-padded one.
    QVERIFY(!h.ini().hasSection("Noleggio Ombrellone 07"));
    QVERIFY(frmGruppo_A->showsRented(7));
    // Once the item is rented its free tag is hidden on the board.
    QVERIFY(frmGruppo_A->freeTag(7)->isHidden());
    // A save leaves the card open, unlike a finish.
    QVERIFY(card->isVisible());
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("OCCUPATO"));
    QCOMPARE(textOf(card.get(), "txtTotale"), QStringLiteral("11,50"));
}

namespace {
// What the attendant sees at each look of a watch: the wait window's text (empty
// while none is up) and the override cursor (-1: the normal one).
struct SeenWhileWatching {
    QString waitText;
    int cursor;
};
// The pause hook below captures nothing, so what it sees at each watch is gathered in this list,
// cleared before the click.
QList<SeenWhileWatching> g_seenWhileWatching;

} // namespace

// A desk that died in the middle of a save left its lock long ago: one press of
// "Salva" watches it, showing the wait in its window, takes it over and saves.
// (The test clock stands in for the seconds of the watch.)
void TestRentalCard::saveBesideADeadDesksOldLock_savesAtOnePressShowingTheWait()
{
    Harness h;
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    fillRental(card.get(), "Mario Rossi");
    // Leaves a lock file on the data file naming a process that has already ended, so the lock can
    // be judged abandoned.
    leaveDeadLock(h.folder, "Bagnolux.ini.lock", pidOfAnEndedProcess());
    g_seenWhileWatching.clear();
    // FileLock calls the hook at each step; only Watching steps are recorded. Moving the test
    // clock on one second per look lets the watch run its full course without real waiting.
    FileLock::setPauseForTesting([](FileLock::Step step) {
        if (step != FileLock::Step::Watching)
            return;
        const QWidget *wait = lockWaitWindow();
        const QCursor *cursor = QApplication::overrideCursor();
        g_seenWhileWatching.append({wait && wait->isVisible() ? textOf(wait, "lblAttesa") : QString(),
                                    cursor ? int(cursor->shape()) : -1});
        FileLock::advanceClockForTesting(1000);
    });
    click(card.get(), "btnSalva");
    // Cleared at once, so no later lock in this test run meets the hook.
    FileLock::setPauseForTesting(nullptr);

    QCOMPARE(h.messages.lastText(), QStringLiteral("La scheda corrente è stata salvata con successo."));
    QCOMPARE(h.section(7).Cliente, QStringLiteral("Mario Rossi"));
    // The wait window is gone once the save has taken the lock over and written.
    QVERIFY(!lockWaitWindow());
    // The desk is told it waits right after its first look: from the second on,
    // the wait window names the file, with the normal cursor over it, for the
    // attendant to reach "Annulla".
    QVERIFY(g_seenWhileWatching.size() > 1);
    // The first look is left out because the wait window is only put up after it.
    for (const SeenWhileWatching &seen : g_seenWhileWatching.mid(1)) {
        QVERIFY2(seen.waitText.startsWith(QStringLiteral("Il file Bagnolux.ini è bloccato")), qPrintable(seen.waitText));
        QCOMPARE(seen.cursor, -1);
    }
}

void TestRentalCard::saveItem51_changesOnlyItsSection()
{
    Harness h;
    // Items 1 and 151 share digits with 51, so they catch a section lookup that matches part of
    // the name instead of the whole.
    h.rent(1, "Uno");
    h.rent(151, "Centocinquantuno");
    auto card = Harness::openCard(frmGruppo_B, 51);
    fillRental(card.get(), "Cinquantuno");
    click(card.get(), "btnSalva");
    QCOMPARE(h.section(51).Cliente, QStringLiteral("Cinquantuno"));
    QCOMPARE(h.section(1).Cliente, QStringLiteral("Uno"));
    QCOMPARE(h.section(151).Cliente, QStringLiteral("Centocinquantuno"));
    QVERIFY(frmGruppo_B->showsRented(51));
    QVERIFY(!frmGruppo_A->showsRented(1)); // board A is not touched (and was never shown)
}

void TestRentalCard::twoCardsAndAnotherWorkstation_keepEverySave()
{
    Harness h;
    // Two cards open at once on different boards, each holding unsaved typing.
    auto first = Harness::openCard(frmGruppo_A, 7);
    auto second = Harness::openCard(frmGruppo_C, 120);
    fillRental(first.get(), "Primo");
    fillRental(second.get(), "Secondo");
    // Written straight into the file while both cards are open; each save must merge into the file
    // as it stands at the press, not as it stood when the card opened, or these sections would be
    // lost.
    h.rent(12, "Altra postazione"); // saved elsewhere while both cards are open
    click(first.get(), "btnSalva");
    h.rent(13, "Ancora altrove");
    click(second.get(), "btnSalva");

    QCOMPARE(h.section(7).Cliente, QStringLiteral("Primo"));
    QCOMPARE(h.section(120).Cliente, QStringLiteral("Secondo"));
    QCOMPARE(h.section(12).Cliente, QStringLiteral("Altra postazione"));
    QCOMPARE(h.section(13).Cliente, QStringLiteral("Ancora altrove"));
}

void TestRentalCard::deleteFreeCard_onlyEmptiesFields()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    const QByteArray before = h.folder.read("Bagnolux.ini");
    fillRental(card.get(), "Bianchi");
    // TotOre is a label, set by hand so the test shows the reset clears it too.
    part<QLabel>(card.get(), "txtTotOre")->setText("3");
    // On a free card the delete asks nothing and only resets the fields; the date and the item
    // number stay as they were.
    click(card.get(), "btnNuovo");
    QVERIFY(h.messages.shown.isEmpty());
    QCOMPARE(textOf(card.get(), "txtCliente"), QString());
    QCOMPARE(textOf(card.get(), "txtOreInizio"), QStringLiteral("00"));
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("0"));
    QCOMPARE(textOf(card.get(), "txtAccessori"), QStringLiteral("0,00"));
    QCOMPARE(textOf(card.get(), "txtNote"), QString());
    QCOMPARE(textOf(card.get(), "txtData"), QStringLiteral("15/07/2024"));
    QCOMPARE(textOf(card.get(), "txtNumOmbrellone"), QStringLiteral("7"));
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
}

void TestRentalCard::deleteOccupiedAnsweredNo_changesNothing()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    const QByteArray before = h.folder.read("Bagnolux.ini");
    // Queues a No as the answer to the next confirmation the harness is asked.
    h.messages.answers.enqueue(false);
    click(card.get(), "btnNuovo");
    // Exactly one message, the question; after a No nothing else is said or written.
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Messages::Type::Confirmation);
    QCOMPARE(h.messages.lastText(), QStringLiteral("Attenzione: i dati cancellati non potranno essere recuperati.\r\n\r\n"
                                                   "Si vuole proprio eliminare la scheda corrente?"));
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Verdi"));
    QVERIFY(frmGruppo_A->showsRented(7));
}

void TestRentalCard::deleteOccupied_freesSectionAndTurnsTagGreen()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // No answer is queued, and the test expects the delete to go through after the question and
    // report success.
    click(card.get(), "btnNuovo");
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("La cancellazione della scheda di noleggio è stata completata con successo."));
    RentalSection stored = h.section(7);
    QCOMPARE(stored.Stato, QStringLiteral("LIBERO"));
    QCOMPARE(stored.Cliente, QString()); // one blank, read back trimmed
    QCOMPARE(stored.TotOre, QStringLiteral("0"));
    QCOMPARE(stored.Totale, QStringLiteral("0,00"));
    QVERIFY(!frmGruppo_A->showsRented(7));
    // A delete keeps the card open, now showing the item free.
    QVERIFY(card->isVisible());
    QCOMPARE(textOf(card.get(), "txtCliente"), QString());
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
}

void TestRentalCard::deleteOccupiedWhenFileCannotBeWritten_saysSoAndKeepsTags()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The data file cannot be read or replaced any more (a folder stands in its place).
    QFile::remove(h.folder.file("Bagnolux.ini"));
    // With a folder in its place the data file can be neither read nor replaced, which makes the
    // write fail at the press.
    QVERIFY(QDir().mkdir(h.folder.file("Bagnolux.ini")));
    click(card.get(), "btnNuovo");
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    // What failed (the item in Bagnolux.ini, not the archive), then the cause.
    QVERIFY2(h.messages.lastText().startsWith(
                 QStringLiteral("Attenzione: non è stato possibile liberare Ombrellone n. 7 nel file Bagnolux.ini: "
                                "il bene resta occupato.\r\n\r\n")),
             qPrintable(h.messages.lastText()));
    // The cause comes from the failed write itself, here the folder standing where the file should
    // be.
    QVERIFY2(h.messages.lastText().contains(QStringLiteral("c'è una cartella")), qPrintable(h.messages.lastText()));
    // The delete never touches the archive, so its message must not mention it.
    QVERIFY(!h.messages.lastText().contains(QStringLiteral("archivio")));
    QVERIFY(frmGruppo_A->showsRented(7));
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Verdi"));
    // The card still says what the file says, so once the file can be written
    // again a second "Elimina" asks and frees the item instead of only emptying
    // the fields.
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("OCCUPATO"));
    // The folder goes and the item is rented again, so the file again matches what the card shows;
    // with a Yes queued, the second press asks and frees it.
    QVERIFY(QDir().rmdir(h.folder.file("Bagnolux.ini")));
    h.rent(7, "Verdi");
    h.messages.answers.enqueue(true);
    click(card.get(), "btnNuovo");
    QCOMPARE(h.messages.lastType(), Messages::Type::Information);
    QCOMPARE(h.section(7).Stato, QStringLiteral("LIBERO"));
    QVERIFY(!frmGruppo_A->showsRented(7));
}

void TestRentalCard::saveWhenFileCannotBeWritten_cardStaysFree()
{
    Harness h;
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    fillRental(card.get(), "Mario Rossi");
    QFile::remove(h.folder.file("Bagnolux.ini"));
    // The same folder-in-place-of-file setup for a save: after the error the card must not claim
    // the item occupied, and the typed customer stays for another try.
    QVERIFY(QDir().mkdir(h.folder.file("Bagnolux.ini")));
    click(card.get(), "btnSalva");
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    QVERIFY(!frmGruppo_A->showsRented(7));
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Mario Rossi"));
}

void TestRentalCard::finish_appendsOneRecordFreesSectionAndCloses()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // 9:00 to 10:20 is 80 minutes, 1,33 hours once rounded; the expected total 13,30 equals 1,33 ×
    // 10,00, the start hour 9 is stored padded as 09 and the tariff 10 as 10,00.
    type(card.get(), "txtOreInizio", "9");
    type(card.get(), "txtMinInizio", "00");
    type(card.get(), "txtOreFine", "10");
    type(card.get(), "txtMinFine", "20");
    type(card.get(), "txtTariffa", "10");
    click(card.get(), "btnTerminato");

    // Two messages: the confirmation, which the harness answers with a Yes as none is queued, then
    // the success text.
    QCOMPARE(h.messages.shown.size(), 2);
    QCOMPARE(h.messages.shown.at(0).type, Messages::Type::Confirmation);
    QCOMPARE(h.messages.shown.at(0).text,
             QStringLiteral("Attenzione: questa operazione provvederà ad archiviare la scheda e va effettuata solo a "
                            "noleggio ultimato.\r\n\r\nSi è sicuri di voler archiviare la scheda adesso?"));
    QCOMPARE(h.messages.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    const QByteArray archive = h.folder.read("2024.nol");
    // One record takes 440 bytes in the archive; the tests count records by dividing the file's
    // size by it.
    QCOMPARE(archive.size(), 440);
    const TRecordScheda record = TRecordScheda::decode(archive);
    QCOMPARE(record.Bene, QStringLiteral("Ombrellone n. 7"));
    QCOMPARE(record.Data, QStringLiteral("15/07/2024"));
    QCOMPARE(record.Cliente, QStringLiteral("Verdi"));
    QCOMPARE(record.OreInizio, QStringLiteral("09"));
    QCOMPARE(record.TotOre, QStringLiteral("1,33"));
    QCOMPARE(record.Tariffa, QStringLiteral("10,00"));
    QCOMPARE(record.Totale, QStringLiteral("13,30"));
    // After a finish the section holds the free values, with customer and notes read back empty.
    QCOMPARE(h.section(7), [] {
        RentalSection free = RentalSection::freeValues();
        free.Cliente.clear();
        free.Note.clear();
        return free;
    }());
    QVERIFY(!frmGruppo_A->showsRented(7));
    // Finishing closes the card and ends it with Accepted, unlike a save or a delete.
    QVERIFY(!card->isVisible());
    QCOMPARE(card->result(), int(QDialog::Accepted));
    // lblFile shows the archive path for the year of the card's date.
    QCOMPARE(textOf(card.get(), "lblFile"), YearArchive::pathForYear(2024));
}

void TestRentalCard::finishOfCardShownOnNewYearsEve_goesIntoItsDatesYear()
{
    Harness h;
    // The card is opened in the last minutes of one year and shows that day; the clock then moves
    // into the next year before the press.
    h.clock.set(QDate(2024, 12, 31), QTime(23, 50));
    h.rent(7, "Verdi");
    auto card = Harness::openCard(frmGruppo_A, 7);
    h.clock.set(QDate(2025, 1, 1), QTime(0, 10));
    click(card.get(), "btnTerminato");
    // The record goes into the archive of the card's date, never into one for the clock's year at
    // the press.
    QVERIFY(!h.folder.exists("2025.nol"));
    const TRecordScheda record = TRecordScheda::decode(h.folder.read("2024.nol"));
    QCOMPARE(record.Data, QStringLiteral("31/12/2024"));
}

void TestRentalCard::finishWithoutCustomerOrAnsweredNo_changesNothing()
{
    Harness h;
    h.rent(7, "Verdi");
    auto card = Harness::openCard(frmGruppo_A, 7);
    // First press: the question answered No. Second press: the customer is blank, so the finish
    // stops with a warning without asking; two messages in all.
    h.messages.answers.enqueue(false);
    click(card.get(), "btnTerminato");
    type(card.get(), "txtCliente", "   ");
    click(card.get(), "btnTerminato");
    QCOMPARE(h.messages.shown.size(), 2);
    QCOMPARE(h.messages.lastType(), Messages::Type::Warning);
    QCOMPARE(h.messages.lastText(), QStringLiteral("Attenzione: impossibile terminare il noleggio in quanto la "
                                                   "scheda non è associata a nessun Cliente."));
    QVERIFY(!h.folder.exists("2024.nol"));
    QCOMPARE(h.section(7).Stato, QStringLiteral("OCCUPATO"));
    QVERIFY(card->isVisible());
}

void TestRentalCard::finishWithArchiveUnreachable_leavesSectionAndTagsUnchanged()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // A folder named like the year's archive makes the archive impossible to open as a file.
    QVERIFY(QDir().mkdir(h.folder.file("2024.nol")));
    const QByteArray before = h.folder.read("Bagnolux.ini");
    click(card.get(), "btnTerminato");
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    QVERIFY(h.messages.lastText().startsWith(
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
                       "possedere i privilegi di scrittura nella cartella di installazione del programma.\r\n\r\n")));
    // The record could not be written, so the section is left untouched: the record comes first
    // and the item is freed only after it.
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
    QVERIFY(frmGruppo_A->showsRented(7));
    QVERIFY(card->isVisible());
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Verdi"));
}

void TestRentalCard::finishFailingOutsideTheArchive_showsItsOwnWords()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // Without a date the finish asks the clock for the year, and the clock fails.
    part<QLabel>(card.get(), "txtData")->clear();
    // FailingClock makes the clock fail for as long as it is in scope, which covers the click.
    const FailingClock clock;
    click(card.get(), "btnTerminato");
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    // The message is the clock's own text and nothing else, not wrapped in the archive's error.
    QCOMPARE(h.messages.lastText(), QString::fromLatin1(FailingClock::Text));
    QVERIFY(!h.folder.exists("2024.nol"));
    QVERIFY(frmGruppo_A->showsRented(7));
    QVERIFY(card->isVisible());
}

void TestRentalCard::finishWhenSectionCannotBeFreed_saysSoApart()
{
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The record goes into the archive, then the share stalls past the margin
    // of Bagnolux.ini's lock before the new file replaces the old one.
    FileLock::setPauseForTesting([](FileLock::Step step) {
        // The hook only moves the test clock by the whole hold margin at this step; nothing
        // sleeps.
        if (step == FileLock::Step::HeldChecked) // the archive's lock, before the record
            FileLock::advanceClockForTesting(FileLock::HoldMarginMs);
    });
    click(card.get(), "btnTerminato");
    FileLock::setPauseForTesting(nullptr);
    // The record stays in the archive: a finish is not undone when freeing the item fails.
    QCOMPARE(h.folder.read("2024.nol").size(), 440);
    QCOMPARE(h.messages.lastType(), Messages::Type::Error);
    QVERIFY(h.messages.lastText().startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(h.messages.lastText().contains(QStringLiteral("Ombrellone n. 7")));
    QVERIFY(h.messages.lastText().contains(QStringLiteral("troppo lentamente")));
    // The message must differ from the archive error, so the attendant learns the record is in and
    // only the item is still occupied.
    QVERIFY(h.messages.lastText() != ArchiveErrorText);
    QCOMPARE(h.section(7).Cliente, QStringLiteral("Verdi"));
    QVERIFY(frmGruppo_A->showsRented(7));
    QVERIFY(card->isVisible());
    // As the message asks, "Elimina" frees the item once the file can be written
    // (by then the locks left to age are gone).
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("OCCUPATO"));
    QFile::remove(h.folder.file("Bagnolux.ini.lock"));
    QFile::remove(h.folder.file("2024.nol.lock"));
    h.messages.answers.enqueue(true);
    click(card.get(), "btnNuovo");
    QCOMPARE(h.section(7).Stato, QStringLiteral("LIBERO"));
    QVERIFY(!frmGruppo_A->showsRented(7));
    // The delete that frees the item adds no second record.
    QCOMPARE(h.folder.read("2024.nol").size(), 440);
}

void TestRentalCard::saveDeleteFinish_diskDoesNotConfirm_goOnAsSavedAndWarn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("rentedAfter");
    QTest::addColumn<QString>("words"); // the card's own words before the warning
    QTest::addColumn<bool>("closes");
    // SavedText is the save's usual success text; a finish has no words of its own, so its warning
    // stands alone.
    QTest::newRow("save") << "btnSalva" << true << RentalCard::SavedText << false;
    QTest::newRow("delete")
        << "btnNuovo" << false
        << QStringLiteral("La cancellazione della scheda di noleggio è stata completata con successo.") << false;
    QTest::newRow("finish") << "btnTerminato" << false << QString() << true;
}

// The file was replaced, only the folder's flush failed: the card, the board and
// the message go on as after a save, and the warning says what is true.
void TestRentalCard::saveDeleteFinish_diskDoesNotConfirm_goOnAsSavedAndWarn()
{
    QFETCH(QString, button);
    QFETCH(bool, rentedAfter);
    QFETCH(QString, words);
    QFETCH(bool, closes);
    Harness h;
    // Delete and finish need an item already rented; the save row types a new rental into a free
    // card instead.
    if (!rentedAfter)
        h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    if (rentedAfter)
        fillRental(card.get(), "Mario Rossi");
    // From here the folder's flush reports EIO while the file's replacement itself succeeds; the
    // reset right after the click keeps the failure to this press.
    SafeFile::Testing::failFolderSync(EIO);
    click(card.get(), qPrintable(button));
    SafeFile::Testing::reset();

    const QString warning = QStringLiteral("Il file %1 è stato salvato, ma il disco non ha confermato che il "
                                           "salvataggio resisterà a un'interruzione di corrente. Il disco o la "
                                           "cartella condivisa in rete non riesce a leggere o scrivere i dati.")
                                .arg(RentalFile::path());
    QCOMPARE(h.messages.lastType(), Messages::Type::Warning);
    // The card's usual words, a blank line, then the warning; a finish shows the warning alone.
    QCOMPARE(h.messages.lastText(), words.isEmpty() ? warning : words + QStringLiteral("\r\n\r\n") + warning);
    // Every message of the press must be something other than an error, since the data did reach
    // the file.
    for (const RecordingMessages::Shown &shown : h.messages.shown)
        QVERIFY2(shown.type != Messages::Type::Error, qPrintable(shown.text));
    const QString state = rentedAfter ? RentalSection::Occupied : RentalSection::Free;
    QCOMPARE(h.section(7).Stato, state);
    QCOMPARE(frmGruppo_A->showsRented(7), rentedAfter);
    QCOMPARE(card->isVisible(), !closes);
    if (closes)
        QCOMPARE(card->result(), int(QDialog::Accepted));
    else
        QCOMPARE(textOf(card.get(), "txtDisponibile"), state);
}

namespace {

// What happens between the moment the card shows the item and the press.
enum class Meanwhile {
    OtherDeskRents,             // another desk rents the item to "Bianchi"
    OtherDeskFinishesAndRents,  // another desk archives the rental shown, then rents the item to "Bianchi"
    OtherDeskFinishes,          // another desk archives the rental shown and frees the item
    OtherDeskWritesFreeValues,  // another desk writes the free values over an item with no section
    ThisDeskSaved,              // this card saved "  Mario\tRossi " a moment before
    ThisDeskSavedAndReopened,   // ... and the card was closed and opened again
    Reopened,                   // the card was closed and opened again
};

// What the attendant is told when another desk changed the item after the card
// showed it; `customer` is the one the file names now, empty for a free item.
QString changedElsewhere(int n, const QString &customer)
{
    // Builds the exact warning for item n: the item and either "libero" or "noleggiato a" followed
    // by the customer.
    return QStringLiteral("Attenzione: i dati di Ombrellone n. %1 sono stati modificati su un'altra postazione dopo "
                          "l'apertura di questa scheda: ora il bene risulta %2.\r\n\r\n"
                          "Non è stato salvato né archiviato nulla: la scheda mostra ora i dati registrati.")
        .arg(QString::number(n), customer.isEmpty() ? QStringLiteral("libero")
                                                     : QStringLiteral("noleggiato a ") + customer);
}

// A minimal archive record for another desk's finish: only the item text, the date and the
// customer are set, and the tests use it only to count records.
TRecordScheda archivedRental(const QString &customer)
{
    TRecordScheda record;
    record.Bene = QStringLiteral("Ombrellone n. 11");
    record.Data = QStringLiteral("15/07/2024");
    record.Cliente = customer;
    return record;
}

} // namespace

void TestRentalCard::saveFinishDelete_writeOnlyTheItemAsShown_data()
{
    QTest::addColumn<QString>("rentedTo"); // before the card opens; empty: no section
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("customerAfter"); // in the file; empty: free
    // How many records the archive holds after the press, counting one written by another desk.
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("message");

    const QString saved = RentalCard::SavedText;
    const QString archived = QStringLiteral("La scheda corrente è stata inserita in archivio.");
    const QString deleted = QStringLiteral("La cancellazione della scheda di noleggio è stata completata con successo.");
    // Another desk's save played between showing and pressing: nothing written.
    QTest::newRow("Salva, another desk rented the free item")
        << QString() << Meanwhile::OtherDeskRents << "btnSalva" << "Bianchi" << 0 << changedElsewhere(9, "Bianchi");
    QTest::newRow("Termina, another desk finished and rented it again")
        << "Verdi" << Meanwhile::OtherDeskFinishesAndRents << "btnTerminato" << "Bianchi" << 1
        << changedElsewhere(9, "Bianchi");
    QTest::newRow("Termina, another desk finished it")
        << "Verdi" << Meanwhile::OtherDeskFinishes << "btnTerminato" << QString() << 1 << changedElsewhere(9, QString());
    QTest::newRow("Elimina, another desk changed the rental")
        << "Verdi" << Meanwhile::OtherDeskRents << "btnNuovo" << "Bianchi" << 0 << changedElsewhere(9, "Bianchi");
    // No other desk, or one whose write leaves the item as shown: no false alarm.
    QTest::newRow("Salva, another desk wrote the free values")
        << QString() << Meanwhile::OtherDeskWritesFreeValues << "btnSalva" << "Gialli" << 0 << saved;
    // Both saves come from this card, so the second must not see the first as another desk's
    // change.
    QTest::newRow("Salva pressed twice")
        << QString() << Meanwhile::ThisDeskSaved << "btnSalva" << "Gialli" << 0 << saved;
    QTest::newRow("Salva after reopening")
        << QString() << Meanwhile::ThisDeskSavedAndReopened << "btnSalva" << "Gialli" << 0 << saved;
    QTest::newRow("Termina of the rental just saved")
        << QString() << Meanwhile::ThisDeskSaved << "btnTerminato" << QString() << 1 << archived;
    QTest::newRow("Termina after reopening")
        << "Verdi" << Meanwhile::Reopened << "btnTerminato" << QString() << 1 << archived;
    QTest::newRow("Elimina of the rental just saved")
        << QString() << Meanwhile::ThisDeskSaved << "btnNuovo" << QString() << 0 << deleted;
    QTest::newRow("Elimina after reopening")
        << "Verdi" << Meanwhile::Reopened << "btnNuovo" << QString() << 0 << deleted;
}

// A card writes its item only as it showed it: what another desk wrote after the
// card was opened is told and shown, never written over, and the rental it
// finished is not archived a second time. What this desk wrote itself is no
// change of another's.
void TestRentalCard::saveFinishDelete_writeOnlyTheItemAsShown()
{
    QFETCH(QString, rentedTo);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, button);
    QFETCH(QString, customerAfter);
    QFETCH(int, records);
    QFETCH(QString, message);
    Harness h;
    if (!rentedTo.isEmpty())
        h.rent(9, rentedTo);
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 9);
    const QString section = QStringLiteral("Noleggio Ombrellone 9");
    // The rental another desk writes: the free values with a customer and the occupied state.
    RentalSection otherRental = RentalSection::freeValues();
    otherRental.Cliente = QStringLiteral("Bianchi");
    otherRental.Stato = RentalSection::Occupied;
    switch (meanwhile) {
    case Meanwhile::OtherDeskRents:
        RentalFile::saveSection(section, otherRental);
        break;
    case Meanwhile::OtherDeskFinishesAndRents:
        // Another desk's finish: a record appended to the year's archive, then the section freed.
        YearArchive::append(YearArchive::pathForYear(2024), archivedRental(rentedTo));
        RentalFile::saveSection(section, RentalSection::freeValues());
        RentalFile::saveSection(section, otherRental);
        break;
    case Meanwhile::OtherDeskFinishes:
        YearArchive::append(YearArchive::pathForYear(2024), archivedRental(rentedTo));
        RentalFile::saveSection(section, RentalSection::freeValues());
        break;
    case Meanwhile::OtherDeskWritesFreeValues:
        RentalFile::saveSection(section, RentalSection::freeValues());
        break;
    case Meanwhile::ThisDeskSaved:
    case Meanwhile::ThisDeskSavedAndReopened:
        // Blanks and a tab the file does not keep: the card compares what a
        // reader of the file sees.
        fillRental(card.get(), QStringLiteral("  Gi\tal\x01li "));
        click(card.get(), "btnSalva");
        QCOMPARE(h.messages.lastText(), RentalCard::SavedText);
        if (meanwhile == Meanwhile::ThisDeskSavedAndReopened) {
            card->close();
            card = Harness::openCard(frmGruppo_A, 9);
        }
        break;
    case Meanwhile::Reopened:
        card->close();
        card = Harness::openCard(frmGruppo_A, 9);
        break;
    }
    // Only a save needs a customer typed; delete and finish act on what the card shows.
    if (button == QLatin1String("btnSalva"))
        fillRental(card.get(), QStringLiteral("Gialli"));
    // An unsaved note on every path: a card that writes nothing is expected to drop it and show
    // the file's data.
    type(card.get(), "txtNote", "ultima modifica");
    // Counting restarts here, so only the messages of this press are checked.
    h.messages.shown.clear();
    click(card.get(), qPrintable(button));

    const RentalSection stored = h.section(9);
    QCOMPARE(stored.Cliente, customerAfter);
    QCOMPARE(stored.isRented(), !customerAfter.isEmpty());
    // Records are the archive's bytes divided by 440, none without a file. In the rows where
    // another desk finished, the single record is that desk's, so none was added.
    QCOMPARE(h.folder.exists("2024.nol") ? h.folder.read("2024.nol").size() / 440 : 0, records);
    QVERIFY(!h.messages.shown.isEmpty());
    QCOMPARE(h.messages.lastText(), message);
    // No lock file may be left behind, whether the press wrote or stopped.
    QVERIFY(!h.folder.exists("Bagnolux.ini.lock"));
    QVERIFY(!h.folder.exists("2024.nol.lock"));
    // The board's tags follow the file; a card that wrote nothing shows the item
    // as the file holds it now.
    QCOMPARE(frmGruppo_A->showsRented(9), !customerAfter.isEmpty());
    if (message.startsWith(QStringLiteral("Attenzione: i dati"))) {
        // A save asks nothing, so the warning is its only message; a finish or a delete asks
        // first, so there are two.
        QCOMPARE(h.messages.shown.size(), button == QLatin1String("btnSalva") ? 1 : 2); // after the question
        QCOMPARE(h.messages.lastType(), Messages::Type::Warning);
        QVERIFY(card->isVisible());
        QCOMPARE(textOf(card.get(), "txtCliente"), customerAfter);
        QCOMPARE(textOf(card.get(), "txtDisponibile"),
                 customerAfter.isEmpty() ? RentalSection::Free : RentalSection::Occupied);
        // The unsaved note is gone because the card reloaded the item from the file.
        QCOMPARE(textOf(card.get(), "txtNote"), QString());
    }
}

void TestRentalCard::finishDeleteWaitGivenUp_isToldAsItIsAndWritesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("busyFile"); // the file another desk holds the lock of
    QTest::newRow("Termina, archive busy") << "btnTerminato" << "2024.nol";
    QTest::newRow("Termina, Bagnolux.ini busy") << "btnTerminato" << "Bagnolux.ini";
    QTest::newRow("Elimina, Bagnolux.ini busy") << "btnNuovo" << "Bagnolux.ini";
}

// The attendant gives up waiting for another desk's lock: the handler's guard
// says so in the lock's own words, never as an archive out of reach or an item
// that could not be freed, and nothing is written.
void TestRentalCard::finishDeleteWaitGivenUp_isToldAsItIsAndWritesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, busyFile);
    Harness h;
    h.rent(7, "Verdi");
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    // A lock file with another desk's contents, on the file the row names.
    h.folder.write(busyFile + QStringLiteral(".lock"), lockOf("4242", "cassa-2", "m2", "b2"));
    {
        // While this object lives, Annulla is pressed as soon as the wait window shows; the braces
        // end that before the checks.
        const AnnullaWhenTheWaitShows giveUp;
        click(card.get(), qPrintable(button));
    }

    QCOMPARE(h.messages.lastType(), Messages::Type::Information);
    // An information, not an error: giving up is the attendant's choice, and the message names the
    // locked file.
    QCOMPARE(h.messages.lastText(),
             QStringLiteral("Attesa annullata: nulla è stato salvato nel file %1.").arg(busyFile));
    // The archive is either absent or empty: no record was written.
    QVERIFY(!h.folder.exists("2024.nol") || h.folder.read("2024.nol").isEmpty());
    QCOMPARE(h.section(7).Cliente, QStringLiteral("Verdi"));
    QVERIFY(frmGruppo_A->showsRented(7));
    QVERIFY(card->isVisible());
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Verdi"));
}

void TestRentalCard::calculateButtons_computeHoursAndAmount()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // 8:15 to 19:45 is 11 hours 30 minutes, 11,5 hours.
    type(card.get(), "txtOreInizio", "8");
    type(card.get(), "txtMinInizio", "15");
    type(card.get(), "txtOreFine", "19");
    type(card.get(), "txtMinFine", "45");
    type(card.get(), "txtTariffa", "3,75");
    type(card.get(), "txtAccessori", "1,2346");
    // btnTotOre pads the start hour and computes the hours only; the total stays 0,00.
    click(card.get(), "btnTotOre");
    QCOMPARE(textOf(card.get(), "txtOreInizio"), QStringLiteral("08"));
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("11,5"));
    QCOMPARE(textOf(card.get(), "txtTotale"), QStringLiteral("0,00"));
    // btnTotale: 11,5 × 3,75 = 43,125, plus accessories of 1,2346, shown back as 1,23, gives
    // 44,36.
    click(card.get(), "btnTotale");
    QCOMPARE(textOf(card.get(), "txtTotale"), QStringLiteral("44,36"));
    QCOMPARE(textOf(card.get(), "txtAccessori"), QStringLiteral("1,23"));

    // An end before the start: btnTotale recomputes the hours as 0, so the total is the
    // accessories alone, 1,23.
    type(card.get(), "txtOreInizio", "14");
    type(card.get(), "txtOreFine", "09");
    click(card.get(), "btnTotale");
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("0"));
    QCOMPARE(textOf(card.get(), "txtTotale"), QStringLiteral("1,23"));
}

void TestRentalCard::clockPictures_fillCurrentTimeOnly()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // Hours set by hand to show that the pictures fill the times without recomputing them.
    part<QLabel>(card.get(), "txtTotOre")->setText("5");
    // The start picture copies the harness clock's time, 09:05, into the start fields, padded to
    // two digits.
    QTest::mouseClick(part(card.get(), "impOraInizio"), Qt::LeftButton);
    QCOMPARE(textOf(card.get(), "txtOreInizio"), QStringLiteral("09"));
    QCOMPARE(textOf(card.get(), "txtMinInizio"), QStringLiteral("05"));
    // The clock moves on, and the end picture takes the new time, 17:40.
    h.clock.set(QDate(2024, 7, 15), QTime(17, 40));
    QTest::mouseClick(part(card.get(), "impOraFine"), Qt::LeftButton);
    QCOMPARE(textOf(card.get(), "txtOreFine"), QStringLiteral("17"));
    QCOMPARE(textOf(card.get(), "txtMinFine"), QStringLiteral("40"));
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("5"));
}

void TestRentalCard::print_handsTheScreenTextsToThePrintWindow()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The padded customer and the unpadded start hour show what the print window gets: the name
    // trimmed, the times as typed.
    fillRental(card.get(), " Gialli ");
    type(card.get(), "txtOreInizio", "9");
    type(card.get(), "txtMinInizio", "05");
    const QByteArray before = h.folder.read("Bagnolux.ini");
    CardPrintTexts handed;
    QWidget *owner = nullptr;
    QString caption;
    bool opened = false;
    // whileOpen runs the lambda while the print window opened by the next click is up and sets
    // opened; the values are copied out there.
    whileOpen<CardPrintWindow>(card.get(), opened, [&](CardPrintWindow *print) {
        handed = print->cardTexts();
        owner = print->parentWidget();
        caption = print->windowTitle();
    });
    click(card.get(), "btnStampa");
    QVERIFY(opened);
    QCOMPARE(owner, static_cast<QWidget *>(card.get()));
    QCOMPARE(caption, QStringLiteral("Stampa Scheda Noleggio Ombrellone"));
    QCOMPARE(handed.data, QStringLiteral("15/07/2024"));
    QCOMPARE(handed.number, QStringLiteral("7"));
    QCOMPARE(handed.cliente, QStringLiteral("Gialli"));
    QCOMPARE(handed.oraInizio, QStringLiteral("9:05"));
    QCOMPARE(handed.oraFine, QStringLiteral("11:45"));
    // Totals are handed as shown, 0 and 0,00, not computed from the times.
    QCOMPARE(handed.totOre, QStringLiteral("0"));
    QCOMPARE(handed.tariffa, QStringLiteral("4,00"));
    QCOMPARE(handed.accessori, QStringLiteral("1,5"));
    QCOMPARE(handed.totale, QStringLiteral("0,00"));
    QCOMPARE(handed.note, QStringLiteral("lettino extra"));
    // Printing writes nothing to the data file and shows no message.
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
    QVERIFY(h.messages.shown.isEmpty());
}

void TestRentalCard::item100OfGroupB_usesBoardBAndSection100()
{
    Harness h;
    frmGruppo_B->show();
    auto card = Harness::openCard(frmGruppo_B, 100);
    fillRental(card.get(), "Cento");
    click(card.get(), "btnSalva");
    QCOMPARE(h.section(100).Cliente, QStringLiteral("Cento"));
    QVERIFY(frmGruppo_B->showsRented(100));
    click(card.get(), "btnTerminato");
    QCOMPARE(TRecordScheda::decode(h.folder.read("2024.nol")).Bene, QStringLiteral("Ombrellone n. 100"));
    QVERIFY(!frmGruppo_B->showsRented(100));
    QCOMPARE(h.section(100).Stato, QStringLiteral("LIBERO"));
}

void TestRentalCard::escape_leavesTheCardOpenWithItsTexts()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // The card must be the active window for key clicks to reach its focused widget.
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    fillRental(card.get(), "Azzurri");
    // Escape goes to text fields, a button and a money field in turn; a QDialog closes on Escape
    // by default, and the card must stay open each time.
    for (const char *focused : {"txtCliente", "txtNote", "btnSalva", "txtTariffa"}) {
        part(card.get(), focused)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(card->isVisible(), focused);
    }
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Azzurri"));
    QVERIFY(h.messages.shown.isEmpty());
}

// Another desk is saving: a press of "Salva" waits for its lock, and the program
// keeps answering meanwhile. The wait window names the file and, held modal over
// every other window, is the only one that takes input; "Annulla" gives the wait
// up before anything is sent.
void TestRentalCard::saveBesideALiveLock_keepsAnsweringAndAnnullaSavesNothing()
{
    Harness h;
    frmGruppo_A->show();
    auto card = Harness::openCard(frmGruppo_A, 7);
    fillRental(card.get(), "Mario Rossi");
    // Another desk's lock; its exact bytes are checked again at the end.
    const QByteArray othersLock = lockOf("4242", "cassa-2", "m2", "b2");
    h.folder.write("Bagnolux.ini.lock", othersLock);
    const QByteArray before = h.folder.read("Bagnolux.ini");

    bool answered = false;
    QString shownText;
    bool heldModal = false;
    // Fires 300 ms into the press only if the event loop keeps running during the wait, which
    // answered proves; parented to the card, so it is dropped with the card.
    QTimer::singleShot(300, card.get(), [&] {
        answered = true;
        QWidget *wait = lockWaitWindow();
        if (!wait || !wait->isVisible())
            return;
        shownText = textOf(wait, "lblAttesa");
        // Application modal and the active modal widget: the only window that takes input.
        heldModal = wait->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == wait;
        part<QPushButton>(wait, "btnAnnulla")->click();
    });
    QElapsedTimer press;
    press.start();
    click(card.get(), "btnSalva");

    QVERIFY(answered);
    // Less time than the full wait means Annulla ended it.
    QVERIFY(press.elapsed() < FileLock::DefaultWaitMs); // given up, not waited out
    // The text names the file and the longest remaining wait in whole seconds, 1 to 5, singular
    // for one.
    QVERIFY2(QRegularExpression(QStringLiteral("^Il file Bagnolux\\.ini è bloccato: attesa in corso, "
                                               "al massimo (1 secondo|[2-5] secondi)\\.$"))
                 .match(shownText)
                 .hasMatch(),
             qPrintable(shownText));
    QVERIFY(heldModal);
    QVERIFY(!lockWaitWindow());
    QCOMPARE(h.messages.lastType(), Messages::Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("Attesa annullata: nulla è stato salvato nel file Bagnolux.ini."));
    QCOMPARE(h.folder.read("Bagnolux.ini"), before);
    // The other desk's lock is left byte for byte as it was.
    QCOMPARE(h.folder.read("Bagnolux.ini.lock"), othersLock);
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
    QVERIFY(!frmGruppo_A->showsRented(7));
    QVERIFY(card->isVisible());
}

// Creates the QApplication and runs each private slot above as a test; the .moc include supplies
// the meta-object code for a Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(TestRentalCard)
#include "tst_rentalcard.moc"
