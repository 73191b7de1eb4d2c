#pragma once

#include "rental/cardprintwindow.h"

// The print window of the canoes's card: the card print design over their row.
class TfrmStampaCan : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaCan(QWidget *parent = nullptr);
};

extern TfrmStampaCan *frmStampaCan;
