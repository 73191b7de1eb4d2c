#include "rental/umbrella_c/TfrmSchedaOmbrellone_C.h"

TfrmSchedaOmbrellone_C *frmSchedaOmbrellone_C = nullptr;

TfrmSchedaOmbrellone_C::TfrmSchedaOmbrellone_C(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_C"));
}
