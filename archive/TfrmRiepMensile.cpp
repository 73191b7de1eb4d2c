#include "archive/TfrmRiepMensile.h"

TfrmRiepMensile *frmRiepMensile = nullptr;

TfrmRiepMensile::TfrmRiepMensile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepMensile"));
}

void TfrmRiepMensile::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmRiepMensile::setYear(const QString &year)
{
    m_year = year;
}
