/*
 * A CardPrintWindow set up with the Canoe rental kind, named frmStampaCan.
 */
#include "rental/canoe/TfrmStampaCan.h"

TfrmStampaCan *frmStampaCan = nullptr;

TfrmStampaCan::TfrmStampaCan(QWidget *parent)
    : CardPrintWindow(RentalKind::get(RentalKind::Id::Canoe), parent)
{
    setObjectName(QStringLiteral("frmStampaCan"));
}
