/*
 * Builds the card for kind UmbrellaD: the base card receives that kind's row and a factory that
 * returns a new TfrmStampaOmb.
 */
#include "rental/umbrella_d/TfrmSchedaOmbrellone_D.h"

#include "rental/TfrmStampaOmb.h"

TfrmSchedaOmbrellone_D *frmSchedaOmbrellone_D = nullptr;

TfrmSchedaOmbrellone_D::TfrmSchedaOmbrellone_D(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::UmbrellaD),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaOmb(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_D"));
}
