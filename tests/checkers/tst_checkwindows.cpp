// The four check windows as the desk uses them: typed into, checked, closed, and
// reached from the start menu by right-click and Ctrl+1 to Ctrl+4.

#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "app/windowset.h"
#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "checkers/TfrmIban.h"
#include "checkers/TfrmPartitaIva.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/tempprogramfolder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using Type = Messages::Type;
// Registering Messages::Type lets it serve as a QTest data column and be read with QFETCH. Without
// it, addColumn<Type> would not compile.
Q_DECLARE_METATYPE(Messages::Type)

namespace {

// The program after start-up, in a fresh folder, with its messages recorded.
struct Program
{
    TempProgramFolder folder;
    RecordingMessages messages;
    // Members are built in declaration order before the constructor body runs, so the folder and
    // message recorder exist before createAll builds the windows. The destructor body runs
    // destroyAll before those members are destroyed.
    Program() { WindowSet::createAll(); }
    ~Program() { WindowSet::destroyAll(); }
};

// Finds one of the four check windows by object name. A misspelt name in a data row stops the
// whole run through qFatal, instead of failing a single row.
CheckWindow *checkWindow(const QString &name)
{
    for (CheckWindow *window : {static_cast<CheckWindow *>(frmCarta), static_cast<CheckWindow *>(frmCodFisc),
                                static_cast<CheckWindow *>(frmIban), static_cast<CheckWindow *>(frmPartitaIva)}) {
        if (window->objectName() == name)
            return window;
    }
    qFatal("no check window %s", qPrintable(name));
    return nullptr;
}

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // Key events go to the active window, so every test waits for activation before typing into
    // the field.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Puts `text` into the field as a paste with Ctrl+V does: inserted at the caret,
// then the keys are released.
void paste(QLineEdit *field, const QString &text)
{
    // insert puts the text in at the caret in one step, with no per-key handling. The two releases
    // then reach the field as after a real Ctrl+V, so whatever the field does on key release runs
    // once for the whole paste.
    field->insert(text);
    QTest::keyRelease(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyRelease(field, Qt::Key_Control);
}

// Types `typed`, or pastes it when it is marked "paste:".
void enter(QLineEdit *field, const QString &typed)
{
    // For example, "paste:gb82 west" pastes "gb82 west", while anything without the marker is
    // typed one key at a time.
    const QString marker = QStringLiteral("paste:");
    if (typed.startsWith(marker))
        paste(field, typed.mid(marker.size()));
    else
        QTest::keyClicks(field, typed);
}

void press(CheckWindow *window, const char *button)
{
    QTest::mouseClick(part<QPushButton>(window, QString::fromLatin1(button)), Qt::LeftButton);
}

// What opened modally while `action` ran: each modal window met is noted and
// closed, so nothing can block.
struct ModalSeen
{
    // The modal widget found, or null when none was open at the look.
    QWidget *window = nullptr;
    bool modal = false;
    // Distance from the dialog's frame centre to the centre of its screen's available area; (0, 0)
    // means exactly centred.
    QPoint centreOffset;
    // Set once the timer has run, whether or not a modal widget was found.
    bool looked = false;
};

ModalSeen whileOpening(const std::function<void()> &action)
{
    // Shared with the timer: when nothing opens modally, the look happens only
    // after `action` has returned.
    const auto seen = std::make_shared<ModalSeen>();
    // A zero-delay timer runs on the next event-loop pass. If action blocks in a modal loop, that
    // loop runs the timer while the dialog is up, so the dialog is noted and closed and action can
    // return.
    QTimer::singleShot(0, [seen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen->window = modal;
            seen->modal = modal->isModal();
            seen->centreOffset = modal->frameGeometry().center() - modal->screen()->availableGeometry().center();
            modal->close();
        }
        seen->looked = true;
    });
    action();
    // A look that never ran leaves `looked` false for the caller to check.
    return QTest::qWaitFor([seen] { return seen->looked; }) ? *seen : ModalSeen{};
}

} // namespace

