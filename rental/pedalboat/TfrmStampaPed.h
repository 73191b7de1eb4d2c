#pragma once

#include "rental/cardprintwindow.h"

// The print window of the pedal boats's card: the card print design over their row.
class TfrmStampaPed : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaPed(QWidget *parent = nullptr);
};

extern TfrmStampaPed *frmStampaPed;
