// Benchmarks of the item CSV file: exporting the whole item list, and importing new items with
// their seed lines, opening stock and the one opening-stock journal entry.
#include "benchsupport.h"

#include "core/datamodule.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikel_import.h"
#include "platform/dialogs.h"
#include "platform/stringgrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <sqlite3.h>

using namespace Bench;

namespace {

// Rows of the imported file (KUVO_BENCH_IMPORT_ROWS, default 50,000).
int importRows()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so zero,
    // negative and unreadable values all fall back to 50,000 rows.
    const int n = qEnvironmentVariableIntValue("KUVO_BENCH_IMPORT_ROWS");
    return n > 0 ? n : 50000;
}

// ---- export ----

// A file of the item list: its data lines, the sums of their HPP and price as whole numbers,
// the first and last code.
Outcome fileOutcome(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no exported file");
    const QList<ItemCsv::Record> records = ItemCsv::Parse(ItemCsv::Decode(f.readAll())).mid(1);
    Outcome o;
    o.rows = records.size();
    for (const ItemCsv::Record &r : records)
        o.sum += whole(r.fields.value(3).toDouble()) + whole(r.fields.value(4).toDouble());
    if (!records.isEmpty())
        o.key = records.first().fields.value(1) + QLatin1Char('|') + records.last().fields.value(1);
    return o;
}

void CsvExport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barang.csv"));
    startProgram();
    // Showing the form and choosing the order happen once, before timing, so each iteration
    // measures only the export.
    FormItemArtikel->Show(); // the list the user exports from is loaded
    FormItemArtikel->MenuUrutKodeClick();
    Dialogs::Script::clearRecords();
    for (auto _ : state) {
        // The file name is queued again before every click, since each export asks for a target
        // file.
        Dialogs::Script::answer(file);
        FormItemArtikel->MenuItemEksporClick();
    }
    // The outcome is read from the file the last iteration wrote; every iteration writes the same
    // path.
    guarded(state, [&] {
        if (quiet(state))
            recordProgram("CsvExport", {fileOutcome(file)});
    });
    state.counters["bytes"] = double(QFile(file).size());
    FormItemArtikel->hide();
    stopProgram();
}

// The list statement read whole and written as the same lines.
void CsvExport_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        QTemporaryDir dir;
        const QByteArray file = dir.filePath(QStringLiteral("barang.csv")).toLocal8Bit();
        Bare db;
        // Bare columns with a single max() aggregate take their values from the row holding that
        // maximum in SQLite, so moneyval comes from each item's highest stockidx; rows with status
        // '*' are left out.
        const char *sql = "select s.goodsid, s.description, s1.moneyval, s.price, s.hppcat, s.discount, max(s1.stockidx) "
                          "from goods s left join itemaddstock s1 on s.goodsid=s1.goodsid where s.status<>'*' "
                          "group by s.goodsid order by s.goodsid";
        for (auto _ : state) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db.handle()));
            // Columns 0 to 3 fill Kode, Deskripsi, HPP and Harga Jual, the ",," leaves Stok empty,
            // and hppcat '0' writes jasa: goodsid A1, X, 1250.5, 2000, hppcat 0, discount 5 gives
            // 1,A1,X,1250.5,2000,,jasa,5.
            std::string out = "No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n";
            int n = 0, rc = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                out += std::to_string(++n);
                for (int c : {0, 1, 2, 3}) {
                    out += ',';
                    // A NULL value, such as an item with no itemaddstock row from the left join,
                    // writes an empty field.
                    if (const unsigned char *t = sqlite3_column_text(st, c))
                        out += reinterpret_cast<const char *>(t);
                }
                out += ",,";
                const unsigned char *kind = sqlite3_column_text(st, 4);
                out += kind && kind[0] == '0' ? "jasa," : ",";
                out += reinterpret_cast<const char *>(sqlite3_column_text(st, 5));
                out += "\r\n";
            }
            // The statement is finalized before rc is checked, so it is released before any throw.
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db.handle()));
            // Binary mode writes the CRLF line ends unchanged.
            std::FILE *f = std::fopen(file.constData(), "wb");
            if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0)
                throw std::runtime_error("the file was not written");
        }
        // The bare file must give the same rows, sums and first and last code as the program's
        // export.
        checkTwin(state, "CsvExport", {fileOutcome(QString::fromLocal8Bit(file))});
    });
}

// ---- import ----

QByteArray importFile()
{
    QByteArray out = QByteArray(ItemCsv::Header) + "\r\n";
    // %1 occurs twice and arg fills both; row 10 gives 10,IMP-000010,BARANG IMPOR
    // 10,1250.5,2000,12,jasa,5, and only every tenth row is jasa.
    for (int i = 1; i <= importRows(); ++i)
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
        // Seed lines are the transact_item rows with tnumber '0000000000'.
        dmKuvo->ExecQuery(q, QStringLiteral("delete from transact_item where tnumber='0000000000' and goodsid like 'IMP-%'"));
        dmKuvo->ExecQuery(q, QStringLiteral("delete from itemaddstock where notes='IMPOR-DATA' and goodsid like 'IMP-%'"));
        dmKuvo->ExecQuery(q, QStringLiteral("delete from goods where goodsid like 'IMP-%'"));
        // limit -1 means no limit, so this selects every header after the first journalsBefore in
        // jog_no order, the entries made since the count was taken.
        const QString after = QStringLiteral("(select jog_no from journal_hdr order by jog_no limit -1 offset ?)");
        // Lines go before headers because their selection reads journal_hdr; deleting the headers
        // first would leave the lines unmatched.
        dmKuvo->ExecQuery(q, QStringLiteral("delete from journal_itm where jog_no in ") + after, {journalsBefore});
        dmKuvo->ExecQuery(q, QStringLiteral("delete from journal_hdr where jog_no in ") + after, {journalsBefore});
        g.commit();
    });
}

