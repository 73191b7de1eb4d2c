/*
 * Holds the global frmPartitaIva pointer and builds the VAT number window from its frame row.
 */
#include "checkers/TfrmPartitaIva.h"

TfrmPartitaIva *frmPartitaIva = nullptr;

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : CheckWindow(CheckFrame::get(CheckRules::Checker::PartitaIva), parent)
{
}
