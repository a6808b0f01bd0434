// Benchmarks of the daily sales report: the busiest day's list and the cancellation of one sale
// taken anywhere from the history.
#include "benchsupport.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/sqlite.h"
#include "platform/dialogs.h"
#include "sales/laporanpenjualan.h"

#include <QDir>
#include <random>

using namespace Bench;

namespace {

// Figures of the generated history, all taken from sales dated before today's local date.
struct Shop
{
    QDate busiest; // the day with the most sales
    // How many sales are dated before today. anySale draws its numbers from 1 up to this count.
    int sales = 0;
};

const Shop &shop()
{
    // A function-local static: both queries run on the first call only, and every later call
    // returns the same figures without touching the file again.
    static const Shop s = [] {
        Shop r;
        SqliteDb db;
        // Opens its own connection on kuvo.sdb in the work directory.
        db.open(QDir(g_work).filePath(QStringLiteral("kuvo.sdb")));
        // The generated history only: the counter's benchmarks sell today in the same file.
        SqliteStmt day(db, QStringLiteral("select date(tdate) as d, count(*) from transact_hdr "
                                          "where date(tdate) < date('now', 'localtime') group by d order by 2 desc, 1 desc limit 1"));
        // Days are ordered by their count, then by the later date on a tie, so with 40 sales on
        // each of two days the later day wins. With no earlier sales no row comes back and busiest
        // stays an invalid QDate.
        if (day.step())
            r.busiest = QDate::fromString(day.column(0).toString(), Qt::ISODate);
        SqliteStmt count(db, QStringLiteral("select count(*) from transact_hdr where date(tdate) < date('now', 'localtime')"));
        if (count.step())
            r.sales = count.column(0).toInt();
        return r;
    }();
    return s;
}

// A sale number of the generated shop, anywhere in its history.
QString anySale(std::mt19937 &rng)
{
    // max keeps the range at least 1..1 when no sales were counted. A given seed yields the same
    // numbers in the same order.
    const int n = std::uniform_int_distribution<int>(1, std::max(1, shop().sales))(rng);
    // Zero-padded to seven digits: n = 42 gives "01J0000042".
    return QStringLiteral("01J%1").arg(n, 7, 10, QLatin1Char('0'));
}

// ---- the busiest day's list ----

void DailyReportBusyDay(benchmark::State &state)
{
    startProgram();
    TFormLaporanPenjualan *f = FormLaporanPenjualan;
    showReport(f);
    // The date answer is queued before the double-click that opens the date dialog taking it. Only
    // the open button and the settling after it are timed.
    Dialogs::Script::answer(shop().busiest);
    f->edtgl1DblClick();
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    // The outcome is recorded outside the timing, and only when quiet(state) holds.
    if (quiet(state))
        recordProgram("DailyReportBusyDay", {tableOutcome(f->sgridData, 1, {TFormLaporanPenjualan::colTotal},
                                                          TFormLaporanPenjualan::colNomor)});
    // One less than the grid's row count, so row 0 is not counted as a sale.
    state.counters["sales"] = f->sgridData->rowCount() - 1;
    stopProgram();
}

// The day's sales through the date index, with their line sums.
void DailyReportBusyDay_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        // The day as a half-open Julian range [start, start + 1), bound as text with eight
        // decimals. "indexed by" makes the query use the date index.
        const double start = Dates::toJulian(shop().busiest.startOfDay());
        const std::initializer_list<QByteArray> day{QByteArray::number(start, 'f', 8), QByteArray::number(start + 1, 'f', 8)};
        const char *sql = "select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, sum(i.qty), "
                          "sum((i.price*i.qty)-(i.price*i.qty*i.discount/100)), "
                          "sum((i.price*i.qty)-(i.price*i.qty*i.discount/100)) - t.tdiscount "
                          "from transact_hdr t indexed by ix_transact_hdr_tdate join transact_item i on i.tnumber=t.tnumber "
                          "where t.tdate>=? and t.tdate<? group by t.tnumber order by t.tdate, t.tnumber";
        for (auto _ : state)
            db.query(sql, day);
        Outcome o;
        const QList<QVariantList> rows = db.table(sql, day);
        for (const QVariantList &r : rows)
            o.sum += whole(r[7].toDouble());
        o.rows = rows.size();
        if (!rows.isEmpty())
            o.key = rows.first()[0].toString() + QLatin1Char('|') + rows.last()[0].toString();
        // Checked against the outcome the program's benchmark records under the same name.
        checkTwin(state, "DailyReportBusyDay", {o});
    });
}

// ---- cancelling one sale ----

// The journal lines of a sale's entry and, in hundredths, what they still carry.
const char *kSaleLines = "select count(*), total(abs(debits)+abs(credits)) from journal_itm where jog_no=(select jog_no "
                         "from journal_hdr where docref_no=? order by cast(jog_no as integer), jog_no limit 1)";

Outcome saleLines(Bare &db, const QString &number)
{
    // count(*) and total() give one row even when no journal line matches, so an unknown sale
    // yields 0 lines and 0 cents.
    const QVariantList r = db.table(kSaleLines, {number.toUtf8()}).value(0);
    return {r.value(0).toLongLong(), cents(r.value(1).toDouble()), number};
}

