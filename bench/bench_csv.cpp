// Benchmarks of the item CSV file: exporting the whole item list, and importing 50,000 new items
// with their seed lines, opening stock and the one opening-stock journal entry.
#include "benchsupport.h"

#include "core/datamodule.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikel_import.h"
#include "platform/dialogs.h"
#include "platform/stringgrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace Bench;

namespace {

constexpr int kImportRows = 50000;

// ---- export ----

void CsvExport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barang.csv"));
    startProgram();
    FormItemArtikel->Show(); // the list the user exports from is loaded
    FormItemArtikel->MenuUrutKodeClick();
    const int items = dmKuvo->sqArtikel->RecordCount();
    for (auto _ : state) {
        Dialogs::Script::answer(file);
        FormItemArtikel->MenuItemEksporClick();
    }
    state.counters["rows"] = items;
    state.counters["bytes"] = double(QFile(file).size());
    FormItemArtikel->hide();
    stopProgram();
}

// The list statement read whole and written as the same lines.
void CsvExport_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray file = dir.filePath(QStringLiteral("barang.csv")).toLocal8Bit();
    Bare db;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "select s.goodsid, s.description, s1.moneyval, s.price, s.hppcat, s.discount, max(s1.stockidx) "
                           "from goods s left join itemaddstock s1 on s.goodsid=s1.goodsid where s.status<>'*' "
                           "group by s.goodsid order by s.goodsid",
                           -1, &st, nullptr);
        std::string out = "No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n";
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            out += std::to_string(++n);
            for (int c : {0, 1, 2, 3}) {
                out += ',';
                if (const unsigned char *t = sqlite3_column_text(st, c))
                    out += reinterpret_cast<const char *>(t);
            }
            out += ",,";
            const unsigned char *kind = sqlite3_column_text(st, 4);
            out += kind && kind[0] == '0' ? "jasa," : ",";
            out += reinterpret_cast<const char *>(sqlite3_column_text(st, 5));
            out += "\r\n";
        }
        sqlite3_finalize(st);
        std::FILE *f = std::fopen(file.constData(), "wb");
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
}

// ---- import ----

QByteArray importFile()
{
    QByteArray out = QByteArray(ItemCsv::Header) + "\r\n";
    for (int i = 1; i <= kImportRows; ++i)
        out += QStringLiteral("%1,IMP-%2,BARANG IMPOR %1,1250.5,2000,12,%3,5\r\n")
                   .arg(i)
                   .arg(i, 6, 10, QLatin1Char('0'))
                   .arg(i % 10 == 0 ? QStringLiteral("jasa") : QString())
                   .toUtf8();
    return out;
}

// Takes the imported items and their entry out again, so every run imports new items.
void removeImport(int journalsBefore)
{
    RunAction([journalsBefore] {
        WriteGuard g;
        TSQLQuery *q = dmKuvo->sqAll;
        dmKuvo->ExecQuery(q, QStringLiteral("delete from transact_item where tnumber='0000000000' and goodsid like 'IMP-%'"));
        dmKuvo->ExecQuery(q, QStringLiteral("delete from itemaddstock where notes='IMPOR-DATA' and goodsid like 'IMP-%'"));
        dmKuvo->ExecQuery(q, QStringLiteral("delete from goods where goodsid like 'IMP-%'"));
        const QString after = QStringLiteral("(select jog_no from journal_hdr order by jog_no limit -1 offset ?)");
        dmKuvo->ExecQuery(q, QStringLiteral("delete from journal_itm where jog_no in ") + after, {journalsBefore});
        dmKuvo->ExecQuery(q, QStringLiteral("delete from journal_hdr where jog_no in ") + after, {journalsBefore});
        g.commit();
    });
}

void CsvImport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("impor.csv"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(importFile());
    }
    startProgram();
    int journals = 0;
    RunAction([&] {
        dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select count(*) as n from journal_hdr"));
        journals = int(dmKuvo->sqAll->FieldByName(QStringLiteral("n")).AsInteger());
    });
    auto *f = FormItemArtikel_Import;
    f->Show();
    for (auto _ : state) {
        // Choosing the file, loading it into the grid and the import itself.
        Dialogs::Script::answer(file);
        f->BitBtn1Click();
        Dialogs::Script::answer(true);
        f->BitBtn2Click();
        state.PauseTiming();
        if (!f->MemoImpor->toPlainText().endsWith(QStringLiteral("JUMLAH=%1 OK=%1 ER=0\n------<<<impor.txt>>>------ ").arg(kImportRows)))
            state.SkipWithError("the import did not take every row");
        removeImport(journals);
        state.ResumeTiming();
    }
    state.counters["rows"] = kImportRows;
    f->hide();
    stopProgram();
}

