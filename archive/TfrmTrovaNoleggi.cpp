#include "archive/TfrmTrovaNoleggi.h"

TfrmTrovaNoleggi *frmTrovaNoleggi = nullptr;

TfrmTrovaNoleggi::TfrmTrovaNoleggi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrovaNoleggi"));
}

void TfrmTrovaNoleggi::setArchiveFile(const QString &path)
{
    m_archiveFile = path;
}

void TfrmTrovaNoleggi::setMemory(const QString &marker)
{
    m_memory = marker;
}
