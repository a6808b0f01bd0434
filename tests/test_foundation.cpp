// Start-up, data module, schema step and shutdown of the whole program.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/main.h"
#include "app/program.h"
#include "core/schema.h"
#include "core/sqlite.h"
#include "inventory/itemartikel.h"
#include "platform/paths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPointer>

using namespace KuvoTest;

namespace {

// An older shop's file, written by hand: the eight tables the program expects, transact_item
// of 8 fields and contacts of 10 (one more each when asked), none of the tables it creates.
void writeOlderShop(const Workspace &ws, bool extraItemColumn, bool extraContactColumn, bool withRows)
{
    // Opening for writing creates the file or cuts it to nothing, so the statements below build
    // the database from an empty file; the temporary QFile closes again at the end of this
    // statement.
    QFile(ws.workFile("kuvo.sdb")).open(QIODevice::WriteOnly);
    // With the flag the ninth field "extra" is appended; without it %1 becomes an empty string and
    // the table keeps exactly 8 fields.
    exec(QStringLiteral("create table transact_item (tnumber text, itemno integer, goodsid text, qty integer, price numeric, "
                        "discount integer, notes text, status text%1)")
             .arg(extraItemColumn ? QStringLiteral(", extra text") : QString()));
    exec(QStringLiteral("create table contacts (contactid text primary key, cardid text, cardname text, contactname text, "
                        "companyname text, address1 text, address2 text, ofcphone text, cellphone text, status text%1)")
             .arg(extraContactColumn ? QStringLiteral(", extra text") : QString()));
    // These six plus the two above make the eight tables; their declarations follow the older
    // shop's file, so the schema step finds only the two short tables to extend.
    for (const char *t : {"goods (goodsid text primary key, description text, price numeric, discount integer, status text, hppcat text, discountrp integer)",
                          "itemaddstock (stockidx integer primary key, goodsid text, sdate, qty integer, moneyval numeric, notes text, operator text, status text)",
                          "transact_hdr (tnumber text primary key, tdate, operator text, ttype text, tdiscount numeric, tpayment numeric, tnotes text, status text, tcust text, tcredits numeric)",
                          "transact_strknote (tnumber text, noteinfo text)",
                          "pengiriman (nokirim text primary key, tnumber text, tdate, namakirim text, alamatkirim text, telpkirim text, ketkirim text, status text, nomobil text, namasupir text)",
                          "usropr (username text primary key, password text, status text)"})
        exec("create table " + QString::fromLatin1(t));
    // Each inserted value list grows with its table: 8 values for 8 fields, 9 when the extra
    // column exists, so the insert matches whatever was created above.
    if (withRows) {
        exec(QStringLiteral("insert into transact_item values ('A', 1, 'X', 2, 100, 0, '', ''%1)")
                 .arg(extraItemColumn ? QStringLiteral(", ''") : QString()));
        exec(QStringLiteral("insert into contacts values ('C1','','','N','','','','','',''%1)")
                 .arg(extraContactColumn ? QStringLiteral(", ''") : QString()));
    }
}

// Column definitions as "name|declared type|not null|default|position in the key".
QStringList columns(const QString &table)
{
    QStringList out;
    // "notnull" is quoted because it is an SQLite keyword, and lower() makes the declared type
    // compare alike however it was written; a column without default reads back as an empty cell,
    // e.g. "goodsid|varchar(25)|1||1".
    for (const QVariantList &r : rows("select name, lower(type), \"notnull\", dflt_value, pk from pragma_table_info(?)", {table})) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join('|');
    }
    return out;
}

// Every table of a database file with its rows, each as "table" followed by "a|b|c" lines in
// key order: two files with the same dump hold the same data.
QList<QStringList> dump(const QString &path)
{
    // A connection of its own, separate from the program's, so the dump reads what is in the file
    // rather than through the data module.
    SqliteDb db;
    db.open(path);
    QList<QStringList> out;
    QStringList tables;
    {
        // The braces end this statement before the per-table statements are prepared on the same
        // connection.
        SqliteStmt st(db, QStringLiteral("select name, sql from sqlite_master where type='table' order by name"));
        while (st.step()) {
            tables << st.column(0).toString();
            // Each table first contributes its name and create statement, so two files differ in
            // the dump when a declaration differs, not only when rows do.
            out << QStringList{st.column(0).toString(), st.column(1).toString()};
        }
    }
    for (const QString &t : std::as_const(tables)) {
        // Sorting by the first two columns gives both files the same row order; every table here
        // has at least two columns.
        SqliteStmt st(db, QStringLiteral("select * from \"%1\" order by 1, 2").arg(t));
        QStringList rowsOf{t};
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.column(i).toString();
            rowsOf << cells.join('|');
        }
        out << rowsOf;
    }
    return out;
}

