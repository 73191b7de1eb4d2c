#pragma once

#include "boards/rentalboard.h"

// The board of the canoes: the board design over their row, reached from the start
// menu's tile and closing back to it.
class TfrmCanoe : public RentalBoard
{
    Q_OBJECT
public:
    explicit TfrmCanoe(QWidget *parent = nullptr);
};

extern TfrmCanoe *frmCanoe;
