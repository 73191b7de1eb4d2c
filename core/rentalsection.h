#pragma once

#include "core/fileerror.h"
#include "core/safefile.h"

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;
struct TRecordScheda;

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
    // The eleven values as a reader of the file would see them once written:
    // without control characters, trimmed.
    RentalSection asRead() const;
    // Whether the file shows one item state for both, as read: every free state is
    // the same (no section, empty values, the free values); a rental is the same
    // only when all eleven values are.
    bool sameItemAs(const RentalSection &other) const;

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

// A card writes its item only as it showed it: what another desk wrote after the
// card was shown is never written over. `shown` is the section as the card last
// read or wrote it.
struct ItemWrite {
    bool written = false;   // false: another desk changed the item meanwhile, nothing was written
    RentalSection standing; // the item as the file holds it now, as read
    SafeFile::Saved saved;
};
// saveSection(), but only when the file, read under its lock, still holds the item
// as `shown`. Throws FileError.
ItemWrite saveSectionAsShown(const QString &sectionName, const RentalSection &shown, const RentalSection &values);

// The end of a rental: its record appended to the year's archive, then the item
// freed in Bagnolux.ini, both only when the file still holds the item as `shown`.
struct Finish {
    enum class Result {
        Done,             // archived once and freed
        ChangedElsewhere, // another desk changed the item meanwhile: nothing written
        ArchiveFailed,    // the record could not be archived: nothing written (`failure` says why)
        FreeingFailed,    // archived, but the item could not be freed (`failure` says why)
    };
    Result result = Result::Done;
    RentalSection standing; // the item as the file holds it now, when ChangedElsewhere
    std::optional<FileError> failure;
    SafeFile::Saved saved;
};
// Both files' locks are held together, always in one order: Bagnolux.ini's first
// (the item re-read and compared under it), then the archive's inside it. When
// the archive's could not be had within the room Bagnolux.ini's leaves, the
// latter is given back, the archive's is waited for alone and given back, and the
// pair is tried once more. Throws FileError when Bagnolux.ini cannot be locked or
// read (nothing written), and Cause::Cancelled, unchanged, when the attendant
// gave a wait up.
Finish finishRental(const QString &sectionName, const RentalSection &shown, const QString &archivePath,
                    const TRecordScheda &record);
} // namespace RentalFile
