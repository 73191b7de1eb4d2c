#pragma once

#include "rental/cardprinttexts.h"

#include <QSizeF>
#include <QString>

class QPainter;

// What one card print puts on the page besides the card's texts. Every card print
// (the four umbrella groups, canoes, pedal boats, jet skis, the archived card)
// draws the same page and differs only in these.
struct CardPageParameters
{
    QString itemText;          // printed after "BENE NOLEGGIATO:  ": "Ombrellone n. 7"
    QString logoPicture;       // file or resource of the logo; SVG is drawn as vectors
    double logoBoxRight = 70;  // right edge of the logo box, page units
};

// The page is laid out in page units: 200.5 across the printable width, the two
// copies reaching down to 274.
inline constexpr double CardPageWidthUnits = 200.5;
inline constexpr double CardPageHeightUnits = 276.0; // the renter's frame at 274 and its line

// The page unit in device pixels for a printable area of `pageSize` device pixels:
// the width divided by 200.5, made smaller when the page is too short for both
// copies (Letter), so the renter's copy is never cut off.
double cardPageUnit(const QSizeF &pageSize);

// Draws one card page: the customer's copy above, the cut line, the renter's copy
// below. `unit` is the page unit in device pixels, `pageSize` the printable area in
// device pixels. It neither begins nor ends a document and adds no page. The
// texts are trimmed again here; `texts.number` is not used (the item text carries
// it). The footer takes today's date and the time from Clock as each copy's footer
// is drawn.
void DrawCardPage(QPainter &painter, double unit, const QSizeF &pageSize,
                  const CardPageParameters &page, const CardPrintTexts &texts);

// The same on the whole paint device of `painter` (a printer's printable page).
void DrawCardPage(QPainter &painter, const CardPageParameters &page, const CardPrintTexts &texts);
