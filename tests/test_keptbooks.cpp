// The totals the books keep (per account and day, per account and contact, stock and sold
// quantities per item) against the statements' own SQL over every journal and sale line: after
// each change of the table below, on the same file, every statement read from the kept totals
// equals the statement the plain SQL gives, cell by cell, and every sum equals it to the last bit.
#include "support/kuvotest.h"

#include "accounting/ledgers.h"
#include "accounting/posting.h"
#include "accounting/statements.h"
#include "core/backup.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/sqlite.h"
#include "inventory/itemartikel_import.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/laporanstock.h"
#include "sales/laporanpenjualan.h"
#include "sales/simpanbayar.h"

#include <functional>

using namespace KuvoTest;

namespace {

// Builds a shop's books through the same writers the windows call, then checks every statement
// read from the kept totals against a plain-SQL recomputation over the journal and sale lines.
// baseBooks lays down items, contacts and entries from each writer, plus rows inserted as raw SQL.
// compareEveryStatement renders all figures with exact, 17 significant digits, so even a last-bit
// difference in a double fails the comparison. The data-driven test applies one named change from
// changes() between two comparisons on a fresh workspace; the second test drops the kept tables
// and triggers, then starts the program twice. Helpers that loop over one of dmKuvo's queries
// (sqAll2, sqAll4) call sumsOf or other helpers that reopen sqAll or sqAll3 inside the loop, so
// two nested readers never share one query.
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}

// Dates go to SQL as yyyy-MM-dd text, which compares in date order with the result of SQLite's
// date().
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Base-book entries fall at midnight unless an hour is given.
QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// ---- the writers, as the windows call them ----

Posting::Entry entry(const QDateTime &when, const QString &category, const QString &contact, const QString &ref,
                     const QVector<Posting::Line> &lines)
{
    // The text passed second joins reference and category: ref "MODAL" with category "GEN" gives
    // "MODAL GEN".
    return journalEntry(when, ref + QStringLiteral(" ") + category, contact, ref, lines, category);
}

// Opens no guard of its own; callers wrap one or more posts in a WriteGuard and commit it.
void post(const QDateTime &when, const QString &category, const QString &contact, const QString &ref,
          const QVector<Posting::Line> &lines)
{
    Posting::Post(entry(when, category, contact, ref, lines));
}

void fundEntry(const QDateTime &when, const QString &kind, const QString &account, Money amount, const QString &contact,
               const QString &ref)
{
    // A kind ending in MASUK is money in: the fund is debited and the account credited; otherwise
    // the account is debited and the fund credited.
    const bool in = kind.endsWith(QLatin1String("MASUK"));
    // KAS kinds use fund 1110, all others 1120. For example, "BANK KELUAR" of 50000 on 2110 debits
    // 2110 and credits 1120 by 50000, and its Fund record carries 0 in, 50000 out and "BANK".
    const QString fund = kind.startsWith(QLatin1String("KAS")) ? QStringLiteral("1110") : QStringLiteral("1120");
    WriteGuard g;
    Posting::Post(entry(when, QStringLiteral("GEN"), contact, ref,
                        in ? QVector<Posting::Line>{{fund, amount, 0}, {account, 0, amount}}
                           : QVector<Posting::Line>{{account, amount, 0}, {fund, 0, amount}}),
                  Posting::Fund{kind, when, in ? amount : 0, in ? 0 : amount, kind.section(' ', 0, 0), ref, contact, ref});
    g.commit();
}

// A sale of `lines` (code, quantity, price, cost, line discount %) through the sale's writer.
void sale(const QString &type, const QDate &day, const QString &customer, Money paid, Money extraDiscount,
          const QList<std::tuple<QString, int, Money, Money, int>> &lines)
{
    SaleInput in;
    in.type = type;
    in.station = QStringLiteral("01");
    // Each sale takes the next number for station 01, so the four sales of one call never collide.
    in.number = NextSaleNumber(QStringLiteral("01"), dmKuvo->sqAll);
    in.date = QDateTime(day, QTime(10, 0));
    in.day = day;
    in.cashier = QStringLiteral("KASIR");
    in.customer = customer;
    in.extraDiscount = extraDiscount;
    int n = 0;
    for (const auto &[code, qty, price, cost, discount] : lines) {
        SaleLine l;
        l.itemno = ++n;
        l.code = code;
        l.qty = qty;
        l.price = price;
        l.cost = cost;
        l.discount = discount;
        // Codes starting with S are service lines (kind "0"); every other code is goods (kind
        // "1").
        l.kind = code.startsWith('S') ? QStringLiteral("0") : QStringLiteral("1");
        in.lines << l;
    }
    const SaleTotals t = SaleSums(in);
    // The bill is goods plus services less all discounts, as SaleSums gives them.
    in.bill = t.goods + t.services - t.discounts;
    // Only a TERMIN sale takes the given down payment; cash and bank sales are paid in full.
    in.paid = type == QLatin1String("TERMIN") ? paid : in.bill;
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    WriteSale(in);
}

