#include "rental/pedalboat/TfrmStampaPed.h"

TfrmStampaPed *frmStampaPed = nullptr;

TfrmStampaPed::TfrmStampaPed(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStampaPed"));
}
