#pragma once

#include "rental/rentalcard.h"

// The rental card of one of the canoes, working with board frmCanoe.
class TfrmSchedaCanoa : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaCanoa(QWidget *parent = nullptr);
};

extern TfrmSchedaCanoa *frmSchedaCanoa;