void stockChange(int kind, const QString &source, const QString &code, const QDateTime &when, qlonglong qty, Money value,
                 const QString &contact)
{
    TStockChange c;
    c.kind = kind;
    c.source = source;
    c.goodsid = code;
    c.date = when;
    c.qty = qty;
    c.unitValue = value;
    // The notes are the kind's name from StockChange::Kinds, and the reference is "REF-" plus the
    // kind number.
    c.notes = StockChange::Kinds().value(kind);
    c.noref = QStringLiteral("REF-%1").arg(kind);
    c.contactid = contact;
    c.user = QStringLiteral("ADMIN");
    c.writeJournal = true;
    // Each stock change commits on its own guard, so a failed write leaves the earlier kinds in
    // place.
    WriteGuard g;
    StockChange::Write(c);
    g.commit();
}

void everyStockKind(const QDate &day)
{
    const QString cash = QStringLiteral("DANA KAS"), bank = QStringLiteral("DANA BANK"), stock = QStringLiteral("PERSEDIAAN");
    // A sales return is no stock change: the window sends it to the cancellation of the sale.
    const QList<std::pair<int, QString>> kinds = {{skPembelian, cash},         {skPembelianKredit, stock},
                                                  {skReturPembelian, bank},    {skReturPembelianKredit, stock},
                                                  {skPemakaianSendiri, stock}, {skStokHilang, stock},
                                                  {skStokLebih, stock},        {skStokAwal, stock}};
    // The comma expression raises i after each call: even positions write A1, odd ones A2, at
    // 09:0i, with quantity 3+i and value 1250.5+100*i. For example, i=3 (credit purchase return)
    // gives A2 at 09:03, quantity 6, value 1550.5.
    int i = 0;
    for (const auto &[kind, source] : kinds)
        stockChange(kind, source, i % 2 ? QStringLiteral("A2") : QStringLiteral("A1"), QDateTime(day, QTime(9, i)), 3 + i,
                    1250.5 + 100 * i, QStringLiteral("S001")), ++i;
}

void everyFundKind(const QDate &day)
{
    // One entry per fund kind, a minute apart. X999 is in no contacts row, and 75000.5 keeps a
    // fraction in the sums.
    fundEntry(QDateTime(day, QTime(8, 0)), "KAS MASUK", "1130", 150000, "P001", "KW-1");
    fundEntry(QDateTime(day, QTime(8, 1)), "KAS KELUAR", "5110", 75000.5, "X999", "BBN-1");
    fundEntry(QDateTime(day, QTime(8, 2)), "BANK MASUK", "4410", 20000, "P002", "LAIN-1");
    fundEntry(QDateTime(day, QTime(8, 3)), "BANK KELUAR", "2110", 50000, "S001", "BYR-1");
}

void sixLines(const QDate &day, const QString &contact)
{
    // Debits 900000+150000+100000 and credits 150000+400000+600000 both total 1150000, across
    // accounts starting with 1, 2, 3 and 5.
    WriteGuard g;
    post(QDateTime(day, QTime(15, 0)), QStringLiteral("MAN"), contact, QStringLiteral("MJ-6"),
         {{"1230", 900000, 0}, {"1330", 0, 150000}, {"5220", 150000, 0}, {"2130", 0, 400000}, {"3410", 100000, 0},
          {"3110", 0, 600000}});
    g.commit();
}

void salesOfEveryKind(const QDate &day)
{
    // A cash sale and a bank sale on the day, the bank one with a 10% line discount, a 500 extra
    // discount and a service line; then two credit sales the next day, one with a 20000 down
    // payment, one with none.
    sale("TUNAI", day, "CASH", 0, 0, {{"A1", 2, 12500.5, 9000, 0}});
    sale("BANK", day, "P001", 0, 500, {{"A1", 1, 12500.5, 9000, 10}, {"S1", 1, 30000, 0, 0}});
    sale("TERMIN", day.addDays(1), "P001", 20000, 0, {{"A2", 4, 8000, 5000.5, 5}});
    sale("TERMIN", day.addDays(1), "P002", 0, 0, {{"A2", 1, 8000, 5000.5, 0}, {"S1", 2, 30000, 0, 0}});
}

