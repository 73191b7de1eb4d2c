#include "checkers/TfrmPartitaIva.h"

TfrmPartitaIva *frmPartitaIva = nullptr;

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPartitaIva"));
}
