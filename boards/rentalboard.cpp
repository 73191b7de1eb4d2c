#include "boards/rentalboard.h"

#include "platform/clickablepicture.h"
#include "platform/windowframe.h"
#include "core/inifile.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/firstshow.h"
#include "platform/statushints.h"
#include "rental/rentalcard.h"
#include "core/rentalsection.h"

#include "ui_RentalBoard.h"

#include <QCloseEvent>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QShowEvent>

namespace {

constexpr QSize IconSize(74, 42);
constexpr QSize TagSize(74, 25);

QPixmap tagPicture(const QString &word, const QColor &colour)
{
    QPixmap pixmap(TagSize);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, word);
    return pixmap;
}

} // namespace

RentalBoard::RentalBoard(const RentalKind &kind, CardFactory makeCard, QWidget *parent)
    : QWidget(parent), m_ui(new Ui::RentalBoard), m_kind(kind), m_makeCard(std::move(makeCard))
{
    m_ui->setupUi(this);
    WindowFrame::verticalGradient(this, QColor(0x57, 0xAD, 0xD1), QColor(Qt::white));
    setWindowTitle(kind.boardCaption);
    setWindowState(Qt::WindowMaximized);
    m_ui->shpSezOmbrelloni->setObjectName(kind.itemAreaName);
    m_ui->lblTitolo01->setText(kind.boardHint);
    m_ui->imgIcona->setGeometry(kind.boardIcon);
    m_ui->imgTitolo->setGeometry(kind.boardTitle);
    m_ui->lblTitolo01->move(kind.boardHint01);
    m_ui->lblTitolo02->move(kind.boardHint02);
    Pictures::showLater(m_ui->imgIcona, kind.boardIconPicture);
    Pictures::showLater(m_ui->imgTitolo, kind.boardTitlePicture);
    m_ui->panInfo->setMinimumWidth(0);
    FirstShow::styleWhenShown(this, [this] {
        // The status line grows with its text but never past the bar.
        m_ui->panInfo->setFixedWidth(m_ui->shpInfo->width() - 12);
    });

    m_hints = new StatusHints(m_ui->panInfo);
    for (QWidget *background : {static_cast<QWidget *>(this), m_ui->panContainer,
                                static_cast<QWidget *>(m_ui->shpContainer), static_cast<QWidget *>(m_ui->shpSezOmbrelloni),
                                static_cast<QWidget *>(m_ui->shpSezTitolo), static_cast<QWidget *>(m_ui->shpRicarica)})
        m_hints->blankOver(background);
    m_hints->add(m_ui->btnRicarica, ReloadHint);

    // The items and their pictures are made when the board is first shown (or
    // first asked about an item): the program creates its seven boards at start,
    // and a run opens few of them. The tags are drawn once for all items, the
    // numbered icons from the kind's one base picture.
    FirstShow::run(this, [this] {
        createItems();
        const QPixmap freePicture = tagPicture(RentalSection::Free, QColor(0x0F, 0xAD, 0x86));
        const QPixmap rentedPicture = tagPicture(RentalSection::Occupied, QColor(0xFC, 0x0C, 0x18));
        for (int n = m_kind.firstNumber; n <= m_kind.lastNumber; ++n) {
            const Item &it = *item(n);
            it.icon->setPicture(itemPicture(n));
            it.freeTag->setPicture(freePicture);
            it.rentedTag->setPicture(rentedPicture);
        }
    });

    connectGuarded(m_ui->btnRicarica, &QPushButton::clicked, this, &RentalBoard::btnRicaricaClick);
}

RentalBoard::~RentalBoard() = default;

QPixmap RentalBoard::itemPicture(int n) const
{
    // One base picture per kind, rendered once; the number painted beside it, on
    // the side and in the colour the kind's row gives.
    const bool numberLeft = m_kind.boardNumberSide == RentalKind::Side::Left;
    QPixmap pixmap(IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const int pictureWidth = m_kind.boardItemWidth;
    const int numberWidth = IconSize.width() - pictureWidth + 1;
    painter.drawPixmap(numberLeft ? IconSize.width() - pictureWidth : 0, 0,
                       Pictures::render(m_kind.boardItemPicture, QSize(pictureWidth, IconSize.height())));
    const QString number = QString::number(n);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setPixelSize(number.size() > 2 ? 13 : 17);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(m_kind.boardNumberRgb));
    painter.drawText(numberLeft ? QRect(0, 0, numberWidth, IconSize.height())
                                : QRect(pictureWidth - 1, 0, numberWidth, IconSize.height()),
                     Qt::AlignCenter, number);
    return pixmap;
}

