#pragma once

#include "core/rentalkind.h"
#include "rental/cardboard.h"

#include <QScopedPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui { class RentalBoard; }
class ClickablePicture;
class QLabel;
class RentalCard;
class StatusHints;

// The board of 50 items: one design for every kind. It shows which items are free
// (green "LIBERO" tag) and which are rented (red "OCCUPATO" tag), as key "Stato" of
// their sections in Bagnolux.ini says when the board is shown or reloaded; a click
// on an item opens its card. The board only reads the file; the cards switch its
// tags after they have changed an item. When it closes it says so (closed()).
//
// A kind's board is a thin class that passes its RentalKind row and the factory of
// its card class.
class RentalBoard : public QWidget, public CardBoard
{
    Q_OBJECT
public:
    using CardFactory = std::function<RentalCard *(QWidget *owner)>;

    RentalBoard(const RentalKind &kind, CardFactory makeCard, QWidget *parent = nullptr);
    ~RentalBoard() override;

    const RentalKind &kind() const { return m_kind; }

    // The hand-over to the card: lblMemory holds the number of the item clicked last.
    QString memoryText() const override;
    // The card switches the tags of its item: red shown and green hidden when rented.
    void showItemState(int n, bool rented) override;
    // Whether the board shows item n as rented (its red tag is set visible).
    bool showsRented(int n) const;

    ClickablePicture *itemIcon(int n) const;
    ClickablePicture *freeTag(int n) const;
    ClickablePicture *rentedTag(int n) const;
    QLabel *statusLine() const;

    // Handlers.
    void FormShow();
    void btnRicaricaClick();
    // imgOmbrellone<nn>Click: opens the card of item n modally and frees it.
    void itemClick(int n);
    // The first steps of a click: lblMemory, a new card owned by the board, its
    // number and state labels. The caller shows it.
    std::unique_ptr<RentalCard> prepareCard(int n);
    void FormClose();

    static inline const QString ReloadedText = QStringLiteral("Dati ricaricati con successo.");
    static inline const QString ReloadHint = QStringLiteral("Ricarica i dati relativi ai noleggi in corso.");

signals:
    // The board has closed; the window set shows the start menu.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Item
    {
        ClickablePicture *icon = nullptr;
        ClickablePicture *freeTag = nullptr;
        ClickablePicture *rentedTag = nullptr;
    };
    // Makes the items once, with their clicks and hints; their pictures come with
    // the board's first show.
    void createItems();
    void readStates();
    const Item *item(int n) const;
    QPixmap itemPicture(int n) const;

    QScopedPointer<Ui::RentalBoard> m_ui;
    const RentalKind &m_kind;
    CardFactory m_makeCard;
    QList<Item> m_items; // empty until the board is first shown or asked about an item
    StatusHints *m_hints = nullptr;
};
