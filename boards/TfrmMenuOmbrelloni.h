#pragma once

#include "core/rentalkind.h"

#include <QScopedPointer>
#include <QWidget>

namespace Ui { class TfrmMenuOmbrelloni; }

// The umbrella group menu: between the start menu and the four umbrella boards.
// The menu decides where to go only when it closes: a group's button notes its
// choice in the hidden lblMemory and closes the menu; every other close leads back
// to the start menu. Which window comes next is the window set's business: the menu
// only says what was chosen.
class TfrmMenuOmbrelloni : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuOmbrelloni(QWidget *parent = nullptr);
    ~TfrmMenuOmbrelloni() override;

    void btnGruppo_AClick();
    void btnGruppo_BClick();
    void btnGruppo_CClick();
    void btnGruppo_DClick();
    void imgEsciClick();
    void imgGuidaClick();
    void FormClose();

    static const QString HelpTitle;
    static const QString HelpText;

signals:
    // Closed on a group's button: that group's board comes next.
    void groupChosen(RentalKind::Id group);
    // Closed any other way: back to the start menu.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(const QString &destination);
    void paintGroupPicture(class QLabel *picture, const QString &range);
    static QPixmap groupPicture(const QSize &size, const QString &range);

    QScopedPointer<Ui::TfrmMenuOmbrelloni> m_ui;
};

extern TfrmMenuOmbrelloni *frmMenuOmbrelloni;
