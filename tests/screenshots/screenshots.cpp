// Draws the windows into PNG files, for looking at their layout without a desktop:
//   QT_QPA_PLATFORM=offscreen screenshots <folder>
// The rental windows show a sample folder with a few items rented.

#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "platform/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "app/windowset.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "archive/TfrmStampaNol.h"
#include "archive/TfrmExpNoleggi.h"
#include "archive/TfrmRiepAnnuale.h"
#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmStatistiche.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "archive/recordlist.h"
#include "core/archivelines.h"
#include "core/yeararchive.h"
#include "boards/TfrmGruppo_A.h"
#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "checkers/TfrmIban.h"
#include "checkers/TfrmPartitaIva.h"
#include "boards/TfrmGruppo_D.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "platform/appearance.h"
#include "platform/waitwindow.h"
#include "rental/TfrmStampaOmb.h"
#include "boards/canoe/TfrmCanoe.h"
#include "boards/jetski/TfrmMoto.h"
#include "boards/pedalboat/TfrmPedalo.h"
#include "rental/cardprintwindow.h"
#include "rental/rentalcard.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "tests/support/archivefixture.h"
#include "tests/support/doubles.h"
#include "tests/support/tempprogramfolder.h"
#include "core/recordscheda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Builds an archive record dated day/month of 2026 with day and month zero-padded, so archived(3,
// 7, ...) gives "03/07/2026". The times and the other amounts are fixed, and the given amount goes
// last.
TRecordScheda archived(int day, int month, const QString &customer, const QString &item, const QString &amount)
{
    return ArchiveFixture::record(item,
                                  QStringLiteral("%1/%2/2026").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')),
                                  customer, QStringLiteral("09:30"), QStringLiteral("12:45"), QStringLiteral("3,25"),
                                  QStringLiteral("6,00"), QStringLiteral("0,00"), amount);
}

// Shows the window and runs pending events so its layout and first paint are done before grab().
// It saves the image as <folder>/<name>.png, then hides the window again so the next shot holds
// only its own window.
void save(QWidget *window, const QString &folder, const QString &name)
{
    window->show();
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    window->hide();
}
} // namespace