// The shop the changes start from: items (a service, a deleted one), contacts (a deleted one),
// and books over five months with entries of every writer, an entry whose contact is no
// contact, a day written as text and lines written before their header, and a day that reads
// as none.
void baseBooks()
{
    // D1 carries '*' where the other items carry '', and S1 has '0' where A1 and A2 have '1'; the
    // stock query filters on both columns.
    exec("insert into goods values ('A1','APEL',12500.5,0,'','1',0),('A2','BERAS',8000,0,'','1',0),"
         "('S1','ONGKIR',30000,0,'','0',0),('D1','LAMA',100,0,'*','1',0)");
    // Opening stock for A1, A2 and the deleted D1 on the first day of the books.
    exec("insert into itemaddstock values (1,'A1','2025-11-01',50,9000,'STOK AWAL','X',''),"
         "(2,'A2','2025-11-01',40,5000.5,'STOK AWAL','X',''),(3,'D1','2025-11-01',5,50,'STOK AWAL','X','')");
    exec("insert into contacts values ('P001','','KTP','PUTRI','','-','-','-','-','','-'),"
         "('P002','','KTP','BUDI','CV MAJU','-','-','-','-','','-'),('S001','','KTP','HADI','UD SUMBER','-','-','-','-','','-'),"
         "('D001','','KTP','LAMA','','-','-','-','-','*','-')");
    {
        WriteGuard g;
        // Contact "1900000" matches no contact, so this entry drops out of every plain query that
        // joins contacts.
        post(at(2025, 11, 1), "GEN", "1900000", "MODAL", {{"1110", 10000000, 0}, {"1120", 5000000, 0}, {"3110", 0, 15000000}});
        // An entry on the contact D001, which is marked '*'.
        post(at(2025, 11, 20), "GEN", "D001", "OLD-1", {{"1130", 70000, 0}, {"4110", 0, 70000}});
        g.commit();
    }
    salesOfEveryKind(QDate(2025, 12, 5));
    everyStockKind(QDate(2026, 1, 10));
    everyFundKind(QDate(2026, 2, 14));
    sixLines(QDate(2026, 3, 1), "X999");
    // Written as literal SQL: a text date, lines before their header; and a date that is none.
    exec("insert into journal_itm values ('T-1', 1, '1110', 4000.25, 0), ('T-1', 2, '4410', 0, 4000.25)");
    exec("insert into journal_hdr values ('T-1', '2025-10-30 08:00:00', 'MAN', 'TEKS', 'S001', 'T-1', 'X', 'OK', null, null)");
    // SQLite's date('kemarin') is NULL, so T-2's lines fall out of every date-bounded plain sum.
    exec("insert into journal_hdr values ('T-2', 'kemarin', 'MAN', 'BUKAN TANGGAL', 'P001', 'T-2', 'X', 'OK', null, null)");
    exec("insert into journal_itm values ('T-2', 1, '1130', 999, 0), ('T-2', 2, '4110', 0, 999)");
}

// ---- the statements as the plain SQL over every line computes them ----

Statements::Sums sumsOf(const QString &sql, const QVariantList &params)
{
    // Reads the first row's debits and credits from sqAll; the caller's SQL must name its sums
    // exactly so.
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, sql, params);
    return {q->FieldByName("debits").AsFloat(), q->FieldByName("credits").AsFloat()};
}

