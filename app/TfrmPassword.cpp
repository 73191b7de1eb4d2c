#include "app/TfrmPassword.h"

TfrmPassword *frmPassword = nullptr;

TfrmPassword::TfrmPassword(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
}
