#pragma once

#include "archive/summarywindow.h"

// The summary of one month of the year: the summary design with its row.
class TfrmRiepMensile : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TfrmRiepMensile(QWidget *parent = nullptr);
};

extern TfrmRiepMensile *frmRiepMensile;
