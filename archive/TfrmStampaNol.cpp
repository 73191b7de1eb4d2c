/*
 * Archived-card print: the shared card print window built on the archived-card print design.
 */
#include "archive/TfrmStampaNol.h"

TfrmStampaNol *frmStampaNol = nullptr;

TfrmStampaNol::TfrmStampaNol(QWidget *parent)
    : CardPrintWindow(CardPrintDesign::archivedCard(), parent)
{
    setObjectName(QStringLiteral("frmStampaNol"));
}
