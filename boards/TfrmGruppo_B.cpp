/*
 * A RentalBoard for the UmbrellaB kind, whose card factory makes a TfrmSchedaOmbrellone_B parented
 * to the board.
 */
#include "boards/TfrmGruppo_B.h"

#include "rental/umbrella_b/TfrmSchedaOmbrellone_B.h"

TfrmGruppo_B *frmGruppo_B = nullptr;

TfrmGruppo_B::TfrmGruppo_B(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::UmbrellaB),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaOmbrellone_B(owner); }, parent)
{
    setObjectName(QStringLiteral("frmGruppo_B"));
}
