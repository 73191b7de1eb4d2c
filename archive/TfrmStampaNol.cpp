#include "archive/TfrmStampaNol.h"

TfrmStampaNol *frmStampaNol = nullptr;

TfrmStampaNol::TfrmStampaNol(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStampaNol"));
}
