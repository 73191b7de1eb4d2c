/*
 * A RentalBoard for the Canoe kind, whose card factory makes a TfrmSchedaCanoa parented to the
 * board.
 */
#include "boards/canoe/TfrmCanoe.h"

#include "rental/canoe/TfrmSchedaCanoa.h"

TfrmCanoe *frmCanoe = nullptr;

TfrmCanoe::TfrmCanoe(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::Canoe),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaCanoa(owner); }, parent)
{
    setObjectName(QStringLiteral("frmCanoe"));
}
