/*
 * Drives the umbrella group boards through a Harness and checks what they show against the rental
 * file Bagnolux.ini in the harness folder, along with the messages the harness records. Each test
 * writes or rents states first, then shows a board, and only then reads its tags. A board reads
 * the file when it is shown or when its reload button is clicked, and not in between. Clicking an
 * item passes its number to a rental card parented to the board. Closing a board brings back the
 * start menu frmAvvio.
 */
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "tests/rental/cardharness.h"

#include <QMouseEvent>
#include <QTimer>

// The umbrella boards: reading the states, reload, the hand-over to the card, the
// status line and the way back to the start menu.
class TestBoards : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the first test function, so Appearance::init runs
    // once for the whole run.
    void initTestCase() { Appearance::init(); }

    void noFile_allFreeAndReloadCreatesNoFile();
    // Qt Test pairs each _data slot with the slot of the same name without the suffix, and runs
    // that slot once per row, reading the row through QFETCH.
    void storedState_showsTag_data();
    void storedState_showsTag();
    void reloadAfterAnotherWorkstationSaved_followsTheFile();
    void item7_readsSection7NotSection07();
    void clickOnIconOrTag_opensCardOfThatItem_data();
    void clickOnIconOrTag_opensCardOfThatItem();
    void staleFreeTag_cardShowsStoredStateAndBoardKeepsTag();
    void groupBoards_placeTheirItemsAndReadTheirOwnSections();
    void item100_handsOverThreeDigitNumber();
    void statusLine_followsTheMouse();
    void showingUnderThePointer_keepsTheStatusTextUntilTheMouseMoves();
    void closingTheBoard_showsStartMenuAndNextShowRereads();
};

void TestBoards::noFile_allFreeAndReloadCreatesNoFile()
{
    Harness h;
    frmGruppo_A->show();
    // With no rental file, every one of group A's 50 items starts free: its green tag shows and
    // its red tag is hidden.
    for (int n = 1; n <= 50; ++n) {
        QVERIFY(!frmGruppo_A->freeTag(n)->isHidden());
        QVERIFY(frmGruppo_A->rentedTag(n)->isHidden());
    }
    // Reloading with no file still reports exactly one information message, and it must not create
    // Bagnolux.ini as a side effect.
    part<QPushButton>(frmGruppo_A, "btnRicarica")->click();
    QCOMPARE(h.messages.shown.size(), 1);
    QCOMPARE(h.messages.lastType(), Messages::Type::Information);
    QCOMPARE(h.messages.lastText(), QStringLiteral("Dati ricaricati con successo."));
    QVERIFY(!h.folder.exists("Bagnolux.ini"));
}

void TestBoards::storedState_showsTag_data()
{
    // The rows show the rule: a stored Stato counts as rented only when, once surrounding blanks
    // or tabs are trimmed, it equals OCCUPATO exactly. So "occupato", "Occupato", LIBERO and the
    // empty value all leave the item free.
    QTest::addColumn<QByteArray>("stato");
    QTest::addColumn<bool>("rented");
    QTest::newRow("OCCUPATO") << QByteArray("OCCUPATO") << true;
    QTest::newRow("blanks around") << QByteArray("   OCCUPATO   ") << true;
    QTest::newRow("tab around") << QByteArray("\tOCCUPATO\t") << true;
    QTest::newRow("lower case") << QByteArray("occupato") << false;
    QTest::newRow("capitalised") << QByteArray("Occupato") << false;
    QTest::newRow("LIBERO") << QByteArray("LIBERO") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestBoards::storedState_showsTag()
{
    QFETCH(QByteArray, stato);
    QFETCH(bool, rented);
    Harness h;
    // Only item 23 has a section, so item 22 must stay free whatever the row holds.
    h.folder.write("Bagnolux.ini", "[Noleggio Ombrellone 23]\r\nCliente=Bianchi\r\nStato=" + stato + "\r\n");
    // The bytes are snapshotted before showing, so the last check can prove the board never
    // rewrote the file.
    const QByteArray before = h.folder.read("Bagnolux.ini");
    frmGruppo_A->show();
    QCOMPARE(frmGruppo_A->showsRented(23), rented);
    QCOMPARE(frmGruppo_A->freeTag(23)->isHidden(), rented);
    QVERIFY(!frmGruppo_A->showsRented(22));
    QCOMPARE(h.folder.read("Bagnolux.ini"), before); // the board only reads
}

void TestBoards::reloadAfterAnotherWorkstationSaved_followsTheFile()
{
    Harness h;
    frmGruppo_A->show();
    QVERIFY(!frmGruppo_A->showsRented(12));

    h.rent(12); // another workstation saves item 12
    QVERIFY(!frmGruppo_A->showsRented(12)); // nothing changes until a reload
    part<QPushButton>(frmGruppo_A, "btnRicarica")->click();
    QVERIFY(frmGruppo_A->showsRented(12));

    // Writing the free values into the same section is a plain file save, so the board keeps
    // showing item 12 as rented until the next click.
    RentalFile::saveSection("Noleggio Ombrellone 12", RentalSection::freeValues()); // ... and finishes it
    part<QPushButton>(frmGruppo_A, "btnRicarica")->click();
    QVERIFY(!frmGruppo_A->showsRented(12));
    part<QPushButton>(frmGruppo_A, "btnRicarica")->click(); // nothing changed: the message all the same
    // Every reload click gives one message, so three clicks give three.
    QCOMPARE(h.messages.shown.size(), 3);
}

void TestBoards::item7_readsSection7NotSection07()
{
    Harness h;
    // The zero-padded section name 07 must not be taken for item 7: sections use the plain number.
    // Component names do pad to two digits, as titOccupato08 and imgOmbrellone07 show.
    h.folder.write("Bagnolux.ini", "[Noleggio Ombrellone 07]\nStato=OCCUPATO\n\n[Noleggio Ombrellone 8]\nStato=OCCUPATO\n");
    frmGruppo_A->show();
    QVERIFY(!frmGruppo_A->showsRented(7));
    QVERIFY(frmGruppo_A->showsRented(8));
    QCOMPARE(frmGruppo_A->rentedTag(8)->objectName(), QStringLiteral("titOccupato08"));
    QCOMPARE(frmGruppo_A->itemIcon(7)->objectName(), QStringLiteral("imgOmbrellone07"));
}

void TestBoards::clickOnIconOrTag_opensCardOfThatItem_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<bool>("rented");
    // Three clickable parts of item 7. The red tag is only visible on a rented item, so that row
    // rents item 7 before showing the board.
    QTest::newRow("icon") << "imgOmbrellone07" << false;
    QTest::newRow("green tag") << "titLibero07" << false;
    QTest::newRow("red tag") << "titOccupato07" << true;
}

