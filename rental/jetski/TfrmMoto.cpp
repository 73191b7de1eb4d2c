#include "rental/jetski/TfrmMoto.h"

TfrmMoto *frmMoto = nullptr;

TfrmMoto::TfrmMoto(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMoto"));
}
