/*
 * Runs the about dialog, which shows a logo and the maker's e-mail address as a link. Both the
 * link and the envelope picture start a new e-mail with a fixed subject and body. The dialog is
 * centred on screen each time it is shown.
 */
#include "app/TfrmInfo.h"

#include "app/makercontact.h"
#include "platform/misc.h"
#include "platform/selfsizinglabels.h"
#include "platform/windowframe.h"
#include "platform/messages.h"
#include "ui_TfrmInfo.h"

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TfrmInfo)
{
    setObjectName(QStringLiteral("frmInfo"));
    m_ui->setupUi(this);
    // Fixed at 473 by 579 pixels with no title-bar buttons, on a gradient from black at the top to
    // white at the bottom.
    WindowFrame::fixedWithoutButtons(this, QSize(473, 579));
    WindowFrame::verticalGradient(this, Qt::black, Qt::white);

    m_ui->imgLogo->setPicture(QStringLiteral(":/pictures/avvio-info-logo.svg"));
    m_ui->imgEmail->setPicture(QStringLiteral(":/pictures/avvio-busta.svg"));
    m_ui->lnkWeb->setText(MakerContact::EmailAddress);
    WindowFrame::setFont(m_ui->lnkWeb, QStringLiteral("Tahoma"), 14);
    WindowFrame::setFont(m_ui->btnChiudi, QStringLiteral("Verdana"), 12);
    // The link is sized to its text when the dialog is shown, and the envelope icon is tied to it
    // through tieIcon.
    SelfSizingLabels::fitWhenShown(m_ui->lnkWeb);
    m_ui->lnkWeb->tieIcon(m_ui->imgEmail);

    connectGuarded(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    connectGuarded(m_ui->lnkWeb, &ClickablePicture::clicked, this, &TfrmInfo::lnkWebClick);
    // The envelope picture shares the link's handler, so clicking either starts the same e-mail.
    connectGuarded(m_ui->imgEmail, &ClickablePicture::clicked, this, &TfrmInfo::lnkWebClick);
}

TfrmInfo::~TfrmInfo() = default;

void TfrmInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    WindowFrame::centreOnScreen(this);
}

void TfrmInfo::btnChiudiClick()
{
    close();
}

void TfrmInfo::lnkWebClick()
{
    // Clears the link's held state before handing the address over to the system.
    m_ui->lnkWeb->setHeld(false);
    // The mail link is built from the address, subject and body in MakerContact, then opened
    // through TMisc::Open.
    TMisc::Open(TMisc::mailLink(MakerContact::EmailAddress, MakerContact::MailSubject, MakerContact::MailBody));
}
