/*
 * The jet-ski card's print window: the shared print design for that kind.
 */
#include "rental/jetski/TfrmStampaMot.h"

TfrmStampaMot *frmStampaMot = nullptr;

TfrmStampaMot::TfrmStampaMot(QWidget *parent)
    : CardPrintWindow(RentalKind::get(RentalKind::Id::JetSki), parent)
{
    setObjectName(QStringLiteral("frmStampaMot"));
}
