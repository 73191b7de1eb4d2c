#pragma once

#include "archive/summarywindow.h"

// The summary of one quarter of the year: the summary design with its row.
class TfrmRiepTrimestrale : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TfrmRiepTrimestrale(QWidget *parent = nullptr);
};

extern TfrmRiepTrimestrale *frmRiepTrimestrale;
