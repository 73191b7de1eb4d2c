#pragma once

#include "rental/cardprintwindow.h"

// The print window of every umbrella card (all four groups): the card print design
// with the umbrella row, so it prints "Ombrellone n. " and the number.
class TfrmStampaOmb : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaOmb(QWidget *parent = nullptr);
};

extern TfrmStampaOmb *frmStampaOmb;
