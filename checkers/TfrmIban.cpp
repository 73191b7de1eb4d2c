/*
 * Holds the global frmIban pointer and builds the IBAN window from its frame row.
 */
#include "checkers/TfrmIban.h"

TfrmIban *frmIban = nullptr;

TfrmIban::TfrmIban(QWidget *parent)
    : CheckWindow(CheckFrame::get(CheckRules::Checker::Iban), parent)
{
}