class TestCheckWindows : public QObject
{
    Q_OBJECT
private slots:
    void lengthWarning_keepsWindowOpen_data();
    void lengthWarning_keepsWindowOpen();
    void result_closesWindow_andKeepsText_data();
    void result_closesWindow_andKeepsText();
    void chiudi_closesWithoutMessage();
    void typing_data();
    void typing();
    void returnMovesToControlla_thenReturnChecks();
    void escape_leavesWindowOpen();
    void frame_carriesEachWindowsNamesAndSizes_data();
    void frame_carriesEachWindowsNamesAndSizes();
    void ctrlDigit_opensEachCheckModallyCentred_data();
    void ctrlDigit_opensEachCheckModallyCentred();
    void rightClickMenu_namesTheChecksAndOpensThem();
    void cardNumber_leavesNoTraceInFilesOrLog();
};

void TestCheckWindows::lengthWarning_keepsWindowOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");

    // Each row is empty or one character short of the length the warning demands: 15 of 16, 26 of
    // 27 and 10 of 11. So the length check fires before any content check.
    QTest::newRow("card, empty") << "frmCarta" << ""
        << "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.";
    QTest::newRow("tax code, 15") << "frmCodFisc" << "RSSMRA85T10A562"
        << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    QTest::newRow("iban, 26") << "frmIban" << "IT60X054281110100000012345"
        << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.";
    QTest::newRow("vat, 10") << "frmPartitaIva" << "1234567001"
        << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
}

void TestCheckWindows::lengthWarning_keepsWindowOpen()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    Program program;
    CheckWindow *check = checkWindow(window);
    showActive(check);
    QTest::keyClicks(check->field(), typed);
    press(check, "btnControlla");

    QCOMPARE(program.messages.shown.size(), 1);
    QCOMPARE(program.messages.lastType(), Type::Warning);
    QCOMPARE(program.messages.lastText(), warning);
    // After a warning the window stays open with the focus and text kept, so the user can finish
    // typing.
    QVERIFY(check->isVisible());
    QVERIFY(check->field()->hasFocus());
    QCOMPARE(check->field()->text(), typed);
}

void TestCheckWindows::result_closesWindow_andKeepsText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("text");

    // The field column is what the field must hold after entry. Lower-case input appears in upper
    // case, and the pasted IBAN keeps its blanks: its 22 characters plus 5 blanks make exactly 27.
    QTest::newRow("card valid") << "frmCarta" << "378282246310005" << "378282246310005" << Type::Information
        << QStringLiteral("Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\n"
                          "La carta di credito è del tipo American Express.");
    QTest::newRow("card wrong") << "frmCarta" << "4111111111111112" << "4111111111111112" << Type::Warning
        << QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                          "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
    QTest::newRow("tax code wrong, typed in lower case") << "frmCodFisc" << "rssmra85t10a562t" << "RSSMRA85T10A562T"
        << Type::Warning << QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
    QTest::newRow("tax code valid") << "frmCodFisc" << "RSSMRAURTMLARSNL" << "RSSMRAURTMLARSNL"
        << Type::Information << QStringLiteral("Il codice fiscale digitato è VALIDO.");
    QTest::newRow("iban valid, typed in lower case") << "frmIban" << "it60x0542811101000000123456"
        << "IT60X0542811101000000123456" << Type::Information << QStringLiteral("L'IBAN digitato è VALIDO.");
    QTest::newRow("iban in groups, pasted") << "frmIban" << "paste:gb82 west 1234 5698 7654 32" << "GB82 WEST 1234 5698 7654 32"
        << Type::Information << QStringLiteral("L'IBAN digitato è VALIDO.");
    QTest::newRow("vat valid, office 120") << "frmPartitaIva" << "12345671205" << "12345671205" << Type::Information
        << QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di Bologna 2.");
}

