// Items to and from CSV: the exported file byte for byte, a round trip through a fresh shop,
// the import's rows, log and opening-stock journal, its refusals and a failure that takes back
// the whole import.
#include "support/kuvotest.h"

#include "app/main.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikel_import.h"
#include "platform/paths.h"
#include "platform/stringgrid.h"

#include <QFile>
#include <QTemporaryDir>

using namespace KuvoTest;

namespace {

// Five active items in code order and one deleted: a comma, quotes and a non-ASCII letter in
// descriptions, a fractional price and cost, a service, an item without stock movements.
void seedShop()
{
    // The columns run as the later select of goods names them: code, description, price, discount,
    // status, hppcat, discountrp. Status '*' marks X9 as deleted, and it never reaches the export.
    // An hppcat of '0' makes J1 export "jasa" in the Produk/Jasa column.
    exec("insert into goods values ('A1','APEL MALANG',10000,10,'','1',0), ('B2','KOPI, GULA',2500.5,0,'','1',0), "
         "('C3','SEPATU \"PRO\" 42',150000,5,'','1',0), ('D4','KUE LAPIS ÉCLAIR',8000,0,'','1',0), "
         "('J1','JASA PASANG',5000,0,'','0',0), ('X9','DIHAPUS',1,0,'*','1',0)");
    // A1 has two stock movements, at a cost of 6,500 and then 7,000. Its exported HPP is 7,000,
    // the later movement's cost, not the weighted 6,666.67. C3, D4 and J1 have no movement, so
    // their HPP field stays empty.
    exec("insert into itemaddstock values (1,'A1','2026-01-02',10,6500,'','X',''), (2,'A1','2026-01-05',5,7000,'','X',''), "
         "(3,'B2','2026-01-03',4,1800.25,'','X','')");
}

// Every line ends in CRLF. A field holding a comma or a quote is quoted, and the quotes inside it
// are doubled. The Stok column is empty in every row, and only the service row fills Produk/Jasa.
// The letter É is given as escaped bytes, so the comparison is of the exact file bytes.
const QByteArray kShopCsv = "No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n"
                            "1,A1,APEL MALANG,7000,10000,,,10\r\n"
                            "2,B2,\"KOPI, GULA\",1800.25,2500.5,,,0\r\n"
                            "3,C3,\"SEPATU \"\"PRO\"\" 42\",,150000,,,5\r\n"
                            "4,D4,KUE LAPIS \xc3\x89" "CLAIR,,8000,,,0\r\n"
                            "5,J1,JASA PASANG,,5000,,jasa,0\r\n";


// Joins the rows that table() returns with newlines, so a whole query result such as
// "A1|0|7000\nB2|0|1800.25" is compared as one string.
QString tableText(const QString &sql)
{
    return table(sql).join(QLatin1Char('\n'));
}

// An unreadable or absent file yields the marker "<missing>" rather than empty bytes. A failing
// compare then shows why it failed.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file is opened without text mode, so the CRLF and bare LF line ends in kImportCsv reach the
// disk unchanged.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The queued path is taken by the save dialog that the menu opens. When the menu refuses before
// any dialog, the answer stays pending.
void exportTo(const QString &path)
{
    Dialogs::Script::answer(path);
    FormItemArtikel->MenuItemEksporClick();
}

// With a path, the path is queued for the open dialog and loaded into the grid through
// BitBtn1Click. Without one, the form keeps the grid that Show leaves, which is only its title
// row.
TFormItemArtikel_Import *openImport(const QString &csvPath = QString())
{
    auto *f = FormItemArtikel_Import;
    f->Show();
    if (!csvPath.isEmpty()) {
        Dialogs::Script::answer(csvPath);
        f->BitBtn1Click();
    }
    return f;
}

// The answer goes to the confirmation "Akan melakukan impor data sekarang?". False declines it,
// and nothing is written.
void runImport(bool yes = true)
{
    Dialogs::Script::answer(yes);
    FormItemArtikel_Import->BitBtn2Click();
}

// The worked file: new rows, duplicates (existing, repeated, deleted), too-short rows, a quoted
// description with a comma, a comma decimal cost, a code with a quote and unreadable numbers.
const QByteArray kImportCsv = "\"No.\",Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n"
                              "1,BRG-A,APEL,1000,1500,10,Produk,5\r\n"
                              "2,BRG-B,BUKU,2000,3000,5,,0\r\n"
                              "3,BRG-C,X,100,100,1,,0\r\n"
                              "4,BRG-D,\"KOPI, \"\"ARABIKA\"\"\",\"1500,5\",20000,2,jasa,0\r\n"
                              "\r\n"
                              "5,BRG-D,KOPI LAGI,1,1,1,,0\r\n"
                              "6,DEL1,LAMA,1,1,1,,0\r\n"
                              "7,O'NEIL,TEH O'NEIL,abc,2500,x,JASA,12\n"
                              "8,K,KACANG,1,1,1,,0";

// JUMLAH counts all 8 records in the file; the empty line is not one. OK=3 plus ER=3 leaves 2
// records, rows 3 (BRG-C) and 8 (K), that get no log line at all. Row 7 is read with cost "abc"
// and stock "x", and it still succeeds.
const QByteArray kImportLog = "OK BERHASIL  => BRG-A APEL\r\n"
                              "ERR DUPLIKAT => BRG-B BUKU\r\n"
                              "OK BERHASIL  => BRG-D KOPI, \"ARABIKA\"\r\n"
                              "ERR DUPLIKAT => BRG-D KOPI LAGI\r\n"
                              "ERR DUPLIKAT => DEL1 LAMA\r\n"
                              "OK BERHASIL  => O'NEIL TEH O'NEIL\r\n"
                              "------<<< selesai >>>------ \r\n"
                              "JUMLAH=8 OK=3 ER=3\r\n"
                              "------<<<impor.txt>>>------ \r\n";

// BRG-B is active and DEL1 is marked deleted with '*'. Both are reported as duplicates, so a
// deleted code still blocks its reuse.
void seedForImport()
{
    exec("insert into goods values ('BRG-B','BUKU TULIS',3000,0,'','1',0), ('DEL1','LAMA SEKALI',1,0,'*','1',0)");
}

} // namespace

