/*
 * Runs the credits dialog. Its title carries the maker's name, and it shows the site's short
 * address as a link. Both the link and the globe picture open the full web address.
 */
#include "app/TfrmSplash.h"

#include "app/makercontact.h"
#include "platform/misc.h"
#include "platform/selfsizinglabels.h"
#include "platform/windowframe.h"
#include "platform/messages.h"
#include "ui_TfrmSplash.h"

TfrmSplash *frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TfrmSplash)
{
    setObjectName(QStringLiteral("frmSplash"));
    m_ui->setupUi(this);
    // The title starts with a space, followed by the program name, a dash and MakerContact::Name.
    setWindowTitle(QStringLiteral(" Vizudoda Bagnolux - ") + MakerContact::Name);
    WindowFrame::fixedWithoutButtons(this, QSize(661, 473));
    // Fixed at 661 by 473 pixels with no title-bar buttons, on a gradient from white at the top to
    // dark brown at the bottom.
    WindowFrame::verticalGradient(this, Qt::white, QColor(0x35, 0x25, 0x25));

    m_ui->imgLogo->setPicture(QStringLiteral(":/pictures/avvio-crediti.svg"));
    m_ui->imgWeb->setPicture(QStringLiteral(":/pictures/avvio-globo.svg"));
    m_ui->lnkWeb->setText(MakerContact::WebText);
    WindowFrame::setFont(m_ui->lnkWeb, QStringLiteral("Tahoma"), 14);
    WindowFrame::setFont(m_ui->btnChiudi, QStringLiteral("Verdana"), 12);
    // The link is sized to its text when the dialog is shown, and the globe icon is tied to it
    // through tieIcon.
    SelfSizingLabels::fitWhenShown(m_ui->lnkWeb);
    m_ui->lnkWeb->tieIcon(m_ui->imgWeb);

    connectGuarded(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    connectGuarded(m_ui->lnkWeb, &ClickablePicture::clicked, this, &TfrmSplash::lnkWebClick);
    // The globe picture shares the link's handler.
    connectGuarded(m_ui->imgWeb, &ClickablePicture::clicked, this, &TfrmSplash::lnkWebClick);
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::btnChiudiClick()
{
    close();
}

void TfrmSplash::lnkWebClick()
{
    // Clears the link's held state, then opens the full WebAddress rather than the short WebText
    // the link displays.
    m_ui->lnkWeb->setHeld(false);
    TMisc::OpenWeb(MakerContact::WebAddress);
}
