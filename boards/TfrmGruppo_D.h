/*
 * Declares the UmbrellaD board and the global pointer other code uses.
 */
#pragma once

#include "boards/rentalboard.h"

// The board of umbrellas 151-200.
class TfrmGruppo_D : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmGruppo_D(QWidget *parent = nullptr);
};

extern TfrmGruppo_D *frmGruppo_D;
