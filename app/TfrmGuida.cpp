#include "app/TfrmGuida.h"

TfrmGuida *frmGuida = nullptr;

TfrmGuida::TfrmGuida(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGuida"));
}
