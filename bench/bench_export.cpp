// Measures the takings chart's month sums against a plain read of the same file,
// and the spreadsheet export of a busy year.
#include "bench/benchdata.h"

#include "core/exportgrid.h"
#include "core/monthtakings.h"
#include "core/spreadsheetexport.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// The floor: every byte of the archive read once, in the blocks the sums read.
void BM_PlainReadOfArchive(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = BenchData::archiveOfSize(count);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        qint64 bytes = 0;
        char first = 0;
        while (true) {
            const QByteArray block = file.read(2048 * TRecordScheda::Size);
            if (block.isEmpty())
                break;
            bytes += block.size();
            first ^= block.at(0);
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(first);
    }
    state.SetBytesProcessed(state.iterations() * qint64(count) * TRecordScheda::Size);
}
BENCHMARK(BM_PlainReadOfArchive)->Arg(1000000)->Unit(benchmark::kMillisecond);

// "Apri" on the chart: the twelve month sums of the year.
void BM_ChartMonthSums(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = BenchData::archiveOfSize(count);
    for (auto _ : state)
        benchmark::DoNotOptimize(MonthTakings::fromArchive(path, QStringLiteral("2026")));
    state.SetBytesProcessed(state.iterations() * qint64(count) * TRecordScheda::Size);
}
BENCHMARK(BM_ChartMonthSums)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening the export window: the whole year into the grid.
void BM_ExportGridFill(benchmark::State &state)
{
    const QString path = BenchData::archiveOfSize(int(state.range(0)));
    for (auto _ : state) {
        ExportGrid grid;
        grid.fill(path);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_ExportGridFill)->Arg(100000)->Unit(benchmark::kMillisecond);

// The export command: the filled grid written to Schede_Noleggio.xls.
void BM_ExportWrite(benchmark::State &state)
{
    const QString path = BenchData::archiveOfSize(int(state.range(0)));
    ExportGrid grid;
    grid.fill(path);
    const QString sheet = BenchData::file(QString::fromLatin1(SpreadsheetExport::FileName));
    for (auto _ : state)
        SpreadsheetExport::write(sheet, grid);
    state.SetItemsProcessed(state.iterations() * grid.rowCount());
}
BENCHMARK(BM_ExportWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
