#include "archive/TfrmRiepMensile.h"

TfrmRiepMensile *frmRiepMensile = nullptr;

TfrmRiepMensile::TfrmRiepMensile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepMensile"));
}
