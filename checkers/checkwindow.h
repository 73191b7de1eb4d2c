#pragma once

#include "core/checkrules.h"

#include <QDialog>
#include <QRect>
#include <QScopedPointer>

namespace Ui { class CheckWindow; }
class QKeyEvent;
class QLineEdit;

// What tells one check window from the others: its names, texts, banner and the
// places of its components (relative to the centred panel). Everything else is
// the one frame below.
struct CheckFrame
{
    CheckRules::Checker checker;
    QString objectName;  // of the window: frmCarta, ...
    QString caption;
    QString fieldName;   // txtNumero, txtCodFisc, txtIban, txtPartitaIva
    QString instruction; // lblTitolo
    QString banner;      // imgLogo's picture
    QSize client;
    QSize panel;
    QRect container;     // shpContainer
    QPoint instructionAt;
    QRect band;          // shpCodFisc, behind the field and "Controlla"
    QRect logo;
    QRect field;
    QPoint controllaAt;
    QPoint chiudiAt;

    static const CheckFrame &get(CheckRules::Checker checker);
};

// The check-window frame: a banner, an instruction, one field, "Controlla" and
// "Chiudi". The field takes its keys and limit from the checker's rules;
// "Controlla" shows the answer and closes the window, except after a warning that
// the text cannot be checked yet. The window is created once and closing only hides
// it, so it shows its last text when it opens again. It reads and writes no file.
//
// Each checker is a thin named class that passes its row.
class CheckWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CheckWindow(const CheckFrame &frame, QWidget *parent = nullptr);
    ~CheckWindow() override;

    const CheckFrame &frame() const { return m_frame; }
    QLineEdit *field() const;

    // Opens the window modally, centred on the screen, and returns when it closes.
    void openModal();

    // Handlers.
    void FormShow();
    // The field's KeyDown: true when the key is kept from the field.
    bool fieldKeyDown(QKeyEvent *event);
    void fieldKeyUp();
    void fieldExit();
    void btnControllaClick();
    void btnChiudiClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setFieldText(const QString &text);

    QScopedPointer<Ui::CheckWindow> m_ui;
    const CheckFrame &m_frame;
};
