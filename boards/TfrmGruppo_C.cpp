#include "boards/TfrmGruppo_C.h"

TfrmGruppo_C *frmGruppo_C = nullptr;

TfrmGruppo_C::TfrmGruppo_C(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGruppo_C"));
}