// Every slot starts a program of its own in a fresh Workspace, and cleanup stops it again.
class TestCsv : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts at the same screen size, set before any form is shown.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Stops the program, so the next test starts from its own workspace and forms.
    void cleanup() { stopProgram(); }

    void exportWritesTheListAsItStands();
    void exportRefusalsAndFailures();
    void exportImportsBackToTheSameItems();
    void importWritesRowsLogAndOneJournal();
    void importFailureTakesBackEverythingAndNamesTheLine();
    void importWithoutRowsOrAnswerOrRole();
    void loadingTheFile();
    void parseReadsStandardCsv_data();
    void parseReadsStandardCsv();
    void numbersInEitherDecimalMark_data();
    void numbersInEitherDecimalMark();
};

void TestCsv::exportWritesTheListAsItStands()
{
    Workspace ws;
    seedShop();
    startProgram(ws, "ADMIN");
    FormItemArtikel->Show();
    // Sorts the list by code; the export writes rows in the list's current order.
    FormItemArtikel->MenuUrutKodeClick();
    // Clears what was recorded before, so the first record afterwards is the export's own save
    // dialog.
    Dialogs::Script::clearRecords();

    // A name without extension gets ".csv".
    exportTo(ws.workFile("barang"));
    // The path was given without an extension, yet the file is found under "barang.csv".
    QCOMPARE(readFile(ws.workFile("barang.csv")), kShopCsv);
    QCOMPARE(messages(), QStringList{"Informasi|Proses ekspor data selesai"});
    // The save dialog is identified by its filter text, taken exactly as the program shows it.
    QCOMPARE(Dialogs::Script::records().first().text, QStringLiteral("CSV / Comma delimeted (*.csv)"));
    // The progress bar shown during the export is hidden again when it ends.
    QVERIFY(FormItemArtikel->ProgressBar1->isHidden());

    // A search in force restricts the file, numbered from 1 again; the order follows the list.
    Dialogs::Script::answer(QString("KOPI"));
    // The queued "KOPI" answers the search prompt. Only B2's description contains it.
    FormItemArtikel->MenuCariClick();
    exportTo(ws.workFile("kopi.csv"));
    QCOMPARE(readFile(ws.workFile("kopi.csv")),
             QByteArray("No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n1,B2,\"KOPI, GULA\",1800.25,2500.5,,,0\r\n"));
    // Closing and showing the list again drops the search, so the export by name has all five
    // active items again.
    FormItemArtikel->Close();
    FormItemArtikel->Show();
    FormItemArtikel->MenuUrutNamaClick();
    exportTo(ws.workFile("nama.csv"));
    // The split is on LF only. The header, five rows and the empty piece after the final CRLF give
    // 7 parts, and each row keeps its trailing CR.
    const QList<QByteArray> lines = readFile(ws.workFile("nama.csv")).split('\n');
    QCOMPARE(lines.size(), 7);
    // By description, APEL comes before JASA, KOPI, KUE and SEPATU, so J1 is numbered 2 in this
    // file.
    QCOMPARE(lines.at(1), QByteArray("1,A1,APEL MALANG,7000,10000,,,10\r"));
    QCOMPARE(lines.at(2), QByteArray("2,J1,JASA PASANG,,5000,,jasa,0\r"));
}

