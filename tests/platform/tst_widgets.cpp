/*
 * Exercises the platform widget helpers the way a user meets them: rendered pictures and their
 * cache, guarded handlers with their messages and wait cursor, the confirmation box, focus glow,
 * text links, status hints, the input query box, the lock-wait window, edit key handling and
 * clickable pictures. Most tests build a throwaway window and drive it with QTest events or
 * single-shot timers that act on the modal widget once it is up, then check the visible result. A
 * RecordingMessages object created at the start of a test catches what the guarded code shows. The
 * wait-cursor tests read the application's override cursor through cursorShape.
 */
#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "platform/editbehaviour.h"
#include "platform/focusglow.h"
#include "platform/inputquery.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/statushints.h"
#include "platform/textlink.h"
#include "platform/waitwindow.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/modal.h"

#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/programerror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The small building blocks every window uses, checked as a user meets them.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    void pictures_areCompiledIn();
    void pictureRendering_isKeptPerFileAndSize();
    void pictureOnLabel_drawnOnlyWhenShown();
    void guardedHandler_showsTheFailuresOwnText_data();
    void guardedHandler_showsTheFailuresOwnText();
    void withCause_putsTheCauseAfterTheFixedWords();
    void confirmationBox_offersSiAndNo();
    void focusGlow_followsTheHandlers();
    void textLink_isOrangeOnlyWhileHeld();
    void statusHints_writeOnMoveAndBlankOverBackground();
    void statusHints_moveOverComponentIsNotBlankedByItsBackground();
    void guardedHandler_showsTheWaitCursorOnlyWhileItWorks();
    void waitCursor_givesWayToAModalWindow();
    void inputQuery_isAFixedBoxWithCloseOnly();
    void lockWait_showsInItsWindowThatEndsOnlyAsAnnulla();
    void editBehaviour_returnRunsHandlerInsteadOfKey();
    void editBehaviour_leavingRunsRulesOnlyWhenTheFocusMovesOn();
    void editBehaviour_failingHookIsShown();
    void clickablePicture_releaseOutsideIsNoClick();
};

void TestWidgets::pictures_areCompiledIn()
{
    QVERIFY(QFile::exists(QStringLiteral(":/pictures/bagnolux.svg")));
}

// The picture is rendered at the asked size and must have at least one pixel that is not fully
// transparent. A second request for the same file and size must return the same cached pixmap
// (equal cacheKey), while a different size must give a new one.
void TestWidgets::pictureRendering_isKeptPerFileAndSize()
{
    const QString file = QStringLiteral(":/pictures/board-item-ombrellone.svg");
    const QPixmap first = Pictures::render(file, QSize(40, 42));
    QCOMPARE(first.size(), QSize(40, 42));
    const QImage image = first.toImage();
    bool drawn = false;
    // The scan stops at the first pixel whose alpha is above 0.
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixelColor(x, y).alpha() > 0;
    QVERIFY(drawn);
    QCOMPARE(Pictures::render(file, QSize(40, 42)).cacheKey(), first.cacheKey());
    QVERIFY(Pictures::render(file, QSize(80, 84)).cacheKey() != first.cacheKey());
    // A file that cannot be read gives an empty picture of the size asked, no failure.
    const QPixmap missing = Pictures::render(QStringLiteral(":/pictures/none.svg"), QSize(10, 10));
    QCOMPARE(missing.size(), QSize(10, 10));
    QCOMPARE(missing.toImage().pixelColor(5, 5).alpha(), 0);
}

// showLater leaves the label without a picture until its window is shown, then draws it at the
// label's own 56x54 size.
void TestWidgets::pictureOnLabel_drawnOnlyWhenShown()
{
    QWidget window;
    auto *label = new QLabel(&window);
    label->resize(56, 54);
    Pictures::showLater(label, QStringLiteral(":/pictures/card-icona-ombrellone.svg"));
    QVERIFY(label->pixmap().isNull());
    window.show();
    QCOMPARE(label->pixmap().size(), QSize(56, 54));
}

