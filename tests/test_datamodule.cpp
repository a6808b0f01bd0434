// The data module's contract with a second station on the same file: transactions, stale lists,
// the item list and the numbers kept by triggers, and the copy of the live database.
#include "support/kuvotest.h"

#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/schema.h"
#include "core/sqlite.h"
#include "inventory/itemartikel.h"
#include "sales/simpanbayar.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

using namespace KuvoTest;

namespace {

// The item list as the original join gives it (goods joined to its last stock row), with
// equal names in code order.
QList<QVariantList> joinedList(const QString &order)
{
    return rows(QStringLiteral("select s.goodsid, s.description, s.price, s.discount, s.status, s.hppcat, s.discountrp, "
                               "max(s1.stockidx), s1.moneyval from goods s left join itemaddstock s1 on s.goodsid=s1.goodsid "
                               "where s.status<>'*' group by s.goodsid order by ")
                + (order == "description" ? QStringLiteral("s.description, s.goodsid") : QStringLiteral("s.goodsid")));
}

QList<QVariantList> keptList(const QString &order)
{
    return rows(ItemListSql(order));
}

// The rows the program's shared item list holds, in its order.
QList<QVariantList> programList()
{
    QList<QVariantList> out;
    TSQLQuery *q = dmKuvo->sqArtikel;
    const QStringList fields = q->FieldNames();
    for (int r = 0; r < q->RecordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < fields.size(); ++c)
            row << q->Value(r, c);
        out << row;
    }
    return out;
}

void seedItems()
{
    // Tied names, an item without stock rows, a deleted one, text and whole and broken values.
    exec("insert into goods values ('B2','SABUN',1500,0,'','1',0),('A1','SABUN',1000,5,'','1',0),"
         "('C3','KOPI',2000,0,'','1',0),('D4','TEH',500,0,'','0',0),('E5','GULA',900,0,'*','1',0),"
         "('F6','SABUN',700,0,'','1',0)");
    exec("insert into itemaddstock values (1,'A1','2026-01-01',10,700,'STOK AWAL','X',''),"
         "(2,'B2','2026-01-01',5,1100.5,'STOK AWAL','X',''),(3,'A1','2026-01-02',4,750,'PEMBELIAN','X',''),"
         "(4,'E5','2026-01-02',1,600,'PEMBELIAN','X',''),(5,'C3','2026-01-03',3,'ABC','PEMBELIAN','X','*')");
}

QVariantList counters()
{
    return {scalar("select value from kuvo_counter where name='transact_hdr'"),
            scalar("select value from kuvo_counter where name='journal_hdr'"),
            scalar("select value from kuvo_counter where name='pengiriman'")};
}

QVariantList counted()
{
    return {scalar("select count(tnumber) from transact_hdr"), scalar("select count(jog_no) from journal_hdr"),
            scalar("select count(tnumber) from pengiriman")};
}

SaleInput oneSale()
{
    SaleInput in;
    in.type = "TUNAI";
    in.station = "01";
    in.date = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    in.day = in.date.date();
    in.cashier = "KASIR";
    in.customer = "CASH";
    in.bill = 1000;
    in.paid = 1000;
    in.delivered = true;
    in.shipDate = in.day;
    in.lines << SaleLine{1, "A1", 1, 1000, 0, "", 700, "1"};
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    return in;
}

// Every schema object with its text, and every row of the kept tables.
QList<QVariantList> schemaAndKept()
{
    return rows("select type, name, sql from sqlite_master order by type, name")
           + rows("select * from kuvo_counter order by name") + rows("select * from kuvo_goodslist order by goodsid");
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT
private slots:
    void init() { SqliteDb::setBusyWait(5000); }
    void cleanup()
    {
        stopProgram();
        SqliteDb::setBusyWait(5000);
    }

    void durableLogAndFullSync();
    void logNotInEffectStopsTheStart();
    void stationAtRestHoldsNoLock();
    void writeGuardOwnsItsTransaction();
    void actionRollsBackOnlyItsOwnPart_data();
    void actionRollsBackOnlyItsOwnPart();
    void writeLeftUncommittedIsRolledBack();
    void savedThenListFailsIsNoFailedSave();
    void viewsReadHeldRowsWithoutStatements();
    void longReadHandsRowsAndHoldsNone_data();
    void longReadHandsRowsAndHoldsNone();
    void commitReloadsOnlyShownListsItChanged();
    void otherStationsCommitsShownOnActivation();
    void keptListEqualsTheJoin_data();
    void keptListEqualsTheJoin();
    void countersEqualTheCounts();
    void olderFileGainsKeptTablesOnce();
};

