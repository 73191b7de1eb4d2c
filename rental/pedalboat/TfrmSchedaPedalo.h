#pragma once

#include "rental/rentalcard.h"

// The rental card of one of the pedal boats, working with board frmPedalo.
class TfrmSchedaPedalo : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaPedalo(QWidget *parent = nullptr);
};

extern TfrmSchedaPedalo *frmSchedaPedalo;
