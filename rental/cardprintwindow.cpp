#include "rental/cardprintwindow.h"

#include "ui_CardPrintWindow.h"

#include "platform/firstshow.h"
#include "platform/focusglow.h"
#include "rental/cardedit.h"
#include "core/fieldrules.h"
#include "core/printcopies.h"
#include "platform/windowframe.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/printservice.h"
#include "core/textformats.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>

#include <exception>
#include <stdexcept>

namespace {

constexpr int CopiesMaxLength = 5;

QString picturePath(const QString &name) { return QStringLiteral(":/pictures/") + name; }

QFont verdana(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

CardPrintDesign CardPrintDesign::forKind(const RentalKind &kind)
{
    return CardPrintDesign{
        .caption = kind.printCaption,
        .numberLabel = QStringLiteral("txtNum") + kind.componentWord,
        .itemPrefix = kind.itemText,
        .logoPicture = kind.printLogoPicture,
        .logoSize = kind.printLogoSize,
        .logoBoxRight = double(kind.logoBoxRight),
        .decorPicture = kind.printDecorPicture,
        .decorGeometry = kind.printDecorGeometry,
    };
}

CardPrintDesign CardPrintDesign::archivedCard()
{
    CardPrintDesign design;
    design.caption = QStringLiteral("Stampa Scheda Noleggio");
    design.numberLabel = QStringLiteral("txtNumPedalo");
    design.itemPrefix = QString();
    design.logoPicture = picturePath(QStringLiteral("print-logo-archivio.svg"));
    design.logoSize = QSize(243, 113);
    design.logoBoxRight = 90;
    design.decorPicture = picturePath(QStringLiteral("print-fattura-archivio.svg"));
    design.decorGeometry = QRect(56, 140, 70, 70);
    return design;
}

CardPrintWindow::CardPrintWindow(const RentalKind &kind, QWidget *parent)
    : CardPrintWindow(CardPrintDesign::forKind(kind), parent)
{
}

CardPrintWindow::CardPrintWindow(const CardPrintDesign &design, QWidget *parent)
    : QDialog(parent), m_design(design), m_ui(new Ui::CardPrintWindow)
{
    build();
}

CardPrintWindow::~CardPrintWindow() = default;

void CardPrintWindow::build()
{
    // The frame and the background first: changing a window's flags re-parents it,
    // which would style every component a second time, and components made after
    // the background take it without being told of a change.
    WindowFrame::fixedWithoutButtons(this, QSize(362, 287));
    WindowFrame::verticalGradient(this, QColor(0xFF, 0xFF, 0xFF), QColor(0x3F, 0x88, 0xB8));
    m_ui->setupUi(this);
    setWindowTitle(m_design.caption);

    m_ui->txtNumOmbrellone->setObjectName(m_design.numberLabel);
    m_ui->txtNumOmbrellone->setText(m_design.numberLabel);

    // The look and the fonts are matched when the window is shown: the print
    // windows of the window set never are.
    FirstShow::run(this, [this] {
        m_ui->shpSfondo->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
        m_ui->shpSepara->setStyleSheet(QStringLiteral("background-color: #708090;"));
        m_ui->shpCopie->setStyleSheet(QStringLiteral(
            "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #3083CD);"));
        m_ui->lblTitolo->setStyleSheet(QStringLiteral("color: #A52A2A;"));
        m_ui->lblTitolo->setFont(verdana(14, true));
        for (QLabel *info : {m_ui->lblInfo01, m_ui->lblInfo02, m_ui->lblInfo03, m_ui->titCopie})
            info->setFont(verdana(12));
        m_ui->txtCopie->setFont(verdana(12, true));
        m_ui->btnAnnulla->setFont(verdana(12));
        m_ui->btnStampa->setFont(verdana(12));
        for (QLabel *data : dataLabels())
            data->setFont(verdana(10));
    });
    // The card's texts are kept in hidden labels; the page draws them itself.
    for (QLabel *data : dataLabels())
        data->hide();

    Pictures::showLater(m_ui->imgLogo01, picturePath(QStringLiteral("print-lettore.svg")));
    m_ui->imgFattura->setGeometry(m_design.decorGeometry);
    Pictures::showLater(m_ui->imgFattura, m_design.decorPicture);
    // The logo is what the page prints; the window keeps it, hidden, at its size.
    m_ui->imgLogo->resize(m_design.logoSize);
    m_ui->imgLogo->hide();

    m_ui->txtCopie->setText(QStringLiteral("1"));
    // The copies field follows the card's field rules: digits only, five at most,
    // Return on to "Stampa", a blank or odd text left as "1".
    new CardEdit(m_ui->txtCopie, FieldRules::Kind::Copies, CopiesMaxLength, m_ui->btnStampa,
                 new FocusGlow(m_ui->txtCopie, QStringLiteral("effCopie")));
    // The window opens on the first control of its tab order, the copies field unlit.
    m_ui->btnAnnulla->setFocus();

    connectGuarded(m_ui->btnStampa, &QPushButton::clicked, this, &CardPrintWindow::btnStampaClick);
    connectGuarded(m_ui->btnAnnulla, &QPushButton::clicked, this, &CardPrintWindow::btnAnnullaClick);
}

QList<QLabel *> CardPrintWindow::dataLabels() const
{
    return {m_ui->txtData,   m_ui->txtNumOmbrellone, m_ui->txtCliente,   m_ui->txtOraInizio, m_ui->txtOraFine,
            m_ui->txtTotOre, m_ui->txtTariffa,       m_ui->txtAccessori, m_ui->txtTotale,    m_ui->txtNote};
}

void CardPrintWindow::setCardTexts(const CardPrintTexts &texts)
{
    m_ui->txtData->setText(texts.data);
    m_ui->txtNumOmbrellone->setText(texts.number);
    m_ui->txtCliente->setText(texts.cliente);
    m_ui->txtOraInizio->setText(texts.oraInizio);
    m_ui->txtOraFine->setText(texts.oraFine);
    m_ui->txtTotOre->setText(texts.totOre);
    m_ui->txtTariffa->setText(texts.tariffa);
    m_ui->txtAccessori->setText(texts.accessori);
    m_ui->txtTotale->setText(texts.totale);
    m_ui->txtNote->setText(texts.note);
}

CardPrintTexts CardPrintWindow::cardTexts() const
{
    CardPrintTexts texts;
    texts.data = m_ui->txtData->text();
    texts.number = m_ui->txtNumOmbrellone->text();
    texts.cliente = m_ui->txtCliente->text();
    texts.oraInizio = m_ui->txtOraInizio->text();
    texts.oraFine = m_ui->txtOraFine->text();
    texts.totOre = m_ui->txtTotOre->text();
    texts.tariffa = m_ui->txtTariffa->text();
    texts.accessori = m_ui->txtAccessori->text();
    texts.totale = m_ui->txtTotale->text();
    texts.note = m_ui->txtNote->text();
    return texts;
}

QString CardPrintWindow::itemText() const
{
    return m_design.itemPrefix + TextFormats::trimmed(m_ui->txtNumOmbrellone->text());
}

CardPageParameters CardPrintWindow::pageParameters() const
{
    return CardPageParameters{itemText(), m_design.logoPicture, m_design.logoBoxRight};
}

void CardPrintWindow::btnStampaClick()
{
    const PrintCopies copies(m_ui->txtCopie->text(), PrintCopies::AskedIn::CopiesField);

    QPrinter printer(QPrinter::HighResolution);
    if (!PrintService::confirmPrinter(this, printer, copies))
        return; // cancelled: nothing printed, the window stays as it was

    // Once the dialog is confirmed the window closes, whether printing works or not;
    // a failure is shown after it has closed.
    std::exception_ptr failure;
    try {
        printer.setResolution(1200);
        printer.setPageOrientation(QPageLayout::Portrait);
        const CardPageParameters page = pageParameters();
        const CardPrintTexts texts = cardTexts();
        PrintService::printCopies(
            printer, copies, documentName(),
            [&](QPainter &painter, QPrinter &) { DrawCardPage(painter, page, texts); },
            "Impossibile avviare la stampa della scheda.");
    } catch (...) {
        failure = std::current_exception();
    }
    accept();
    if (failure)
        guarded(parentWidget(), [&] { std::rethrow_exception(failure); });
}

QString CardPrintWindow::documentName() const
{
    return TextFormats::trimmed(QStringLiteral("Scheda noleggio ") + itemText());
}

void CardPrintWindow::btnAnnullaClick()
{
    reject();
}
