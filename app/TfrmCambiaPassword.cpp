#include "app/TfrmCambiaPassword.h"

TfrmCambiaPassword *frmCambiaPassword = nullptr;

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
}
