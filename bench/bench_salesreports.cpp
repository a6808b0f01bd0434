// Benchmarks of the sales reports: the periodic report of a year by payment type, the best
// sellers of a year and the item-level history of a month, each opened as its window's "Buka".
#include "benchsupport.h"

#include "core/dates.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporanbarangterlaris.h"
#include "sales/laporanpenjualanperiodik.h"

#include <QByteArray>
#include <QLineSeries>
#include <QPieSeries>

using namespace Bench;

namespace {

const QDate kYearFirst(2025, 1, 1), kYearLast(2025, 12, 31);
const QDate kMonthFirst(2025, 6, 1), kMonthLast(2025, 6, 30);

// The indexed range around the exact comparison, as the reports write it for Julian dates;
// the bare twins carry the numbers in their text.
QByteArray range(const char *col, const QDateTime &from, const QDateTime &to, const QByteArray &exact)
{
    const double lo = Dates::toJulian(from), hi = Dates::toJulian(to);
    auto n = [](double v) { return QByteArray::number(v, 'f', 8); };
    return QByteArray(" and ") + col + " >= " + n(lo - 1) + " and " + col + " <= " + n(hi + 1) + " and ((" + col + " > "
        + n(lo + 0.001) + " and " + col + " < " + n(hi - 0.001) + ") or (" + exact + ")) ";
}

QByteArray dayRange(const QDate &first, const QDate &last)
{
    return range("t.tdate", first.startOfDay(), QDateTime(last, QTime(23, 59, 59)), "date(t.tdate) >= ? and date(t.tdate) <= ?");
}

void check(benchmark::State &state, int rows)
{
    if (rows < 2)
        state.SkipWithError("the report loaded nothing");
}

// ---- periodic sales of a year by payment type ----

void PeriodicYearByType(benchmark::State &state)
{
    startProgram();
    auto *f = FormLaporanPenjualanPeriodik;
    f->setDate(1, kYearFirst);
    f->setDate(2, kYearLast);
    f->cbxSplitBayar->setChecked(true);
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->Chart1LineSeries1->count());
    }
    check(state, f->sgridData->RowCount());
    stopProgram();
}

void PeriodicYearByType_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray sql =
        "select min(s.tdate) as tdate, strftime('%m%d', min(s.tdate)) as tdatechart, s.operator, s.ttype, sum(s.tdiscount) as "
        "tdiscount, sum(s.qty) as qty, sum(s.subtotalprice) as subtotalprice, sum(s.subtotalprice)-sum(s.tdiscount) as total, "
        "abs(sum(s.subtotalprice)-sum(s.tdiscount))/1000 as totalchart from (select t.tdate, t.operator, t.ttype, t.tdiscount, "
        "sum(i.qty) as qty, sum((i.price*i.qty)-(i.price*i.qty*i.discount/100)) as subtotalprice from transact_hdr t, "
        "transact_item i where t.tnumber=i.tnumber"
        + range("t.tdate", kYearFirst.startOfDay(), QDateTime(kYearLast, QTime(23, 59, 59)),
                "strftime('%Y-%m-%d %H:%M:%S',t.tdate) >= ? and strftime('%Y-%m-%d %H:%M:%S',t.tdate) <= ?")
        + " group by t.tdate, t.rowid) s group by date(s.tdate), s.ttype order by date(s.tdate), s.ttype";
    int rows = 0;
    for (auto _ : state)
        rows = db.query(sql.constData(), {"2025-01-01 00:00:00", "2025-12-31 23:59:59"});
    check(state, rows + 1);
}

// ---- best sellers of a year ----

void BestSellersYear(benchmark::State &state)
{
    startProgram();
    auto *f = FormBarangTerlaris;
    f->setDate(1, kYearFirst);
    f->setDate(2, kYearLast);
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->Chart1PieSeries1->count());
    }
    check(state, f->sgridData->RowCount());
    stopProgram();
}

void BestSellersYear_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray sql = "select g.goodsid, g.description, r.qtytrx from (select i.goodsid, sum(i.qty) as qtytrx from "
                           "transact_hdr t cross join transact_item i where i.tnumber=t.tnumber"
        + dayRange(kYearFirst, kYearLast)
        + " group by i.goodsid) r, goods g where g.goodsid=r.goodsid order by r.qtytrx desc, r.goodsid";
    int rows = 0;
    for (auto _ : state)
        rows = db.query(sql.constData(), {"2025-01-01", "2025-12-31"});
    check(state, rows + 1);
}

// ---- item-level history of a month ----

void ItemHistoryMonth(benchmark::State &state)
{
    startProgram();
    auto *f = FormRiwayatPenjualanDetil;
    f->setDate(1, kMonthFirst);
    f->setDate(2, kMonthLast);
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->sgridData->RowCount());
    }
    check(state, f->sgridData->RowCount());
    stopProgram();
}

void ItemHistoryMonth_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray sql =
        "select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, t.tnotes, i.goodsid, g.description, i.qty, i.price, "
        "i.discount, i.notes, ((i.price*i.qty)-(i.price*i.qty*i.discount/100)) as subtotalprice, c.contactid, c.contactname, "
        "c.companyname, c.cellphone, s.salesid from transact_hdr t, transact_item i, contacts c, goods g, transact_sales s "
        "where t.tnumber=i.tnumber and t.tcust=c.contactid and t.tnumber=s.tnumber and i.goodsid=g.goodsid"
        + dayRange(kMonthFirst, kMonthLast) + " order by t.tdate, t.tnumber, i.itemno ";
    int rows = 0;
    for (auto _ : state)
        rows = db.query(sql.constData(), {"2025-06-01", "2025-06-30"});
    check(state, rows + 1);
}

BENCHMARK(PeriodicYearByType)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodicYearByType_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BestSellersYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BestSellersYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemHistoryMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemHistoryMonth_Bare)->Unit(benchmark::kMillisecond);

} // namespace
