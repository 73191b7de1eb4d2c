// The archive's lists on a season's data: what the search and the summaries cost
// beside the plain reading of the whole file, which no scan can beat.
#include "bench/benchdata.h"

#include "core/archivelines.h"
#include "core/recordlinesmodel.h"
#include "core/summary.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Year = 2026;

QString seasonArchive(int count)
{
    return BenchData::seasonArchive(count, Year);
}

void setBytes(benchmark::State &state, int count)
{
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * qint64(count) * TRecordScheda::Size);
}

// The floor: the whole file read into memory in one go.
void BM_ArchivePlainRead(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = seasonArchive(count);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray all = file.readAll();
        benchmark::DoNotOptimize(all.constData());
    }
    setBytes(state, count);
}

// The annual summary: scan, take the year's records, sum their amounts and
// build their lines.
void BM_AnnualSummary(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = seasonArchive(count);
    for (auto _ : state) {
        const SummaryResult result = Summary::build(path, SummaryPeriod::annual(), 0, QString::number(Year));
        benchmark::DoNotOptimize(result.total);
    }
    setBytes(state, count);
}

// The August summary: most records are read and turned away by their month.
void BM_MonthlySummary(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = seasonArchive(count);
    for (auto _ : state) {
        const SummaryResult result = Summary::build(path, SummaryPeriod::monthly(), 7, QString::number(Year));
        benchmark::DoNotOptimize(result.total);
    }
    setBytes(state, count);
}

// A search by customer and item: a few records in a hundred.
void BM_SearchSelective(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = seasonArchive(count);
    SearchFilters filters;
    filters[SearchField::Cliente] = QStringLiteral("rossi m");
    filters[SearchField::Bene] = QStringLiteral("canoa");
    for (auto _ : state) {
        RecordLinesModel model;
        model.setLines(ArchiveScan::search(path, filters));
        benchmark::DoNotOptimize(model.rowCount());
    }
    setBytes(state, count);
}

// A search with no filter: every record listed, its line built, the list sorted
// and handed to the list model.
void BM_SearchEverything(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = seasonArchive(count);
    for (auto _ : state) {
        RecordLinesModel model;
        model.setLines(ArchiveScan::search(path, SearchFilters()));
        benchmark::DoNotOptimize(model.rowCount());
    }
    setBytes(state, count);
}

#define SIZES Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ArchivePlainRead)->SIZES;
BENCHMARK(BM_AnnualSummary)->SIZES;
BENCHMARK(BM_MonthlySummary)->SIZES;
BENCHMARK(BM_SearchSelective)->SIZES;
BENCHMARK(BM_SearchEverything)->SIZES;

} // namespace
