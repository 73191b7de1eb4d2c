#include "rental/canoe/TfrmSchedaCanoa.h"

TfrmSchedaCanoa *frmSchedaCanoa = nullptr;

TfrmSchedaCanoa::TfrmSchedaCanoa(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaCanoa"));
}
