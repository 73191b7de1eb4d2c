#pragma once

#include <QString>

// The hours and amount computation of a rental card, over the card's texts. The
// card and the archive window copy their fields in, call these and copy back.
struct CardFigures
{
    QString oreInizio;
    QString minInizio;
    QString oreFine;
    QString minFine;
    QString totOre;
    QString tariffa;
    QString accessori;
    QString totale;
};

namespace Computation {

struct Outcome
{
    // The start lies after the end: the card puts the focus on the start hour.
    bool focusStartHour = false;
};

// Normalises the four time fields and sets the total hours (rounded to two
// decimals; 0 when the start lies after the end). On a time that is not a number
// the four times become "00" and the total hours keep their text.
Outcome computeHours(CardFigures &figures);

// Runs computeHours, then sets the amount due. The rate and extra costs are first
// brought to the two decimals they are stored with, and the amount is computed
// from those, to the cent: rate x hours + extra costs, rounded half up. So the
// amount always follows from the stored rate and extra costs, and a second press
// changes nothing. On a text that is not a number the rate, hours, extra
// costs and amount go back to "0,00", "0", "0,00", "0,00".
Outcome computeAmount(CardFigures &figures);

// One time field as the hours computation normalises it; `limit` is 23 for hours
// and 59 for minutes. Throws ConversionError.
QString normaliseTimeField(const QString &text, int limit);

} // namespace Computation
