#pragma once

#include "checkers/checkwindow.h"

// The window of the credit card check.
class TfrmCarta : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};

extern TfrmCarta *frmCarta;
