#include "archive/TfrmArchivioNoleggi.h"

TfrmArchivioNoleggi *frmArchivioNoleggi = nullptr;

TfrmArchivioNoleggi::TfrmArchivioNoleggi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmArchivioNoleggi"));
}
