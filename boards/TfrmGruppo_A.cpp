#include "boards/TfrmGruppo_A.h"

TfrmGruppo_A *frmGruppo_A = nullptr;

TfrmGruppo_A::TfrmGruppo_A(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGruppo_A"));
}
