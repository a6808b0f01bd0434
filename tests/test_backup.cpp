// Backup, restore and clearing all data from the main menu: the same rows come back, an older
// copy is upgraded at once, a file that cannot serve is refused with everything left as it was,
// nothing is replaced without a safety copy, and the clearing leaves exactly the default rows.
#include "support/kuvotest.h"

#include "app/main.h"
#include "core/appseting.h"
#include "core/backup.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "core/roles.h"
#include "core/sqlite.h"
#include "sales/simpanbayar.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <algorithm>

using namespace KuvoTest;

namespace {

const QString kMd5Default = QStringLiteral("7734c8d9f48af46b40fb6d39325df27b"); // md5("908172")
// The second message shown after the specific refusal whenever a restore is given up.
const QString kRestoreFailed = QStringLiteral("Kuvo 23.6|Gagal melakukan restore data..");

// A row in every one of the sixteen tables, besides the delivered default rows.
void seedShop()
{
    // The goods codes A1, B2 and C3 are referred to by the stock, unit, price and sale rows below.
    exec("insert into goods values ('A1','SABUN',1000,5,'','1',0),('B2','KOPI',2000,0,'','1',0),('C3','TEH',500,0,'*','0',0)");
    exec("insert into addprice values ('A1','GROSIR',900)");
    exec("insert into grosir values ('A1-01','A1',10,950)");
    exec("insert into goodsunt values ('A1','DUS',12)");
    exec("insert into itemaddstock values (1,'A1','2026-03-01',20,700,'STOK AWAL','ADMIN',''),"
         "(2,'B2','2026-03-01',10,1500.5,'STOK AWAL','ADMIN','')");
    // One sale, 01J0000001, to which the item, note, sales, cash, delivery and journal rows all
    // refer. kept() later counts it.
    exec("insert into transact_hdr values ('01J0000001','2026-03-14 09:05:00','KASIR','TUNAI',0,5000,'','','CASH',0)");
    exec("insert into transact_item values ('01J0000001',1,'A1',5,1000,0,'','',700)");
    exec("insert into transact_strknote values ('01J0000001','TERIMA KASIH')");
    exec("insert into transact_sales values ('01J0000001','SALES1','')");
    exec("insert into danaku values (null,'KAS MASUK','2026-03-14',5000,0,'KAS','PENJUALAN','CASH','01J0000001')");
    exec("insert into contacts values ('1900002','123','KTP','BUDI','TOKO BUDI','JL. A','-','-','-','','-')");
    exec("insert into pengiriman values ('01K0000001','01J0000001','2026-03-15','BUDI','JL. A','0812','','','','')");
    exec("insert into accounts_chart values ('1160','PREPAID','BIAYA DIBAYAR DIMUKA','Yes','')");
    exec("insert into journal_hdr values ('00000000001','2026-03-14','GEN','PENJUALAN','CASH','01J0000001','KASIR','OK',46095.4,'KASIR')");
    exec("insert into journal_itm values ('00000000001',1,'1110',5000,0),('00000000001',2,'4110',0,5000)");
    // BUDI is a fourth user next to the three default ones. This is why the seeded workspaces
    // expect sqUsers to hold 4 rows.
    exec("insert into usropr values ('BUDI','00000000000000000000000000000000','KAS')");
}

// Starts as MANAGER by default and confirms the program really logged in that user before clearing
// the start-up records.
void start(const Workspace &ws, const QString &user = QStringLiteral("MANAGER"))
{
    startProgram(ws, user);
    QCOMPARE(Roles::CurrentUser(), user);
    Dialogs::Script::clearRecords();
}

// Every schema object and every row with the type each value is stored in: two files with the
// same dump hold the same database.
QStringList fullDump(const QString &path)
{
    SqliteDb db;
    db.open(path);
    QStringList out, tables;
    {
        // Schema rows are sorted by type and name. coalesce covers automatic indexes, whose sql
        // column is NULL.
        SqliteStmt st(db, QStringLiteral("select type, name, tbl_name, coalesce(sql, '') from sqlite_master order by type, name"));
        while (st.step()) {
            out << QStringLiteral("%1 %2 %3 %4").arg(st.column(0).toString(), st.column(1).toString(), st.column(2).toString(),
                                                       st.column(3).toString());
            if (st.column(0).toString() == QStringLiteral("table"))
                tables << st.column(1).toString();
        }
    }
    // Each table's columns are wrapped in quote() and joined with ',', so each row becomes one
    // text with typed literals. For example, goodsunt:'C3','BOX',6 keeps text and integer apart.
    for (const QString &t : std::as_const(tables)) {
        QStringList quoted;
        {
            SqliteStmt st(db, QStringLiteral("select name from pragma_table_info(?)"));
            st.bind(1, t);
            while (st.step())
                quoted << QStringLiteral("quote(\"%1\")").arg(st.column(0).toString());
        }
        QStringList rowsOf;
        SqliteStmt st(db, QStringLiteral("select %1 from \"%2\"").arg(quoted.join(QStringLiteral("||','||")), t));
        while (st.step())
            rowsOf << t + QLatin1Char(':') + st.column(0).toString();
        // The select has no order, so the rows are sorted. The dump then depends only on content,
        // not on the order rows are stored in.
        std::sort(rowsOf.begin(), rowsOf.end());
        out << rowsOf;
    }
    return out;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any earlier content. A short write fails the check inside this helper.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The files of a folder but the live database's own (its log comes and goes with the connection).
QStringList filesIn(const QString &dir)
{
    // Hidden and system files are listed too. kuvo.sdb and every name starting with it (the log
    // and shared-memory files) are removed from the list.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([](const QString &n) { return n.startsWith(QStringLiteral("kuvo.sdb")); });
    return names;
}

// A new database file at path, built with the statements given.
void makeDatabase(const QString &path, const QStringList &statements)
{
    // The file is first truncated to zero bytes, so open() starts a new database even if something
    // already stood at path.
    writeBytes(path, {});
    SqliteDb db;
    db.open(path);
    for (const QString &sql : statements)
        db.exec(sql);
}

// The program's own stamp format, 14 digits. Equal-width stamps compare as strings in time order,
// which the range checks on t0 and t1 use.
QString now()
{
    return Backup::Stamp();
}

// The transaction counter with the count of transactions, the journal counter with the count of
// journals, then the two goods counts. A restore must keep each counter in step with its table.
QVariantList kept()
{
    return {scalar("select value from kuvo_counter where name='transact_hdr'"), scalar("select count(tnumber) from transact_hdr"),
            scalar("select value from kuvo_counter where name='journal_hdr'"), scalar("select count(jog_no) from journal_hdr"),
            scalar("select count(*) from kuvo_goodslist"), scalar("select count(*) from goods")};
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    // Stops the program after every row, closing its connection before the workspace goes away.
    void cleanup() { stopProgram(); }

    void backupThenRestoreGivesTheSameRows();
    void olderBackupGainsTheLaterColumnsAtOnce();
    void logBesideTheChosenFileComesWithIt();
    void refusedFileLeavesEverythingAsItWas_data();
    void refusedFileLeavesEverythingAsItWas();
    void noSafetyCopyNothingReplaced();
    void safetyCopyOfTheSameSecondIsNeverReplaced();
    void backupNeverReplacesAFile_data();
    void backupNeverReplacesAFile();
    void cancelledCommandsDoNothing();
    void commandsCheckTheRoleAgain_data();
    void commandsCheckTheRoleAgain();
    void clearingLeavesExactlyTheDefaultRows_data();
    void clearingLeavesExactlyTheDefaultRows();
    void clearingThatFailsChangesNothing();
};

void TestBackup::backupThenRestoreGivesTheSameRows()
{
    Workspace ws;
    seedShop();
    start(ws);
    // A commit of this station still in the log, and one of another station that keeps the
    // file open (so its log stays while the backup runs).
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values (?,?,?)", {"B2", "PAK", 10});
        g.commit();
    }));
    // Held in a unique_ptr so reset() closes it after the backup. Until then the second station
    // keeps the file open with its own commit.
    auto other = std::make_unique<SqliteDb>();
    other->open(ws.workFile("kuvo.sdb"));
    other->exec("insert into goodsunt values ('C3','BOX',6)");
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    const QStringList files = filesIn(ws.work());

    // The name is typed without extension. The backup appends ".backup", giving toko.backup.
    Dialogs::Script::answer(ws.workFile("toko")); // typed without extension
    FormMain->MenuBackupClick();
    const auto asked = Dialogs::Script::records().first();
    QCOMPARE(asked.kind + "|" + asked.caption + "|" + asked.text, QStringLiteral("file|Backup Data|Database Backup File (*.backup)"));
    QCOMPARE(messages(), QStringList{"Kuvo 23.6|Backup telah selesai."});
    const QString copy = ws.workFile("toko.backup");
    QCOMPARE(fullDump(copy), before);
    QVERIFY(before.contains("goodsunt:'C3','BOX',6"));
    QVERIFY(dmKuvo->Connected());
    other.reset();

    // Later work that the restore takes back.
    exec("update goods set price=9999 where goodsid='A1'");
    exec("insert into transact_hdr values ('01J0000002','2026-03-15 10:00:00','KASIR','TUNAI',0,100,'','','CASH',0)");
    exec("delete from goodsunt");
    const QStringList changed = fullDump(ws.workFile("kuvo.sdb"));
    const QByteArray copyBytes = bytesOf(copy);

    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(copy);
    // t0 and t1 bracket the restore, and the safety copy's stamp must fall between them.
    const QString t0 = now();
    FormMain->MenuRestoreClick();
    const QString t1 = now();
    const auto chose = Dialogs::Script::records().first();
    QCOMPARE(chose.kind + "|" + chose.caption + "|" + chose.text, QStringLiteral("file|Restore Data|Database Backup File (*.backup)"));
    QCOMPARE(messages(), QStringList{"Kuvo 23.6|Restore telah selesai."});
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
    // The restore reads the chosen file without writing to it.
    QCOMPARE(bytesOf(copy), copyBytes);
    // The database replaced is kept under the stamp of the restore.
    const QStringList safety = QDir(ws.workFile("BackDb")).entryList(QDir::Files);
    QCOMPARE(safety.size(), 1);
    // The name is "kuvo", 14 digits, then "-beforestore.backup". mid(4, 14) takes exactly the
    // digits, for example 20260314090501.
    const QString stamp = safety.first().mid(4, 14);
    QCOMPARE(safety.first(), "kuvo" + stamp + "-beforestore.backup");
    QVERIFY(stamp >= t0 && stamp <= t1);
    // The safety copy holds the state just before the restore, the changed data, not the seeded
    // data.
    QCOMPARE(fullDump(ws.workFile("BackDb/" + safety.first())), changed);
    // The program goes on at once on the restored file, the same user logged in.
    QCOMPARE(filesIn(ws.work()), QStringList(files) << "toko.backup"); // no temporary file left
    QCOMPARE(Roles::CurrentUser(), QStringLiteral("MANAGER"));
    dmKuvo->OpenQuery(dmKuvo->sqAll, "select price from goods where goodsid='A1'");
    QCOMPARE(dmKuvo->sqAll->FieldByName("price").AsInteger(), 1000);
    // After the restore both counters are 1 again, matching one transaction and one journal, with
    // three goods in each goods table.
    QCOMPARE(kept(), (QVariantList{1, 1, 1, 1, 3, 3}));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// A copy from before the later columns and tables: the restore runs the schema step, so the
