// Measures the core on realistic data: what a board, a card and the archive
// windows do with the files.
#include "bench/benchdata.h"

#include "core/inifile.h"
#include "platform/programfolder.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/textrules.h"
#include "core/yeararchive.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString writeRentalFile()
{
    const QString path = BenchData::file(QStringLiteral("Bagnolux.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(BenchData::rentalFile(350));
    return path;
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

// A card's save: lock, re-read, write one section, replace the file atomically.
void BM_SaveSection(benchmark::State &state)
{
    writeRentalFile();
    ProgramFolder::setPathForTesting(BenchData::folderPath());
    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Rossi Mario");
    values.Stato = RentalSection::Occupied;
    for (auto _ : state)
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone 7"), values);
}
BENCHMARK(BM_SaveSection)->Unit(benchmark::kMicrosecond);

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
