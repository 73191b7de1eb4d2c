/*
 * An empty jet-ski window that takes its title from the jet-ski kind's board caption.
 */
#include "rental/jetski/TfrmMoto.h"

#include "core/rentalkind.h"

#include <QCloseEvent>

// Null until assigned.
TfrmMoto *frmMoto = nullptr;

TfrmMoto::TfrmMoto(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMoto"));
    setWindowTitle(RentalKind::get(RentalKind::Id::JetSki).boardCaption);
}

void TfrmMoto::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
