/*
 * Converts a rental card to and from its fixed 440-byte record. One table pairs each member with
 * its place in RecordLayout, and encode and decode walk that same table. Each field is stored as a
 * length byte followed by Windows-1252 text.
 */
#include "core/recordscheda.h"

#include "core/textformats.h"
#include "core/windows1252.h"

#include <array>

namespace {

struct FieldSpec {
    QString TRecordScheda::*member;
    int offset;
    int capacity;
};

// Twelve rows, one per member, and both directions walk them, so a member left out here is neither
// written nor read.
const std::array<FieldSpec, 12> Fields = {{
    {&TRecordScheda::Bene, RecordLayout::Bene.offset, RecordLayout::Bene.capacity},
    {&TRecordScheda::Data, RecordLayout::Data.offset, RecordLayout::Data.capacity},
    {&TRecordScheda::Cliente, RecordLayout::Cliente.offset, RecordLayout::Cliente.capacity},
    {&TRecordScheda::OreInizio, RecordLayout::OreInizio.offset, RecordLayout::OreInizio.capacity},
    {&TRecordScheda::MinInizio, RecordLayout::MinInizio.offset, RecordLayout::MinInizio.capacity},
    {&TRecordScheda::OreFine, RecordLayout::OreFine.offset, RecordLayout::OreFine.capacity},
    {&TRecordScheda::MinFine, RecordLayout::MinFine.offset, RecordLayout::MinFine.capacity},
    {&TRecordScheda::TotOre, RecordLayout::TotOre.offset, RecordLayout::TotOre.capacity},
    {&TRecordScheda::Tariffa, RecordLayout::Tariffa.offset, RecordLayout::Tariffa.capacity},
    {&TRecordScheda::Accessori, RecordLayout::Accessori.offset, RecordLayout::Accessori.capacity},
    {&TRecordScheda::Totale, RecordLayout::Totale.offset, RecordLayout::Totale.capacity},
    {&TRecordScheda::Note, RecordLayout::Note.offset, RecordLayout::Note.capacity},
}};

} // namespace

QByteArray TRecordScheda::encode() const
{
    // Starting from all zeros leaves every byte after a field's text zero.
    QByteArray bytes(Size, '\0');
    for (const FieldSpec &field : Fields) {
        // The rule of Bagnolux.ini's values: a tab or a line end pasted into a card
        // is no part of the text, in the archive or in the spreadsheet made of it.
        const QString clean = TextFormats::trimmed(TextFormats::withoutControlCharacters(this->*field.member));
        // The cut is made on the encoded bytes: a name that encodes to 60 bytes keeps its first
        // 50, with a length byte of 50.
        const QByteArray text = Windows1252::encode(clean).left(field.capacity);
        bytes[field.offset] = char(text.size());
        bytes.replace(field.offset + 1, text.size(), text);
    }
    return bytes;
}

TRecordScheda TRecordScheda::decode(const QByteArray &raw)
{
    // Cut to 440 bytes, then padded with zeros: a 300-byte buffer reads as its own bytes followed
    // by 140 zeros, so any field lying past its end comes out empty.
    QByteArray bytes = raw.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    TRecordScheda record;
    for (const FieldSpec &field : Fields) {
        // A length byte above the capacity, say 255 on the 50-byte Bene, reads only 50 bytes, so
        // the text never runs into the next field.
        const int length = qMin<int>(static_cast<unsigned char>(bytes.at(field.offset)), field.capacity);
        record.*field.member = Windows1252::decode(bytes.mid(field.offset + 1, length));
    }
    return record;
}
