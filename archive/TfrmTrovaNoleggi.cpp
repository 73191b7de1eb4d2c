#include "archive/TfrmTrovaNoleggi.h"

TfrmTrovaNoleggi *frmTrovaNoleggi = nullptr;

TfrmTrovaNoleggi::TfrmTrovaNoleggi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrovaNoleggi"));
}