Statements::ProfitLossFigures linesProfitLoss(const QDate &start, const QDate &end)
{
    const QVariantList period{iso(start), iso(end)};
    // Every group shares the inclusive period [start, end]; ifnull turns an empty group into 0
    // rather than NULL.
    auto group = [&](const QString &accounts) {
        return sumsOf("select ifnull(sum(ji.debits),0) as debits, ifnull(sum(ji.credits),0) as credits "
                      "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no and " + accounts +
                          " and date(jh.jog_date) >= ? and date(jh.jog_date) <= ?",
                      period);
    };
    Statements::ProfitLossFigures f;
    f.s42 = group("ji.acc_no like '42%'");
    f.s41 = group("ji.acc_no like '41%'");
    // Cost is the single account 6110, while the other groups are account prefixes.
    f.cost = group("ji.acc_no = '6110'");
    f.discount = group("ji.acc_no like '43%'");
    f.s44 = group("ji.acc_no like '44%'");
    TSQLQuery *q = dmKuvo->sqAll;
    // Expenses are one row per 5-prefixed account, ordered by account number; the inner join with
    // accounts_chart drops lines on accounts that have no chart row.
    dmKuvo->OpenQuery(q,
                      "select ac.acc_label, ifnull(sum(ji.debits),0) as debits, ifnull(sum(ji.credits),0) as credits "
                      "from journal_itm ji, journal_hdr jh, accounts_chart ac where jh.jog_no=ji.jog_no "
                      "and ji.acc_no=ac.acc_no and ji.acc_no like '5%' and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                      "group by ji.acc_no order by ji.acc_no",
                      period);
    for (q->First(); !q->Eof(); q->Next())
        f.expenses.append({q->FieldByName("acc_label").AsString(),
                           {q->FieldByName("debits").AsFloat(), q->FieldByName("credits").AsFloat()}});
    return f;
}

Statements::BalanceSheet linesBalance(const QDate &date, const QString &tax)
{
    // The chart loop runs on sqAll2 because each pass calls sumsOf, which reopens sqAll.
    TSQLQuery *q = dmKuvo->sqAll2;
    dmKuvo->OpenQuery(q, "select acc_no, acc_label from accounts_chart where acc_no like '1%' or acc_no like '2%' "
                         "or acc_no like '3%' order by acc_no ASC");
    QList<Statements::Account> chart;
    QHash<QString, Statements::Sums> sums;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString no = q->FieldByName("acc_no").AsString();
        chart.append({no, q->FieldByName("acc_label").AsString()});
        // Balances are cumulative through the day itself (<=), unlike the openings below, which
        // stop before it.
        sums.insert(no, sumsOf("select sum(ji.debits) as debits, sum(ji.credits) as credits from journal_itm ji, "
                               "journal_hdr jh where jh.jog_no=ji.jog_no and ji.acc_no=? and date(jh.jog_date)<=?",
                               {no, iso(date)}));
    }
    Money retained = 0;
    // The earliest stored jog_date by SQLite's ordering, where numeric values sort before any
    // text.
    dmKuvo->OpenQuery(q, "select jog_date from journal_hdr order by jog_date ASC limit 0,1");
    if (!q->IsEmpty()) {
        QDate from = Dates::fromStored(q->FieldByName("jog_date").Value()).date();
        if (!from.isValid())
            from = QDate(1899, 12, 30);
        // Retained earnings are the net profit from the first entry through the balance date, at
        // the same tax rate.
        retained = Statements::ProfitAndLossOf(linesProfitLoss(from, date), tax).net;
    }
    return Statements::BalanceOf(chart, sums, retained);
}

// All contacts; a summary row's entry is the contact's latest on these accounts (with a single
// max() SQLite takes the other columns from its row).
Statements::ContactLedger linesContacts(Statements::Ledger ledger, const QString &receivablePrefix, const QDate &today)
{
    const bool payables = ledger == Statements::Ledger::Payables;
    TSQLQuery *q = dmKuvo->sqAll;
    // Grouped per contact; the inner join with contacts drops entries whose contact_id is unknown,
    // such as X999.
    dmKuvo->OpenQuery(q,
                      "select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id, co.companyname, co.contactname, "
                      "ji.acc_no, sum(ji.debits) as debits, sum(ji.credits) as credits, sum(ji.debits)-sum(ji.credits) as total, "
                      "max(jh.jog_no) from journal_hdr jh, journal_itm ji, contacts co where ji.jog_no=jh.jog_no "
                      "and jh.contact_id=co.contactid and ji.acc_no like ? group by jh.contact_id order by jh.contact_id ASC",
                      {(payables ? QStringLiteral("2") : receivablePrefix.left(3)) + '%'});
    // The two empty filters match the empty strings the kept side's ContactLines is given.
    return Statements::ContactLinesOf(q, ledger, QString(), QString(), today);
}

