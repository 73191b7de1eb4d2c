/*
 * Runs the umbrella group menu, with four group pictures and buttons, a help picture and an exit
 * picture. A group's button or picture writes that group's word into the hidden lblMemory and
 * closes the window. FormClose, reached from closeEvent, reads the word back and resets the label
 * to ToStart. It then emits groupChosen for a matching group, or closed otherwise. Each picture is
 * set through Pictures::showLater, and each group picture is drawn from one beach picture with its
 * range painted over it.
 */
#include "boards/TfrmMenuOmbrelloni.h"

#include "platform/TfrmGuida.h"
#include "platform/helptexts.h"
#include "platform/clickablepicture.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/firstshow.h"
#include "platform/windowframe.h"
#include "core/textformats.h"

#include "ui_TfrmMenuOmbrelloni.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

TfrmMenuOmbrelloni *frmMenuOmbrelloni = nullptr;

namespace {

// Holds no group word, so a close that leaves this in lblMemory ends in closed().
const QString ToStart = QStringLiteral("avvio");
// FormClose matches these words exactly after trimming, so they must stay in step with the table
// in FormClose.
const QString ToGroupA = QStringLiteral("Ombrelloni_Gruppo_A");
const QString ToGroupB = QStringLiteral("Ombrelloni_Gruppo_B");
const QString ToGroupC = QStringLiteral("Ombrelloni_Gruppo_C");
const QString ToGroupD = QStringLiteral("Ombrelloni_Gruppo_D");

} // namespace

const QString TfrmMenuOmbrelloni::HelpTitle = QStringLiteral("Vizudoda noleggio attrezzature da spiaggia.");

// The menu's own paragraph comes first, followed by the shared rental-desk paragraphs from
// HelpTexts.
const QString TfrmMenuOmbrelloni::HelpText = TfrmGuida::joinParagraphs(QStringList{
    QStringLiteral("Vizudoda Bagnolux consente di gestire contemporaneamente il noleggio di 200 ombrelloni, 50 canoe, 50 pedalò e 50 moto d'acqua. "
                   "L'addetto al noleggio avrà sempre a portata di mano il quadro della situazione relativa alle attrezzature noleggiate e disponibili. "
                   "Nel momento in cui si presenta un cliente per noleggiare un ombrellone, una canoa, un pedalò o una moto d'acqua, basterà dare un'occhiata "
                   "alla schermata con le icone raffiguranti le attrezzature dello stabilimento balneare e si saprà all'istante quale di queste è disponibile.")
} + HelpTexts::rentalDesk());

TfrmMenuOmbrelloni::TfrmMenuOmbrelloni(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmMenuOmbrelloni)
{
    m_ui->setupUi(this);
    WindowFrame::verticalGradient(this, QColor(0x7C, 0xB2, 0xC8), QColor(Qt::white));
    setObjectName(QStringLiteral("frmMenuOmbrelloni"));
    setWindowState(Qt::WindowMaximized);
    FirstShow::styleWhenShown(this);
    const QString p = QStringLiteral(":/pictures/board-menu-");
    Pictures::showLater(m_ui->imgOmbrellone, p + QStringLiteral("ombrellone.svg"));
    Pictures::showLater(m_ui->imgTitolo, p + QStringLiteral("titolo.svg"));
    Pictures::showLater(m_ui->imgSdraio, p + QStringLiteral("sdraio.svg"));
    Pictures::showLater(m_ui->imgGuida, p + QStringLiteral("guida.svg"));
    Pictures::showLater(m_ui->imgEsci, p + QStringLiteral("esci.svg"));
    // Each group gets the same picture, and only the painted range differs.
    paintGroupPicture(m_ui->imgGruppo_A, QStringLiteral("1-50"));
    paintGroupPicture(m_ui->imgGruppo_B, QStringLiteral("51-100"));
    paintGroupPicture(m_ui->imgGruppo_C, QStringLiteral("101-150"));
    paintGroupPicture(m_ui->imgGruppo_D, QStringLiteral("151-200"));

    // Both the button and the picture of a group lead to the same handler, so either one makes the
    // same choice.
    connectGuarded(m_ui->btnGruppo_A, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_AClick);
    connectGuarded(m_ui->imgGruppo_A, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_AClick);
    connectGuarded(m_ui->btnGruppo_B, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_BClick);
    connectGuarded(m_ui->imgGruppo_B, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_BClick);
    connectGuarded(m_ui->btnGruppo_C, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_CClick);
    connectGuarded(m_ui->imgGruppo_C, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_CClick);
    connectGuarded(m_ui->btnGruppo_D, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_DClick);
    connectGuarded(m_ui->imgGruppo_D, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_DClick);
    connectGuarded(m_ui->imgEsci, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::imgEsciClick);
    connectGuarded(m_ui->imgGuida, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::imgGuidaClick);
}

