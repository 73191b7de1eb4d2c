#include "archive/TfrmExpNoleggi.h"

TfrmExpNoleggi *frmExpNoleggi = nullptr;

TfrmExpNoleggi::TfrmExpNoleggi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpNoleggi"));
}

void TfrmExpNoleggi::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}
