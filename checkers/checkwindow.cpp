/*
 * Builds every check window from one row of a fixed table: the row gives names, texts, banner and
 * geometry, and the shared form, gradient, fonts and key handling are the same for all four. Keys
 * in the field go through CheckRules in three places: key-down may keep a key out, key-up and
 * leaving the field rewrite the text, and "Controlla" asks for a verdict and shows it. The rows
 * are static, so a window can hold a reference to its own row for as long as it lives.
 */
#include "checkers/checkwindow.h"

#include "platform/editbehaviour.h"
#include "platform/firstshow.h"
#include "platform/messages.h"
#include "platform/selfsizinglabels.h"
#include "platform/windowframe.h"
#include "ui_CheckWindow.h"

#include <QKeyEvent>
#include <QShowEvent>

using CheckRules::Checker;

namespace {

// The tax code and VAT windows share their sizes; the IBAN window is wider and
// taller, with a higher banner.
const CheckFrame Frames[] = {
    {Checker::Carta, QStringLiteral("frmCarta"), QStringLiteral(" Controllo carta di credito"),
     QStringLiteral("txtNumero"),
     QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
     QStringLiteral(":/pictures/check-carta.svg"),
     QSize(519, 254), QSize(490, 222), QRect(8, 8, 473, 169), QPoint(16, 95), QRect(16, 118, 457, 50),
     QRect(16, 16, 457, 73), QRect(26, 128, 271, 28), QPoint(304, 128), QPoint(186, 184)},
    {Checker::CodFisc, QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"),
     QStringLiteral("txtCodFisc"),
     QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
     QStringLiteral(":/pictures/check-codfisc.svg"),
     QSize(478, 254), QSize(453, 222), QRect(8, 8, 437, 169), QPoint(16, 95), QRect(16, 118, 421, 50),
     QRect(16, 16, 421, 73), QRect(26, 128, 233, 28), QPoint(268, 128), QPoint(170, 184)},
    {Checker::Iban, QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"),
     QStringLiteral("txtIban"),
     QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
     QStringLiteral(":/pictures/check-iban.svg"),
     QSize(608, 270), QSize(577, 238), QRect(8, 8, 561, 185), QPoint(16, 111), QRect(16, 134, 545, 50),
     QRect(16, 16, 545, 85), QRect(26, 144, 359, 28), QPoint(392, 144), QPoint(232, 200)},
    {Checker::PartitaIva, QStringLiteral("frmPartitaIva"), QStringLiteral(" Controllo partita IVA"),
     QStringLiteral("txtPartitaIva"),
     QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
     QStringLiteral(":/pictures/check-partitaiva.svg"),
     QSize(480, 254), QSize(453, 222), QRect(8, 8, 437, 169), QPoint(16, 95), QRect(16, 118, 421, 50),
     QRect(16, 16, 421, 73), QRect(26, 128, 233, 28), QPoint(268, 128), QPoint(170, 184)},
};

// Both buttons have these sizes in every window; only their positions come from the row.
const QSize ButtonControlla(160, 28);
const QSize ButtonChiudi(116, 28);

} // namespace

// A linear search over the four static rows; the returned reference stays valid for the whole run,
// which CheckWindow relies on when it stores m_frame. Every Checker value is expected to have a
// row, and the end of the loop is marked as unreachable.
const CheckFrame &CheckFrame::get(Checker checker)
{
    for (const CheckFrame &frame : Frames) {
        if (frame.checker == checker)
            return frame;
    }
    Q_UNREACHABLE();
}

