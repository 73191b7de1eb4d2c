#include "archive/TfrmStatistiche.h"


#include <QCloseEvent>

TfrmStatistiche *frmStatistiche = nullptr;

TfrmStatistiche::TfrmStatistiche(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatistiche"));
    setWindowTitle(QStringLiteral(" Vizudoda Bagnolux - Statistiche incassi annuali"));
}

void TfrmStatistiche::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
