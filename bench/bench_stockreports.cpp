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

void StockListOpen(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
    for (auto _ : state) {
        FormLaporanStock->Show(); // every show loads the list again
        benchmark::DoNotOptimize(FormLaporanStock->sgridData->RowCount());
        state.PauseTiming();
        FormLaporanStock->hide();
        state.ResumeTiming();
    }
    stopProgram();
}

// The same three reads: sold quantities, movements with the latest unit value, the products.
void StockListOpen_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        db.query("select goodsid, sum(qty) from transact_item where status<>'*' group by goodsid order by goodsid");
        db.query("select goodsid, sum(case when status<>'*' then qty end), max(stockidx), moneyval from itemaddstock "
                 "group by goodsid order by goodsid");
        benchmark::DoNotOptimize(db.query("select g.goodsid, g.description, g.price from goods g where g.status<>'*' "
                                          "and g.hppcat<>'0' order by g.goodsid"));
    }
}

// ---- stock changes of one item ----

struct OneItem
{
    QByteArray code;
    QDate from, to;
};

// The item sold most often, over the last three years of the shop's sales.
OneItem busiestItem()
{
    Bare db;
    OneItem it;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "select (select goodsid from transact_item group by goodsid order by count(*) desc limit 1), "
                       "date(max(tdate)) from transact_hdr",
                       -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        it.code = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        it.to = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))), Qt::ISODate);
    }
    sqlite3_finalize(st);
    it.from = it.to.addYears(-3);
    return it;
}

void StockChangesOneItem(benchmark::State &state)
{
    const OneItem item = busiestItem();
    startProgram();
    auto *f = FormLaporanPerubahanStok;
    f->Show();
    f->CalendarDialog1 = item.from;
    f->CalendarDialog2 = item.to;
    f->showDates();
    f->edArtikel->setText(QString::fromUtf8(item.code));
    f->CheckBox1->setChecked(true);
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->Chart1LineSeries1->count());
    }
    state.counters["rows"] = f->sgridData->RowCount() - 1;
    stopProgram();
}

void StockChangesOneItem_Bare(benchmark::State &state)
{
    const OneItem item = busiestItem();
    Bare db;
    const QByteArray from = item.from.toString(Qt::ISODate).toUtf8(), to = item.to.toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        db.query("select g.goodsid, g.description, s.sdate, s.qty, (s.moneyval*s.qty) as moneyval, s.notes, s.operator "
                 "from goods g, itemaddstock s where g.goodsid=s.goodsid and s.qty<>0 and date(s.sdate) >= ? and "
                 "date(s.sdate) <= ? and (g.goodsid=? or g.description like '%'||?||'%' escape '\\') "
                 "order by date(s.sdate), s.stockidx",
                 {from, to, item.code, item.code});
        db.query("select g.goodsid, g.description, th.tdate, ti.qty, (ti.price*ti.qty) as moneyval, th.tnumber, "
                 "th.operator from goods g, transact_hdr th, transact_item ti where g.goodsid=ti.goodsid and "
                 "ti.tnumber=th.tnumber and ti.qty<>0 and date(th.tdate) >= ? and date(th.tdate) <= ? and "
                 "(g.goodsid=? or g.description like '%'||?||'%' escape '\\') order by date(th.tdate), th.tnumber, ti.itemno",
                 {from, to, item.code, item.code});
    }
}

// The program runs first: its start adds the indexes the bare twins then share.
BENCHMARK(StockListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(StockListOpen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangesOneItem)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangesOneItem_Bare)->Unit(benchmark::kMillisecond);

} // namespace
