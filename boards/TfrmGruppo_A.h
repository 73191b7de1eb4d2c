/*
 * Declares the UmbrellaA board and the global pointer other code uses.
 */
#pragma once

#include "boards/rentalboard.h"

// The board of umbrellas 1-50.
class TfrmGruppo_A : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmGruppo_A(QWidget *parent = nullptr);
};

extern TfrmGruppo_A *frmGruppo_A;
