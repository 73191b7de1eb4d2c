#include "rental/umbrella_d/TfrmSchedaOmbrellone_D.h"

TfrmSchedaOmbrellone_D *frmSchedaOmbrellone_D = nullptr;

TfrmSchedaOmbrellone_D::TfrmSchedaOmbrellone_D(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_D"));
}
