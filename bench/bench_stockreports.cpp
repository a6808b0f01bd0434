// Benchmarks of the stock reports: the current-stock list of every product, and the stock
// changes of one item over three years with its sales merged in and the chart drawn.
#include "benchsupport.h"

#include "core/datamodule.h"
#include "inventory/itemartikel.h"
#include "inventory/laporanperubahanstok.h"
#include "inventory/laporanstock.h"
#include "platform/stringgrid.h"

#include <QDate>
#include <QLineSeries>
#include <sqlite3.h>

using namespace Bench;

namespace {

// ---- current stock ----

// Every show loads the list again; the list is read, shown and painted.
void StockListOpen(benchmark::State &state)
{
    startProgram();
    // The list is sorted by goodsid, the order the twin's queries use, because the outcome's key
    // is the first and last code and both sides must agree on which rows those are.
    FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
    // showReport builds, shows and paints the window outside the timing and clears the recorded
    // dialogs, so each timed iteration re-shows a window that already exists.
    showReport(FormLaporanStock);
    for (auto _ : state) {
        // Hiding and its paint are paused, so only Show and the paint it causes are timed.
        state.PauseTiming();
        FormLaporanStock->hide();
        settle();
        state.ResumeTiming();
        FormLaporanStock->Show();
        settle();
    }
    // The outcome is recorded only when no message other than a notice was shown; otherwise the
    // benchmark has already failed and its twin is labeled "not compared".
    if (quiet(state))
        recordProgram("StockListOpen", {gridOutcome(FormLaporanStock->sgridData, {TFormLaporanStock::colInventori,
                                                    TFormLaporanStock::colPenjualan, TFormLaporanStock::colStok},
                                                    TFormLaporanStock::colKode)});
    // Row 0 holds the titles, so it is left out, as gridOutcome also starts at row 1.
    state.counters["rows"] = FormLaporanStock->sgridData->RowCount() - 1;
    stopProgram();
}

// Two separate reads with no join; the twin joins them in memory after the loop, outside the
// timing.
const char *kItemSums = "select goodsid, stockadd, stocktrx from kuvo_itemstock order by goodsid";
const char *kProducts = "select g.goodsid, g.description, g.price, g.lastmoneyval from kuvo_goodslist g "
                        "where g.status<>'*' and g.hppcat<>'0' order by g.goodsid";

// The same two reads: the sums kept per item, the products with their costs.
void StockListOpen_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        // Only the two queries are timed; each reads every cell of every row and keeps nothing.
        for (auto _ : state) {
            db.query(kItemSums);
            db.query(kProducts);
        }
        QHash<QString, std::pair<double, double>> sums;
        for (const QVariantList &r : db.table(kItemSums))
            sums.insert(r[0].toString(), {r[1].toDouble(), r[2].toDouble()});
        Outcome o;
        const QList<QVariantList> products = db.table(kProducts);
        for (const QVariantList &p : products) {
            // A product with no row in kuvo_itemstock gets a default pair of 0 and 0, so it still
            // counts as a row with zero amounts.
            const auto [added, sold] = sums.value(p[0].toString());
            // Each amount is rounded before adding, as the program's shown whole amounts are; for
            // example, 10.4 added and 3.3 sold give 10 + 3 + 7 = 20.
            o.sum += whole(added) + whole(sold) + whole(added - sold);
        }
        o.rows = products.size();
        // With no products the key stays empty, as the program's does when its grid has no data
        // rows.
        if (!products.isEmpty())
            o.key = products.first()[0].toString() + QLatin1Char('|') + products.last()[0].toString();
        // One outcome for all iterations is checked against the single outcome the program
        // recorded.
        checkTwin(state, "StockListOpen", {o});
    });
}

// ---- stock changes of one item ----

struct OneItem
{
    QByteArray code;
    QDate from, to;
};

