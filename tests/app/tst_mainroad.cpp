/*
 * Drives the whole program through its real windows, with a fixed clock and a print service that
 * writes PDF files. It logs in, walks the start menu and the umbrella menu to board A, then opens
 * the card of umbrella 7 to save and print. A second card finishes the rental. After each stage
 * the test checks board A's tags, the printed page, the rental file and the record in the 2026
 * archive.
 */
#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "boards/TfrmGruppo_A.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "core/inifile.h"
#include "rental/TfrmStampaOmb.h"
#include "rental/rentalcard.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "tests/app/startupfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// One rental from the login to the archive, through the real windows as the
// window set builds them: the road every attendant walks each day.
class TestMainRoad : public QObject
{
    Q_OBJECT
private slots:
    void rentPrintAndFinishUmbrella7();
};

namespace {

// Clicks two pixels in from the widget's top-left corner instead of at its centre.
void click(QWidget *window, const char *name)
{
    QTest::mouseClick(part(window, name), Qt::LeftButton, {}, QPoint(2, 2));
}

// Focus is given to the edit first, then its whole text is set at once rather than typed key by
// key.
void typeInto(QWidget *window, const char *name, const QString &text)
{
    auto *edit = part<QLineEdit>(window, name);
    edit->setFocus();
    edit->setText(text);
}

} // namespace

void TestMainRoad::rentPrintAndFinishUmbrella7()
{
    StartedProgram program;
    // The fixed date decides both the archive year (2026) and the record date "15/07/2026" checked
    // at the end.
    ScopedClock clock(QDate(2026, 7, 15), QTime(9, 30));
    QTemporaryDir printed;
    PdfPrintService printer(printed.path());

    // Log in and walk to board A.
    typeInto(frmPassword, "txtPassword", QStringLiteral("ventodiponente"));
    click(frmPassword, "cmdOK");
    QVERIFY(frmAvvio->isVisible());
    click(frmAvvio, "imgOmbrelloni");
    QVERIFY(frmMenuOmbrelloni->isVisible());
    click(frmMenuOmbrelloni, "btnGruppo_A");
    QVERIFY(frmGruppo_A->isVisible());
    QVERIFY(part<QWidget>(frmGruppo_A, "titLibero07")->isVisible());

    // Rent umbrella 7 and print its card.
    bool cardSeen = false;
    bool printSeen = false;
    // The card's handler is set up before the click on imgOmbrellone07 opens it. Inside it, the
    // print window's handler is set up before btnStampa in the same way.
    whileOpen<RentalCard>(frmGruppo_A, cardSeen, [&](RentalCard *card) {
        QCOMPARE(part<QLabel>(card, "txtNumOmbrellone")->text(), QStringLiteral("7"));
        typeInto(card, "txtCliente", QStringLiteral("Rossi Mario"));
        typeInto(card, "txtOreInizio", QStringLiteral("09"));
        typeInto(card, "txtMinInizio", QStringLiteral("00"));
        typeInto(card, "txtOreFine", QStringLiteral("10"));
        typeInto(card, "txtMinFine", QStringLiteral("20"));
        typeInto(card, "txtTariffa", QStringLiteral("10"));
        click(card, "btnSalva");
        // Saving fills txtTotale. For 09:00-10:20 at rate 10 the card shows "13,30", and the same
        // text is checked on the printed page and in the archive record.
        QCOMPARE(part<QLabel>(card, "txtTotale")->text(), QStringLiteral("13,30"));
        whileOpen<TfrmStampaOmb>(card, printSeen, [&](TfrmStampaOmb *print) { click(print, "btnStampa"); });
        click(card, "btnStampa");
    });
    click(frmGruppo_A, "imgOmbrellone07");
    QVERIFY(cardSeen);
    QVERIFY(printSeen);
    // Saving switches the board's tags for item 7 from free to occupied.
    QVERIFY(part<QWidget>(frmGruppo_A, "titOccupato07")->isVisible());
    QVERIFY(!part<QWidget>(frmGruppo_A, "titLibero07")->isVisible());
    QCOMPARE(printer.jobs.size(), 1);
    const QString page = PdfText::text(printer.jobs.first());
    QVERIFY(page.contains(QStringLiteral("Rossi Mario")));
    QVERIFY(page.contains(QStringLiteral("13,30")));

    // The rental file now marks the section of umbrella 7 as rented.
    const IniFile rented = IniFile::load(RentalFile::path());
    QVERIFY(RentalSection::isRented(rented, QStringLiteral("Noleggio Ombrellone 7")));

    // The umbrella comes back: finish the rental into this year's archive.
    whileOpen<RentalCard>(frmGruppo_A, cardSeen, [&](RentalCard *card) {
        QCOMPARE(part<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Rossi Mario"));
        click(card, "btnTerminato");
    });
    click(frmGruppo_A, "imgOmbrellone07");
    QVERIFY(cardSeen);
    QVERIFY(part<QWidget>(frmGruppo_A, "titLibero07")->isVisible());
    // Finishing writes one record to 2026's archive and frees umbrella 7, both in the rental file
    // and on the board.
    YearArchive archive(YearArchive::pathForYear(2026));
    archive.open();
    QCOMPARE(archive.count(), 1);
    const TRecordScheda record = archive.read();
    QCOMPARE(record.Bene, QStringLiteral("Ombrellone n. 7"));
    QCOMPARE(record.Data, QStringLiteral("15/07/2026"));
    QCOMPARE(record.Cliente, QStringLiteral("Rossi Mario"));
    QCOMPARE(record.Totale, QStringLiteral("13,30"));
    QVERIFY(!RentalSection::isRented(IniFile::load(RentalFile::path()), QStringLiteral("Noleggio Ombrellone 7")));

    // Closing the board leads back to the start menu.
    frmGruppo_A->close();
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmGruppo_A->isVisible());
}

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