TfrmMenuOmbrelloni::~TfrmMenuOmbrelloni() = default;

void TfrmMenuOmbrelloni::paintGroupPicture(QLabel *picture, const QString &range)
{
    // The same beach picture for every group, its range in large white figures.
    picture->setScaledContents(true);
    // The lambda reads picture->size() when it runs, not now, so the pixmap matches the label's
    // size at that moment. Scaled contents stretch it if the label resizes later.
    Pictures::showLater(picture, [picture, range] { return groupPicture(picture->size(), range); });
}

QPixmap TfrmMenuOmbrelloni::groupPicture(const QSize &size, const QString &range)
{
    QPixmap pixmap = Pictures::render(QStringLiteral(":/pictures/board-menu-spiaggia.svg"), size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setPixelSize(34);
    painter.setFont(font);
    // A translucent black copy, offset 2 px right and down, is drawn first as a shadow. The white
    // text drawn next lies on top of it.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(QRect(14, 8, 280, 44), Qt::AlignLeft | Qt::AlignVCenter, range);
    painter.setPen(Qt::white);
    painter.drawText(QRect(12, 6, 280, 44), Qt::AlignLeft | Qt::AlignVCenter, range);
    painter.end();
    return pixmap;
}


// Nothing is decided here. The choice only takes effect in FormClose, which close() reaches
// through closeEvent.
void TfrmMenuOmbrelloni::choose(const QString &destination)
{
    m_ui->lblMemory->setText(destination);
    close();
}

void TfrmMenuOmbrelloni::btnGruppo_AClick() { choose(ToGroupA); }
void TfrmMenuOmbrelloni::btnGruppo_BClick() { choose(ToGroupB); }
void TfrmMenuOmbrelloni::btnGruppo_CClick() { choose(ToGroupC); }
void TfrmMenuOmbrelloni::btnGruppo_DClick() { choose(ToGroupD); }

void TfrmMenuOmbrelloni::imgEsciClick()
{
    // This close leaves lblMemory at ToStart from the last reset, so FormClose emits closed().
    close();
}

void TfrmMenuOmbrelloni::imgGuidaClick()
{
    TfrmGuida::showHelp(this, HelpTitle, HelpText);
}

void TfrmMenuOmbrelloni::closeEvent(QCloseEvent *event)
{
    // The close is always accepted, and FormClose does the routing.
    event->accept();
    FormClose();
}

void TfrmMenuOmbrelloni::FormClose()
{
    // Example: after btnGruppo_BClick the label holds Ombrelloni_Gruppo_B, which matches the
    // second entry below, so groupChosen(UmbrellaB) is emitted.
    const QString destination = TextFormats::trimmed(m_ui->lblMemory->text());
    // Hiding here also covers a direct call to FormClose that does not come through closeEvent.
    hide();
    // The label is reset before either signal, so a handler that reopens the menu finds no stale
    // choice. A later exit then leads back to the start menu.
    m_ui->lblMemory->setText(ToStart);
    // The references bind to the namespace constants, which outlive this array.
    const std::pair<const QString &, RentalKind::Id> groups[] = {
        {ToGroupA, RentalKind::Id::UmbrellaA},
        {ToGroupB, RentalKind::Id::UmbrellaB},
        {ToGroupC, RentalKind::Id::UmbrellaC},
        {ToGroupD, RentalKind::Id::UmbrellaD},
    };
    for (const auto &[word, group] : groups) {
        if (destination == word) {
            emit groupChosen(group);
            return;
        }
    }
    // The text is empty, ToStart or any other unmatched word.
    emit closed();
}
