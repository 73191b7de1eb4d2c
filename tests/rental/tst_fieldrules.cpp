/*
 * Drives the card's field rules through Qt Test in two ways. The exit-rule cases call
 * FieldRules::onExit directly. Every other case but one opens item 7's card on the frmGruppo_A
 * board through Harness::openCard and feeds it real key, focus and clipboard events. The Return
 * cases take their rows from FieldRules::cardEdits, so each edit's declared successor is checked
 * against where focus really lands. Most widget cases first make their window active and wait for
 * it, so that setFocus and Tab actually move the focus widget. Each widget case except the
 * destroyed-field one builds its own Harness and card, so nothing carries from one row to the
 * next.
 */
#include "archive/TfrmStatistiche.h"
#include "platform/appearance.h"
#include "platform/focusglow.h"
#include "core/fieldrules.h"
#include "rental/cardedit.h"
#include "rental/TfrmStampaOmb.h"
#include "tests/rental/cardharness.h"

#include <QClipboard>

// The card's field rules: limits, key filters, the Return chain, the glow and
// the rule applied when a field is left.
class TestFieldRules : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole suite, before any data function or case.
    void initTestCase() { Appearance::init(); }

    void exitRule_data();
    void exitRule();
    void typing_data();
    void typing();
    void returnKey_movesToSuccessor_data();
    void returnKey_movesToSuccessor();
    void returnOnComputeButton_runsItsComputation();
    void overlongMoneyText_nextKeyStartsAfresh();
    void pastedLongCustomer_cutOnKeyUpKeepingBlanks();
    void leavingFields_appliesTheirRulesAndGlow();
    void menuOrOtherWindowTakingFocus_doesNotLeaveTheField();
    void fieldBeingDestroyed_isNoLongerHandled();
    void ctrlShortcuts_reachTheNumberFields_data();
    void ctrlShortcuts_reachTheNumberFields();
};

using FieldRules::Kind;

// Each row gives a kind, the field's character limit and the text found when the field is left.
// Copies falls back to "1" on blank or non-numeric text and rounds "2,5" up to "3". Money writes
// two decimals but keeps up to four, so "12,34567" rounds to "12,3457". A money text with two
// commas becomes "0,00".
void TestFieldRules::exitRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const int text = int(Kind::Text), time = int(Kind::Time), money = int(Kind::Money);
    const int copies = int(Kind::Copies), year = int(Kind::Year);
    QTest::newRow("copies blank") << copies << 5 << "  " << "1";
    QTest::newRow("copies no number") << copies << 5 << "1,2,3" << "1";
    QTest::newRow("copies rounded") << copies << 5 << "2,5" << "3";
    QTest::newRow("copies cut to five") << copies << 5 << "1234567" << "12345";
    QTest::newRow("time empty") << time << 2 << "" << "00";
    QTest::newRow("time blanks") << time << 2 << "  " << "00";
    QTest::newRow("time single digit stays") << time << 2 << "7" << "7";
    QTest::newRow("time cut to two") << time << 2 << "123" << "12";
    QTest::newRow("money empty") << money << 15 << "" << "0,00";
    QTest::newRow("money blank") << money << 15 << "   " << "0,00";
    QTest::newRow("money whole") << money << 15 << "12" << "12,00";
    QTest::newRow("money one decimal") << money << 15 << "12,5" << "12,50";
    QTest::newRow("money five decimals") << money << 15 << "12,34567" << "12,3457";
    QTest::newRow("money four decimals stay") << money << 15 << "12,3456" << "12,3456";
    QTest::newRow("money two commas") << money << 15 << "1,2,3" << "0,00";
    QTest::newRow("money leading comma") << money << 15 << ",5" << "0,50";
    // The limit counts the typed text, not the result: fifteen digits still gain ",00" and come
    // out at eighteen characters.
    QTest::newRow("money fifteen digits grows") << money << 15 << "123456789012345" << "123456789012345,00";
    // A text field is only cut, never trimmed. Sixty x's between two blanks keep the leading blank
    // and lose the tail, giving one blank and 49 x's, 50 characters in all.
    QTest::newRow("customer cut, not trimmed") << text << 50 << QString(" %1 ").arg(QString(60, 'x'))
                                               << QString(" %1").arg(QString(49, 'x'));
    QTest::newRow("notes within limit") << text << 250 << "  note  " << "  note  ";
    QTest::newRow("year cut to four") << year << 4 << "202678" << "2026";
    // Unlike Time and Money, Year has no fill-in for empty text.
    QTest::newRow("year empty stays empty") << year << 4 << "" << "";
}

