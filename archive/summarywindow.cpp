/*
 * Builds and runs the summary dialog shared by the monthly, quarterly and annual periods. The
 * constructor sets up the form by period kind: the annual one skips the choice panel and shows the
 * list container at once, the others open on the choice. The caller sets the archive file and the
 * year before showing. A show from the program runs FormShow, which either builds the annual
 * summary straight away or puts the choice back on its first entry. buildSummary gets the lines
 * and total from Summary::build, fills the RecordList and the left-out note, and swaps the panels.
 * btnStampaClick then reuses the total label and that note for the printed total line, and done
 * clears the list however the dialog ends.
 */
#include "archive/summarywindow.h"

#include "ui_SummaryWindow.h"

#include "platform/TfrmGuida.h"
#include "archive/recordlist.h"
#include "core/fileerror.h"
#include "core/textformats.h"
#include "platform/firstshow.h"
#include "platform/focusglow.h"
#include "platform/editbehaviour.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/windowframe.h"

#include <QShowEvent>

namespace {

// At most this many record numbers are named beside the total; the rest are in
// the label's tooltip.
constexpr int NamedLeftOut = 12;

// Joins the first `limit` numbers with ", " and appends ", ..." when some were cut off. For
// example {3, 8, 15} with limit 2 gives "3, 8, ...", and with limit 3 gives "3, 8, 15". An empty
// list gives an empty string.
QString numberList(const QList<int> &numbers, int limit)
{
    QStringList texts;
    for (int i = 0; i < numbers.size() && i < limit; ++i)
        texts << QString::number(numbers.at(i));
    QString list = texts.join(QStringLiteral(", "));
    if (numbers.size() > limit)
        list += QStringLiteral(", ...");
    return list;
}

} // namespace

const QString SummaryWindow::HelpTitle = QStringLiteral("Riepiloghi Schede Noleggio emesse.");

// The paragraphs of the help text; imgGuidaClick joins them through TfrmGuida::joinParagraphs, and
// both the help picture and the help icon call it.
QStringList SummaryWindow::helpParagraphs()
{
    return {
        QStringLiteral("Vizudoda Bagnolux consente di ottenere i riepiloghi mensili, trimestrali e annuali delle Schede Noleggio "
                       "emesse utilizzando i pulsanti contraddistinti, rispettivamente, dalle lettere M, T e A."),
        QStringLiteral("Dopo aver premuto il pulsante relativo alla tipologia di riepilogo prescelta, bisogna selezionare un mese o "
                       "un trimestre all'interno dell'archivio annuale aperto dall'utente. Ovviamente, se si vuole ottenere il "
                       "riepilogo di tutte le Schede Noleggio emesse nell'anno solare non bisognerà effettuare nessuna selezione. "
                       "A questo punto, facendo clic sul pulsante Visualizza, si ottiene l'elenco completo di tutte le Schede "
                       "Noleggio emesse nell'intervallo di tempo selezionato con in calce il totale complessivo degli importi "
                       "percepiti."),
        QStringLiteral("Per rintracciare una certa Scheda Noleggio nell'elenco del riepilogo si può utilizzare la funzione di "
                       "ricerca presente in cima alla schermata di lavoro. A tal fine, si può, ad esempio, indicare il nome del "
                       "Cliente di interesse e premere il pulsante Trova. Così facendo, la prima Scheda Noleggio in elenco riferita "
                       "al Cliente indicato apparirà selezionata nella parte visibile dell'elenco. Per spostarsi sulla Scheda "
                       "Noleggio successiva intestata allo stesso Cliente, basterà fare nuovamente clic sul pulsante Trova."),
        QStringLiteral("Il pulsante Stampa riepilogo permette di ottenere su carta il riepilogo visualizzato in quel momento."),
    };
}