void TestDataModule::durableLogAndFullSync()
{
    Workspace ws;
    startProgram(ws);
    QCOMPARE(scalar("pragma journal_mode").toString(), QStringLiteral("wal"));
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, "pragma synchronous");
    QCOMPARE(q->FieldByName("synchronous").AsInteger(), 2); // FULL: the log is synced at every commit
}

// A file on which SQLite cannot keep its log (here: a locking without shared memory, as on some
// network folders) stops the start with a sentence, before anyone sells on it.
void TestDataModule::logNotInEffectStopsTheStart()
{
    Workspace ws;
    {
        SqliteDb db;
        db.open(ws.workFile("kuvo.sdb"));
        db.exec("PRAGMA journal_mode=DELETE");
    }
    sqlite3_vfs *usual = sqlite3_vfs_find(nullptr);
    QVERIFY(sqlite3_vfs_register(sqlite3_vfs_find("unix-dotfile"), 1) == SQLITE_OK);
    startProgram(ws, "KASIR");
    sqlite3_vfs_register(usual, 1);
    QCOMPARE(messages().size(), 1);
    const QStringList parts = messages().first().split('\n');
    QCOMPARE(parts.first(), "Error|File database \"" + ws.workFile("kuvo.sdb")
                                + "\" tidak dapat dipakai dengan aman: SQLite tidak dapat memasang log WAL dengan sinkronisasi "
                                  "penuh pada file itu, sehingga penjualan yang tersimpan dapat hilang dan stasiun lain tidak "
                                  "melihatnya; letakkan database di disk lokal komputer ini, lalu jalankan Kuvo lagi.");
    QVERIFY2(parts.size() == 2 && parts.at(1).contains("journal_mode=WAL not in effect"), qPrintable(parts.join('\n')));
    QVERIFY(!opened("FormLogin"));
    QVERIFY(!dmKuvo->Connected());
}

// Reads leave no transaction behind: another station can take the write lock at once while
// this one sits at its counter, lists open.
void TestDataModule::stationAtRestHoldsNoLock()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    FormItemArtikel->Show();
    FormKontak->Show();
    QVERIFY(dmKuvo->sqArtikel->RecordCount() > 0);
    QVERIFY(RunAction([] { WriteSale(oneSale()); }));
    QVERIFY(!dmKuvo->SQLTrx.Active());
    SqliteDb::setBusyWait(0);
    SqliteDb other;
    other.open(ws.workFile("kuvo.sdb"));
    other.exec("BEGIN IMMEDIATE");
    other.exec("insert into goodsunt values ('A1', 'DUS', 12)");
    other.exec("COMMIT");
    QCOMPARE(scalar("select count(*) from goodsunt").toInt(), 1);
}

void TestDataModule::writeGuardOwnsItsTransaction()
{
    Workspace ws;
    startProgram(ws);
    // A guard inside another write refuses to start: the outer write is rolled back whole.
    QVERIFY(!RunAction([] {
        WriteGuard outer;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('A1', 'DUS', 12)");
        WriteGuard inner;
        inner.commit();
        outer.commit();
    }));
    QVERIFY(Dialogs::Script::lastMessage().text.contains("already open"));
    QVERIFY(!dmKuvo->SQLTrx.Active());
    // Leaving the scope without commit rolls back; a later write commits only its own rows.
    QVERIFY(RunAction([] {
        {
            WriteGuard g;
            dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('B2', 'DUS', 6)");
        }
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('C3', 'PAK', 4)");
        g.commit();
    }));
    QCOMPARE(rows("select goodsid from goodsunt"), (QList<QVariantList>{{"C3"}}));
}

