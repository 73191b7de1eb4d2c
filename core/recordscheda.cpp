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

const std::array<FieldSpec, 12> Fields = {{
    {&TRecordScheda::Bene, 0, 50},
    {&TRecordScheda::Data, 51, 10},
    {&TRecordScheda::Cliente, 62, 50},
    {&TRecordScheda::OreInizio, 113, 2},
    {&TRecordScheda::MinInizio, 116, 2},
    {&TRecordScheda::OreFine, 119, 2},
    {&TRecordScheda::MinFine, 122, 2},
    {&TRecordScheda::TotOre, 125, 15},
    {&TRecordScheda::Tariffa, 141, 15},
    {&TRecordScheda::Accessori, 157, 15},
    {&TRecordScheda::Totale, 173, 15},
    {&TRecordScheda::Note, 189, 250},
}};

} // namespace

QByteArray TRecordScheda::encode() const
{
    QByteArray bytes(Size, '\0');
    for (const FieldSpec &field : Fields) {
        const QByteArray text = Windows1252::encode(TextFormats::trimmed(this->*field.member)).left(field.capacity);
        bytes[field.offset] = char(text.size());
        bytes.replace(field.offset + 1, text.size(), text);
    }
    return bytes;
}

TRecordScheda TRecordScheda::decode(const QByteArray &raw)
{
    QByteArray bytes = raw.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    TRecordScheda record;
    for (const FieldSpec &field : Fields) {
        const int length = qMin<int>(static_cast<unsigned char>(bytes.at(field.offset)), field.capacity);
        record.*field.member = Windows1252::decode(bytes.mid(field.offset + 1, length));
    }
    return record;
}
