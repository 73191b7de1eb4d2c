/*
 * A single table of the card's fields drives every copy of rental texts between a window and a
 * section, an archive record or the computation's figures. all() builds the table once, and
 * sectionFields() and recordFields() each keep, in table order, only the fields whose member
 * pointer for that side is set. fromWindow and toWindow walk such a list through a pointer to a
 * Field member, which in turn names the member of the section or record to read or fill. Texts
 * read into a section or record are trimmed, while figures go both ways as typed.
 */
#include "core/cardfields.h"

#include "core/textformats.h"

namespace CardFields {

namespace {

using S = RentalSection;
using R = TRecordScheda;
using F = CardFigures;

// Empty text of the hour and minute fields; the money fields below use "0,00".
const QString Time = QStringLiteral("00");
const QString Money = QStringLiteral("0,00");

} // namespace

const QList<Field> &all()
{
    // txtData has no section member, so sectionFields() and showEmpty() skip it, and
    // txtDisponibile has no record member, so recordFields() skips it; only the eight time, hours
    // and money fields carry a figure member.
    static const QList<Field> fields = {
        {QStringLiteral("txtData"), QString(), QString(), nullptr, &R::Data},
        {QStringLiteral("txtCliente"), QString(), QStringLiteral("Cliente"), &S::Cliente, &R::Cliente},
        {QStringLiteral("txtOreInizio"), Time, QStringLiteral("Ore Inizio"), &S::OreInizio, &R::OreInizio, &F::oreInizio},
        {QStringLiteral("txtMinInizio"), Time, QStringLiteral("Minuti Inizio"), &S::MinInizio, &R::MinInizio, &F::minInizio},
        {QStringLiteral("txtOreFine"), Time, QStringLiteral("Ore Fine"), &S::OreFine, &R::OreFine, &F::oreFine},
        {QStringLiteral("txtMinFine"), Time, QStringLiteral("Minuti Fine"), &S::MinFine, &R::MinFine, &F::minFine},
        {QStringLiteral("txtTotOre"), QStringLiteral("0"), QStringLiteral("Totale Ore"), &S::TotOre, &R::TotOre, &F::totOre},
        {QStringLiteral("txtTariffa"), Money, QStringLiteral("Tariffa Oraria"), &S::Tariffa, &R::Tariffa, &F::tariffa},
        {QStringLiteral("txtAccessori"), Money, QStringLiteral("Costi Accessori"), &S::Accessori, &R::Accessori, &F::accessori},
        {QStringLiteral("txtTotale"), Money, QStringLiteral("Totale Dovuto"), &S::Totale, &R::Totale, &F::totale},
        {QStringLiteral("txtNote"), QString(), QStringLiteral("Note"), &S::Note, &R::Note},
        {QStringLiteral("txtDisponibile"), RentalSection::Free, QStringLiteral("Stato"), &S::Stato, nullptr},
    };
    return fields;
}

namespace {

// The fields that keep a member in `Values` (a section or a record), in table order.
template<typename Values>
QList<Field> fieldsWith(QString Values::*Field::*member)
{
    QList<Field> list;
    // A field is kept when its pointer for Values is not null; e.g. for sections txtData drops
    // out, and for records txtDisponibile does.
    for (const Field &f : all())
        if (f.*member)
            list << f;
    return list;
}

// Reads each listed field by object name, trims it and stores it where f.*member points; members
// that no listed field names keep what Values's default construction gives.
template<typename Values>
Values fromWindow(const QList<Field> &fields, QString Values::*Field::*member, const ReadText &read)
{
    Values values;
    for (const Field &f : fields)
        values.*(f.*member) = TextFormats::trimmed(read(f.objectName));
    return values;
}

// Writes each listed member's text to its object name as stored, without trimming.
template<typename Values>
void toWindow(const QList<Field> &fields, QString Values::*Field::*member, const Values &values, const WriteText &write)
{
    for (const Field &f : fields)
        write(f.objectName, values.*(f.*member));
}

} // namespace

const QList<Field> &sectionFields()
{
    // Built on the first call and reused afterwards, so the filtering runs once per list.
    static const QList<Field> fields = fieldsWith(&Field::section);
    return fields;
}

const QList<Field> &recordFields()
{
    static const QList<Field> fields = fieldsWith(&Field::record);
    return fields;
}

RentalSection sectionFrom(const ReadText &read)
{
    return fromWindow(sectionFields(), &Field::section, read);
}

void showSection(const RentalSection &values, const WriteText &write)
{
    toWindow(sectionFields(), &Field::section, values, write);
}

TRecordScheda recordFrom(const ReadText &read)
{
    return fromWindow(recordFields(), &Field::record, read);
}

void showRecord(const TRecordScheda &record, const WriteText &write)
{
    toWindow(recordFields(), &Field::record, record, write);
}

// Only section fields are written, so the date is left as the window has it, and the state gets
// RentalSection::Free.
void showEmpty(const WriteText &write)
{
    for (const Field &f : sectionFields())
        write(f.objectName, f.emptyText);
}

// Walks the whole table because figures belong to neither list, and reads the texts untrimmed.
CardFigures figuresFrom(const ReadText &read)
{
    CardFigures figures;
    for (const Field &f : all())
        if (f.figure)
            figures.*(f.figure) = read(f.objectName);
    return figures;
}

void showFigures(const CardFigures &figures, const WriteText &write)
{
    for (const Field &f : all())
        if (f.figure)
            write(f.objectName, figures.*(f.figure));
}

} // namespace CardFields
