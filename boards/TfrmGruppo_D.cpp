#include "boards/TfrmGruppo_D.h"

TfrmGruppo_D *frmGruppo_D = nullptr;

TfrmGruppo_D::TfrmGruppo_D(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGruppo_D"));
}
