// Writes into a program folder as fast as it can, as one more workstation would:
//
//   concurrent_writer <folder> ini <first item> <count>
//     saves umbrellas first .. first+count-1, one each
//   concurrent_writer <folder> ini-check <first item> <items> <saves>
//     saves its `items` umbrellas from `first` on, in turn, `saves` times; under
//     the lock it checks that each of its umbrellas still holds what it saved
//     last and that the lock file names this very process, and prints
//     "lost <n>" (the saves that another save dropped) and "violations <n>" (the
//     times the lock file named someone else, or was missing, inside the lock)
//   concurrent_writer <folder> archive <tag> <count>
//     appends `count` records of customer <tag>, numbered 0.. in the notes
//   concurrent_writer <folder> archive-check <tag,tag,...> <count>
//     prints "lost <n>" (records of the tags missing or twice) and "torn <n>"
//   concurrent_writer <folder> hold <file name> <milliseconds>
//     holds the file's lock that long, as a workstation busy saving would, after
//     printing "held"; fails if the lock was taken from it meanwhile
//
// A desk made slow, as a busy share or a descheduled desk is, through its
// environment:
//   LOCK_PAUSES  "GuardTaken=200,LockRechecked=600": held up that many ms at each
//                of those steps of the lock (FileLock::Step); "random=30": up to
//                30 ms at every step
//   START_AT     the moment (ms since the epoch) the desk begins its work, so that
//                desks started one after the other begin in a known order
//   LOCK_WATCH_PASSES_AT_ONCE  "1": the time the desk spends watching a lock or
//                guard that its date calls old passes at once (its clock is moved
//                ahead instead), as for a lock left long ago
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"
#include "core/programfolder.h"
#include "core/safefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace {

QString umbrella(int n)
{
    return QStringLiteral("Noleggio Ombrellone %1").arg(n);
}

int g_busy = 0;
int g_violations = 0;

struct StepName {
    FileLock::Step step;
    const char *name;
};
const StepName StepNames[] = {
    {FileLock::Step::LockJudgedStale, "LockJudgedStale"}, {FileLock::Step::GuardJudgedStale, "GuardJudgedStale"},
    {FileLock::Step::GuardTaken, "GuardTaken"},           {FileLock::Step::LockRechecked, "LockRechecked"},
    {FileLock::Step::LockRemoved, "LockRemoved"},         {FileLock::Step::HeldChecked, "HeldChecked"},
    {FileLock::Step::Watching, "Watching"},
};

QHash<int, int> g_pauseMs; // by step
int g_randomPauseMs = 0;
bool g_watchPassesAtOnce = false;

void pause(FileLock::Step step)
{
    if (step == FileLock::Step::Watching && g_watchPassesAtOnce)
        FileLock::advanceClockForTesting(1000);
    const int ms = g_randomPauseMs > 0 ? QRandomGenerator::global()->bounded(g_randomPauseMs + 1)
                                       : g_pauseMs.value(int(step));
    if (ms > 0)
        QThread::msleep(unsigned(ms));
}

// Reads LOCK_PAUSES and START_AT; false when they cannot be read.
bool playSlow()
{
    const QByteArray pauses = qgetenv("LOCK_PAUSES");
    for (const QByteArray &item : pauses.split(',')) {
        if (item.isEmpty())
            continue;
        const QList<QByteArray> parts = item.split('=');
        bool ok = parts.size() == 2;
        const int ms = ok ? parts.at(1).toInt(&ok) : 0;
        if (!ok)
            return false;
        if (parts.at(0) == "random") {
            g_randomPauseMs = ms;
            continue;
        }
        const auto known = std::find_if(std::begin(StepNames), std::end(StepNames),
                                         [&](const StepName &s) { return parts.at(0) == s.name; });
        if (known == std::end(StepNames))
            return false;
        g_pauseMs.insert(int(known->step), ms);
    }
    g_watchPassesAtOnce = qgetenv("LOCK_WATCH_PASSES_AT_ONCE") == "1";
    if (!pauses.isEmpty() || g_watchPassesAtOnce)
        FileLock::setPauseForTesting(pause);
    const qint64 startAt = qgetenv("START_AT").toLongLong();
    const qint64 early = startAt - QDateTime::currentMSecsSinceEpoch();
    if (early > 0)
        QThread::msleep(unsigned(early));
    return true;
}

// Inside the lock, the lock file must name this process on this desk: anything
// else means another desk took it over (or removed it) while it was held. A
// network mount may say for a moment that a file just made is not there, so
// "missing" is asked again.
void checkLockNamesThisProcess(const QString &file)
{
    const QString lockPath = FileLock::lockPathFor(file);
    QByteArray content;
    for (int attempt = 0; attempt < 5 && !SafeFile::readWhole(lockPath, content, 64 * 1024); ++attempt) // a few lines
        QThread::msleep(2 << attempt);
    const QList<QByteArray> lines = content.split('\n');
    // Pid and host name: the first and third lines of any lock this process writes.
    const QList<QByteArray> mine = FileLock::contentFor(::getpid(), "").split('\n');
    if (lines.size() < 4 || lines.at(0) != mine.at(0) || lines.at(2) != mine.at(2)) {
        ++g_violations;
        std::fprintf(stderr, "inside the lock, the lock file says: %s\n",
                     content.isEmpty() ? "(missing or empty)" : QByteArray(content).replace('\n', ' ').constData());
    }
}

