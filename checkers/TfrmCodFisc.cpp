/*
 * Holds the global frmCodFisc pointer and builds the tax code window from its frame row.
 */
#include "checkers/TfrmCodFisc.h"

TfrmCodFisc *frmCodFisc = nullptr;

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : CheckWindow(CheckFrame::get(CheckRules::Checker::CodFisc), parent)
{
}