CheckWindow::CheckWindow(const CheckFrame &frame, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::CheckWindow), m_frame(frame)
{
    m_ui->setupUi(this);
    setObjectName(frame.objectName);
    setWindowTitle(frame.caption);
    WindowFrame::fixedWithoutButtons(this, frame.client);
    WindowFrame::verticalGradient(this, QColor(0x19, 0x19, 0x70), Qt::white);

    m_ui->panContainer->setFixedSize(frame.panel);
    m_ui->shpContainer->setGeometry(frame.container);
    m_ui->shpCodFisc->setGeometry(frame.band);
    m_ui->imgLogo->setGeometry(frame.logo);
    m_ui->imgLogo->setPicture(frame.banner);
    // The field gets its name from the row (txtNumero, txtIban, ...), replacing the single name it
    // has in the shared form.
    m_ui->txtCampo->setObjectName(frame.fieldName);
    m_ui->txtCampo->setGeometry(frame.field);
    m_ui->btnControlla->setGeometry(QRect(frame.controllaAt, ButtonControlla));
    m_ui->btnChiudi->setGeometry(QRect(frame.chiudiAt, ButtonChiudi));

    m_ui->lblTitolo->setText(frame.instruction);
    m_ui->lblTitolo->move(frame.instructionAt);
    // The fonts are matched when the window is first shown: the program creates
    // the four check windows at start, and most runs never open one.
    FirstShow::run(this, [this] {
        WindowFrame::setFont(m_ui->lblTitolo, QStringLiteral("Arial"), 12);
        SelfSizingLabels::fit(m_ui->lblTitolo);
        WindowFrame::setFont(m_ui->txtCampo, QStringLiteral("Courier New"), 20, true);
        WindowFrame::setFont(m_ui->btnControlla, QStringLiteral("Verdana"), 12);
        WindowFrame::setFont(m_ui->btnChiudi, QStringLiteral("Verdana"), 12);
    });

    // The handlers keep the text within its limit; the edit itself takes any
    // length, so a character typed into a full field is there until the key is
    // released.
    m_ui->txtCampo->setMaxLength(32767);
    // The field does not glow; Return goes on to "Controlla".
    EditBehaviour::Hooks hooks;
    hooks.successor = m_ui->btnControlla;
    // The hook wants true to keep the key from the field; fieldKeyDown gives that answer.
    hooks.keyDown = [this](QKeyEvent *event) { return fieldKeyDown(event); };
    hooks.keyUp = [this] { fieldKeyUp(); };
    hooks.exit = [this] { fieldExit(); };
    new EditBehaviour(m_ui->txtCampo, std::move(hooks));

    connectGuarded(m_ui->btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connectGuarded(m_ui->btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
}

CheckWindow::~CheckWindow() = default;

QLineEdit *CheckWindow::field() const
{
    return m_ui->txtCampo;
}

// exec() runs a local event loop and returns only when the dialog closes; the non-spontaneous show
// it triggers centres the window and focuses the field.
void CheckWindow::openModal()
{
    exec();
}

void CheckWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they neither move the window back to the centre nor run FormShow.
    if (event->spontaneous())
        return;
    WindowFrame::centreOnScreen(this);
    FormShow();
}

void CheckWindow::keyPressEvent(QKeyEvent *event)
{
    // The window closes only through "Chiudi" and after a result.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepting Escape here keeps QDialog from handling it as reject, which would close the
        // window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CheckWindow::FormShow()
{
    // The field keeps the text of the last check.
    m_ui->txtCampo->setFocus(Qt::OtherFocusReason);
}

bool CheckWindow::fieldKeyDown(QKeyEvent *event)
{
    // The result is inverted: CheckRules says whether the key may reach the field, while the hook
    // returns true to keep it out.
    return !CheckRules::keyReachesField(m_frame.checker, event->key(), event->text());
}

void CheckWindow::fieldKeyUp()
{
    // Runs after each key release, so the rules can reformat or shorten what the unlimited edit
    // accepted; for example, a character typed into a full field is dropped at this point.
    setFieldText(CheckRules::afterKeyUp(m_frame.checker, m_ui->txtCampo->text()));
}

void CheckWindow::fieldExit()
{
    // Runs when the focus leaves the field, so the text gets its final form even if "Controlla" is
    // never pressed.
    setFieldText(CheckRules::onExit(m_frame.checker, m_ui->txtCampo->text()));
}

void CheckWindow::btnControllaClick()
{
    // The verdict decides both the kind of box and whether the window stays open; when it stays,
    // the focus goes back to the field for a corrected entry.
    const CheckRules::Verdict verdict = CheckRules::verdict(m_frame.checker, m_ui->txtCampo->text());
    if (verdict.isWarning())
        Messages::warning(this, verdict.text);
    else
        Messages::information(this, verdict.text);
    if (!verdict.closesWindow()) {
        m_ui->txtCampo->setFocus(Qt::OtherFocusReason);
        return;
    }
    close();
}

void CheckWindow::btnChiudiClick()
{
    close();
}

void CheckWindow::setFieldText(const QString &text)
{
    // Skipping an unchanged text matters because QLineEdit::setText moves the cursor to the end
    // and clears the undo history, which would happen on every key release.
    if (text != m_ui->txtCampo->text())
        m_ui->txtCampo->setText(text);
}
