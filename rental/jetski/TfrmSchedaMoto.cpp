/*
 * Binds the shared rental card to the jet-ski kind.
 */
#include "rental/jetski/TfrmSchedaMoto.h"

#include "rental/jetski/TfrmStampaMot.h"

TfrmSchedaMoto *frmSchedaMoto = nullptr;

TfrmSchedaMoto::TfrmSchedaMoto(QWidget *parent)
    : RentalCard(RentalKind::get(RentalKind::Id::JetSki),
                 [](QWidget *owner) -> CardPrintWindow * { return new TfrmStampaMot(owner); }, parent)
{
    setObjectName(QStringLiteral("frmSchedaMoto"));
}