void RentalBoard::createItems()
{
    if (!m_items.isEmpty())
        return;
    // Made on a board on screen, an item shows at once; on a hidden board it shows
    // with the board.
    const bool onScreen = m_ui->panContainer->isVisible();
    const auto make = [this, onScreen](const QString &name, const QRect &place) {
        auto *picture = new ClickablePicture(m_ui->panContainer);
        picture->setObjectName(name);
        picture->setGeometry(place);
        picture->setCursor(Qt::PointingHandCursor);
        if (onScreen)
            picture->show();
        return picture;
    };
    for (int n = m_kind.firstNumber; n <= m_kind.lastNumber; ++n) {
        const int i = n - m_kind.firstNumber;
        const QPoint at(27 + 96 * (i % 10), 136 + 96 * (i / 10));
        const QString nn = RentalKind::componentNumber(n);
        Item it;
        it.icon = make(QStringLiteral("img") + m_kind.componentWord + nn, QRect(at, IconSize));
        const QRect tagPlace(at + QPoint(0, 48), TagSize);
        // Drawing order: the red tag lies above the green one.
        it.freeTag = make(QStringLiteral("titLibero") + nn, tagPlace);
        it.rentedTag = make(QStringLiteral("titOccupato") + nn, tagPlace);
        it.rentedTag->hide();
        const QString hint = m_kind.statusFor(n);
        for (ClickablePicture *picture : {it.icon, it.freeTag, it.rentedTag}) {
            connectGuarded(picture, &ClickablePicture::clicked, this, [this, n] { itemClick(n); });
            m_hints->add(picture, hint);
        }
        m_items.append(it);
    }
    // The status bar stays above everything on the panel.
    m_ui->shpInfo->raise();
    m_ui->panInfo->raise();
}

const RentalBoard::Item *RentalBoard::item(int n) const
{
    if (!m_kind.contains(n))
        return nullptr;
    // Asking about an item makes the items, as showing the board does.
    const_cast<RentalBoard *>(this)->createItems();
    return &m_items.at(n - m_kind.firstNumber);
}

ClickablePicture *RentalBoard::itemIcon(int n) const { return item(n) ? item(n)->icon : nullptr; }
ClickablePicture *RentalBoard::freeTag(int n) const { return item(n) ? item(n)->freeTag : nullptr; }
ClickablePicture *RentalBoard::rentedTag(int n) const { return item(n) ? item(n)->rentedTag : nullptr; }
QLabel *RentalBoard::statusLine() const { return m_ui->panInfo; }

QString RentalBoard::memoryText() const
{
    return m_ui->lblMemory->text();
}

void RentalBoard::showItemState(int n, bool rented)
{
    if (const Item *it = item(n)) {
        it->rentedTag->setVisible(rented);
        it->freeTag->setVisible(!rented);
    }
}

bool RentalBoard::showsRented(int n) const
{
    const Item *it = item(n);
    return it && !it->rentedTag->isHidden();
}


void RentalBoard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void RentalBoard::closeEvent(QCloseEvent *event)
{
    event->accept();
    FormClose();
}

void RentalBoard::readStates()
{
    // One read of the whole file; the board never writes it.
    const IniFile ini = IniFile::load(RentalFile::path());
    QList<bool> rented;
    for (int n = m_kind.firstNumber; n <= m_kind.lastNumber; ++n)
        rented.append(RentalSection::isRented(ini, m_kind.sectionName(n)));
    for (int n = m_kind.firstNumber; n <= m_kind.lastNumber; ++n)
        showItemState(n, rented.at(n - m_kind.firstNumber));
}

void RentalBoard::FormShow()
{
    readStates();
}

void RentalBoard::btnRicaricaClick()
{
    readStates();
    Messages::information(this, ReloadedText);
}

std::unique_ptr<RentalCard> RentalBoard::prepareCard(int n)
{
    m_ui->lblMemory->setText(QString::number(n));
    std::unique_ptr<RentalCard> card(m_makeCard(this));
    card->setBoard(this);
    card->numberLabel()->setText(QString::number(n));
    card->stateLabel()->setText(showsRented(n) ? RentalSection::Occupied : RentalSection::Free);
    return card;
}

void RentalBoard::itemClick(int n)
{
    const std::unique_ptr<RentalCard> card = prepareCard(n);
    card->exec();
}

void RentalBoard::FormClose()
{
    // The start menu comes up first, then the board goes: there is never a moment
    // without a window of the program on screen.
    emit closed();
    hide();
}
