#pragma once

#include "rental/rentalcard.h"

// The rental card of one of the jet skis, working with board frmMoto.
class TfrmSchedaMoto : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaMoto(QWidget *parent = nullptr);
};

extern TfrmSchedaMoto *frmSchedaMoto;