// next sale stores its cost at once instead of failing until the program starts again.
void TestBackup::olderBackupGainsTheLaterColumnsAtOnce()
{
    Workspace ws;
    start(ws);
    const QString old = ws.workFile("lama.backup");
    // An older database: no grosir, addprice, danaku, chart, journal or counter tables, no
    // pricehpp in transact_item and no groupid in contacts.
    makeDatabase(old, {
        "create table goods (goodsid varchar(25) primary key, description varchar(25), price numeric(10,1), "
        "discount integer, status varchar(1), hppcat varchar(1), discountrp integer)",
        "create table itemaddstock (stockidx integer primary key, goodsid varchar(25), sdate datetime, qty integer, "
        "moneyval numeric(10,1), notes varchar(40), operator varchar(25), status varchar(1))",
        "create table transact_hdr (tnumber varchar(15) primary key, tdate datetime, operator varchar(25), ttype varchar(10), "
        "tdiscount numeric(10,1), tpayment numeric(10,1), tnotes varchar(50), status varchar(1), tcust varchar(25), "
        "tcredits numeric(10,1))",
        "create table transact_item (tnumber varchar(15), itemno integer, goodsid varchar(25), qty integer, "
        "price numeric(10,1), discount integer, notes varchar(40), status varchar(1))",
        "create table transact_strknote (tnumber varchar(15), noteinfo text)",
        "create table pengiriman (nokirim varchar(15) primary key, tnumber varchar(15), tdate datetime, namakirim varchar(40), "
        "alamatkirim varchar(100), telpkirim varchar(25), ketkirim varchar(100), status varchar(1), nomobil varchar(15), "
        "namasupir varchar(40))",
        "create table usropr (username varchar(35) primary key, password varchar(32), status varchar(3))",
        "create table contacts (contactid varchar(25) primary key, cardid varchar(25), cardname varchar(10), "
        "contactname varchar(40), companyname varchar(40), address1 varchar(60), address2 varchar(60), ofcphone varchar(25), "
        "cellphone varchar(25), status varchar(1))",
        "insert into goods values ('A1','SABUN',1000,0,'','1',0)",
        "insert into itemaddstock values (1,'A1','2023-01-02',50,700,'STOK AWAL','ADMIN','')",
        "insert into transact_hdr values ('01J0000001','2023-01-03','KASIR','TUNAI',0,2000,'','','CASH',0)",
        "insert into transact_item values ('01J0000001',1,'A1',2,1000,0,'','')",
        "insert into contacts values ('CASH','0000000000000000','KTP','CASH SALE','CASH SALE','-','-','-','-','')",
        "insert into usropr values ('MANAGER','" + kMd5Default + "','MAN')",
    });
    const QByteArray oldBytes = bytesOf(old);

    Dialogs::Script::answer(old);
    FormMain->MenuRestoreClick();
    QCOMPARE(messages(), QStringList{"Kuvo 23.6|Restore telah selesai."});
    QCOMPARE(bytesOf(old), oldBytes);
    // The restore adds the missing column at once rather than waiting for the next program start.
    QCOMPARE(scalar("select count(*) from pragma_table_info('transact_item') where name='pricehpp'").toInt(), 1);
    QCOMPARE(rows("select tnumber, pricehpp from transact_item"), (QList<QVariantList>{{"01J0000001", 0}}));
    // Existing contacts receive "-" as their groupid.
    QCOMPARE(rows("select contactid, groupid from contacts"), (QList<QVariantList>{{"CASH", "-"}}));
    // All ten missing tables now exist.
    QCOMPARE(scalar("select count(*) from sqlite_master where type='table' and name in ('grosir','addprice','danaku',"
                    "'accounts_chart','journal_hdr','journal_itm','goodsunt','transact_sales','kuvo_counter','kuvo_goodslist')")
                 .toInt(),
             10);
    // The journal counter and count are 0 because the old file has no journals. The goods list
    // matches the single goods row.
    QCOMPARE(kept(), (QVariantList{1, 1, 0, 0, 1, 1}));

    SaleInput in;
    in.type = "TUNAI";
    in.station = "01";
    in.date = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    in.day = in.date.date();
    in.cashier = "KASIR";
    in.customer = "CASH";
    in.bill = 1000;
    in.paid = 1000;
    in.lines << SaleLine{1, "A1", 1, 1000, 0, "", 700, "1"};
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    // The sale runs on the upgraded file. Without pricehpp the insert would fail.
    QVERIFY(RunAction([&] { WriteSale(in); }));
    QCOMPARE(rows("select tnumber, pricehpp from transact_item order by tnumber"),
             (QList<QVariantList>{{"01J0000001", 0}, {"01J0000002", 700}}));
    // Still only the restore's message is recorded, so the sale showed none.
    QVERIFY(messages().size() == 1);
}

