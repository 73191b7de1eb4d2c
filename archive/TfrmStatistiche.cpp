#include "archive/TfrmStatistiche.h"

TfrmStatistiche *frmStatistiche = nullptr;

TfrmStatistiche::TfrmStatistiche(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatistiche"));
}
