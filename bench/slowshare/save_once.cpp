// One press of "Salva" on umbrella 7's card, on a program folder that may sit on
// a slow share (see slowshare.c), and how long it took:
//
//   save_once <folder>
//     saves umbrella 7 once, with no second try; prints "saved <ms>", or
//     "failed <ms> <message>" and exits 1
//   save_once --prepare <folder> [--dead-lock]
//     run without the slow share: fills the folder as a desk in use finds it
//     (Bagnolux.ini with umbrellas 1 to 100 free); --dead-lock also leaves the
//     lock of a desk that died long ago (its process gone, dated 45 s back)
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"

#include <QCoreApplication>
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

int prepare(bool deadLock)
{
    IniFile::update(RentalFile::path(), [](IniFile &ini) {
        for (int n = 1; n <= 100; ++n)
            RentalSection::freeValues().writeTo(ini, umbrellas().sectionName(n));
    });
    if (deadLock && !leaveDeadLock()) {
        std::fprintf(stderr, "cannot leave the lock\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool preparing = args.size() >= 3 && args.at(1) == QLatin1String("--prepare");
    if (args.size() != 2 && !(preparing && args.size() <= 4)) {
        std::fprintf(stderr, "usage: save_once <folder> | save_once --prepare <folder> [--dead-lock]\n");
        return 2;
    }
    ProgramFolder::setPathForTesting(args.at(preparing ? 2 : 1));
    if (preparing) {
        try {
            return prepare(args.size() == 4 && args.at(3) == QLatin1String("--dead-lock"));
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }

    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Rossi");
    values.Stato = RentalSection::Occupied;
    QElapsedTimer took;
    took.start();
    try {
        RentalFile::saveSection(umbrellas().sectionName(7), values);
    } catch (const FileError &e) {
        std::printf("failed %lld %s\n", took.elapsed(), qPrintable(e.message()));
        return 1;
    }
    std::printf("saved %lld\n", took.elapsed());
    return 0;
}
