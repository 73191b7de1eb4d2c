#include "rental/pedalboat/TfrmPedalo.h"

TfrmPedalo *frmPedalo = nullptr;

TfrmPedalo::TfrmPedalo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPedalo"));
}