void TestCsv::exportRefusalsAndFailures()
{
    Workspace ws;
    seedShop();
    // KASIR is the role that the export refuses.
    startProgram(ws, "KASIR");
    FormItemArtikel->Show();
    Dialogs::Script::clearRecords();
    // A cashier is refused before any dialog, whatever the menu's state.
    exportTo(ws.workFile("kasir.csv"));
    QCOMPARE(messages(), QStringList{"Peringatan|Diperlukan pengaturan akses terbatas"});
    // The one queued path is still pending, which shows that no save dialog was opened.
    QCOMPARE(Dialogs::Script::pendingAnswers(), 1);
    // Drops the unused answer, so it cannot feed a dialog in the next program run.
    Dialogs::Script::reset();
    QVERIFY(!QFile::exists(ws.workFile("kasir.csv")));
    // The same Workspace is restarted under MANAGER, so the seeded items are still there.
    stopProgram();

    startProgram(ws, "MANAGER");
    FormItemArtikel->Show();
    Dialogs::Script::clearRecords();
    // A null answer stands for a cancelled save dialog: no file is written and no message is
    // shown.
    Dialogs::Script::answer(QVariant()); // cancelled
    FormItemArtikel->MenuItemEksporClick();
    QVERIFY(messages().isEmpty());
    // A folder that is not there: the error, and no notice of success.
    exportTo(ws.workFile("tidak-ada/barang.csv"));
    QCOMPARE(messages().size(), 1);
    // QVERIFY2 prints the actual message on failure. Only the start of the message is fixed,
    // because the system's reason may follow the path.
    QVERIFY2(messages().first().startsWith("Error|File \"" + ws.workFile("tidak-ada/barang.csv") + "\" tidak dapat ditulis"),
             qPrintable(messages().first()));
    QVERIFY(FormItemArtikel->ProgressBar1->isHidden());
}