// The same rows through prepared statements: the duplicate look-up, the item, its seed line and
// its stock row, then the entry's header and two lines; rolled back after each run.
void CsvImport_Bare(benchmark::State &state)
{
    Bare db;
    const QList<ItemCsv::Record> rows = ItemCsv::Parse(QString::fromUtf8(importFile())).mid(1);
    sqlite3_stmt *look = nullptr, *item = nullptr, *seed = nullptr, *stock = nullptr, *hdr = nullptr, *itm = nullptr;
    sqlite3 *h = db.handle();
    sqlite3_prepare_v2(h, "select goodsid from goods where goodsid=?", -1, &look, nullptr);
    sqlite3_prepare_v2(h, "insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?, ?, ?, ?, '', ?, 0)",
                       -1, &item, nullptr);
    sqlite3_prepare_v2(h, "insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
                          "values ('0000000000', ?, ?, 0, 0, 0, '', '', 0)",
                       -1, &seed, nullptr);
    sqlite3_prepare_v2(h, "insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval, notes, operator, status) "
                          "select max(stockidx)+1, ?, '2026-03-14', ?, ?, 'IMPOR-DATA', 'MANAGER', '' from itemaddstock",
                       -1, &stock, nullptr);
    sqlite3_prepare_v2(h, "insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, "
                          "pdatetime, pusr_id) select substr('0000000000' || (count(*) + 1), -11), '2026-03-14', 'GEN', "
                          "'STOK AWAL', 'SYS', '-', 'MANAGER', 'OK', datetime('now'), 'MANAGER' from journal_hdr",
                       -1, &hdr, nullptr);
    sqlite3_prepare_v2(h, "insert into journal_itm (jog_no, itm_no, acc_no, debits, credits) values "
                          "((select max(jog_no) from journal_hdr), ?, ?, ?, ?)",
                       -1, &itm, nullptr);
    auto run = [](sqlite3_stmt *st) {
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        db.exec("BEGIN");
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(h, "select count(goodsid) from goods", -1, &count, nullptr);
        sqlite3_step(count);
        qint64 items = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        double total = 0;
        for (const ItemCsv::Record &r : rows) {
            const QByteArray code = r.fields.at(1).toUtf8(), description = r.fields.at(2).toUtf8();
            const double hpp = r.fields.at(3).toDouble();
            const qint64 qty = r.fields.at(5).toLongLong();
            sqlite3_bind_text(look, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            const bool duplicate = sqlite3_step(look) == SQLITE_ROW;
            sqlite3_reset(look);
            if (duplicate)
                continue;
            sqlite3_bind_text(item, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_text(item, 2, description.constData(), int(description.size()), SQLITE_STATIC);
            sqlite3_bind_double(item, 3, r.fields.at(4).toDouble());
            sqlite3_bind_int64(item, 4, r.fields.at(7).toLongLong());
            sqlite3_bind_text(item, 5, r.fields.at(6).isEmpty() ? "1" : "0", 1, SQLITE_STATIC);
            run(item);
            sqlite3_bind_int64(seed, 1, ++items + 1);
            sqlite3_bind_text(seed, 2, code.constData(), int(code.size()), SQLITE_STATIC);
            run(seed);
            sqlite3_bind_text(stock, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stock, 2, qty);
            sqlite3_bind_double(stock, 3, hpp);
            run(stock);
            total += double(qty) * hpp;
        }
        run(hdr);
        for (int line : {1, 2}) {
            sqlite3_bind_int(itm, 1, line);
            sqlite3_bind_text(itm, 2, line == 1 ? "1140" : "3110", 4, SQLITE_STATIC);
            sqlite3_bind_double(itm, 3, line == 1 ? total : 0);
            sqlite3_bind_double(itm, 4, line == 1 ? 0 : total);
            run(itm);
        }
        state.PauseTiming();
        db.exec("ROLLBACK");
        state.ResumeTiming();
    }
    for (sqlite3_stmt *st : {look, item, seed, stock, hdr, itm})
        sqlite3_finalize(st);
    state.counters["rows"] = kImportRows;
}

BENCHMARK(CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvExport_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvImport)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvImport_Bare)->Unit(benchmark::kMillisecond);

} // namespace