// The tables the schema step creates, declared as the program declares them.
const QList<QPair<QString, QStringList>> kCreatedTables = {
    {"grosir", {"grosiridx|varchar(28)|1||1", "goodsid|varchar(25)|1||0", "qtymin|smallint|1||0", "price|numeric(10,1)|1||0"}},
    {"addprice", {"goodsid|varchar(25)|1||1", "groupid|varchar(15)|1||2", "price|numeric(10,1)|1||0"}},
    // The row key is SQLite's row number: never null whatever its declaration says.
    {"danaku", {"danaidx|integer|0||1", "dananame|varchar(20)|1||0", "sdate|datetime|1||0", "debet|numeric(10,0)|1||0",
                "kredit|numeric(10,0)|1||0", "ttype|varchar(10)|1||0", "notes|varchar(40)|1||0",
                "contactid|varchar(25)|1||0", "trxid|varchar(15)|1||0"}},
    {"accounts_chart", {"acc_no|varchar(6)|1||1", "acc_name|varchar(40)|1||0", "acc_label|varchar(40)|1||0",
                        "acc_trx|varchar(3)|1|'No'|0", "acc_edt|varchar(3)|1|'No'|0"}},
    {"journal_hdr", {"jog_no|varchar(20)|1||1", "jog_date|date|1||0", "jog_cat_id|varchar(3)|1||0",
                     "jog_notes|varchar(50)|1||0", "contact_id|varchar(20)|1||0", "docref_no|varchar(20)|1||0",
                     "usr_id|varchar(25)|1||0", "pstatus|varchar(3)|1||0", "pdatetime|date|0||0", "pusr_id|varchar(25)|0||0"}},
    {"journal_itm", {"jog_no|varchar(20)|1||1", "itm_no|byte|1||2", "acc_no|varchar(6)|1||0", "debits|numeric(13,2)|1||0",
                     "credits|numeric(13,2)|1||0"}},
    {"goodsunt", {"goodsid|varchar(25)|1||1", "unit|varchar(7)|1||2", "qty|smallint|1||0"}},
    {"transact_sales", {"tnumber|varchar(15)|1||0", "salesid|varchar(10)|1||0", "salesnotes|varchar(30)|1||0"}},
};

// Records objects in the order they come to life: a window by the event Qt sends while it is
// being constructed, the data module (no widget) by the first child added to it.
class CreationOrder : public QObject
{
public:
    // Keeps the order in which objects were first seen, limited to the given names and listing
    // each name once, so an object recorded twice still appears once.
    QStringList names(const QStringList &among) const
    {
        QStringList out;
        // A QPointer of an object destroyed since reads as null and is skipped.
        for (const QPointer<QObject> &o : m_seen)
            if (o && among.contains(o->objectName()) && !out.contains(o->objectName()))
                out << o->objectName();
        return out;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool window = e->type() == QEvent::Create && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow();
        // A ChildAdded on a non-widget catches the data module, which has no window event of its
        // own.
        const bool parent = e->type() == QEvent::ChildAdded && !o->isWidgetType();
        // A parent gets one ChildAdded per child, so only a change from the last recorded object
        // is added; otherwise one module would fill the list with repeats.
        if ((window || parent) && (m_seen.isEmpty() || m_seen.last() != o))
            m_seen << o;
        // Returning false lets every event reach its object as usual; the filter only watches.
        return false;
    }

private:
    // Guarded pointers, because windows may be deleted before names() is called.
    QList<QPointer<QObject>> m_seen;
};

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after every one, and
// runs a test once per row of its _data slot.
class TestFoundation : public QObject
{
    Q_OBJECT
private slots:
    // Every test sees a 1366 by 768 screen; the placement rows are worked out from these numbers.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Stopping after each test, also after a failed check returns early, means the next test
    // starts with no program running.
    void cleanup() { stopProgram(); }