// The whole command as a manager runs it from the list: reason, question, receipt copy, the
// writes and their commit, the notice. Each sale's entry then carries nothing.
void CancelOneSale(benchmark::State &state)
{
    // Remembers whether Log existed, so that at the end only a Log directory made by this run is
    // removed.
    const bool hadLog = QDir(g_work).exists(QStringLiteral("Log"));
    startProgram();
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    TFormLaporanPenjualan *f = FormLaporanPenjualan;
    // Seed 11, as in CancelOneSale_Bare, so both benchmarks draw the same sale numbers in the same
    // order. A number can come up again in a later iteration.
    std::mt19937 rng(11);
    // Row 1 carries the chosen sale and is made the current cell before the command runs.
    f->sgridData->setRowCount(2);
    QList<Outcome> cancelled;
    Bare check;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = anySale(rng);
        f->sgridData->setItem(1, TFormLaporanPenjualan::colNomor, new QTableWidgetItem(number));
        f->sgridData->setCurrentCell(1, TFormLaporanPenjualan::colNomor);
        // Records are cleared so that lastMessage belongs to this iteration. The reason text and
        // the yes answer are queued in this order.
        Dialogs::Script::clearRecords();
        Dialogs::Script::answer(QStringLiteral("UJI PEMBATALAN"));
        Dialogs::Script::answer(true);
        state.ResumeTiming();
        // Only the command itself is timed.
        f->MenuBatalkanTransaksiClick();
        state.PauseTiming();
        // A last message with any caption other than "Informasi" fails the benchmark with its text
        // and ends the loop.
        if (Dialogs::Script::lastMessage().caption != QLatin1String("Informasi")) {
            fail(state, qPrintable(Dialogs::Script::lastMessage().text));
            break;
        }
        // Read outside the timing: the lines and amounts the sale's entry still carries after the
        // command.
        cancelled << saleLines(check, number);
        state.ResumeTiming();
    }
    recordProgram("CancelOneSale", cancelled);
    stopProgram();
    if (!hadLog)
        QDir(QDir(g_work).filePath(QStringLiteral("Log"))).removeRecursively();
}

// The journal link, the receipt's reads, then the writes in one commit, on the same sales: as
// many lines zeroed as the program's entries have.
void CancelOneSale_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        std::mt19937 rng(11);
        QList<Outcome> cancelled;
        for (auto _ : state) {
            const QString sale = anySale(rng);
            const QByteArray no = sale.toUtf8();
            // The reads come first. All the writes then run between BEGIN and COMMIT as one
            // transaction.
            db.query("select * from journal_hdr where docref_no=?", {no});
            db.query("select h.*, n.noteinfo from transact_hdr h left join transact_strknote n on h.tnumber=n.tnumber "
                     "where h.tnumber=?", {no});
            db.query("select i.*, g.description from transact_item i, goods g where i.tnumber=? and i.goodsid=g.goodsid",
                     {no});
            db.exec("BEGIN");
            db.query("update transact_hdr set tdiscount=0, tpayment=0, tnotes=? where tnumber=?", {"UJI PEMBATALAN", no});
            db.query("update transact_item set qty=0, price=0, discount=0, pricehpp=0 where tnumber=?", {no});
            db.query("update pengiriman set namakirim='', alamatkirim='', telpkirim='', ketkirim=? where tnumber=?",
                     {"UJI PEMBATALAN", no});
            // Only the lowest-indexed KAS MASUK or BANK MASUK row of the sale is cleared.
            db.query("update danaku set debet=0, kredit=0, notes=? where danaidx=(select min(danaidx) from danaku "
                     "where trxid=? and dananame in ('KAS MASUK','BANK MASUK'))", {"UJI PEMBATALAN", no});
            // Both journal updates pick the entry with the same ordering kSaleLines uses, numeric
            // value first and then text, so they touch the entry that saleLines reads.
            db.query("update journal_hdr set jog_notes=? where jog_no=(select jog_no from journal_hdr where docref_no=? "
                     "order by cast(jog_no as integer), jog_no limit 1)", {"UJI PEMBATALAN", no});
            db.query("update journal_itm set debits=0, credits=0 where jog_no=(select jog_no from journal_hdr "
                     "where docref_no=? order by cast(jog_no as integer), jog_no limit 1)", {no});
            // Read before COMMIT, straight after the journal lines' update. It replaces saleLines'
            // line count in the outcome, while the cents stay those saleLines finds.
            const int zeroed = db.changes();
            db.exec("COMMIT");
            state.PauseTiming();
            Outcome o = saleLines(db, sale);
            o.rows = zeroed;
            cancelled << o;
            state.ResumeTiming();
        }
        checkTwin(state, "CancelOneSale", cancelled);
    });
}

// Every benchmark reports its time in milliseconds.
BENCHMARK(DailyReportBusyDay)->Unit(benchmark::kMillisecond);
BENCHMARK(DailyReportBusyDay_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(CancelOneSale)->Unit(benchmark::kMillisecond);
BENCHMARK(CancelOneSale_Bare)->Unit(benchmark::kMillisecond);

} // namespace