// m_period is a const reference, so the SummaryPeriod passed in must outlive this window.
SummaryWindow::SummaryWindow(const SummaryPeriod &period, const QString &caption, const QString &instruction,
                             QWidget *parent)
    : QDialog(parent), m_period(period), m_ui(new Ui::SummaryWindow)
{
    m_ui->setupUi(this);
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);
    WindowFrame::verticalGradient(this, QColor(0x46, 0x82, 0xB4), QColor(0xFF, 0xFF, 0xFF));
    // Each page takes its style sheet when the window is first shown, and keeps it
    // to itself: the help, messages and print dialogs the summary owns keep their
    // look.
    FirstShow::styleWhenShown(this);

    // Only the annual kind has no period to choose, so its panSelezione stays hidden and
    // panContainer is shown from the start.
    const bool choosing = m_period.kind != SummaryPeriod::Kind::Annual;
    m_ui->panSelezione->setVisible(choosing);
    m_ui->panContainer->setVisible(!choosing);
    m_ui->lblApri->setText(instruction);
    // The choice lists the period's entries in order; the chosen index is what buildSummary passes
    // to Summary::build.
    m_ui->cboSelezione->addItems(m_period.entries);
    m_ui->titTipologia->setText(m_period.initialTitle);

    Pictures::showLater(m_ui->imgTitolo01, QStringLiteral(":/pictures/avvio-foto-archivio.svg"));
    Pictures::showLater(m_ui->imgTitolo02, QStringLiteral(":/pictures/print-lettore.svg"));
    Pictures::showLater(m_ui->imgTipologia, QStringLiteral(":/pictures/card-tick.svg"));
    Pictures::showLater(m_ui->icoGuida, QStringLiteral(":/pictures/board-menu-guida.svg"));
    Pictures::showLater(m_ui->icoEsci, QStringLiteral(":/pictures/board-menu-esci.svg"));
    Pictures::showLater(m_ui->imgGuida, QStringLiteral(":/pictures/avvio-guida.svg"));

    // Return does nothing in the find field.
    EditBehaviour::Hooks findHooks;
    findHooks.glow = new FocusGlow(m_ui->txtTrova, QStringLiteral("effTrova"));
    new EditBehaviour(m_ui->txtTrova, std::move(findHooks));
    // In a QDialog, Return presses an autoDefault button. With autoDefault off on every button and
    // no default button set, Return in the find field presses none of them.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // Empty-list messages are shown as information dialogs, and the list lines are drawn in
    // 12-pixel Courier New.
    m_list = new RecordList(this, m_ui->lstRecords, m_ui->txtTrova, RecordListDesign{Messages::Type::Information, 12});
    // The window opens where the tab order of its first page starts: the choice of
    // the period, or the find field of the annual list.
    if (choosing)
        m_ui->cboSelezione->setFocus();
    else
        m_ui->txtTrova->setFocus();

    connectGuarded(m_ui->btnVisualizza, &QPushButton::clicked, this, &SummaryWindow::btnVisualizzaClick);
    connectGuarded(m_ui->btnTrova, &QPushButton::clicked, this, &SummaryWindow::btnTrovaClick);
    connectGuarded(m_ui->btnStampa, &QPushButton::clicked, this, &SummaryWindow::btnStampaClick);
    connectGuarded(m_ui->imgGuida, &ClickablePicture::clicked, this, &SummaryWindow::imgGuidaClick);
    connectGuarded(m_ui->icoGuida, &ClickablePicture::clicked, this, &SummaryWindow::imgGuidaClick);
    connectGuarded(m_ui->btnEsci, &QPushButton::clicked, this, &SummaryWindow::btnEsciClick);
    connectGuarded(m_ui->icoEsci, &ClickablePicture::clicked, this, &SummaryWindow::icoEsciClick);
}

SummaryWindow::~SummaryWindow() = default;

void SummaryWindow::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void SummaryWindow::setYear(const QString &year)
{
    // For the monthly and quarterly windows the year is also written into lblAnno, and
    // buildSummary reads it back from there; the annual window reads m_year instead.
    m_year = year;
    if (m_period.kind != SummaryPeriod::Kind::Annual)
        m_ui->lblAnno->setText(year);
}

void SummaryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show started by the program runs FormShow, not one from the window system such as a
    // restore after minimising, so the annual list is not rebuilt each time the window comes back.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void SummaryWindow::FormShow()
{
    if (m_period.kind == SummaryPeriod::Kind::Annual) {
        buildSummary();
        return;
    }
    m_ui->cboSelezione->setCurrentIndex(0);
}

