// Benchmarks of the counter: start-up, the item list, scanning and saving a sale, two stations.
#include "benchsupport.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/program.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <cstdio>
#include <sqlite3.h>

using namespace Bench;

namespace {

// ---- start-up ----

// The real program, from exec to its login window painted (it exits there when asked to).
void StartupToLogin(benchmark::State &state)
{
    const QString kuvo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kuvo"));
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(g_work);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KUVO_EXIT_AT_LOGIN"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(kuvo, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not reach its login window");
            break;
        }
    }
}

// A process of the same build that reads what the start-up needs and exits (see main()).
void StartupToLogin_Bare(benchmark::State &state)
{
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KUVO_BENCH_BARE_START"), g_work);
        p.setProcessEnvironment(env);
        p.start(self, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the bare start did not run");
            break;
        }
    }
}

// ---- item list ----

const char *kListByCode = "select goodsid, description, price, discount, status, hppcat, discountrp, laststockidx, "
                          "lastmoneyval from kuvo_goodslist where status<>'*' order by goodsid";
const char *kListByName = "select goodsid, description, price, discount, status, hppcat, discountrp, laststockidx, "
                          "lastmoneyval from kuvo_goodslist where status<>'*' order by description, goodsid";

// Opening the list after a commit elsewhere made it stale: read, shown and painted.
void ItemListOpen(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
    for (auto _ : state) {
        state.PauseTiming();
        FormItemArtikel->hide();
        dmKuvo->OpenTable(); // as after a commit elsewhere
        settle();
        state.ResumeTiming();
        FormItemArtikel->Show();
        settle();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
    }
    stopProgram();
}

void ItemListOpen_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.query(kListByCode));
}

void ItemListSort(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->Show();
    settle();
    bool byName = false;
    for (auto _ : state) {
        byName = !byName;
        if (byName)
            FormItemArtikel->MenuUrutNamaClick();
        else
            FormItemArtikel->MenuUrutKodeClick();
        settle();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
    }
    stopProgram();
}

void ItemListSort_Bare(benchmark::State &state)
{
    Bare db;
    bool name = false;
    for (auto _ : state) {
        name = !name;
        benchmark::DoNotOptimize(db.query(name ? kListByName : kListByCode));
    }
}

// The search narrows the rows the list holds; its twin asks SQLite for the same rows from the
// kept list, the least SQL that finds them.
void ItemListSearch(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->Show();
    settle();
    for (auto _ : state) {
        Dialogs::Script::answer(QStringLiteral("BERAS 1KG"));
        FormItemArtikel->MenuCariClick();
        settle();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
        state.PauseTiming();
        dmKuvo->sqArtikel->ClearFilter();
        settle();
        state.ResumeTiming();
    }
    stopProgram();
}

void ItemListSearch_Bare(benchmark::State &state)
{
    Bare db;
    const char *sql = "select goodsid, description, price, discount, status, hppcat, discountrp, laststockidx, lastmoneyval "
                      "from kuvo_goodslist where status<>'*' and (instr(description, ?1)>0 or instr(goodsid, ?1)>0) "
                      "order by description, goodsid";
    for (auto _ : state)
        benchmark::DoNotOptimize(db.query(sql, {"BERAS 1KG"}));
}

BENCHMARK(ItemListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListOpen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSort)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSort_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSearch_Bare)->Unit(benchmark::kMillisecond);

// ---- the counter ----

// A scanned code and its Enter, with the quantity set to 1 on reading; then Enter on the note
// moves to the next line, as a cashier scanning one item after another does. With the quantity
// set on reading the window has already moved on to the next line's code: no Enter on an
// empty code then (that would time the "no such code" message).
void scanOne(const QString &code)
{
    QTableWidget *g = FormPenjualan->sgridData;
    // A code already on the sale takes the window's "already sold" path and leaves the cursor
    // on that line, where the next code would overwrite it: scan one not yet on the sale.
    for (int r = 1; r < g->rowCount(); ++r) {
        const QTableWidgetItem *it = g->item(r, TFormPenjualan::colKode);
        if (it && it->text().compare(code, Qt::CaseInsensitive) == 0)
            return scanOne(nextCode());
    }
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colKode, code);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    if (g->currentColumn() == TFormPenjualan::colCatatan)
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
}

void ScanCode(benchmark::State &state)
{
    startProgram();
    FormPenjualan->Show();
    for (int i = 0, n = codeCycleLength(); i < n; ++i) {
        if (i % 40 == 0)
            FormPenjualan->PenjualanBaru();
        scanOne(nextCode());
    }
    FormPenjualan->PenjualanBaru();
    restartCodes();
    int lines = 0;
    for (auto _ : state) {
        if (++lines == 40) {
            state.PauseTiming();
            FormPenjualan->PenjualanBaru();
            lines = 0;
            state.ResumeTiming();
        }
        scanOne(nextCode());
    }
    stopProgram();
}

