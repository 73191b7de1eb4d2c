#include "app/TfrmInfo.h"

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
}
