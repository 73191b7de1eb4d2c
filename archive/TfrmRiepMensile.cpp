/*
 * Monthly summary: the shared summary window with the monthly period and a prompt asking to pick a
 * month and press Visualizza.
 */
#include "archive/TfrmRiepMensile.h"

TfrmRiepMensile *frmRiepMensile = nullptr;

TfrmRiepMensile::TfrmRiepMensile(QWidget *parent)
    : SummaryWindow(SummaryPeriod::monthly(),
                    QStringLiteral(" Vizudoda Bagnolux - Riepilogo mensile Schede Noleggio emesse"),
                    QStringLiteral("Selezionare un mese dell'anno e premere Visualizza."), parent)
{
    setObjectName(QStringLiteral("frmRiepMensile"));
}
