#include "rental/jetski/TfrmSchedaMoto.h"

TfrmSchedaMoto *frmSchedaMoto = nullptr;

TfrmSchedaMoto::TfrmSchedaMoto(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchedaMoto"));
}
