#include "archive/TfrmStampaNol.h"

TfrmStampaNol *frmStampaNol = nullptr;

TfrmStampaNol::TfrmStampaNol(QWidget *parent)
    // The kind row is not used by this design: the item text comes whole.
    : CardPrintWindow(RentalKind::get(RentalKind::Id::UmbrellaA), CardPrintDesign::archivedCard(), parent)
{
    setObjectName(QStringLiteral("frmStampaNol"));
}
