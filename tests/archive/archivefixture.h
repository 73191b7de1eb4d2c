/*
 * Builds archive records whose start and end times, hours, rate and extras are fixed, so only
 * item, date, customer, amount and note vary, and joins their encode() bytes in list order into
 * one archive image.
 */
#pragma once

#include "core/recordscheda.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Archived records as a card writes them, for the export and chart tests.
inline TRecordScheda archived(const QString &bene, const QString &data, const QString &cliente,
                              const QString &totale, const QString &note = QString())
{
    TRecordScheda r;
    r.Bene = bene;
    r.Data = data;
    r.Cliente = cliente;
    r.OreInizio = QStringLiteral("09");
    r.MinInizio = QStringLiteral("00");
    r.OreFine = QStringLiteral("11");
    r.MinFine = QStringLiteral("30");
    r.TotOre = QStringLiteral("2,5");
    r.Tariffa = QStringLiteral("4,00");
    r.Accessori = QStringLiteral("0,00");
    r.Totale = totale;
    r.Note = note;
    return r;
}

inline QByteArray archiveBytes(const QList<TRecordScheda> &records)
{
    QByteArray bytes;
    for (const TRecordScheda &r : records)
        bytes += r.encode();
    return bytes;
}