void TestCheckWindows::result_closesWindow_andKeepsText()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(Type, type);
    QFETCH(QString, text);
    Program program;
    CheckWindow *check = checkWindow(window);
    showActive(check);
    enter(check->field(), typed);
    QCOMPARE(check->field()->text(), field);
    press(check, "btnControlla");

    QCOMPARE(program.messages.shown.size(), 1);
    QCOMPARE(program.messages.lastType(), type);
    QCOMPARE(program.messages.lastText(), text);
    // Any result message, valid or wrong, closes the window; only the length warnings keep it
    // open.
    QVERIFY(!check->isVisible());

    // Shown again, it holds the same text, with the focus in it.
    showActive(check);
    QCOMPARE(check->field()->text(), field);
    QVERIFY(check->field()->hasFocus());
}

void TestCheckWindows::chiudi_closesWithoutMessage()
{
    Program program;
    showActive(frmIban);
    QTest::keyClicks(frmIban->field(), QStringLiteral("IT60"));
    press(frmIban, "btnChiudi");
    QVERIFY(!frmIban->isVisible());
    QVERIFY(program.messages.shown.isEmpty());
    QCOMPARE(frmIban->field()->text(), QStringLiteral("IT60"));
}

void TestCheckWindows::typing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");

    // Rows show the filters: the card keeps digits, up to 30, so 34 typed digits leave the first
    // 30. The tax code is upper-cased and capped at 16, and the VAT number keeps digits up to 11.
    QTest::newRow("card takes digits only") << "frmCarta" << "4a1 1-1b+1.,1" << "411111";
    QTest::newRow("card stops at 30") << "frmCarta" << "4111111111111111111111111111112345"
                                      << "411111111111111111111111111111";
    // The trailing blank is trimmed on its release, so the x would be the 17th character and is
    // dropped.
    QTest::newRow("tax code: blank at the end goes, 17th goes") << "frmCodFisc" << "rssmra85t10a562s x"
                                                                 << "RSSMRA85T10A562S";
    QTest::newRow("tax code takes signs") << "frmCodFisc" << "ab-c" << "AB-C";
    // Each released key trims the text, so a blank typed at the end never stays:
    // typed in groups the IBAN reaches the field whole.
    QTest::newRow("iban typed in groups") << "frmIban" << "it60 x054 2811 1010 0000 0123 456"
                                          << "IT60X0542811101000000123456";
    // The field ends with 27 characters counting its four inner blanks, and the leading blank of
    // the pasted text is gone.
    QTest::newRow("iban pasted in groups stops at 27") << "frmIban" << "paste: it60 x054 2811 1010 0000 0123 456"
                                                       << "IT60 X054 2811 1010 0000 01";
    // The cut leaves a blank at the end, which the next released key trims.
    QTest::newRow("card pasted in groups") << "frmCarta" << "paste:4111 1111 1111 1111 1111 1111 1111"
                                           << "4111 1111 1111 1111 1111 1111";
    QTest::newRow("vat takes digits only") << "frmPartitaIva" << "12a 3-4" << "1234";
    QTest::newRow("vat stops at 11") << "frmPartitaIva" << "12345678901234" << "12345678901";
}

void TestCheckWindows::typing()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    Program program;
    CheckWindow *check = checkWindow(window);
    showActive(check);
    enter(check->field(), typed);
    QCOMPARE(check->field()->text(), field);
    // Backspace and Left work in every field.
    QTest::keyClick(check->field(), Qt::Key_Backspace);
    // Backspace drops the last character, leaving the caret at the end, size minus 1. Left then
    // moves it to size minus 2.
    QCOMPARE(check->field()->text(), field.chopped(1));
    QTest::keyClick(check->field(), Qt::Key_Left);
    QCOMPARE(check->field()->cursorPosition(), field.size() - 2);
    QVERIFY(program.messages.shown.isEmpty());
}