// Legend: the statement of an action inside a write that fails; whether the write keeps what it
// ran before the action (when it cannot, the user is told so and the write is not stored).
void TestDataModule::actionRollsBackOnlyItsOwnPart_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a key taken: only what the action ran goes") << "insert into goodsunt values ('B2', 'DUS', 6)" << true;
    QTest::newRow("a trigger that rolls back the whole write") << "insert into goodsunt values ('Z9', 'DUS', 1)" << false;
}

void TestDataModule::actionRollsBackOnlyItsOwnPart()
{
    QFETCH(QString, failing);
    QFETCH(bool, kept);
    Workspace ws;
    exec("create trigger refuse_z9 before insert on goodsunt when new.goodsid='Z9' "
         "begin select raise(rollback, 'Z9 ditolak'); end");
    startProgram(ws);
    bool inner = true;
    const bool outer = RunAction([&] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('A1', 'DUS', 12)");
        // An action run inside the write fails: only what it ran goes.
        inner = RunAction([&] {
            dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('B2', 'DUS', 6)");
            dmKuvo->ExecQuery(dmKuvo->sqAll, failing);
        });
        g.commit();
    });
    QVERIFY(!inner);
    QCOMPARE(outer, kept);
    QVERIFY(!dmKuvo->SQLTrx.Active());
    const QStringList m = messages();
    QVERIFY(m.first().startsWith("Error|"));
    if (kept) {
        QCOMPARE(m.size(), 1);
        QCOMPARE(rows("select goodsid from goodsunt"), (QList<QVariantList>{{"A1"}}));
    } else {
        QVERIFY2(m.first().contains("Z9 ditolak"), qPrintable(m.first()));
        QCOMPARE(m.mid(1), (QStringList{"Peringatan|" + WholeWriteRolledBack(), "Error|" + WholeWriteRolledBack()}));
        QCOMPARE(count("goodsunt"), 0);
    }
}

// A write run outside a guard and never committed is not kept for a later, unrelated commit.
void TestDataModule::writeLeftUncommittedIsRolledBack()
{
    Workspace ws;
    startProgram(ws);
    QVERIFY(!RunAction([] { dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('A1', 'DUS', 12)"); }));
    QVERIFY(Dialogs::Script::lastMessage().text.contains("uncommitted"));
    QVERIFY(!dmKuvo->SQLTrx.Active());
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values ('C3', 'PAK', 4)");
        g.commit();
    }));
    QCOMPARE(rows("select goodsid from goodsunt"), (QList<QVariantList>{{"C3"}}));
}

// The write is stored once commit() returns; a list that cannot be read after it is reported
// as that, and keeps the rows it showed.
void TestDataModule::savedThenListFailsIsNoFailedSave()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormKontak->Show();
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 3);
    const bool saved = RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into contacts (contactid, contactname) values ('C9', 'BARU')");
        // The list's table is gone by the time the list is read again.
        dmKuvo->ExecQuery(dmKuvo->sqAll, "alter table contacts rename to contacts_old");
        g.commit();
    });
    QVERIFY(saved);
    const auto m = Dialogs::Script::lastMessage();
    QCOMPARE(m.caption, QStringLiteral("Peringatan"));
    QVERIFY2(m.text.startsWith("Data sudah tersimpan, tetapi daftar belum dapat dimuat ulang: ")
                 && m.text.contains("contacts"),
             qPrintable(m.text));
    QCOMPARE(scalar("select contactname from contacts_old where contactid='C9'").toString(), QStringLiteral("BARU"));
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 3);
}