const char *kItemByCode = "select g.goodsid, g.description, g.price, g.discount, g.hppcat, (select s.moneyval from itemaddstock s "
                          "where s.goodsid=g.goodsid order by s.stockidx desc limit 1) as moneyval from goods g "
                          "where g.status<>'*' and g.goodsid=?";

// Item by code (with its last cost), wholesale tiers, group price and the stock of one item.
void scanBare(Bare &db, const QByteArray &code)
{
    db.query(kItemByCode, {code});
    db.query("select * from grosir where goodsid=? and qtymin>0 order by grosiridx desc", {code});
    db.query("select * from addprice where goodsid=? and groupid=? limit 0,1", {code, "-"});
    db.query("select (select coalesce(sum(qty),0) from itemaddstock where goodsid=? and status<>'*') - (select "
             "coalesce(sum(qty),0) from transact_item where goodsid=? and status<>'*') as stok", {code, code});
}

void ScanCode_Bare(benchmark::State &state)
{
    Bare db;
    for (int i = 0, n = codeCycleLength(); i < n; ++i)
        scanBare(db, nextCode().toUtf8());
    restartCodes();
    for (auto _ : state)
        scanBare(db, nextCode().toUtf8());
}

// The sale as the payment stores it, then the next sale's numbers and customer: the least SQL
// a stored sale and the counter ready again need. The lines are checked again first.
void saveBare(Bare &db, const QByteArray &prefix, const QList<QByteArray> &codes)
{
    for (const QByteArray &code : codes)
        db.query(kItemByCode, {code});
    db.exec("BEGIN IMMEDIATE");
    const QByteArray no = prefix + "J" + QByteArray::number(db.number("select value from kuvo_counter where name='transact_hdr'") + 1).rightJustified(7, '0');
    db.query("insert into transact_hdr (tnumber, tdate, operator, ttype, tdiscount, tpayment, tnotes, status, tcust, tcredits) "
             "values (?, julianday('now'), 'MANAGER', 'TUNAI', 0, 1000, '', '', 'CASH', 0)", {no});
    int i = 0;
    for (const QByteArray &code : codes)
        db.query("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
                 "values (?, ?, ?, 1, 100, 0, '', '', 50)", {no, QByteArray::number(++i), code});
    db.query("insert into transact_strknote (tnumber, noteinfo) values (?, '')", {no});
    db.query("insert into danaku (dananame, sdate, debet, kredit, ttype, notes, contactid, trxid) values "
             "('KAS MASUK', julianday('now'), 1000, 0, 'KAS', 'Penjualan', 'CASH', ?)", {no});
    const QByteArray jno = QByteArray::number(db.number("select value from kuvo_counter where name='journal_hdr'") + 1).rightJustified(11, '0');
    db.query("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, pdatetime, "
             "pusr_id) values (?, julianday('now'), 'GEN', 'PENJUALAN TUNAI ', 'CASH', ?, 'MANAGER', 'OK', julianday('now'), 'MANAGER')",
             {jno, no});
    for (int k = 1; k <= 4; ++k)
        db.query("insert into journal_itm (jog_no, itm_no, acc_no, debits, credits) values (?, ?, '1110', 1000, 0)",
                 {jno, QByteArray::number(k)});
    db.query("insert into transact_sales (tnumber, salesid, salesnotes) values (?, '', '')", {no});
    db.exec("COMMIT");
    // The next sale: its numbers and the default customer.
    db.number("select value from kuvo_counter where name='transact_hdr'");
    db.number("select value from kuvo_counter where name='pengiriman'");
    db.query("select contactid, companyname from contacts where contactid=?", {"CASH"});
}

// One untimed round of ten-line sales over the whole cycle of codes, then back to its start.
void warmSales(benchmark::State &, const std::function<void(const QList<QByteArray> &)> &sale)
{
    const int n = codeCycleLength();
    for (int done = 0; done < n; done += 10) {
        QList<QByteArray> codes;
        for (int i = 0; i < 10; ++i)
            codes << nextCode().toUtf8();
        sale(codes);
    }
    restartCodes();
}

// Pays the sale on screen in cash through the payment window, as the cashier does.
bool payShownSale()
{
    const QString bill = FormPenjualan->edGrandTotal->text();
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [bill](KForm *) {
        FormBayar->rbtnCASH->click();
        FormBayar->edBayar->setText(bill);
        FormBayar->edBayarKeyUp(0);
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayarClick();
    });
    FormPenjualan->bbtnBayarClick();
    if (FormPenjualan->sgridData->rowCount() == 2)
        return true;
    for (const auto &m : Dialogs::Script::messages())
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
    return false;
}

