#include "core/rentalsection.h"

#include "core/inifile.h"
#include "platform/programfolder.h"
#include "core/textformats.h"

namespace {

using Member = QString RentalSection::*;

// Key order matters: the file always lists the eleven keys in this order.
const std::pair<const char *, Member> KeyTable[] = {
    {"Cliente", &RentalSection::Cliente},
    {"Ore Inizio", &RentalSection::OreInizio},
    {"Minuti Inizio", &RentalSection::MinInizio},
    {"Ore Fine", &RentalSection::OreFine},
    {"Minuti Fine", &RentalSection::MinFine},
    {"Totale Ore", &RentalSection::TotOre},
    {"Tariffa Oraria", &RentalSection::Tariffa},
    {"Costi Accessori", &RentalSection::Accessori},
    {"Totale Dovuto", &RentalSection::Totale},
    {"Note", &RentalSection::Note},
    {"Stato", &RentalSection::Stato},
};

} // namespace

const QStringList &RentalSection::keys()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &entry : KeyTable)
            list << QString::fromLatin1(entry.first);
        return list;
    }();
    return names;
}

RentalSection RentalSection::freeValues()
{
    const QString blank = QStringLiteral(" ");
    const QString zeroTime = QStringLiteral("00");
    const QString zeroMoney = QStringLiteral("0,00");
    return RentalSection{blank, zeroTime, zeroTime, zeroTime, zeroTime, QStringLiteral("0"),
                         zeroMoney, zeroMoney, zeroMoney, blank, Free};
}

RentalSection RentalSection::read(const IniFile &ini, const QString &sectionName)
{
    RentalSection values;
    for (const auto &[key, member] : KeyTable)
        values.*member = ini.readString(sectionName, QString::fromLatin1(key));
    return values;
}

void RentalSection::writeTo(IniFile &ini, const QString &sectionName) const
{
    // Values go in as they are: the cards pass trimmed texts, and the free values
    // " " of customer and notes stay one blank (the reader trims it to empty).
    for (const auto &[key, member] : KeyTable)
        ini.writeString(sectionName, QString::fromLatin1(key), this->*member);
}

bool RentalSection::isRented() const
{
    return TextFormats::trimmed(Stato) == Occupied;
}

bool RentalSection::isRented(const IniFile &ini, const QString &sectionName)
{
    return TextFormats::trimmed(ini.readString(sectionName, QStringLiteral("Stato"))) == Occupied;
}

namespace RentalFile {

QString path()
{
    return ProgramFolder::file(QStringLiteral("Bagnolux.ini"));
}

void saveSection(const QString &sectionName, const RentalSection &values)
{
    IniFile::update(path(), [&](IniFile &ini) { values.writeTo(ini, sectionName); });
}

} // namespace RentalFile