void TestDataModule::viewsReadHeldRowsWithoutStatements()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    FormItemArtikel->edUrut->setText("goodsid");
    FormItemArtikel->Show();
    QAbstractItemModel *m = FormItemArtikel->DBGrid1->model();
    QCOMPARE(m->rowCount(), 5);
    FormItemArtikel->hide();
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update goods set price=9 where goodsid='A1'");
        g.commit();
    }));
    QVERIFY(dmKuvo->sqArtikel->IsPending());
    // Gone from under the list: a statement run by the model now would throw.
    exec("alter table kuvo_goodslist rename to kuvo_goodslist_old");
    const qint64 before = dmKuvo->statementCount();
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(m->index(0, TFormItemArtikel::colKode).data().toString(), QStringLiteral("A1"));
    QCOMPARE(m->index(0, TFormItemArtikel::colHarga).data().toString(), QStringLiteral("1,000"));
    QCOMPARE(m->index(99, 0).data(), QVariant());
    QCOMPARE(dmKuvo->statementCount(), before);
    exec("alter table kuvo_goodslist_old rename to kuvo_goodslist");
    // Shown again, the list is read (outside the model's calls) and shows the change.
    FormItemArtikel->Show();
    QVERIFY(!dmKuvo->sqArtikel->IsPending());
    QCOMPARE(m->index(0, TFormItemArtikel::colHarga).data().toString(), QStringLiteral("9"));
}

// A report's long read: each row handed over as read (numbers, text and nulls in place) and none
// held; the query counts as read until a commit, and not at all when the statement or the reader
// fails half-way.
void TestDataModule::longReadHandsRowsAndHoldsNone_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("failAt"); // the reader throws at this row; -1: never
    QTest::addColumn<QStringList>("handed");
    QTest::addColumn<bool>("read");
    const QString stock = "select stockidx, goodsid, moneyval, nullif(notes, 'STOK AWAL') from itemaddstock order by stockidx";
    QTest::newRow("every row") << stock << -1
                               << QStringList{"1|A1|700|-", "2|B2|1100.5|-", "3|A1|750|PEMBELIAN", "4|E5|600|PEMBELIAN",
                                              "5|C3|ABC|PEMBELIAN"}
                               << true;
    QTest::newRow("nothing to read") << stock + " limit 0" << -1 << QStringList() << true;
    QTest::newRow("the reader fails") << stock << 2 << QStringList{"1|A1|700|-", "2|B2|1100.5|-"} << false;
    QTest::newRow("no such table") << "select * from nowhere" << -1 << QStringList() << false;
}

void TestDataModule::longReadHandsRowsAndHoldsNone()
{
    QFETCH(QString, sql);
    QFETCH(int, failAt);
    QFETCH(QStringList, handed);
    QFETCH(bool, read);
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    TSQLQuery *q = dmKuvo->sqAll;
    QStringList got;
    QCOMPARE(RunAction([&] {
        dmKuvo->OpenQueryEach(q, sql, {}, [&](const SqliteStmt &st) {
            if (got.size() == failAt)
                throw DbError("the reader failed");
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << (st.isNull(c)       ? QStringLiteral("-")
                          : st.isNumber(c) ? QString::number(st.real(c), 'g', 15)
                                           : QString::fromUtf8(st.utf8(c)));
            got << cells.join('|');
        });
    }), read);
    QCOMPARE(got, handed);
    QCOMPARE(q->Active(), read);
    QCOMPARE(q->RecordCount(), 0);
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll2, "update goods set price=9 where goodsid='A1'");
        g.commit();
    }));
    QVERIFY(!q->Active());
}

