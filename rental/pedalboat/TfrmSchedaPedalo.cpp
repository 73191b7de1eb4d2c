#include "rental/pedalboat/TfrmSchedaPedalo.h"

TfrmSchedaPedalo *frmSchedaPedalo = nullptr;

TfrmSchedaPedalo::TfrmSchedaPedalo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaPedalo"));
}
