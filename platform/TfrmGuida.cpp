/*
 * Builds the help dialog: a fixed-size window with a gradient, two pictures and a text, and fonts
 * that are set only when it is first shown. showHelp creates the dialog, fills in the title and
 * text, runs it modally and frees it once it closes. The "Chiudi" button ends that modal run. A
 * click on the link or on the PDF picture opens the manual beside the program.
 */
#include "platform/TfrmGuida.h"

#include "platform/misc.h"
#include "platform/firstshow.h"
#include "platform/selfsizinglabels.h"
#include "platform/windowframe.h"
#include "core/programfolder.h"
#include "platform/messages.h"
#include "ui_TfrmGuida.h"

#include <memory>

TfrmGuida *frmGuida = nullptr;

TfrmGuida::TfrmGuida(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TfrmGuida)
{
    setObjectName(QStringLiteral("frmGuida"));
    m_ui->setupUi(this);
    WindowFrame::fixedWithoutButtons(this, QSize(670, 572));
    WindowFrame::verticalGradient(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));

    m_ui->imgLogo->setPicture(QStringLiteral(":/pictures/avvio-guida-logo.svg"));
    m_ui->imgPDF->setPicture(QStringLiteral(":/pictures/avvio-pdf.svg"));
    // The fonts are matched when the window is shown: the help window of the
    // window set never is.
    FirstShow::run(this, [this] {
        WindowFrame::setFont(m_ui->lblTitolo, QStringLiteral("Arial"), 16, true);
        WindowFrame::setFont(m_ui->txtGuida, QStringLiteral("Verdana"), 12, true);
        WindowFrame::setFont(m_ui->lnkWeb, QStringLiteral("Tahoma"), 14);
        WindowFrame::setFont(m_ui->btnChiudi, QStringLiteral("Verdana"), 12);
        SelfSizingLabels::fit(m_ui->lnkWeb);
    });
    m_ui->lnkWeb->tieIcon(m_ui->imgPDF);
    // "Chiudi" is first in the tab order, so the window opens with it ready for
    // Return; the text follows it.
    m_ui->btnChiudi->setFocus();

    connectGuarded(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    // The link and the PDF picture go to the same handler, so a click on either opens the manual.
    connectGuarded(m_ui->lnkWeb, &ClickablePicture::clicked, this, &TfrmGuida::lnkWebClick);
    connectGuarded(m_ui->imgPDF, &ClickablePicture::clicked, this, &TfrmGuida::lnkWebClick);
}

TfrmGuida::~TfrmGuida() = default;

void TfrmGuida::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs after the base class has shown the window, and on every show, so the window is
    // centred again each time it appears.
    WindowFrame::centreOnScreen(this);
}

void TfrmGuida::setHelp(const QString &title, const QString &text)
{
    m_ui->lblTitolo->setText(title);
    m_ui->txtGuida->setPlainText(text);
}

void TfrmGuida::showHelp(QWidget *owner, const QString &title, const QString &text)
{
    // The unique_ptr deletes the dialog when showHelp returns, after exec's modal loop has ended;
    // deleting it detaches it from `owner`, so the owner will not delete it a second time.
    const auto help = std::make_unique<TfrmGuida>(owner);
    help->setHelp(title, text);
    help->exec();
}

QString TfrmGuida::joinParagraphs(const QStringList &paragraphs)
{
    // For example {"A", "B"} gives "A\r\n\r\nB"; a single paragraph comes back unchanged, and an
    // empty list gives an empty string.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

void TfrmGuida::btnChiudiClick()
{
    // The dialog is run through exec, so closing it ends the modal loop and showHelp goes on to
    // free it.
    close();
}

void TfrmGuida::lnkWebClick()
{
    m_ui->lnkWeb->setHeld(false);
    TMisc::OpenFile(this, ProgramFolder::file(QStringLiteral("Guida.pdf")));
}