void TestFieldRules::exitRule()
{
    QFETCH(int, kind);
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Calls the pure rule directly, so no widget or harness is needed.
    QCOMPARE(FieldRules::onExit(Kind(kind), text, limit), expected);
}

// Each row names a line edit on the card, the text it starts with, and the characters keyClicks
// types one press and release at a time. Hour fields drop letters, blanks and punctuation. Money
// fields keep a comma but drop a dot, so "1.5" ends as "15". A third hour digit is accepted on
// press and cut back to two on its release.
void TestFieldRules::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hour takes digits only") << "txtOreInizio" << "" << "a .-,7" << "7";
    QTest::newRow("minute takes digits only") << "txtMinFine" << "" << "x5" << "5";
    QTest::newRow("rate takes a comma") << "txtTariffa" << "" << "12,5a" << "12,5";
    QTest::newRow("extras refuse a dot") << "txtAccessori" << "" << "1.5" << "15";
    QTest::newRow("third digit pushed out on release") << "txtOreInizio" << "" << "123" << "12";
    QTest::newRow("customer takes anything") << "txtCliente" << "" << "Rossi & C." << "Rossi & C.";
    // A start text over the limit is emptied by the next key press before that key is filtered, so
    // a digit is kept afterwards and a letter leaves the field empty.
    QTest::newRow("hour over limit emptied by a key") << "txtOreFine" << "1234" << "5" << "5";
    QTest::newRow("refused key still empties an overlong hour") << "txtOreFine" << "1234" << "a" << "";
}

void TestFieldRules::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    // Declared before the card, so the card is destroyed first when the case ends.
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    auto *edit = part<QLineEdit>(card.get(), field);
    // setText skips the key filters, which is what lets an overlong start text be planted.
    edit->setText(start);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), expected);
}

// One row for each edit that FieldRules::cardEdits lists, named after the edit, so an edit added
// there gets a row here with no change to this test.
void TestFieldRules::returnKey_movesToSuccessor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("successor");
    for (const FieldRules::Edit &edit : FieldRules::cardEdits())
        QTest::newRow(qPrintable(edit.name)) << edit.name << edit.successor;
}

void TestFieldRules::returnKey_movesToSuccessor()
{
    QFETCH(QString, field);
    QFETCH(QString, successor);
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    // Unless the card is the active window, QApplication::focusWidget stays null and the
    // comparison below fails.
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    auto *edit = part<QLineEdit>(card.get(), field);
    edit->setFocus();
    // "12" fits even the two-character hour and minute fields, so no limit rule changes the text
    // before Return.
    edit->setText("12");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(card.get(), successor));
    QVERIFY(card->isVisible()); // Return never reaches a button of the dialog
}

// Return on a compute button presses that button rather than the dialog's default. The first
// Return from the end minutes lands on btnTotOre, and a second Return runs the hour total.
void TestFieldRules::returnOnComputeButton_runsItsComputation()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    part<QLineEdit>(card.get(), "txtOreInizio")->setText("9");
    part<QLineEdit>(card.get(), "txtOreFine")->setText("10");
    auto *endMinutes = part<QLineEdit>(card.get(), "txtMinFine");
    endMinutes->setFocus();
    endMinutes->setText("30");
    QTest::keyClick(endMinutes, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(card.get(), "btnTotOre"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 9:00, with empty start minutes, to 10:30 gives one and a half hours, written with a comma.
    QCOMPARE(textOf(card.get(), "txtTotOre"), QStringLiteral("1,5"));
    // The computation pads the start hour "9" to "09", although the Time exit rule alone leaves a
    // single digit as it is.
    QCOMPARE(textOf(card.get(), "txtOreInizio"), QStringLiteral("09"));

    auto *extras = part<QLineEdit>(card.get(), "txtAccessori");
    part<QLineEdit>(card.get(), "txtTariffa")->setText("4");
    extras->setFocus();
    extras->setText("1");
    QTest::keyClick(extras, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), part(card.get(), "btnTotale"));
    // Key_Enter from the keypad presses the button just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // A rate of 4 for 1,5 hours is 6; adding extras of 1 gives 7,00.
    QCOMPARE(textOf(card.get(), "txtTotale"), QStringLiteral("7,00"));
    QVERIFY(card->isVisible());
}

