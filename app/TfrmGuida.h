#pragma once

#include <QDialog>

// The help window. Its callers create it with themselves as owner, set the title
// and the text (paragraphs separated by one empty line), show it modally and free
// it: showHelp does exactly that.
class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);

    void setHelp(const QString &title, const QString &text);

    static void showHelp(QWidget *owner, const QString &title, const QString &text);
};

extern TfrmGuida *frmGuida;
