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
    showReport(FormDana);
    FormDana->cbxdana->setCurrentIndex(0);
    FormDana->CalendarDialog1 = kStart;
    FormDana->CalendarDialog2 = kEnd;
    for (auto _ : state) {
        FormDana->bbtnBukaClick();
        settle();
    }
    const DanaReport::Totals t = FormDana->LoadedTotals();
    if (t.rows == 0)
        fail(state, "the report listed no rows");
    else if (quiet(state))
        recordProgram("FundReportThreeYears", {{t.rows, cents(t.debet) + cents(t.kredit), {}}});
    state.counters["rows"] = t.rows;
    stopProgram();
}

void FundReportThreeYears_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        const std::initializer_list<QByteArray> period{kStart.toString(Qt::ISODate).toUtf8(), kEnd.toString(Qt::ISODate).toUtf8()};
        const char *sql = "select * from danaku where date(sdate) >= ? and date(sdate) <= ? order by date(sdate), danaidx";
        for (auto _ : state)
            db.query(sql, period);
        const QList<QVariantList> rows = db.table(sql, period);
        double debet = 0, kredit = 0;
        for (const QVariantList &r : rows) {
            debet += r[3].toDouble();
            kredit += r[4].toDouble();
        }
        checkTwin(state, "FundReportThreeYears", {{rows.size(), cents(debet) + cents(kredit), {}}});
    });
}

BENCHMARK(FundReportThreeYears)->Unit(benchmark::kMillisecond);
BENCHMARK(FundReportThreeYears_Bare)->Unit(benchmark::kMillisecond);

} // namespace
