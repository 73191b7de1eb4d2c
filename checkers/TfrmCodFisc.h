#pragma once

#include "checkers/checkwindow.h"

// The window of the Italian tax code check.
class TfrmCodFisc : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};

extern TfrmCodFisc *frmCodFisc;