// The kind column picks what the handler throws: 0 a FileError, 1 a std::runtime_error, 2 an int,
// 3 a ProgramError, 4 a cancelled FileError. Each error is shown as an error with its own text,
// the int gets fixed unexpected-error words, and only the cancelled wait is shown as information.
void TestWidgets::guardedHandler_showsTheFailuresOwnText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Messages::Type>("type");
    const auto error = Messages::Type::Error;
    QTest::newRow("file error") << 0 << QStringLiteral("Il file è in uso su un'altra postazione: riprovare.") << error;
    QTest::newRow("std exception") << 1 << QStringLiteral("disco pieno") << error;
    QTest::newRow("anything else") << 2 << QStringLiteral("Errore imprevisto.") << error;
    QTest::newRow("program error") << 3 << QStringLiteral("La password non può essere vuota.") << error;
    // The attendant chose it: nothing went wrong.
    QTest::newRow("wait given up") << 4 << QStringLiteral("Attesa annullata: nulla è stato salvato nel file Bagnolux.ini.")
                                   << Messages::Type::Information;
}

void TestWidgets::guardedHandler_showsTheFailuresOwnText()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(Messages::Type, type);
    RecordingMessages messages;
    QWidget window;
    ClickablePicture button(&window);
    // connectGuarded catches whatever the lambda throws and shows it through the recording
    // messages, instead of letting it leave the signal emission.
    connectGuarded(&button, &ClickablePicture::clicked, &window, [kind] {
        if (kind == 0)
            throw FileError(QStringLiteral("Il file è in uso su un'altra postazione: riprovare."));
        if (kind == 1)
            throw std::runtime_error("disco pieno");
        if (kind == 3)
            throw ProgramError(QStringLiteral("La password non può essere vuota."));
        if (kind == 4) {
            const QString text = QStringLiteral("Attesa annullata: nulla è stato salvato nel file Bagnolux.ini.");
            // The Cancelled cause turns the failure into an information message rather than an
            // error.
            throw FileError(text, FileError::Cause::Cancelled, text);
        }
        // A thrown int has no text of its own, so the fixed wording is expected.
        throw 42;
    });
    emit button.clicked();
    QCOMPARE(messages.lastType(), type);
    QCOMPARE(messages.lastText(), shown);
}

// Outside a catch block withCause returns its words unchanged. Inside one it appends the current
// exception's text after a blank line, using CR LF line ends.
void TestWidgets::withCause_putsTheCauseAfterTheFixedWords()
{
    QCOMPARE(withCause(QStringLiteral("Attenzione.")), QStringLiteral("Attenzione."));
    try {
        throw FileError(QStringLiteral("in uso"));
    } catch (...) {
        QCOMPARE(withCause(QStringLiteral("Attenzione.")), QStringLiteral("Attenzione.\r\n\r\nin uso"));
    }
}

void TestWidgets::confirmationBox_offersSiAndNo()
{
    // The real box, as the program shows it: the framework's own button words are
    // Italian whatever the system's locale.
    QStringList buttons;
    bool seen = false;
    // The timer fires once askYesNo's modal loop is running, so activeModalWidget is the box. It
    // records each button's text without the '&' accelerator mark and then presses No, which makes
    // askYesNo return false.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        box->button(QMessageBox::No)->click();
    });
    const bool answer = Messages::askYesNo(nullptr, QStringLiteral("Si vuole proprio eliminare la scheda corrente?"));
    QVERIFY(seen);
    QVERIFY(!answer);
    // The list is sorted so the check does not depend on the order in which the box lays out its
    // buttons.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sì")}));
}

// The glow is installed as the edit's graphics effect and can be found by its object name. It
// starts unlit with softness 0; lighting it sets opacity 1 and softness 0.5, and unlighting sets
// opacity back to 0.
void TestWidgets::focusGlow_followsTheHandlers()
{
    QLineEdit edit;
    auto *glow = new FocusGlow(&edit, QStringLiteral("effCliente"));
    QCOMPARE(edit.graphicsEffect(), glow);
    QCOMPARE(edit.findChild<FocusGlow *>(QStringLiteral("effCliente")), glow);
    QVERIFY(!glow->isLit());
    QCOMPARE(glow->softness(), 0.0);
    glow->setLit(true);
    QCOMPARE(glow->opacity(), 1.0);
    QCOMPARE(glow->softness(), 0.5);
    glow->setLit(false);
    QCOMPARE(glow->opacity(), 0.0);
}

