#include "rental/jetski/TfrmStampaMot.h"

TfrmStampaMot *frmStampaMot = nullptr;

TfrmStampaMot::TfrmStampaMot(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStampaMot"));
}
