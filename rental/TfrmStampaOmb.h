#pragma once

#include "rental/cardprintwindow.h"

// The print window of every umbrella card.
class TfrmStampaOmb : public CardPrintWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaOmb(QWidget *parent = nullptr);
};

extern TfrmStampaOmb *frmStampaOmb;
