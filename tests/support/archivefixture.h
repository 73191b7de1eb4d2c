#pragma once

#include "core/recordscheda.h"
#include "core/windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Archived rentals and year archives for the tests: one way to make a record and
// two ways to write an archive, as a card writes it (encoded, trimmed) or byte by
// byte (a field can then hold what a card would never write, blanks around it or
// a bad amount, as a damaged or foreign file might).
namespace ArchiveFixture {

// One archived rental, its fields in the record's order; the start and end as
// "hh:mm".
inline TRecordScheda record(const QString &item, const QString &date, const QString &customer, const QString &start,
                            const QString &end, const QString &hours, const QString &rate, const QString &extras,
                            const QString &amount, const QString &note = QString())
{
    const QStringList from = start.split(QLatin1Char(':'));
    const QStringList to = end.split(QLatin1Char(':'));
    return TRecordScheda{item,       date,     customer, from.value(0), from.value(1), to.value(0),
                         to.value(1), hours,    rate,     extras,        amount,        note};
}

// A rental from 09:30 to 12:00 at 8,00 an hour, as the search and summary tests
// take it.
inline TRecordScheda rental(const QString &date, const QString &customer, const QString &amount,
                            const QString &item = QStringLiteral("Ombrellone n. 7"))
{
    return record(item, date, customer, QStringLiteral("09:30"), QStringLiteral("12:00"), QStringLiteral("2,5"),
                  QStringLiteral("8,00"), QStringLiteral("0,00"), amount, QStringLiteral("nessuna"));
}

// A rental from 09:00 to 11:30 at 4,00 an hour, as the export and chart tests take
// it.
inline TRecordScheda archived(const QString &bene, const QString &data, const QString &cliente,
                              const QString &totale, const QString &note = QString())
{
    return record(bene, data, cliente, QStringLiteral("09:00"), QStringLiteral("11:30"), QStringLiteral("2,5"),
                  QStringLiteral("4,00"), QStringLiteral("0,00"), totale, note);
}

// The records one after the other, as a card writes them.
inline QByteArray archiveBytes(const QList<TRecordScheda> &records)
{
    QByteArray bytes;
    for (const TRecordScheda &r : records)
        bytes += r.encode();
    return bytes;
}

// The same for `count` records numbered from 1: sample(1), sample(2), ...
template<typename Sample>
QByteArray archiveBytes(int count, Sample sample)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += sample(i).encode();
    return bytes;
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

// An archive of raw records at `path` (replacing it), with `tail` after them.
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
