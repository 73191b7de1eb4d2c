#include "checkers/TfrmCodFisc.h"

TfrmCodFisc *frmCodFisc = nullptr;

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCodFisc"));
}