// A copy of a file taken with its write-ahead log beside it: the commits still in the log are
// restored too, and neither file is changed.
void TestBackup::logBesideTheChosenFileComesWithIt()
{
    Workspace ws;
    seedShop();
    start(ws);
    // This connection's write stays in the log file, which the next check confirms is not empty.
    SqliteDb other;
    other.open(ws.workFile("kuvo.sdb"));
    other.exec("insert into goodsunt values ('C3','BOX',6)");
    QVERIFY(QFileInfo(ws.workFile("kuvo.sdb-wal")).size() > 0);
    const QString chosen = ws.workFile("salinan.backup");
    // The database and its log are copied side by side, so chosen and chosen-wal form one pair.
    QVERIFY(QFile::copy(ws.workFile("kuvo.sdb"), chosen));
    QVERIFY(QFile::copy(ws.workFile("kuvo.sdb-wal"), chosen + "-wal"));
    const QStringList copied = fullDump(ws.workFile("kuvo.sdb"));
    // Closing the other connection and then deleting goodsunt makes the live data differ from the
    // copied pair.
    other.close();
    exec("delete from goodsunt");
    const QByteArray fileBytes = bytesOf(chosen), logBytes = bytesOf(chosen + "-wal");

    Dialogs::Script::answer(chosen);
    FormMain->MenuRestoreClick();
    QCOMPARE(messages(), QStringList{"Kuvo 23.6|Restore telah selesai."});
    // C3/BOX exists only in the copied log. Finding it proves the log was read along with the
    // file.
    QCOMPARE(rows("select * from goodsunt order by goodsid"), (QList<QVariantList>{{"A1", "DUS", 12}, {"C3", "BOX", 6}}));
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), copied);
    QCOMPARE(bytesOf(chosen), fileBytes);
    QCOMPARE(bytesOf(chosen + "-wal"), logBytes);
}

