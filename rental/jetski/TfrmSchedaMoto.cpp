#include "rental/jetski/TfrmSchedaMoto.h"

#include "rental/jetski/TfrmMoto.h"
#include "rental/jetski/TfrmStampaMot.h"

TfrmSchedaMoto *frmSchedaMoto = nullptr;

TfrmSchedaMoto::TfrmSchedaMoto(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::JetSki), [] { return static_cast<RentalBoard *>(frmMoto); },
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaMot(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaMoto"));
}
