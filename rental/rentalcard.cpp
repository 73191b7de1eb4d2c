#include "rental/rentalcard.h"

#include "rental/cardboard.h"
#include "core/clock.h"
#include "platform/windowframe.h"
#include "core/fileerror.h"
#include "platform/focusglow.h"
#include "core/inifile.h"
#include "platform/archiveerror.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/firstshow.h"
#include "platform/keyhooks.h"
#include "core/textformats.h"
#include "rental/cardedit.h"
#include "rental/cardfigures.h"
#include "rental/cardprintwindow.h"
#include "core/cardfields.h"
#include "core/fieldrules.h"
#include "core/recordscheda.h"
#include "core/yeararchive.h"

#include "ui_RentalCard.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <memory>

using TextFormats::trimmed;

const QString RentalCard::SaveWithoutCustomerText =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente.");
const QString RentalCard::SavedText = QStringLiteral("La scheda corrente è stata salvata con successo.");
const QString RentalCard::DeleteQuestion =
    QStringLiteral("Attenzione: i dati cancellati non potranno essere recuperati.\r\n\r\n"
                   "Si vuole proprio eliminare la scheda corrente?");
const QString RentalCard::DeletedText =
    QStringLiteral("La cancellazione della scheda di noleggio è stata completata con successo.");
const QString RentalCard::FinishWithoutCustomerText =
    QStringLiteral("Attenzione: impossibile terminare il noleggio in quanto la scheda non è associata a nessun Cliente.");
const QString RentalCard::FinishQuestion =
    QStringLiteral("Attenzione: questa operazione provvederà ad archiviare la scheda e va effettuata solo a noleggio ultimato.\r\n\r\n"
                   "Si è sicuri di voler archiviare la scheda adesso?");
const QString RentalCard::ArchivedText = QStringLiteral("La scheda corrente è stata inserita in archivio.");
RentalCard::RentalCard(const RentalKind &kind, PrintFactory makePrint, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::RentalCard), m_kind(kind), m_makePrint(std::move(makePrint))
{
    // The frame first: changing a window's flags re-parents it, which would style
    // every component a second time.
    WindowFrame::fixedWithCloseButton(this, QSize(665, 655));
    // The background too: the components then take it as they are made, rather than
    // each being told of a change.
    WindowFrame::verticalGradient(this, QColor(Qt::white), QColor(0x66, 0xA0, 0xDA));
    m_ui->setupUi(this);
    m_fields = std::make_unique<const CardFigureFields>(this, CardFields::all());
    setWindowTitle(kind.cardCaption);

    // The kind's values: the number components' names, the hints, the header.
    const QString word = kind.componentWord;
    m_ui->txtNumOmbrellone->setObjectName(QStringLiteral("txtNum") + word);
    m_ui->shpNumOmbrellone->setObjectName(QStringLiteral("shpNum") + word);
    m_ui->titNumOmbrellone->setObjectName(QStringLiteral("titNum") + word);
    // The number's size is the kind's; like the card's other sheets it is applied
    // when the card is first shown.
    FirstShow::setStyleSheetWhenShown(
        m_ui->txtNumOmbrellone,
        QStringLiteral("font-size: %1px; font-weight: bold; color: #D72626;").arg(kind.numberFontSize));
    m_ui->lblInfo02->setText(kind.cardHint02);
    m_ui->lblInfo03->setText(kind.cardHint03);
    m_ui->shpTitolo->setGeometry(kind.cardTitleBox);
    m_ui->imgIcona->setGeometry(kind.cardIcon);
    m_ui->imgTitolo->setGeometry(kind.cardTitle);
    m_ui->shpNumOmbrellone->setGeometry(kind.cardNumberBox);
    m_ui->titNumOmbrellone->setGeometry(kind.cardNumberCaption);
    m_ui->txtNumOmbrellone->move(kind.cardNumberLabel);
    m_ui->icoGirl->setGeometry(kind.cardSide);
    m_ui->lblFile->move(kind.cardFileLabel);

    // Styled and sized when first shown: the card of the window set never is.
    FirstShow::styleWhenShown(this, [this] {
        // A hint line that would run past the white box behind the hints (the jet
        // ski's words are the longest) is set a little tighter instead.
        for (QLabel *hint : {m_ui->lblInfo01, m_ui->lblInfo02, m_ui->lblInfo03}) {
            const int room = m_ui->bkgInfo->geometry().right() - 3 - hint->x();
            if (hint->width() > room) {
                QFont tighter = hint->font();
                tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
                hint->setFont(tighter);
                hint->adjustSize();
            }
        }
        // The number label keeps its place and reaches to the edge of its box, so
        // that every number of the kind fits whatever the board puts in.
        QLabel *number = m_ui->txtNumOmbrellone;
        number->resize(m_kind.cardNumberBox.right() - m_kind.cardNumberLabel.x(), number->height());
    });
    setUpPictures();
    setUpEdits();
    // Return on a focused button presses it, so the Return chain of the fields
    // ends in the computation: the hours after the end minutes, the amount after
    // the extra costs. (The edits never let Return through.)
    KeyHooks::returnPressesFocusedButton(this);
    // The card opens with the keyboard in the customer field, where its tab order
    // starts, so a name can be typed at once.
    m_ui->txtCliente->setFocus();

    connectGuarded(m_ui->btnSalva, &QPushButton::clicked, this, &RentalCard::btnSalvaClick);
    connectGuarded(m_ui->btnNuovo, &QPushButton::clicked, this, &RentalCard::btnNuovoClick);
    connectGuarded(m_ui->btnTerminato, &QPushButton::clicked, this, &RentalCard::btnTerminatoClick);
    connectGuarded(m_ui->btnStampa, &QPushButton::clicked, this, &RentalCard::btnStampaClick);
    connectGuarded(m_ui->btnApplica, &QPushButton::clicked, this, &RentalCard::btnApplicaClick);
    connectGuarded(m_ui->btnTotOre, &QPushButton::clicked, this, &RentalCard::btnTotOreClick);
    connectGuarded(m_ui->btnTotale, &QPushButton::clicked, this, &RentalCard::btnTotaleClick);
    connectGuarded(m_ui->impOraInizio, &ClickablePicture::clicked, this, &RentalCard::impOraInizioClick);
    connectGuarded(m_ui->impOraFine, &ClickablePicture::clicked, this, &RentalCard::impOraFineClick);
}