    void deliveredDatabaseHoldsTheDefaultRows();
    void windowsAreCreatedInOrderAndReachableByName();
    void startupOpensTheDatabaseAndAsksForLogin();
    void schemaStepAddsLaterColumnsWithDefaults_data();
    void schemaStepAddsLaterColumnsWithDefaults();
    void schemaStepTwiceChangesNothing();
    void missingBaseTableStopsStartupBeforeLogin();
    void journalNumbers_data();
    void journalNumbers();
    void failedActionLeavesNothingCommitted();
    void appendedDatesAndTextDatesMatchOneDay();
    void placement_data();
    void placement();
    void closingAnsweredNoKeepsEverything();
    void closingWithAutomaticBackupCopiesTheDatabase();
    void backupHoldsWhatIsStillInTheLog();
    void failedAutomaticBackupIsReportedAndTheProgramEnds();
    void backgroundPicture_data();
    void backgroundPicture();
    void sharedListsFollowTheItemOrder();
};

void TestFoundation::deliveredDatabaseHoldsTheDefaultRows()
{
    // The default workspace holds the delivered database, which this test reads without starting
    // the program.
    Workspace ws;
    QCOMPARE(scalar("select count(*) from accounts_chart").toInt(), 51);
    QCOMPARE(scalar("select count(*) from accounts_chart where acc_trx='No'").toInt(), 16);
    QCOMPARE(scalar("select count(*) from usropr").toInt(), 3);
    QCOMPARE(scalar("select count(*) from contacts").toInt(), 3);
    // The stored password is compared to the lowercase hex MD5 of the literal, so the column holds
    // a digest rather than the typed text.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash("908172", QCryptographicHash::Md5).toHex());
    QCOMPARE(scalar("select password from usropr where username='MANAGER'").toString(), digest);
    QCOMPARE(scalar("select status from usropr where username='KASIR'").toString(), QStringLiteral("KAS"));
    QCOMPARE(scalar("select contactname from contacts where contactid='CASH'").toString(), QStringLiteral("CASH SALE"));
    // These tables, including the ones the schema step would create, ship with no rows.
    for (const char *t : {"goods", "itemaddstock", "transact_hdr", "transact_item", "transact_strknote", "pengiriman",
                          "grosir", "addprice", "danaku", "journal_hdr", "journal_itm", "goodsunt", "transact_sales"})
        QCOMPARE(scalar("select count(*) from " + QString::fromLatin1(t)).toInt(), 0);
    // Declared as the schema step declares them: a start finds nothing to add.
    for (const auto &[table, expected] : kCreatedTables)
        QCOMPARE(columns(table), expected);
    // The two later columns come last, not null with defaults 0 and '-', just as the schema step
    // adds them.
    QCOMPARE(columns("transact_item").last(), QStringLiteral("pricehpp|numeric(10,1)|1|0|0"));
    QCOMPARE(columns("contacts").last(), QStringLiteral("groupid|varchar(15)|1|'-'|0"));
    // Money columns have numeric affinity: a whole amount is stored as an integer.
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype, tdiscount, tpayment, tnotes, status, tcust, tcredits) "
         "values ('01J0000001', '2026-01-01', 'X', 'TUNAI', '1500', 2000.0, '', '', 'CASH', 0)");
    // The text '1500' and the real 2000.0 are both stored as integers under numeric affinity, so
    // the two typeof results join to "integerinteger".
    QCOMPARE(scalar("select typeof(tdiscount) || typeof(tpayment) from transact_hdr").toString(), QStringLiteral("integerinteger"));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestFoundation::windowsAreCreatedInOrderAndReachableByName()
{
    Workspace ws;
    // The filter is installed only around the start, so only objects made during start-up are
    // recorded.
    CreationOrder order;
    qApp->installEventFilter(&order);
    startProgram(ws);
    qApp->removeEventFilter(&order);
    const QStringList expected = {
        "FormMain", "FormItemArtikel", "FormPenjualan", "dmKuvo", "FormItemArtikelUpdate", "FormLogin", "FormBayar",
        "FormLaporanPenjualan", "FormNotaTransaksi", "FormLaporanPenjualanPeriodik", "FormItemArtikelUpdateStok",
        "FormLaporanStock", "FormAppSeting", "FormUsers", "FormBarangTerlaris", "FormLaporanPerubahanStok",
        "FormLaporanPerolehanJual", "FormDanaUpdate", "FormDana", "FormPrintBarcode", "FormKontak", "FormKontakUpdate",
        "FormPengiriman", "FormNotaPengiriman", "FormPengirimanUpdate", "FormDaftarAkun", "FormDaftarAkunUpdate",
        "FormAccJurnal", "FormAccJurnalUpdateAyat", "FormAccGL", "FormAccLabaRugi", "FormAccBalanceSheet",
        "FormAccPiutang", "FormAccHutang", "FormItemArtikel_Import", "FormAccKasBank", "FormItemArtikelUpdateUnitQty",
        "FormRiwayatPenjualan", "FormRiwayatPenjualanDetil", "FormKontakKategori"};
    // Filtering by the expected names and comparing to the same list checks both that every one
    // was created and that they came in this order.
    QCOMPARE(order.names(expected), expected);
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("Kuvo 23.6 -   "));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Kuvo 23.6"));
    QVERIFY(FormMain->findChild<QAction *>("MenuPenjualanBaru"));
    QVERIFY(FormMain->findChild<QLabel *>("lbCompanyInfo1"));
    // The data module owns 27 queries after start-up.
    QCOMPARE(dmKuvo->Queries().size(), 27);
}

