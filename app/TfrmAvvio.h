#pragma once

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

namespace Ui {
class TfrmAvvio;
}

// The start menu, the program's home window. Each tile shows its area's window
// and hides the menu; an area window shows `frmAvvio` again when it closes.
// Closing the menu, or its exit picture, ends the program.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
    ~TfrmAvvio() override;

    void imgOmbrelloniClick();
    void imgCanoeClick();
    void imgPedaloClick();
    void imgMotoClick();
    void imgArchivioNoleggiClick();
    void imgStatisticheClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

    // The start menu's help: its title and its paragraphs.
    static QString helpTitle();
    static QStringList helpParagraphs();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void goTo(QWidget *area);

    QScopedPointer<Ui::TfrmAvvio> m_ui;
};

extern TfrmAvvio *frmAvvio;
