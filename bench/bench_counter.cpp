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
const char *kListSearch = "select goodsid, description, price, discount, status, hppcat, discountrp, laststockidx, lastmoneyval "
                          "from kuvo_goodslist where status<>'*' and (instr(description, ?1)>0 or instr(goodsid, ?1)>0) "
                          "order by goodsid";

// The list as the window shows it: its rows, their shown prices, the first and last code.
Outcome listOutcome()
{
    const QAbstractItemModel *m = FormItemArtikel->DBGrid1->model();
    Outcome o;
    o.rows = m->rowCount();
    for (int r = 0; r < o.rows; ++r)
        o.sum += shownWhole(m->index(r, TFormItemArtikel::colHarga).data().toString());
    if (o.rows > 0)
        o.key = m->index(0, TFormItemArtikel::colKode).data().toString() + QLatin1Char('|')
            + m->index(int(o.rows) - 1, TFormItemArtikel::colKode).data().toString();
    return o;
}

Outcome listOutcome(Bare &db, const char *sql, std::initializer_list<QByteArray> values = {})
{
    const QList<QVariantList> rows = db.table(sql, values);
    Outcome o;
    o.rows = rows.size();
    for (const QVariantList &r : rows)
        o.sum += whole(r[2].toDouble());
    if (!rows.isEmpty())
        o.key = rows.first()[0].toString() + QLatin1Char('|') + rows.last()[0].toString();
    return o;
}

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
    }
    if (quiet(state))
        recordProgram("ItemListOpen", {listOutcome()});
    stopProgram();
}

void ItemListOpen_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        for (auto _ : state)
            db.query(kListByCode);
        checkTwin(state, "ItemListOpen", {listOutcome(db, kListByCode)});
    });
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
    }
    FormItemArtikel->MenuUrutNamaClick();
    const Outcome byNameOutcome = listOutcome();
    FormItemArtikel->MenuUrutKodeClick();
    if (quiet(state))
        recordProgram("ItemListSort", {byNameOutcome, listOutcome()});
    stopProgram();
}

void ItemListSort_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        bool name = false;
        for (auto _ : state) {
            name = !name;
            db.query(name ? kListByName : kListByCode);
        }
        checkTwin(state, "ItemListSort", {listOutcome(db, kListByName), listOutcome(db, kListByCode)});
    });
}

const QString kSearched = QStringLiteral("BERAS 1KG");

// The search narrows the rows the list holds; its twin asks SQLite for the same rows from the
// kept list, the least SQL that finds them.
void ItemListSearch(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
    FormItemArtikel->Show();
    settle();
    for (auto _ : state) {
        Dialogs::Script::answer(kSearched);
        FormItemArtikel->MenuCariClick();
        settle();
        state.PauseTiming();
        dmKuvo->sqArtikel->ClearFilter();
        settle();
        state.ResumeTiming();
    }
    Dialogs::Script::answer(kSearched);
    FormItemArtikel->MenuCariClick();
    if (quiet(state))
        recordProgram("ItemListSearch", {listOutcome()});
    stopProgram();
}

void ItemListSearch_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        for (auto _ : state)
            db.query(kListSearch, {kSearched.toUtf8()});
        checkTwin(state, "ItemListSearch", {listOutcome(db, kListSearch, {kSearched.toUtf8()})});
    });
}

BENCHMARK(ItemListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListOpen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSort)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSort_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListSearch_Bare)->Unit(benchmark::kMillisecond);

// ---- the counter ----

// The sale's lines and the codes on them, as both the program and its twin keep a sale: a code
// already on the sale is passed over for the next one of the cycle (the window would take it
// as the same line again), and a sale holds at most `lines` lines before a new one starts.
class SaleCodes
{
public:
    explicit SaleCodes(int lines) : m_lines(lines) {}
    QString next()
    {
        if (m_onSale.size() == m_lines)
            m_onSale.clear();
        QString code = nextCode();
        while (m_onSale.contains(code.toUpper()))
            code = nextCode();
        m_onSale.insert(code.toUpper());
        return code;
    }
    bool newSale() const { return m_onSale.size() == m_lines; }

private:
    int m_lines;
    QSet<QString> m_onSale;
};

