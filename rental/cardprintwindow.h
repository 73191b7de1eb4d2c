#pragma once

#include "rental/cardpage.h"
#include "rental/cardprinttexts.h"
#include "core/rentalkind.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QScopedPointer>
#include <QSize>

class FocusGlow;
class QKeyEvent;
class QLabel;
class QPrinter;
namespace Ui { class CardPrintWindow; }

// What one card print window shows and prints besides the card's texts. A kind's
// print takes `forKind`; the archived-card print changes the caption, the item
// label (its text is then the whole item text), the pictures and the logo box.
struct CardPrintDesign
{
    QString caption;           // "Stampa Scheda Noleggio Ombrellone"
    QString numberLabel;       // hidden item label: "txtNumOmbrellone"
    QString itemPrefix;        // printed before the trimmed item label: "Ombrellone n. "
    QString logoPicture;       // imgLogo, printed in both logo boxes
    QSize logoSize;            // imgLogo's size in pixels
    double logoBoxRight = 70;  // right edge of the printed logo box, page units
    QString decorPicture;      // imgFattura, shown on the window
    QRect decorGeometry;       // imgFattura's place on the window

    static CardPrintDesign forKind(const RentalKind &kind);
    // The print of a card of the archive: any kind, the item text as archived.
    static CardPrintDesign archivedCard();
};

// The print window of a rental card: one design for every kind. The card creates
// it, hands over its texts (setCardTexts), shows it modally and frees it. The
// window asks for a number of copies, runs the print dialog and prints the card
// page once per copy, each copy a print job of its own, then closes itself.
class CardPrintWindow : public QDialog
{
    Q_OBJECT
public:
    // A kind's card print.
    CardPrintWindow(const RentalKind &kind, QWidget *parent = nullptr);
    // Any other card print, the archived card's among them.
    explicit CardPrintWindow(const CardPrintDesign &design, QWidget *parent = nullptr);
    ~CardPrintWindow() override;

    // Fills the ten hidden data labels (the item label with `texts.number`).
    void setCardTexts(const CardPrintTexts &texts);
    // The ten hidden data labels as they stand: what gets printed.
    CardPrintTexts cardTexts() const;

    const CardPrintDesign &design() const { return m_design; }
    // What the page prints after "BENE NOLEGGIATO:  ".
    QString itemText() const;
    // The page as this window prints it.
    CardPageParameters pageParameters() const;
    // The name of its print jobs in the printer's queue: "Scheda noleggio Canoa n. 3".
    QString documentName() const;

    void btnStampaClick();
    void btnAnnullaClick();

private:
    void build();
    // The ten hidden labels that hold the card's texts.
    QList<QLabel *> dataLabels() const;

    CardPrintDesign m_design;
    QScopedPointer<Ui::CardPrintWindow> m_ui;
};
