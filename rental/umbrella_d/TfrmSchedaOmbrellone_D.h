#pragma once

#include "rental/rentalcard.h"

// The rental card of one umbrella of group 151-200, working with board frmGruppo_D.
class TfrmSchedaOmbrellone_D : public RentalCard
{
    Q_OBJECT
public:
    explicit TfrmSchedaOmbrellone_D(QWidget *parent = nullptr);
};

extern TfrmSchedaOmbrellone_D *frmSchedaOmbrellone_D;