void TestBoards::clickOnIconOrTag_opensCardOfThatItem()
{
    QFETCH(QString, component);
    QFETCH(bool, rented);
    Harness h;
    if (rented)
        h.rent(7, QStringLiteral("Verdi"));
    frmGruppo_A->show();

    QString number, state, customer, owner;
    bool opened = false;
    // The lambda copies the card's fields into locals. By the end of the test no RentalCard child
    // remains on the board, so the card cannot be read after the click returns.
    whileOpen<RentalCard>(frmGruppo_A, opened, [&](RentalCard *card) {
        number = textOf(card, "txtNumOmbrellone");
        state = textOf(card, "txtDisponibile");
        customer = textOf(card, "txtCliente");
        owner = card->parentWidget() ? card->parentWidget()->objectName() : QString();
    });
    QTest::mouseClick(part(frmGruppo_A, component), Qt::LeftButton);
    QVERIFY(opened);

    // The board keeps the chosen number in lblMemory as plain text, "7" and not "07".
    QCOMPARE(textOf(frmGruppo_A, "lblMemory"), QStringLiteral("7"));
    QCOMPARE(number, QStringLiteral("7"));
    QCOMPARE(owner, QStringLiteral("frmGruppo_A"));
    QCOMPARE(state, rented ? QStringLiteral("OCCUPATO") : QStringLiteral("LIBERO"));
    QCOMPARE(customer, rented ? QStringLiteral("Verdi") : QString());
    QVERIFY(frmGruppo_A->findChildren<RentalCard *>().isEmpty()); // freed when it closed
}

void TestBoards::staleFreeTag_cardShowsStoredStateAndBoardKeepsTag()
{
    Harness h;
    frmGruppo_A->show();
    h.rent(7); // saved elsewhere after the board was shown
    // prepareCard fills the card from the state the board last read, LIBERO. Showing the card
    // rereads the file and gives OCCUPATO, while the board's free tag stays until a reload.
    auto card = frmGruppo_A->prepareCard(7);
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("LIBERO"));
    card->show();
    QCOMPARE(textOf(card.get(), "txtDisponibile"), QStringLiteral("OCCUPATO"));
    QVERIFY(!frmGruppo_A->showsRented(7));
}

