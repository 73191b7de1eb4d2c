#include "archive/TfrmRiepTrimestrale.h"

TfrmRiepTrimestrale *frmRiepTrimestrale = nullptr;

TfrmRiepTrimestrale::TfrmRiepTrimestrale(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepTrimestrale"));
}
