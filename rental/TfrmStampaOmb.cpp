/*
 * A CardPrintWindow set up with the UmbrellaA rental kind, named frmStampaOmb.
 */
#include "rental/TfrmStampaOmb.h"

TfrmStampaOmb *frmStampaOmb = nullptr;

TfrmStampaOmb::TfrmStampaOmb(QWidget *parent)
    : CardPrintWindow(RentalKind::get(RentalKind::Id::UmbrellaA), parent)
{
    setObjectName(QStringLiteral("frmStampaOmb"));
}