void TestCheckWindows::returnMovesToControlla_thenReturnChecks()
{
    Program program;
    showActive(frmPartitaIva);
    QTest::keyClicks(frmPartitaIva->field(), QStringLiteral("12345670009"));
    // Return in the field only moves the focus to Controlla, without a check or a message. A
    // second Return on the focused button runs the check.
    QTest::keyClick(frmPartitaIva->field(), Qt::Key_Return);
    QVERIFY(program.messages.shown.isEmpty());
    QCOMPARE(QApplication::focusWidget(), part<QPushButton>(frmPartitaIva, QStringLiteral("btnControlla")));
    QCOMPARE(frmPartitaIva->field()->text(), QStringLiteral("12345670009"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(program.messages.shown.size(), 1);
    // The number passes the check, but its office code is not among those the program knows, so
    // the message says so while still calling it valid.
    QCOMPARE(program.messages.lastText(),
             QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                            "L'Ufficio IVA che lo ha rilasciato non è tra quelli conosciuti dal programma."));
    QVERIFY(!frmPartitaIva->isVisible());
}

void TestCheckWindows::escape_leavesWindowOpen()
{
    Program program;
    showActive(frmCarta);
    QTest::keyClick(frmCarta->field(), Qt::Key_Escape);
    // Escape must neither close the window nor dismiss the typed text.
    QVERIFY(frmCarta->isVisible());
}

void TestCheckWindows::frame_carriesEachWindowsNamesAndSizes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("instruction");

    QTest::newRow("card") << "frmCarta" << " Controllo carta di credito" << "txtNumero" << QSize(519, 254)
        << "Immettere il numero di carta di credito e premere il pulsante di controllo.";
    QTest::newRow("tax code") << "frmCodFisc" << " Controllo codice fiscale" << "txtCodFisc" << QSize(478, 254)
        << "Immettere il codice fiscale e premere il pulsante di controllo.";
    QTest::newRow("iban") << "frmIban" << " Controllo IBAN" << "txtIban" << QSize(608, 270)
        << "Immettere l'IBAN e premere il pulsante di controllo.";
    QTest::newRow("vat") << "frmPartitaIva" << " Controllo partita IVA" << "txtPartitaIva" << QSize(480, 254)
        << "Immettere il numero di partita IVA e premere il pulsante di controllo.";
}

void TestCheckWindows::frame_carriesEachWindowsNamesAndSizes()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(QSize, client);
    QFETCH(QString, instruction);
    Program program;
    CheckWindow *check = checkWindow(window);
    QCOMPARE(check->windowTitle(), caption);
    // field() must return the very line edit of the named component, not a copy or another widget.
    QCOMPARE(check->field(), part<QLineEdit>(check, field));
    QCOMPARE(check->size(), client);
    QCOMPARE(textOf(check, QStringLiteral("lblTitolo")), instruction);
    // Pictures are drawn when the window is first shown.
    check->show();
    QVERIFY(!part<QLabel>(check, QStringLiteral("imgLogo"))->pixmap().isNull());
    check->hide();
    // Every component lies inside the panel, and the panel inside the window.
    auto *panel = part<QWidget>(check, QStringLiteral("panContainer"));
    // Geometries are in the panel's own coordinates, so each must fit inside the panel's rect
    // starting at (0, 0). A failing component is named in the message.
    for (const char *name : {"shpContainer", "lblTitolo", "shpCodFisc", "imgLogo", "btnControlla", "btnChiudi"})
        QVERIFY2(panel->rect().contains(part<QWidget>(check, QString::fromLatin1(name))->geometry()), name);
    QVERIFY(panel->rect().contains(check->field()->geometry()));
    // Only sizes are compared here, both placed at the origin: the panel's size must not exceed
    // the window's client size.
    QVERIFY(QRect(QPoint(0, 0), client).contains(QRect(QPoint(0, 0), panel->size())));
}

void TestCheckWindows::ctrlDigit_opensEachCheckModallyCentred_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << "frmCarta";
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << "frmCodFisc";
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << "frmIban";
    QTest::newRow("Ctrl+4") << int(Qt::Key_4) << "frmPartitaIva";
}

