/*
 * Lists every record of one year archive in an editable grid when the dialog is shown, and on
 * request writes that grid to a spreadsheet file in the program folder, then offers to open it.
 * The grid model is the only source of the export: FormShow fills it from the path given to
 * setArchiveFile, so setArchiveFile must be called before the dialog is shown. A load that fails
 * part way is reported once on show, and cmdEsportaClick refuses to export while the grid is not
 * complete. Text typed into the grid's cells reaches the file, because the write reads the model
 * and not the archive.
 */
#include "archive/TfrmExpNoleggi.h"

#include "platform/TfrmGuida.h"
#include "platform/misc.h"
#include "core/exportgrid.h"
#include "core/spreadsheetexport.h"
#include "platform/firstshow.h"
#include "platform/archiveerror.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "core/programfolder.h"
#include "platform/statushints.h"
#include "platform/windowframe.h"
#include "ui_TfrmExpNoleggi.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>

TfrmExpNoleggi *frmExpNoleggi = nullptr;

const QString TfrmExpNoleggi::ExportQuestion =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in archivio.\r\n\r\n"
                   "Si vuole esportare i dati adesso?");
const QString TfrmExpNoleggi::OpenQuestion =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                   "Si vuole aprire il file di Excel?");
const QString TfrmExpNoleggi::ExportErrorText =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                   "Accertarsi che il file di Excel non sia già aperto.");
// The grid model is a child of the dialog, so it lives exactly as long as the dialog and needs no
// explicit delete.
TfrmExpNoleggi::TfrmExpNoleggi(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TfrmExpNoleggi), m_grid(new ExportGrid(this))
{
    // The frame first: changing a window's flags re-parents it, which would style
    // every component a second time.
    WindowFrame::fixedWithoutButtons(this, QSize(862, 560));
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmExpNoleggi"));
    // The panel takes its style sheet when the window is first shown, and keeps it
    // to itself: the help and messages the export owns keep their look.
    FirstShow::styleWhenShown(this);
    // Both ends of the gradient are the same colour, so the background is a flat fill.
    WindowFrame::verticalGradient(this, QColor(0xEE, 0xED, 0xED), QColor(0xEE, 0xED, 0xED));

    Pictures::showLater(m_ui->imgLogo, QStringLiteral(":/pictures/exp-titolo.svg"));
    Pictures::showLater(m_ui->icoHand, QStringLiteral(":/pictures/exp-mano.svg"));
    Pictures::showLater(m_ui->cmdEsporta, QStringLiteral(":/pictures/exp-excel.svg"));
    Pictures::showLater(m_ui->cmdGuida, QStringLiteral(":/pictures/exp-guida.svg"));
    Pictures::showLater(m_ui->cmdEsci, QStringLiteral(":/pictures/exp-esci.svg"));

    QTableView *view = m_ui->grdRecords;
    view->verticalHeader()->hide();
    // Rows keep a fixed height of 21 pixels and never resize to their content; the row-number
    // header is hidden.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(21);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid meets its rows when the window is first shown, before they are
    // filled: laying out the headers is work for a window on screen.
    FirstShow::run(this, [view, grid = m_grid] {
        // The model is attached before the widths are set, because column widths only apply to
        // columns the view knows; columnWidths() must hold at least ColumnCount entries, in column
        // order, or at() fails.
        view->setModel(grid);
        for (int c = 0; c < ExportGrid::ColumnCount; ++c)
            view->setColumnWidth(c, ExportGrid::columnWidths().at(c));
    });
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a double click, the platform edit key or any typed key, so typing over a
    // cell starts replacing it; which cells accept edits is decided by the model's item flags.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Without word wrap a long note stays on one line of the fixed-height row.
    view->setWordWrap(false);

    // Hints are tied to the three buttons; the surrounding surfaces, including the grid's
    // viewport, are registered separately through blankOver.
    m_hints = new StatusHints(m_ui->panInfo);
    m_hints->add(m_ui->cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_hints->add(m_ui->cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_hints->add(m_ui->cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    for (QWidget *background : {static_cast<QWidget *>(this), m_ui->panContainer, static_cast<QWidget *>(view),
                                view->viewport(), static_cast<QWidget *>(m_ui->shpInfo),
                                static_cast<QWidget *>(m_ui->shpSfondo)})
        m_hints->blankOver(background);

    connectGuarded(m_ui->cmdEsporta, &ClickablePicture::clicked, this, &TfrmExpNoleggi::cmdEsportaClick);
    connectGuarded(m_ui->cmdGuida, &ClickablePicture::clicked, this, &TfrmExpNoleggi::cmdGuidaClick);
    connectGuarded(m_ui->cmdEsci, &ClickablePicture::clicked, this, &TfrmExpNoleggi::cmdEsciClick);
}

TfrmExpNoleggi::~TfrmExpNoleggi() = default;

// Only stores the path; nothing is read until the next programmatic show.
void TfrmExpNoleggi::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmExpNoleggi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore from minimised, not
    // from show() or exec(); skipping it means a restore neither re-centres the dialog nor reloads
    // the grid over the user's edits.
    if (event->spontaneous())
        return;
    WindowFrame::centreOnScreen(this);
    guarded(this, [this] { FormShow(); });
}

void TfrmExpNoleggi::FormShow()
{
    try {
        // The error is reported here; the export itself is blocked separately, by the
        // m_grid->complete() check in cmdEsportaClick.
        m_grid->fill(m_archiveFile);
    } catch (const FileError &) {
        // The list is not the whole archive: say so now, and refuse to export it
        // as if it were.
        Messages::error(this, withCause(ArchiveErrorText));
    }
}

void TfrmExpNoleggi::cmdEsportaClick()
{
    // A note still being typed into the list goes into the file too.
    QTableView *view = m_ui->grdRecords;
    // Moving focus from an open cell editor back to the view makes the view commit that editor's
    // text into the model, so the last note typed is in the grid before it is written. The editor
    // is any focused widget inside the view other than the view itself.
    if (QWidget *editor = QApplication::focusWidget(); editor && view->isAncestorOf(editor) && editor != view)
        view->setFocus();

    // Checked before any question, so an incomplete list is never offered for export.
    if (!m_grid->complete()) {
        Messages::error(this, ArchiveErrorText);
        return;
    }
    if (!Messages::askYesNo(this, ExportQuestion))
        return;
    // The file name is fixed by SpreadsheetExport, so every export writes to the same path in the
    // program folder.
    const QString path = ProgramFolder::file(QString::fromLatin1(SpreadsheetExport::FileName));
    SafeFile::Saved saved;
    try {
        saved = SpreadsheetExport::write(path, *m_grid);
    } catch (const FileError &) {
        // After a failed write nothing else happens: no saved notice and no offer to open the
        // file.
        Messages::plain(this, withCause(ExportErrorText));
        return;
    }
    // Only a successful write reaches the notice and the offer to open the file.
    tellSaved(this, saved);
    if (!Messages::askYesNo(this, OpenQuestion))
        return;
    TMisc::OpenFile(this, path);
}

void TfrmExpNoleggi::cmdGuidaClick()
{
    // Both the title and the joined paragraphs come from the static helpers below.
    TfrmGuida::showHelp(this, helpTitle(), TfrmGuida::joinParagraphs(helpParagraphs()));
}

void TfrmExpNoleggi::cmdEsciClick()
{
    // On a modal dialog close() ends the exec() run with a rejected result.
    close();
}

QString TfrmExpNoleggi::helpTitle()
{
    return QStringLiteral("Esportazione archivio Schede Noleggio in Microsoft Excel.");
}

QStringList TfrmExpNoleggi::helpParagraphs()
{
    return {
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le Schede Noleggio emesse in un anno solare in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in formato .XLS (ad esempio, Open Office o Microsoft Office)."),
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. Questa operazione crea in tempo reale un file in")
            + QStringLiteral(" formato .XLS contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi."),
    };
}
