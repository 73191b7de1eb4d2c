// Where the keyboard starts in each window that takes text, how a button reached by
// the keyboard looks, and that a window's style stays its own.
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "platform/TfrmGuida.h"
#include "app/TfrmPassword.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "archive/TfrmStampaNol.h"
#include "boards/TfrmGruppo_A.h"
#include "boards/TfrmGruppo_B.h"
#include "boards/TfrmGruppo_C.h"
#include "boards/TfrmGruppo_D.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "checkers/TfrmIban.h"
#include "checkers/TfrmPartitaIva.h"
#include "platform/appearance.h"
#include "rental/TfrmStampaOmb.h"
#include "boards/canoe/TfrmCanoe.h"
#include "boards/jetski/TfrmMoto.h"
#include "boards/pedalboat/TfrmPedalo.h"
#include "rental/rentalcard.h"
#include "startupfixture.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Gives the object name of the widget holding the keyboard focus, or "(none)" when no widget has
// it. It adds " (inactive window)" when that widget's window is not the active one, so a name
// found in a background window never equals an expected name.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    // A name shared by two windows (the card's and the print window's "Stampa")
    // is told apart by its window.
    return focus->window() == QApplication::activeWindow() ? focus->objectName()
                                                           : focus->objectName() + QStringLiteral(" (inactive window)");

}

// Opens `open`'s modal dialog of type Dialog, owned by `owner`, and gives back
// what `inside` found while it was open.
template<typename Dialog>
QString whileOpenRead(QWidget *owner, const std::function<void()> &open, const std::function<QString(Dialog *)> &inside)
{
    // found keeps "(not opened)" unless the dialog appears and becomes active, so a failed
    // comparison names that case instead of showing an empty name.
    bool seen = false;
    QString found = QStringLiteral("(not opened)");
    whileOpen<Dialog>(owner, seen, [&](Dialog *dialog) {
        // The keyboard reaches a window once it is active.
        if (QTest::qWaitForWindowActive(dialog))
            found = inside(dialog);
    });
    // open() runs only after whileOpen has been handed the callback, and found is returned as it
    // stands once open() returns.
    open();
    return found;
}

// Any name other than the six tested, "A" included, falls through to frmGruppo_A.
RentalBoard *board(const QString &which)
{
    if (which == QLatin1String("B"))
        return frmGruppo_B;
    if (which == QLatin1String("C"))
        return frmGruppo_C;
    if (which == QLatin1String("D"))
        return frmGruppo_D;
    if (which == QLatin1String("Canoe"))
        return frmCanoe;
    if (which == QLatin1String("Pedalo"))
        return frmPedalo;
    if (which == QLatin1String("Moto"))
        return frmMoto;
    return frmGruppo_A;
}

// Names other than the three tested, "Carta" included, fall through to frmCarta.
CheckWindow *checker(const QString &which)
{
    if (which == QLatin1String("CodFisc"))
        return frmCodFisc;
    if (which == QLatin1String("Iban"))
        return frmIban;
    if (which == QLatin1String("PartitaIva"))
        return frmPartitaIva;
    return frmCarta;
}

