#pragma once

#include <QString>

// What a rental card needs of the board it was opened from: the number of the item
// clicked last (the board's lblMemory), and the item's tags switched once the card
// has changed the item in Bagnolux.ini. The board implements it; the card knows
// nothing else of boards.
class CardBoard
{
public:
    virtual QString memoryText() const = 0;
    // Red tag shown and green hidden when rented; the other way round when free.
    virtual void showItemState(int n, bool rented) = 0;

protected:
    ~CardBoard() = default;
};
