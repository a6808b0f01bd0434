/*
 * Creates and upgrades the SQLite schema, and installs triggers that keep derived tables in step
 * with the base tables. Upgrade adds absent columns, tables, the default chart and indexes,
 * committing in steps, then calls UpgradeKept and UpgradeKeptBooks. Each of those returns at once
 * when all its tables and triggers exist; otherwise it builds and refills them in one WriteGuard
 * transaction. Trigger bodies are generated as SQL text by small builders, and the initial fills
 * must compute the same values the triggers maintain. CreateBaseTables and WriteDefaultRows set up
 * a new file.
 */
#include "core/schema.h"
#include "core/datamodule.h"
#include "core/softdelete.h"

#include <QCryptographicHash>

namespace Schema {

namespace {
// The default chart of accounts, as clearing all data writes it.
void writeDefaultChart(TdmKuvo *dm);
} // namespace

// Hashes the UTF-8 bytes and returns lower-case hex of 32 characters, the width of
// usropr.password.
QString Md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Each step either checks what exists or uses if not exists, so running this on every start
// changes only what is absent.
void Upgrade(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    // A one-row read is enough to learn the table's column count, which tells whether the older
    // layout still lacks a column.
    dm->OpenQuery(q, QStringLiteral("select * from transact_item limit 0,1"));
    // Eight columns means the file predates pricehpp. CreateBaseTables already makes nine, so a
    // new file skips this.
    if (q->FieldCount() == 8)
        dm->ExecQuery(q, QStringLiteral("ALTER TABLE transact_item ADD COLUMN pricehpp numeric(10,1)  not null default 0 "));
    // Creating with if not exists makes this and the following creates no-ops on a file that
    // already has the table.
    dm->ExecQuery(q, QStringLiteral("create table if not exists grosir (grosiridx varchar(28) not null primary key, "
                                    "goodsid varchar(25) not null, qtymin smallint not null, price numeric(10,1) not null)"));
    dm->OpenQuery(q, QStringLiteral("select * from contacts limit 0,1"));
    // Ten columns means contacts still lacks groupid, its eleventh column in CreateBaseTables.
    if (q->FieldCount() == 10)
        dm->ExecQuery(q, QStringLiteral("ALTER TABLE contacts ADD COLUMN groupid varchar(15) not null  not null default '-' "));
    dm->ExecQuery(q, QStringLiteral("create table if not exists addprice (goodsid varchar(25) not null, groupid varchar(15) not null, "
                                    "price numeric(10,1) not null, primary key (goodsid, groupid))"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists danaku (danaidx integer primary key autoincrement, "
                                    "dananame varchar(20) not null, sdate datetime not null, debet numeric(10,0) not null, "
                                    "kredit numeric(10,0) not null, ttype varchar(10) not null, notes varchar(40) not null, "
                                    "contactid varchar(25) not null, trxid varchar(15) not null)"));
    // Each group of statements is committed on its own, so a failure in a later group leaves the
    // earlier groups written.
    dm->SQLTrx.Commit();
    dm->OpenQuery(q, QStringLiteral("select count(*) as n from sqlite_master where type='table' and name='accounts_chart'"));
    // The count must be read before the create below, which would otherwise make the table exist
    // in every case. Zero marks a file that had no chart.
    const bool newChart = q->FieldByName(QStringLiteral("n")).AsInteger() == 0;
    dm->ExecQuery(q, QStringLiteral("create table if not exists accounts_chart (acc_no varchar(6) not null primary key, "
                                    "acc_name varchar(40) not null, acc_label varchar(40) not null, "
                                    "acc_trx varchar(3) not null default 'No', acc_edt varchar(3) not null default 'No')"));
    // A file from before the books gains the chart with its accounts: every posting names
    // accounts the chart must hold, so an empty one would stop the first sale.
    if (newChart)
        writeDefaultChart(dm);
    // The journal tables hold the entries and lines from which the kept totals of UpgradeKeptBooks
    // are derived.
    dm->ExecQuery(q, QStringLiteral("create table if not exists journal_hdr (jog_no varchar(20) not null primary key, "
                                    "jog_date date not null, jog_cat_id varchar(3) not null, jog_notes varchar(50) not null, "
                                    "contact_id varchar(20) not null, docref_no varchar(20) not null, usr_id varchar(25) not null, "
                                    "pstatus varchar(3) not null, pdatetime date, pusr_id varchar(25))"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists journal_itm (jog_no varchar(20) not null, itm_no byte not null, "
                                    "acc_no varchar(6) not null, debits numeric(13,2) not null, credits numeric(13,2) not null, "
                                    "primary key (jog_no, itm_no))"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists goodsunt (goodsid varchar(25) not null, unit varchar(7) not null, "
                                    "qty smallint not null, primary key (goodsid, unit))"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists transact_sales (tnumber varchar(15) not null, "
                                    "salesid varchar(10) not null, salesnotes varchar(30) not null)"));
    dm->SQLTrx.Commit();
    // Lookups the counter and the reports make on every key or line; without them the cost
    // of a sale would grow with the years of history.
    static const char *indexes[] = {
        "create index if not exists ix_itemaddstock_goodsid on itemaddstock (goodsid)",
        // Movement sums and the latest unit value per item read from the index alone.
        "create index if not exists ix_itemaddstock_goodsid_qty on itemaddstock (goodsid, status, qty, moneyval)",
        "create index if not exists ix_transact_item_goodsid on transact_item (goodsid)",
        // Sold quantities per item read from the index alone (the current-stock report).
        "create index if not exists ix_transact_item_goodsid_qty on transact_item (goodsid, status, qty)",
        "create index if not exists ix_transact_item_tnumber on transact_item (tnumber)",
        "create index if not exists ix_transact_strknote_tnumber on transact_strknote (tnumber)",
        "create index if not exists ix_transact_hdr_tdate on transact_hdr (tdate)",
        "create index if not exists ix_pengiriman_tnumber on pengiriman (tnumber)",
        "create index if not exists ix_danaku_trxid on danaku (trxid)",
        "create index if not exists ix_danaku_day on danaku (date(sdate))",
        "create index if not exists ix_journal_hdr_docref on journal_hdr (docref_no)",
        "create index if not exists ix_journal_itm_acc on journal_itm (acc_no)",
        // Statements and ledgers read each entry's lines with their accounts and amounts from this
        // alone; the ledgers select entries by day, in date and number order.
        "create index if not exists ix_journal_itm_lines on journal_itm (jog_no, acc_no, debits, credits)",
        "create index if not exists ix_journal_hdr_day on journal_hdr (date(jog_date), jog_date, jog_no, contact_id)",
        // The first entry (the balance sheet's retained result) and a contact's entries, newest
        // first (one contact's ledger, the totals kept per contact).
        "create index if not exists ix_journal_hdr_date on journal_hdr (jog_date)",
        "create index if not exists ix_journal_hdr_contact on journal_hdr (contact_id, jog_no)",
        "create index if not exists ix_grosir_goodsid on grosir (goodsid)",
        "create index if not exists ix_goods_goodsid_nocase on goods (goodsid collate nocase)",
        "create index if not exists ix_transact_sales_tnumber on transact_sales (tnumber)",
    };
    // Every index uses if not exists, so running the whole list on each start adds only those not
    // yet present.
    for (const char *sql : indexes)
        dm->ExecQuery(q, QString::fromLatin1(sql));
    dm->SQLTrx.Commit();
    // These come after the journal tables exist, since the triggers and fills they install read
    // journal_hdr and journal_itm.
    UpgradeKept(dm);
    UpgradeKeptBooks(dm);
}

namespace {

// The item list kept by triggers: each goods row (deleted ones too, so a revive needs nothing)
// with its last stock row's stockidx and moneyval, as the join with max(stockidx) gives them.
// goods itself is left as it is (readers and writers may rely on its columns). The columns
// have no type, so every value is kept as stored.
const char *const kListColumns = "goodsid, description, price, discount, status, hppcat, discountrp, laststockidx, lastmoneyval";

// The last stock row of one item; the goods code on the left of the comparison, as in the
// item list's join, so the same collation decides.
QString lastStock(const QString &code, const char *column)
{
    // Example: lastStock("new.goodsid", "moneyval") yields a subquery giving the moneyval of the
    // item's highest stockidx, or null when the item has no stock row.
    return QStringLiteral("(select s.%2 from itemaddstock s where %1=s.goodsid order by s.stockidx desc limit 1)")
        .arg(code, QString::fromLatin1(column));
}

// For row "new" the code is new.goodsid. Insert or replace overwrites a list row with the same
// goodsid, so writing a row that already exists does not fail on the key.
QString listRowOf(const char *row)
{
    const QString code = QString::fromLatin1(row) + QStringLiteral(".goodsid");
    return QStringLiteral("insert or replace into kuvo_goodslist (%1) values (%2.goodsid, %2.description, %2.price, "
                          "%2.discount, %2.status, %2.hppcat, %2.discountrp, %3, %4); ")
        .arg(QString::fromLatin1(kListColumns), QString::fromLatin1(row), lastStock(code, "stockidx"),
             lastStock(code, "moneyval"));
}

QString recomputeLast(const QString &where)
{
    // Both last values are reread from itemaddstock for every list row matching where. A removed
    // or changed stock row may have been the latest, so adjusting in place would not do.
    return QStringLiteral("update kuvo_goodslist set laststockidx=%1, lastmoneyval=%2 where %3; ")
        .arg(lastStock(QStringLiteral("kuvo_goodslist.goodsid"), "stockidx"),
             lastStock(QStringLiteral("kuvo_goodslist.goodsid"), "moneyval"), where);
}

// The numbered tables and the column whose non-null values the numbering rules count.
const char *const kCounted[][2] = {{"transact_hdr", "tnumber"}, {"journal_hdr", "jog_no"}, {"pengiriman", "tnumber"}};

// Builds the goods-list and counter triggers as name and statement pairs: 6 for goods and stock,
// plus 3 for each numbered table, 15 in all.
QList<QPair<QString, QString>> keptTriggers()
{
    QList<QPair<QString, QString>> t;
    auto add = [&t](const QString &name, const QString &on, const QString &body) {
        // Each body ends with "; " from its builder because "end" is appended directly after it.
        t.append({name, QStringLiteral("create trigger if not exists %1 %2 begin %3end").arg(name, on, body)});
    };
    add(QStringLiteral("kuvo_goods_ins"), QStringLiteral("after insert on goods"), listRowOf("new"));
    // Deleting by the old code first lets an update that changes goodsid drop the old list row
    // before the new one is written.
    add(QStringLiteral("kuvo_goods_upd"), QStringLiteral("after update on goods"),
        QStringLiteral("delete from kuvo_goodslist where goodsid=old.goodsid; ") + listRowOf("new"));
    add(QStringLiteral("kuvo_goods_del"), QStringLiteral("after delete on goods"),
        QStringLiteral("delete from kuvo_goodslist where goodsid=old.goodsid; "));
    // A new stock row becomes the latest only when none is held or its stockidx is higher.
    // Example: held 40, new 35 leaves 40.
    add(QStringLiteral("kuvo_stock_ins"), QStringLiteral("after insert on itemaddstock"),
        QStringLiteral("update kuvo_goodslist set laststockidx=new.stockidx, lastmoneyval=new.moneyval "
                       "where goodsid=new.goodsid and (laststockidx is null or laststockidx<new.stockidx); "));
    // Only deleting the row held as latest needs a recompute; deleting an older stock row leaves
    // the list alone.
    add(QStringLiteral("kuvo_stock_del"), QStringLiteral("after delete on itemaddstock"),
        recomputeLast(QStringLiteral("goodsid=old.goodsid and laststockidx=old.stockidx")));
    // An update can move a row between items, so both the old and the new item are recomputed.
    add(QStringLiteral("kuvo_stock_upd"), QStringLiteral("after update of stockidx, goodsid, moneyval on itemaddstock"),
        recomputeLast(QStringLiteral("goodsid in (old.goodsid, new.goodsid)")));
    for (const auto &c : kCounted) {
        const QString table = QString::fromLatin1(c[0]), col = QString::fromLatin1(c[1]);
        // %1 is the signed change and %2 the counter's name, which is the table's own name.
        const QString bump = QStringLiteral("update kuvo_counter set value=value%1 where name='%2'; ");
        // Only rows whose numbered column is non-null are counted, matching count(col) in the
        // initial fill.
        add(QStringLiteral("kuvo_count_%1_ins").arg(table), QStringLiteral("after insert on %1 when new.%2 is not null").arg(table, col),
            bump.arg(QStringLiteral("+1"), table));
        add(QStringLiteral("kuvo_count_%1_del").arg(table), QStringLiteral("after delete on %1 when old.%2 is not null").arg(table, col),
            bump.arg(QStringLiteral("-1"), table));
        // Fires only when the column switches between null and non-null. Example: null to 'T001'
        // adds 1, 'T001' to null subtracts 1, and 'T001' to 'T002' leaves the count alone.
        add(QStringLiteral("kuvo_count_%1_upd").arg(table),
            QStringLiteral("after update of %2 on %1 when (old.%2 is null)<>(new.%2 is null)").arg(table, col),
            bump.arg(QStringLiteral("+(case when new.%1 is null then -1 else 1 end)").arg(col), table));
    }
    return t;
}

} // namespace

void UpgradeKept(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    const auto triggers = keptTriggers();
    // Everything in place (the usual start): nothing is written.
    QStringList marks;
    QVariantList names;
    for (const auto &t : triggers) {
        marks << QStringLiteral("?");
        names << t.first;
    }
    // One query counts both the named triggers and the two tables; the trigger names travel as
    // bound parameters, one per placeholder.
    dm->OpenQuery(q, QStringLiteral("select (select count(*) from sqlite_master where type='trigger' and name in (%1)) "
                                    "+ (select count(*) from sqlite_master where type='table' "
                                    "and name in ('kuvo_goodslist', 'kuvo_counter')) as n")
                         .arg(marks.join(',')),
                  names);
    // With the 15 triggers built above, a complete install counts 17; any smaller count rebuilds
    // everything.
    if (q->FieldByName(QStringLiteral("n")).AsInteger() == triggers.size() + 2) {
        dm->OpenQuery(q, QStringLiteral("select count(*) as n from kuvo_counter where name in ('transact_hdr', 'journal_hdr', 'pengiriman')"));
        // All three counter rows must also exist: the bump triggers update by name, so a counter
        // with no row would never change.
        if (q->FieldByName(QStringLiteral("n")).AsInteger() == 3)
            return;
    }
    // Created and filled in one transaction: the list and the counters agree with the tables
    // from the moment the triggers exist.
    WriteGuard g(dm);
    dm->ExecQuery(q, QStringLiteral("create table if not exists kuvo_goodslist (goodsid primary key, description, price, discount, "
                                    "status, hppcat, discountrp, laststockidx, lastmoneyval)"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists kuvo_counter (name varchar(20) not null primary key, "
                                    "value integer not null)"));
    // Creating the triggers before the fill is harmless: the fill writes only kuvo_goodslist and
    // kuvo_counter, which no trigger watches.
    for (const auto &t : triggers)
        dm->ExecQuery(q, t.second);
    // The list is emptied and rebuilt, so rows left from an earlier install cannot disagree with
    // goods.
    dm->ExecQuery(q, QStringLiteral("delete from kuvo_goodslist"));
    // A goods row with no stock row gets null last values through the left join.
    dm->ExecQuery(q, QStringLiteral("insert or replace into kuvo_goodslist (%1) select s.goodsid, s.description, s.price, s.discount, "
                                    "s.status, s.hppcat, s.discountrp, max(s1.stockidx), s1.moneyval from goods s "
                                    "left join itemaddstock s1 on s.goodsid=s1.goodsid group by s.goodsid")
                         .arg(QString::fromLatin1(kListColumns)));
    // Example: a transact_hdr with 120 rows whose tnumber is set gives counter 'transact_hdr' the
    // value 120. Insert or replace resets a counter that already exists.
    for (const auto &c : kCounted)
        dm->ExecQuery(q, QStringLiteral("insert or replace into kuvo_counter (name, value) values ('%1', (select count(%2) from %1))")
                             .arg(QString::fromLatin1(c[0]), QString::fromLatin1(c[1])));
    // The item list's two orders read straight from these, in order, without the table.
    dm->ExecQuery(q, QStringLiteral("create index if not exists ix_goodslist_code on kuvo_goodslist (goodsid, status, description, "
                                    "price, discount, hppcat, discountrp, laststockidx, lastmoneyval)"));
    dm->ExecQuery(q, QStringLiteral("create index if not exists ix_goodslist_desc on kuvo_goodslist (description, goodsid, status, "
                                    "price, discount, hppcat, discountrp, laststockidx, lastmoneyval)"));
    g.commit(false);
}

namespace {

// ---- the books' totals kept by triggers ----
//
// A journal line counts only while its entry's header exists (every statement joins the two),
// so a line's triggers add or take away the line under its header's day and contact, and a
// header's triggers the entry with all its lines; the order in which a writer writes them does
// not matter. A day that reads as none (date() null) matches no period; a line without account
// or contact matches no account or contact condition: they are kept nowhere.

// The rows (acc_no, day, contact_id, jog_no, jog_date, docref_no, debits, credits, n) that one
// line adds: `row` is the line ("new" or "old") with the header it belongs to.
QString lineRows(const char *row)
{
    // The join yields no row when the line's header is absent, so such a line adds or takes away
    // nothing.
    return QStringLiteral("select %1.acc_no as acc_no, date(jh.jog_date) as day, jh.contact_id as contact_id, "
                          "%1.jog_no as jog_no, jh.jog_date as jog_date, jh.docref_no as docref_no, %1.debits as debits, "
                          "%1.credits as credits, 1 as n from journal_hdr jh where jh.jog_no=%1.jog_no")
        .arg(QString::fromLatin1(row));
}

// The same for a whole entry: `row` is the header ("new" or "old"), its lines summed by account.
QString entryRows(const char *row)
{
    // One row per account. Example: an entry with three lines, two of them on account 1110, yields
    // two rows. The 1110 row carries the two amounts summed and n=2.
    return QStringLiteral("select ji.acc_no as acc_no, date(%1.jog_date) as day, %1.contact_id as contact_id, "
                          "%1.jog_no as jog_no, %1.jog_date as jog_date, %1.docref_no as docref_no, "
                          "sum(ji.debits) as debits, sum(ji.credits) as credits, count(*) as n "
                          "from journal_itm ji where ji.jog_no=%1.jog_no group by ji.acc_no")
        .arg(QString::fromLatin1(row));
}

// A contact's latest entry with lines on an account (the highest number), from its entries
// newest first.
const char *const kLatestEntry = "select h.jog_no from journal_hdr h where h.contact_id=kuvo_contactacc.contact_id "
                                 "and exists (select 1 from journal_itm i where i.jog_no=h.jog_no and "
                                 "i.acc_no=kuvo_contactacc.acc_no) order by h.jog_no desc limit 1";

// Statements adding the rows of `src` to both tables. A missing amount counts as none, as
// sum() leaves it out.
QString addBooks(const QString &src)
{
    // Each source row is merged into its day total and its contact total. Example: a line debiting
    // 5000 on account 1110 adds 5000 to debits and 1 to n of its (1110, day) row. The contact
    // total keeps the highest entry number as lastjog, and takes the incoming date and reference
    // only when the incoming number is at least the one held.
    return QStringLiteral(
               "insert into kuvo_accday (acc_no, day, debits, credits, n) "
               "select acc_no, day, ifnull(debits,0), ifnull(credits,0), n from (%1) "
               "where acc_no is not null and day is not null "
               "on conflict (acc_no, day) do update set debits=debits+excluded.debits, credits=credits+excluded.credits, "
               "n=n+excluded.n; "
               "insert into kuvo_contactacc (acc_no, contact_id, debits, credits, n, lastjog, lastdate, lastref) "
               "select acc_no, contact_id, ifnull(debits,0), ifnull(credits,0), n, jog_no, jog_date, docref_no from (%1) "
               "where acc_no is not null and contact_id is not null "
               "on conflict (acc_no, contact_id) do update set debits=debits+excluded.debits, "
               "credits=credits+excluded.credits, n=n+excluded.n, lastjog=max(lastjog, excluded.lastjog), "
               "lastdate=case when excluded.lastjog>=lastjog then excluded.lastdate else lastdate end, "
               "lastref=case when excluded.lastjog>=lastjog then excluded.lastref else lastref end; ")
        .arg(src);
}

// Statements taking the rows of `src` away: a total left without lines goes. When a contact's
// latest entry stops counting on an account, the one before it takes its place.
QString takeBooks(const QString &src)
{
    // The delete runs first and removes totals whose n equals the n being taken, which would fall
    // to zero; the update then adjusts only totals that keep lines, e.g. n=3 losing one line
    // becomes n=2. The last update runs only when the taken entry was the contact's lastjog and
    // has no lines left there; kLatestEntry then supplies the next highest entry, or null.
    return QStringLiteral(
               "delete from kuvo_accday where (acc_no, day, n) in (select acc_no, day, n from (%1)); "
               "update kuvo_accday set debits=kuvo_accday.debits-ifnull(s.debits,0), "
               "credits=kuvo_accday.credits-ifnull(s.credits,0), n=kuvo_accday.n-s.n "
               "from (%1) as s where kuvo_accday.acc_no=s.acc_no and kuvo_accday.day=s.day; "
               "delete from kuvo_contactacc where (acc_no, contact_id, n) in (select acc_no, contact_id, n from (%1)); "
               "update kuvo_contactacc set debits=kuvo_contactacc.debits-ifnull(s.debits,0), "
               "credits=kuvo_contactacc.credits-ifnull(s.credits,0), n=kuvo_contactacc.n-s.n "
               "from (%1) as s where kuvo_contactacc.acc_no=s.acc_no and kuvo_contactacc.contact_id=s.contact_id; "
               "update kuvo_contactacc set lastjog=(%2), "
               "lastdate=(select jog_date from journal_hdr where jog_no=(%2)), "
               "lastref=(select docref_no from journal_hdr where jog_no=(%2)) "
               "from (%1) as s where kuvo_contactacc.acc_no=s.acc_no and kuvo_contactacc.contact_id=s.contact_id "
               "and kuvo_contactacc.lastjog=s.jog_no and not exists (select 1 from journal_hdr h cross join journal_itm i "
               "where h.jog_no=s.jog_no and h.contact_id=s.contact_id and i.jog_no=h.jog_no and i.acc_no=s.acc_no); ")
        .arg(src, QString::fromLatin1(kLatestEntry));
}

// Per item, the quantities of its stock movements (stockadd) and of its sale lines (stocktrx),
// each with the number of rows counted; a row marked deleted (status "*") counts in neither.
// The item's row goes when no row of either table counts any more.
// The trigger's row still in use: a sale line's or a stock movement's.
QString liveRow(const QString &row, bool sold)
{
    // Returns a SQL condition on the row, from Live, that addItem and takeItem put in their where
    // clauses.
    return sold ? Live::SaleLines(row) : Live::StockChanges(row);
}

QString addItem(const char *row, bool sold)
{
    // Example for a sale line of qty 3 on an item holding stocktrx 4 and trxn 1: the conflict
    // branch makes stocktrx 7 and trxn 2 and leaves stockadd and addn alone. A first row for an
    // item inserts zeros for the other pair; a null qty counts as 0.
    const QString r = QString::fromLatin1(row), qty = QStringLiteral("ifnull(%1.qty,0)").arg(r);
    const QString zero = QStringLiteral("0"), one = QStringLiteral("1");
    return QStringLiteral("insert into kuvo_itemstock (goodsid, stockadd, addn, stocktrx, trxn) select %1.goodsid, %2, %3, %4, %5 "
                          "where %1.goodsid is not null and %8 "
                          "on conflict (goodsid) do update set %6=%6+excluded.%6, %7=%7+1; ")
        .arg(r, sold ? zero : qty, sold ? zero : one, sold ? qty : zero, sold ? one : zero,
             sold ? QStringLiteral("stocktrx") : QStringLiteral("stockadd"), sold ? QStringLiteral("trxn") : QStringLiteral("addn"),
             liveRow(r, sold));
}

QString takeItem(const char *row, bool sold)
{
    // Subtracts the quantity and one count only when the old row was live, mirroring addItem. The
    // item's row is then deleted once both counts reach zero, whatever quantities remain.
    const QString r = QString::fromLatin1(row);
    return QStringLiteral("update kuvo_itemstock set %2=%2-ifnull(%1.qty,0), %3=%3-1 where goodsid=%1.goodsid and %4; "
                          "delete from kuvo_itemstock where goodsid=%1.goodsid and addn=0 and trxn=0; ")
        .arg(r, sold ? QStringLiteral("stocktrx") : QStringLiteral("stockadd"), sold ? QStringLiteral("trxn") : QStringLiteral("addn"),
             liveRow(r, sold));
}

// Twelve triggers: three each on journal_itm and journal_hdr, then three each on transact_item and
// itemaddstock.
QList<QPair<QString, QString>> keptBooksTriggers()
{
    QList<QPair<QString, QString>> t;
    auto add = [&t](const QString &name, const QString &on, const QString &body) {
        t.append({name, QStringLiteral("create trigger if not exists %1 %2 begin %3end").arg(name, on, body)});
    };
    // An update takes the old line away before adding the new one, so moving a line between
    // entries or accounts shifts it from one total to the other.
    add(QStringLiteral("kuvo_books_itm_ins"), QStringLiteral("after insert on journal_itm"), addBooks(lineRows("new")));
    add(QStringLiteral("kuvo_books_itm_del"), QStringLiteral("after delete on journal_itm"), takeBooks(lineRows("old")));
    add(QStringLiteral("kuvo_books_itm_upd"), QStringLiteral("after update of jog_no, acc_no, debits, credits on journal_itm"),
        takeBooks(lineRows("old")) + addBooks(lineRows("new")));
    // Header triggers carry the whole entry, so a header written after its lines brings them into
    // the totals, and deleting it removes them while the lines stay.
    add(QStringLiteral("kuvo_books_hdr_ins"), QStringLiteral("after insert on journal_hdr"), addBooks(entryRows("new")));
    add(QStringLiteral("kuvo_books_hdr_del"), QStringLiteral("after delete on journal_hdr"), takeBooks(entryRows("old")));
    add(QStringLiteral("kuvo_books_hdr_upd"),
        QStringLiteral("after update of jog_no, jog_date, contact_id, docref_no on journal_hdr"),
        takeBooks(entryRows("old")) + addBooks(entryRows("new")));
    // With sold true the triggers go on transact_item and keep stocktrx and trxn; with false they
    // go on itemaddstock and keep stockadd and addn.
    for (const bool sold : {true, false}) {
        const char *table = sold ? "transact_item" : "itemaddstock";
        const QString name = QStringLiteral("kuvo_itemstock_") + QLatin1String(sold ? "trx" : "add");
        add(name + QStringLiteral("_ins"), QStringLiteral("after insert on %1").arg(QLatin1String(table)), addItem("new", sold));
        add(name + QStringLiteral("_del"), QStringLiteral("after delete on %1").arg(QLatin1String(table)), takeItem("old", sold));
        // A row changed so that it no longer counts as live is taken away by its old version and
        // not added back by its new one.
        add(name + QStringLiteral("_upd"), QStringLiteral("after update of goodsid, qty, status on %1").arg(QLatin1String(table)),
            takeItem("old", sold) + addItem("new", sold));
    }
    return t;
}

// The derived tables that, with the triggers, must all exist for the install to count as complete.
const char *const kKeptBooksTables[] = {"kuvo_accday", "kuvo_contactacc", "kuvo_itemstock"};

} // namespace

void UpgradeKeptBooks(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    const auto triggers = keptBooksTriggers();
    QStringList marks;
    QVariantList names;
    for (const auto &t : triggers)
        names << t.first;
    // Trigger and table names share one list, so a single count over sqlite_master covers both: 12
    // triggers and 3 tables make 15.
    for (const char *table : kKeptBooksTables)
        names << QString::fromLatin1(table);
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Everything in place (the usual start): nothing is written.
    dm->OpenQuery(q, QStringLiteral("select count(*) as n from sqlite_master where type in ('trigger', 'table') and name in (%1)")
                         .arg(marks.join(',')),
                  names);
    // Equality with the name count means every object exists; a single absent one rebuilds all of
    // them.
    if (q->FieldByName(QStringLiteral("n")).AsInteger() == names.size())
        return;
    // Created and filled in one transaction: the totals agree with the books from the moment
    // the triggers exist.
    WriteGuard g(dm);
    KeepBooks(dm);
    g.commit(false);
}

// Drops only the triggers. The totals tables remain, and their values stop following the books
// until KeepBooks rebuilds them.
void StopKeepingBooks(TdmKuvo *dm)
{
    for (const auto &t : keptBooksTriggers())
        dm->ExecQuery(dm->sqAll, QStringLiteral("drop trigger if exists ") + t.first);
}

void KeepBooks(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    // The primary keys are the conflict targets of the triggers' upserts, so each total is found
    // by its own key.
    dm->ExecQuery(q, QStringLiteral("create table if not exists kuvo_accday (acc_no, day, debits, credits, n, "
                                    "primary key (acc_no, day)) without rowid"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists kuvo_contactacc (acc_no, contact_id, debits, credits, n, lastjog, "
                                    "lastdate, lastref, primary key (acc_no, contact_id)) without rowid"));
    dm->ExecQuery(q, QStringLiteral("create table if not exists kuvo_itemstock (goodsid primary key, stockadd, addn, "
                                    "stocktrx, trxn) without rowid"));
    // The triggers go in before the refill; the refill writes only the totals tables, so no
    // trigger fires during it.
    for (const auto &t : keptBooksTriggers())
        dm->ExecQuery(q, t.second);
    dm->ExecQuery(q, QStringLiteral("delete from kuvo_accday"));
    // Mirrors lineRows and addBooks: only lines that have a header, an account and a readable day
    // count. Missing amounts count as 0.
    dm->ExecQuery(q, QStringLiteral("insert into kuvo_accday (acc_no, day, debits, credits, n) "
                                    "select ji.acc_no, date(jh.jog_date), ifnull(sum(ji.debits),0), "
                                    "ifnull(sum(ji.credits),0), count(*) "
                                    "from journal_hdr jh cross join journal_itm ji where ji.jog_no=jh.jog_no "
                                    "and ji.acc_no is not null and date(jh.jog_date) is not null group by 1, 2"));
    dm->ExecQuery(q, QStringLiteral("delete from kuvo_contactacc"));
    // The latest entry's date and reference: with a single max() SQLite takes the other columns
    // from its row.
    dm->ExecQuery(q, QStringLiteral("insert into kuvo_contactacc (acc_no, contact_id, debits, credits, n, lastjog, lastdate, "
                                    "lastref) select ji.acc_no, jh.contact_id, ifnull(sum(ji.debits),0), "
                                    "ifnull(sum(ji.credits),0), count(*), max(jh.jog_no), jh.jog_date, jh.docref_no "
                                    "from journal_hdr jh cross join journal_itm ji where ji.jog_no=jh.jog_no "
                                    "and ji.acc_no is not null and jh.contact_id is not null group by 1, 2"));
    dm->ExecQuery(q, QStringLiteral("delete from kuvo_itemstock"));
    // Adds up the two halves per item: stock movements fill stockadd and addn, and sale lines fill
    // stocktrx and trxn. Each half uses the same Live condition as its triggers.
    dm->ExecQuery(q, QStringLiteral("insert into kuvo_itemstock (goodsid, stockadd, addn, stocktrx, trxn) "
                                    "select goodsid, sum(stockadd), sum(addn), sum(stocktrx), sum(trxn) from ("
                                    "select goodsid, ifnull(sum(qty),0) as stockadd, count(*) as addn, 0 as stocktrx, 0 as trxn "
                                    "from itemaddstock where goodsid is not null and %1 group by goodsid union all "
                                    "select goodsid, 0, 0, ifnull(sum(qty),0), count(*) from transact_item "
                                    "where goodsid is not null and %2 group by goodsid) group by goodsid")
                             .arg(Live::StockChanges(), Live::SaleLines()));
}

// Creates the base tables of a new file. transact_item already has pricehpp and contacts already
// has groupid, so Upgrade's column checks find nothing to add.
void CreateBaseTables(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    static const char *tables[] = {
        "create table if not exists goods (goodsid varchar(25) not null primary key, description varchar(25) not null, "
        "price numeric(10,1) not null default 0, discount integer not null default 0, status varchar(1) not null default '', "
        "hppcat varchar(1) not null default '1', discountrp integer not null default 0)",
        "create table if not exists itemaddstock (stockidx integer primary key, goodsid varchar(25) not null, sdate datetime not null, "
        "qty integer not null, moneyval numeric(10,1) not null default 0, notes varchar(40) not null default '', "
        "operator varchar(25) not null default '', status varchar(1) not null default '')",
        "create table if not exists transact_hdr (tnumber varchar(15) not null primary key, tdate datetime not null, "
        "operator varchar(25) not null, ttype varchar(10) not null, tdiscount numeric(10,1) not null default 0, "
        "tpayment numeric(10,1) not null default 0, tnotes varchar(50) not null default '', status varchar(1) not null default '', "
        "tcust varchar(25) not null default '', tcredits numeric(10,1) not null default 0)",
        "create table if not exists transact_item (tnumber varchar(15) not null, itemno integer not null, goodsid varchar(25) not null, "
        "qty integer not null, price numeric(10,1) not null, discount integer not null default 0, notes varchar(40) not null default '', "
        "status varchar(1) not null default '', pricehpp numeric(10,1) not null default 0, primary key (tnumber, itemno))",
        "create table if not exists transact_strknote (tnumber varchar(15) not null, noteinfo text not null default '')",
        "create table if not exists pengiriman (nokirim varchar(15) not null primary key, tnumber varchar(15) not null, "
        "tdate datetime not null, namakirim varchar(40) not null default '', alamatkirim varchar(100) not null default '', "
        "telpkirim varchar(25) not null default '', ketkirim varchar(100) not null default '', status varchar(1) not null default '', "
        "nomobil varchar(15) not null default '', namasupir varchar(40) not null default '')",
        "create table if not exists usropr (username varchar(35) not null primary key, password varchar(32) not null, "
        "status varchar(3) not null)",
        "create table if not exists contacts (contactid varchar(25) not null primary key, cardid varchar(25) not null default '', "
        "cardname varchar(10) not null default '', contactname varchar(40) not null default '', "
        "companyname varchar(40) not null default '', address1 varchar(60) not null default '', "
        "address2 varchar(60) not null default '', ofcphone varchar(25) not null default '', "
        "cellphone varchar(25) not null default '', status varchar(1) not null default '', "
        "groupid varchar(15) not null default '-')",
    };
    for (const char *sql : tables)
        dm->ExecQuery(q, QString::fromLatin1(sql));
    dm->SQLTrx.Commit();
}

// Writes three fixed contacts, and three users KASIR, ADMIN and MANAGER with roles KAS, ADM and
// MAN. It writes the default chart only when none exists.
void WriteDefaultRows(TdmKuvo *dm, const QString &defaultPassword)
{
    TSQLQuery *q = dm->sqAll;
    dm->ExecQuery(q, QStringLiteral(
        "insert into contacts values "
        "('1900000','0000000000000000','KTP','SYSTEM','SYSTEM','-','-','-','-','','-'),"
        "('1900001','0000000000000000','KTP','CASH SALE','CASH SALE','-','-','-','-','','-'),"
        "('CASH','0000000000000000','KTP','CASH SALE','CASH SALE','-','-','-','-','','-')"));
    const QString digest = Md5Hex(defaultPassword);
    // The same digest is bound for all three users, so they all start with the one password given.
    dm->ExecQuery(q, QStringLiteral("insert into usropr values (?,?,'KAS'),(?,?,'ADM'),(?,?,'MAN')"),
                  {QStringLiteral("KASIR"), digest, QStringLiteral("ADMIN"), digest, QStringLiteral("MANAGER"), digest});
    // The schema step has written it already when it created the table.
    dm->OpenQuery(q, QStringLiteral("select count(*) as n from accounts_chart"));
    if (q->FieldByName(QStringLiteral("n")).AsInteger() == 0)
        writeDefaultChart(dm);
}

namespace {

// Writes the two-digit group accounts with acc_trx 'No', then the four-digit accounts with acc_trx
// 'Yes'. acc_no is the primary key, so both callers write this only to a chart that is empty or
// newly created.
void writeDefaultChart(TdmKuvo *dm)
{
    TSQLQuery *q = dm->sqAll;
    dm->ExecQuery(q, QStringLiteral(
        "insert into accounts_chart (acc_no, acc_name, acc_label, acc_trx, acc_edt) values "
        "('11','CURRENT ASSETS','AKTIVA LANCAR','No','No'),"
        "('12','FIXED ASSETS','AKTIVA TETAP','No','No'),"
        "('13','ACCUMULATED DEPRECIATION','AKUMULASI PENYUSUTAN','No','No'),"
        "('14','OTHER ASSETS','AKTIVA LAIN-LAIN','No','No'),"
        "('21','CURRENT LIABILITIES','HUTANG LANCAR','No','No'),"
        "('22','LONG TERM DEPT','HUTANG JANGKA PANJANG','No','No'),"
        "('31','EQUITY','EKUITAS','No','No'),"
        "('34','WITHDRAWALS','PRIVE','No','No'),"
        "('41','SALES','PENJUALAN','No','No'),"
        "('42','SERVICE REVENUE','PENDAPATAN JASA','No','No'),"
        "('43','TRANSACTION DISCOUNT','POTONGAN PENDAPATAN','No','No'),"
        "('44','OTHERS REVENUE','PENDAPATAN LAIN-LAIN','No','No'),"
        "('51','EXPENSES','BEBAN USAHA','No','No'),"
        "('52','DEPRECIATION EXPENSE','BEBAN PENYESUSUTAN','No','No'),"
        "('53','NON-OPERATING EXPENSE','BEBAN LAIN-LAIN','No','No'),"
        "('61','COST OF SALES','HARGA POKOK PENJUALAN','No','No')"));
    dm->ExecQuery(q, QStringLiteral(
        "insert into accounts_chart (acc_no, acc_name, acc_label, acc_trx, acc_edt) values "
        "('1110','CASH DRAWER','LACI UANG KAS','Yes','No'),"
        "('1120','BANK','BANK','Yes','No'),"
        "('1130','ACCOUNT RECEIVABLE','PIUTANG USAHA','Yes','No'),"
        "('1140','INVENTORY STOCK','PERSEDIAAN','Yes','No'),"
        "('1145','LOSE STOCK','PERSEDIAAN RUSAK/HILANG','Yes','No'),"
        "('1146','USED STOCK','PERSEDIAAN DIGUNAKAN SENDIRI','Yes','No'),"
        "('1150','SUPPLIES','PERLENGKAPAN','Yes','Yes'),"
        "('1210','LAND','TANAH','Yes','Yes'),"
        "('1220','BUILDING','BANGUNAN','Yes','Yes'),"
        "('1230','EQUIPMENT','PERALATAN','Yes','Yes'),"
        "('1240','VEHICLE','KENDARAAN','Yes','Yes'),"
        "('1310','ACCUMULATED DEPRECIATION OF BUILDING','AKUMULASI PENYUSUTAN BANGUNAN','Yes','Yes'),"
        "('1320','ACCUMULATED DEPRECIATION OF EQUIPMENT','AKUMULASI PENYUSUTAN PERALATAN','Yes','Yes'),"
        "('1330','ACCUMULATED DEPRECIATION OF VEHICLE','AKUMULASI PENYUSUTAN KENDARAAN','Yes','Yes'),"
        "('2110','ACCOUNT PAYABLE','HUTANG USAHA','Yes','No'),"
        "('2120','DRAFT PAYABLE','HUTANG WESEL','Yes','Yes'),"
        "('2130','SALARIES PAYABLE','HUTANG GAJI','Yes','Yes'),"
        "('2210','BONDS PAYABLE','HUTANG OBLIGASI','Yes','Yes'),"
        "('3110','CAPITAL','MODAL','Yes','No'),"
        "('3410','WITHDRAWLS','PRIVE','Yes','No'),"
        "('4110','SALES','PENJUALAN','Yes','No'),"
        "('4120','SALES RETURN','RETUR PENJUALAN','Yes','No'),"
        "('4210','SERVICE REVENUE','PENDAPATAN JASA','Yes','No'),"
        "('4310','SALES DISCOUNT','POTONGAN PENJUALAN','Yes','No'),"
        "('4320','SERVICE REVENUE DISCOUNT','POTONGAN PENDAPATAN','Yes','No'),"
        "('4330','TRANSACTION DISCOUNT','POTONGAN TRANSAKSI/NOTA','Yes','No'),"
        "('4410','OTHERS REVENUE','PENDAPATAN LAIN-LAIN','Yes','No'),"
        "('5110','EXPENSE','BEBAN OPERASIONAL','Yes','No'),"
        "('5111','RENT EXPENSE','BEBAN SEWA','Yes','No'),"
        "('5120','SALARIES EXPENSE','BEBAN GAJI','Yes','No'),"
        "('5130','CARRIAGE OUTWARD','BEBAN ANGKUT PENJUALAN','Yes','Yes'),"
        "('5310','OTHERS EXPENSE','BEBAN LAIN-LAIN','Yes','No'),"
        "('5210','DEPRECIATION EXPENSE OF BUILDING','BIAYA PENYUSUTAN GEDUNG','Yes','Yes'),"
        "('5220','DEPRECIATION EXPENSE OF EQUIPMENT','BIAYA PENYUSUTAN PERALATAN','Yes','Yes'),"
        "('6110','COST OF SALES','HARGA POKOK PENJUALAN','Yes','No')"));
}

} // namespace

} // namespace Schema
