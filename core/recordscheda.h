#pragma once

#include <QByteArray>
#include <QString>

// One archived rental: 440 bytes, twelve length-prefixed 8-bit text fields
// (one length byte, then the field's capacity in bytes), Windows-1252.
struct TRecordScheda
{
    static constexpr int Size = 440;

    QString Bene;      // item text, "Ombrellone n. 7"          (50)
    QString Data;      // the card's date, "dd/mm/yyyy"         (10)
    QString Cliente;   // customer                              (50)
    QString OreInizio; // start hour                            (2)
    QString MinInizio; // start minutes                         (2)
    QString OreFine;   // end hour                              (2)
    QString MinFine;   // end minutes                           (2)
    QString TotOre;    // total hours                           (15)
    QString Tariffa;   // hourly rate                           (15)
    QString Accessori; // extra costs                           (15)
    QString Totale;    // amount due                            (15)
    QString Note;      // notes                                 (250)

    // Each field trimmed, converted and cut to its capacity; the bytes after each
    // field's text are zero.
    QByteArray encode() const;
    // Reads 440 bytes (a shorter buffer reads as if zero-filled).
    static TRecordScheda decode(const QByteArray &bytes);

    bool operator==(const TRecordScheda &) const = default;
};
