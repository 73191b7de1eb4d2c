#include "core/rentalsection.h"

#include "core/cardfields.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/recordscheda.h"
#include "core/textformats.h"
#include "core/yeararchive.h"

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

RentalSection RentalSection::asRead() const
{
    // Through the very rules of writing and reading the file, so a card compares
    // what any desk reading it would see, not the text typed.
    IniFile written;
    writeTo(written, QStringLiteral("Item"));
    return read(IniFile::fromBytes(written.toBytes()), QStringLiteral("Item"));
}

bool RentalSection::sameItemAs(const RentalSection &other) const
{
    const RentalSection mine = asRead();
    const RentalSection theirs = other.asRead();
    if (!mine.isRented() && !theirs.isRented())
        return true;
    return mine == theirs;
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

ItemWrite saveSectionAsShown(const QString &sectionName, const RentalSection &shown, const RentalSection &values)
{
    ItemWrite outcome;
    // Compared and written under one holding of the lock: no other desk's save
    // can come between.
    const std::optional<SafeFile::Saved> saved = IniFile::update(path(), [&](IniFile &ini, const FileLock &) {
        outcome.standing = RentalSection::read(ini, sectionName);
        if (!outcome.standing.sameItemAs(shown))
            return false;
        values.writeTo(ini, sectionName);
        return true;
    });
    if (saved) {
        outcome.written = true;
        outcome.standing = values.asRead();
        outcome.saved = *saved;
    }
    return outcome;
}

namespace {

// One try of the ordered pair of locks; `archiveLockWanted` tells the caller the
// archive's lock could not be had inside Bagnolux.ini's (nothing written).
Finish finishUnderBothLocks(const QString &sectionName, const RentalSection &shown, const QString &archivePath,
                            const TRecordScheda &record, bool &archiveLockWanted)
{
    Finish finish;
    bool archived = false;
    archiveLockWanted = false;
    try {
        const std::optional<SafeFile::Saved> saved = IniFile::update(
            path(),
            [&](IniFile &ini, const FileLock &) {
                finish.standing = RentalSection::read(ini, sectionName);
                if (!finish.standing.sameItemAs(shown)) {
                    finish.result = Finish::Result::ChangedElsewhere;
                    return false;
                }
                RentalSection::freeValues().writeTo(ini, sectionName);
                return true;
            },
            // The new Bagnolux.ini, the item freed, is written and flushed by now:
            // the record goes last before it replaces the old one, under
            // Bagnolux.ini's lock still held since the item was compared, so that
            // only the archive lock's release, the last check and the rename
            // come after it.
            [&](const FileLock &iniLock) {
                try {
                    YearArchive::append(archivePath, record, iniLock);
                } catch (const FileError &failure) {
                    if (failure.cause() != FileError::Cause::Cancelled) {
                        // "In uso" comes only before the record is sent: from the
                        // nested lock, or from the archive lock's last check.
                        archiveLockWanted = failure.cause() == FileError::Cause::InUse;
                        finish.result = Finish::Result::ArchiveFailed;
                        finish.failure = failure;
                    }
                    throw;
                }
                archived = true;
            });
        if (saved)
            finish.saved = *saved;
    } catch (const FileError &failure) {
        if (finish.result == Finish::Result::ArchiveFailed)
            return finish;
        if (!archived || failure.cause() == FileError::Cause::Cancelled)
            throw;
        finish.result = Finish::Result::FreeingFailed;
        finish.failure = failure;
    }
    return finish;
}

} // namespace

Finish finishRental(const QString &sectionName, const RentalSection &shown, const QString &archivePath,
                    const TRecordScheda &record)
{
    bool archiveLockWanted = false;
    Finish finish = finishUnderBothLocks(sectionName, shown, archivePath, record, archiveLockWanted);
    if (!archiveLockWanted)
        return finish;
    // Another desk kept the archive past the room Bagnolux.ini's lock leaves:
    // with nothing held, the archive's lock is waited for by its full rules (a
    // dead desk's old lock is taken over so), given straight back, and the
    // ordered pair is tried once more.
    try {
        const FileLock alone(archivePath);
    } catch (const FileError &failure) {
        if (failure.cause() == FileError::Cause::Cancelled)
            throw;
        finish.failure = failure;
        return finish;
    }
    return finishUnderBothLocks(sectionName, shown, archivePath, record, archiveLockWanted);
}

} // namespace RentalFile
