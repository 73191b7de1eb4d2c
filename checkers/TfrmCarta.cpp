#include "checkers/TfrmCarta.h"

TfrmCarta *frmCarta = nullptr;

TfrmCarta::TfrmCarta(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCarta"));
}