int main(int argc, char *argv[])
{
    // The QApplication has to exist before any widget is created, including the ones made by
    // WindowSet::createAll.
    QApplication application(argc, argv);
    // Appearance::init runs before any window is built, so every window below is created after it.
    Appearance::init();
    // The first argument is the output folder; with no argument the images go to the current
    // directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // A folder that is not there yet is made, as the README's command expects.
    QDir().mkpath(folder);
    // WindowSet::createAll creates the global windows used below, such as frmPassword and
    // frmAvvio; they live until the matching destroyAll at the end of main.
    WindowSet::createAll();
    save(frmPassword, folder, QStringLiteral("login"));
    save(frmCambiaPassword, folder, QStringLiteral("cambiapassword"));
    // Clearing the window state first lets resize take effect on a window that could be maximized.
    // The fixed 1016x713 size keeps the full-size windows' images the same size.
    frmAvvio->setWindowState(Qt::WindowNoState);
    frmAvvio->resize(1016, 713);
    save(frmAvvio, folder, QStringLiteral("avvio"));
    // The menu is found by object name; if it is missing, this shot is skipped. frmAvvio is shown
    // first so mapToGlobal gives a point on the visible window, and the menu pops up over it.
    if (auto *checks = frmAvvio->findChild<QMenu *>(QStringLiteral("mnuControlli"))) {
        frmAvvio->show();
        checks->popup(frmAvvio->mapToGlobal(QPoint(400, 300)));
        QApplication::processEvents();
        checks->grab().save(QDir(folder).filePath(QStringLiteral("avvio-controlli.png")));
        checks->hide();
        frmAvvio->hide();
    }
    {
        // Each of these windows lives in its own block, so it is destroyed right after its shot.
        TfrmGuida help(frmAvvio);
        // The help window is filled with TfrmAvvio's own title and paragraphs, joined by
        // TfrmGuida::joinParagraphs.
        help.setHelp(TfrmAvvio::helpTitle(), TfrmGuida::joinParagraphs(TfrmAvvio::helpParagraphs()));
        save(&help, folder, QStringLiteral("guida"));
    }
    {
        TfrmInfo info(frmAvvio);
        save(&info, folder, QStringLiteral("info"));
    }
    {
        TfrmSplash credits(frmAvvio);
        save(&credits, folder, QStringLiteral("splash"));
    }
    // The check windows with a sample in the field (a well-known test card number,
    // nobody's own).
    const std::pair<CheckWindow *, const char *> checks[] = {
        {frmCarta, "4111111111111111"},
        {frmCodFisc, "RSSMRA85T10A562S"},
        {frmIban, "IT60X0542811101000000123456"},
        {frmPartitaIva, "00743110157"},
    };
    // The file name is the object name without its first three characters, lowercased: an object
    // name like frmCarta would give carta.png.
    for (const auto &[window, sample] : checks) {
        window->field()->setText(QString::fromLatin1(sample));
        save(window, folder, window->objectName().mid(3).toLower());
    }
    frmMenuOmbrelloni->setWindowState(Qt::WindowNoState);
    frmMenuOmbrelloni->resize(1016, 713);
    save(frmMenuOmbrelloni, folder, QStringLiteral("menuombrelloni"));

    // The sample folder stays in scope until main returns, so files written for it remain while
    // every later window reads them.
    TempProgramFolder sample;
    // ScopedClock is given 15 July 2026 at 09:30 and stays in scope to the end of main, in line
    // with the 2026 dates used for the sample records.
    ScopedClock clock(QDate(2026, 7, 15), QTime(9, 30));
    // The rental starts from freeValues() and only the shown fields are overwritten. The same
    // section is then saved under every rented item's name below.
    RentalSection rented = RentalSection::freeValues();
    rented.Cliente = QStringLiteral("Rossi Mario");
    rented.OreInizio = QStringLiteral("09");
    rented.OreFine = QStringLiteral("12");
    rented.MinFine = QStringLiteral("45");
    rented.TotOre = QStringLiteral("3,75");
    rented.Tariffa = QStringLiteral("4,80");
    rented.Accessori = QStringLiteral("2,00");
    rented.Totale = QStringLiteral("20,00");
    rented.Note = QStringLiteral("Lettino in più");
    rented.Stato = RentalSection::Occupied;
    for (int n : {3, 7, 12, 28, 41, 50, 151, 200})
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone %1").arg(n), rented);
    // The casts give the initializer list one element type, since frmGruppo_A and frmGruppo_D are
    // different window types.
    for (QWidget *board : {static_cast<QWidget *>(frmGruppo_A), static_cast<QWidget *>(frmGruppo_D)}) {
        board->setWindowState(Qt::WindowNoState);
        board->resize(1016, 713);
    }
    save(frmGruppo_A, folder, QStringLiteral("gruppo_a"));
    save(frmGruppo_D, folder, QStringLiteral("gruppo_d"));
    {
        // Item 7 is one of the rented umbrellas saved above. The card is owned by the unique_ptr
        // and deleted at the end of this block.
        const std::unique_ptr<RentalCard> card = frmGruppo_A->prepareCard(7);
        save(card.get(), folder, QStringLiteral("scheda"));
    }
    {
        TfrmStampaOmb print(frmGruppo_A);
        save(&print, folder, QStringLiteral("stampa"));
    }
    {
        // A save waiting for another desk's lock, at its start.
        WaitWindow wait(frmGruppo_A);
        // The waiting window is set to the full default lock wait, so the image shows the wait at
        // its start.
        wait.setWaiting({QStringLiteral("Bagnolux.ini"), FileLock::DefaultWaitMs});
        save(&wait, folder, QStringLiteral("attesa"));
    }

    // The canoes, pedal boats and jet skis: board with a few items rented, the card
    // of a rented one, its print window, and the printed page (print-<kind>.pdf).
    const struct
    {
        // The board whose items are rented, saved and printed.
        RentalBoard *board;
        // Base of this kind's file names: <name>.png, scheda-<name>.png, stampa-<name>.png and
        // print-<name>.pdf.
        const char *name;
        // Item numbers saved as rented before the board is drawn.
        QList<int> rented;
        // The item whose card is opened; each value is one of the rented numbers.
        int shown;
    } kinds[] = {
        {frmCanoe, "canoe", {1, 7, 10, 23, 44, 50}, 7},
        {frmPedalo, "pedalo", {2, 7, 19, 31, 48}, 48},
        {frmMoto, "moto", {5, 7, 11, 36, 40, 49}, 7},
    };
    for (const auto &k : kinds) {
        // Section names come from the board's own kind, so each kind's rented items are saved
        // under that kind's names.
        for (int n : k.rented)
            RentalFile::saveSection(k.board->kind().sectionName(n), rented);
        k.board->setWindowState(Qt::WindowNoState);
        k.board->resize(1016, 713);
        const QString name = QString::fromLatin1(k.name);
        save(k.board, folder, name);
        // save() hid the board, so it is shown again while its card is prepared and printed, then
        // hidden after the click.
        k.board->show();
        const std::unique_ptr<RentalCard> card = k.board->prepareCard(k.shown);
        save(card.get(), folder, QStringLiteral("scheda-") + name);
        // The card's own print button, with the print dialog answered by a PDF.
        QDir(folder).remove(QStringLiteral("job-1.pdf"));
        PdfPrintService printer(folder);
        // This is queued before the click below, and there is no event processing in between. So
        // it runs inside the click, when the print window's event loop processes events. There it
        // grabs the visible CardPrintWindow and presses that window's own print button.
        QMetaObject::invokeMethod(
            card.get(),
            [&] {
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (auto *print = qobject_cast<CardPrintWindow *>(window); print && print->isVisible()) {
                        window->grab().save(QDir(folder).filePath(QStringLiteral("stampa-") + name + QStringLiteral(".png")));
                        print->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
                    }
                }
            },
            Qt::QueuedConnection);
        card->show();
        card->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        k.board->hide();
        const QString pdf = QDir(folder).filePath(QStringLiteral("print-") + name + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        // Only the first job is kept, renamed to print-<name>.pdf. If nothing was printed, the old
        // PDF has already been removed and none is left.
        if (!printer.jobs.isEmpty())
            QFile::rename(printer.jobs.first(), pdf);
    }
    {
        // A season's archive: the export list and the takings chart of 2026.
        const QStringList customers = {QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Laura"),
                                       QStringLiteral("Esposito Gennaro"), QStringLiteral("Ferrari Giulia"),
                                       QStringLiteral("Colombo Luca"), QStringLiteral("Ricci Anna")};
        // Records per month, January to December, 199 in all. n counts them across the whole year,
        // from 0 to 198.
        const int perMonth[12] = {0, 1, 4, 6, 14, 30, 52, 61, 22, 6, 1, 2};
        QByteArray archive;
        int n = 0;
        for (int m = 0; m < 12; ++m) {
            for (int i = 0; i < perMonth[m]; ++i, ++n) {
                // Every fourth record (n%4==1) is a pedal boat and the rest are umbrellas,
                // numbered 1+(n*7)%50, so n=1 gives item 8. Days are 1+(i*3)%28 within the month.
                // Start hours run 09–12 and end hours 12–16 at :30. Every third record has 3,00
                // accessories and an 18,75 total instead of 15,75, and every fifth has a note.
                const TRecordScheda r = ArchiveFixture::record(
                    (n % 4 == 1 ? QStringLiteral("Pedalò n. %1") : QStringLiteral("Ombrellone n. %1")).arg(1 + (n * 7) % 50),
                    QStringLiteral("%1/%2/2026").arg(1 + (i * 3) % 28, 2, 10, QLatin1Char('0')).arg(m + 1, 2, 10, QLatin1Char('0')),
                    customers.at(n % customers.size()),
                    QStringLiteral("%1:00").arg(9 + n % 4, 2, 10, QLatin1Char('0')),
                    QStringLiteral("%1:30").arg(12 + n % 5, 2, 10, QLatin1Char('0')), QStringLiteral("3,5"),
                    QStringLiteral("4,50"), n % 3 == 0 ? QStringLiteral("3,00") : QStringLiteral("0,00"),
                    n % 3 == 0 ? QStringLiteral("18,75") : QStringLiteral("15,75"),
                    n % 5 == 0 ? QStringLiteral("Lettino in più") : QString());
                // The encoded records are simply concatenated into one buffer, which is then
                // written as the year file.
                archive += r.encode();
            }
        }
        sample.write(QStringLiteral("2026.nol"), archive);
        {
            TfrmExpNoleggi exportWindow;
            exportWindow.setArchiveFile(sample.file(QStringLiteral("2026.nol")));
            save(&exportWindow, folder, QStringLiteral("esporta"));
        }
        frmStatistiche->setWindowState(Qt::WindowNoState);
        frmStatistiche->resize(1016, 713);
        frmStatistiche->show();
        QApplication::processEvents();
        const auto grab = [&](const QString &name) {
            QApplication::processEvents();
            frmStatistiche->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        };
        // This first shot comes before any year is opened.
        grab(QStringLiteral("statistiche-anno"));
        // Typing the year and pressing open loads 2026.nol. The two later shots then show the bar
        // and pie views of it.
        frmStatistiche->findChild<QLineEdit *>(QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
        frmStatistiche->btnApriClick();
        grab(QStringLiteral("statistiche-barre"));
        frmStatistiche->btnTortaClick();
        grab(QStringLiteral("statistiche-torta"));
        {
            QTemporaryDir jobs;
            RecordingMessages messages;
            ScriptedInputQuery copies;
            PdfPrintService printer(jobs.path());
            // Pie first, then bars: each pass switches the view, prints it and converts the newest
            // job. pdftoppm renders it at 60 dpi, and -singlefile writes just <name>.png with no
            // page suffix. The exit code is ignored, so no image appears if pdftoppm is missing.
            for (const bool pie : {true, false}) {
                if (pie)
                    frmStatistiche->btnTortaClick();
                else
                    frmStatistiche->btnBarreClick();
                frmStatistiche->btnStampaClick();
                const QString name = pie ? QStringLiteral("statistiche-stampa-torta") : QStringLiteral("statistiche-stampa-barre");
                QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                             QStringLiteral("-singlefile"), printer.jobs.last(),
                                                             QDir(folder).filePath(name)});
            }
        }
        frmStatistiche->hide();
    }
    // The archive's search and summaries, on a small season.
    const QString archive = YearArchive::pathForYear(2026);
    QFile::remove(archive);
    const QStringList customers = {QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Anna"), QStringLiteral("Esposito Nicolò"),
                                   QStringLiteral("Ferrari Giulia"), QStringLiteral("Romano Luca"), QStringLiteral("Colombo Sara")};
    const QStringList items = {QStringLiteral("Ombrellone n. 7"), QStringLiteral("Canoa n. 12"), QStringLiteral("Pedalò n. 3"),
                               QStringLiteral("Moto d'Acqua n. 41"), QStringLiteral("Ombrellone n. 151")};
    // The day is 1+(i*7)%28, so only days 1, 8, 15 and 22 occur. Even i fall in July and odd i in
    // August. The amount is 10+i%17 with ",50" for odd i and ",00" for even, so i=5 gives day 8 of
    // August and "15,50".
    for (int i = 0; i < 60; ++i) {
        TRecordScheda r = archived(1 + (i * 7) % 28, 7 + i % 2, customers.at(i % customers.size()), items.at(i % items.size()),
                                   QStringLiteral("%1,%2").arg(10 + i % 17).arg(i % 2 ? 50 : 0, 2, 10, QLatin1Char('0')));
        // One record gets a total that is not a number, so the search and summary windows are
        // drawn with such a value in the archive.
        if (i == 13)
            r.Totale = QStringLiteral("dieci");
        YearArchive::append(archive, r);
    }
    {
        TfrmTrovaNoleggi search;
        search.setArchiveFile(archive);
        search.setMemory(QStringLiteral("noleggi"));
        // The first shot shows only the customer filter typed in. The filter is then cleared so
        // the search covers the whole year, and "bianchi" is used for the find step.
        search.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
        save(&search, folder, QStringLiteral("trova-filtri"));
        search.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->clear();
        search.btnCercaClick();
        search.findChild<QLineEdit *>(QStringLiteral("txtTrova"))->setText(QStringLiteral("bianchi"));
        search.btnTrovaClick();
        save(&search, folder, QStringLiteral("trova-elenco"));
    }
    {
        TfrmRiepMensile monthly;
        monthly.setWindowState(Qt::WindowNoState);
        monthly.resize(1016, 713);
        monthly.setArchiveFile(archive);
        monthly.setYear(QStringLiteral("2026"));
        save(&monthly, folder, QStringLiteral("riepmensile-scelta"));
        monthly.findChild<QComboBox *>(QStringLiteral("cboSelezione"))->setCurrentIndex(6);
        monthly.btnVisualizzaClick();
        save(&monthly, folder, QStringLiteral("riepmensile-elenco"));
    }
    {
        TfrmRiepAnnuale annual;
        annual.setWindowState(Qt::WindowNoState);
        annual.resize(1016, 713);
        annual.setArchiveFile(archive);
        annual.setYear(QStringLiteral("2026"));
        save(&annual, folder, QStringLiteral("riepannuale"));
    }
    {
        // The printed list of the year, first and last page, through a PDF.
        SearchFilters none;
        // A default-constructed SearchFilters is passed, and the lines found are printed as the
        // year's list.
        const RecordLines lines = ArchiveScan::search(archive, none);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("stampa-elenco.pdf")));
        // setResolution(1200) replaces the resolution chosen by HighResolution.
        printer.setResolution(1200);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&printer);
        // The total line is a fixed text, not a sum of the lines.
        DrawListPages(painter, printer, lines,
                      ListPrintPage{QStringLiteral("Tipologia riepilogo: Schede Noleggio emesse nell'anno 2026"),
                                    QStringLiteral("TOTALE:       \u20AC 1234,50"), listPrintFooter()});
        // end() finishes the PDF file before pdftoppm reads it. Without -singlefile, pdftoppm
        // writes one PNG per page with a page-number suffix.
        painter.end();
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                       QDir(folder).filePath(QStringLiteral("stampa-elenco.pdf")),
                                                       QDir(folder).filePath(QStringLiteral("stampa-elenco"))});
    }
    {
        // The archive: the year page, then a browsed record on the card page.
        const TRecordScheda record = ArchiveFixture::record(
            QStringLiteral("Pedalò n. 12"), QStringLiteral("14/07/2026"), QStringLiteral("Bianchi Anna"), QStringLiteral("10:15"),
            QStringLiteral("12:45"), QStringLiteral("2,5"), QStringLiteral("12,00"), QStringLiteral("3,00"), QStringLiteral("33,00"),
            QStringLiteral("Due giubbotti salvagente in più"));
        // Three copies give the 2025 archive enough records to browse. Going to the last record
        // and one back shows the second-to-last.
        for (int i = 0; i < 3; ++i)
            YearArchive::append(YearArchive::pathForYear(2025), record);
        frmArchivioNoleggi->setWindowState(Qt::WindowNoState);
        frmArchivioNoleggi->resize(1016, 713);
        // The year page is saved before any year is opened.
        save(frmArchivioNoleggi, folder, QStringLiteral("archivio_anno"));
        frmArchivioNoleggi->show();
        frmArchivioNoleggi->findChild<QLineEdit *>(QStringLiteral("txtAnno"))->setText(QStringLiteral("2025"));
        frmArchivioNoleggi->btnApriClick();
        frmArchivioNoleggi->cmdUltimoClick();
        frmArchivioNoleggi->cmdIndietroClick();
        QApplication::processEvents();
        frmArchivioNoleggi->grab().save(QDir(folder).filePath(QStringLiteral("archivio_scheda.png")));
        frmArchivioNoleggi->hide();

        // The archived card's print window, and the page it prints (as a PDF).
        PdfPrintService printer(folder);
        // The print window is filled from the same record that was archived. The start and end
        // times are given as the same texts the record was built with.
        TfrmStampaNol print(frmArchivioNoleggi);
        CardPrintTexts texts;
        texts.data = record.Data;
        texts.number = record.Bene;
        texts.cliente = record.Cliente;
        texts.oraInizio = QStringLiteral("10:15");
        texts.oraFine = QStringLiteral("12:45");
        texts.totOre = record.TotOre;
        texts.tariffa = record.Tariffa;
        texts.accessori = record.Accessori;
        texts.totale = record.Totale;
        texts.note = record.Note;
        print.setCardTexts(texts);
        save(&print, folder, QStringLiteral("stampanol"));
        print.show();
        // The click prints through the PdfPrintService above. Its first job, if any, is renamed to
        // stampanol.pdf.
        print.btnStampaClick();
        if (!printer.jobs.isEmpty())
            QFile::rename(printer.jobs.first(), QDir(folder).filePath(QStringLiteral("stampanol.pdf")));
    }
    // The windows from createAll are destroyed while the QApplication still exists.
    WindowSet::destroyAll();
    return 0;
}