// Runs one save or append; a lock kept busy past the wait by the other writers
// (they save back to back, as no desk does) is tried again, as a user would, and
// counted, with who held it.
template<typename Step>
void withRetry(const QString &file, Step &&step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const FileError &e) {
            if (e.cause() != FileError::Cause::InUse || ++g_busy > 50)
                throw;
            QFile lock(FileLock::lockPathFor(file));
            const QByteArray holder = lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray("(gone)");
            std::fprintf(stderr, "busy, lock held by: %s\n", QByteArray(holder).replace('\n', ' ').constData());
        }
    }
}

int saveAndCheck(int first, int items, int saves)
{
    QHash<int, QString> expected;
    int lost = 0;
    for (int i = 0; i < saves; ++i) {
        const int n = first + i % items;
        RentalSection values = RentalSection::freeValues();
        values.Cliente = QStringLiteral("%1-%2").arg(first).arg(i);
        values.Stato = RentalSection::Occupied;
        withRetry(RentalFile::path(), [&] { IniFile::update(RentalFile::path(), [&](IniFile &ini) {
            checkLockNamesThisProcess(RentalFile::path());
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                if (!it.value().isEmpty() && ini.readString(umbrella(it.key()), QStringLiteral("Cliente")) != it.value()) {
                    ++lost;
                    std::fprintf(stderr, "umbrella %d: \"%s\" instead of \"%s\"\n", it.key(),
                                 qPrintable(ini.readString(umbrella(it.key()), QStringLiteral("Cliente"))),
                                 qPrintable(it.value()));
                    // Counted once; the umbrella is expected again once saved again.
                    it.value().clear();
                }
            }
            values.writeTo(ini, umbrella(n));
        }); });
        expected.insert(n, values.Cliente);
    }
    // A last look, so a save dropped after this desk's last save counts too.
    const IniFile ini = IniFile::load(RentalFile::path());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        lost += !it.value().isEmpty() && ini.readString(umbrella(it.key()), QStringLiteral("Cliente")) != it.value() ? 1 : 0;
    return lost;
}

void checkArchive(const QStringList &tags, int count)
{
    QHash<QString, QList<int>> seen;
    int torn = 0;
    YearArchive archive(YearArchive::pathForYear(2026));
    archive.open();
    while (!archive.atEnd()) {
        const TRecordScheda record = archive.read();
        bool ok = false;
        const int number = record.Note.toInt(&ok);
        if (!tags.contains(record.Cliente) || !ok || number < 0 || number >= count
            || !record.Bene.startsWith(QLatin1String("Ombrellone n. ")))
            ++torn;
        else
            seen[record.Cliente].append(number);
    }
    int lost = 0;
    for (const QString &tag : tags) {
        const QList<int> numbers = seen.value(tag);
        const QSet<int> distinct(numbers.begin(), numbers.end());
        lost += count - int(distinct.size()) + int(numbers.size() - distinct.size());
    }
    std::printf("lost %d\ntorn %d\n", lost, torn);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    ProgramFolder::setPathForTesting(args.at(1));
    if (!playSlow())
        return 2;
    const QString mode = args.at(2);
    const int first = args.at(3).toInt();
    const int count = args.at(4).toInt();
    const RentalKind &umbrellas = RentalKind::get(RentalKind::Id::UmbrellaA);
    try {
        if (mode == QLatin1String("hold")) {
            const FileLock lock(ProgramFolder::file(args.at(3)));
            std::printf("held\n");
            std::fflush(stdout);
            QThread::msleep(unsigned(count));
            lock.ensureHeld();
            lock.confirmWritten(); // it sends nothing: the lock is given back
            return 0;
        }
        if (mode == QLatin1String("ini-check")) {
            if (args.size() != 6)
                return 2;
            std::printf("lost %d\n", saveAndCheck(first, count, args.at(5).toInt()));
            std::printf("violations %d\n", g_violations);
            if (g_busy > 0)
                std::printf("busy %d\n", g_busy);
            return 0;
        }
        if (mode == QLatin1String("archive-check")) {
            checkArchive(args.at(3).split(QLatin1Char(',')), count);
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (mode == QLatin1String("ini")) {
                RentalSection values = RentalSection::freeValues();
                values.Cliente = QStringLiteral("Cliente %1").arg(first + i);
                values.Stato = RentalSection::Occupied;
                withRetry(RentalFile::path(), [&] { RentalFile::saveSection(umbrella(first + i), values); });
            } else {
                TRecordScheda record;
                record.Bene = umbrellas.archiveItem(i % 50 + 1);
                record.Cliente = args.at(3);
                record.Note = QString::number(i);
                const QString path = YearArchive::pathForYear(2026);
                withRetry(path, [&] { YearArchive::append(path, record); });
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