StockReport::Result linesStock()
{
    TSQLQuery *q = dmKuvo->sqAll2;
    // Items marked '*' or with hppcat '0' are left out; sale and stock lines marked '*' are not
    // counted.
    dmKuvo->OpenQuery(q, "select g.goodsid, g.description, g.price, (select sum(s.qty) from itemaddstock s where "
                         "s.goodsid=g.goodsid and s.status<>'*') as stockadd, (select sum(t.qty) from transact_item t "
                         "where t.goodsid=g.goodsid and t.status<>'*') as stocktrx from goods g where g.status<>'*' "
                         "AND g.hppcat<>'0' order by g.goodsid");
    StockReport::Result r;
    for (q->First(); !q->Eof(); q->Next()) {
        StockReport::Row row;
        row.goodsid = q->FieldByName("goodsid").AsString();
        row.description = q->FieldByName("description").AsString();
        row.price = q->FieldByName("price").AsFloat();
        row.stockadd = q->FieldByName("stockadd").AsFloat();
        row.stocktrx = q->FieldByName("stocktrx").AsFloat();
        // Runs on sqAll3 because sqAll2 is still stepping over the items.
        TSQLQuery *cost = dmKuvo->sqAll3;
        // With one max(), SQLite takes moneyval from the row with the highest stockidx, so the
        // cost is the item's latest stock value.
        dmKuvo->OpenQuery(cost, "select max(stockidx), moneyval from itemaddstock where goodsid=?", {row.goodsid});
        row.cost = cost->Value(0, 1).toDouble();
        // Totals are price and cost times the row's stock(), summed in item order so the doubles
        // add in the same sequence on both sides.
        r.priceTotal += row.price * row.stock();
        r.costTotal += row.cost * row.stock();
        r.rows.push_back(row);
    }
    return r;
}

// ---- the comparison ----

QStringList texts(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join('|');
    return out;
}

QString figures(const Statements::ProfitLoss &p)
{
    // The seven profit-and-loss figures in a fixed order, each at full precision.
    return QStringList{exact(p.s42), exact(p.s41), exact(p.cost), exact(p.discount), exact(p.s44), exact(p.expenses),
                       exact(p.net)}
        .join(' ');
}

QStringList stockTexts(const StockReport::Result &r)
{
    // The caption and both totals come first, then one line per item.
    QStringList out{StockReport::TotalsCaption(r), exact(r.costTotal) + ' ' + exact(r.priceTotal)};
    for (const StockReport::Row &row : r.rows)
        out << QStringList{row.goodsid, row.description, exact(row.price), exact(row.stockadd), exact(row.stocktrx),
                           exact(row.cost)}
                   .join('|');
    return out;
}