// After leaving, a money text can exceed its limit because the exit rule appends ",00". The next
// key then decides what happens: Backspace edits as usual and its release cuts the text, while a
// typed digit replaces the whole overlong text.
void TestFieldRules::overlongMoneyText_nextKeyStartsAfresh()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    auto *rate = part<QLineEdit>(card.get(), "txtTariffa");
    rate->setFocus();
    rate->setText("123456789012345");
    part(card.get(), "txtAccessori")->setFocus();
    QCOMPARE(rate->text(), QStringLiteral("123456789012345,00"));
    rate->setFocus();
    // end(false) puts the cursor after the last character without selecting anything.
    rate->end(false);
    // Backspace works as usual; its release then cuts the text to the limit.
    QTest::keyClick(rate, Qt::Key_Backspace);
    // Backspace leaves "123456789012345,0" (17 characters); the release then cuts it to the
    // fifteen-character limit.
    QCOMPARE(rate->text(), QStringLiteral("123456789012345"));
    rate->setText("123456789012345,00");
    QTest::keyClicks(rate, "7");
    QCOMPARE(rate->text(), QStringLiteral("7"));
}

// Text set without keys stays overlong until a key is released on the field, and even End or Home
// triggers the cut. The customer keeps its two leading blanks and 48 c's; the notes drop to 250
// characters.
void TestFieldRules::pastedLongCustomer_cutOnKeyUpKeepingBlanks()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    auto *customer = part<QLineEdit>(card.get(), "txtCliente");
    const QString pasted = QStringLiteral("  ") + QString(58, QLatin1Char('c'));
    customer->setText(pasted);
    QTest::keyClick(customer, Qt::Key_End);
    QCOMPARE(customer->text(), pasted.left(50));
    auto *notes = part<QLineEdit>(card.get(), "txtNote");
    notes->setText(QString(300, QLatin1Char('n')));
    QTest::keyClick(notes, Qt::Key_Home);
    QCOMPARE(notes->text().size(), 250);
}

// Focus in lights the field's glow at softness 0.5. Tab out runs the Time exit rule, turning the
// cleared hour into "00", darkens the glow and moves focus to the start minutes.
void TestFieldRules::leavingFields_appliesTheirRulesAndGlow()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    auto *glow = card->findChild<FocusGlow *>("effOreInizio");
    QVERIFY(glow);
    auto *hour = part<QLineEdit>(card.get(), "txtOreInizio");
    hour->setFocus();
    QVERIFY(glow->isLit());
    QCOMPARE(glow->softness(), 0.5);
    hour->clear();
    QTest::keyClick(hour, Qt::Key_Tab);
    QVERIFY(!glow->isLit());
    QCOMPARE(hour->text(), QStringLiteral("00"));
    QCOMPARE(QApplication::focusWidget(), part(card.get(), "txtMinInizio"));

    auto *extras = part<QLineEdit>(card.get(), "txtAccessori");
    extras->setFocus();
    extras->setText("2,5");
    // Focus moved by code, not by a key, still runs the Money rule and lights the next field's
    // glow.
    part(card.get(), "txtNote")->setFocus();
    QCOMPARE(extras->text(), QStringLiteral("2,50"));
    QVERIFY(card->findChild<FocusGlow *>("effNote")->isLit());
}