// After a sale with the item and contact lists shown, nothing they read changed: neither is
// read again, whatever the size of the catalogue.
void TestDataModule::commitReloadsOnlyShownListsItChanged()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    FormItemArtikel->Show();
    FormKontak->Show();
    QVERIFY(!dmKuvo->sqArtikel->IsPending() && !dmKuvo->sqKontak->IsPending());
    const qint64 before = dmKuvo->statementCount();
    QVERIFY(RunAction([] { WriteSale(oneSale()); }));
    QVERIFY(!dmKuvo->sqArtikel->IsPending() && !dmKuvo->sqKontak->IsPending());
    // The sale's own statements: numbers, rows, posting; no list.
    const qint64 run = dmKuvo->statementCount() - before;
    QVERIFY2(run < 30, qPrintable(QString::number(run)));
    // A stock change concerns the item list: it is read at once, as it is shown.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into itemaddstock (goodsid, sdate, qty, moneyval, notes, operator, status) "
                                         "values ('C3', '2026-02-01', 1, 2500, '', 'X', '')");
        g.commit();
    }));
    QVERIFY(!dmKuvo->sqArtikel->IsPending());
    QVERIFY(dmKuvo->sqArtikel->Locate("goodsid", "C3"));
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("moneyval").AsInteger(), 2500);
    QVERIFY(!dmKuvo->sqKontak->IsPending());
}

void TestDataModule::otherStationsCommitsShownOnActivation()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormKontak->Show();
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 3);
    exec("insert into contacts (contactid, contactname) values ('C9', 'LAIN')");
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 3);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(FormKontak, &activate);
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 4);
}

// Legend: the change made through another connection (the triggers are in the file).
void TestDataModule::keptListEqualsTheJoin_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("none") << "";
    QTest::newRow("stock row added") << "insert into itemaddstock values (6,'C3','2026-01-04',2,2100,'','X','')";
    QTest::newRow("stock row with a lower index added")
        << "insert into itemaddstock values (0,'A1','2025-12-31',1,650,'','X','')";
    QTest::newRow("last stock row deleted") << "delete from itemaddstock where stockidx=3";
    QTest::newRow("only stock row deleted") << "delete from itemaddstock where stockidx=2";
    QTest::newRow("all stock rows deleted") << "delete from itemaddstock";
    QTest::newRow("stock row moved to another item") << "update itemaddstock set goodsid='D4' where stockidx=3";
    QTest::newRow("stock row renumbered") << "update itemaddstock set stockidx=9 where stockidx=1";
    QTest::newRow("stock value corrected") << "update itemaddstock set moneyval=800 where stockidx=3";
    QTest::newRow("item deleted") << "update goods set status='*' where goodsid='A1'";
    QTest::newRow("item revived") << "update goods set status='' where goodsid='E5'";
    QTest::newRow("item renamed to a tie") << "update goods set description='SABUN' where goodsid='C3'";
    QTest::newRow("item code changed") << "update goods set goodsid='A0' where goodsid='B2'";
    QTest::newRow("item added after its stock row")
        << "insert into itemaddstock values (7,'G7','2026-01-05',1,1,'','X',''); "
           "insert into goods values ('G7','ABON',1,0,'','1',0)";
    QTest::newRow("item removed") << "delete from goods where goodsid='C3'";
}

