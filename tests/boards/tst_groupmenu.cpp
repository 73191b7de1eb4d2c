/*
 * Tests the umbrella group menu, which init builds fresh and cleanup deletes around every test
 * function, so nothing carries over between tests. Clicking a group button or picture must show
 * exactly that group's board and hide both the menu and the start menu. The exit picture and
 * closing the window lead back to the start menu. The help picture opens a help window owned by
 * the menu, and the menu stays open.
 */
#include "platform/TfrmGuida.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "tests/rental/cardharness.h"

#include <QTimer>

// The umbrella group menu routes by its choice when it closes.
class TestGroupMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    // Qt Test calls init before and cleanup after each test function, and each data row counts as
    // a separate run.
    void init() { frmMenuOmbrelloni = new TfrmMenuOmbrelloni; }
    void cleanup()
    {
        delete frmMenuOmbrelloni;
        // Resetting to nullptr leaves no dangling global pointer between runs.
        frmMenuOmbrelloni = nullptr;
    }

    void groupChoice_showsItsBoardAndHidesMenu_data();
    void groupChoice_showsItsBoardAndHidesMenu();
    void returnOnFocusedGroupButton_showsItsBoard();
    void exitAfterAChoice_leadsToStartMenu();
    void closeButton_leadsToStartMenu();
    void help_opensHelpWindowAndMenuStays();
};

void TestGroupMenu::groupChoice_showsItsBoardAndHidesMenu_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("board");
    // Each group letter gives two rows, one for its button and one for its picture, both expecting
    // the same board, so there are eight rows in all.
    for (const char letter : {'A', 'B', 'C', 'D'}) {
        const QString board = QStringLiteral("frmGruppo_") + QLatin1Char(letter);
        QTest::newRow(qPrintable("button " + QString(QLatin1Char(letter)))) << "btnGruppo_" + QString(QLatin1Char(letter)) << board;
        QTest::newRow(qPrintable("picture " + QString(QLatin1Char(letter)))) << "imgGruppo_" + QString(QLatin1Char(letter)) << board;
    }
}

void TestGroupMenu::groupChoice_showsItsBoardAndHidesMenu()
{
    QFETCH(QString, component);
    QFETCH(QString, board);
    Harness h;
    h.rent(120);
    frmMenuOmbrelloni->show();
    QTest::mouseClick(part(frmMenuOmbrelloni, component), Qt::LeftButton);
    QVERIFY(!frmMenuOmbrelloni->isVisible());
    QVERIFY(!frmAvvio->isVisible());
    // Exactly one of the four boards may be visible, and it must carry the expected object name.
    int shown = 0;
    for (QWidget *b : {static_cast<QWidget *>(frmGruppo_A), static_cast<QWidget *>(frmGruppo_B),
                       static_cast<QWidget *>(frmGruppo_C), static_cast<QWidget *>(frmGruppo_D)}) {
        if (b->isVisible()) {
            ++shown;
            QCOMPARE(b->objectName(), board);
        }
    }
    QCOMPARE(shown, 1);
    // Item 120 falls in group C's range of 101 to 150, so only that row can see it as rented.
    if (board == QLatin1String("frmGruppo_C"))
        QVERIFY(frmGruppo_C->showsRented(120)); // the board read its states when shown
    QCOMPARE(textOf(frmMenuOmbrelloni, "lblMemory"), QStringLiteral("avvio"));
}

void TestGroupMenu::returnOnFocusedGroupButton_showsItsBoard()
{
    Harness h;
    frmMenuOmbrelloni->show();
    // Key events only reach the focused button in the active window, so the test waits for
    // activation before giving focus and pressing Return.
    QApplication::setActiveWindow(frmMenuOmbrelloni);
    QVERIFY(QTest::qWaitForWindowActive(frmMenuOmbrelloni));
    auto *button = part<QPushButton>(frmMenuOmbrelloni, "btnGruppo_C");
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(frmGruppo_C->isVisible());
    QVERIFY(!frmMenuOmbrelloni->isVisible());
}

void TestGroupMenu::exitAfterAChoice_leadsToStartMenu()
{
    Harness h;
    frmMenuOmbrelloni->show();
    part<QPushButton>(frmMenuOmbrelloni, "btnGruppo_A")->click();
    QVERIFY(frmGruppo_A->isVisible());
    // Closing board A already shows the start menu, which is hidden again before the second half.
    // That way the later check proves imgEsci itself leads back to it.
    frmGruppo_A->close();
    QVERIFY(frmAvvio->isVisible());
    frmAvvio->hide();

    frmMenuOmbrelloni->show();
    QTest::mouseClick(part(frmMenuOmbrelloni, "imgEsci"), Qt::LeftButton);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmGruppo_A->isVisible());
    QVERIFY(!frmMenuOmbrelloni->isVisible());
}

void TestGroupMenu::closeButton_leadsToStartMenu()
{
    Harness h;
    frmMenuOmbrelloni->show();
    frmMenuOmbrelloni->close();
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmMenuOmbrelloni->isVisible());
}

void TestGroupMenu::help_opensHelpWindowAndMenuStays()
{
    Harness h;
    frmMenuOmbrelloni->show();
    QWidget *owner = nullptr;
    bool isHelp = false;
    // The lambda notes the help window's parent, which must be the menu itself rather than the
    // start menu or none.
    whileOpen<TfrmGuida>(frmMenuOmbrelloni, isHelp, [&](TfrmGuida *help) { owner = help->parentWidget(); });
    QTest::mouseClick(part(frmMenuOmbrelloni, "imgGuida"), Qt::LeftButton);
    QVERIFY(isHelp);
    QCOMPARE(owner, static_cast<QWidget *>(frmMenuOmbrelloni));
    QVERIFY(frmMenuOmbrelloni->isVisible());
    QVERIFY(!frmAvvio->isVisible());

    QCOMPARE(TfrmMenuOmbrelloni::HelpTitle, QStringLiteral("Vizudoda noleggio attrezzature da spiaggia."));
    // The help paragraphs are separated by blank CRLF lines. The test expects six, with the third
    // describing the free tag and the last closing the text.
    const QStringList paragraphs = TfrmMenuOmbrelloni::HelpText.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(paragraphs.size(), 6);
    QVERIFY(paragraphs.at(2).contains(QStringLiteral("\"LIBERO\" su sfondo verde")));
    QVERIFY(paragraphs.at(5).endsWith(QStringLiteral("nell'archivio storico.")));
}

QTEST_MAIN(TestGroupMenu)
#include "tst_groupmenu.moc"
