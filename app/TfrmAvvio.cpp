#include "app/TfrmAvvio.h"

TfrmAvvio *frmAvvio = nullptr;

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
}
