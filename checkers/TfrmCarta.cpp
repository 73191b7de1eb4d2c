/*
 * Holds the global frmCarta pointer and builds the credit card window from its frame row.
 */
#include "checkers/TfrmCarta.h"

TfrmCarta *frmCarta = nullptr;

TfrmCarta::TfrmCarta(QWidget *parent)
    : CheckWindow(CheckFrame::get(CheckRules::Checker::Carta), parent)
{
}
