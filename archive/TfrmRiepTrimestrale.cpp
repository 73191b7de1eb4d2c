/*
 * Quarterly summary: the shared summary window with the quarterly period and a prompt asking to
 * pick a quarter and press Visualizza.
 */
#include "archive/TfrmRiepTrimestrale.h"

TfrmRiepTrimestrale *frmRiepTrimestrale = nullptr;

TfrmRiepTrimestrale::TfrmRiepTrimestrale(QWidget *parent)
    : SummaryWindow(SummaryPeriod::quarterly(),
                    QStringLiteral(" Vizudoda Bagnolux - Riepilogo trimestrale Schede Noleggio emesse"),
                    QStringLiteral("Selezionare un trimestre dell'anno e premere Visualizza."), parent)
{
    setObjectName(QStringLiteral("frmRiepTrimestrale"));
}
