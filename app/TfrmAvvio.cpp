/*
 * Builds and runs the start menu window. The constructor paints every picture and wires each area
 * tile, photo and button alike, to a handler that emits areaChosen and hides the menu. It routes
 * the help, about, credits, site and exit pictures to their dialogs or actions. The handlers here
 * open no area window themselves; area and check choices leave the window only as the areaChosen
 * and checkerChosen signals. Closing the window and pressing the exit picture both end the program
 * through WindowSet. The help title and paragraphs are static, so they can be read without a
 * window existing.
 */
#include "app/TfrmAvvio.h"

#include "platform/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "platform/helptexts.h"
#include "app/makercontact.h"
#include "platform/misc.h"
#include "platform/pictures.h"
#include "platform/windowframe.h"
#include "app/windowset.h"
#include "checkers/checkermenu.h"
#include "platform/messages.h"
#include "ui_TfrmAvvio.h"

#include <QCloseEvent>
#include <QPainter>

#include <memory>

// Global handle to the start menu; it starts null and this file never sets it.
TfrmAvvio *frmAvvio = nullptr;

namespace {

// The site bar carries the maker's credit line and web address, painted over its
// blue background so the address comes from the one place that holds it.
QPixmap siteBar(QSize size)
{
    // The background is rendered at exactly the requested size, so the centred text below lands in
    // the middle of the picture the bar shows.
    QPixmap bar = Pictures::render(QStringLiteral(":/pictures/avvio-sito.svg"), size);
    QPainter painter(&bar);
    QFont font(QStringLiteral("Tahoma"));
    // A pixel size rather than a point size keeps the text 12 pixels tall whatever the screen's
    // DPI, so it fits a bar of fixed pixel height.
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The bar shows the short WebText, while clicking it opens the full WebAddress (see
    // imgSitoClick).
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
                     QStringLiteral("Vizudoda Bagnolux è un prodotto %1  -  %2")
                         .arg(MakerContact::Name, MakerContact::WebText));
    return bar;
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmAvvio)
{
    setObjectName(QStringLiteral("frmAvvio"));
    m_ui->setupUi(this);
    // The window background fades from light blue at the top to white at the bottom.
    WindowFrame::verticalGradient(this, QColor(0x86, 0xB6, 0xFB), Qt::white);
    // Whoever shows the start menu gets it maximised.
    setWindowState(Qt::WindowMaximized);

    const QString p = QStringLiteral(":/pictures/avvio-");
    m_ui->imgInfo->setPicture(p + QStringLiteral("info.svg"));
    m_ui->imgIcona->setPicture(p + QStringLiteral("icona.svg"));
    m_ui->imgTitolo->setPicture(p + QStringLiteral("titolo.svg"));
    m_ui->imgGuida->setPicture(p + QStringLiteral("guida.svg"));
    m_ui->imgSottotitolo->setPicture(p + QStringLiteral("sottotitolo.svg"));
    // The site bar is handed over as a lambda, not a finished picture, so it is rendered at
    // whatever size imgSito has when Pictures::showLater calls it. The lambda reaches imgSito
    // through this.
    Pictures::showLater(m_ui->imgSito, [this] { return siteBar(m_ui->imgSito->size()); });
    m_ui->imgCopyright->setPicture(p + QStringLiteral("copyright.svg"));
    m_ui->imgEsci->setPicture(p + QStringLiteral("esci.svg"));

    // A tile pairs a photo with its button, the word used in both picture file names, and the
    // member handler that both of them trigger.
    struct Tile {
        ClickablePicture *photo;
        ClickablePicture *button;
        const char *picture;
        void (TfrmAvvio::*handler)();
    };
    // One row per area; the order here is only the order of wiring and has no effect on behaviour.
    const Tile tiles[] = {
        {m_ui->imgOmbrelloni, m_ui->btnOmbrelloni, "ombrelloni", &TfrmAvvio::imgOmbrelloniClick},
        {m_ui->imgCanoe, m_ui->btnCanoe, "canoe", &TfrmAvvio::imgCanoeClick},
        {m_ui->imgPedalo, m_ui->btnPedalo, "pedalo", &TfrmAvvio::imgPedaloClick},
        {m_ui->imgMoto, m_ui->btnMoto, "moto", &TfrmAvvio::imgMotoClick},
        {m_ui->imgArchivioNoleggi, m_ui->btnArchivioNoleggi, "archivio", &TfrmAvvio::imgArchivioNoleggiClick},
        {m_ui->imgStatistiche, m_ui->btnStatistiche, "statistiche", &TfrmAvvio::imgStatisticheClick},
    };
    // For the "canoe" row, the photo loads ":/pictures/avvio-foto-canoe.svg" and the button loads
    // ":/pictures/avvio-pulsante-canoe.svg". Both are connected to imgCanoeClick, so clicking
    // either one does the same thing.
    for (const Tile &tile : tiles) {
        // Latin-1 conversion is enough because every word in the table is a plain ASCII literal.
        const QString word = QString::fromLatin1(tile.picture);
        tile.photo->setPicture(p + QStringLiteral("foto-") + word + QStringLiteral(".svg"));
        tile.button->setPicture(p + QStringLiteral("pulsante-") + word + QStringLiteral(".svg"));
        // connectGuarded is used for every click here, so a handler that throws is caught by that
        // guard rather than escaping into the event loop.
        connectGuarded(tile.photo, &ClickablePicture::clicked, this, tile.handler);
        connectGuarded(tile.button, &ClickablePicture::clicked, this, tile.handler);
    }

    // The remaining pictures each have a single handler of their own and no paired button.
    connectGuarded(m_ui->imgGuida, &ClickablePicture::clicked, this, &TfrmAvvio::imgGuidaClick);
    connectGuarded(m_ui->imgInfo, &ClickablePicture::clicked, this, &TfrmAvvio::imgInfoClick);
    connectGuarded(m_ui->imgCopyright, &ClickablePicture::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connectGuarded(m_ui->imgSito, &ClickablePicture::clicked, this, &TfrmAvvio::imgSitoClick);
    connectGuarded(m_ui->imgEsci, &ClickablePicture::clicked, this, &TfrmAvvio::imgEsciClick);
    // The four identifier checks: right-click menu and Ctrl+1 to Ctrl+4.
    CheckerMenu::attach(this, [this](CheckRules::Checker checker) { emit checkerChosen(checker); });
}

// The destructor is defined here, where Ui::TfrmAvvio is a complete type, so QScopedPointer can
// delete the generated form.
TfrmAvvio::~TfrmAvvio() = default;

// Emits the chosen area first and then hides the menu. The menu is hidden whatever the receivers
// of areaChosen do.
void TfrmAvvio::goTo(Area area)
{
    emit areaChosen(area);
    hide();
}

// Each tile handler maps to exactly one Area value; for example imgMotoClick sends Area::JetSkis.
void TfrmAvvio::imgOmbrelloniClick() { goTo(Area::Umbrellas); }
void TfrmAvvio::imgCanoeClick() { goTo(Area::Canoes); }
void TfrmAvvio::imgPedaloClick() { goTo(Area::PedalBoats); }
void TfrmAvvio::imgMotoClick() { goTo(Area::JetSkis); }
void TfrmAvvio::imgArchivioNoleggiClick() { goTo(Area::Archive); }
void TfrmAvvio::imgStatisticheClick() { goTo(Area::Statistics); }

void TfrmAvvio::imgGuidaClick()
{
    // The paragraphs are joined into a single text by TfrmGuida::joinParagraphs, then shown in a
    // modal help window owned by the menu.
    TfrmGuida::showHelp(this, helpTitle(), TfrmGuida::joinParagraphs(helpParagraphs()));
}

void TfrmAvvio::imgInfoClick()
{
    // The unique_ptr owns the about dialog, and exec blocks until it closes. The dialog is deleted
    // at the end of this scope, so every click builds a fresh one. Deleting a child QObject
    // removes it from its parent, so the parent does not delete it a second time.
    const auto info = std::make_unique<TfrmInfo>(this);
    info->exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    // Same pattern as the about window: a new modal credits dialog for each click, freed when exec
    // returns.
    const auto credits = std::make_unique<TfrmSplash>(this);
    credits->exec();
}

void TfrmAvvio::imgSitoClick()
{
    // Opens the full web address, not the shortened text painted on the site bar.
    TMisc::OpenWeb(MakerContact::WebAddress);
}

void TfrmAvvio::imgEsciClick()
{
    // The exit picture ends the program the same way closing the window does.
    WindowSet::endProgram();
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted and the program is ended explicitly; main turns off
    // quit-on-last-window-closed, so closing this window alone would not stop the application.
    event->accept();
    WindowSet::endProgram();
}

QString TfrmAvvio::helpTitle()
{
    // Static, so the title can be read without creating the start menu.
    return QStringLiteral("Uno sguardo a Vizudoda Bagnolux.");
}

QStringList TfrmAvvio::helpParagraphs()
{
    // The help reads in this order: two opening paragraphs, then the shared rental desk text, then
    // the archive, statistics and general paragraphs.
    QStringList paragraphs = {
        QStringLiteral("Vizudoda Bagnolux è un software rivolto agli stabilimenti balneari per gestire in tempo reale il noleggio di ombrelloni da spiaggia, canoe, pedalò e moto d'acqua. Il programma è studiato per essere usato dal personale preposto all'affitto delle attrezzature da spiaggia ai turisti, consentendo di registrare le informazioni relative ad ogni noleggio e di calcolare in automatico l'importo totale dovuto. Lo stabilimento balneare potrà quindi gestire i suoi servizi di noleggio di ombrelloni con lettini e sedie sdraio e di imbarcazioni come pedalò, moto d'acqua e canoe kajak o canadesi con la certezza di calcolare l'importo preciso dell'affitto semplicemente registrando l'ora di inizio e di fine noleggio unitamente alla tariffa oraria applicata. Al termine della stagione estiva, il noleggiatore saprà quanto avrà guadagnato in ciascun mese e potrà stampare grafici statistici tridimensionali nonché i riepiloghi dei noleggi effettuati."),
        QStringLiteral("E' possibile gestire contemporaneamente il noleggio di 200 ombrelloni, 50 canoe, 50 pedalò e 50 moto d'acqua. L'addetto al noleggio avrà sempre a portata di mano il quadro della situazione relativa alle attrezzature noleggiate e disponibili. Nel momento in cui si presenta un cliente per noleggiare un ombrellone, una canoa, un pedalò o una moto d'acqua, basterà dare un'occhiata alla schermata con le icone raffiguranti le attrezzature dello stabilimento balneare e si saprà all'istante quale di queste è disponibile.")
    };
    // Appending a QStringList with << adds each of its paragraphs in turn, keeping their order.
    paragraphs << HelpTexts::rentalDesk();
    paragraphs << QStringList{
        QStringLiteral("L'archivio delle Schede Noleggio è il database in cui confluiscono annualmente tutte le schede emesse servendosi degli ambienti di lavoro per la gestione dei noleggi di ombrelloni, canoe, pedalò e moto d'acqua. Oltre a tenere traccia di tutti i noleggi effettuati nel corso della stagione estiva, questo archivio permette di trovare velocemente una scheda in archivio utilizzando più filtri di ricerca contemporaneamente. In questo modo è possibile, ad esempio, ottenere il riepilogo di tutti i clienti ai quali è stato noleggiato un certo ombrellone, pedalò, canoa o moto d'acqua oppure di tutti i noleggi effettuati in una certa data."),
        QStringLiteral("Sebbene l'archivio delle Schede Noleggio sia stato pensato come archivio storico, nulla vieta all'utente del software di utilizzarlo per emettere direttamente nuove Schede Noleggio senza passare attraverso gli ambienti per la gestione dei noleggi di ombrelloni, canoe, pedalò e moto d'acqua. E' inoltre possibile modificare una Scheda Noleggio emessa precedentemente nel caso in cui siano state inserite informazioni errate."),
        QStringLiteral("Per inserire una nuova Scheda Noleggio basta fare clic sul pulsante Nuovo, compilare i campi di testo e premere Salva. Per aggiornare una scheda esistente, bisogna richiamarla nella schermata di lavoro tramite la funzione Trova o utilizzando le frecce di scorrimento delle schede, cambiare i dati e premere Salva."),
        QStringLiteral("Per visualizzare il riepilogo mensile, trimestrale o annuale delle Schede Noleggio archiviate, bisogna servirsi dei pulsanti contraddistinti, rispettivamente, dalle lettere M, T o A. Il riepilogo così ottenuto mostrerà in calce il totale degli incassi percepiti nell'arco di tempo selezionato. E' anche possibile esportare l'intero archivio annuale delle Schede Noleggio in un file di Microsoft Excel. Il foglio di Excel generato potrà essere aperto con qualsiasi applicazione in grado di gestire i file in formato .XLS (ad esempio, Open Office o Microsoft Office)."),
        QStringLiteral("L'applicazione Statistiche Incassi consente di visualizzare e stampare grafici statistici sulle entrate mensili in base alle Schede Noleggio emesse nell'anno solare selezionato. L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di grafico a barre tridimensionali. Il grafico mostra le entrate relative a ciascun mese dell'anno arrotondando i totali all'euro."),
        QStringLiteral("La prima operazione da eseguire per visualizzare i grafici statistici è quella di indicare l'anno solare di interesse. A questo punto, facendo clic sul pulsante Apri, si avrà accesso ad una nuova finestra in cui compare il grafico statistico degli incassi."),
        QStringLiteral("Il grafico che appare è costituito da dodici barre tridimensionali, ognuna corrispondente a un mese dell'anno solare. Più la barra è alta, più le entrate sono maggiori. L'utente ha la possibilità di visualizzare le stesse statistiche sotto forma di grafico a torta facendo clic sull'apposito pulsante posizionato in basso. Per tornare a visualizzare il grafico a barre, basta premere il pulsante corrispondente. Il pulsante Stampa grafico consente di ottenere su carta il grafico visualizzato in quel momento unitamente ai dati relativi alle entrate mensili."),
        QStringLiteral("Il software può essere utilizzato anche in una rete locale se si ha necessità di condividere gli archivi fra più postazioni di lavoro."),
        QStringLiteral("L'accesso al software è protetto da una password aggiornabile dall'utente che può essere cambiata tutte le volte che si desidera. Per il primo accesso al programma, bisogna utilizzare la parola chiave \"ventodiponente\" (scritta senza le virgolette)."),
        QStringLiteral("Vizudoda Bagnolux può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare la cartella del programma su pen-drive e fare doppio clic sull'icona dell'applicazione per eseguirla. La copia della cartella su dispositivo esterno è anche il metodo più veloce per effettuare il backup di tutti gli archivi."),
        QStringLiteral("Vizudoda Bagnolux è quindi il programma ideale per chi si occupa del noleggio di ombrelloni, canoe, pedalò e moto d'acqua in uno stabilimento balneare, per gestire in maniera veloce, precisa e professionale l'affitto delle attrezzature da spiaggia. L'utente resterà piacevolmente sorpreso nel constatare come il software richieda tempi di apprendimento praticamente nulli.")
    };
    // Returned by value; each call builds the list again.
    return paragraphs;
}
