/*
 * Whole-year summary: the shared summary window with the annual period and no prompt, since there
 * is nothing to pick.
 */
#include "archive/TfrmRiepAnnuale.h"

TfrmRiepAnnuale *frmRiepAnnuale = nullptr;

TfrmRiepAnnuale::TfrmRiepAnnuale(QWidget *parent)
    : SummaryWindow(SummaryPeriod::annual(),
                    QStringLiteral(" Vizudoda Bagnolux - Riepilogo annuale Schede Noleggio emesse"),
                    QString(), parent)
{
    setObjectName(QStringLiteral("frmRiepAnnuale"));
}
