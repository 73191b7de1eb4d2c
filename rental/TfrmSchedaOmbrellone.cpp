/*
 * Builds the rental card for the UmbrellaA kind, with a factory that creates a TfrmStampaOmb print
 * window parented to the widget it is given.
 */
#include "rental/TfrmSchedaOmbrellone.h"

#include "rental/TfrmStampaOmb.h"

TfrmSchedaOmbrellone *frmSchedaOmbrellone = nullptr;

TfrmSchedaOmbrellone::TfrmSchedaOmbrellone(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::UmbrellaA),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaOmb(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone"));
}
