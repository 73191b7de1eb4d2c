// Measures the core on realistic data: what a board, a card and the archive
// windows do with the files.
#include "bench/benchdata.h"

#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/textrules.h"
#include "core/yeararchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The files live in memory (/dev/shm) where there is one, so the figures are the
// program's own work and not the disk's: a flush to disk costs nothing there.
QTemporaryDir &folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/bagnolux-bench-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/bagnolux-bench-XXXXXX"));
    return dir;
}

// A folder on the real disk, for the save with its flush to disk.
QTemporaryDir &diskFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString &name, const QByteArray &bytes, QTemporaryDir &where = folder())
{
    const QString path = where.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QString writeRentalFile(QTemporaryDir &where = folder())
{
    return writeFile(QStringLiteral("Bagnolux.ini"), BenchData::rentalFile(350), where);
}

// A board's show: read the whole file, then the 50 states of its group.
void BM_LoadIniAndReadBoard(benchmark::State &state)
{
    const QString path = writeRentalFile();
    const RentalKind &umbrellas = RentalKind::get(RentalKind::Id::UmbrellaA);
    for (auto _ : state) {
        const IniFile ini = IniFile::load(path);
        int rented = 0;
        for (int n = umbrellas.firstNumber; n <= umbrellas.lastNumber; ++n)
            rented += RentalSection::isRented(ini, umbrellas.sectionName(n)) ? 1 : 0;
        benchmark::DoNotOptimize(rented);
    }
}
BENCHMARK(BM_LoadIniAndReadBoard)->Unit(benchmark::kMicrosecond);

// Reading grows with the file: 350 sections (a season), 4000 and 40000.
void BM_LoadIni(benchmark::State &state)
{
    const int sections = int(state.range(0));
    const QString path = writeFile(QStringLiteral("large-%1.ini").arg(sections), BenchData::largeRentalFile(sections));
    for (auto _ : state) {
        const IniFile ini = IniFile::load(path);
        benchmark::DoNotOptimize(ini.hasSection(QStringLiteral("Noleggio Ombrellone 7")));
    }
    state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_LoadIni)->Arg(350)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A damaged file of many megabytes, one in three lines a section of its own.
void BM_LoadDamagedIni(benchmark::State &state)
{
    const int megabytes = int(state.range(0));
    const QString path = writeFile(QStringLiteral("damaged-%1.ini").arg(megabytes), BenchData::damagedFile(megabytes));
    for (auto _ : state) {
        const IniFile ini = IniFile::load(path);
        benchmark::DoNotOptimize(ini.hasSection(QStringLiteral("Noleggio Ombrellone 7")));
    }
    state.SetBytesProcessed(state.iterations() * (qint64(megabytes) << 20));
}
BENCHMARK(BM_LoadDamagedIni)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// A card's save: lock, re-read, write one section, replace the file atomically.
void BM_SaveSection(benchmark::State &state)
{
    writeRentalFile();
    ProgramFolder::setPathForTesting(folder().path());
    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Rossi Mario");
    values.Stato = RentalSection::Occupied;
    for (auto _ : state)
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone 7"), values);
}
BENCHMARK(BM_SaveSection)->Unit(benchmark::kMicrosecond);

// The same save on the real disk, with the flush to disk that makes it durable.
void BM_SaveSectionOnDisk(benchmark::State &state)
{
    writeRentalFile(diskFolder());
    ProgramFolder::setPathForTesting(diskFolder().path());
    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Rossi Mario");
    values.Stato = RentalSection::Occupied;
    for (auto _ : state)
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone 7"), values);
}
BENCHMARK(BM_SaveSectionOnDisk)->Unit(benchmark::kMicrosecond);

void BM_EncodeRecord(benchmark::State &state)
{
    const TRecordScheda record = BenchData::record(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(record.encode());
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State &state)
{
    const QByteArray bytes = BenchData::record(7).encode();
    for (auto _ : state)
        benchmark::DoNotOptimize(TRecordScheda::decode(bytes));
}
BENCHMARK(BM_DecodeRecord);

// The monthly summary's work: read every record, sum the amounts by month.
void BM_ScanArchiveMonthlySums(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = BenchData::archiveOfSize(count);
    for (auto _ : state) {
        double months[13] = {};
        YearArchive archive(path);
        archive.open();
        while (!archive.atEnd()) {
            const TRecordScheda record = archive.read();
            const int month = TextRules::MidStr(record.Data, 4, 2).toInt();
            months[month] += TextRules::readDecimal(record.Totale);
        }
        archive.close();
        benchmark::DoNotOptimize(months);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScanArchiveMonthlySums)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
