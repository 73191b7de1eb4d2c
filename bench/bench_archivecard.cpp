// The archive window's browse and save: each touches one record, so neither may
// grow with the size of the year's archive (10^3 to 10^6 records).
#include "bench/benchdata.h"

#include "core/archivecard.h"

#include <benchmark/benchmark.h>

namespace {

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

// "Ultima scheda": open, count, read the last record, close.
void BM_BrowseLast(benchmark::State &state)
{
    const QString path = BenchData::archiveOfSize(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchiveCard::browse(path, ArchiveCard::Browse::Last, QString()));
}
BENCHMARK(BM_BrowseLast)->Apply(sizes);

// "Scheda precedente" from the middle of the archive.
void BM_BrowsePrevious(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = BenchData::archiveOfSize(count);
    const QString middle = QString::number(count / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchiveCard::browse(path, ArchiveCard::Browse::Previous, middle));
}
BENCHMARK(BM_BrowsePrevious)->Apply(sizes);

// "Salva" on a shown record in the middle: lock, open, count, read and compare
// the record shown, write 440 bytes, close, unlock.
void BM_RewriteRecord(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = BenchData::archiveOfSize(count);
    const QString middle = QString::number(count / 2);
    const TRecordScheda shown = ArchiveCard::browse(path, ArchiveCard::Browse::Previous,
                                                    QString::number(count / 2 + 1)).record;
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchiveCard::save(path, middle, shown, shown));
}
BENCHMARK(BM_RewriteRecord)->Apply(sizes);

} // namespace