void TestCsv::exportImportsBackToTheSameItems()
{
    // The temporary folder outlives the first Workspace, so the exported file is still there for
    // the fresh shop.
    QTemporaryDir keep;
    const QString file = keep.filePath("barang.csv");
    {
        Workspace ws;
        seedShop();
        // Descriptions holding a line break, as an import may have stored them: quoted.
        exec("insert into goods values ('L5','KUE\nLAPIS',1000,0,'','1',0), ('L6','ROTI\rTAWAR',2000,0,'','1',0)");
        startProgram(ws, "ADMIN");
        FormItemArtikel->Show();
        FormItemArtikel->MenuUrutKodeClick();
        exportTo(file);
        // A field containing a line break is quoted, and the break is written as it is stored, not
        // turned into CRLF.
        QVERIFY(readFile(file).endsWith("6,L5,\"KUE\nLAPIS\",,1000,,,0\r\n7,L6,\"ROTI\rTAWAR\",,2000,,,0\r\n"));
        // Read back into the same shop, every item is a duplicate and the journal is of 0.
        openImport(file);
        Dialogs::Script::clearRecords();
        // Every code in the file already exists, so each record is logged as a duplicate.
        runImport();
        QCOMPARE(messages(), QStringList{"Informasi|Proses impor data selesai"});
        QCOMPARE(readFile(ws.workFile("impor.txt")),
                 QByteArray("ERR DUPLIKAT => A1 APEL MALANG\r\nERR DUPLIKAT => B2 KOPI, GULA\r\n"
                            "ERR DUPLIKAT => C3 SEPATU \"PRO\" 42\r\nERR DUPLIKAT => D4 KUE LAPIS \xc3\x89" "CLAIR\r\n"
                            "ERR DUPLIKAT => J1 JASA PASANG\r\nERR DUPLIKAT => L5 KUE\nLAPIS\r\n"
                            "ERR DUPLIKAT => L6 ROTI\rTAWAR\r\n------<<< selesai >>>------ \r\nJUMLAH=7 OK=0 ER=7\r\n"
                            "------<<<impor.txt>>>------ \r\n"));
        // The count of 8 is the six seeded items (X9 included) plus L5 and L6; the import added
        // none.
        QCOMPARE(tableText("select count(*) from goods"), QStringLiteral("8"));
        // Even with nothing imported, one journal entry is posted, debiting 1140 and crediting
        // 3110 with 0.
        QCOMPARE(tableText("select acc_no, debits, credits from journal_itm order by itm_no"), QStringLiteral("1140|0|0\n3110|0|0"));
        stopProgram();
    }
    Workspace fresh;
    // This Workspace starts empty, so every code in the file is new.
    startProgram(fresh, "ADMIN");
    openImport(file);
    runImport();
    // Price and discount come from their columns. J1's "jasa" gives hppcat 0, and every other row
    // gets 1.
    QCOMPARE(tableText("select goodsid, description, price, discount, status, hppcat, discountrp from goods order by goodsid"),
             QStringLiteral("A1|APEL MALANG|10000|10||1|0\nB2|KOPI, GULA|2500.5|0||1|0\nC3|SEPATU \"PRO\" 42|150000|5||1|0\n"
                            "D4|KUE LAPIS ÉCLAIR|8000|0||1|0\nJ1|JASA PASANG|5000|0||0|0\n"
                            "L5|KUE\nLAPIS|1000|0||1|0\nL6|ROTI\rTAWAR|2000|0||1|0"));
    // The cost comes back as the opening stock's unit value, the stock as 0.
    QCOMPARE(tableText("select goodsid, qty, moneyval from itemaddstock order by stockidx"),
             QStringLiteral("A1|0|7000\nB2|0|1800.25\nC3|0|0\nD4|0|0\nJ1|0|0\nL5|0|0\nL6|0|0"));
    // The fresh shop writes the file it read, but for the cost of 0 its new stock rows now carry.
    FormItemArtikel->Show();
    FormItemArtikel->MenuUrutKodeClick();
    // The fresh shop's items now have stock rows, so a cost of 0 is written where the first export
    // left HPP empty.
    exportTo(fresh.workFile("lagi.csv"));
    QCOMPARE(readFile(fresh.workFile("lagi.csv")),
             QByteArray("No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n"
                        "1,A1,APEL MALANG,7000,10000,,,10\r\n"
                        "2,B2,\"KOPI, GULA\",1800.25,2500.5,,,0\r\n"
                        "3,C3,\"SEPATU \"\"PRO\"\" 42\",0,150000,,,5\r\n"
                        "4,D4,KUE LAPIS \xc3\x89" "CLAIR,0,8000,,,0\r\n"
                        "5,J1,JASA PASANG,0,5000,,jasa,0\r\n"
                        "6,L5,\"KUE\nLAPIS\",0,1000,,,0\r\n"
                        "7,L6,\"ROTI\rTAWAR\",0,2000,,,0\r\n"));
}