// Every statement the kept totals serve, on the days around the books and beyond them.
void compareEveryStatement()
{
    // Nine days: before the first entry, on entry days, at month's end and past the last entry.
    const QList<QDate> days = {QDate(2025, 10, 1), QDate(2025, 10, 30), QDate(2025, 11, 20), QDate(2025, 12, 5),
                               QDate(2025, 12, 31), QDate(2026, 1, 10), QDate(2026, 2, 14), QDate(2026, 3, 1),
                               QDate(2026, 6, 30)};
    const QString tax = QStringLiteral("10");
    for (const QDate &from : days) {
        for (const QDate &to : days) {
            // All 81 pairs run, including those whose start falls after their end.
            const auto kept = Statements::ProfitAndLoss(from, to, tax);
            const auto lines = Statements::ProfitAndLossOf(linesProfitLoss(from, to), tax);
            QCOMPARE(texts(kept.rows), texts(lines.rows));
            QCOMPARE(figures(kept), figures(lines));
        }
        // One balance sheet per day, checking its rows, retained earnings and equity.
        const auto kept = Statements::Balance(from, tax), lines = linesBalance(from, tax);
        QCOMPARE(texts(kept.rows), texts(lines.rows));
        QCOMPARE(exact(kept.retained) + ' ' + exact(kept.equity), exact(lines.retained) + ' ' + exact(lines.equity));
    }

    // sqAll4 holds the account list while sumsOf reopens sqAll inside the loop.
    TSQLQuery *q = dmKuvo->sqAll4;
    for (const QDate &start : days) {
        const Ledgers::Sums cash = Ledgers::CashBankOpening(dmKuvo->sqAccKasBank, start);
        // Cash and bank openings are 111- and 112-prefixed lines strictly before the day, counted
        // only where the entry's contact is in contacts.
        const Statements::Sums cashLines =
            sumsOf("select sum(ji.debits) as debits, sum(ji.credits) as credits from journal_itm ji, journal_hdr jh, "
                   "contacts co where jh.jog_no=ji.jog_no and jh.contact_id=co.contactid and (ji.acc_no like '111%' or "
                   "ji.acc_no like '112%') and date(jh.jog_date)< ?",
                   {iso(start)});
        QCOMPARE(exact(cash.debit) + ' ' + exact(cash.credit), exact(cashLines.debits) + ' ' + exact(cashLines.credits));
        // Every account in the chart or the journal, plus '' and '9999', so empty and unknown
        // account numbers are covered.
        dmKuvo->OpenQuery(q, "select acc_no from accounts_chart union select acc_no from journal_itm union select '' "
                             "union select '9999'");
        for (q->First(); !q->Eof(); q->Next()) {
            const QString account = q->FieldByName("acc_no").AsString();
            const Ledgers::Sums kept = Ledgers::AccountOpening(dmKuvo->sqAccGL, account, start);
            const Statements::Sums lines =
                sumsOf("select sum(ji.debits) as debits, sum(ji.credits) as credits from journal_itm ji, journal_hdr jh "
                       "where jh.jog_no=ji.jog_no and ji.acc_no=? and date(jh.jog_date)< ?",
                       {account, iso(start)});
            QCOMPARE(account + ' ' + exact(kept.debit) + ' ' + exact(kept.credit),
                     account + ' ' + exact(lines.debits) + ' ' + exact(lines.credits));
        }
    }

    const QDate today(2026, 7, 1);
    // Receivables with prefix 1130, 1110 and none, all as of one day after the books.
    for (const QString &prefix : {QStringLiteral("1130"), QStringLiteral("1110"), QString()}) {
        const auto kept = Statements::ContactLines(Statements::Ledger::Receivables, QString(), QString(), prefix, today);
        const auto lines = linesContacts(Statements::Ledger::Receivables, prefix, today);
        QCOMPARE(texts(kept.rows), texts(lines.rows));
        QCOMPARE(kept.status, lines.status);
    }
    const auto kept = Statements::ContactLines(Statements::Ledger::Payables, QString(), QString(), QString(), today);
    QCOMPARE(texts(kept.rows), texts(linesContacts(Statements::Ledger::Payables, QString(), today).rows));

    QCOMPARE(stockTexts(StockReport::Load(QString(), QStringLiteral("goodsid"))), stockTexts(linesStock()));
    // SQLite's integrity check must report "ok" after all of the reads.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// ---- the changes ----

using Change = std::function<void(const Workspace &)>;

void restoreOlderBackup(const Workspace &ws)
{
    // A backup from before the kept totals: the copy loses them, the shop goes on selling.
    const QString old = ws.workFile("lama.backup");
    // The backup is saved before the sales below, so restoring it drops them.
    QVERIFY(Backup::Save(dmKuvo, old));
    {
        // The braces end the copy's handles before the restore below opens the file.
        SqliteDb db;
        db.open(old);
        for (const char *t : {"kuvo_accday", "kuvo_contactacc", "kuvo_itemstock"})
            db.exec(QStringLiteral("drop table ") + QString::fromLatin1(t));
        SqliteStmt st(db, "select name from sqlite_master where type='trigger' "
                          "and (name like 'kuvo_books%' or name like 'kuvo_itemstock%')");
        // Trigger names are collected first so that no drop runs while the select over
        // sqlite_master is still stepping.
        QStringList names;
        while (st.step())
            names << st.column(0).toString();
        for (const QString &n : names)
            db.exec("drop trigger " + n);
    }
    salesOfEveryKind(QDate(2026, 3, 2));
    // The restore must finish, and the file must come back with its 12 kept-total triggers.
    QCOMPARE(int(Backup::Restore(dmKuvo, old, Backup::Stamp()).step), int(Backup::RestoreStep::Restored));
    QCOMPARE(scalar("select count(*) from sqlite_master where type='trigger' "
                    "and (name like 'kuvo_books%' or name like 'kuvo_itemstock%')")
                 .toInt(),
             12);
}

const QMap<QString, Change> &changes()
{
    // Built once; QMap orders the names, which sets the order of the test rows.
    static const QMap<QString, Change> all = {
        {"nothing more", [](const Workspace &) {}},
        {"cash sale", [](const Workspace &) { sale("TUNAI", QDate(2026, 3, 1), "CASH", 0, 0, {{"A1", 3, 12500.5, 9000, 0}}); }},
        {"bank sale", [](const Workspace &) { sale("BANK", QDate(2026, 3, 1), "P002", 0, 0, {{"A2", 1, 8000, 5000.5, 0}}); }},
        {"credit sale with down payment",
         [](const Workspace &) { sale("TERMIN", QDate(2026, 3, 1), "P002", 1000, 0, {{"A2", 2, 8000, 5000.5, 0}}); }},
        {"credit sale without down payment",
         [](const Workspace &) { sale("TERMIN", QDate(2026, 3, 1), "D001", 0, 0, {{"A1", 1, 12500.5, 9000, 0}}); }},
        {"sale of goods and services with both discounts",
         [](const Workspace &) {
             // Both kinds of discount together: 15% and 50% line discounts and a 1500 extra
             // discount, on goods and a service, for a contact that does not exist.
             sale("TUNAI", QDate(2026, 3, 1), "X999", 0, 1500, {{"A1", 2, 12500.5, 9000, 15}, {"S1", 1, 30000, 0, 50}});
         }},
        {"cancellation of a sale",
         [](const Workspace &) {
             // Base books hold one credit sale for P001, so this picks that sale.
             const QString number = scalar("select tnumber from transact_hdr where ttype='TERMIN' and tcust='P001'").toString();
             DailySales::CancelSale(number, QStringLiteral("SALAH INPUT"));
         }},
        {"stock changes of every kind", [](const Workspace &) { everyStockKind(QDate(2026, 3, 1)); }},
        {"fund entries of every kind", [](const Workspace &) { everyFundKind(QDate(2026, 3, 1)); }},
        {"manual journal of six lines", [](const Workspace &) { sixLines(QDate(2025, 12, 31), "S001"); }},
        {"import",
         [](const Workspace &) {
             // Three rows after the header: a new item with stock, a service (jasa), and a row
             // reusing the existing code A1.
             const QString csv = QStringLiteral("%1\r\n1,B1,BARU,700.5,1000,12,,0\r\n2,B2,JASA BARU,0,5000,0,jasa,0\r\n"
                                                "3,A1,SUDAH ADA,1,1,1,,0\r\n")
                                     .arg(QString::fromLatin1(ItemCsv::Header));
             WriteGuard g;
             // mid(1) skips the header row the parse returns; the import is dated 2026-02-01 under
             // one guard.
             ItemCsv::Import(ItemCsv::Parse(csv).mid(1), at(2026, 2, 1), QStringLiteral("ADMIN"));
             g.commit();
         }},
        {"a header written after its lines, on another connection",
         [](const Workspace &) {
             // Again lines before their header, now with a numeric date value rather than text.
             exec("insert into journal_itm values ('T-3', 1, '5110', 333, 0), ('T-3', 2, '1120', 0, 333)");
             exec("insert into journal_hdr values ('T-3', 2461071.5, 'MAN', 'LATE', 'P002', 'T-3', 'X', 'OK', null, null)");
         }},
        {"entries moved to another day, contact, number and reference",
         [](const Workspace &) {
             // Moves a fund entry across a month and to another contact.
             exec("update journal_hdr set jog_date='2025-12-31', contact_id='S001' where docref_no='KW-1'");
             // Renumbering the header leaves T-1's lines under a number that no longer has a
             // header.
             exec("update journal_hdr set jog_no='T-9' where jog_no='T-1'");
             exec("update journal_hdr set jog_date='2026-01-10' where jog_no='T-2'");
             // The supplier's latest entry, which its payables row shows.
             exec("update journal_hdr set jog_date='2026-02-20', docref_no='BYR-9' where docref_no='BYR-1'");
         }},
        {"lines moved to another account and amount",
         [](const Workspace &) {
             // Moves 5110 lines to 5310 and raises each by 1.
             exec("update journal_itm set acc_no='5310', debits=debits+1 where acc_no='5110'");
             // Zeroes both sides of the 5220 line but keeps the row.
             exec("update journal_itm set debits=0, credits=0 where acc_no='5220'");
             // T-2's lines join T-1 as items 3 and 4, after T-1's own 1 and 2, so their numbers do
             // not clash.
             exec("update journal_itm set jog_no='T-1', itm_no=itm_no+2 where jog_no='T-2'");
         }},
        {"entries and lines deleted",
         [](const Workspace &) {
             // Removes the header of MJ-6 while its six lines stay behind.
             exec("delete from journal_hdr where docref_no='MJ-6'");
             // Deletes only the most recently inserted 1130 line.
             exec("delete from journal_itm where acc_no='1130' and rowid=(select max(rowid) from journal_itm where acc_no='1130')");
             // Deletes the lines of P002's highest-numbered entry and keeps its header.
             exec("delete from journal_itm where jog_no=(select max(jog_no) from journal_hdr where contact_id='P002')");
         }},
        {"sale lines deleted, moved and marked deleted",
         [](const Workspace &) {
             // Marks the first line of each A2 sale deleted, which removes it from the plain stock
             // query.
             exec("update transact_item set status='*' where goodsid='A2' and itemno=1");
             // Moves the first A1 sale line with a nonzero quantity to A2, adding one unit.
             exec("update transact_item set goodsid='A2', qty=qty+1 where goodsid='A1' and tnumber<>'0000000000' "
                  "and rowid=(select min(rowid) from transact_item where goodsid='A1' and qty<>0)");
             exec("delete from transact_item where goodsid='A1' "
                  "and rowid=(select max(rowid) from transact_item where goodsid='A1')");
         }},
        {"clearing of all data, then a sale",
         [](const Workspace &) {
             // Clears everything, then re-adds just one item and one contact so that a credit sale
             // can follow.
             Backup::ClearAll(dmKuvo, QStringLiteral("908172"));
             exec("insert into goods values ('A1','APEL',12500.5,0,'','1',0)");
             exec("insert into contacts values ('P001','','KTP','PUTRI','','-','-','-','-','','-')");
             sale("TERMIN", QDate(2026, 3, 1), "P001", 0, 0, {{"A1", 1, 12500.5, 9000, 0}});
         }},
        {"restore of an older backup", restoreOlderBackup},
    };
    return all;
}

} // namespace

