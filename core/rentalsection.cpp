#include "core/rentalsection.h"

#include "core/cardfields.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/textformats.h"

#include <QFile>


const QStringList &RentalSection::keys()
{
    static const QStringList names = [] {
        QStringList list;
        for (const CardFields::Field &f : CardFields::sectionFields())
            list << f.iniKey;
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
    for (const CardFields::Field &f : CardFields::sectionFields())
        values.*f.section = ini.readString(sectionName, f.iniKey);
    return values;
}

void RentalSection::writeTo(IniFile &ini, const QString &sectionName) const
{
    // Values go in as they are: the cards pass trimmed texts, and the free values
    // " " of customer and notes stay one blank (the reader trims it to empty).
    for (const CardFields::Field &f : CardFields::sectionFields())
        ini.writeString(sectionName, f.iniKey, this->*f.section);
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

RentalSection readSection(const QString &sectionName)
{
    if (const std::optional<IniFile> ini = IniFile::loadExisting(path()))
        return RentalSection::read(*ini, sectionName);
    // Created only when missing (never emptied, whoever made it a moment ago), and
    // only if the folder lets it be: a card is shown all the same.
    QFile created(path());
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        created.close();
    return RentalSection{};
}

SafeFile::Saved saveSection(const QString &sectionName, const RentalSection &values)
{
    return IniFile::update(path(), [&](IniFile &ini) { values.writeTo(ini, sectionName); });
}

} // namespace RentalFile
