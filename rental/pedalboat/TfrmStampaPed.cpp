/*
 * The pedal-boat card's print window: the shared print design for that kind.
 */
#include "rental/pedalboat/TfrmStampaPed.h"

TfrmStampaPed *frmStampaPed = nullptr;

TfrmStampaPed::TfrmStampaPed(QWidget *parent)
    : CardPrintWindow(RentalKind::get(RentalKind::Id::PedalBoat), parent)
{
    setObjectName(QStringLiteral("frmStampaPed"));
}