void TestFoundation::startupOpensTheDatabaseAndAsksForLogin()
{
    Workspace ws;
    startProgram(ws);
    QVERIFY(FormMain->StartupDone());
    QVERIFY(dmKuvo->Connected());
    QVERIFY(FormLogin->isVisible());
    // The login shows through the scripted dialogs, which record it under its form name.
    QCOMPARE(Dialogs::Script::records().last().caption, QStringLiteral("FormLogin"));
    // The shared lists are open and hold the delivered rows: 3 users, 51 accounts, 3 contacts.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 3);
    QCOMPARE(dmKuvo->sqAccChart->RecordCount(), 51);
    QCOMPARE(dmKuvo->sqKontak->RecordCount(), 3);
    QVERIFY(messages().isEmpty());
}

// Legend: an extra column on transact_item / contacts (9 and 11 fields: left unchanged), and
// whether the tables hold a row (the field count is read from an empty result too).
void TestFoundation::schemaStepAddsLaterColumnsWithDefaults_data()
{
    QTest::addColumn<bool>("extraItemColumn");
    QTest::addColumn<bool>("extraContactColumn");
    QTest::addColumn<bool>("withRows");
    // Each row runs the whole upgrade on a fresh hand-written file.
    QTest::newRow("8 and 10 fields with rows") << false << false << true;
    QTest::newRow("8 and 10 fields, empty tables") << false << false << false;
    QTest::newRow("9 and 11 fields left unchanged") << true << true << true;
}

void TestFoundation::schemaStepAddsLaterColumnsWithDefaults()
{
    QFETCH(bool, extraItemColumn);
    QFETCH(bool, extraContactColumn);
    QFETCH(bool, withRows);
    // The workspace starts without the delivered database, so writeOlderShop supplies the only
    // file.
    Workspace ws(false);
    writeOlderShop(ws, extraItemColumn, extraContactColumn, withRows);
    startProgram(ws);
    QVERIFY(FormMain->StartupDone());
    // With an extra column the table already has 9 fields and nothing is added, so "extra" stays
    // last; otherwise pricehpp is added as the ninth.
    QCOMPARE(columns("transact_item").last(),
             extraItemColumn ? QStringLiteral("extra|text|0||0") : QStringLiteral("pricehpp|numeric(10,1)|1|0|0"));
    // Either way the count is 9: 8 plus pricehpp, or 9 left as written.
    QCOMPARE(columns("transact_item").size(), 9);
    QCOMPARE(columns("contacts").last(),
             extraContactColumn ? QStringLiteral("extra|text|0||0") : QStringLiteral("groupid|varchar(15)|1|'-'|0"));
    // Likewise 10 plus groupid, or 11 left as written, give 11.
    QCOMPARE(columns("contacts").size(), 11);
    // Existing rows take the defaults, stored as values (a NULL would read as 0 or empty too).
    if (withRows && !extraItemColumn)
        QCOMPARE(scalar("select quote(pricehpp) from transact_item").toString(), QStringLiteral("0"));
    if (withRows && !extraContactColumn)
        QCOMPARE(scalar("select quote(groupid) from contacts").toString(), QStringLiteral("'-'"));
    // The tables absent from the older file are created with the same declarations the delivered
    // file has.
    for (const auto &[table, expected] : kCreatedTables)
        QCOMPARE(columns(table), expected);
    QVERIFY(messages().isEmpty());
}