// Legend: how the chosen file is made; the warning that refuses it; whether its bytes are
// compared (the live file's own change when the connection closes).
void TestBackup::refusedFileLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notBackup = QStringLiteral("File yang dipilih bukan file backup database Kuvo.");
    const QString damaged = QStringLiteral("File backup yang dipilih rusak atau tidak lengkap.");
    const QString live = QStringLiteral("File yang dipilih adalah database yang sedang dipakai. Silahkan pilih file backup.");
    // Rows without their own file are text, empty and foreign files. Damaged rows are cut or
    // overwritten copies and one with a NULL. The live rows point at the database in use, or
    // another station holds it open.
    QTest::newRow("text file") << "text" << notBackup;
    QTest::newRow("empty file") << "empty" << notBackup;
    QTest::newRow("database of another program") << "foreign" << notBackup;
    QTest::newRow("cut at a page") << "cut at page" << damaged;
    QTest::newRow("cut inside a page") << "cut inside page" << damaged;
    QTest::newRow("a table page overwritten") << "overwritten" << damaged;
    QTest::newRow("a NULL where the schema forbids one") << "null" << damaged;
    QTest::newRow("the live file") << "live" << live;
    QTest::newRow("the live file's log") << "log" << live;
    QTest::newRow("the live file by a link") << "link" << live;
    QTest::newRow("another station has the file open")
        << "station" << QStringLiteral("Database sedang dipakai stasiun lain. Tutup aplikasi di stasiun lain, lalu ulangi restore.");
}

void TestBackup::refusedFileLeavesEverythingAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Workspace ws;
    seedShop();
    start(ws);
    QString chosen = ws.workFile("pilih.backup");
    const QString good = ws.workFile("baik.backup");
    // A whole, good copy of the live database, from which the damaged variants are made.
    QVERIFY(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, good));
    const QByteArray whole = bytesOf(good);
    const int page = 4096;
    // The copy consists of whole 4096-byte pages, so the cuts below can land exactly on or inside
    // a page.
    QCOMPARE(whole.size() % page, 0);
    std::unique_ptr<SqliteDb> other;
    if (kind == "text") {
        writeBytes(chosen, "goodsid,description\r\nA1,SABUN\r\n");
    } else if (kind == "empty") {
        writeBytes(chosen, {});
    } else if (kind == "foreign") {
        makeDatabase(chosen, {"create table foo (a)", "insert into foo values (1)"});
    } else if (kind == "cut at page") {
        // Keeps half the pages, rounded down to a page boundary. For example, 40 pages of 163840
        // bytes become 20 pages, or 81920 bytes.
        writeBytes(chosen, whole.left(whole.size() / page / 2 * page));
    } else if (kind == "cut inside page") {
        writeBytes(chosen, whole.left(whole.size() - 100));
    } else if (kind == "overwritten") {
        // Page numbers start at 1, so the goods table's root page starts at byte (root − 1) ×
        // 4096. root > 1 keeps the first page intact.
        const int root = scalar("select rootpage from sqlite_master where name='goods'").toInt();
        QVERIFY(root > 1);
        QByteArray broken = whole;
        broken.replace((root - 1) * page, page, QByteArray(page, 'Z'));
        writeBytes(chosen, broken);
    } else if (kind == "null") {
        // A whole file whose check finds one row of damage, not an SQL error.
        QVERIFY(QFile::copy(good, chosen));
        SqliteDb db;
        db.open(chosen);
        // writable_schema allows the NOT NULL to be removed from goodsunt.unit. Reopening loads
        // the altered schema before the NULL is written.
        db.exec("PRAGMA writable_schema=ON");
        db.exec("update sqlite_master set sql=replace(sql, 'unit varchar(7) not null', 'unit varchar(7)') where name='goodsunt'");
        db.open(chosen);
        db.exec("update goodsunt set unit=null");
        // The constraint is put back and the file reopened, so the stored row now breaks the
        // declared schema.
        db.exec("PRAGMA writable_schema=ON");
        db.exec("update sqlite_master set sql=replace(sql, 'unit varchar(7)', 'unit varchar(7) not null') where name='goodsunt'");
        db.open(chosen);
        // quick_check must report exactly one problem, the NULL, and no second line.
        SqliteStmt check(db, "PRAGMA quick_check");
        QVERIFY(check.step());
        QCOMPARE(check.column(0).toString(), QStringLiteral("NULL value in goodsunt.unit"));
        QVERIFY(!check.step());
    } else if (kind == "live") {
        chosen = ws.workFile("kuvo.sdb");
    } else if (kind == "log") {
        chosen = ws.workFile("kuvo.sdb-wal");
        QVERIFY(QFileInfo::exists(chosen));
    } else if (kind == "link") {
        // A link to the live file must be recognised as the file in use, not as another file.
        QVERIFY(QFile::link(ws.workFile("kuvo.sdb"), chosen));
    } else if (kind == "station") {
        // The file itself is fine. The refusal comes only from the other connection on the live
        // database.
        QFile::copy(good, chosen);
        other = std::make_unique<SqliteDb>();
        other->open(ws.workFile("kuvo.sdb"));
    }
    // Only for its own files is the chosen file's content compared. The live files change when
    // connections close, as the legend says.
    const bool ownFile = kind != "live" && kind != "link" && kind != "log";
    const QByteArray chosenBytes = bytesOf(chosen);
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    const QStringList files = filesIn(ws.work());

    Dialogs::Script::answer(chosen);
    FormMain->MenuRestoreClick();
    if (ownFile) {
        // A refused file shows its reason as a warning, followed by the general restore failure.
        QCOMPARE(messages(), (QStringList{"Peringatan|" + reason, kRestoreFailed}));
    } else {
        // The picker refuses the live database's own files; so does the restore given one.
        QCOMPARE(messages(), QStringList{"Peringatan|File \"" + chosen + "\" adalah file database yang sedang dipakai; "
                                                                         "silahkan pilih file lain."});
        // The picker stops the live files before Restore runs, so Restore is called directly to
        // confirm its own refusal reason.
        const Backup::RestoreResult r = Backup::Restore(dmKuvo, chosen, now());
        QCOMPARE(int(r.step), int(Backup::RestoreStep::Refused));
        QCOMPARE(r.reason, reason);
    }
    if (ownFile)
        QCOMPARE(bytesOf(chosen), chosenBytes);
    // The station connection is closed before the dump, so the dump sees the live file as the
    // program left it.
    other.reset();
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
    QCOMPARE(filesIn(ws.work()), files);
    // A refused restore writes no safety copy.
    QVERIFY(QDir(ws.workFile("BackDb")).entryList(QDir::Files).isEmpty());
    QVERIFY(dmKuvo->Connected());
    // The program is still connected and has the four seeded users loaded.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 4);
}

