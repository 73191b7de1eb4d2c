#pragma once

#include "archive/summarywindow.h"

// The summary of the whole year: the summary design with its row.
class TfrmRiepAnnuale : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TfrmRiepAnnuale(QWidget *parent = nullptr);
};

extern TfrmRiepAnnuale *frmRiepAnnuale;