void TestFoundation::schemaStepTwiceChangesNothing()
{
    // The delivered file is already whole: the start changes none of its tables.
    {
        Workspace ws;
        // Only tables are compared here; the delivered file must come out of the start with the
        // same create statements.
        const auto before = rows("select type, name, sql from sqlite_master where type='table' order by name");
        startProgram(ws);
        QVERIFY(FormMain->StartupDone());
        QCOMPARE(rows("select type, name, sql from sqlite_master where type='table' order by name"), before);
        // The first program is stopped before the second workspace starts one of its own.
        stopProgram();
    }
    // An older shop's file, upgraded at the start: a second run of the step changes nothing.
    Workspace ws(false);
    writeOlderShop(ws, false, false, true);
    startProgram(ws);
    QVERIFY(FormMain->StartupDone());
    // This snapshot takes every schema object, not only tables, so a second run adding anything at
    // all would show.
    const auto schema = rows("select type, name, sql from sqlite_master order by name");
    const auto data = rows("select * from transact_item");
    // RunAction returns true only when the step ran through without error.
    QVERIFY(RunAction([] { Schema::Upgrade(dmKuvo); }));
    QCOMPARE(rows("select type, name, sql from sqlite_master order by name"), schema);
    QCOMPARE(rows("select * from transact_item"), data);
    QCOMPARE(columns("transact_item").size(), 9);
    QCOMPARE(columns("contacts").size(), 11);
    QVERIFY(messages().isEmpty());
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestFoundation::missingBaseTableStopsStartupBeforeLogin()
{
    Workspace ws;
    // The table is removed from the delivered file before the start, so the schema step meets a
    // missing base table.
    exec("drop table transact_item");
    startProgram(ws);
    QVERIFY(!FormMain->StartupDone());
    QVERIFY(!FormLogin->isVisible());
    const auto m = Dialogs::Script::lastMessage();
    QCOMPARE(m.caption, QStringLiteral("Error"));
    // The error text names the table, so the user can tell which one is gone.
    QVERIFY2(m.text.contains("transact_item"), qPrintable(m.text));
    // Nothing after the failing statement ran.
    QCOMPARE(scalar("select count(*) from sqlite_master where name='transact_item'").toInt(), 0);
    // The users list was never opened, so start-up stopped before the shared lists and the login.
    QVERIFY(!dmKuvo->sqUsers->Active());
}

void TestFoundation::journalNumbers_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("next");
    QTest::newRow("empty journal") << 0 << 1;
    // The next number is one past the count of entries: none gives 1, 41 gives 42.
    QTest::newRow("after 41 entries") << 41 << 42;
}

void TestFoundation::journalNumbers()
{
    QFETCH(int, entries);
    QFETCH(int, next);
    Workspace ws;
    for (int i = 1; i <= entries; ++i)
        exec("insert into journal_hdr values (?, '2026-01-01', 'GEN', '', '', '', 'X', 'OK', null, null)",
             {QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))});
    startProgram(ws);
    // The data module derives the next number from the journal's existing rows through its general
    // query.
    QCOMPARE(dmKuvo->Jurnal_GetLastNo(dmKuvo->sqAll), next);
}

