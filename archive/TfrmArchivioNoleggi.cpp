/*
 * A maximized window over the yearly archive of rental cards. It opens on a year page; "Apri"
 * turns the year into an archive path, held in lblFile, and swaps to the card page, where records
 * are browsed, created, saved and printed through ArchiveCard and the CardFigureFields helper. The
 * position of the shown record is kept in lblPosizione and its last-read content in m_shownRecord;
 * save receives both, so that a record removed or changed at another desk is reported. Search,
 * export and the summaries run with exec as child windows given the same path, and closing hides
 * the window and emits closed.
 */
#include "archive/TfrmArchivioNoleggi.h"

#include "platform/TfrmGuida.h"
#include "archive/TfrmExpNoleggi.h"
#include "archive/TfrmRiepAnnuale.h"
#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmRiepTrimestrale.h"
#include "archive/TfrmStampaNol.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "core/cardfields.h"
#include "core/fieldrules.h"
#include "core/fileerror.h"
#include "core/textformats.h"
#include "core/clock.h"
#include "platform/firstshow.h"
#include "platform/keyhooks.h"
#include "platform/archiveerror.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/statushints.h"
#include "platform/windowframe.h"
#include "rental/cardedit.h"
#include "rental/cardfigures.h"

#include "ui_TfrmArchivioNoleggi.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>

#include <memory>

// The instance the window set creates and clears; null before that.
TfrmArchivioNoleggi *frmArchivioNoleggi = nullptr;

using TextFormats::trimmed;

const QString TfrmArchivioNoleggi::Caption = QStringLiteral(" Vizudoda Bagnolux - Archivio Schede Noleggio");
// btnApriClick appends the year text to this caption.
const QString TfrmArchivioNoleggi::YearCaption = QStringLiteral(" Vizudoda Bagnolux - Archivio Schede Noleggio anno ");
const QString TfrmArchivioNoleggi::YearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString TfrmArchivioNoleggi::EmptyArchiveText = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString TfrmArchivioNoleggi::DateMissingText =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data della Scheda Noleggio.");
const QString TfrmArchivioNoleggi::DateInvalidText =
    QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\r"
                   "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/anno.");
const QString TfrmArchivioNoleggi::CustomerMissingText =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente.");
const QString TfrmArchivioNoleggi::UpdatedText =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString TfrmArchivioNoleggi::InsertedText = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// The position fills %1: number 12 gives "la scheda n. 12".
QString TfrmArchivioNoleggi::staleRecordText(int number)
{
    return QStringLiteral("Attenzione: la scheda n. %1 non si trova più nell'archivio, che nel frattempo è stato "
                          "modificato su un'altra postazione.\r\n\r\n"
                          "La scheda non è stata salvata e l'archivio non è stato modificato.")
        .arg(number);
}

// Shown after the card as it now stands in the archive has replaced the fields.
QString TfrmArchivioNoleggi::changedRecordText(int number)
{
    return QStringLiteral("Attenzione: la scheda n. %1 è stata modificata su un'altra postazione dopo essere stata "
                          "visualizzata qui.\r\n\r\n"
                          "La scheda non è stata salvata e l'archivio non è stato modificato: ora è mostrata la scheda "
                          "come si trova in archivio.")
        .arg(number);
}

const QString TfrmArchivioNoleggi::HelpTitle = QStringLiteral("Archivio Schede Noleggio.");

