// One press of "Salva", or of "Termina noleggio", on umbrella 7's card, on a
// program folder that may sit on a slow share (see slowshare.c), and how long it
// took:
//
//   save_once <folder>
//     saves umbrella 7 once, with no second try; prints "saved <ms>", or
//     "failed <ms> <message>" and exits 1
//   save_once --finish <folder>
//     finishes umbrella 7's rental once (RentalFile::finishRental, the card's
//     press, with its own single retry of the pair of locks): the record goes to
//     this year's archive and the item is freed, both under Bagnolux.ini's lock;
//     prints "saved <ms>" when both were written, or "failed <ms> <message>", the
//     message saying which of the two was not, and exits 1
//   save_once --prepare <folder> [--rented] [--dead-lock]
//     run without the slow share: fills the folder as a desk in use finds it
//     (Bagnolux.ini with umbrellas 1 to 100 free); --rented has umbrella 7 rented
//     and this year's archive already holding the season's first rentals, as a
//     finish finds them; --dead-lock also leaves the lock of a desk that died long
//     ago (its process gone, dated 45 s back)
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/rentalkind.h"
#include "core/recordscheda.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const RentalKind &umbrellas()
{
    return RentalKind::get(RentalKind::Id::UmbrellaA);
}

// A process id that no process holds any more: a child that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

bool leaveDeadLock()
{
    const QString lockPath = FileLock::lockPathFor(RentalFile::path());
    QFile lock(lockPath);
    if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || lock.write(FileLock::contentFor(endedProcess(), "dead")) < 0)
        return false;
    lock.close();
    struct timeval now {};
    ::gettimeofday(&now, nullptr);
    const struct timeval dated[2] = {{now.tv_sec - 45, now.tv_usec}, {now.tv_sec - 45, now.tv_usec}};
    return ::utimes(QFile::encodeName(lockPath).constData(), dated) == 0;
}

const int Umbrella = 7;

// The rental a finish ends: umbrella 7 as the card saved it when it was let out.
RentalSection rental()
{
    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Rossi");
    values.OreInizio = QStringLiteral("09");
    values.MinInizio = QStringLiteral("00");
    values.Tariffa = QStringLiteral("2,00");
    values.Stato = RentalSection::Occupied;
    return values;
}

// What the card archives when that rental ends (an item, a customer and the
// card's figures, as recordFromFields() gives them).
TRecordScheda recordOf(const QString &item, const QString &customer)
{
    TRecordScheda record;
    record.Bene = item;
    record.Data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    record.Cliente = customer;
    record.OreInizio = QStringLiteral("09");
    record.MinInizio = QStringLiteral("00");
    record.OreFine = QStringLiteral("12");
    record.MinFine = QStringLiteral("30");
    record.TotOre = QStringLiteral("3,5");
    record.Tariffa = QStringLiteral("2,00");
    record.Accessori = QStringLiteral("0,00");
    record.Totale = QStringLiteral("7,00");
    record.Note = QStringLiteral(" ");
    return record;
}

QString archivePath()
{
    return YearArchive::pathForYear(QDate::currentDate().year());
}

int prepare(bool rented, bool deadLock)
{
    IniFile::update(RentalFile::path(), [&](IniFile &ini) {
        for (int n = 1; n <= 100; ++n)
            (rented && n == Umbrella ? rental() : RentalSection::freeValues()).writeTo(ini, umbrellas().sectionName(n));
    });
    // A finish appends to an archive that is already there: the year's file is
    // made by the season's first rental, not by the one measured.
    if (rented) {
        for (int n = 1; n <= 100; ++n)
            YearArchive::append(archivePath(), recordOf(umbrellas().archiveItem(n), QStringLiteral("Bianchi")));
    }
    if (deadLock && !leaveDeadLock()) {
        std::fprintf(stderr, "cannot leave the lock\n");
        return 1;
    }
    return 0;
}

// The press of "Termina noleggio": the card shows the item as prepare() left it,
// so `shown` is that rental as read back, and nothing else changes it meanwhile.
// Returns what failed, empty when both files were written.
QString finishOnce()
{
    const RentalFile::Finish finish = RentalFile::finishRental(
        umbrellas().sectionName(Umbrella), rental().asRead(), archivePath(),
        recordOf(umbrellas().archiveItem(Umbrella), rental().Cliente));
    switch (finish.result) {
    case RentalFile::Finish::Result::Done:
        return {};
    case RentalFile::Finish::Result::ChangedElsewhere:
        return QStringLiteral("umbrella 7 changed elsewhere, nothing written");
    case RentalFile::Finish::Result::ArchiveFailed:
        return QStringLiteral("record not archived, nothing written: ") + finish.failure->message();
    case RentalFile::Finish::Result::FreeingFailed:
        return QStringLiteral("record archived, item not freed: ") + finish.failure->message();
    }
    return QStringLiteral("unknown result");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() >= 3 ? args.at(1) : QString();
    const bool preparing = mode == QLatin1String("--prepare");
    const bool finishing = mode == QLatin1String("--finish");
    const QStringList options = preparing ? args.mid(3) : QStringList();
    const bool rented = options.contains(QLatin1String("--rented"));
    const bool deadLock = options.contains(QLatin1String("--dead-lock"));
    const bool known = args.size() == 2 || (finishing && args.size() == 3)
        || (preparing && options.size() == int(rented) + int(deadLock));
    if (!known) {
        std::fprintf(stderr, "usage: save_once <folder> | save_once --finish <folder>\n"
                             "       save_once --prepare <folder> [--rented] [--dead-lock]\n");
        return 2;
    }
    ProgramFolder::setPathForTesting(args.at(args.size() == 2 ? 1 : 2));
    if (preparing) {
        try {
            return prepare(rented, deadLock);
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }

    QElapsedTimer took;
    took.start();
    QString failure;
    try {
        if (finishing) {
            failure = finishOnce();
        } else {
            RentalSection values = RentalSection::freeValues();
            values.Cliente = QStringLiteral("Rossi");
            values.Stato = RentalSection::Occupied;
            RentalFile::saveSection(umbrellas().sectionName(Umbrella), values);
        }
    } catch (const FileError &e) {
        failure = e.message();
    }
    if (!failure.isEmpty()) {
        std::printf("failed %lld %s\n", took.elapsed(), qPrintable(failure));
        return 1;
    }
    std::printf("saved %lld\n", took.elapsed());
    return 0;
}
