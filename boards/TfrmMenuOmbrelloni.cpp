#include "boards/TfrmMenuOmbrelloni.h"

TfrmMenuOmbrelloni *frmMenuOmbrelloni = nullptr;

TfrmMenuOmbrelloni::TfrmMenuOmbrelloni(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenuOmbrelloni"));
}
