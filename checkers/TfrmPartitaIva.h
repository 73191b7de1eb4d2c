#pragma once

#include "checkers/checkwindow.h"

// The window of the Italian VAT number check, which also names the issuing office.
class TfrmPartitaIva : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};

extern TfrmPartitaIva *frmPartitaIva;
