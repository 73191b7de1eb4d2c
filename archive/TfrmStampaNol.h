#pragma once

#include "rental/cardprintwindow.h"

// The print of an archived card: the card print window with the archive's row of
// the print design. It prints the archived item text as it stands ("Canoa n. 3"),
// whatever the kind, with its own logo in a wider box.
class TfrmStampaNol : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaNol(QWidget *parent = nullptr);
};

extern TfrmStampaNol *frmStampaNol;
