#pragma once

#include "rental/rentalcard.h"

// The rental card of one umbrella of group 101-150, working with board frmGruppo_C.
class TfrmSchedaOmbrellone_C : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_C(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_C *frmSchedaOmbrellone_C;