// A ten-line cash sale paid at once: the checks, all rows, the commit and what follows it
// (the lists, the next sale, the screen); no printing. With lists open, those windows stay
// shown and painted beside the counter.
void saveSale(benchmark::State &state, bool listsOpen)
{
    startProgram();
    FormAppSeting->cbxKontrolStok->setChecked(false);
    if (listsOpen) {
        FormItemArtikel->Show();
        FormKontak->Show();
    }
    FormPenjualan->Show();
    settle();
    warmSales(state, [](const QList<QByteArray> &codes) {
        for (const QByteArray &c : codes)
            scanOne(QString::fromUtf8(c));
        payShownSale();
    });
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i)
            scanOne(nextCode());
        settle();
        state.ResumeTiming();
        const bool ok = payShownSale();
        settle();
        if (!ok) {
            state.SkipWithError("the sale was not saved");
            break;
        }
    }
    stopProgram();
}

void SaveTenLineSale(benchmark::State &state)
{
    saveSale(state, false);
}

void SaveSaleListsOpen(benchmark::State &state)
{
    saveSale(state, true);
}

void SaveTenLineSale_Bare(benchmark::State &state)
{
    Bare db;
    warmSales(state, [&db](const QList<QByteArray> &codes) { saveBare(db, "99", codes); });
    for (auto _ : state) {
        state.PauseTiming();
        QList<QByteArray> codes;
        for (int i = 0; i < 10; ++i)
            codes << nextCode().toUtf8();
        state.ResumeTiming();
        saveBare(db, "99", codes);
    }
}

// The open lists need nothing more: the sale changed nothing they show.
void SaveSaleListsOpen_Bare(benchmark::State &state)
{
    SaveTenLineSale_Bare(state);
}

BENCHMARK(ScanCode)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanCode_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTenLineSale)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTenLineSale_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSaleListsOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSaleListsOpen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToLogin)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToLogin_Bare)->Unit(benchmark::kMillisecond);

// ---- stations ----

// Sales per station and run (KUVO_BENCH_STATION_SALES, default 60).
int stationSales()
{
    const int n = qEnvironmentVariableIntValue("KUVO_BENCH_STATION_SALES");
    return n > 0 ? n : 60;
}

// Runs one station in a process of its own (see main()): stationSales() three-line sales as fast
// as the cashier can, through the program or bare SQL. Time per sale over all stations'
// sales, from the first start to the last end: one station against two on one database.
void stations(benchmark::State &state, bool bare)
{
    const int n = int(state.range(0));
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QList<QProcess *> procs;
        for (int i = 0; i < n; ++i) {
            auto *p = new QProcess;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KUVO_BENCH_STATION"), QStringLiteral("0%1").arg(i + 1));
            env.insert(QStringLiteral("KUVO_BENCH_STATION_BARE"), bare ? QStringLiteral("1") : QStringLiteral("0"));
            env.insert(QStringLiteral("KUVO_BENCH_WORK"), g_work);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p->setProcessEnvironment(env);
            p->start(self, {});
            procs << p;
        }
        qint64 first = -1, last = -1;
        bool ok = true;
        for (QProcess *p : std::as_const(procs)) {
            ok = p->waitForFinished(600000) && p->exitCode() == 0 && ok;
            // "start end" in milliseconds since the epoch, as the station printed them.
            const QList<QByteArray> t = p->readAllStandardOutput().trimmed().split(' ');
            if (t.size() == 2) {
                first = first < 0 ? t[0].toLongLong() : std::min(first, t[0].toLongLong());
                last = std::max(last, t[1].toLongLong());
            } else {
                ok = false;
            }
            delete p;
        }
        if (!ok) {
            state.SkipWithError("a station failed");
            break;
        }
        state.SetIterationTime(double(last - first) / 1000.0 / double(n * stationSales()));
    }
    state.counters["stations"] = n;
}

void Stations(benchmark::State &state)
{
    stations(state, false);
}

void Stations_Bare(benchmark::State &state)
{
    stations(state, true);
}

BENCHMARK(Stations)->Arg(1)->Arg(2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Stations_Bare)->Arg(1)->Arg(2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace Bench {

int runStation(const QString &prefix, bool bare)
{
    QList<QList<QByteArray>> sales;
    for (int s = 0; s < stationSales(); ++s) {
        QList<QByteArray> codes;
        while (codes.size() < 3) {
            const QByteArray c = nextCode().toUtf8();
            if (!codes.contains(c))
                codes << c;
        }
        sales << codes;
    }
    if (bare) {
        Bare db;
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        for (const auto &codes : std::as_const(sales)) {
            for (const QByteArray &c : codes)
                scanBare(db, c);
            saveBare(db, prefix.toUtf8(), codes);
        }
        std::printf("%lld %lld\n", start, QDateTime::currentMSecsSinceEpoch());
        return 0;
    }
    startProgram();
    FormAppSeting->cbxKontrolStok->setChecked(false);
    FormAppSeting->edStationPrefix->setText(prefix);
    FormPenjualan->Show();
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    for (const auto &codes : std::as_const(sales)) {
        for (const QByteArray &c : codes)
            scanOne(QString::fromUtf8(c));
        if (!payShownSale())
            return 1;
        Dialogs::Script::reset();
    }
    std::printf("%lld %lld\n", start, QDateTime::currentMSecsSinceEpoch());
    stopProgram();
    return 0;
}

} // namespace Bench
