/*
 * Builds the card for kind UmbrellaB: the base card gets that kind's row and a factory that makes
 * a TfrmStampaOmb for each print.
 */
#include "rental/umbrella_b/TfrmSchedaOmbrellone_B.h"

#include "rental/TfrmStampaOmb.h"

TfrmSchedaOmbrellone_B *frmSchedaOmbrellone_B = nullptr;

TfrmSchedaOmbrellone_B::TfrmSchedaOmbrellone_B(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::UmbrellaB),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaOmb(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_B"));
}
