#include "rental/TfrmStampaOmb.h"

TfrmStampaOmb *frmStampaOmb = nullptr;

TfrmStampaOmb::TfrmStampaOmb(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStampaOmb"));
}
