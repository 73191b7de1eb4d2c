#pragma once

#include "rental/rentalcard.h"

// The rental card of one umbrella of group 51-100, working with board frmGruppo_B.
class TfrmSchedaOmbrellone_B : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_B(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_B *frmSchedaOmbrellone_B;
