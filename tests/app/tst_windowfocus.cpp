// Where the keyboard starts in each window that takes text, how a button reached by
// the keyboard looks, and that a window's style stays its own.
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmPassword.h"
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
#include "rental/rentalcard.h"
#include "startupfixture.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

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
    bool seen = false;
    QString found = QStringLiteral("(not opened)");
    whileOpen<Dialog>(owner, seen, [&](Dialog *dialog) {
        // The keyboard reaches a window once it is active.
        if (QTest::qWaitForWindowActive(dialog))
            found = inside(dialog);
    });
    open();
    return found;
}

RentalBoard *board(const QString &which)
{
    if (which == QLatin1String("B"))
        return frmGruppo_B;
    if (which == QLatin1String("C"))
        return frmGruppo_C;
    if (which == QLatin1String("D"))
        return frmGruppo_D;
    return frmGruppo_A;
}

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
    void init() { m_program.reset(new StartedProgram); }
    void cleanup() { m_program.reset(); }

    void window_opensWithFocusWhereItsTabOrderStarts_data();
    void window_opensWithFocusWhereItsTabOrderStarts();
    void newCard_typedNameGoesWholeIntoCustomer();
    void buttonReachedByReturn_showsFocusMark_data();
    void buttonReachedByReturn_showsFocusMark();
    void helpFromGroupMenu_keepsItsOwnFonts();
    void widgetOwnedByCard_keepsTheApplicationFont();

private:
    QScopedPointer<StartedProgram> m_program;
};

void TestWindowFocus::window_opensWithFocusWhereItsTabOrderStarts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("first");

    QTest::newRow("login") << "login" << "" << "txtPassword";
    QTest::newRow("password change") << "change" << "" << "txtPasswordOld";
    for (const char *group : {"A", "B", "C", "D"})
        QTest::newRow(qPrintable(QStringLiteral("card of board %1").arg(QLatin1String(group))))
            << "card" << group << "txtCliente";
    QTest::newRow("card print") << "print" << "A" << "btnAnnulla";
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
        QVERIFY(QTest::qWaitForWindowActive(frmPassword));
        focused = focusName();
    } else if (window == QLatin1String("change")) {
        QTest::mouseClick(part<QPushButton>(frmPassword, "btnCambiaPassword"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
        focused = focusName();
    } else if (window == QLatin1String("card")) {
        RentalBoard *b = board(which);
        b->show();
        focused = whileOpenRead<RentalCard>(b, [b] { b->itemClick(b->kind().firstNumber + 6); },
                                            [](RentalCard *) { return focusName(); });
    } else if (window == QLatin1String("print")) {
        // The print window as a card creates it, owned by the card.
        frmGruppo_A->show();
        focused = whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [](RentalCard *card) {
            TfrmStampaOmb print(card);
            QString inPrint = QStringLiteral("(not opened)");
            // Opened over a modal card, the offscreen platform may leave the card the
            // active window: the print window's own focus is what the keyboard gets.
            QTimer::singleShot(0, &print, [&] {
                if (QTest::qWaitForWindowExposed(&print) && print.focusWidget())
                    inPrint = print.focusWidget()->objectName();
                print.close();
            });
            print.exec();
            return inPrint;
        });
    } else if (window == QLatin1String("help")) {
        frmAvvio->show();
        focused = whileOpenRead<TfrmGuida>(
            frmAvvio, [] { QTest::mouseClick(part<QWidget>(frmAvvio, "imgGuida"), Qt::LeftButton); },
            [](TfrmGuida *) { return focusName(); });
    } else if (window == QLatin1String("check")) {
        CheckWindow *check = checker(which);
        bool seen = false;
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
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rossi Mario"));
        return part<QLineEdit>(card, "txtCliente")->text();
    });
    QCOMPARE(typed, QStringLiteral("Rossi Mario"));
}

void TestWindowFocus::buttonReachedByReturn_showsFocusMark_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::newRow("end minutes to hours") << "txtMinFine" << "btnTotOre";
    QTest::newRow("extra costs to amount") << "txtAccessori" << "btnTotale";
}

void TestWindowFocus::buttonReachedByReturn_showsFocusMark()
{
    QFETCH(QString, field);
    QFETCH(QString, button);
    frmGruppo_A->show();
    QImage before;
    QImage after;
    QString focused;
    whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [&](RentalCard *card) {
        auto *target = part<QPushButton>(card, button);
        before = look(target);
        auto *edit = part<QLineEdit>(card, field);
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_Return);
        focused = focusName();
        after = look(target);
        return QString();
    });
    QCOMPARE(focused, button);
    QVERIFY(!before.isNull());
    QVERIFY2(before != after, "the focused button looks like an unfocused one");
}

void TestWindowFocus::helpFromGroupMenu_keepsItsOwnFonts()
{
    frmMenuOmbrelloni->show();
    QFont title;
    QFont link;
    whileOpenRead<TfrmGuida>(
        frmMenuOmbrelloni, [] { QTest::mouseClick(part<QWidget>(frmMenuOmbrelloni, "imgGuida"), Qt::LeftButton); },
        [&](TfrmGuida *help) {
            title = part<QLabel>(help, "lblTitolo")->font();
            link = part<QLabel>(help, "lnkWeb")->font();
            return QString();
        });
    QCOMPARE(title.families().value(0), QStringLiteral("Arial"));
    QCOMPARE(title.pixelSize(), 16);
    QVERIFY(title.bold());
    QCOMPARE(link.families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(link.pixelSize(), 14);
    QVERIFY(link.underline());
}

void TestWindowFocus::widgetOwnedByCard_keepsTheApplicationFont()
{
    // What the card owns (its messages, its print window) is not dressed in the
    // card's or the board's labels.
    frmGruppo_A->show();
    const QFont plain = QApplication::font("QMessageBox");
    QFont shown;
    whileOpenRead<RentalCard>(frmGruppo_A, [] { frmGruppo_A->itemClick(7); }, [&](RentalCard *card) {
        QLabel probe(card);
        probe.ensurePolished();
        shown = probe.font();
        return QString();
    });
    QCOMPARE(shown.pixelSize(), plain.pixelSize());
    QCOMPARE(shown.families(), plain.families());
}

QTEST_MAIN(TestWindowFocus)
#include "tst_windowfocus.moc"
