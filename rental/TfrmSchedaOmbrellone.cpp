#include "rental/TfrmSchedaOmbrellone.h"

#include "boards/TfrmGruppo_A.h"
#include "rental/TfrmStampaOmb.h"

TfrmSchedaOmbrellone *frmSchedaOmbrellone = nullptr;

TfrmSchedaOmbrellone::TfrmSchedaOmbrellone(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::UmbrellaA), [] { return static_cast<RentalBoard *>(frmGruppo_A); },
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaOmb(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone"));
}
