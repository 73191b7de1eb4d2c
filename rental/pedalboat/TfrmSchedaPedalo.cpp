/*
 * Binds the shared rental card to the pedal-boat kind.
 */
#include "rental/pedalboat/TfrmSchedaPedalo.h"

#include "rental/pedalboat/TfrmStampaPed.h"

TfrmSchedaPedalo *frmSchedaPedalo = nullptr;

TfrmSchedaPedalo::TfrmSchedaPedalo(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::PedalBoat),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaPed(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaPedalo"));
}
