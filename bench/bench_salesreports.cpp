// Benchmarks of the sales reports: the periodic report of a year by payment type, the best
// sellers of a year and the item-level history of a month, each opened as its window's "Buka".
#include "benchsupport.h"

#include "core/dates.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporanbarangterlaris.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/reportform.h"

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

// Loads a sales report `runs` times as "Buka" does, shown and painted; its rows and the shown
// amounts of `amounts` are the program's outcome.
void load(benchmark::State &state, const char *work, TSalesReportForm *f, std::initializer_list<int> amounts, int keyCol)
{
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    if (f->sgridData->RowCount() < 2)
        fail(state, "the report loaded nothing");
    else if (quiet(state))
        recordProgram(work, {gridOutcome(f->sgridData, amounts, keyCol)});
    state.counters["rows"] = f->sgridData->RowCount() - 1;
    stopProgram();
}

// The twin's outcome: its rows, the whole amounts of `amounts` summed, the first and last value
// of `keyCol` (when not -1).
Outcome rowsOutcome(const QList<QVariantList> &rows, std::initializer_list<int> amounts, int keyCol)
{
    Outcome o;
    o.rows = rows.size();
    for (const QVariantList &r : rows)
        for (int c : amounts)
            o.sum += whole(r[c].toDouble());
    if (keyCol >= 0 && !rows.isEmpty())
        o.key = rows.first()[keyCol].toString() + QLatin1Char('|') + rows.last()[keyCol].toString();
    return o;
}

// ---- periodic sales of a year by payment type ----

void PeriodicYearByType(benchmark::State &state)
{
    startProgram();
    auto *f = FormLaporanPenjualanPeriodik;
    showReport(f);
    f->setDate(1, kYearFirst);
    f->setDate(2, kYearLast);
    f->cbxSplitBayar->setChecked(true);
    load(state, "PeriodicYearByType", f, {2, 5}, -1);
}

void PeriodicYearByType_Bare(benchmark::State &state)
{
    guarded(state, [&] {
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
        const std::initializer_list<QByteArray> bounds{"2025-01-01 00:00:00", "2025-12-31 23:59:59"};
        for (auto _ : state)
            db.query(sql.constData(), bounds);
        checkTwin(state, "PeriodicYearByType", {rowsOutcome(db.table(sql.constData(), bounds), {5, 7}, -1)});
    });
}

// ---- best sellers of a year ----

void BestSellersYear(benchmark::State &state)
{
    startProgram();
    auto *f = FormBarangTerlaris;
    showReport(f);
    f->setDate(1, kYearFirst);
    f->setDate(2, kYearLast);
    load(state, "BestSellersYear", f, {3}, 1);
}

void BestSellersYear_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        const QByteArray sql = "select g.goodsid, g.description, r.qtytrx from (select i.goodsid, sum(i.qty) as qtytrx from "
                               "transact_hdr t cross join transact_item i where i.tnumber=t.tnumber"
            + dayRange(kYearFirst, kYearLast)
            + " group by i.goodsid) r, goods g where g.goodsid=r.goodsid order by r.qtytrx desc, r.goodsid";
        const std::initializer_list<QByteArray> days{"2025-01-01", "2025-12-31"};
        for (auto _ : state)
            db.query(sql.constData(), days);
        checkTwin(state, "BestSellersYear", {rowsOutcome(db.table(sql.constData(), days), {2}, 0)});
    });
}

// ---- item-level history of a month ----

void ItemHistoryMonth(benchmark::State &state)
{
    startProgram();
    auto *f = FormRiwayatPenjualanDetil;
    showReport(f);
    f->setDate(1, kMonthFirst);
    f->setDate(2, kMonthLast);
    load(state, "ItemHistoryMonth", f, {4, 7}, 1);
}

// A sale's header row, then a row per line (quantity and subtotal); the key is the first sale's
// number and the last row's (a line's, empty).
void ItemHistoryMonth_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        const QByteArray sql =
            "select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, t.tnotes, i.goodsid, g.description, i.qty, i.price, "
            "i.discount, i.notes, ((i.price*i.qty)-(i.price*i.qty*i.discount/100)) as subtotalprice, c.contactid, c.contactname, "
            "c.companyname, c.cellphone, s.salesid from transact_hdr t, transact_item i, contacts c, goods g, transact_sales s "
            "where t.tnumber=i.tnumber and t.tcust=c.contactid and t.tnumber=s.tnumber and i.goodsid=g.goodsid"
            + dayRange(kMonthFirst, kMonthLast) + " order by t.tdate, t.tnumber, i.itemno ";
        const std::initializer_list<QByteArray> days{"2025-06-01", "2025-06-30"};
        for (auto _ : state)
            db.query(sql.constData(), days);
        const QList<QVariantList> lines = db.table(sql.constData(), days);
        Outcome o = rowsOutcome(lines, {8, 12}, -1);
        QVariant sale;
        for (const QVariantList &l : lines) {
            if (l[0] != sale) {
                sale = l[0];
                ++o.rows;
            }
        }
        if (!lines.isEmpty())
            o.key = lines.first()[0].toString() + QLatin1Char('|');
        checkTwin(state, "ItemHistoryMonth", {o});
    });
}

BENCHMARK(PeriodicYearByType)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodicYearByType_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BestSellersYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BestSellersYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemHistoryMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemHistoryMonth_Bare)->Unit(benchmark::kMillisecond);

} // namespace
