#include "archive/TfrmTrovaNoleggi.h"

#include "ui_TfrmTrovaNoleggi.h"

#include "archive/recordlist.h"
#include "core/fileerror.h"
#include "core/textformats.h"
#include "core/yeararchive.h"
#include "platform/firstshow.h"
#include "platform/focusglow.h"
#include "platform/archiveerror.h"
#include "platform/editbehaviour.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/windowframe.h"

#include <QMouseEvent>

TfrmTrovaNoleggi *frmTrovaNoleggi = nullptr;

const QString TfrmTrovaNoleggi::ArchiveMarker = QStringLiteral("noleggi");

namespace {

const QString PrintTitle = QStringLiteral("Riepilogo Schede Noleggio emesse");

TRecordScheda trimmedRecord(const TRecordScheda &r)
{
    TRecordScheda t;
    for (auto [to, from] : {std::pair{&t.Bene, &r.Bene}, {&t.Data, &r.Data}, {&t.Cliente, &r.Cliente},
                            {&t.OreInizio, &r.OreInizio}, {&t.MinInizio, &r.MinInizio}, {&t.OreFine, &r.OreFine},
                            {&t.MinFine, &r.MinFine}, {&t.TotOre, &r.TotOre}, {&t.Tariffa, &r.Tariffa},
                            {&t.Accessori, &r.Accessori}, {&t.Totale, &r.Totale}, {&t.Note, &r.Note}})
        *to = TextFormats::trimmed(*from);
    return t;
}

} // namespace

TfrmTrovaNoleggi::TfrmTrovaNoleggi(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TfrmTrovaNoleggi)
{
    // The frame first: changing a window's flags re-parents it, which would style
    // every component a second time.
    WindowFrame::fixedWithoutButtons(this, QSize(862, 560));
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmTrovaNoleggi"));
    // Each page takes its style sheet when the window is first shown, and keeps it
    // to itself: the messages and print dialogs the search owns keep their look.
    FirstShow::styleWhenShown(this);
    WindowFrame::verticalGradient(this, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xFF));

    Pictures::showLater(m_ui->imgDecoro01, QStringLiteral(":/pictures/avvio-foto-archivio.svg"));
    Pictures::showLater(m_ui->imgDecoro02, QStringLiteral(":/pictures/card-spiaggia.svg"));
    Pictures::showLater(m_ui->imgDecoro03, QStringLiteral(":/pictures/print-lettore.svg"));

    m_filterEdits = {m_ui->txtBene, m_ui->txtData, m_ui->txtOraInizio, m_ui->txtOraFine, m_ui->txtTotOre,
                     m_ui->txtTariffa, m_ui->txtAccessori, m_ui->txtTotale, m_ui->txtCliente, m_ui->txtNote};
    // The filters' Return chain is their tab order, from the notes back to the item.
    for (int i = 0; i < SearchFieldCount; ++i) {
        QLineEdit *edit = m_filterEdits[size_t(i)];
        EditBehaviour::Hooks hooks;
        hooks.glow = new FocusGlow(edit, QStringLiteral("effCampo%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        hooks.successor = m_filterEdits[size_t((i + 1) % SearchFieldCount)];
        new EditBehaviour(edit, std::move(hooks));
    }
    EditBehaviour::Hooks findHooks;
    findHooks.glow = new FocusGlow(m_ui->txtTrova, QStringLiteral("effTrova"));
    findHooks.successor = m_ui->btnTrova;
    new EditBehaviour(m_ui->txtTrova, std::move(findHooks));

    m_list = new RecordList(this, m_ui->lstRecords, m_ui->txtTrova, RecordListDesign{Messages::Type::Plain, 11});

    // Return in a field must never press a button of the window by itself.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // The window opens in the first filter, where its tab order starts.
    m_ui->txtBene->setFocus();

    connectGuarded(m_ui->btnCerca, &QPushButton::pressed, this, &TfrmTrovaNoleggi::btnCercaMouseDown);
    connectGuarded(m_ui->btnCerca, &QPushButton::clicked, this, &TfrmTrovaNoleggi::btnCercaClick);
    connectGuarded(m_ui->btnTrova, &QPushButton::clicked, this, &TfrmTrovaNoleggi::btnTrovaClick);
    connectGuarded(m_ui->btnStampa, &QPushButton::clicked, this, &TfrmTrovaNoleggi::btnStampaClick);
    connectGuarded(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaNoleggi::btnAnnullaClick);
    connectGuarded(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmTrovaNoleggi::btnChiudiClick);
    connectGuarded(m_ui->lstRecords, &QListView::doubleClicked, this, [this] {
        const QModelIndex index = m_ui->lstRecords->currentIndex();
        lstRecordsDblClick(index.isValid() ? index.row() : -1);
    });
}

TfrmTrovaNoleggi::~TfrmTrovaNoleggi() = default;

void TfrmTrovaNoleggi::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmTrovaNoleggi::setMemory(const QString &marker)
{
    m_ui->lblMemory->setText(marker);
}

void TfrmTrovaNoleggi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    WindowFrame::centreOnScreen(this);
    guarded(this, [this] { FormShow(); });
}