RentalCard::~RentalCard() = default;

QLabel *RentalCard::numberLabel() const { return m_ui->txtNumOmbrellone; }

QLabel *RentalCard::stateLabel() const { return m_ui->txtDisponibile; }

void RentalCard::setUpPictures()
{
    const QString p = QStringLiteral(":/pictures/");
    Pictures::showLater(m_ui->imgIcona, m_kind.cardIconPicture);
    Pictures::showLater(m_ui->titNumOmbrellone, m_kind.cardNumberCaptionPicture);
    Pictures::showLater(m_ui->icoGirl, m_kind.cardSidePicture);
    Pictures::showLater(m_ui->imgTitolo, p + QStringLiteral("card-titolo.svg"));
    Pictures::showLater(m_ui->icoDisponibile, p + QStringLiteral("card-disponibilita.svg"));
    for (QLabel *clock : {static_cast<QLabel *>(m_ui->impOraInizio), static_cast<QLabel *>(m_ui->impOraFine)})
        Pictures::showLater(clock, p + QStringLiteral("card-orologio.svg"));
    for (QLabel *euro : {m_ui->icoEuro01, m_ui->icoEuro02, m_ui->icoEuro03})
        Pictures::showLater(euro, p + QStringLiteral("card-euro.svg"));
    Pictures::showLater(m_ui->icoTerminato, p + QStringLiteral("card-tick.svg"));
}

void RentalCard::setUpEdits()
{
    // Return from one field to the next; the successors are the card's own widgets.
    CardEdit::attachAll(this, FieldRules::cardEdits());
}

void RentalCard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void RentalCard::keyPressEvent(QKeyEvent *event)
{
    // The card closes only through "Chiudi", its title bar and a finished rental:
    // Escape would drop what has been typed without a word.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int RentalCard::itemNumber(const QString &text) const
{
    const QString t = trimmed(text);
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || !m_kind.contains(n) || QString::number(n) != t)
        return 0;
    return n;
}

QString RentalCard::trimmedText(const QLineEdit *edit) const
{
    return trimmed(edit->text());
}

void RentalCard::FormShow()
{
    m_ui->txtData->setText(TextFormats::formatDate(Clock::instance().today()));
    const int n = m_board ? itemNumber(m_board->memoryText()) : 0;
    if (n != 0) {
        const RentalSection values = RentalFile::readSection(m_kind.sectionName(n));
        rememberShown(n, values);
        fieldsFromSection(values);
        if (trimmed(m_ui->txtDisponibile->text()).isEmpty())
            m_ui->txtDisponibile->setText(RentalSection::Free);
    }
    showBlankFiguresEmpty();
}

