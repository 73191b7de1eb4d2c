#include "archive/TfrmRiepAnnuale.h"

TfrmRiepAnnuale *frmRiepAnnuale = nullptr;

TfrmRiepAnnuale::TfrmRiepAnnuale(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepAnnuale"));
}

void TfrmRiepAnnuale::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmRiepAnnuale::setYear(const QString &year)
{
    m_year = year;
}
