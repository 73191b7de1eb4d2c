#pragma once

#include "core/safefile.h"

#include <QString>
#include <QStringList>

class IniFile;

// One item's current rental: a section of Bagnolux.ini with eleven text keys,
// always written all together and in this order.
struct RentalSection
{
    QString Cliente;
    QString OreInizio;
    QString MinInizio;
    QString OreFine;
    QString MinFine;
    QString TotOre;
    QString Tariffa;
    QString Accessori;
    QString Totale;
    QString Note;
    QString Stato;

    static inline const QString Occupied = QStringLiteral("OCCUPATO");
    static inline const QString Free = QStringLiteral("LIBERO");

    // "Cliente", "Ore Inizio", ... "Stato"
    static const QStringList &keys();
    // The values written when an occupied card is cleared and when a rental ends.
    static RentalSection freeValues();

    // The eleven values as they stand in `ini`, empty where missing.
    static RentalSection read(const IniFile &ini, const QString &sectionName);
    // Writes the eleven keys in order.
    void writeTo(IniFile &ini, const QString &sectionName) const;
    // Rented only when the trimmed "Stato" is exactly "OCCUPATO".
    bool isRented() const;
    static bool isRented(const IniFile &ini, const QString &sectionName);

    bool operator==(const RentalSection &) const = default;
};

// Bagnolux.ini in the program folder.
namespace RentalFile {
QString path();
// The item's section as the file holds it now. Only reads: no lock, no write, so
// a folder that cannot be written still shows what it holds (the file is only
// ever replaced whole, so a read sees one whole version of it). A missing file
// reads as all free and is created empty where the folder allows it. Throws
// FileError only when the file exists but cannot be read.
RentalSection readSection(const QString &sectionName);
// Under the file's lock, re-reads the file and writes only this item's section,
// so that a save made meanwhile on another workstation is kept. Throws FileError.
// Returned: the section was saved, and whether the disk confirmed it.
SafeFile::Saved saveSection(const QString &sectionName, const RentalSection &values);
} // namespace RentalFile
