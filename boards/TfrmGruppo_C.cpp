/*
 * A RentalBoard for the UmbrellaC kind, whose card factory makes a TfrmSchedaOmbrellone_C parented
 * to the board.
 */
#include "boards/TfrmGruppo_C.h"

#include "rental/umbrella_c/TfrmSchedaOmbrellone_C.h"

TfrmGruppo_C *frmGruppo_C = nullptr;

TfrmGruppo_C::TfrmGruppo_C(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::UmbrellaC),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaOmbrellone_C(owner); }, parent)
{
    setObjectName(QStringLiteral("frmGruppo_C"));
}