// The paragraphs are joined by TfrmGuida::joinParagraphs; both help commands show this same text.
const QString TfrmArchivioNoleggi::HelpText = TfrmGuida::joinParagraphs({
    QStringLiteral("L'archivio delle Schede Noleggio è il database in cui confluiscono annualmente tutte le schede emesse "
                   "servendosi degli ambienti di lavoro per la gestione dei noleggi di ombrelloni, canoe, pedalò e moto "
                   "d'acqua. Oltre a tenere traccia di tutti i noleggi effettuati nel corso della stagione estiva, questo "
                   "archivio permette di trovare velocemente una scheda in archivio utilizzando più filtri di ricerca "
                   "contemporaneamente. In questo modo è possibile, ad esempio, ottenere il riepilogo di tutti i clienti ai "
                   "quali è stato noleggiato un certo ombrellone, pedalò, canoa o moto d'acqua oppure di tutti i noleggi "
                   "effettuati in una certa data."),
    QStringLiteral("Sebbene l'archivio delle Schede Noleggio sia stato pensato come archivio storico, nulla vieta all'utente "
                   "del software di utilizzarlo per emettere direttamente nuove Schede Noleggio senza passare attraverso gli "
                   "ambienti per la gestione dei noleggi di ombrelloni, canoe, pedalò e moto d'acqua. E' inoltre possibile "
                   "modificare una Scheda Noleggio emessa precedentemente nel caso in cui siano state inserite informazioni "
                   "errate."),
    QStringLiteral("Per inserire una nuova Scheda Noleggio basta fare clic sul pulsante Nuovo, compilare i campi di testo e "
                   "premere Salva. Per aggiornare una scheda esistente, bisogna richiamarla nella schermata di lavoro tramite "
                   "la funzione Trova o utilizzando le frecce di scorrimento delle schede, cambiare i dati e premere Salva."),
    QStringLiteral("Per visualizzare il riepilogo mensile, trimestrale o annuale delle Schede Noleggio archiviate, bisogna "
                   "servirsi dei pulsanti contraddistinti, rispettivamente, dalle lettere M, T o A. Il riepilogo così "
                   "ottenuto mostrerà in calce il totale degli incassi percepiti nell'arco di tempo selezionato. E' anche "
                   "possibile esportare l'intero archivio annuale delle Schede Noleggio in un file di Microsoft Excel. Il "
                   "foglio di Excel generato potrà essere aperto con qualsiasi applicazione in grado di gestire i file in "
                   "formato .XLS (ad esempio, Open Office o Microsoft Office)."),
});

TfrmArchivioNoleggi::TfrmArchivioNoleggi(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmArchivioNoleggi)
{
    // Must come first: every later step reads widgets from m_ui.
    m_ui->setupUi(this);
    // Reads and writes the record's fields inside panContainer. The reading, filling, clearing and
    // both computations below all go through it.
    m_fields = std::make_unique<const CardFigureFields>(m_ui->panContainer, CardFields::recordFields());
    setObjectName(QStringLiteral("frmArchivioNoleggi"));
    setWindowTitle(Caption);
    WindowFrame::verticalGradient(this, QColor(0x46, 0x82, 0xB4), QColor(Qt::white));
    setWindowState(Qt::WindowMaximized);
    // Styled and sized when first shown. Each page holds its own style sheet, so
    // the windows this one owns (help, messages, the print) keep their own look.
    FirstShow::styleWhenShown(this);
    // The commands are connected last, after the pictures, edits and status hints are in place.
    setUpPictures();
    setUpEdits();
    setUpYearEdit();
    setUpStatusLine();
    connectCommands();
    // Return on a focused button presses it, so the Return chains of the fields
    // end in "Apri" and in the two computations. (The edits never let Return
    // through.)
    KeyHooks::returnPressesFocusedButton(this);
    // The window opens with the keyboard in the year field, where the year page's
    // tab order starts.
    m_ui->txtAnno->setFocus();
}

TfrmArchivioNoleggi::~TfrmArchivioNoleggi() = default;

