/*
 * A RentalBoard for the UmbrellaA kind, whose card factory makes a TfrmSchedaOmbrellone parented
 * to the board.
 */
#include "boards/TfrmGruppo_A.h"

#include "rental/TfrmSchedaOmbrellone.h"

TfrmGruppo_A *frmGruppo_A = nullptr;

TfrmGruppo_A::TfrmGruppo_A(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::UmbrellaA),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaOmbrellone(owner); }, parent)
{
    setObjectName(QStringLiteral("frmGruppo_A"));
}
