/*
 * Declares the UmbrellaC board and the global pointer other code uses.
 */
#pragma once

#include "boards/rentalboard.h"

// The board of umbrellas 101-150.
class TfrmGruppo_C : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmGruppo_C(QWidget *parent = nullptr);
};

extern TfrmGruppo_C *frmGruppo_C;