void RentalCard::showBlankFiguresEmpty()
{
    // A blank figure shows its empty text; the state is the board's to hand over.
    CardFields::showEmpty([this](const QString &name, const QString &empty) {
        if (name != m_ui->txtDisponibile->objectName() && trimmed(m_fields->text(name)).isEmpty())
            m_fields->setText(name, empty);
    });
}

void RentalCard::btnSalvaClick()
{
    if (trimmedText(m_ui->txtCliente).isEmpty()) {
        Messages::warning(this, SaveWithoutCustomerText);
        m_ui->txtCliente->setFocus();
        return;
    }
    btnTotaleClick();
    // The state shown goes back when the file cannot be written: a card that says
    // "OCCUPATO" for an item that the file and the board still keep free misleads.
    const QString stateBefore = m_ui->txtDisponibile->text();
    m_ui->txtDisponibile->setText(RentalSection::Occupied);
    SafeFile::Saved saved;
    if (const int n = itemNumber(m_ui->txtNumOmbrellone->text())) {
        RentalFile::ItemWrite written;
        try {
            written = RentalFile::saveSectionAsShown(m_kind.sectionName(n), shownSection(n), sectionFromFields());
        } catch (...) {
            m_ui->txtDisponibile->setText(stateBefore);
            throw;
        }
        if (!written.written) {
            showChangedElsewhere(n, written.standing);
            return;
        }
        rememberShown(n, written.standing);
        saved = written.saved;
        switchBoardTags(n, true);
    }
    tellSaved(this, saved, SavedText);
}

void RentalCard::btnNuovoClick()
{
    if (trimmed(m_ui->txtDisponibile->text()) == RentalSection::Free) {
        emptyCard();
        m_ui->txtCliente->setFocus();
        return;
    }
    if (!Messages::askYesNo(this, DeleteQuestion))
        return;
    try {
        btnTotaleClick();
        // The card says "LIBERO" only once the file does: after a failed write it
        // stays occupied, so a second "Elimina" asks and writes again instead of
        // only emptying the fields.
        SafeFile::Saved saved;
        if (const int n = itemNumber(m_ui->txtNumOmbrellone->text())) {
            const RentalFile::ItemWrite written =
                RentalFile::saveSectionAsShown(m_kind.sectionName(n), shownSection(n), RentalSection::freeValues());
            if (!written.written) {
                showChangedElsewhere(n, written.standing);
                return;
            }
            rememberShown(n, written.standing);
            saved = written.saved;
            switchBoardTags(n, false);
        }
        m_ui->txtDisponibile->setText(RentalSection::Free);
        tellSaved(this, saved, DeletedText);
        emptyCard();
        m_ui->txtCliente->setFocus();
    } catch (const FileError &failure) {
        // A wait the attendant gave up is no failure to free the item: the
        // handler's guard says so in its own words.
        if (failure.cause() == FileError::Cause::Cancelled)
            throw;
        // The item stays occupied in the file and on the board: say so, and why,
        // rather than leave the user believing the rental is gone.
        Messages::error(this, withCause(deletingFailedText(itemNumber(m_ui->txtNumOmbrellone->text()))));
    }
}

int RentalCard::finishYear() const
{
    // The archive of the year the card's date names, so a rental shown on 31
    // December and finished after midnight is counted in the year it belongs to.
    const QDate date = TextFormats::parseDate(trimmed(m_ui->txtData->text()));
    return date.isValid() ? date.year() : Clock::instance().today().year();
}

QString RentalCard::freeingFailedText(int n) const
{
    return QStringLiteral("Attenzione: la scheda è stata inserita in archivio, ma non è stato possibile "
                          "registrare la riconsegna di %1 nel file Bagnolux.ini.\r\n\r\n"
                          "Riaprire la scheda e premere Elimina per rendere il bene di nuovo disponibile.")
        .arg(m_kind.archiveItem(n));
}

QString RentalCard::changedElsewhereText(int n, const RentalSection &standing) const
{
    const RentalSection now = standing.asRead();
    const QString state = !now.isRented()         ? QStringLiteral("libero")
                          : now.Cliente.isEmpty() ? QStringLiteral("occupato")
                                                  : QStringLiteral("noleggiato a %1").arg(now.Cliente);
    return QStringLiteral("Attenzione: i dati di %1 sono stati modificati su un'altra postazione dopo l'apertura di "
                          "questa scheda: ora il bene risulta %2.\r\n\r\n"
                          "Non è stato salvato né archiviato nulla: la scheda mostra ora i dati registrati.")
        .arg(m_kind.archiveItem(n), state);
}

QString RentalCard::deletingFailedText(int n) const
{
    return QStringLiteral("Attenzione: non è stato possibile liberare %1 nel file Bagnolux.ini: "
                          "il bene resta occupato.")
        .arg(m_kind.archiveItem(n));
}

