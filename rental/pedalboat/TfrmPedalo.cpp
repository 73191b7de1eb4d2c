/*
 * An empty pedal-boat window, titled with that kind's board caption.
 */
#include "rental/pedalboat/TfrmPedalo.h"

#include "core/rentalkind.h"

#include <QCloseEvent>

TfrmPedalo *frmPedalo = nullptr;

TfrmPedalo::TfrmPedalo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPedalo"));
    setWindowTitle(RentalKind::get(RentalKind::Id::PedalBoat).boardCaption);
}

void TfrmPedalo::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window set answers by showing the start menu.
    emit closed();
}