// A scanned code and its Enter, with the quantity set to 1 on reading; then Enter on the note
// moves to the next line, as a cashier scanning one item after another does. With the quantity
// set on reading the window has already moved on to the next line's code: no Enter on an
// empty code then (that would time the "no such code" message).
void scanOne(const QString &code)
{
    QTableWidget *g = FormPenjualan->sgridData;
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colKode, code);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    if (g->currentColumn() == TFormPenjualan::colCatatan)
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
}

// The line of a code on the sale: one row, its subtotal in hundredths.
Outcome scannedLine(const QString &code)
{
    QTableWidget *g = FormPenjualan->sgridData;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->item(r, TFormPenjualan::colKode) && g->item(r, TFormPenjualan::colKode)->text() == code)
            return {1, cents(FormPenjualan->cell(r, TFormPenjualan::colSubTotalData).toDouble()), code};
    return {0, 0, code};
}

constexpr int kScanLines = 40;

void ScanCode(benchmark::State &state)
{
    startProgram();
    FormPenjualan->Show();
    SaleCodes warm(kScanLines);
    for (int i = 0, n = codeCycleLength(); i < n; ++i) {
        if (warm.newSale())
            FormPenjualan->PenjualanBaru();
        scanOne(warm.next());
    }
    FormPenjualan->PenjualanBaru();
    restartCodes();
    SaleCodes codes(kScanLines);
    QList<Outcome> lines;
    for (auto _ : state) {
        state.PauseTiming();
        if (codes.newSale())
            FormPenjualan->PenjualanBaru();
        const QString code = codes.next();
        state.ResumeTiming();
        scanOne(code);
        state.PauseTiming();
        lines << scannedLine(code);
        state.ResumeTiming();
    }
    if (quiet(state))
        recordProgram("ScanCode", lines);
    stopProgram();
}

const char *kItemByCode = "select g.goodsid, g.description, g.price, g.discount, g.hppcat, (select s.moneyval from itemaddstock s "
                          "where s.goodsid=g.goodsid order by s.stockidx desc limit 1) as moneyval from goods g "
                          "where g.status<>'*' and g.goodsid=?";
const char *kTiers = "select qtymin, price from grosir where goodsid=? and qtymin>0 order by grosiridx desc";
const char *kGroupPrice = "select price from addprice where goodsid=? and groupid=? limit 0,1";
const char *kStock = "select (select coalesce(sum(qty),0) from itemaddstock where goodsid=? and status<>'*') - (select "
                     "coalesce(sum(qty),0) from transact_item where goodsid=? and status<>'*') as stok";

// Item by code (with its last cost), wholesale tiers, group price and the stock of one item.
void scanBare(Bare &db, const QByteArray &code)
{
    db.query(kItemByCode, {code});
    db.query(kTiers, {code});
    db.query(kGroupPrice, {code, "-"});
    db.query(kStock, {code, code});
}

// One unit of an item as the counter prices it for a customer of the group "-": the first
// wholesale tier it reaches, else the group price, else its own price less its discount.
struct Priced
{
    bool found = false;
    bool stocked = false;
    double price = 0, discount = 0, cost = 0;
    double subtotal() const { return price - (discount / 100) * price; }
};

Priced priceBare(Bare &db, const QByteArray &code)
{
    Priced p;
    const QVariantList item = db.table(kItemByCode, {code}).value(0);
    if (item.isEmpty())
        return p;
    p.found = true;
    p.stocked = item[4].toString() == QLatin1String("1");
    p.price = item[2].toDouble();
    p.discount = item[3].toDouble();
    p.cost = item[5].toDouble();
    for (const QVariantList &tier : db.table(kTiers, {code})) {
        if (tier[0].toLongLong() <= 1) {
            p.price = tier[1].toDouble();
            p.discount = 0;
            break;
        }
    }
    const QList<QVariantList> group = db.table(kGroupPrice, {code, "-"});
    if (!group.isEmpty()) {
        p.price = group[0][0].toDouble();
        p.discount = 0;
    }
    return p;
}

