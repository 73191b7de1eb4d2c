/*
 * An empty board window whose title is the canoe kind's board caption.
 */
#include "rental/canoe/TfrmCanoe.h"

#include "core/rentalkind.h"

#include <QCloseEvent>

TfrmCanoe *frmCanoe = nullptr;

TfrmCanoe::TfrmCanoe(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCanoe"));
    setWindowTitle(RentalKind::get(RentalKind::Id::Canoe).boardCaption);
}

// Closing always goes through and then reports it through closed().
void TfrmCanoe::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
