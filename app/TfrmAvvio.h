#pragma once

#include "core/checkrules.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

namespace Ui {
class TfrmAvvio;
}

// The start menu, the program's home window. Each tile says which area was chosen
// (the window set shows its window) and hides the menu; when an area window
// closes the window set shows the menu again.
// Closing the menu, or its exit picture, ends the program.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    enum class Area { Umbrellas, Canoes, PedalBoats, JetSkis, Archive, Statistics };
    Q_ENUM(Area)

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

signals:
    void areaChosen(TfrmAvvio::Area area);
    // Its right-click menu or Ctrl+1 to Ctrl+4 asked for a check; the menu stays.
    void checkerChosen(CheckRules::Checker checker);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void goTo(Area area);

    QScopedPointer<Ui::TfrmAvvio> m_ui;
};

extern TfrmAvvio *frmAvvio;