void ScanCode_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        SaleCodes warm(kScanLines);
        for (int i = 0, n = codeCycleLength(); i < n; ++i)
            scanBare(db, warm.next().toUtf8());
        restartCodes();
        SaleCodes codes(kScanLines);
        QStringList scanned;
        for (auto _ : state) {
            state.PauseTiming();
            const QString code = codes.next();
            scanned << code;
            state.ResumeTiming();
            scanBare(db, code.toUtf8());
        }
        // The lines the scans gave: the stock check of the settings empties a line the stock
        // does not cover.
        QList<Outcome> lines;
        for (const QString &code : std::as_const(scanned)) {
            const Priced p = priceBare(db, code.toUtf8());
            const bool covered = !p.stocked || db.number(kStock, {code.toUtf8(), code.toUtf8()}) >= 1;
            lines << Outcome{p.found ? 1 : 0, p.found && covered ? cents(p.subtotal()) : 0, code};
        }
        checkTwin(state, "ScanCode", lines);
    });
}

// The lines of the sale stored last: their number and, in hundredths, the sums of their prices
// (quantity times price), discounts and costs.
Outcome lastSale()
{
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, QStringLiteral("select count(*) as n, total(qty*price) as price, total(discount) as discount, "
                                        "total(pricehpp) as cost from transact_item where tnumber=(select tnumber from "
                                        "transact_hdr where rowid=(select max(rowid) from transact_hdr))"));
    return {q->FieldByName(QStringLiteral("n")).AsInteger(),
            cents(q->FieldByName(QStringLiteral("price")).AsFloat()) + cents(q->FieldByName(QStringLiteral("discount")).AsFloat())
                + cents(q->FieldByName(QStringLiteral("cost")).AsFloat()),
            {}};
}

// The sale as the payment stores it, then the next sale's numbers and customer: the least SQL
// a stored sale and the counter ready again need. The lines are checked again first (item,
// tiers, group price). Its outcome is what lastSale() reads of it.
Outcome saveBare(Bare &db, const QByteArray &prefix, const QList<QByteArray> &codes)
{
    QList<Priced> lines;
    Outcome o;
    double goods = 0, discounts = 0, cost = 0, percents = 0;
    for (const QByteArray &code : codes) {
        const Priced p = priceBare(db, code);
        lines << p;
        goods += p.price;
        discounts += std::nearbyint((p.discount / 100.0) * p.price);
        percents += p.discount;
        cost += p.cost;
    }
    o.sum = cents(goods) + cents(percents) + cents(cost);
    const double bill = goods - discounts;
    const QByteArray amount = QByteArray::number(bill, 'f', 2);
    db.exec("BEGIN IMMEDIATE");
    const QByteArray no = prefix + "J" + QByteArray::number(db.number("select value from kuvo_counter where name='transact_hdr'") + 1).rightJustified(7, '0');
    db.query("insert into transact_hdr (tnumber, tdate, operator, ttype, tdiscount, tpayment, tnotes, status, tcust, tcredits) "
             "values (?, julianday('now'), 'MANAGER', 'TUNAI', 0, ?, '', '', 'CASH', 0)", {no, amount});
    for (int i = 0; i < lines.size(); ++i)
        db.query("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
                 "values (?, ?, ?, 1, ?, ?, '', '', ?)",
                 {no, QByteArray::number(i + 1), codes[i], QByteArray::number(lines[i].price, 'g', 17),
                  QByteArray::number(lines[i].discount, 'g', 17), QByteArray::number(lines[i].cost, 'g', 17)});
    db.query("insert into transact_strknote (tnumber, noteinfo) values (?, '')", {no});
    db.query("insert into danaku (dananame, sdate, debet, kredit, ttype, notes, contactid, trxid) values "
             "('KAS MASUK', julianday('now'), ?, 0, 'KAS', 'Penjualan', 'CASH', ?)", {amount, no});
    const QByteArray jno = QByteArray::number(db.number("select value from kuvo_counter where name='journal_hdr'") + 1).rightJustified(11, '0');
    db.query("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, pdatetime, "
             "pusr_id) values (?, julianday('now'), 'GEN', 'PENJUALAN TUNAI ', 'CASH', ?, 'MANAGER', 'OK', julianday('now'), 'MANAGER')",
             {jno, no});
    int line = 0;
    auto post = [&](const char *account, double debit, double credit) {
        db.query("insert into journal_itm (jog_no, itm_no, acc_no, debits, credits) values (?, ?, ?, ?, ?)",
                 {jno, QByteArray::number(++line), account, QByteArray::number(debit, 'f', 2), QByteArray::number(credit, 'f', 2)});
    };
    post("1110", bill, 0);
    if (discounts != 0)
        post("4310", discounts, 0);
    post("4110", 0, goods);
    post("6110", cost, 0);
    post("1140", 0, cost);
    db.query("insert into transact_sales (tnumber, salesid, salesnotes) values (?, '', '')", {no});
    db.exec("COMMIT");
    // The next sale: its numbers and the default customer.
    db.number("select value from kuvo_counter where name='transact_hdr'");
    db.number("select value from kuvo_counter where name='pengiriman'");
    db.query("select contactid, companyname from contacts where contactid=?", {"CASH"});
    o.rows = lines.size();
    return o;
}

