#pragma once

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

namespace Ui {
class TfrmGuida;
}

// The help window. Its callers create it with themselves as owner, set the title
// and the text (paragraphs separated by one empty line), show it modally and free
// it: showHelp does exactly that.
class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);
    ~TfrmGuida() override;

    void setHelp(const QString &title, const QString &text);

    static void showHelp(QWidget *owner, const QString &title, const QString &text);

    // The help text of a caller: its paragraphs in order, one empty line between
    // two paragraphs (carriage return, line feed, carriage return, line feed).
    static QString joinParagraphs(const QStringList &paragraphs);

    void btnChiudiClick();
    // Opens the user manual "Guida.pdf" beside the program.
    void lnkWebClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::TfrmGuida> m_ui;
};

extern TfrmGuida *frmGuida;