void TfrmArchivioNoleggi::setUpPictures()
{
    // Each picture is loaded later by Pictures::showLater, always from the :/pictures/ resource
    // folder.
    const auto put = [](QLabel *label, const QString &file) {
        Pictures::showLater(label, QStringLiteral(":/pictures/") + file);
    };
    put(m_ui->imgIcona, QStringLiteral("archivio-icona.svg"));
    put(m_ui->imgTitolo, QStringLiteral("archivio-titolo.svg"));
    put(m_ui->imgDecoro, QStringLiteral("archivio-decoro.svg"));
    put(m_ui->imgDecoro02, QStringLiteral("archivio-decoro.svg"));
    put(m_ui->imgOperatore, QStringLiteral("archivio-operatore.svg"));
    put(m_ui->imgGuida, QStringLiteral("board-menu-guida.svg"));
    put(m_ui->imgEsci, QStringLiteral("board-menu-esci.svg"));
    put(m_ui->imgLatoSinistro, QStringLiteral("archivio-lato.svg"));
    // The right-hand picture is the left one seen in a mirror.
    QLabel *right = m_ui->imgLatoDestro;
    // Rendered at the label's size when it is shown, then mirrored by scaling x by -1.
    Pictures::showLater(right, [right] {
        return Pictures::render(QStringLiteral(":/pictures/archivio-lato.svg"), right->size())
            .transformed(QTransform::fromScale(-1, 1));
    });
    for (QLabel *euro : {m_ui->icoEuro01, m_ui->icoEuro02, m_ui->icoEuro03})
        put(euro, QStringLiteral("card-euro.svg"));
    put(m_ui->impData, QStringLiteral("archivio-calendario.svg"));
    put(m_ui->impOraInizio, QStringLiteral("card-orologio.svg"));
    put(m_ui->impOraFine, QStringLiteral("card-orologio.svg"));
    // Each command's file name comes from its word: "salva" gives archivio-cmd-salva.svg.
    const QList<QPair<QLabel *, QString>> commands = {
        {m_ui->cmdNuovo, QStringLiteral("nuovo")},        {m_ui->cmdSalva, QStringLiteral("salva")},
        {m_ui->cmdTrova, QStringLiteral("trova")},        {m_ui->cmdStampa, QStringLiteral("stampa")},
        {m_ui->cmdPrimo, QStringLiteral("primo")},        {m_ui->cmdIndietro, QStringLiteral("indietro")},
        {m_ui->cmdAvanti, QStringLiteral("avanti")},      {m_ui->cmdUltimo, QStringLiteral("ultimo")},
        {m_ui->cmdEsporta, QStringLiteral("esporta")},    {m_ui->cmdRiepMensile, QStringLiteral("riep-m")},
        {m_ui->cmdRiepTrimestrale, QStringLiteral("riep-t")}, {m_ui->cmdRiepAnnuale, QStringLiteral("riep-a")},
        {m_ui->cmdGuida, QStringLiteral("guida")},        {m_ui->cmdEsci, QStringLiteral("esci")},
    };
    for (const auto &[label, word] : commands)
        put(label, QStringLiteral("archivio-cmd-%1.svg").arg(word));
}

void TfrmArchivioNoleggi::setUpEdits()
{
    // The card's own edit rules; the chain of Return is this window's.
    CardEdit::attachAll(this, ArchiveCard::edits());
}

void TfrmArchivioNoleggi::setUpYearEdit()
{
    // Digits only, however they come in, so the year can never name a file outside
    // the program folder; Return goes on to "Apri".
    YearField::attach(m_ui->txtAnno, m_ui->btnApri);
}