// Ten codes of the cycle, none twice.
QList<QByteArray> tenCodes()
{
    SaleCodes sale(10);
    QList<QByteArray> codes;
    for (int i = 0; i < 10; ++i)
        codes << sale.next().toUtf8();
    return codes;
}

// One untimed round of ten-line sales over the whole cycle of codes, then back to its start.
void warmSales(const std::function<void(const QList<QByteArray> &)> &sale)
{
    for (int done = 0, n = codeCycleLength(); done < n; done += 10)
        sale(tenCodes());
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
    return FormPenjualan->sgridData->rowCount() == 2;
}

void scanSale(const QList<QByteArray> &codes)
{
    for (const QByteArray &c : codes)
        scanOne(QString::fromUtf8(c));
}

// A ten-line cash sale paid at once: the checks, all rows, the commit and what follows it
// (the lists, the next sale, the screen); no printing. With lists open, those windows stay
// shown and painted beside the counter.
void saveSale(benchmark::State &state, const char *work, bool listsOpen)
{
    startProgram();
    FormAppSeting->cbxKontrolStok->setChecked(false);
    if (listsOpen) {
        FormItemArtikel->Show();
        FormKontak->Show();
    }
    FormPenjualan->Show();
    settle();
    warmSales([](const QList<QByteArray> &codes) {
        scanSale(codes);
        payShownSale();
    });
    Dialogs::Script::clearRecords();
    QList<Outcome> sales;
    for (auto _ : state) {
        state.PauseTiming();
        scanSale(tenCodes());
        settle();
        state.ResumeTiming();
        const bool ok = payShownSale();
        settle();
        state.PauseTiming();
        if (!ok || !quiet(state)) {
            if (!ok)
                fail(state, "the sale was not saved");
            break;
        }
        sales << lastSale();
        state.ResumeTiming();
    }
    recordProgram(work, sales);
    stopProgram();
}

void SaveTenLineSale(benchmark::State &state)
{
    saveSale(state, "SaveTenLineSale", false);
}

void SaveSaleListsOpen(benchmark::State &state)
{
    saveSale(state, "SaveSaleListsOpen", true);
}

void saveSaleTwin(benchmark::State &state, const char *work)
{
    guarded(state, [&] {
        Bare db;
        warmSales([&db](const QList<QByteArray> &codes) { saveBare(db, "99", codes); });
        QList<Outcome> sales;
        for (auto _ : state) {
            state.PauseTiming();
            const QList<QByteArray> codes = tenCodes();
            state.ResumeTiming();
            sales << saveBare(db, "99", codes);
        }
        checkTwin(state, work, sales);
    });
}

void SaveTenLineSale_Bare(benchmark::State &state)
{
    saveSaleTwin(state, "SaveTenLineSale");
}