void TestCsv::importWritesRowsLogAndOneJournal()
{
    Workspace ws;
    seedForImport();
    writeFile(ws.workFile("impor.csv"), kImportCsv);
    startProgram(ws, "ADMIN");
    // Opened modally from the item list.
    FormItemArtikel->Show();
    // An empty handler for the modal import form does nothing in it. The test then drives the
    // form, which is still visible, directly.
    Dialogs::Script::onModal("FormItemArtikel_Import", [](KForm *) {});
    FormItemArtikel->MenuItemImporClick();
    auto *f = FormItemArtikel_Import;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Impor Data CSV"));
    // The queued date answers the date picker that the double click opens. It is shown as M/d/yyyy
    // and becomes the date of the stock rows and the journal.
    Dialogs::Script::answer(QDate(2026, 3, 14));
    f->edDateDblClick();
    QCOMPARE(f->edDate->text(), QStringLiteral("3/14/2026"));
    Dialogs::Script::answer(ws.workFile("impor.csv"));
    f->BitBtn1Click();
    // Nine grid rows: the file's title row and its 8 records. The empty line gives no row.
    QCOMPARE(f->sgridData->RowCount(), 9);
    QCOMPARE(f->sgridData->cell(0, 0), QStringLiteral("No."));
    // Row 4's quoted description keeps its comma, and its doubled quotes become single quotes.
    QCOMPARE(f->sgridData->cell(4, 2), QStringLiteral("KOPI, \"ARABIKA\""));
    Dialogs::Script::clearRecords();
    runImport();

    const QList<Dialogs::Recorded> rec = Dialogs::Script::records();
    QCOMPARE(rec.first().caption + "|" + rec.first().text, QStringLiteral("Konfirmasi|Akan melakukan impor data sekarang?"));
    QCOMPARE(messages(), QStringList{"Informasi|Proses impor data selesai"});
    QCOMPARE(readFile(ws.workFile("impor.txt")), kImportLog);
    // The memo shows the same log with LF line ends. chopped(1) drops the final newline, which the
    // memo does not keep.
    QCOMPARE(f->MemoImpor->toPlainText(), QString::fromUtf8(kImportLog).replace("\r\n", "\n").chopped(1));
    QVERIFY(f->isVisible());

    // Rows are in insertion order, which is file order. "jasa" and "JASA" both give hppcat 0, and
    // O'NEIL's quote is stored as it is.
    QCOMPARE(tableText("select goodsid, description, price, discount, status, hppcat, discountrp from goods "
                   "where goodsid not in ('BRG-B','DEL1') order by rowid"),
             QStringLiteral("BRG-A|APEL|1500|5||1|0\nBRG-D|KOPI, \"ARABIKA\"|20000|0||0|0\nO'NEIL|TEH O'NEIL|2500|12||0|0"));
    // Seed lines numbered by the count of all items, the new one included, plus one.
    QCOMPARE(tableText("select * from transact_item order by itemno"),
             QStringLiteral("0000000000|4|BRG-A|0|0|0|||0\n0000000000|5|BRG-D|0|0|0|||0\n0000000000|6|O'NEIL|0|0|0|||0"));
    // Stock indexes count from 1 for the new items only. The cost "1500,5" is read as 1500.5.
    // O'NEIL's unreadable "abc" cost and "x" stock both become 0.
    QCOMPARE(tableText("select * from itemaddstock order by stockidx"),
             QStringLiteral("1|BRG-A|2026-03-14|10|1000|IMPOR-DATA|ADMIN|\n2|BRG-D|2026-03-14|2|1500.5|IMPOR-DATA|ADMIN|\n"
                            "3|O'NEIL|2026-03-14|0|0|IMPOR-DATA|ADMIN|"));
    // One entry: 10 x 1,000 + 2 x 1,500.5; the duplicate's 5 x 2,000 is not in it.
    QCOMPARE(tableText("select jog_no, date(jog_date), jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pusr_id, pstatus "
                   "from journal_hdr"),
             QStringLiteral("00000000001|2026-03-14|GEN|STOK AWAL|SYS|-|ADMIN|ADMIN|OK"));
    // Item 1 debits account 1140 and item 2 credits account 3110 by the same 13,001, so the entry
    // balances.
    QCOMPARE(tableText("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by itm_no"),
             QStringLiteral("00000000001|1|1140|13001|0\n00000000001|2|3110|0|13001"));
    // The new items are in the shared list at once.
    QVERIFY(RunAction([] { QVERIFY(dmKuvo->sqArtikel->Locate("goodsid", "O'NEIL")); }));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));

    // Shown again: an empty grid, the last import's log kept.
    f->Close();
    f->Show();
    QCOMPARE(f->sgridData->RowCount(), 1);
    QVERIFY(f->MemoImpor->toPlainText().startsWith("OK BERHASIL  => BRG-A APEL"));
}

