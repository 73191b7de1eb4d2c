/*
 * A RentalBoard for the PedalBoat kind, whose card factory makes a TfrmSchedaPedalo parented to
 * the board.
 */
#include "boards/pedalboat/TfrmPedalo.h"

#include "rental/pedalboat/TfrmSchedaPedalo.h"

TfrmPedalo *frmPedalo = nullptr;

TfrmPedalo::TfrmPedalo(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::PedalBoat),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaPedalo(owner); }, parent)
{
    setObjectName(QStringLiteral("frmPedalo"));
}
