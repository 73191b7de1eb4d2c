#pragma once

#include "boards/rentalboard.h"

// The board of the pedal boats: the board design over their row, reached from the start
// menu's tile and closing back to it.
class TfrmPedalo : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmPedalo(QWidget *parent = nullptr);
};

extern TfrmPedalo *frmPedalo;