void TestCsv::importFailureTakesBackEverythingAndNamesTheLine()
{
    Workspace ws;
    seedForImport();
    // The trigger aborts only BRG-D's stock row. BRG-A's rows, already written earlier in the same
    // import, must be taken back as well.
    exec("create trigger tolak before insert on itemaddstock when new.goodsid='BRG-D' begin select raise(abort, 'stok ditolak'); end");
    writeFile(ws.workFile("impor.csv"), kImportCsv);
    startProgram(ws, "ADMIN");
    openImport(ws.workFile("impor.csv"));
    Dialogs::Script::clearRecords();
    runImport();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|Impor dibatalkan pada baris 5 file (kode \"BRG-D\")"), qPrintable(messages().first()));
    QVERIFY(messages().first().contains("stok ditolak"));
    // Only the two seeded items remain; BRG-A's insert was taken back with the rest.
    QCOMPARE(tableText("select goodsid from goods order by goodsid"), QStringLiteral("BRG-B\nDEL1"));
    QCOMPARE(tableText("select count(*) from transact_item"), QStringLiteral("0"));
    QCOMPARE(tableText("select count(*) from itemaddstock"), QStringLiteral("0"));
    QCOMPARE(tableText("select count(*) from journal_hdr"), QStringLiteral("0"));
    // A failed import writes no log file and leaves the memo empty.
    QVERIFY(!QFile::exists(ws.workFile("impor.txt")));
    QVERIFY(FormItemArtikel_Import->MemoImpor->toPlainText().isEmpty());
    // The import button is enabled again, so the import can be run once more after the cause is
    // removed.
    QVERIFY(FormItemArtikel_Import->BitBtn2->isEnabled());
}

void TestCsv::importWithoutRowsOrAnswerOrRole()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    openImport();
    Dialogs::Script::clearRecords();
    // The confirmation is declined, so no journal entry is posted.
    runImport(false);
    QCOMPARE(tableText("select count(*) from journal_hdr"), QStringLiteral("0"));
    // An empty grid still posts one entry of 0, but writes no log and says nothing.
    runImport();
    QVERIFY(messages().isEmpty());
    QCOMPARE(tableText("select jog_notes, contact_id from journal_hdr"), QStringLiteral("STOK AWAL|SYS"));
    QCOMPARE(tableText("select acc_no, debits, credits from journal_itm order by itm_no"), QStringLiteral("1140|0|0\n3110|0|0"));
    QVERIFY(!QFile::exists(ws.workFile("impor.txt")));
    // The restart keeps the Workspace, so the manager's entry of 0 is still in journal_hdr.
    stopProgram();

    writeFile(ws.workFile("impor.csv"), kImportCsv);
    startProgram(ws, "KASIR");
    openImport(ws.workFile("impor.csv"));
    Dialogs::Script::clearRecords();
    runImport();
    // The file still loads for a cashier; the refusal comes only when the import is run.
    QCOMPARE(messages(), QStringList{"Peringatan|Diperlukan pengaturan akses terbatas"});
    Dialogs::Script::reset();
    // Nothing was imported. The one journal header is the manager's empty import from before the
    // restart.
    QCOMPARE(tableText("select count(*) from goods"), QStringLiteral("0"));
    QCOMPARE(tableText("select count(*) from journal_hdr"), QStringLiteral("1"));
}

void TestCsv::loadingTheFile()
{
    Workspace ws;
    startProgram(ws, "ADMIN");
    auto *f = openImport();
    // Before any file is loaded, the grid shows its own titles, with "DISKON" in the eighth
    // column.
    QCOMPARE(f->sgridData->cell(0, 7), QStringLiteral("DISKON"));
    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(ws.workFile("tidak-ada.csv"));
    f->BitBtn1Click();
    // The open dialog is identified by the same CSV filter that the export uses.
    QCOMPARE(Dialogs::Script::records().first().text, QStringLiteral("CSV / Comma delimeted (*.csv)"));
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|File \"" + ws.workFile("tidak-ada.csv") + "\" tidak dapat dibaca"),
             qPrintable(messages().first()));
    // A name typed without extension finds the ".csv" file; a short title line still gives the
    // eight columns; a spreadsheet's code page is read too.
    writeFile(ws.workFile("pendek.csv"), "No,Kode\r\n1,AB,KUE \xc9" "CLAIR,1,2,3,JASA,4\r\n");
    Dialogs::Script::answer(ws.workFile("pendek"));
    f->BitBtn1Click();
    // The grid keeps its eight columns even when the file's title row is shorter.
    QCOMPARE(f->sgridData->ColCount(), 8);
    QCOMPARE(f->sgridData->cell(0, 1), QStringLiteral("Kode"));
    QCOMPARE(f->sgridData->cell(1, 2), QStringLiteral("KUE ÉCLAIR"));
    // Produk/Jasa is shown in the grid exactly as typed; case matters only at import.
    QCOMPARE(f->sgridData->cell(1, 6), QStringLiteral("JASA"));
}