// The imported items and, in hundredths, the opening stock's value posted.
Outcome importOutcome(int journalsBefore)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // total() gives 0.0 rather than NULL when no lines match; with 50,000 rows, qty 12 and HPP
    // 1250.5 the debits sum to 750,300,000.
    dmKuvo->OpenQuery(q, QStringLiteral("select (select count(*) from goods where goodsid like 'IMP-%') as n, "
                                        "(select total(debits) from journal_itm where jog_no in (select jog_no from journal_hdr "
                                        "order by jog_no limit -1 offset ?)) as value"),
                      {journalsBefore});
    return {q->FieldByName(QStringLiteral("n")).AsInteger(), cents(q->FieldByName(QStringLiteral("value")).AsFloat()), {}};
}

void CsvImport(benchmark::State &state)
{
    // The file is written once and the same file is imported by every iteration.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("impor.csv"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(importFile());
    }
    startProgram();
    // Journal headers beyond this count belong to the imports that follow.
    int journals = 0;
    RunAction([&] {
        dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select count(*) as n from journal_hdr"));
        journals = int(dmKuvo->sqAll->FieldByName(QStringLiteral("n")).AsInteger());
    });
    auto *f = FormItemArtikel_Import;
    f->Show();
    QList<Outcome> imports;
    for (auto _ : state) {
        // Choosing the file, loading it into the grid and the import itself.
        Dialogs::Script::answer(file);
        f->BitBtn1Click();
        Dialogs::Script::answer(true);
        f->BitBtn2Click();
        state.PauseTiming();
        // Every row must be counted and accepted with no errors; for 50,000 rows the memo ends
        // with JUMLAH=50000 OK=50000 ER=0.
        const QString closing = QStringLiteral("JUMLAH=%1 OK=%1 ER=0\n------<<<impor.txt>>>------ ").arg(importRows());
        if (!f->MemoImpor->toPlainText().endsWith(closing)) {
            fail(state, "the import did not take every row");
            break;
        }
        imports << importOutcome(journals);
        // Without this removal the next iteration would meet existing IMP- codes; codes already
        // present are skipped, as the duplicate look-up in CsvImport_Bare shows.
        removeImport(journals);
        state.ResumeTiming();
    }
    recordProgram("CsvImport", imports);
    state.counters["rows"] = importRows();
    f->hide();
    stopProgram();
}

// The same rows through prepared statements: the duplicate look-up, the item, its seed line and
// its stock row, then the entry's header and two lines; rolled back after each run.
void CsvImport_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        const QList<ItemCsv::Record> rows = ItemCsv::Parse(QString::fromUtf8(importFile())).mid(1);
        const char *look = "select goodsid from goods where goodsid=?";
        const char *item = "insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) "
                           "values (?, ?, ?, ?, '', ?, 0)";
        const char *seed = "insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
                           "values ('0000000000', ?, ?, 0, 0, 0, '', '', 0)";
        const char *stock = "insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval, notes, operator, status) "
                            "select max(stockidx)+1, ?, '2026-03-14', ?, ?, 'IMPOR-DATA', 'MANAGER', '' from itemaddstock";
        const char *hdr = "insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, "
                          "pstatus, pdatetime, pusr_id) select substr('0000000000' || (count(*) + 1), -11), '2026-03-14', "
                          "'GEN', 'STOK AWAL', 'SYS', '-', 'MANAGER', 'OK', datetime('now'), 'MANAGER' from journal_hdr";
        // Both lines attach to the highest jog_no, which is the header inserted just before.
        const char *itm = "insert into journal_itm (jog_no, itm_no, acc_no, debits, credits) values "
                          "((select max(jog_no) from journal_hdr), ?, ?, ?, ?)";
        QList<Outcome> imports;
        for (auto _ : state) {
            // The single transaction is rolled back after each run, so every iteration starts from
            // the same tables.
            db.exec("BEGIN");
            qint64 items = db.number("select count(goodsid) from goods");
            double total = 0;
            int inserted = 0;
            for (const ItemCsv::Record &r : rows) {
                const QByteArray code = r.fields.at(1).toUtf8();
                // Codes that already exist are skipped and not counted in inserted.
                if (db.query(look, {code}) > 0)
                    continue;
                const double hpp = r.fields.at(3).toDouble();
                const qint64 qty = r.fields.at(5).toLongLong();
                db.query(item, {code, r.fields.at(2).toUtf8(), r.fields.at(4).toUtf8(), r.fields.at(7).toUtf8(),
                                r.fields.at(6).isEmpty() ? "1" : "0"});
                // itemno is the running goods count plus two on the first item: with 40 goods the
                // first import gets 42, the next 43.
                db.query(seed, {QByteArray::number(++items + 1), code});
                db.query(stock, {code, QByteArray::number(qty), r.fields.at(3).toUtf8()});
                total += double(qty) * hpp;
                ++inserted;
            }
            db.query(hdr);
            const QByteArray value = QByteArray::number(total, 'g', 17);
            db.query(itm, {"1", "1140", value, "0"});
            db.query(itm, {"2", "3110", "0", value});
            state.PauseTiming();
            // The outcome is recorded with timing paused, and checkTwin compares the list with the
            // one CsvImport recorded.
            imports << Outcome{inserted, cents(total), {}};
            db.exec("ROLLBACK");
            state.ResumeTiming();
        }
        checkTwin(state, "CsvImport", imports);
    });
    state.counters["rows"] = importRows();
}

BENCHMARK(CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvExport_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvImport)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvImport_Bare)->Unit(benchmark::kMillisecond);

} // namespace
