#pragma once

#include "core/recordscheda.h"

#include <QString>

// What a card hands to its print window: the card's texts as they stand on the
// screen, trimmed; the two times as "hh:mm".
struct CardPrintTexts
{
    QString data;
    QString number;    // the item label ("7", or the whole item text of an archived card)
    QString cliente;
    QString oraInizio;
    QString oraFine;
    QString totOre;
    QString tariffa;
    QString accessori;
    QString totale;
    QString note;

    // The texts of a rental as the card's fields hold it (a record made from the
    // card, or one read from the archive), with `number` in the item label.
    static CardPrintTexts fromRecord(const TRecordScheda &record, const QString &number)
    {
        const auto time = [](const QString &hours, const QString &minutes) {
            return hours + QLatin1Char(':') + minutes;
        };
        return CardPrintTexts{record.Data,    number,
                              record.Cliente, time(record.OreInizio, record.MinInizio),
                              time(record.OreFine, record.MinFine),
                              record.TotOre,  record.Tariffa,
                              record.Accessori, record.Totale,
                              record.Note};
    }
};