class TestKeptBooks : public QObject
{
    Q_OBJECT
private slots:
    // Stops the program after each test, including each data row.
    void cleanup() { stopProgram(); }
    void statementsEqualThePlainSqlAfterEveryChange_data();
    void statementsEqualThePlainSqlAfterEveryChange();
    void olderFileGainsTheTotalsOnceAndKeepsThem();
};

// Legend: the change made after the base books.
void TestKeptBooks::statementsEqualThePlainSqlAfterEveryChange_data()
{
    QTest::addColumn<QString>("change");
    // One row per change, named after it.
    for (const QString &name : changes().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestKeptBooks::statementsEqualThePlainSqlAfterEveryChange()
{
    QFETCH(QString, change);
    // Each row starts a new workspace, so changes never pile up.
    Workspace ws;
    startProgram(ws, "MANAGER");
    QVERIFY(RunAction([] { baseBooks(); }));
    // The first comparison checks the base books, so a failure after the change points at that
    // change.
    compareEveryStatement();
    // The change runs inside RunAction, as a window's action would.
    QVERIFY(RunAction([&] { changes().value(change)(ws); }));
    compareEveryStatement();
}

// A file from before the totals gains them at its start, filled from its lines as the triggers
// had kept them; a second start finds them in place.
void TestKeptBooks::olderFileGainsTheTotalsOnceAndKeepsThem()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    QVERIFY(RunAction([] { baseBooks(); }));
    // Stopped so the files below are read and changed with the program closed.
    stopProgram();
    const QStringList keptTables = {"kuvo_accday", "kuvo_contactacc", "kuvo_itemstock"};
    QList<QStringList> kept;
    for (const QString &t : keptTables)
        kept << table("select * from " + t + " order by 1, 2");
    // More than 10 day rows make sure the comparison is not made on nearly empty tables.
    QVERIFY(kept[0].size() > 10);
    for (const QString &t : keptTables)
        exec("drop table " + t);
    // Drops every trigger whose name starts with kuvo, so nothing keeps totals until the next
    // start.
    for (const QVariantList &t : rows("select name from sqlite_master where type='trigger' and name like 'kuvo%'"))
        exec("drop trigger " + t[0].toString());
    // Run 0 must rebuild the tables exactly; run 1 must find them in place and unchanged.
    for (int run = 0; run < 2; ++run) {
        startProgram(ws, "MANAGER");
        for (int i = 0; i < keptTables.size(); ++i)
            QCOMPARE(table("select * from " + keptTables[i] + " order by 1, 2"), kept[i]);
        compareEveryStatement();
        stopProgram();
    }
}

QTEST_MAIN(TestKeptBooks)
#include "test_keptbooks.moc"
