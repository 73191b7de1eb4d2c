#include "archive/TfrmRiepTrimestrale.h"

TfrmRiepTrimestrale *frmRiepTrimestrale = nullptr;

TfrmRiepTrimestrale::TfrmRiepTrimestrale(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepTrimestrale"));
}

void TfrmRiepTrimestrale::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmRiepTrimestrale::setYear(const QString &year)
{
    m_year = year;
}