// Without its automatic copy a restore replaces nothing: the database in use stays as it was, and the
// message names the copy that could not be written and, on its second line, why.
void TestBackup::noSafetyCopyNothingReplaced()
{
    Workspace ws;
    seedShop();
    start(ws);
    const QString copy = ws.workFile("copy.backup");
    QVERIFY(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, copy));
    exec("delete from goods");
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    // With BackDb gone, the safety copy cannot be written and the restore must stop before
    // replacing anything.
    QVERIFY(QDir(ws.workFile("BackDb")).removeRecursively());

    Dialogs::Script::answer(copy);
    const QString t0 = now();
    FormMain->MenuRestoreClick();
    const QString t1 = now();
    const QStringList m = messages();
    QCOMPARE(m.size(), 2);
    // The message writes the path with a backslash. The stamp is read from the 14 characters after
    // the prefix.
    const QString prefix = QStringLiteral("Kuvo 23.6|Gagal melakukan auto backup file BackDb\\kuvo");
    const QString stamp = m[0].mid(prefix.size(), 14);
    QCOMPARE(m[0], prefix + stamp + "-beforestore.backup\nFolder \"" + ws.workFile("BackDb") + "\" tidak ada.");
    QVERIFY(stamp >= t0 && stamp <= t1);
    QCOMPARE(m[1], kRestoreFailed);
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
    // The restore does not recreate the missing folder.
    QVERIFY(!QDir(ws.workFile("BackDb")).exists());
    QVERIFY(dmKuvo->Connected());
}

// Two restores within one second: the second's automatic copy would take the first one's name;
// that copy (the only one of the data before both) stays, and the second restore is refused.
void TestBackup::safetyCopyOfTheSameSecondIsNeverReplaced()
{
    Workspace ws;
    seedShop();
    start(ws);
    const QStringList original = fullDump(ws.workFile("kuvo.sdb"));
    const QString copy = ws.workFile("copy.backup");
    QVERIFY(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, copy));
    exec("delete from goods");
    // Both restores receive the same stamp, so the second one's safety copy name collides with the
    // first one's.
    const QString stamp = QStringLiteral("20260314090501");
    const QString safety = ws.workFile("BackDb/kuvo20260314090501-beforestore.backup");

    auto first = Backup::Restore(dmKuvo, copy, stamp);
    QCOMPARE(int(first.step), int(Backup::RestoreStep::Restored));
    // The reported safety copy path is relative to the working folder.
    QCOMPARE(first.safetyCopy, QStringLiteral("BackDb/kuvo20260314090501-beforestore.backup"));
    const QByteArray safetyBytes = bytesOf(safety);
    // Changing contacts between the two restores shows whether the second one replaced anything.
    exec("delete from contacts");
    const QStringList changed = fullDump(ws.workFile("kuvo.sdb"));

    auto second = Backup::Restore(dmKuvo, copy, stamp);
    // The existing name refuses the second safety copy. Its bytes and the live data stay as they
    // were.
    QCOMPARE(int(second.step), int(Backup::RestoreStep::SafetyCopyFailed));
    QCOMPARE(bytesOf(safety), safetyBytes);
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), changed);
    QVERIFY(changed != original);
    QVERIFY(dmKuvo->Connected());
}

// Legend: the name chosen; whether a file of that name exists before; the message shown, with
// its reason on the second line (%1: the working folder).
void TestBackup::backupNeverReplacesAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");
    const QString failed = "Kuvo 23.6|Gagal melakukan backup, periksa kesamaan file backup yang sudah ada..\n";
    // %1 is filled with the working folder. The reason appears on the line after the general
    // failure text.
    QTest::newRow("a file of that name") << "ada.backup" << true << failed + "File \"%1/ada.backup\" sudah ada.";
    QTest::newRow("a folder that does not exist") << "tidakada/baru.backup" << false
                                                  << failed + "Folder \"%1/tidakada\" tidak ada.";
    QTest::newRow("the live database's log")
        << "kuvo.sdb-wal" << false
        << "Peringatan|File \"%1/kuvo.sdb-wal\" adalah file database yang sedang dipakai; silahkan pilih file lain.";
}

void TestBackup::backupNeverReplacesAFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, message);
    Workspace ws;
    start(ws);
    const QString target = ws.workFile(name);
    if (exists)
        writeBytes(target, "catatan lama");
    const QStringList files = filesIn(ws.work());

    Dialogs::Script::answer(target);
    FormMain->MenuBackupClick();
    QCOMPARE(messages(), QStringList{message.arg(ws.work())});
    // For the log name the picker's refusal is what was shown, so Save is called directly to check
    // its own refusal and reason.
    if (name.startsWith("kuvo.sdb")) {
        // The picker refuses the live database's own files; so does the copy given one.
        QString why;
        QVERIFY(!Backup::Save(dmKuvo, target, &why));
        QCOMPARE(why, "Nama \"" + target + "\" dipakai oleh database yang sedang berjalan; pilih nama lain.");
    } else {
        // A file chosen in a missing folder is not created, and an existing file keeps its old
        // bytes.
        QCOMPARE(QFile::exists(target), exists);
    }
    if (exists)
        QCOMPARE(bytesOf(target), QByteArray("catatan lama"));
    QCOMPARE(filesIn(ws.work()), files);
    QVERIFY(dmKuvo->Connected());
    // With no seed, only the three default users exist.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 3);
}

