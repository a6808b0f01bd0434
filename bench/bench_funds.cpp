// Benchmarks of the funds: the fund report over the generated shop's three years.
#include "benchsupport.h"

#include "accounting/dana.h"

using namespace Bench;

namespace {

// The generated sales run from 30-11-2023 to 30-11-2026.
const QDate kStart(2023, 11, 30);
const QDate kEnd(2026, 11, 30);

// "&Buka" over every fund book: the rows the grid shows and the totals line.
void FundReportThreeYears(benchmark::State &state)
{
    startProgram();
    FormDana->Show();
    FormDana->cbxdana->setCurrentIndex(0);
    FormDana->CalendarDialog1 = kStart;
    FormDana->CalendarDialog2 = kEnd;
    for (auto _ : state) {
        FormDana->bbtnBukaClick();
        benchmark::DoNotOptimize(FormDana->sgridData->model()->rowCount());
    }
    if (FormDana->LoadedTotals().rows == 0)
        state.SkipWithError("the report listed no rows");
    state.counters["rows"] = FormDana->LoadedTotals().rows;
    stopProgram();
}

void FundReportThreeYears_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray start = kStart.toString(Qt::ISODate).toUtf8();
    const QByteArray end = kEnd.toString(Qt::ISODate).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.query("select * from danaku where date(sdate) >= ? and date(sdate) <= ? "
                                          "order by date(sdate), danaidx",
                                          {start, end}));
}

BENCHMARK(FundReportThreeYears)->Unit(benchmark::kMillisecond);
BENCHMARK(FundReportThreeYears_Bare)->Unit(benchmark::kMillisecond);

} // namespace
