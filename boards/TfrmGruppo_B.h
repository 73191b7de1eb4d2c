/*
 * Declares the UmbrellaB board and the global pointer other code uses.
 */
#pragma once

#include "boards/rentalboard.h"

// The board of umbrellas 51-100.
class TfrmGruppo_B : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmGruppo_B(QWidget *parent = nullptr);
};

extern TfrmGruppo_B *frmGruppo_B;
