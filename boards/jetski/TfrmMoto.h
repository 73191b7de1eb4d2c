#pragma once

#include "boards/rentalboard.h"

// The board of the jet skis: the board design over their row, reached from the start
// menu's tile and closing back to it.
class TfrmMoto : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmMoto(QWidget *parent = nullptr);
};

extern TfrmMoto *frmMoto;
