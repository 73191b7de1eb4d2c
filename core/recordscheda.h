#pragma once

#include <QByteArray>
#include <QString>

// Where each field lies in a record's 440 bytes: its length byte at `offset`,
// then up to `capacity` bytes of text. The fast archive scans read fields
// straight from these places.
namespace RecordLayout {
struct Field { int offset; int capacity; };
inline constexpr Field Bene{0, 50};
inline constexpr Field Data{51, 10};
inline constexpr Field Cliente{62, 50};
inline constexpr Field OreInizio{113, 2};
inline constexpr Field MinInizio{116, 2};
inline constexpr Field OreFine{119, 2};
inline constexpr Field MinFine{122, 2};
inline constexpr Field TotOre{125, 15};
inline constexpr Field Tariffa{141, 15};
inline constexpr Field Accessori{157, 15};
inline constexpr Field Totale{173, 15};
inline constexpr Field Note{189, 250};
} // namespace RecordLayout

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

    // Each field without control characters (as an INI value), trimmed,
    // converted and cut to its capacity; the bytes after each field's text are zero.
    QByteArray encode() const;
    // Reads 440 bytes (a shorter buffer reads as if zero-filled).
    static TRecordScheda decode(const QByteArray &bytes);

    bool operator==(const TRecordScheda &) const = default;
};
