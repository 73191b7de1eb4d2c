#include "archive/TfrmArchivioNoleggi.h"


#include <QCloseEvent>

TfrmArchivioNoleggi *frmArchivioNoleggi = nullptr;

TfrmArchivioNoleggi::TfrmArchivioNoleggi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmArchivioNoleggi"));
    setWindowTitle(QStringLiteral(" Vizudoda Bagnolux - Archivio Schede Noleggio"));
}

void TfrmArchivioNoleggi::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
