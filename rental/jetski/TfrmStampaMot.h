#pragma once

#include "rental/cardprintwindow.h"

// The print window of the jet skis's card: the card print design over their row.
class TfrmStampaMot : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaMot(QWidget *parent = nullptr);
};

extern TfrmStampaMot *frmStampaMot;