void TestFoundation::failedActionLeavesNothingCommitted()
{
    Workspace ws;
    startProgram(ws);
    // RunAction reports false when the action fails and shows the error, as the checks below
    // expect.
    const bool ok = RunAction([] {
        TSQLQuery *q = dmKuvo->sqAll;
        dmKuvo->ExecQuery(q, "insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?,?,?,?,?,?,?)",
                          {"A1", "ITEM", 1000, 0, "", "1", 0});
        // "limit 0,1" opens the table with its fields but at most one row, just enough to Append a
        // new record.
        dmKuvo->OpenQuery(q, "select * from itemaddstock limit 0,1");
        q->Append();
        q->SetField("goodsid", "A1");
        q->SetField("sdate", QDateTime::currentDateTime());
        q->SetField("qty", 5);
        q->SetField("moneyval", 700);
        q->SetField("notes", "STOK AWAL");
        q->SetField("operator", "X");
        q->SetField("status", "");
        q->Post();
        // Same key again: the action fails half-way.
        dmKuvo->ExecQuery(q, "insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?,?,?,?,?,?,?)",
                          {"A1", "ITEM", 1000, 0, "", "1", 0});
        dmKuvo->SQLTrx.Commit();
    });
    // The failed action takes back both the goods row and the stock row, as the counts of 0 below
    // show.
    QVERIFY(!ok);
    QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
    // An action that ends normally but leaves its guard without commit writes nothing either.
    QVERIFY(RunAction([] {
        // The guard leaves without commit, so its goodsunt row for "A" is discarded although the
        // action ends normally.
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values (?,?,?)", {"A", "PAK", 6});
    }));
    // A later successful action commits only its own work.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values (?,?,?)", {"B", "BOX", 12});
        // Only this commit keeps a row, which is why goodsunt ends with exactly one.
        g.commit();
    }));
    QCOMPARE(scalar("select count(*) from goods").toInt(), 0);
    QCOMPARE(scalar("select count(*) from itemaddstock").toInt(), 0);
    QCOMPARE(scalar("select count(*) from goodsunt").toInt(), 1);
    // After the failed action the shared users list can be read again, still with its 3 rows.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 3); // shared lists readable again
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestFoundation::appendedDatesAndTextDatesMatchOneDay()
{
    Workspace ws;
    startProgram(ws);
    QVERIFY(RunAction([] {
        WriteGuard g;
        TSQLQuery *q = dmKuvo->sqAll;
        dmKuvo->OpenQuery(q, "select * from itemaddstock limit 0,1");
        q->Append();
        q->SetField("goodsid", "A");
        // A date and time set through the query's field is stored as a real number (checked
        // below), not as text.
        q->SetField("sdate", QDateTime(QDate(2026, 3, 14), QTime(18, 30)));
        q->SetField("qty", 1);
        q->SetField("moneyval", 1);
        q->SetField("notes", "");
        q->SetField("operator", "");
        q->SetField("status", "");
        q->Post();
        // The second row takes max(stockidx)+1, i.e. 2, and a plain text date of the same day.
        dmKuvo->ExecQuery(q, "insert into itemaddstock values ((select max(stockidx)+1 from itemaddstock), 'A', '2026-03-14', 1, 1, '', '', '')");
        g.commit();
    }));
    QCOMPARE(scalar("select typeof(sdate) from itemaddstock where stockidx=1").toString(), QStringLiteral("real"));
    // date() reads the real and the text '2026-03-14' alike, so both rows match one day.
    QCOMPARE(scalar("select count(*) from itemaddstock where date(sdate)='2026-03-14'").toInt(), 2);
    // The time of day set through the field survives storage as 18:30.
    QCOMPARE(scalar("select strftime('%H:%M', sdate) from itemaddstock where stockidx=1").toString(), QStringLiteral("18:30"));
    QCOMPARE(scalar("select max(stockidx) from itemaddstock").toInt(), 2);
}

void TestFoundation::placement_data()
{
    QTest::addColumn<bool>("blok");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QRect>("expected"); // empty size: only the position is checked; QRect(): centred
    // A fifth of the screen: 1366/5 = 273.2 and 768/5 = 153.6 give 273 and 154.
    QTest::newRow("none: a fifth of the screen") << false << false << false << QRect(273, 154, 0, 0);
    QTest::newRow("full screen") << false << true << false << QRect(0, 0, 1350, 704);
    // With the strip setting the height is 170 even when full screen is also checked.
    QTest::newRow("strip wins over full screen") << true << true << false << QRect(0, 0, 1350, 170);
    QTest::newRow("centre only stays centred") << false << false << true << QRect();
    QTest::newRow("full screen wins over centre") << false << true << true << QRect(0, 0, 1350, 704);
}

void TestFoundation::placement()
{
    QFETCH(bool, blok);
    QFETCH(bool, full);
    QFETCH(bool, centre);
    QFETCH(QRect, expected);
    Workspace ws;
    // The settings are read when the main window is shown, so the boxes must be set between Create
    // and ShowMain.
    Program::Create(ws.work());
    FormAppSeting->cbxBlokView->setChecked(blok);
    FormAppSeting->cbxFullScreen->setChecked(full);
    FormAppSeting->cbxCenterScreen->setChecked(centre);
    Program::ShowMain();
    if (expected == QRect()) {
        const QSize size = FormMain->size();
        // Centred means the remaining space is split in two with integer division, on the 1366 by
        // 768 screen from init.
        QCOMPARE(FormMain->pos(), QPoint((1366 - size.width()) / 2, (768 - size.height()) / 2));
        return;
    }
    QCOMPARE(FormMain->pos(), expected.topLeft());
    // A row with empty size checks only the position.
    if (!expected.size().isEmpty())
        QCOMPARE(FormMain->geometry().size(), expected.size());
}

