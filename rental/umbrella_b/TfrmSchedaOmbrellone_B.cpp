#include "rental/umbrella_b/TfrmSchedaOmbrellone_B.h"

TfrmSchedaOmbrellone_B *frmSchedaOmbrellone_B = nullptr;

TfrmSchedaOmbrellone_B::TfrmSchedaOmbrellone_B(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone_B"));
}
