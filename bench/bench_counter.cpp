// Benchmarks of the counter: start-up, the item list, scanning and saving a sale.
#include "benchsupport.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/program.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QTableWidget>
#include <cstdio>

using namespace Bench;

namespace {

// ---- start-up ----

void StartupToLogin(benchmark::State &state)
{
    for (auto _ : state) {
        Dialogs::Script::reset();
        Program::Start(g_work);
        benchmark::DoNotOptimize(FormLogin->isVisible());
        state.PauseTiming();
        Program::Stop();
        state.ResumeTiming();
    }
}

void StartupToLogin_Bare(benchmark::State &state)
{
    for (auto _ : state) {
        Bare db;
        db.query("select * from transact_item limit 0,1");
        db.query("select * from contacts limit 0,1");
        db.query("select * from usropr order by username");
    }
}

// ---- commit and OpenTable ----

void OpenTableAfterCommit(benchmark::State &state)
{
    startProgram();
    for (auto _ : state) {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update usropr set status=status where username=?"), {QStringLiteral("NOBODY")});
        g.commit();
        // What the counter reads again after a sale.
        benchmark::DoNotOptimize(dmKuvo->sqUsers->RecordCount());
        benchmark::DoNotOptimize(dmKuvo->sqKontak->RecordCount());
    }
    stopProgram();
}

void OpenTableAfterCommit_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        db.exec("BEGIN");
        db.query("update usropr set status=status where username=?", {"NOBODY"});
        db.exec("COMMIT");
        db.query("select * from usropr order by username");
        db.query(" select * from contacts where status<>'*' order by contactid");
    }
}

// ---- item list ----

const char *kItemSql = " select s.*, max(s1.stockidx), s1.moneyval from goods s left join itemaddstock s1 on "
                       "s.goodsid=s1.goodsid where s.status<>'*' group by s.goodsid order by ";

void ItemListOpen(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
    for (auto _ : state) {
        state.PauseTiming();
        FormItemArtikel->hide();
        dmKuvo->OpenTable(); // as after a commit elsewhere
        state.ResumeTiming();
        FormItemArtikel->Show();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
    }
    stopProgram();
}

void ItemListOpen_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray sql = QByteArray(kItemSql) + "goodsid";
    for (auto _ : state)
        benchmark::DoNotOptimize(db.query(sql.constData()));
}

void ItemListSort(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->Show();
    bool byName = false;
    for (auto _ : state) {
        byName = !byName;
        if (byName)
            FormItemArtikel->MenuUrutNamaClick();
        else
            FormItemArtikel->MenuUrutKodeClick();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
    }
    stopProgram();
}

void ItemListSort_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray byName = QByteArray(kItemSql) + "description";
    const QByteArray byCode = QByteArray(kItemSql) + "goodsid";
    bool name = false;
    for (auto _ : state) {
        name = !name;
        benchmark::DoNotOptimize(db.query(name ? byName.constData() : byCode.constData()));
    }
}

void ItemListSearch(benchmark::State &state)
{
    startProgram();
    FormItemArtikel->Show();
    for (auto _ : state) {
        Dialogs::Script::answer(QStringLiteral("BERAS 1KG"));
        FormItemArtikel->MenuCariClick();
        benchmark::DoNotOptimize(FormItemArtikel->DBGrid1->model()->rowCount());
        state.PauseTiming();
        dmKuvo->sqArtikel->ClearFilter();
        state.ResumeTiming();
    }
    stopProgram();
}

