#pragma once

#include <QString>

// What a card hands to its print window: the card's texts as they stand on the
// screen, trimmed; the two times as "hh:mm".
struct CardPrintTexts
{
    QString data;
    QString number;    // the item number label ("7")
    QString cliente;
    QString oraInizio;
    QString oraFine;
    QString totOre;
    QString tariffa;
    QString accessori;
    QString totale;
    QString note;
};
