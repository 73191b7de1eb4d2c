#include "archive/TfrmRiepAnnuale.h"

TfrmRiepAnnuale *frmRiepAnnuale = nullptr;

TfrmRiepAnnuale::TfrmRiepAnnuale(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepAnnuale"));
}