// The search runs over the loaded list; its bare twin asks SQLite for the same rows.
void ItemListSearch_Bare(benchmark::State &state)
{
    Bare db;
    const QByteArray sql = " select s.*, max(s1.stockidx), s1.moneyval from goods s left join itemaddstock s1 on "
                           "s.goodsid=s1.goodsid where s.status<>'*' and (s.description glob ? or s.goodsid glob ?) "
                           "group by s.goodsid order by goodsid";
    for (auto _ : state)
        benchmark::DoNotOptimize(db.query(sql.constData(), {"*BERAS 1KG*", "*BERAS 1KG*"}));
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

// Item by code (with its last cost), wholesale tiers, group price and the stock of one item.
void ScanCode_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        const QByteArray code = nextCode().toUtf8();
        db.query("select g.goodsid, g.description, g.price, g.discount, g.hppcat, (select s.moneyval from itemaddstock s "
                 "where s.goodsid=g.goodsid order by s.stockidx desc limit 1) as moneyval from goods g where g.status<>'*' "
                 "and g.goodsid=?", {code});
        db.query("select * from grosir where goodsid=? and qtymin>0 order by grosiridx desc", {code});
        db.query("select * from addprice where goodsid=? and groupid=? limit 0,1", {code, "-"});
        db.query("select (select coalesce(sum(qty),0) from itemaddstock where goodsid=? and status<>'*') - (select "
                 "coalesce(sum(qty),0) from transact_item where goodsid=? and status<>'*') as stok", {code, code});
    }
}

// A ten-line cash sale paid at once: all rows, the commit, OpenTable and the next sale; no printing.
void SaveTenLineSale(benchmark::State &state)
{
    startProgram();
    FormAppSeting->cbxKontrolStok->setChecked(false);
    FormPenjualan->Show();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i)
            scanOne(nextCode());
        const QString bill = FormPenjualan->edGrandTotal->text();
        state.ResumeTiming();
        Dialogs::Script::onModal(QStringLiteral("FormBayar"), [bill](KForm *) {
            FormBayar->rbtnCASH->click();
            FormBayar->edBayar->setText(bill);
            FormBayar->edBayarKeyUp(0);
            Dialogs::Script::answer(true);
            FormBayar->bbtnBayarClick();
        });
        FormPenjualan->bbtnBayarClick();
        if (FormPenjualan->sgridData->rowCount() != 2) {
            for (const auto &m : Dialogs::Script::messages())
                std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
            state.SkipWithError("the sale was not saved");
            break;
        }
    }
    stopProgram();
}

void SaveTenLineSale_Bare(benchmark::State &state)
{
    Bare db;
    int n = 0;
    for (auto _ : state) {
        const QByteArray no = "99J" + QByteArray::number(9000000 + ++n) + QByteArray::number(qint64(state.iterations()));
        db.exec("BEGIN");
        db.query("select count(*) - (select count(*) from transact_hdr where tnumber is null) from transact_hdr");
        db.query("insert into transact_hdr values (?, julianday('now'), 'MANAGER', 'TUNAI', 0, 1000, '', '', 'CASH', 0)", {no});
        for (int i = 1; i <= 10; ++i)
            db.query("insert into transact_item values (?, ?, ?, 1, 100, 0, '', '', 50)", {no, QByteArray::number(i), nextCode().toUtf8()});
        db.query("insert into transact_strknote values (?, '')", {no});
        db.query("insert into danaku (dananame, sdate, debet, kredit, ttype, notes, contactid, trxid) values "
                 "('KAS MASUK', julianday('now'), 1000, 0, 'KAS', 'Penjualan', 'CASH', ?)", {no});
        db.query("select count(*) - (select count(*) from journal_hdr where jog_no is null) from journal_hdr");
        db.query("insert into journal_hdr values (?, julianday('now'), 'GEN', 'PENJUALAN TUNAI ', 'CASH', ?, 'MANAGER', 'OK', "
                 "julianday('now'), 'MANAGER')", {"J" + no, no});
        for (int i = 1; i <= 4; ++i)
            db.query("insert into journal_itm values (?, ?, '1110', 1000, 0)", {"J" + no, QByteArray::number(i)});
        db.query("insert into transact_sales values (?, '', '')", {no});
        db.exec("COMMIT");
        // The next sale: its numbers and the default customer.
        db.query("select count(*) - (select count(*) from transact_hdr where tnumber is null) from transact_hdr");
        db.query("select count(*) - (select count(*) from pengiriman where tnumber is null) from pengiriman");
        db.query("select contactid, companyname from contacts where contactid=?", {"CASH"});
    }
}

BENCHMARK(ScanCode)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanCode_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTenLineSale)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTenLineSale_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToLogin)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToLogin_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTableAfterCommit)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTableAfterCommit_Bare)->Unit(benchmark::kMillisecond);

} // namespace
