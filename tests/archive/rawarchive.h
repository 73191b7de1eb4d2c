#pragma once

#include "core/recordscheda.h"
#include "core/windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Archives for the tests, written byte by byte: a field can hold what a card
// would never write (blanks around it, a bad amount), as a damaged or foreign
// file might.
namespace ArchiveFixture {

inline TRecordScheda rental(const QString &date, const QString &customer, const QString &amount,
                            const QString &item = QStringLiteral("Ombrellone n. 7"))
{
    TRecordScheda r;
    r.Bene = item;
    r.Data = date;
    r.Cliente = customer;
    r.OreInizio = QStringLiteral("09");
    r.MinInizio = QStringLiteral("30");
    r.OreFine = QStringLiteral("12");
    r.MinFine = QStringLiteral("00");
    r.TotOre = QStringLiteral("2,5");
    r.Tariffa = QStringLiteral("8,00");
    r.Accessori = QStringLiteral("0,00");
    r.Totale = amount;
    r.Note = QStringLiteral("nessuna");
    return r;
}

// The 440 bytes of a record with every field exactly as given, not trimmed.
inline QByteArray rawRecord(const TRecordScheda &r)
{
    QByteArray bytes(TRecordScheda::Size, '\0');
    const auto put = [&](RecordLayout::Field field, const QString &text) {
        const QByteArray b = Windows1252::encode(text).left(field.capacity);
        bytes[field.offset] = char(b.size());
        bytes.replace(field.offset + 1, b.size(), b);
    };
    put(RecordLayout::Bene, r.Bene);
    put(RecordLayout::Data, r.Data);
    put(RecordLayout::Cliente, r.Cliente);
    put(RecordLayout::OreInizio, r.OreInizio);
    put(RecordLayout::MinInizio, r.MinInizio);
    put(RecordLayout::OreFine, r.OreFine);
    put(RecordLayout::MinFine, r.MinFine);
    put(RecordLayout::TotOre, r.TotOre);
    put(RecordLayout::Tariffa, r.Tariffa);
    put(RecordLayout::Accessori, r.Accessori);
    put(RecordLayout::Totale, r.Totale);
    put(RecordLayout::Note, r.Note);
    return bytes;
}

inline void writeArchive(const QString &path, const QList<TRecordScheda> &records, const QByteArray &tail = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    for (const TRecordScheda &r : records)
        file.write(rawRecord(r));
    file.write(tail);
}

} // namespace ArchiveFixture