// The item on most sale lines, over the last three years of the shop's sales.
OneItem busiestItem()
{
    Bare db;
    // One row holds the goodsid with the largest trxn (ties go to the lowest code) and the date of
    // the latest sale; an empty transact_hdr gives a null date, so both dates come out invalid.
    const QVariantList r = db.table("select (select goodsid from kuvo_itemstock order by trxn desc, goodsid limit 1), "
                                    "date(max(tdate)) from transact_hdr")
                               .value(0);
    OneItem it;
    it.code = r.value(0).toString().toUtf8();
    it.to = QDate::fromString(r.value(1).toString(), Qt::ISODate);
    it.from = it.to.addYears(-3);
    return it;
}

void StockChangesOneItem(benchmark::State &state)
{
    // Picked through its own Bare connection before the program starts; that connection closes
    // when busiestItem returns.
    const OneItem item = busiestItem();
    startProgram();
    auto *f = FormLaporanPerubahanStok;
    showReport(f);
    // Dates, item and check box are set once; each iteration reruns the same report through
    // bbtnBukaClick, then paints it.
    f->CalendarDialog1 = item.from;
    f->CalendarDialog2 = item.to;
    f->showDates();
    f->edArtikel->setText(QString::fromUtf8(item.code));
    f->CheckBox1->setChecked(true);
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    if (quiet(state))
        recordProgram("StockChangesOneItem",
                      {gridOutcome(f->sgridData, {StockChangeReport::colJumlah, StockChangeReport::colNilai})});
    state.counters["rows"] = f->sgridData->RowCount() - 1;
    stopProgram();
}

// Bound in order: from, to, the code for the exact match, and the code again for the description
// match; a description containing the code also matches, so rows may come from more than one item.
const char *kItemMovements = "select g.goodsid, g.description, s.sdate, s.qty, (s.moneyval*s.qty) as moneyval, s.notes, s.operator "
                             "from goods g, itemaddstock s where g.goodsid=s.goodsid and s.qty<>0 and date(s.sdate) >= ? and "
                             "date(s.sdate) <= ? and (g.goodsid=? or g.description like '%'||?||'%' escape '\\') "
                             "order by date(s.sdate), s.stockidx";
const char *kItemSales = "select g.goodsid, g.description, th.tdate, ti.qty, (ti.price*ti.qty) as moneyval, th.tnumber, "
                         "th.operator from goods g, transact_hdr th, transact_item ti where g.goodsid=ti.goodsid and "
                         "ti.tnumber=th.tnumber and ti.qty<>0 and date(th.tdate) >= ? and date(th.tdate) <= ? and "
                         "(g.goodsid=? or g.description like '%'||?||'%' escape '\\') "
                         "order by date(th.tdate), th.tnumber, ti.itemno";

void StockChangesOneItem_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        const OneItem item = busiestItem();
        Bare db;
        // ISO text compares correctly with the YYYY-MM-DD strings that date() yields.
        const QByteArray from = item.from.toString(Qt::ISODate).toUtf8(), to = item.to.toString(Qt::ISODate).toUtf8();
        const std::initializer_list<QByteArray> params{from, to, item.code, item.code};
        for (auto _ : state) {
            db.query(kItemMovements, params);
            db.query(kItemSales, params);
        }
        Outcome o;
        // Both statements count toward one outcome: all their rows, plus the rounded quantity and
        // value (columns 3 and 4), compared with the program's colJumlah and colNilai.
        for (const char *sql : {kItemMovements, kItemSales}) {
            for (const QVariantList &r : db.table(sql, params)) {
                ++o.rows;
                o.sum += whole(r[3].toDouble()) + whole(r[4].toDouble());
            }
        }
        checkTwin(state, "StockChangesOneItem", {o});
    });
}

// The program runs first: its start adds the indexes the bare twins then share.
BENCHMARK(StockListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(StockListOpen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangesOneItem)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangesOneItem_Bare)->Unit(benchmark::kMillisecond);

} // namespace