void TestCheckWindows::ctrlDigit_opensEachCheckModallyCentred()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    Program program;
    frmPassword->hide();
    showActive(frmAvvio);
    // whileOpening presses the shortcut on the start menu and catches the check window while it is
    // modal.
    const ModalSeen seen = whileOpening([key] { QTest::keyClick(frmAvvio, Qt::Key(key), Qt::ControlModifier); });
    QVERIFY(seen.looked);
    QCOMPARE(seen.window, checkWindow(window));
    QVERIFY(seen.modal);
    // Centred means the frame centre lies within one pixel of the available area's centre on both
    // axes, which allows for halving an odd size.
    QVERIFY2(qAbs(seen.centreOffset.x()) <= 1 && qAbs(seen.centreOffset.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(seen.centreOffset.x()).arg(seen.centreOffset.y())));
    // whileOpening closed the dialog, so the check window is hidden again and the start menu
    // remains.
    QVERIFY(!checkWindow(window)->isVisible());
    QVERIFY(frmAvvio->isVisible());
}

void TestCheckWindows::rightClickMenu_namesTheChecksAndOpensThem()
{
    Program program;
    frmPassword->hide();
    showActive(frmAvvio);
    auto *menu = part<QMenu>(frmAvvio, QStringLiteral("mnuControlli"));

    // A right-click anywhere on the start menu, here on its title picture.
    QWidget *title = part<QWidget>(frmAvvio, QStringLiteral("imgTitolo"));
    // The event is sent straight to the title picture, and QTRY_VERIFY polls until the menu is
    // shown.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(title, &click);
    QTRY_VERIFY(menu->isVisible());

    QStringList texts;
    QStringList keys;
    for (QAction *action : menu->actions()) {
        texts << action->text();
        // PortableText renders each shortcut the same way on every platform, such as "Ctrl+1".
        keys << action->shortcut().toString(QKeySequence::PortableText);
    }
    QCOMPARE(texts, QStringList({"Controllo carta di credito", "Controllo codice fiscale", "Controllo IBAN",
                                 "Controllo partita IVA"}));
    QCOMPARE(keys, QStringList({"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4"}));

    const QStringList windows = {"frmCarta", "frmCodFisc", "frmIban", "frmPartitaIva"};
    for (int i = 0; i < windows.size(); ++i) {
        // Choosing an entry closes the menu, as the last check in the loop confirms. So from the
        // second round on, the menu is popped up again before the next entry is chosen.
        if (!menu->isVisible()) {
            menu->popup(frmAvvio->mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(menu->isVisible());
        }
        QAction *entry = menu->actions().at(i);
        const ModalSeen seen = whileOpening([menu, entry] {
            // Making the entry active and pressing Return triggers that entry, as a user choosing
            // it from the keyboard would.
            menu->setActiveAction(entry);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QVERIFY(seen.looked);
        QCOMPARE(seen.window, checkWindow(windows.at(i)));
        QVERIFY(seen.modal);
        QVERIFY(!menu->isVisible());
    }
}

void TestCheckWindows::cardNumber_leavesNoTraceInFilesOrLog()
{
    // A lambda with no captures converts to the QtMessageHandler function pointer, so the list
    // must be static for the handler to reach it.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    {
        Program program;
        const QString number = QStringLiteral("4111111111111111");
        // Both buttons are tried, so the number must leave no trace whether it is checked or
        // dismissed.
        for (const char *button : {"btnControlla", "btnChiudi"}) {
            showActive(frmCarta);
            frmCarta->field()->clear();
            QTest::keyClicks(frmCarta->field(), number);
            press(frmCarta, button);
        }
        // Every file under the program folder is read in full and searched for the number's bytes,
        // hidden files and subfolders included.
        QDirIterator files(program.folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(number.toLatin1()), qPrintable(file));
        }
        // Every line logged while the handler was installed is searched as well, so the number
        // must not reach any log output either.
        for (const QString &line : std::as_const(logged))
            QVERIFY2(!line.contains(number), qPrintable(line));
    }
    // Puts back the handler that was in place before this test.
    qInstallMessageHandler(previous);
}

QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"