void TestFoundation::closingAnsweredNoKeepsEverything()
{
    Workspace ws;
    startProgram(ws);
    // Automatic backup is on, so any copy left in BackDb below would come from closing.
    FormAppSeting->cbxAutoBackup->setChecked(true);
    // The confirmation is answered no before Close asks it.
    Dialogs::Script::answer(false);
    // Close returns false and the window, the connection and the empty backup folder all remain.
    QVERIFY(!FormMain->Close());
    QVERIFY(FormMain->isVisible());
    QVERIFY(dmKuvo->Connected());
    const auto q = Dialogs::Script::records();
    QCOMPARE(q.last().caption, QStringLiteral("Konfirmasi"));
    QCOMPARE(q.last().text, QStringLiteral("Akan keluar dari aplikasi?"));
    QVERIFY(QDir(ws.workFile("BackDb")).entryList(QDir::Files).isEmpty());
}

void TestFoundation::closingWithAutomaticBackupCopiesTheDatabase()
{
    Workspace ws;
    startProgram(ws);
    FormAppSeting->cbxAutoBackup->setChecked(true);
    Dialogs::Script::answer(true);
    // The stamps before and after bracket the moment the backup file is named.
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    QVERIFY(FormMain->Close());
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    QVERIFY(!dmKuvo->Connected());
    const QStringList files = QDir(ws.workFile("BackDb")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString name = files.first();
    QVERIFY2(name.startsWith("kuvo") && name.endsWith("onclose.backup"), qPrintable(name));
    // The 14 characters after "kuvo" are the stamp in yyyyMMddHHmmss form.
    const QString stamp = name.mid(4, 14);
    // Fixed-width digit strings compare as text in the same order as the times they encode.
    QVERIFY(stamp >= before && stamp <= after);
    // A copy made through SQLite's backup holds the same schema and rows (its header counters
    // differ from the live file's).
    QCOMPARE(dump(ws.workFile("BackDb/" + name)), dump(ws.workFile("kuvo.sdb")));
    QVERIFY(messages().isEmpty());
}

// A sale committed a moment ago may still be only in the write-ahead log: a copy of the file
// alone would lose it, the backup of the data module keeps it, also while the program runs.
void TestFoundation::backupHoldsWhatIsStillInTheLog()
{
    Workspace ws;
    startProgram(ws);
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goodsunt values (?,?,?)", {"A1", "DUS", 12});
        g.commit();
    }));
    // The committed row is still in the write-ahead log file, which is not empty.
    QVERIFY(QFileInfo(ws.workFile("kuvo.sdb-wal")).size() > 0);
    const QString target = ws.workFile("BackDb/copy.backup");
    QString error;
    // CopyDatabase is called on the class with the live file's name and writes its reason into
    // error on failure.
    QVERIFY2(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, target, &error), qPrintable(error));
    QCOMPARE(QDir(ws.workFile("BackDb")).entryList(QDir::Files), QStringList{"copy.backup"});
    const auto copied = dump(target);
    // The copy holds the row that was only in the log.
    QVERIFY(copied.contains(QStringList{"goodsunt", "A1|DUS|12"}));
    QCOMPARE(copied, dump(ws.workFile("kuvo.sdb")));
    // A second copy onto the same name replaces it whole.
    QVERIFY(TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, target));
    QCOMPARE(dump(target), copied);
    // A folder that does not exist is reported, and nothing is left behind.
    QVERIFY(!TdmKuvo::CopyDatabase(dmKuvo->DatabaseName, ws.workFile("missing/copy.backup"), &error));
    QVERIFY(!error.isEmpty());
    // A failed copy leaves the program's connection open.
    QVERIFY(dmKuvo->Connected());
}