void TfrmTrovaNoleggi::FormShow()
{
    m_list->forgetFindKey();
    m_ui->txtTrova->clear();
    m_ui->txtBene->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaNoleggi::btnCercaMouseDown()
{
    m_ui->lblAttendere->setVisible(true);
    m_ui->lblAttendere->repaint(); // seen while a long search runs
}

SearchFilters TfrmTrovaNoleggi::filters() const
{
    SearchFilters filters;
    for (int i = 0; i < SearchFieldCount; ++i)
        filters.text[size_t(i)] = m_filterEdits[size_t(i)]->text();
    return filters;
}

void TfrmTrovaNoleggi::btnCercaClick()
{
    const SearchFilters typed = filters();
    m_ui->lblConta->setText(QString::number(RecordMatcher(typed).filtersInUse()));
    RecordLines lines;
    try {
        lines = ArchiveScan::search(m_archiveFile, typed);
    } catch (const FileError &) {
        // The window stays on its filters; "Cerca" can be pressed again.
        Messages::plain(this, withCause(ArchiveErrorText));
        return;
    }
    const int count = lines.size();
    m_list->setLines(std::move(lines));
    m_ui->lblTrovate->setText(QStringLiteral("Il presente elenco contiene %1 schede.").arg(count));
    m_ui->panContainer->setVisible(true);
    m_ui->panAvvio->setVisible(false);
    m_ui->txtTrova->clear();
    m_ui->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaNoleggi::btnTrovaClick()
{
    m_list->find();
}

void TfrmTrovaNoleggi::btnStampaClick()
{
    m_list->print(PrintTitle, QString(), PrintTitle);
}

void TfrmTrovaNoleggi::lstRecordsDblClick(int line)
{
    if (line < 0 || line >= m_list->lines().size())
        return; // a double click beside the lines picks nothing
    // The line's own record, by its number: two records may give the same line.
    const int number = m_list->lines().recordNumber(line);
    try {
        YearArchive archive(m_archiveFile);
        archive.open();
        archive.seek(number - 1);
        const TRecordScheda record = archive.read();
        archive.close();
        if (TextFormats::trimmed(m_ui->lblMemory->text()) == ArchiveMarker)
            emit recordPicked(number, trimmedRecord(record));
    } catch (const FileError &) {
        // Nothing is handed over; the window closes as after any pick.
    }
    accept();
}

void TfrmTrovaNoleggi::btnAnnullaClick()
{
    close();
}

void TfrmTrovaNoleggi::btnChiudiClick()
{
    close();
}

void TfrmTrovaNoleggi::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmTrovaNoleggi::FormClose()
{
    m_list->clear();
    m_ui->lblAttendere->setVisible(false);
}
