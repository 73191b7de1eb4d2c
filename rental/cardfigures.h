#pragma once

#include "core/cardfields.h"

class QWidget;

// The card's fields on a window, found by the object names of the field table, in
// an edit or a label alike. The rental card and the archive window's card page
// show the same fields under the same names, so they share the hand-over, the
// hours and amount computations and the two clock pictures.
namespace CardFigureFields {

// A field's text; empty for a name the window does not have.
QString text(const QWidget *page, const QString &objectName);
// Sets a field's text; a name the window does not have is passed over.
void setText(QWidget *page, const QString &objectName, const QString &text);
// The window's side of the field table's hand-over.
CardFields::ReadText reader(const QWidget *page);
CardFields::WriteText writer(QWidget *page);

// "Totale ore" and "Totale dovuto": the figures computed and shown again; when the
// start lies after the end, the focus goes to the start hour.
void computeHours(QWidget *page);
void computeAmount(QWidget *page);
// The clock pictures: the clock's hour and minutes into the start or end time.
void startNow(QWidget *page);
void endNow(QWidget *page);

} // namespace CardFigureFields
