/*
 * Charts a year's takings month by month: the typed year is checked and turned into its archive
 * path, MonthTakings sums that archive per month, and the twelve sums fill both the month labels
 * and the chart, which can be shown as bars or a pie and printed on a landscape page. The labels
 * feed the chart: each point is parsed back from its label's text, so the chart shows what the
 * labels show. Each programmatic show resets the year to the current one and returns to the start
 * page, while the chart type chosen with the buttons is kept. Records whose total cannot be read
 * are counted and named in a note under the chart.
 */
#include "archive/TfrmStatistiche.h"

#include "platform/TfrmGuida.h"
#include "archive/takingschart.h"
#include "core/archivecard.h"
#include "core/monthtakings.h"
#include "core/textformats.h"
#include "core/textrules.h"
#include "core/clock.h"
#include "platform/firstshow.h"
#include "platform/keyhooks.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/printservice.h"
#include "platform/statushints.h"
#include "platform/windowframe.h"
#include "rental/cardedit.h"
#include "ui_TfrmStatistiche.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

TfrmStatistiche *frmStatistiche = nullptr;

namespace {

// The printed chart is drawn on a page this many units wide, whatever the printer.
constexpr double PageUnits = 1100;

} // namespace

const QString TfrmStatistiche::YearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString TfrmStatistiche::PrintQuestion = QStringLiteral("Si vuole stampare il presente grafico statistico?");

// Indexed from 0 for January; btnApriClick pairs entry m with month label m and month name m.
const QColor TfrmStatistiche::MonthColours[12] = {
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0x00, 0xFF),
    QColor(0xC0, 0xDC, 0xC0), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0xC0, 0xC0, 0xC0),
    QColor(0xF0, 0xFB, 0xFF), QColor(0x87, 0xCE, 0xEB), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
};

