#pragma once

#include "checkers/checkwindow.h"

// The window of the IBAN check.
class TfrmIban : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};

extern TfrmIban *frmIban;