void TfrmArchivioNoleggi::setUpStatusLine()
{
    // Parented to the status panel it writes in.
    auto *hints = new StatusHints(m_ui->panInfo);
    const QList<QPair<QWidget *, QString>> texts = {
        {m_ui->cmdNuovo, QStringLiteral("Predispone la schermata per l'emissione di una nuova Scheda Noleggio.")},
        {m_ui->cmdSalva, QStringLiteral("Salva o aggiorna la Scheda Noleggio corrente.")},
        {m_ui->cmdTrova, QStringLiteral("Trova una Scheda Noleggio in archivio.")},
        {m_ui->cmdStampa, QStringLiteral("Stampa la Scheda Noleggio corrente.")},
        {m_ui->cmdPrimo, QStringLiteral("Visualizza la prima Scheda Noleggio in archivio.")},
        {m_ui->cmdIndietro, QStringLiteral("Visualizza la Scheda Noleggio precedente in archivio.")},
        {m_ui->cmdAvanti, QStringLiteral("Visualizza la Scheda Noleggio successiva in archivio.")},
        {m_ui->cmdUltimo, QStringLiteral("Visualizza l'ultima Scheda Noleggio in archivio.")},
        {m_ui->cmdEsporta, QStringLiteral("Esporta le Schede Noleggio in archivio in un file di Microsoft Excel.")},
        {m_ui->cmdRiepMensile, QStringLiteral("Visualizza il riepilogo mensile delle Schede Noleggio emesse.")},
        {m_ui->cmdRiepTrimestrale, QStringLiteral("Visualizza il riepilogo trimestrale delle Schede Noleggio emesse.")},
        {m_ui->cmdRiepAnnuale, QStringLiteral("Visualizza il riepilogo annuale delle Schede Noleggio emesse.")},
        {m_ui->cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {m_ui->cmdEsci, QStringLiteral("Esci da questa schermata di lavoro.")},
        {m_ui->impData, QStringLiteral("Inserisci la data corrente.")},
        {m_ui->impOraInizio, QStringLiteral("Inserisci l'ora corrente.")},
        {m_ui->impOraFine, QStringLiteral("Inserisci l'ora corrente.")},
        {m_ui->btnTotOre, QStringLiteral("Calcola il totale delle ore di noleggio.")},
        {m_ui->btnTotale, QStringLiteral("Calcola l'importo totale dovuto.")},
    };
    for (const auto &[widget, text] : texts)
        hints->add(widget, text);
    // The background, the white boxes, the status bar itself and the pictures
    // that are no commands blank the line.
    hints->blankOver(this);
    hints->blankOver(m_ui->panContainer);
    hints->blankOver(m_ui->panInfo);
    // Comparing the exact meta-object keeps only plain QFrame boxes. Subclasses such as QLabel,
    // which inherits QFrame, do not blank the line here.
    for (QFrame *box : m_ui->panContainer->findChildren<QFrame *>()) {
        if (box->metaObject() == &QFrame::staticMetaObject)
            hints->blankOver(box);
    }
    for (QLabel *picture : {m_ui->imgDecoro02, m_ui->imgLatoSinistro, m_ui->imgLatoDestro})
        hints->blankOver(picture);
    // Over the edits, the captions and the value labels the line keeps its text: the
    // move does not reach the box behind them.
    static const QStringList keeping = {QStringLiteral("caption"), QStringLiteral("maroon"),
                                        QStringLiteral("value"), QStringLiteral("position")};
    // findChildren searches the whole tree under the container, so nested edits and labels are
    // reached as well.
    for (QWidget *widget : m_ui->panContainer->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(widget) || keeping.contains(widget->property("look").toString()))
            widget->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void TfrmArchivioNoleggi::connectCommands()
{
    using W = TfrmArchivioNoleggi;
    // Every handler is connected through connectGuarded, whose guard is what the comments below
    // call the handler's guard.
    connectGuarded(m_ui->btnApri, &QPushButton::clicked, this, &W::btnApriClick);
    connectGuarded(m_ui->btnTotOre, &QPushButton::clicked, this, &W::btnTotOreClick);
    connectGuarded(m_ui->btnTotale, &QPushButton::clicked, this, &W::btnTotaleClick);
    // Pictures paired with member handlers; the loop below connects each one's clicked signal.
    const QList<QPair<ClickablePicture *, void (W::*)()>> pictures = {
        {m_ui->imgGuida, &W::imgGuidaClick},
        {m_ui->imgEsci, &W::imgEsciClick},
        {m_ui->cmdNuovo, &W::cmdNuovoClick},
        {m_ui->cmdSalva, &W::cmdSalvaClick},
        {m_ui->cmdTrova, &W::cmdTrovaClick},
        {m_ui->cmdStampa, &W::cmdStampaClick},
        {m_ui->cmdPrimo, &W::cmdPrimoClick},
        {m_ui->cmdIndietro, &W::cmdIndietroClick},
        {m_ui->cmdAvanti, &W::cmdAvantiClick},
        {m_ui->cmdUltimo, &W::cmdUltimoClick},
        {m_ui->cmdEsporta, &W::cmdEsportaClick},
        {m_ui->cmdRiepMensile, &W::cmdRiepMensileClick},
        {m_ui->cmdRiepTrimestrale, &W::cmdRiepTrimestraleClick},
        {m_ui->cmdRiepAnnuale, &W::cmdRiepAnnualeClick},
        {m_ui->cmdGuida, &W::cmdGuidaClick},
        {m_ui->cmdEsci, &W::cmdEsciClick},
        {m_ui->impData, &W::impDataClick},
        {m_ui->impOraInizio, &W::impOraInizioClick},
        {m_ui->impOraFine, &W::impOraFineClick},
    };
    for (const auto &[picture, handler] : pictures)
        connectGuarded(picture, &ClickablePicture::clicked, this, handler);
}

// ---- showing and closing

void TfrmArchivioNoleggi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show asked for by the program resets the window. A spontaneous show from the window
    // system, such as restoring from minimised, leaves the year, the card and the position as they
    // were.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TfrmArchivioNoleggi::FormShow()
{
    // The plain caption is set back, since a year opened earlier had put its year in the title.
    setWindowTitle(Caption);
    m_ui->panContainer->hide();
    m_ui->panAvvio->show();
    // The year page always starts from the current year on the clock.
    m_ui->txtAnno->setText(ArchiveCard::yearText(Clock::instance().today().year()));
    m_ui->txtAnno->setFocus();
    subNuovoRecord(); // the card page is hidden: the year keeps the focus
}

void TfrmArchivioNoleggi::closeEvent(QCloseEvent *event)
{
    // The close is accepted, and FormClose only hides, so the window and its fields stay alive for
    // the next show.
    event->accept();
    FormClose();
}

void TfrmArchivioNoleggi::FormClose()
{
    // The window keeps its fields until it is shown again; the window set shows
    // the start menu.
    hide();
    // The window set connects closed to showing the start menu.
    emit closed();
}

// Both exit pictures go through close() and so through closeEvent.
void TfrmArchivioNoleggi::cmdEsciClick() { close(); }
void TfrmArchivioNoleggi::imgEsciClick() { close(); }

// ---- the year page

QString TfrmArchivioNoleggi::yearText() const
{
    // The trimmed year is what the summaries receive.
    return trimmed(m_ui->txtAnno->text());
}

QString TfrmArchivioNoleggi::archivePath() const
{
    // The path is read back from the label set by "Apri", so it stays empty until a year has been
    // opened.
    return trimmed(m_ui->lblFile->text());
}

void TfrmArchivioNoleggi::btnApriClick()
{
    // An empty path means the year was refused, and the year page stays as it is.
    const QString path = YearField::checkedArchivePath(this, m_ui->txtAnno, YearWarning);
    if (path.isEmpty())
        return;
    m_ui->lblFile->setText(path);
    // The title uses the year as typed, untrimmed.
    setWindowTitle(YearCaption + m_ui->txtAnno->text());
    m_ui->panAvvio->hide();
    m_ui->panContainer->show();
    // Called after panContainer is shown, so the card clears with the focus on txtBene.
    subNuovoRecord();
}

// ---- the card

void TfrmArchivioNoleggi::subNuovoRecord()
{
    m_ui->txtBene->clear();
    // A new card starts dated today.
    m_ui->txtData->setText(TextFormats::formatDate(Clock::instance().today()));
    CardFields::showEmpty(m_fields->writer());
    m_ui->lblPosizione->clear();
    // The position and the last-read record are both cleared: together they are the pair that save
    // receives.
    m_shownRecord = TRecordScheda{};
    // While the year page shows, the year field keeps the focus.
    if (m_ui->panContainer->isVisible())
        m_ui->txtBene->setFocus();
}

void TfrmArchivioNoleggi::cmdNuovoClick()
{
    // Clearing the card touches no file: a failure here is shown with its own
    // words by the handler's guard, never as an archive that cannot be reached.
    subNuovoRecord();
}

void TfrmArchivioNoleggi::fillFromRecord(const TRecordScheda &record)
{
    // Every field trimmed; the totals as stored, not recomputed.
    m_ui->txtBene->setText(trimmed(record.Bene));
    const CardFields::WriteText write = m_fields->writer();
    // The writer is wrapped so that every stored text is trimmed before it reaches its field.
    CardFields::showRecord(record, [&write](const QString &name, const QString &text) { write(name, trimmed(text)); });
}

TRecordScheda TfrmArchivioNoleggi::recordFromFields() const
{
    // Bene is not among the figure fields: it is read and filled separately through txtBene.
    TRecordScheda record = CardFields::recordFrom(m_fields->reader());
    record.Bene = trimmed(m_ui->txtBene->text());
    return record;
}

// Fills the fields, keeps the record as last read and shows its position. Used for picks from the
// search and for a record changed elsewhere.
void TfrmArchivioNoleggi::showArchived(int recordNumber, const TRecordScheda &record)
{
    fillFromRecord(record);
    m_shownRecord = record;
    m_ui->lblPosizione->setText(QString::number(recordNumber));
}

// The slot connected to the search window's recordPicked.
void TfrmArchivioNoleggi::showRecord(int recordNumber, const TRecordScheda &record)
{
    showArchived(recordNumber, record);
}

// ---- browsing

void TfrmArchivioNoleggi::browse(ArchiveCard::Browse command)
{
    try {
        // Browsing starts from the position text as shown, which is empty on a new card.
        const ArchiveCard::BrowseResult result =
            ArchiveCard::browse(archivePath(), command, m_ui->lblPosizione->text());
        switch (result.step.action) {
        case ArchiveCard::BrowseStep::Action::Nothing:
            break;
        case ArchiveCard::BrowseStep::Action::EmptyArchive:
            // The step's label goes on the position before the message.
            m_ui->lblPosizione->setText(result.step.label);
            Messages::information(this, EmptyArchiveText);
            break;
        case ArchiveCard::BrowseStep::Action::Read:
            fillFromRecord(result.record);
            // Kept as last read, as showArchived does, but with the step's label instead of a
            // number.
            m_shownRecord = result.record;
            m_ui->lblPosizione->setText(result.step.label);
            break;
        }
    } catch (const FileError &) {
        // Only the archive's own failures are the archive's message; any other
        // reaches the handler's guard with its own words.
        Messages::error(this, withCause(ArchiveErrorText));
    }
}

void TfrmArchivioNoleggi::cmdPrimoClick() { browse(ArchiveCard::Browse::First); }
void TfrmArchivioNoleggi::cmdIndietroClick() { browse(ArchiveCard::Browse::Previous); }
void TfrmArchivioNoleggi::cmdAvantiClick() { browse(ArchiveCard::Browse::Next); }
void TfrmArchivioNoleggi::cmdUltimoClick() { browse(ArchiveCard::Browse::Last); }

// ---- saving

void TfrmArchivioNoleggi::cmdSalvaClick()
{
    // The figures are recomputed first and stay so even when the save is refused.
    btnTotaleClick();
    if (trimmed(m_ui->txtData->text()).isEmpty()) {
        Messages::warning(this, DateMissingText);
        m_ui->txtData->setFocus();
        return;
    }
    // The date is checked as typed, before the normalising below.
    if (!ArchiveCard::IsDate(m_ui->txtData->text())) {
        Messages::warning(this, DateInvalidText);
        m_ui->txtData->setFocus();
        return;
    }
    if (trimmed(m_ui->txtCliente->text()).isEmpty()) {
        Messages::warning(this, CustomerMissingText);
        m_ui->txtCliente->setFocus();
        return;
    }
    // Stored as the rental cards store it, so every summary finds its month and year.
    m_ui->txtData->setText(ArchiveCard::normalisedDate(m_ui->txtData->text()));
    try {
        const TRecordScheda record = recordFromFields();
        const ArchiveCard::SaveResult result =
            ArchiveCard::save(archivePath(), m_ui->lblPosizione->text(), m_shownRecord, record);
        switch (result.outcome) {
        case ArchiveCard::SaveOutcome::Rewritten:
            // Rewritten in place: the position stays as it was.
            m_shownRecord = record;
            Messages::information(this, UpdatedText);
            break;
        case ArchiveCard::SaveOutcome::Appended:
            m_shownRecord = record;
            // Appended: the number returned is the card's new position.
            m_ui->lblPosizione->setText(QString::number(result.number));
            Messages::information(this, InsertedText);
            break;
        // Nothing on the screen changes, and the last-read record is kept.
        case ArchiveCard::SaveOutcome::Stale:
            Messages::warning(this, staleRecordText(result.number));
            break;
        case ArchiveCard::SaveOutcome::ChangedElsewhere:
            // The other desk's record is shown, and a save from here on starts from it.
            showArchived(result.number, result.standing);
            Messages::warning(this, changedRecordText(result.number));
            break;
        }
    } catch (const FileError &failure) {
        // A wait the attendant gave up is no archive out of reach: the handler's
        // guard says so in its own words.
        if (failure.cause() == FileError::Cause::Cancelled)
            throw;
        Messages::warning(this, withCause(ArchiveErrorText));
    }
}

// ---- computation and the date and clock pictures

void TfrmArchivioNoleggi::btnTotOreClick() { m_fields->computeHours(); }
void TfrmArchivioNoleggi::btnTotaleClick() { m_fields->computeAmount(); }

void TfrmArchivioNoleggi::impDataClick()
{
    // The same date text that a new card starts with.
    m_ui->txtData->setText(TextFormats::formatDate(Clock::instance().today()));
}

void TfrmArchivioNoleggi::impOraInizioClick() { m_fields->startNow(); }
void TfrmArchivioNoleggi::impOraFineClick() { m_fields->endNow(); }

// ---- the windows this one hands the card or the year to

void TfrmArchivioNoleggi::cmdStampaClick()
{
    // The card as it stands on the screen, saved or not, as the rental card hands
    // its own over; the item label is the whole item text.
    const TRecordScheda record = recordFromFields();
    // The print window is deleted when this method returns, after exec ends.
    const auto print = std::make_unique<TfrmStampaNol>(this);
    print->setCardTexts(CardPrintTexts::fromRecord(record, record.Bene));
    print->exec();
}

void TfrmArchivioNoleggi::cmdTrovaClick()
{
    const auto search = std::make_unique<TfrmTrovaNoleggi>(this);
    search->setArchiveFile(archivePath());
    search->setMemory(QStringLiteral("noleggi"));
    // The connection lives as long as the search window, so a pick shows its record in this window
    // while the search is still open.
    connect(search.get(), &TfrmTrovaNoleggi::recordPicked, this, &TfrmArchivioNoleggi::showRecord);
    search->exec();
}

void TfrmArchivioNoleggi::cmdEsportaClick()
{
    const auto exportWindow = std::make_unique<TfrmExpNoleggi>(this);
    // The export is given the whole archive path; no year is passed.
    exportWindow->setArchiveFile(archivePath());
    exportWindow->exec();
}

void TfrmArchivioNoleggi::cmdRiepMensileClick()
{
    const auto summary = std::make_unique<TfrmRiepMensile>(this);
    summary->setArchiveFile(archivePath());
    // Each summary is given the archive path and the trimmed year text.
    summary->setYear(yearText());
    summary->exec();
}

void TfrmArchivioNoleggi::cmdRiepTrimestraleClick()
{
    const auto summary = std::make_unique<TfrmRiepTrimestrale>(this);
    summary->setArchiveFile(archivePath());
    summary->setYear(yearText());
    summary->exec();
}

void TfrmArchivioNoleggi::cmdRiepAnnualeClick()
{
    const auto summary = std::make_unique<TfrmRiepAnnuale>(this);
    summary->setArchiveFile(archivePath());
    summary->setYear(yearText());
    summary->exec();
}

void TfrmArchivioNoleggi::cmdGuidaClick()
{
    // Both help commands show the same title and text.
    TfrmGuida::showHelp(this, HelpTitle, HelpText);
}

void TfrmArchivioNoleggi::imgGuidaClick()
{
    TfrmGuida::showHelp(this, HelpTitle, HelpText);
}
