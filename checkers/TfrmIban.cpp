#include "checkers/TfrmIban.h"

TfrmIban *frmIban = nullptr;

TfrmIban::TfrmIban(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIban"));
}
