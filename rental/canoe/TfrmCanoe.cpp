#include "rental/canoe/TfrmCanoe.h"

TfrmCanoe *frmCanoe = nullptr;

TfrmCanoe::TfrmCanoe(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCanoe"));
}