TfrmStatistiche::TfrmStatistiche(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmStatistiche)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmStatistiche"));
    WindowFrame::verticalGradient(this, QColor(0xB9, 0xB2, 0xE5), Qt::white);
    // The window always opens maximised; its gradient background follows the window's size.
    setWindowState(Qt::WindowMaximized);
    // Each page takes its style sheet when the window is first shown, and keeps it
    // to itself: the help, messages and print dialogs the chart owns keep their
    // look.
    FirstShow::styleWhenShown(this);
    // The year's Return chain ends on "Apri": Return there opens the year.
    KeyHooks::returnPressesFocusedButton(this);

    Pictures::showLater(m_ui->imgLogo02, QStringLiteral(":/pictures/stat-torta.svg"));
    Pictures::showLater(m_ui->imgTitolo, QStringLiteral(":/pictures/stat-titolo.svg"));
    Pictures::showLater(m_ui->imgLogo01, QStringLiteral(":/pictures/stat-fattura.svg"));
    Pictures::showLater(m_ui->icoOperatore, QStringLiteral(":/pictures/stat-barre.svg"));
    Pictures::showLater(m_ui->imgFattura, QStringLiteral(":/pictures/stat-fattura.svg"));
    m_ui->imgGuida->setPicture(QStringLiteral(":/pictures/board-menu-guida.svg"));
    m_ui->imgEsci->setPicture(QStringLiteral(":/pictures/board-menu-esci.svg"));
    m_ui->cmdGuida->setPicture(QStringLiteral(":/pictures/avvio-guida.svg"));
    m_ui->ChartStats->setObjectName(QStringLiteral("ChartStats"));
    // The chart as designed: bars, 3D, until a button changes it.
    m_ui->ChartStats->setSeriesType(TakingsChart::SeriesType::Bar);

    // The archive window's year rule: digits only, four at most, Return to "Apri".
    m_ui->txtAnno->setAlignment(Qt::AlignCenter);
    YearField::attach(m_ui->txtAnno, m_ui->btnApri);
    // The window opens with the keyboard in the year field, where its tab order
    // starts.
    m_ui->txtAnno->setFocus();

    m_hints = new StatusHints(m_ui->panInfo);
    m_hints->add(m_ui->btnTorta, QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."));
    m_hints->add(m_ui->btnBarre, QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali."));
    m_hints->add(m_ui->btnStampa, QStringLiteral("Stampa il grafico corrente."));
    m_hints->add(m_ui->btnEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    m_hints->add(m_ui->cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    for (QWidget *background : {static_cast<QWidget *>(this), m_ui->panContainer, static_cast<QWidget *>(m_ui->shpSezione01),
                                static_cast<QWidget *>(m_ui->shpInfo), static_cast<QWidget *>(m_ui->bkgSezione01),
                                static_cast<QWidget *>(m_ui->ChartStats), static_cast<QWidget *>(m_ui->imgFattura)})
        m_hints->blankOver(background);

    connectGuarded(m_ui->btnApri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);
    connectGuarded(m_ui->btnBarre, &QPushButton::clicked, this, &TfrmStatistiche::btnBarreClick);
    connectGuarded(m_ui->btnTorta, &QPushButton::clicked, this, &TfrmStatistiche::btnTortaClick);
    connectGuarded(m_ui->btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    connectGuarded(m_ui->btnEsci, &QPushButton::clicked, this, &TfrmStatistiche::btnEsciClick);
    connectGuarded(m_ui->imgEsci, &ClickablePicture::clicked, this, &TfrmStatistiche::imgEsciClick);
    connectGuarded(m_ui->imgGuida, &ClickablePicture::clicked, this, &TfrmStatistiche::imgGuidaClick);
    // The guide button and the guide picture share one handler, as the exit button and exit
    // picture share close().
    connectGuarded(m_ui->cmdGuida, &ClickablePicture::clicked, this, &TfrmStatistiche::imgGuidaClick);
}

TfrmStatistiche::~TfrmStatistiche() = default;

void TfrmStatistiche::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show asked for by the program resets the page; a spontaneous one, such as a restore
    // from minimised, keeps the year and chart on screen.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TfrmStatistiche::FormShow()
{
    // The year field starts at today's year, in the text form produced by ArchiveCard::yearText.
    m_ui->txtAnno->setText(ArchiveCard::yearText(Clock::instance().today().year()));
    // Only the points are cleared; the series type set by the bar and pie buttons stays.
    m_ui->ChartStats->clearSeries();
    m_ui->panContainer->hide();
    m_ui->panAvvio->show();
    m_ui->txtAnno->setFocus();
}

void TfrmStatistiche::closeEvent(QCloseEvent *event)
{
    // Closing is never refused; closed is emitted after the close has been accepted.
    event->accept();
    emit closed();
}

void TfrmStatistiche::btnApriClick()
{
    // An empty path means the year was not accepted, and the page stays as it is.
    const QString path = YearField::checkedArchivePath(this, m_ui->txtAnno, YearWarning);
    if (path.isEmpty())
        return;
    const QString year = m_ui->txtAnno->text();
    // The path is kept in lblFile and read back trimmed below, so the label names the archive
    // whose sums are shown.
    m_ui->lblFile->setText(path);
    m_ui->lblTitolo->setText(QStringLiteral("Rappresentazione grafica degli incassi dell'anno ") + year + QLatin1Char('.'));

    QLabel *const labels[12] = {m_ui->memGennaio, m_ui->memFebbraio, m_ui->memMarzo, m_ui->memAprile,
                                m_ui->memMaggio, m_ui->memGiugno, m_ui->memLuglio, m_ui->memAgosto,
                                m_ui->memSettembre, m_ui->memOttobre, m_ui->memNovembre, m_ui->memDicembre};
    try {
        // The labels are zeroed first: if the archive cannot be read, they show zeros rather than
        // another year's sums, while the start page stays in front.
        for (QLabel *label : labels)
            label->setText(QStringLiteral("0"));
        const MonthTakings takings = MonthTakings::fromArchive(TextFormats::trimmed(m_ui->lblFile->text()), year);
        for (int m = 0; m < 12; ++m)
            labels[m]->setText(takings.texts[m]);

        TakingsChart *chart = m_ui->ChartStats;
        chart->clearSeries();
        // Each point is parsed from its label by TextRules::readDecimal, so a bar is exactly the
        // figure shown beside it; month m takes name m and colour m.
        for (int m = 0; m < 12; ++m)
            chart->addPoint(TextRules::readDecimal(labels[m]->text()), MonthTakings::monthNames().at(m), MonthColours[m]);
        chart->setSubtitle(QStringLiteral("Anno ") + year);
        // With no unreadable records the note is empty.
        chart->setNote(leftOutNote(takings.unreadable));
        // The pages swap only after every step above has succeeded.
        m_ui->panAvvio->hide();
        m_ui->panContainer->show();
    } catch (const std::exception &) {
        // An archive that can be neither opened nor read leaves the year page as
        // it was, without a message, as the summaries do.
    }
}

QString TfrmStatistiche::leftOutNote(int count)
{
    // Zero or a negative count gives no note, 1 gives the singular sentence, and any larger count
    // the plural one; for example, 3 gives a sentence beginning "Attenzione: 3 schede".
    if (count <= 0)
        return QString();
    if (count == 1)
        return QStringLiteral("Attenzione: 1 scheda dell'anno non è conteggiata perché il suo totale dovuto non è un importo valido.");
    return QStringLiteral("Attenzione: %1 schede dell'anno non sono conteggiate perché il loro totale dovuto non è un importo valido.")
        .arg(count);
}

void TfrmStatistiche::btnBarreClick()
{
    m_ui->ChartStats->setSeriesType(TakingsChart::SeriesType::Bar);
}

void TfrmStatistiche::btnTortaClick()
{
    m_ui->ChartStats->setSeriesType(TakingsChart::SeriesType::Pie);
}

void TfrmStatistiche::btnStampaClick()
{
    if (!Messages::askYesNo(this, PrintQuestion))
        return;
    // No copies chosen means the user cancelled, and the print ends without a message.
    const std::optional<PrintCopies> copies = PrintService::askCopies(this);
    if (!copies)
        return;

    QPrinter printer(QPrinter::HighResolution);
    if (!PrintService::confirmPrinter(this, printer, *copies))
        return;
    // Landscape is set after confirmPrinter returns, so it holds whatever orientation that step
    // left in the printer.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The job title carries the year from the field, and every page of every copy is drawn by
    // drawPrintedPage.
    PrintService::printCopies(
        printer, *copies, QStringLiteral("Grafico incassi ") + m_ui->txtAnno->text(),
        [this](QPainter &painter, QPrinter &target) { drawPrintedPage(painter, target); },
        "Impossibile avviare la stampa del grafico.");
}

void TfrmStatistiche::drawPrintedPage(QPainter &painter, QPrinter &printer) const
{
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page is treated as PageUnits (1100) units wide whatever the resolution: scale is the
    // paint width in device pixels divided by 1100, and the height in units follows the page's
    // proportions. For example, a paint rectangle of 6600 × 4800 pixels gives a scale of 6 and an
    // area of 1100 × 800 units, drawn inside a 10-unit margin as 1080 × 780.
    const double scale = paper.width() / PageUnits;
    // save and restore keep the scale from carrying over to the painter's next page or copy.
    painter.save();
    painter.scale(scale, scale);
    const QRectF area(0, 0, PageUnits, paper.height() / scale);
    // The on-screen chart's content is drawn, so the print shows the type and points currently
    // shown.
    TakingsChart::draw(painter, area.adjusted(10, 10, -10, -10), m_ui->ChartStats->content());
    painter.restore();
}

void TfrmStatistiche::imgGuidaClick()
{
    TfrmGuida::showHelp(this, helpTitle(), TfrmGuida::joinParagraphs(helpParagraphs()));
}

void TfrmStatistiche::btnEsciClick() { close(); }
void TfrmStatistiche::imgEsciClick() { close(); }

QString TfrmStatistiche::helpTitle()
{
    return QStringLiteral("Applicazione Statistiche Incassi.");
}

QStringList TfrmStatistiche::helpParagraphs()
{
    return {
        QStringLiteral("L'applicazione Statistiche Incassi consente di visualizzare e stampare grafici statistici sulle entrate mensili in base alle Schede Noleggio emesse nell'anno solare selezionato. L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di grafico a barre tridimensionali. Il grafico mostra le entrate relative a ciascun mese dell'anno arrotondando i totali all'euro."),
        QStringLiteral("La prima operazione da eseguire per visualizzare i grafici statistici è quella di indicare l'anno solare di interesse. A questo punto, facendo clic")
            + QStringLiteral(" sul pulsante Apri, si avrà accesso ad una nuova finestra in cui compare il grafico statistico degli incassi."),
        QStringLiteral("Il grafico che appare è costituito da dodici barre tridimensionali, ognuna corrispondente a un mese dell'anno solare. Più la barra è alta, più le")
            + QStringLiteral(" entrate sono maggiori. L'utente ha la possibilità di visualizzare le stesse statistiche sotto forma di grafico a torta facendo clic sull'apposito pulsante posizionato in basso. Per")
            + QStringLiteral(" tornare a visualizzare il grafico a barre, basta premere il pulsante corrispondente. Il pulsante Stampa grafico consente di ottenere su carta il grafico visualizzato in quel momento")
            + QStringLiteral(" unitamente ai dati relativi alle entrate mensili."),
    };
}
