#include "rental/canoe/TfrmStampaCan.h"

TfrmStampaCan *frmStampaCan = nullptr;

TfrmStampaCan::TfrmStampaCan(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStampaCan"));
}