// The link shows its held colour from press to release and its normal colour otherwise, and one
// press and release give exactly one click. After tieIcon, pressing and releasing the icon changes
// the link's colour the same way.
void TestWidgets::textLink_isOrangeOnlyWhileHeld()
{
    QWidget window;
    auto *link = new TextLink(&window);
    auto *icon = new ClickablePicture(&window);
    link->resize(100, 20);
    icon->resize(20, 20);
    link->tieIcon(icon);
    window.show();
    QSignalSpy clicks(link, &ClickablePicture::clicked);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(link, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(clicks.count(), 1);
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(icon, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
}

// A mouse move over a registered item writes that item's hint to the status label, and an Enter
// event on a widget passed to blankOver clears it.
void TestWidgets::statusHints_writeOnMoveAndBlankOverBackground()
{
    QWidget window;
    auto *status = new QLabel(&window);
    auto *item = new QLabel(&window);
    auto *background = new QWidget(&window);
    StatusHints hints(status);
    hints.add(item, QStringLiteral("Ricarica i dati relativi ai noleggi in corso."));
    hints.blankOver(background);
    window.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &move);
    QCOMPARE(status->text(), QStringLiteral("Ricarica i dati relativi ai noleggi in corso."));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(background, &enter);
    QCOMPARE(status->text(), QString());
}

// The item sits inside a blanking panel, which sits inside a blanking window. A move over the item
// must keep its hint even though the move also reaches its backgrounds, and only a move onto bare
// panel clears the hint.
void TestWidgets::statusHints_moveOverComponentIsNotBlankedByItsBackground()
{
    QWidget window;
    window.resize(200, 200);
    auto *status = new QLabel(&window);
    status->setGeometry(0, 180, 200, 20);
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 200, 170);
    auto *item = new QLabel(QStringLiteral("7"), panel);
    item->setGeometry(20, 20, 60, 40);
    StatusHints hints(status);
    hints.blankOver(&window);
    hints.blankOver(panel);
    hints.add(item, QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 7."));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(item, QPoint(10, 10));
    QTest::mouseMove(item, QPoint(12, 12));
    // QTRY_COMPARE polls because real mouse moves are delivered through the event loop rather than
    // at once.
    QTRY_COMPARE(status->text(), QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 7."));
    QTest::mouseMove(panel, QPoint(150, 150));
    QTRY_COMPARE(status->text(), QString());
}

namespace {

// The cursor the attendant sees over every window: the override's shape, or -1
// for each component's own.
int cursorShape()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// Notes the cursor while each message is up.
class CursorWatchingMessages : public RecordingMessages
{
public:
    // Records the cursor shape at the moment each message is shown, then passes the message on to
    // the recorder.
    void show(QWidget *parent, Type type, const QString &text) override
    {
        cursors.append(cursorShape());
        RecordingMessages::show(parent, type, text);
    }
    // One entry per message shown, in order.
    QList<int> cursors;
};

} // namespace

// A guarded handler runs under the wait cursor and removes it when it returns or throws. On a
// failure the cursor is already back before the message appears, as the single recorded -1 shows.
// Guard::Quick runs its callback without setting the cursor at all.
void TestWidgets::guardedHandler_showsTheWaitCursorOnlyWhileItWorks()
{
    CursorWatchingMessages messages;
    QWidget window;
    ClickablePicture button(&window);
    // -2 marks a handler that never ran, since -1 already means there is no override.
    int during = -2;
    bool fails = false;
    connectGuarded(&button, &ClickablePicture::clicked, &window, [&] {
        during = cursorShape();
        if (fails)
            throw std::runtime_error("disco pieno");
    });
    emit button.clicked();
    QCOMPARE(during, int(Qt::WaitCursor));
    QCOMPARE(cursorShape(), -1);

    // A failure puts the cursor back before its message, and for good.
    fails = true;
    emit button.clicked();
    QCOMPARE(during, int(Qt::WaitCursor));
    QCOMPARE(messages.cursors, QList<int>{-1});
    QCOMPARE(cursorShape(), -1);

    // The edits' quick rules never touch it.
    int quick = -2;
    guarded(&window, [&] { quick = cursorShape(); }, Guard::Quick);
    QCOMPARE(quick, -1);
}

// Inside a guarded block, both an information box and a dialog's exec must show the normal cursor.
// A guarded handler of the dialog runs under the wait cursor again, and the wait cursor returns
// once exec ends. No override is left after the block.
void TestWidgets::waitCursor_givesWayToAModalWindow()
{
    // The real message boxes: a question is never asked under the wait cursor.
    Messages::setInstance(nullptr);
    QWidget window;
    int overMessage = -2;
    int overDialog = -2;
    int inDialogHandler = -2;
    int afterDialog = -2;
    guarded(&window, [&] {
        // Queued before the blocking call, so it runs inside the message box's own loop, records
        // the cursor there and closes the box.
        QTimer::singleShot(0, &window, [&] {
            overMessage = cursorShape();
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        Messages::information(&window, QStringLiteral("Archivio esportato."));

        QDialog dialog(&window);
        auto *ok = new QPushButton(&dialog);
        connectGuarded(ok, &QPushButton::clicked, &dialog, [&] {
            inDialogHandler = cursorShape();
            dialog.accept();
        });
        // Fires inside dialog.exec's loop: it records the cursor over the dialog and clicks OK,
        // whose guarded handler accepts the dialog and ends exec.
        QTimer::singleShot(0, &dialog, [&] {
            overDialog = cursorShape();
            ok->click();
        });
        dialog.exec();
        afterDialog = cursorShape();
    });
    QCOMPARE(overMessage, -1);
    QCOMPARE(overDialog, -1);
    QCOMPARE(inDialogHandler, int(Qt::WaitCursor)); // a handler of the dialog works under it
    QCOMPARE(afterDialog, int(Qt::WaitCursor));     // back once the dialog has closed
    QCOMPARE(cursorShape(), -1);
}

// The timer closes the query, so ask must return false. Before that the box must have a fixed size
// (minimum equal to maximum), be wider than its caption text, and offer a close button but neither
// minimize nor maximize.
void TestWidgets::inputQuery_isAFixedBoxWithCloseOnly()
{
    QWidget window;
    bool seen = false;
    Qt::WindowFlags flags;
    QSize minimum, maximum;
    bool wideEnough = false;
    QTimer::singleShot(0, &window, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        seen = true;
        flags = box->windowFlags();
        minimum = box->minimumSize();
        maximum = box->maximumSize();
        wideEnough = box->width() > box->fontMetrics().horizontalAdvance(QStringLiteral("Numero copie da stampare"));
        box->close();
    });
    QString answer = QStringLiteral("1");
    QVERIFY(!InputQuery::instance().ask(&window, QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), answer));
    QVERIFY(seen);
    QCOMPARE(minimum, maximum);
    QVERIFY(wideEnough);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

namespace {
// Returns the lock-wait window, or null when there is none or it is hidden.
QWidget *waitWindowShown()
{
    QWidget *wait = lockWaitWindow();
    return wait && wait->isVisible() ? wait : nullptr;
}
} // namespace

// A handler's wait for a lock shows in its own window, modal over the program,
// with the file and the seconds left; Escape and the desktop's close request give
// the wait up as "Annulla" does. A window shown once the wait is over (the
// message on how the save went) replaces it, and the next wait shows it afresh.
void TestWidgets::lockWait_showsInItsWindowThatEndsOnlyAsAnnulla()
{
    QWidget window;
    window.show();
    int outerCalls = 0;
    // An outer observer is installed first. Counting its calls shows that it is not called while
    // LockWaitsShown is alive and that it is put back afterwards.
    const FileLock::WaitObserver before =
        FileLock::setWaitObserver([&](const FileLock::Waiting &) { return ++outerCalls > 0; });
    {
        const LockWaitsShown waits(&window);
        // Reading the current observer means swapping in an empty one, so the observer is put back
        // at once.
        const FileLock::WaitObserver observe = FileLock::setWaitObserver({});
        FileLock::setWaitObserver(observe);
        QVERIFY(observe);

        // A true answer keeps the wait going. The second value is shown divided by 1000 and
        // rounded up, so 4001 shows as 5 seconds, and 1000 shows as 1 with the singular word.
        QVERIFY(observe({QStringLiteral("Bagnolux.ini"), 4001}));
        QWidget *wait = waitWindowShown();
        QVERIFY(wait);
        QCOMPARE(QApplication::activeModalWidget(), wait);
        QCOMPARE(wait->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(wait->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(textOf(wait, "lblAttesa"),
                 QStringLiteral("Il file Bagnolux.ini è bloccato: attesa in corso, al massimo 5 secondi."));
        QCOMPARE(part<QPushButton>(wait, "btnAnnulla")->text(), QStringLiteral("Annulla"));
        QVERIFY(observe({QStringLiteral("2024.nol"), 1000}));
        QCOMPARE(textOf(wait, "lblAttesa"),
                 QStringLiteral("Il file 2024.nol è bloccato: attesa in corso, al massimo 1 secondo."));

        // Escape gives the wait up. The window stays visible, but the next observer call returns
        // false, which ends the wait.
        QTest::keyClick(wait, Qt::Key_Escape);
        QVERIFY(wait->isVisible());
        QVERIFY(!observe({QStringLiteral("2024.nol"), 900}));

        // A window shown over the wait window takes its place and hides it, and the next wait
        // shows the same window again.
        QDialog message(&window);
        message.show();
        QVERIFY(!waitWindowShown());
        message.hide();
        QVERIFY(observe({QStringLiteral("Bagnolux.ini"), 5000}));
        QCOMPARE(waitWindowShown(), wait);
        // A close request is refused and also gives the wait up, as the false answer to the next
        // call shows.
        QVERIFY(!wait->close());
        QVERIFY(wait->isVisible());
        QVERIFY(!observe({QStringLiteral("Bagnolux.ini"), 4000}));
    }
    // Once LockWaitsShown is gone, its window is no longer shown and the outer observer is back,
    // answering true and counted once.
    QVERIFY(!waitWindowShown());
    const FileLock::WaitObserver after = FileLock::setWaitObserver(before);
    QVERIFY(after && after({QStringLiteral("Bagnolux.ini"), 1}));
    QCOMPARE(outerCalls, 1);
    FileLock::setWaitObserver({});
}

// Return and Enter both run onReturn instead of emitting returnPressed. A keyDown hook that
// returns true swallows the key, so typing "axb" leaves "ab". keyUp runs for every key, 2 + 3 = 5
// times.
void TestWidgets::editBehaviour_returnRunsHandlerInsteadOfKey()
{
    QLineEdit edit;
    int returns = 0;
    int keyUps = 0;
    EditBehaviour::Hooks hooks;
    hooks.onReturn = [&] { ++returns; };
    hooks.keyUp = [&] { ++keyUps; };
    hooks.keyDown = [](QKeyEvent *event) { return event->text() == QLatin1String("x"); };
    new EditBehaviour(&edit, std::move(hooks));
    QSignalSpy returnPressed(&edit, &QLineEdit::returnPressed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QTest::keyClicks(&edit, "axb");
    QCOMPARE(returns, 2);
    QCOMPARE(returnPressed.count(), 0);
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QCOMPARE(keyUps, 5);
}

// A focus loss caused by a popup or by window activation keeps the glow lit and does not run exit.
// Return with a successor set moves the focus to it, unlights the glow and runs exit exactly once.
void TestWidgets::editBehaviour_leavingRunsRulesOnlyWhenTheFocusMovesOn()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *next = new QLineEdit(&window);
    int exits = 0;
    EditBehaviour::Hooks hooks;
    hooks.glow = new FocusGlow(edit, QStringLiteral("effCampo"));
    hooks.successor = next;
    hooks.exit = [&] { ++exits; };
    new EditBehaviour(edit, std::move(hooks));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    auto *glow = edit->findChild<FocusGlow *>(QStringLiteral("effCampo"));
    QVERIFY(glow->isLit());
    // A context menu, or another window taking the focus, is not leaving the field.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
        QVERIFY(glow->isLit());
        QCOMPARE(exits, 0);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next);
    QVERIFY(!glow->isLit());
    QCOMPARE(exits, 1);
}

// A hook that throws is caught and shown as an error with the exception's own text, just as a
// guarded handler's failure is.
void TestWidgets::editBehaviour_failingHookIsShown()
{
    RecordingMessages messages;
    QLineEdit edit;
    EditBehaviour::Hooks hooks;
    hooks.onReturn = [] { throw std::runtime_error("disco pieno"); };
    new EditBehaviour(&edit, std::move(hooks));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(messages.lastType(), Messages::Type::Error);
    QCOMPARE(messages.lastText(), QStringLiteral("disco pieno"));
}

// A press inside and a release outside give no click, while a full click inside gives one.
void TestWidgets::clickablePicture_releaseOutsideIsNoClick()
{
    ClickablePicture picture;
    picture.resize(40, 40);
    picture.show();
    QSignalSpy clicks(&picture, &ClickablePicture::clicked);
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
}

// A full QApplication is needed because these tests show widgets and modal windows.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