// Looks a window up by object name among WindowSet::windows() and returns the first match. It
// gives nullptr when no window has the name, and each caller checks that with QVERIFY.
QWidget *windowNamed(const QString &name)
{
    for (QWidget *window : WindowSet::windows())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// Where the focus of a print window is while it is open over `owner`: opened over
// a modal window, the offscreen platform may leave that one the active window, so
// the print window's own focus is what the keyboard gets.
QString focusInPrint(QDialog &print)
{
    // inPrint stays "(not opened)" when the window is never exposed or has no focus widget inside
    // it.
    QString inPrint = QStringLiteral("(not opened)");
    // The zero-delay timer is owned by the window and fires once exec() below has started its
    // event loop. It reads the window's own focusWidget() rather than QApplication::focusWidget(),
    // then closes the window in every case so that exec() returns.
    QTimer::singleShot(0, &print, [&] {
        if (QTest::qWaitForWindowExposed(&print) && print.focusWidget())
            inPrint = print.focusWidget()->objectName();
        print.close();
    });
    print.exec();
    return inPrint;
}

// Converts the grab to RGB32 so that two grabs of the same widget share one format and compare
// with == pixel by pixel.
QImage look(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestWindowFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    // QTest calls init() and cleanup() around each test function and each data row, so every row
    // gets a StartedProgram of its own, released by cleanup().
    void init() { m_program.reset(new StartedProgram); }
    void cleanup() { m_program.reset(); }

    void window_opensWithFocusWhereItsTabOrderStarts_data();
    void window_opensWithFocusWhereItsTabOrderStarts();
    void newCard_typedNameGoesWholeIntoCustomer();
    void buttonReachedByReturn_showsFocusMark_data();
    void buttonReachedByReturn_showsFocusMark();
    void helpFromWindow_keepsItsOwnFonts_data();
    void helpFromWindow_keepsItsOwnFonts();
    void printFromArchiveWindow_keepsItsOwnFonts();
    void widgetOwnedByCard_keepsTheApplicationFont();

private:
    QScopedPointer<StartedProgram> m_program;
};

void TestWindowFocus::window_opensWithFocusWhereItsTabOrderStarts_data()
{
    // window chooses how the window is opened below, and which names the board, window or checker
    // where one is needed (empty otherwise). first is the object name expected to hold the focus.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("first");

    QTest::newRow("login") << "login" << "" << "txtPassword";
    QTest::newRow("password change") << "change" << "" << "txtPasswordOld";
    // One row per board, each opening a new card from that board.
    for (const char *board : {"A", "B", "C", "D", "Canoe", "Pedalo", "Moto"})
        QTest::newRow(qPrintable(QStringLiteral("card of board %1").arg(QLatin1String(board))))
            << "card" << board << "txtCliente";
    QTest::newRow("card print") << "print" << "A" << "btnAnnulla";
    // The archived-card print is the card print: its tab order starts at "Annulla".
    QTest::newRow("archived-card print") << "archived print" << "" << "btnAnnulla";
    QTest::newRow("archive window year page") << "window" << "frmArchivioNoleggi" << "txtAnno";
    QTest::newRow("takings chart") << "window" << "frmStatistiche" << "txtAnno";
    QTest::newRow("search") << "window" << "frmTrovaNoleggi" << "txtBene";
    // The monthly and quarterly summaries open on the choice of the period; the
    // annual one on its list, in the find field.
    QTest::newRow("monthly summary") << "window" << "frmRiepMensile" << "cboSelezione";
    QTest::newRow("quarterly summary") << "window" << "frmRiepTrimestrale" << "cboSelezione";
    QTest::newRow("annual summary") << "window" << "frmRiepAnnuale" << "txtTrova";
    QTest::newRow("help") << "help" << "" << "btnChiudi";
    const std::pair<const char *, const char *> checks[] = {
        {"Carta", "txtNumero"}, {"CodFisc", "txtCodFisc"}, {"Iban", "txtIban"}, {"PartitaIva", "txtPartitaIva"}};
    for (const auto &[check, field] : checks)
        QTest::newRow(qPrintable(QStringLiteral("check %1").arg(QLatin1String(check)))) << "check" << check << field;
}

void TestWindowFocus::window_opensWithFocusWhereItsTabOrderStarts()
{
    QFETCH(QString, window);
    QFETCH(QString, which);
    QFETCH(QString, first);

    QString focused;
    if (window == QLatin1String("login")) {
        // The login window is expected to be active straight after start-up; no step here opens
        // it.
        QVERIFY(QTest::qWaitForWindowActive(frmPassword));
        focused = focusName();
    } else if (window == QLatin1String("change")) {
        // The password change is opened from the login window's button, as a user would open it.
        QTest::mouseClick(part<QPushButton>(frmPassword, "btnCambiaPassword"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
        focused = focusName();
    } else if (window == QLatin1String("card")) {
        RentalBoard *b = board(which);
        b->show();
        // The item clicked is counted from the board's own kind().firstNumber, six past it, so one
        // call serves all seven boards.
        focused = whileOpenRead<RentalCard>(b, [b] { b->itemClick(b->kind().firstNumber + 6); },
                                            [](RentalCard *) { return focusName(); });
    } else if (window == QLatin1String("print")) {
        // The print window as a card creates it, owned by the card.
        frmGruppo_A->show();
        focused = whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [](RentalCard *card) {
            // The print window lives on the callback's stack, owned by the card, and is destroyed
            // when the callback returns, before the card closes.
            TfrmStampaOmb print(card);
            return focusInPrint(print);
        });
    } else if (window == QLatin1String("archived print")) {
        // As the archive window creates it, owned by the archive window.
        frmArchivioNoleggi->show();
        TfrmStampaNol print(frmArchivioNoleggi);
        focused = focusInPrint(print);
    } else if (window == QLatin1String("window")) {
        QWidget *shown = windowNamed(which);
        QVERIFY(shown);
        // A QDialog is run with exec(), so its check is scheduled on a zero-delay timer that fires
        // inside exec()'s loop and then closes the dialog. seen stays false if the dialog never
        // becomes active, and QVERIFY(seen) then fails the row.
        if (auto *dialog = qobject_cast<QDialog *>(shown)) {
            bool seen = false;
            QTimer::singleShot(0, dialog, [&] {
                seen = QTest::qWaitForWindowActive(dialog);
                focused = focusName();
                dialog->close();
            });
            dialog->exec();
            QVERIFY(seen);
        } else {
            // Other windows are shown directly. The login window is hidden first, so the two are
            // not on screen together while activation is awaited.
            frmPassword->hide();
            shown->show();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            focused = focusName();
        }
    } else if (window == QLatin1String("help")) {
        frmAvvio->show();
        // The help is opened by clicking the imgGuida picture on the start window.
        focused = whileOpenRead<TfrmGuida>(
            frmAvvio, [] { QTest::mouseClick(part<QWidget>(frmAvvio, "imgGuida"), Qt::LeftButton); },
            [](TfrmGuida *) { return focusName(); });
    } else if (window == QLatin1String("check")) {
        CheckWindow *check = checker(which);
        bool seen = false;
        // Same pattern as for a dialog: the focus is read on a zero-delay timer inside
        // openModal(), the window is closed, and activation must have been seen.
        QTimer::singleShot(0, check, [&] {
            seen = QTest::qWaitForWindowActive(check);
            focused = focusName();
            check->close();
        });
        check->openModal();
        QVERIFY(seen);
    }
    QCOMPARE(focused, first);
}

void TestWindowFocus::newCard_typedNameGoesWholeIntoCustomer()
{
    frmGruppo_A->show();
    const QString typed = whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [](RentalCard *card) {
        // Keys go to whatever widget holds the focus, not straight to txtCliente. All 11
        // characters of "Rossi Mario" landing there shows that the card opens with the focus in
        // txtCliente and keeps it while typing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rossi Mario"));
        return part<QLineEdit>(card, "txtCliente")->text();
    });
    QCOMPARE(typed, QStringLiteral("Rossi Mario"));
}

void TestWindowFocus::buttonReachedByReturn_showsFocusMark_data()
{
    // where picks the card, the archive window's year page, or the archive window after a year is
    // opened. field is the edit where Return is pressed, and button is the one expected to take
    // the focus and show its mark.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::newRow("end minutes to hours") << "card" << "txtMinFine" << "btnTotOre";
    QTest::newRow("extra costs to amount") << "card" << "txtAccessori" << "btnTotale";
    QTest::newRow("archive year to Apri") << "archive year" << "txtAnno" << "btnApri";
    QTest::newRow("archive end minutes to hours") << "archive card" << "txtMinFine" << "btnTotOre";
    QTest::newRow("archive extra costs to amount") << "archive card" << "txtAccessori" << "btnTotale";
}

void TestWindowFocus::buttonReachedByReturn_showsFocusMark()
{
    QFETCH(QString, where);
    QFETCH(QString, field);
    QFETCH(QString, button);
    QImage before;
    QImage after;
    QString focused;
    // Grabs the button while it is still unfocused and focuses the edit as a mouse click would. It
    // then presses Return, records where the focus went and grabs the button again.
    const auto returnIn = [&](QWidget *window) {
        auto *target = part<QPushButton>(window, button);
        before = look(target);
        auto *edit = part<QLineEdit>(window, field);
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_Return);
        focused = focusName();
        after = look(target);
    };
    if (where == QLatin1String("card")) {
        frmGruppo_A->show();
        // The callback's text is not needed, since returnIn fills before, after and focused by
        // reference.
        whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [&](RentalCard *card) {
            returnIn(card);
            return QString();
        });
    } else {
        frmPassword->hide();
        frmArchivioNoleggi->show();
        QVERIFY(QTest::qWaitForWindowActive(frmArchivioNoleggi));
        // For the archived-card rows, a year is typed and opened with Apri first. The card fields
        // are then looked up on the archive window itself.
        if (where == QLatin1String("archive card")) {
            part<QLineEdit>(frmArchivioNoleggi, "txtAnno")->setText(QStringLiteral("2024"));
            QTest::mouseClick(part<QPushButton>(frmArchivioNoleggi, "btnApri"), Qt::LeftButton);
        }
        returnIn(frmArchivioNoleggi);
    }
    QCOMPARE(focused, button);
    // before must be a real grab, and the button's pixels after Return must differ from its
    // unfocused look.
    QVERIFY(!before.isNull());
    QVERIFY2(before != after, "the focused button looks like an unfocused one");
}

