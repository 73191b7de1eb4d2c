/*
 * Defines the help dialog and a helper that creates one under an owner, passes it the title and
 * text, runs it modally and deletes it.
 */
#include "app/TfrmGuida.h"

TfrmGuida *frmGuida = nullptr;

TfrmGuida::TfrmGuida(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGuida"));
}

void TfrmGuida::setHelp(const QString &title, const QString &text)
{
    Q_UNUSED(title);
    Q_UNUSED(text);
}

void TfrmGuida::showHelp(QWidget *owner, const QString &title, const QString &text)
{
    auto *help = new TfrmGuida(owner);
    help->setHelp(title, text);
    help->exec();
    // Deleted as soon as exec returns, so each help request gets a fresh dialog.
    delete help;
}
