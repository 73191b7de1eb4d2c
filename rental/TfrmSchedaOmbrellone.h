#pragma once

#include "rental/rentalcard.h"

// The rental card of one umbrella of group 1-50, working with board frmGruppo_A.
class TfrmSchedaOmbrellone : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone *frmSchedaOmbrellone;