void TestDataModule::keptListEqualsTheJoin()
{
    QFETCH(QString, change);
    Workspace ws;
    seedItems();
    startProgram(ws);
    for (const QString &sql : change.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        exec(sql);
    for (const QString &order : {QStringLiteral("goodsid"), QStringLiteral("description")}) {
        const auto expected = joinedList(order);
        QCOMPARE(keptList(order), expected);
        FormItemArtikel->edUrut->setText(order);
        dmKuvo->OpenTable();
        QCOMPARE(programList(), expected);
    }
    QCOMPARE(dmKuvo->sqArtikel->FieldNames(), (QStringList{"goodsid", "description", "price", "discount", "status", "hppcat",
                                                          "discountrp", "max(s1.stockidx)", "moneyval"}));
}

// The numbers count rows; the counters kept with the rows give the same counts without
// counting: after sales, a cancellation (rows set to zero, none removed), a restore of an
// earlier copy and a clearing of all data.
void TestDataModule::countersEqualTheCounts()
{
    Workspace ws;
    seedItems();
    startProgram(ws);
    QCOMPARE(counters(), (QVariantList{0, 0, 0}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(RunAction([] { WriteSale(oneSale()); }));
    QCOMPARE(counters(), (QVariantList{3, 3, 3}));
    QCOMPARE(counters(), counted());
    QCOMPARE(NextSaleNumber("01", dmKuvo->sqAll), QStringLiteral("01J0000004"));
    QCOMPARE(dmKuvo->Jurnal_GetLastNo(dmKuvo->sqAll), 4);
    QCOMPARE(NextShipmentNumber("01"), QStringLiteral("01K0000004"));
    const QString copy = ws.workFile("BackDb/three.backup");
    QVERIFY(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, copy));
    // A cancellation changes amounts and notes, never the numbered rows.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update transact_hdr set tdiscount=0, tpayment=0, tnotes='BATAL' where tnumber='01J0000002'");
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update journal_itm set debits=0, credits=0 where jog_no='00000000002'");
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update pengiriman set namakirim='' where tnumber='01J0000002'");
        g.commit();
    }));
    QVERIFY(RunAction([] { WriteSale(oneSale()); }));
    QCOMPARE(counters(), (QVariantList{4, 4, 4}));
    // Restored: the copy of three sales replaces the closed file (its log went with the close).
    dmKuvo->CloseTable();
    QVERIFY(!QFile::exists(ws.workFile("kuvo.sdb-wal")));
    QVERIFY(TdmKuvo::CopyDatabase(copy, ws.workFile("kuvo.sdb")));
    dmKuvo->OpenTable();
    QCOMPARE(counters(), (QVariantList{3, 3, 3}));
    QCOMPARE(NextSaleNumber("01", dmKuvo->sqAll), QStringLiteral("01J0000004"));
    // Cleared: every row goes, and numbering starts again at 1.
    QVERIFY(RunAction([] {
        WriteGuard g;
        for (const char *t : {"transact_hdr", "transact_item", "transact_strknote", "danaku", "pengiriman", "journal_hdr",
                              "journal_itm", "transact_sales"})
            dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("delete from ") + QString::fromLatin1(t));
        g.commit();
    }));
    QCOMPARE(counters(), (QVariantList{0, 0, 0}));
    QCOMPARE(dmKuvo->Jurnal_GetLastNo(dmKuvo->sqAll), 1);
    // A file without counters (an older one, until its schema step) still numbers by counting.
    for (const QVariantList &t : rows("select name from sqlite_master where type='trigger' and name like 'kuvo_count%'"))
        exec("drop trigger " + t[0].toString());
    exec("drop table kuvo_counter");
    QCOMPARE(dmKuvo->Jurnal_GetLastNo(dmKuvo->sqAll), 1);
    QVERIFY(RunAction([] { WriteSale(oneSale()); }));
    QCOMPARE(scalar("select tnumber from transact_hdr").toString(), QStringLiteral("01J0000001"));
}

// A file from before the kept tables gains them at start, filled from its rows; a second
// schema step changes nothing.
void TestDataModule::olderFileGainsKeptTablesOnce()
{
    Workspace ws;
    seedItems();
    for (const QVariantList &t : rows("select name from sqlite_master where type='trigger' and name like 'kuvo%'"))
        exec("drop trigger " + t[0].toString());
    exec("drop table kuvo_goodslist");
    exec("drop table kuvo_counter");
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype) values ('01J0000001', '2026-01-01', 'X', 'TUNAI'),"
         "('01J0000002', '2026-01-01', 'X', 'TUNAI')");
    exec("insert into journal_hdr values ('00000000001', '2026-01-01', 'GEN', '', '', '', 'X', 'OK', null, null)");
    startProgram(ws);
    QCOMPARE(scalar("select count(*) from sqlite_master where type='trigger' and name like 'kuvo%'").toInt(), 27);
    QCOMPARE(counters(), (QVariantList{2, 1, 0}));
    QCOMPARE(keptList("description"), joinedList("description"));
    QCOMPARE(NextSaleNumber("01", dmKuvo->sqAll), QStringLiteral("01J0000003"));
    const auto once = schemaAndKept();
    QVERIFY(RunAction([] { Schema::Upgrade(dmKuvo); }));
    QCOMPARE(schemaAndKept(), once);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

QTEST_MAIN(TestDataModule)
#include "test_datamodule.moc"
