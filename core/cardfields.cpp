#include "core/cardfields.h"

#include "core/textformats.h"

namespace CardFields {

namespace {

using S = RentalSection;
using R = TRecordScheda;

const QString Time = QStringLiteral("00");
const QString Money = QStringLiteral("0,00");

} // namespace

const QList<Field> &all()
{
    static const QList<Field> fields = {
        {QStringLiteral("txtData"), QString(), QString(), nullptr, &R::Data},
        {QStringLiteral("txtCliente"), QString(), QStringLiteral("Cliente"), &S::Cliente, &R::Cliente},
        {QStringLiteral("txtOreInizio"), Time, QStringLiteral("Ore Inizio"), &S::OreInizio, &R::OreInizio},
        {QStringLiteral("txtMinInizio"), Time, QStringLiteral("Minuti Inizio"), &S::MinInizio, &R::MinInizio},
        {QStringLiteral("txtOreFine"), Time, QStringLiteral("Ore Fine"), &S::OreFine, &R::OreFine},
        {QStringLiteral("txtMinFine"), Time, QStringLiteral("Minuti Fine"), &S::MinFine, &R::MinFine},
        {QStringLiteral("txtTotOre"), QStringLiteral("0"), QStringLiteral("Totale Ore"), &S::TotOre, &R::TotOre},
        {QStringLiteral("txtTariffa"), Money, QStringLiteral("Tariffa Oraria"), &S::Tariffa, &R::Tariffa},
        {QStringLiteral("txtAccessori"), Money, QStringLiteral("Costi Accessori"), &S::Accessori, &R::Accessori},
        {QStringLiteral("txtTotale"), Money, QStringLiteral("Totale Dovuto"), &S::Totale, &R::Totale},
        {QStringLiteral("txtNote"), QString(), QStringLiteral("Note"), &S::Note, &R::Note},
        {QStringLiteral("txtDisponibile"), RentalSection::Free, QStringLiteral("Stato"), &S::Stato, nullptr},
    };
    return fields;
}

const QList<Field> &sectionFields()
{
    static const QList<Field> fields = [] {
        QList<Field> list;
        for (const Field &f : all())
            if (f.section)
                list << f;
        return list;
    }();
    return fields;
}

const QList<Field> &recordFields()
{
    static const QList<Field> fields = [] {
        QList<Field> list;
        for (const Field &f : all())
            if (f.record)
                list << f;
        return list;
    }();
    return fields;
}

RentalSection sectionFrom(const ReadText &read)
{
    RentalSection values;
    for (const Field &f : sectionFields())
        values.*f.section = TextFormats::trimmed(read(f.objectName));
    return values;
}

void showSection(const RentalSection &values, const WriteText &write)
{
    for (const Field &f : sectionFields())
        write(f.objectName, values.*f.section);
}

TRecordScheda recordFrom(const ReadText &read)
{
    TRecordScheda record;
    for (const Field &f : recordFields())
        record.*f.record = TextFormats::trimmed(read(f.objectName));
    return record;
}

void showRecord(const TRecordScheda &record, const WriteText &write)
{
    for (const Field &f : recordFields())
        write(f.objectName, record.*f.record);
}

void showEmpty(const WriteText &write)
{
    for (const Field &f : all())
        if (f.section)
            write(f.objectName, f.emptyText);
}

} // namespace CardFields