void TestBackup::cancelledCommandsDoNothing()
{
    Workspace ws;
    seedShop();
    start(ws);
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    const QStringList files = filesIn(ws.work());
    // An invalid QVariant cancels a file dialog, and false answers No to the clearing's
    // confirmation.
    Dialogs::Script::answer(QVariant());
    FormMain->MenuBackupClick();
    Dialogs::Script::answer(QVariant());
    FormMain->MenuRestoreClick();
    Dialogs::Script::answer(false);
    FormMain->MenuKosongkanDataClick();
    QStringList asked;
    for (const auto &r : Dialogs::Script::records())
        asked << r.kind + "|" + r.caption;
    QCOMPARE(asked, (QStringList{"file|Backup Data", "file|Restore Data", "question|Konfirmasi"}));
    // The backup proposes a new name in BackDb, stamped as the automatic copies are.
    const QString proposed = Dialogs::Script::records().first().proposed;
    // The proposed name lies in BackDb and is "kuvo" followed by 14 digits, like the safety
    // copies.
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(ws.workFile("BackDb")).absoluteFilePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^kuvo\\d{14}\\.backup$")).match(QFileInfo(proposed).fileName()).hasMatch(),
             qPrintable(proposed));
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
    QCOMPARE(filesIn(ws.work()), files);
    // The cancelled commands leave BackDb without files.
    QVERIFY(QDir(ws.workFile("BackDb")).entryList(QDir::Files).isEmpty());
}

// The menu items are off for these roles; a handler reached anyway refuses before asking anything.
void TestBackup::commandsCheckTheRoleAgain_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("command");
    QTest::newRow("cashier, backup") << "KASIR" << "backup";
    QTest::newRow("administrator, restore") << "ADMIN" << "restore";
    QTest::newRow("administrator, clearing") << "ADMIN" << "clear";
}

void TestBackup::commandsCheckTheRoleAgain()
{
    QFETCH(QString, user);
    QFETCH(QString, command);
    Workspace ws;
    start(ws, user);
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    if (command == "backup")
        FormMain->MenuBackupClick();
    else if (command == "restore")
        FormMain->MenuRestoreClick();
    else
        FormMain->MenuKosongkanDataClick();
    // The refusal is the only record. No file dialog or question appeared before it.
    QCOMPARE(Dialogs::Script::records().size(), 1);
    QCOMPARE(messages(), QStringList{"Peringatan|Diperlukan pengaturan akses terbatas"});
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
}

// Legend: the default password of the settings; its MD5 digest.
void TestBackup::clearingLeavesExactlyTheDefaultRows_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    QTest::newRow("delivered default") << "908172" << kMd5Default;
    // A changed default password leads to a different stored digest for all three users.
    QTest::newRow("default changed in the settings") << "4321" << "d93591bdf7860e1e4ee2fca799911215";
}