// A focus-out with PopupFocusReason or ActiveWindowFocusReason does not count as leaving: the text
// stays unformatted and the glow stays lit. The event is sent by hand, so the focus widget never
// changes.
void TestFieldRules::menuOrOtherWindowTakingFocus_doesNotLeaveTheField()
{
    Harness h;
    auto card = Harness::openCard(frmGruppo_A, 7);
    QApplication::setActiveWindow(card.get());
    QVERIFY(QTest::qWaitForWindowActive(card.get()));
    auto *rate = part<QLineEdit>(card.get(), "txtTariffa");
    auto *glow = card->findChild<FocusGlow *>("effTariffa");
    rate->setFocus();
    rate->setText("12,5");
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(rate, &out);
        QCOMPARE(rate->text(), QStringLiteral("12,5"));
        QVERIFY(glow->isLit());
    }
    // A real focus move afterwards applies the rule once and darkens the glow.
    part(card.get(), "txtAccessori")->setFocus();
    QCOMPARE(rate->text(), QStringLiteral("12,50"));
    QVERIFY(!glow->isLit());
}

// A field destroyed while it has the focus still gets a focus-out from the part
// of it that lives longest: its rule must not run on what is left of it.
void TestFieldRules::fieldBeingDestroyed_isNoLongerHandled()
{
    QWidget window;
    auto *rate = new QLineEdit(&window);
    auto *next = new QLineEdit(&window);
    // A glow that outlives the field shows whether the field's leaving ran.
    auto *glow = new FocusGlow(next, QStringLiteral("effTariffa"));
    // The test keeps no pointer to the CardEdit; it is built over rate with the Money kind, a
    // limit of 15, next and the glow.
    new CardEdit(rate, FieldRules::Kind::Money, 15, next, glow);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    rate->setFocus();
    QVERIFY(glow->isLit());
    rate->setText("12,5");
    // Qt moves focus away while deleting the focused field; the glow still being lit shows the
    // leaving handler did not run.
    delete rate;
    QVERIFY(glow->isLit());
}

// The window column picks what to build: the card, the TfrmStampaOmb window, or TfrmStatistiche
// for any other value.
void TestFieldRules::ctrlShortcuts_reachTheNumberFields_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept"); // what the field holds once the paste meets its rules
    QTest::newRow("hour") << "card" << "txtOreInizio" << "00" << "123" << "12";
    QTest::newRow("minute") << "card" << "txtMinFine" << "00" << "45" << "45";
    QTest::newRow("rate") << "card" << "txtTariffa" << "10,00" << "7,5" << "7,5";
    QTest::newRow("copies") << "print" << "txtCopie" << "1" << "1234567" << "12345";
    QTest::newRow("year") << "chart" << "txtAnno" << "2026" << "2025" << "2025";
    // A paste the year field refuses leaves the already emptied field empty.
    QTest::newRow("year refuses letters") << "chart" << "txtAnno" << "2026" << "20a5" << "";
}

void TestFieldRules::ctrlShortcuts_reachTheNumberFields()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    Harness h;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("card"))
        shown = Harness::openCard(frmGruppo_A, 7);
    else if (window == QLatin1String("print"))
        shown = std::make_unique<TfrmStampaOmb>();
    else
        shown = std::make_unique<TfrmStatistiche>();
    shown->show();
    QApplication::setActiveWindow(shown.get());
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    auto *edit = part<QLineEdit>(shown.get(), field);
    edit->setFocus();
    // Polls until focus has actually arrived before any shortcut is sent.
    QVERIFY(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    edit->setText(text);

    // Each step relies on the previous one: select all, copy, cut, paste back, then undo the
    // paste. This leaves the field empty for the rule-bound paste below.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), text);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    // Undo reverts only the last paste, back to the empty text the cut left.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());

    // A pasted text meets the field's rules as a typed one does.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTEST(edit->text(), "kept");
    // A digit typed with Ctrl is a shortcut, never a digit of the field.
    QTest::keyClick(edit, Qt::Key_5, Qt::ControlModifier);
    QTEST(edit->text(), "kept");
}

// Provides main with a QApplication, which the widget cases need.
QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