void TestFoundation::failedAutomaticBackupIsReportedAndTheProgramEnds()
{
    Workspace ws;
    startProgram(ws);
    // The program never makes the folder itself.
    QVERIFY(QDir(ws.workFile("BackDb")).removeRecursively());
    FormAppSeting->cbxAutoBackup->setChecked(true);
    Dialogs::Script::answer(true);
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    // Close still returns true: a failed backup does not keep the program running.
    QVERIFY(FormMain->Close());
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    QVERIFY(!dmKuvo->Connected());
    // The program did not create the folder while trying to back up.
    QVERIFY(!QDir(ws.workFile("BackDb")).exists());
    const auto m = Dialogs::Script::records().last();
    // The failure is shown under the application name as caption.
    QCOMPARE(m.caption, QStringLiteral("Kuvo 23.6"));
    // The path in the message uses a backslash between folder and file name.
    const QString prefix = QStringLiteral("Gagal melakukan backup file BackDb\\kuvo");
    const QString first = m.text.section(QLatin1Char('\n'), 0, 0);
    // The first line ends with the file name followed by one space.
    QVERIFY2(first.startsWith(prefix) && first.endsWith(QStringLiteral("onclose.backup ")), qPrintable(m.text));
    const QString stamp = first.mid(prefix.size(), 14);
    QVERIFY2(stamp >= before && stamp <= after, qPrintable(m.text));
    // Prefix, 14 stamp digits, then 15 for "onclose.backup " (14 characters plus the space).
    QCOMPARE(first.size(), prefix.size() + 14 + 15);
    // The reason on the second line: the folder the copy needed.
    QCOMPARE(m.text.section(QLatin1Char('\n'), 1),
             QStringLiteral("Folder \"%1\" tidak ada.").arg(QFileInfo(ws.workFile("BackDb")).absoluteFilePath()));
}

// Legend: background file setting (none, missing, unreadable, a picture); whether the default
// picture shows, whether the background area holds a picture. A picture that cannot be read
// leaves the default picture and the start-up goes on to the login.
void TestFoundation::backgroundPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("defaultShown");
    QTest::addColumn<bool>("pictureShown");
    // An empty setting keeps the default picture and leaves the background area empty.
    QTest::newRow("none") << "" << true << false;
    // A setting naming a missing file hides the default picture and loads no other.
    QTest::newRow("missing file") << "missing.png" << false << false;
    QTest::newRow("unreadable file") << "broken.png" << true << false;
    QTest::newRow("picture") << "bg.png" << false << true;
}

void TestFoundation::backgroundPicture()
{
    QFETCH(QString, file);
    QFETCH(bool, defaultShown);
    QFETCH(bool, pictureShown);
    Workspace ws;
    {
        // A 40 by 30 blue picture for the "picture" row, and broken.png holding text no image
        // reader accepts.
        QPixmap pm(40, 30);
        pm.fill(Qt::blue);
        QVERIFY(pm.save(ws.workFile("bg.png")));
        QFile broken(ws.workFile("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    Program::Create(ws.work());
    // The setting is set between Create and ShowMain, as ShowMain is where the background is
    // loaded.
    FormAppSeting->edImgApp->setText(file.isEmpty() ? QString() : ws.workFile(file));
    Program::ShowMain();
    // isHidden reads the widget's own hidden flag, whether or not its window is on screen yet.
    QCOMPARE(!FormMain->imgDefKuvo->isHidden(), defaultShown);
    QCOMPARE(!FormMain->Image1->pixmap().isNull(), pictureShown);
    // Every background case, also a failed one, lets start-up reach the login.
    QVERIFY(FormMain->StartupDone());
    QVERIFY(FormLogin->isVisible());
}

void TestFoundation::sharedListsFollowTheItemOrder()
{
    Workspace ws;
    // Three goods, of which C3 has status '*'.
    exec("insert into goods values ('B1','APEL',100,0,'','1',0),('A2','JERUK',100,0,'','1',0),('C3','BAYAM',100,0,'*','1',0)");
    startProgram(ws);
    // Only two rows appear, so the row with status '*' is left out of the shared item list.
    QCOMPARE(dmKuvo->sqArtikel->RecordCount(), 2);
    // By default the list is ordered by goodsid, so A2 comes first.
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), QStringLiteral("A2"));
    // Ordered by description, APEL (B1) comes before JERUK (A2).
    FormItemArtikel->edUrut->setText("description");
    dmKuvo->OpenTable();
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), QStringLiteral("B1"));
    // A sort text outside the fixed list never reaches the statement.
    FormItemArtikel->edUrut->setText("goodsid; drop table goods");
    dmKuvo->OpenTable();
    // The list still opens with two rows, and goods keeps all 3, so the sort text was not run as
    // part of the statement.
    QCOMPARE(dmKuvo->sqArtikel->RecordCount(), 2);
    QCOMPARE(scalar("select count(*) from goods").toInt(), 3);
}

// QTEST_MAIN creates the QApplication and runs every test slot; the moc include is needed because
// the Q_OBJECT class lives in this file.
QTEST_MAIN(TestFoundation)
#include "test_foundation.moc"
