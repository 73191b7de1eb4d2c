#include "rental/TfrmSchedaOmbrellone.h"

TfrmSchedaOmbrellone *frmSchedaOmbrellone = nullptr;

TfrmSchedaOmbrellone::TfrmSchedaOmbrellone(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaOmbrellone"));
}
