/*
 * A RentalBoard for the UmbrellaD kind, whose card factory makes a TfrmSchedaOmbrellone_D parented
 * to the board.
 */
#include "boards/TfrmGruppo_D.h"

#include "rental/umbrella_d/TfrmSchedaOmbrellone_D.h"

TfrmGruppo_D *frmGruppo_D = nullptr;

TfrmGruppo_D::TfrmGruppo_D(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::UmbrellaD),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaOmbrellone_D(owner); }, parent)
{
    setObjectName(QStringLiteral("frmGruppo_D"));
}
