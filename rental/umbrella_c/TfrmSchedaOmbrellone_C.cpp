/*
 * Builds the card for kind UmbrellaC, passing its row to the base card along with a factory that
 * makes a TfrmStampaOmb print window.
 */
#include "rental/umbrella_c/TfrmSchedaOmbrellone_C.h"

#include "rental/TfrmStampaOmb.h"

TfrmSchedaOmbrellone_C *frmSchedaOmbrellone_C = nullptr;

TfrmSchedaOmbrellone_C::TfrmSchedaOmbrellone_C(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::UmbrellaC),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaOmb(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_C"));
}
