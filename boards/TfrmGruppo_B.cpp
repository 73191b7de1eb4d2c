#include "boards/TfrmGruppo_B.h"

TfrmGruppo_B *frmGruppo_B = nullptr;

TfrmGruppo_B::TfrmGruppo_B(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGruppo_B"));
}