void TestBackup::clearingLeavesExactlyTheDefaultRows()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    Workspace ws;
    seedShop();
    start(ws);
    // The setting is read at clearing time. The recreated users get the digest of this password.
    FormAppSeting->edDefaultPassword->setText(password);
    // Every other file in the working folder is snapshotted, to show that clearing touches only
    // the database.
    QHash<QString, QByteArray> otherFiles;
    for (const QString &name : filesIn(ws.work()))
        otherFiles[name] = bytesOf(ws.workFile(name));

    Dialogs::Script::answer(true);
    FormMain->MenuKosongkanDataClick();
    const auto q = Dialogs::Script::records().first();
    QCOMPARE(q.caption + "|" + q.text + "|" + q.buttons,
             QStringLiteral("Konfirmasi|Seluruh data akan dihapus dan tidak dapat dikembalikan, termasuk daftar user/password. "
                            "Akan melanjutkan proses ini?|Yes/No"));
    QCOMPARE(messages(), QStringList{"Informasi|Database telah dikosongkan, silahkan restart aplikasi."});

    // Every table of the file and its rows.
    QStringList counts;
    for (const QVariantList &t : rows("select name from sqlite_master where type='table' order by name"))
        counts << t[0].toString() + "=" + scalar("select count(*) from \"" + t[0].toString() + "\"").toString();
    // 22 tables remain. Only the chart, contacts, counters and users hold rows.
    QCOMPARE(counts, (QStringList{"accounts_chart=51", "addprice=0", "contacts=3", "danaku=0", "goods=0", "goodsunt=0",
                                  "grosir=0", "itemaddstock=0", "journal_hdr=0", "journal_itm=0", "kuvo_accday=0",
                                  "kuvo_contactacc=0", "kuvo_counter=3", "kuvo_goodslist=0", "kuvo_itemstock=0",
                                  "pengiriman=0", "sqlite_sequence=0", "transact_hdr=0", "transact_item=0",
                                  "transact_sales=0", "transact_strknote=0", "usropr=3"}));
    QCOMPARE(rows("select name, value from kuvo_counter order by name"),
             (QList<QVariantList>{{"journal_hdr", 0}, {"pengiriman", 0}, {"transact_hdr", 0}}));
    // Three contacts are recreated: two numbered ones and the CASH contact that sales refer to.
    QCOMPARE(rows("select * from contacts order by contactid"),
             (QList<QVariantList>{
                 {"1900000", "0000000000000000", "KTP", "SYSTEM", "SYSTEM", "-", "-", "-", "-", "", "-"},
                 {"1900001", "0000000000000000", "KTP", "CASH SALE", "CASH SALE", "-", "-", "-", "-", "", "-"},
                 {"CASH", "0000000000000000", "KTP", "CASH SALE", "CASH SALE", "-", "-", "-", "-", "", "-"}}));
    QCOMPARE(rows("select * from usropr order by username"),
             (QList<QVariantList>{{"ADMIN", digest, "ADM"}, {"KASIR", digest, "KAS"}, {"MANAGER", digest, "MAN"}}));
    // The chart in its written order: sixteen groups, then thirty-five details.
    QStringList chart;
    // Each code gets "g" when acc_trx is "No" and "e" when acc_edt is "Yes". For example, 1150e is
    // a detail whose correction is allowed, and 11g is a group.
    for (const QVariantList &r : rows("select acc_no, acc_trx, acc_edt from accounts_chart order by rowid"))
        chart << r[0].toString() + (r[1].toString() == "No" ? "g" : "") + (r[2].toString() == "Yes" ? "e" : "");
    QCOMPARE(chart.join(' '),
             QStringLiteral("11g 12g 13g 14g 21g 22g 31g 34g 41g 42g 43g 44g 51g 52g 53g 61g "
                            "1110 1120 1130 1140 1145 1146 1150e 1210e 1220e 1230e 1240e 1310e 1320e 1330e "
                            "2110 2120e 2130e 2210e 3110 3410 4110 4120 4210 4310 4320 4330 4410 "
                            "5110 5111 5120 5130e 5310 5210e 5220e 6110"));
    QCOMPARE(rows("select * from accounts_chart where acc_no in ('52','1110','1330','6110') order by acc_no"),
             (QList<QVariantList>{{"1110", "CASH DRAWER", "LACI UANG KAS", "Yes", "No"},
                                  {"1330", "ACCUMULATED DEPRECIATION OF VEHICLE", "AKUMULASI PENYUSUTAN KENDARAAN", "Yes", "Yes"},
                                  {"52", "DEPRECIATION EXPENSE", "BEBAN PENYESUSUTAN", "No", "No"},
                                  {"6110", "COST OF SALES", "HARGA POKOK PENJUALAN", "Yes", "No"}}));
    // Settings, note files and the customer groups stay; the numbering starts again.
    for (auto it = otherFiles.cbegin(); it != otherFiles.cend(); ++it)
        QCOMPARE(bytesOf(ws.workFile(it.key())), it.value());
    QCOMPARE(filesIn(ws.work()).size(), otherFiles.size());
    // The journal numbering starts again at 1.
    QCOMPARE(dmKuvo->Jurnal_GetLastNo(dmKuvo->sqAll), 1);
    // The user list is reloaded with the three default users.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 3);

    // The user stays until the restart; then MANAGER logs in with the default password.
    QCOMPARE(Roles::CurrentUser(), QStringLiteral("MANAGER"));
    // Changing user stands in for the restart, where the login must accept the configured default
    // password.
    FormMain->MenuGantiUserClick();
    login("MANAGER", password);
    QVERIFY(!FormLogin->isVisible());
    QCOMPARE(Roles::Current(), QStringLiteral("MAN"));
}

void TestBackup::clearingThatFailsChangesNothing()
{
    Workspace ws;
    seedShop();
    // The last statement of the clearing fails.
    exec("create trigger refuse_chart before insert on accounts_chart when new.acc_no='6110' "
         "begin select raise(abort, 'chart refused'); end");
    start(ws);
    const QStringList before = fullDump(ws.workFile("kuvo.sdb"));
    Dialogs::Script::answer(true);
    FormMain->MenuKosongkanDataClick();
    const QStringList m = messages();
    QCOMPARE(m.size(), 1);
    // The error message carries the trigger's text.
    QVERIFY2(m.first().startsWith("Error|") && m.first().contains("chart refused"), qPrintable(m.first()));
    // The data are identical afterwards, so the earlier deletes and inserts were rolled back with
    // the failing one.
    QCOMPARE(fullDump(ws.workFile("kuvo.sdb")), before);
    QVERIFY(!dmKuvo->SQLTrx.Active());
    // The four seeded users are still loaded.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 4);
}

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