void TestBoards::groupBoards_placeTheirItemsAndReadTheirOwnSections()
{
    Harness h;
    h.rent(7);
    h.rent(57);
    h.rent(151);
    h.rent(201);
    // Every board is shown after the four rentals, so each reads the file once. Item 201 lies
    // beyond group D's range of 151 to 200 and so has no component there.
    for (RentalBoard *board : {static_cast<RentalBoard *>(frmGruppo_A), static_cast<RentalBoard *>(frmGruppo_B),
                               static_cast<RentalBoard *>(frmGruppo_C), static_cast<RentalBoard *>(frmGruppo_D)})
        board->show();
    // Layout numbers: group D's first item 151 sits at (27, 136) and its last item 200 at (891,
    // 520). Its free tag starts at y 568, which is the icon's 520 plus its height of 42 plus 6.
    // Group B's first item 51 shares the first position, so each board lays out its own 50 items
    // the same way.
    QCOMPARE(frmGruppo_D->itemIcon(151)->geometry(), QRect(27, 136, 74, 42));
    QCOMPARE(frmGruppo_D->itemIcon(200)->geometry(), QRect(891, 520, 74, 42));
    QCOMPARE(frmGruppo_D->freeTag(200)->geometry(), QRect(891, 568, 74, 25));
    QCOMPARE(frmGruppo_B->itemIcon(51)->geometry().topLeft(), QPoint(27, 136));

    QVERIFY(frmGruppo_A->showsRented(7));
    QVERIFY(frmGruppo_B->showsRented(57));
    QVERIFY(frmGruppo_D->showsRented(151));
    // Each showsRented result adds 0 or 1. Board B must count only item 57 and board C none, so a
    // board that read another group's sections would raise these counts.
    int rentedOnB = 0, rentedOnC = 0;
    for (int n = 51; n <= 100; ++n)
        rentedOnB += frmGruppo_B->showsRented(n);
    for (int n = 101; n <= 150; ++n)
        rentedOnC += frmGruppo_C->showsRented(n);
    QCOMPARE(rentedOnB, 1);
    QCOMPARE(rentedOnC, 0);
    QCOMPARE(frmGruppo_D->windowTitle(), QStringLiteral(" Vizudoda Bagnolux - Noleggio Ombrelloni da 151 a 200"));
    QVERIFY(!frmGruppo_D->findChild<QWidget *>("imgOmbrellone201"));
}

void TestBoards::item100_handsOverThreeDigitNumber()
{
    Harness h;
    h.rent(100, QStringLiteral("Neri"));
    frmGruppo_B->show();
    // Item 100 is the only three-digit number on board B, and its component names carry three
    // digits with no padding.
    QVERIFY(part(frmGruppo_B, "titOccupato100")->isVisible());
    QVERIFY(part(frmGruppo_B, "imgOmbrellone100"));
    auto card = Harness::openCard(frmGruppo_B, 100);
    QCOMPARE(textOf(frmGruppo_B, "lblMemory"), QStringLiteral("100"));
    QCOMPARE(textOf(card.get(), "txtNumOmbrellone"), QStringLiteral("100"));
    QCOMPARE(textOf(card.get(), "txtCliente"), QStringLiteral("Neri"));
}

void TestBoards::statusLine_followsTheMouse()
{
    Harness h;
    frmGruppo_D->show();
    // Sends a synthetic move at local (3, 3) straight to the widget, without moving the real
    // cursor, so the hover handlers run at once.
    const auto moveOver = [](QWidget *widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    QLabel *status = frmGruppo_D->statusLine();
    QCOMPARE(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    moveOver(frmGruppo_D->freeTag(151));
    QCOMPARE(status->text(), QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 151."));
    // Hovering the section shape clears the status text, while each item's icon or tag names its
    // own number, as 151 and 200 show.
    moveOver(part(frmGruppo_D, "shpSezOmbrelloni"));
    QCOMPARE(status->text(), QString());
    moveOver(part(frmGruppo_D, "btnRicarica"));
    QCOMPARE(status->text(), QStringLiteral("Ricarica i dati relativi ai noleggi in corso."));
    moveOver(frmGruppo_D->itemIcon(200));
    QCOMPARE(status->text(), QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 200."));
}

void TestBoards::showingUnderThePointer_keepsTheStatusTextUntilTheMouseMoves()
{
    Harness h;
    // The board is put in normal state at a fixed rectangle, and the check that follows confirms
    // the resting cursor lies inside it; the test relies on the pointer already being over the
    // window.
    frmGruppo_A->setWindowState(Qt::WindowNoState);
    frmGruppo_A->setGeometry(QRect(0, 0, 1016, 713));
    QVERIFY(frmGruppo_A->geometry().contains(QCursor::pos()));
    frmGruppo_A->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmGruppo_A));
    QApplication::processEvents();
    QLabel *status = frmGruppo_A->statusLine();
    QCOMPARE(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));

    // QTest::mouseMove moves the real cursor, and QTRY_COMPARE keeps processing events until the
    // text matches or its timeout expires.
    QTest::mouseMove(frmGruppo_A->itemIcon(1), QPoint(10, 10));
    QTRY_COMPARE(status->text(), QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 1."));
    // Shown again under the resting pointer: the last text stays.
    frmGruppo_A->hide();
    frmGruppo_A->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmGruppo_A));
    // Only a real move after the re-show changes the text; the first move after showing goes to
    // the section shape, which clears it.
    QTest::mouseMove(part(frmGruppo_A, "shpSezOmbrelloni"), QPoint(400, 500));
    QTRY_COMPARE(status->text(), QString());
}

void TestBoards::closingTheBoard_showsStartMenuAndNextShowRereads()
{
    Harness h;
    frmGruppo_A->show();
    frmGruppo_A->close();
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmGruppo_A->isVisible());
    // Renting after the close and then showing again proves the board rereads the file on each
    // show, not only on the first.
    h.rent(3);
    frmAvvio->hide();
    frmGruppo_A->show();
    QVERIFY(frmGruppo_A->showsRented(3));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestBoards)
#include "tst_boards.moc"