void TestWindowFocus::helpFromWindow_keepsItsOwnFonts_data()
{
    // The window that owns the help, and the picture that opens it.
    QTest::addColumn<QString>("owner");
    // The name of the widget that opens the help differs by window: imgGuida, icoGuida or
    // cmdGuida.
    QTest::addColumn<QString>("picture");
    QTest::newRow("group menu") << "frmMenuOmbrelloni" << "imgGuida";
    QTest::newRow("archive window") << "frmArchivioNoleggi" << "imgGuida";
    QTest::newRow("takings chart") << "frmStatistiche" << "imgGuida";
    QTest::newRow("monthly summary") << "frmRiepMensile" << "icoGuida";
    QTest::newRow("export") << "frmExpNoleggi" << "cmdGuida";
}

void TestWindowFocus::helpFromWindow_keepsItsOwnFonts()
{
    // A window's own style sheet dresses its components, never the help window it
    // owns.
    QFETCH(QString, owner);
    QFETCH(QString, picture);
    QWidget *window = windowNamed(owner);
    QVERIFY(window);
    window->show();
    QFont title;
    QFont link;
    // Both fonts are read while the help is open, from labels it owns, so they show whatever style
    // reaches them there.
    whileOpenRead<TfrmGuida>(
        window, [&] { QTest::mouseClick(part<QWidget>(window, picture), Qt::LeftButton); },
        [&](TfrmGuida *help) {
            title = part<QLabel>(help, "lblTitolo")->font();
            link = part<QLabel>(help, "lnkWeb")->font();
            return QString();
        });
    // families().value(0) gives an empty string on an empty list, so an unread font fails the
    // comparison instead of crashing. The title is expected in Arial, 16 px, bold, and the link in
    // Tahoma, 14 px, underlined.
    QCOMPARE(title.families().value(0), QStringLiteral("Arial"));
    QCOMPARE(title.pixelSize(), 16);
    QVERIFY(title.bold());
    QCOMPARE(link.families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(link.pixelSize(), 14);
    QVERIFY(link.underline());
}

void TestWindowFocus::printFromArchiveWindow_keepsItsOwnFonts()
{
    // The archived-card print looks as the card print does, whatever the archive
    // window's labels and edits wear.
    frmArchivioNoleggi->show();
    // Created as the archive window creates it, on the stack and owned by that window.
    TfrmStampaNol print(frmArchivioNoleggi);
    QFont title;
    QFont copies;
    // Fonts are read once the window is exposed inside exec(). If it never is, both stay default
    // QFonts and the checks below fail.
    QTimer::singleShot(0, &print, [&] {
        if (QTest::qWaitForWindowExposed(&print)) {
            title = part<QLabel>(&print, "lblTitolo")->font();
            copies = part<QLineEdit>(&print, "txtCopie")->font();
        }
        print.close();
    });
    print.exec();
    QCOMPARE(title.families().value(0), QStringLiteral("Verdana"));
    QCOMPARE(title.pixelSize(), 14);
    QVERIFY(title.bold());
    QCOMPARE(copies.pixelSize(), 12);
    QVERIFY(copies.bold());
}

void TestWindowFocus::widgetOwnedByCard_keepsTheApplicationFont()
{
    // What the card owns (its messages, its print window) is not dressed in the
    // card's or the board's labels.
    frmGruppo_A->show();
    // The font the application gives QMessageBox widgets, which a widget owned by the card must
    // keep when no card or board style reaches it.
    const QFont plain = QApplication::font("QMessageBox");
    QFont shown;
    whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [&](RentalCard *card) {
        // A bare label owned by the card. It is polished so that any style sheet reaching it is
        // applied before its font is read, and it is destroyed when the callback returns.
        QLabel probe(card);
        probe.ensurePolished();
        shown = probe.font();
        return QString();
    });
    // Only pixel size and families are compared, not weight or other attributes.
    QCOMPARE(shown.pixelSize(), plain.pixelSize());
    QCOMPARE(shown.families(), plain.families());
}

// QTEST_MAIN creates a QApplication, which these tests need because each of them shows widgets.
QTEST_MAIN(TestWindowFocus)
#include "tst_windowfocus.moc"