void RentalCard::btnTerminatoClick()
{
    if (trimmedText(m_ui->txtCliente).isEmpty()) {
        Messages::warning(this, FinishWithoutCustomerText);
        m_ui->txtCliente->setFocus();
        return;
    }
    if (!Messages::askYesNo(this, FinishQuestion))
        return;
    btnTotaleClick();
    m_ui->lblFile->setText(YearArchive::pathForYear(finishYear()));
    const QString archive = trimmed(m_ui->lblFile->text());
    const int n = itemNumber(m_ui->txtNumOmbrellone->text());
    if (n == 0) {
        // No item to free: the record alone.
        try {
            YearArchive::append(archive, recordFromFields());
        } catch (const FileError &failure) {
            if (failure.cause() == FileError::Cause::Cancelled)
                throw;
            Messages::error(this, withCause(ArchiveErrorText));
            return;
        }
        Messages::information(this, ArchivedText);
        emptyCard();
        accept();
        return;
    }
    // A failure to lock or read Bagnolux.ini before anything was written, and a
    // wait the attendant gave up, reach the handler's guard with their own words;
    // the card stays open either way.
    const RentalFile::Finish finish =
        RentalFile::finishRental(m_kind.sectionName(n), shownSection(n), archive, recordFromFields());
    switch (finish.result) {
    case RentalFile::Finish::Result::ChangedElsewhere:
        showChangedElsewhere(n, finish.standing);
        return;
    case RentalFile::Finish::Result::ArchiveFailed:
        Messages::error(this, ArchiveErrorText + QStringLiteral("\r\n\r\n") + finish.failure->message());
        return;
    case RentalFile::Finish::Result::FreeingFailed:
        Messages::information(this, ArchivedText);
        emptyCard();
        // The item is still rented in the file and on the board, as the card
        // showed it: the card says so, and "Elimina" on it frees the item as the
        // message asks.
        m_ui->txtDisponibile->setText(RentalSection::Occupied);
        Messages::error(this, freeingFailedText(n) + QStringLiteral("\r\n\r\n") + finish.failure->message());
        return;
    case RentalFile::Finish::Result::Done:
        break;
    }
    Messages::information(this, ArchivedText);
    emptyCard();
    rememberShown(n, RentalSection::freeValues());
    switchBoardTags(n, false);
    tellSaved(this, finish.saved);
    accept();
}

void RentalCard::btnStampaClick()
{
    const CardPrintTexts texts =
        CardPrintTexts::fromRecord(recordFromFields(), trimmed(m_ui->txtNumOmbrellone->text()));
    const std::unique_ptr<CardPrintWindow> print(m_makePrint(this));
    print->setCardTexts(texts);
    print->exec();
}

void RentalCard::btnApplicaClick()
{
    close();
}

void RentalCard::btnTotOreClick() { m_fields->computeHours(); }
void RentalCard::btnTotaleClick() { m_fields->computeAmount(); }
void RentalCard::impOraInizioClick() { m_fields->startNow(); }
void RentalCard::impOraFineClick() { m_fields->endNow(); }

void RentalCard::emptyCard()
{
    CardFields::showEmpty(m_fields->writer());
}

RentalSection RentalCard::sectionFromFields() const
{
    return CardFields::sectionFrom(m_fields->reader());
}

void RentalCard::fieldsFromSection(const RentalSection &values)
{
    CardFields::showSection(values, m_fields->writer());
}

TRecordScheda RentalCard::recordFromFields() const
{
    TRecordScheda record = CardFields::recordFrom(m_fields->reader());
    record.Bene = m_kind.itemText + trimmed(m_ui->txtNumOmbrellone->text());
    return record;
}

RentalSection RentalCard::shownSection(int n) const
{
    // An item this card never read is shown as the empty card shows it: free.
    return n == m_shownNumber ? m_shown : RentalSection{};
}

void RentalCard::rememberShown(int n, const RentalSection &values)
{
    m_shownNumber = n;
    m_shown = values.asRead();
}

void RentalCard::showChangedElsewhere(int n, const RentalSection &standing)
{
    rememberShown(n, standing);
    fieldsFromSection(standing);
    m_ui->txtDisponibile->setText(standing.isRented() ? RentalSection::Occupied : RentalSection::Free);
    showBlankFiguresEmpty();
    switchBoardTags(n, standing.isRented());
    Messages::warning(this, changedElsewhereText(n, standing));
}

void RentalCard::switchBoardTags(int n, bool rented)
{
    if (m_board)
        m_board->showItemState(n, rented);
}
