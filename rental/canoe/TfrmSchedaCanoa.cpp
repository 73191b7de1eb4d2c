#include "rental/canoe/TfrmSchedaCanoa.h"

#include "rental/canoe/TfrmCanoe.h"
#include "rental/canoe/TfrmStampaCan.h"

TfrmSchedaCanoa *frmSchedaCanoa = nullptr;

TfrmSchedaCanoa::TfrmSchedaCanoa(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::Canoe), [] { return static_cast<RentalBoard *>(frmCanoe); },
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaCan(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaCanoa"));
}