void TestCsv::parseReadsStandardCsv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("records"); // fields joined by "|", records by "/", each led by its line
    // Each record is reported with the file line on which it starts.
    QTest::newRow("bare") << "a,b,c\r\nd,e,f" << "1:a|b|c/2:d|e|f";
    QTest::newRow("empty lines skipped") << "a\r\n\r\n\nb\n" << "1:a/4:b";
    // Two commas give three empty fields.
    QTest::newRow("empty fields") << ",,\n" << "1:||";
    QTest::newRow("quoted comma and quotes") << "\"x, \"\"y\"\"\",z" << "1:x, \"y\"|z";
    QTest::newRow("line break inside quotes") << "\"a\r\nb\",c\nd" << "1:a\r\nb|c/3:d";
    // A quote inside an unquoted field is kept as an ordinary character.
    QTest::newRow("quote inside a bare field") << "O'NEIL,5\"x" << "1:O'NEIL|5\"x";
    // A lone CR ends a line just as LF does.
    QTest::newRow("CR line ends") << "a\rb\r" << "1:a/2:b";
    // A quoted empty field gives one empty field, not a skipped line.
    QTest::newRow("empty quoted field") << "\"\"\n" << "1:";
}

void TestCsv::parseReadsStandardCsv()
{
    QFETCH(QString, text);
    QFETCH(QString, records);
    QStringList got;
    // Builds "line:fields" for each record, so a whole parse is compared as one string.
    for (const ItemCsv::Record &r : ItemCsv::Parse(text))
        got << QString::number(r.line) + ":" + r.fields.join('|');
    QCOMPARE(got.join('/'), records);
}

void TestCsv::numbersInEitherDecimalMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<qlonglong>("whole");
    // A fractional value gives 0 as a whole number.
    QTest::newRow("point") << "1500.5" << 1500.5 << 0LL;
    QTest::newRow("comma") << "1500,5" << 1500.5 << 0LL;
    // When both marks appear, the later one is the decimal mark and the earlier one groups digits.
    QTest::newRow("grouped, comma decimal") << "1.500,25" << 1500.25 << 0LL;
    QTest::newRow("grouped, point decimal") << "1,500.25" << 1500.25 << 0LL;
    // A point repeated more than once can only group digits, so the value is whole.
    QTest::newRow("points group") << "1.500.000" << 1500000.0 << 1500000LL;
    // Surrounding spaces are ignored.
    QTest::newRow("whole") << " 12 " << 12.0 << 12LL;
    // Zero decimals still count as a whole number.
    QTest::newRow("whole with zero decimals") << "12,0" << 12.0 << 12LL;
    QTest::newRow("empty") << "" << 0.0 << 0LL;
    QTest::newRow("text") << "abc" << 0.0 << 0LL;
    // Read as typed numbers are: no sign, exponent, infinity or NaN, nothing beyond the limits
    // (amounts 999,999,999,999, whole numbers 9,999,999).
    QTest::newRow("negative") << "-3" << 0.0 << 0LL;
    // A leading plus is refused just as a minus is.
    QTest::newRow("plus sign") << "+3" << 0.0 << 0LL;
    QTest::newRow("infinity") << "inf" << 0.0 << 0LL;
    QTest::newRow("NaN") << "NaN" << 0.0 << 0LL;
    QTest::newRow("exponent") << "1e3" << 0.0 << 0LL;
    // Refused as an exponent form even though it stays within double's range.
    QTest::newRow("1e308") << "1e308" << 0.0 << 0LL;
    QTest::newRow("20 digits") << "12345678901234567890" << 0.0 << 0LL;
    // Exactly 999,999,999,999 is accepted as an amount, but it is beyond the whole-number limit of
    // 9,999,999.
    QTest::newRow("amount limit") << "999.999.999.999" << 999999999999.0 << 0LL;
    // One more than the amount limit gives 0.
    QTest::newRow("beyond the amount limit") << "1000000000000" << 0.0 << 0LL;
    QTest::newRow("quantity limit") << "9999999" << 9999999.0 << 9999999LL;
    // 10,000,000 is still a valid amount but exceeds 9,999,999, so only the whole-number reading
    // gives 0.
    QTest::newRow("beyond the quantity limit") << "10000000" << 10000000.0 << 0LL;
}

void TestCsv::numbersInEitherDecimalMark()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qlonglong, whole);
    QCOMPARE(ItemCsv::ReadNumber(text), number);
    QCOMPARE(ItemCsv::ReadWhole(text), whole);
}

QTEST_MAIN(TestCsv)
#include "test_csv.moc"