// The open lists need nothing more: the sale changed nothing they show.
void SaveSaleListsOpen_Bare(benchmark::State &state)
{
    saveSaleTwin(state, "SaveSaleListsOpen");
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

// The sales stored after the sale of row id `after` and, in hundredths, the sum of their lines'
// prices; with their last row id.
Outcome storedSales(qint64 after, qint64 *last)
{
    Bare db;
    const QList<QVariantList> r = db.table("select count(*), (select total(i.qty*i.price) from transact_hdr h cross join "
                                           "transact_item i where h.rowid > ?1 and i.tnumber=h.tnumber), max(rowid) "
                                           "from transact_hdr where rowid > ?1",
                                           {QByteArray::number(after)});
    *last = r[0][2].isNull() ? after : r[0][2].toLongLong();
    return {r[0][0].toLongLong(), cents(r[0][1].toDouble()), {}};
}

// Runs one station in a process of its own (see main()): stationSales() three-line sales as fast
// as the cashier can, through the program or bare SQL. Time per sale over all stations'
// sales, from the first start to the last end: one station against two on one database. Each
// run's outcome is the sales it added to the file.
void stations(benchmark::State &state, bool bare)
{
    const int n = int(state.range(0));
    const std::string work = "Stations/" + std::to_string(n);
    const QString self = QCoreApplication::applicationFilePath();
    QList<Outcome> runs;
    guarded(state, [&] {
        for (auto _ : state) {
            qint64 mark = Bare().number("select ifnull(max(rowid), 0) from transact_hdr");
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
            QString problem;
            for (QProcess *p : std::as_const(procs)) {
                const bool ended = p->waitForFinished(600000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
                // "start end saved", the times in milliseconds since the epoch.
                const QList<QByteArray> t = p->readAllStandardOutput().trimmed().split(' ');
                if (!ended || t.size() != 3)
                    problem = QStringLiteral("a station failed: ") + QString::fromLocal8Bit(p->readAllStandardError()).left(200);
                else if (t[2].toInt() != stationSales())
                    problem = QStringLiteral("a station saved %1 of %2 sales").arg(QString::fromLatin1(t[2])).arg(stationSales());
                else {
                    first = first < 0 ? t[0].toLongLong() : std::min(first, t[0].toLongLong());
                    last = std::max(last, t[1].toLongLong());
                }
                delete p;
            }
            if (!problem.isEmpty())
                throw std::runtime_error(problem.toStdString());
            runs << storedSales(mark, &mark);
            if (runs.last().rows != qint64(n) * stationSales())
                throw std::runtime_error("the file holds " + std::to_string(runs.last().rows) + " new sales, not "
                                         + std::to_string(n * stationSales()));
            state.SetIterationTime(double(last - first) / 1000.0 / double(n * stationSales()));
        }
        if (bare)
            checkTwin(state, work, runs);
        else
            recordProgram(work, runs);
    });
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

// One station (a process of its own): its sales, then "start end saved" on its output. Any
// failure ends it with an error.
int runStation(const QString &prefix, bool bare)
{
    QList<QList<QByteArray>> sales;
    for (int s = 0; s < stationSales(); ++s) {
        SaleCodes sale(3);
        QList<QByteArray> codes;
        for (int i = 0; i < 3; ++i)
            codes << sale.next().toUtf8();
        sales << codes;
    }
    int saved = 0;
    qint64 start = 0;
    if (bare) {
        try {
            Bare db;
            start = QDateTime::currentMSecsSinceEpoch();
            for (const auto &codes : std::as_const(sales)) {
                for (const QByteArray &c : codes)
                    scanBare(db, c);
                saveBare(db, prefix.toUtf8(), codes);
                ++saved;
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    } else {
        startProgram();
        FormAppSeting->cbxKontrolStok->setChecked(false);
        FormAppSeting->edStationPrefix->setText(prefix);
        FormPenjualan->Show();
        start = QDateTime::currentMSecsSinceEpoch();
        for (const auto &codes : std::as_const(sales)) {
            scanSale(codes);
            if (!payShownSale()) {
                for (const auto &m : Dialogs::Script::messages())
                    std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
                return 1;
            }
            ++saved;
            Dialogs::Script::reset();
        }
    }
    std::printf("%lld %lld %d\n", start, QDateTime::currentMSecsSinceEpoch(), saved);
    if (!bare)
        stopProgram();
    return 0;
}

} // namespace Bench
