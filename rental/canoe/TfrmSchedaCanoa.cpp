/*
 * Builds the rental card for the Canoe kind, with a factory that creates a TfrmStampaCan print
 * window parented to the widget it is given.
 */
#include "rental/canoe/TfrmSchedaCanoa.h"

#include "rental/canoe/TfrmStampaCan.h"

TfrmSchedaCanoa *frmSchedaCanoa = nullptr;

TfrmSchedaCanoa::TfrmSchedaCanoa(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::Canoe),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaCan(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaCanoa"));
}
