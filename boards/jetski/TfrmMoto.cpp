/*
 * A RentalBoard for the JetSki kind, whose card factory makes a TfrmSchedaMoto parented to the
 * board.
 */
#include "boards/jetski/TfrmMoto.h"

#include "rental/jetski/TfrmSchedaMoto.h"

TfrmMoto *frmMoto = nullptr;

TfrmMoto::TfrmMoto(QWidget *parent)
    : RentalBoard(RentalKind::get(RentalKind::Id::JetSki),
                  [](QWidget *owner) -> RentalCard * { return new TfrmSchedaMoto(owner); }, parent)
{
    setObjectName(QStringLiteral("frmMoto"));
}