void SummaryWindow::btnVisualizzaClick()
{
    buildSummary();
}

void SummaryWindow::buildSummary()
{
    // The find state is reset first, so the next "Trova" starts from the top of the new list. If
    // the build fails, the total is left at "0,00".
    m_list->forgetFindKey();
    m_ui->txtTrova->clear();
    m_ui->lblTotale->setText(QStringLiteral("0,00"));
    const bool annual = m_period.kind == SummaryPeriod::Kind::Annual;
    const QString year = TextFormats::trimmed(annual ? m_year : m_ui->lblAnno->text());
    const int entry = m_ui->cboSelezione->currentIndex();
    SummaryResult result;
    try {
        // On a FileError the method returns before the panels are swapped, so a monthly or
        // quarterly window stays on its choice with an empty list.
        result = Summary::build(m_archiveFile, m_period, entry, year);
    } catch (const FileError &) {
        // Nothing is shown rather than part of a year: no list, no total. The
        // monthly and quarterly windows stay on their choice.
        m_list->clear();
        return;
    }
    // The heading changes to the period's title only when the result is flagged dated; otherwise
    // it keeps its current text.
    if (result.dated)
        m_ui->titTipologia->setText(m_period.title(entry, year));
    m_ui->lblTotale->setText(result.totalText());
    m_leftOutNote.clear();
    m_ui->lblEscluse->clear();
    m_ui->lblEscluse->setToolTip(QString());
    // Example: leftOut {4, 9} gives "Escluse dal totale 2 schede con importo non valido: n. 4, 9".
    // The label names at most NamedLeftOut numbers, while the tooltip names every one.
    if (!result.leftOut.isEmpty()) {
        const QString named = numberList(result.leftOut, NamedLeftOut);
        m_leftOutNote = result.leftOut.size() == 1
            ? QStringLiteral("Esclusa dal totale 1 scheda con importo non valido: n. %1").arg(named)
            : QStringLiteral("Escluse dal totale %1 schede con importo non valido: n. %2").arg(result.leftOut.size()).arg(named);
        m_ui->lblEscluse->setText(m_leftOutNote);
        m_ui->lblEscluse->setToolTip(numberList(result.leftOut, int(result.leftOut.size())));
    }
    // The count is read before result.lines is moved into the list, since the moved-from list
    // cannot be relied on afterwards.
    const int count = result.lines.size();
    m_list->setLines(std::move(result.lines));
    m_ui->panInfo->setText(QStringLiteral("Il presente riepilogo contiene %1 Schede Noleggio.").arg(count));
    m_ui->panSelezione->setVisible(false);
    m_ui->panContainer->setVisible(true);
    m_ui->txtTrova->setFocus(Qt::OtherFocusReason);
}

void SummaryWindow::btnTrovaClick()
{
    m_list->find();
}

void SummaryWindow::btnStampaClick()
{
    // The printed total is "TOTALE:" followed by the trimmed total label, then the left-out note
    // in brackets when there is one. The trimmed title is used both in the heading after
    // "Tipologia riepilogo: " and as the job's name in the printer queue.
    QString total = QStringLiteral("TOTALE:       ") + TextFormats::trimmed(m_ui->lblTotale->text());
    if (!m_leftOutNote.isEmpty())
        total += QStringLiteral("   (") + m_leftOutNote + QLatin1Char(')');
    const QString title = TextFormats::trimmed(m_ui->titTipologia->text());
    m_list->print(QStringLiteral("Tipologia riepilogo: ") + title, total, title);
}

void SummaryWindow::imgGuidaClick()
{
    TfrmGuida::showHelp(this, HelpTitle, TfrmGuida::joinParagraphs(helpParagraphs()));
}

void SummaryWindow::btnEsciClick()
{
    close();
}

void SummaryWindow::icoEsciClick()
{
    close();
}

void SummaryWindow::done(int result)
{
    // close(), Escape, accept and reject all end in done, so the list is cleared before the base
    // class hides the dialog.
    FormClose();
    QDialog::done(result);
}

void SummaryWindow::FormClose()
{
    m_list->clear();
}
