// The journal list, the general ledger and the cash-bank book: their rows and balances on a
// small journal written by the program's writers, and their windows (loading, calendars, the
// receipt behind an entry, printing).
#include "support/kuvotest.h"

#include "accounting/acc_accountchart.h"
#include "accounting/acc_gl.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_kasbank.h"
#include "accounting/ledgers.h"
#include "accounting/posting.h"
#include "app/main.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "sales/notatransaksi.h"
#include "sales/simpanbayar.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>

using namespace KuvoTest;

namespace {

// Midnight at the start of the given day in local time, so entries posted with it sort before any
// later time on that day.
QDateTime at(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// A fund entry as the fund window posts it: its fund row, then fund account against purpose.
void fundEntry(const QDateTime &date, bool in, const QString &purposeAccount, Money amount, const QString &contact,
               const QString &ref, const QString &notes)
{
    // The fund row and its journal entry are both posted between the guard's creation and its
    // commit at the end.
    WriteGuard g;
    Posting::Fund f;
    // The fund name follows the direction: "KAS MASUK" for money in, "KAS KELUAR" for money out.
    // The amount goes to the fund's debit when money comes in and to its credit when it goes out.
    f.name = in ? QStringLiteral("KAS MASUK") : QStringLiteral("KAS KELUAR");
    f.date = date;
    (in ? f.debit : f.credit) = amount;
    f.type = QStringLiteral("KAS");
    f.notes = notes;
    f.contact = contact;
    f.trxid = ref;
    Posting::Entry e;
    e.date = date;
    e.notes = notes;
    e.contact = contact;
    e.docref = ref;
    e.user = QStringLiteral("ADMIN");
    // Money in debits cash 1110 and credits the purpose account; money out reverses this. Entry 5
    // (75,000 out, purpose 5110) becomes Dr 5110 75,000 / Cr 1110 75,000.
    if (in)
        e.lines = {{QStringLiteral("1110"), amount, 0}, {purposeAccount, 0, amount}};
    else
        e.lines = {{purposeAccount, amount, 0}, {QStringLiteral("1110"), 0, amount}};
    // Unlike manual(), this passes the fund row to Post along with the entry, and it sets no
    // category.
    Posting::Post(e, f);
    g.commit();
}

// A manual journal entry of two lines.
void manual(const QDateTime &date, const QString &debitAccount, const QString &creditAccount, Money amount,
            const QString &contact, const QString &ref, const QString &notes)
{
    WriteGuard g;
    Posting::Entry e;
    e.date = date;
    // Every manual entry is filed under category "MAN" and user "MANAGER". The direct insert in
    // rowsDrawnAndPrintedAsRead copies both for its entry 90.
    e.category = QStringLiteral("MAN");
    e.notes = notes;
    e.contact = contact;
    e.docref = ref;
    e.user = QStringLiteral("MANAGER");
    // Two balanced lines: the whole amount is debited to the first account and credited to the
    // second.
    e.lines = {{debitAccount, amount, 0}, {creditAccount, 0, amount}};
    Posting::Post(e);
    g.commit();
}

// A one-line sale of item A1 through the sale's writer.
void sale(const QString &number, const QDate &day, const QString &type, const QString &customer, Money price, Money cost)
{
    SaleInput in;
    in.type = type;
    in.number = number;
    in.station = QStringLiteral("01");
    // The sale is stamped at 10:00 on its day, so on 5 Mar both sales fall after midnight and
    // before any later entry.
    in.date = QDateTime(day, QTime(10, 0));
    in.day = day;
    in.cashier = QStringLiteral("KASIR");
    in.customer = customer;
    // The bill and the paid amount both equal the one line's price, so each sale is fully paid.
    in.bill = price;
    in.paid = price;
    SaleLine l;
    l.itemno = 1;
    l.code = QStringLiteral("A1");
    l.qty = 1;
    l.price = price;
    l.cost = cost;
    l.kind = QStringLiteral("1");
    in.lines << l;
    // The account codes handed to the sale's writer. The kMarchJournal rows show the sale lines
    // landing on 1110 or 1120, 4110, 6110 and 1140.
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    WriteSale(in);
}

// With 10 units at 20,000 this produces entry 2 of the small journal: Dr 1140 / Cr 1110 200,000.
void purchaseFromCash(const QDateTime &date, qlonglong qty, Money unitValue)
{
    TStockChange c;
    c.kind = skPembelian;
    c.source = QStringLiteral("DANA KAS");
    c.goodsid = QStringLiteral("A1");
    c.date = date;
    c.qty = qty;
    c.unitValue = unitValue;
    c.notes = QStringLiteral("PEMBELIAN");
    c.noref = QStringLiteral("PO-01");
    c.contactid = QStringLiteral("1900000");
    c.user = QStringLiteral("ADMIN");
    // This asks the stock writer to post a journal entry as well as the stock change; entry 2
    // exists only because of it.
    c.writeJournal = true;
    WriteGuard g;
    StockChange::Write(c);
    g.commit();
}

void seed()
{
    // Item A1 must exist before any sale or purchase refers to it.
    exec("insert into goods values ('A1','APEL',50000,0,'','1',0)");
    // C001 is an active contact. C002 has status '*', and the cash-bank test still counts it as
    // the deleted contact of entry 5. No contact X999 is inserted, so entry 6 has no contact.
    exec("insert into contacts (contactid, contactname, companyname, status) values "
         "('C001','BUDI','TOKO MAJU',''), ('C002','SITI','',  '*')");
    // Adds a second bank account, 1125, which the journal, ledger and cash-bank tests all rely on.
    exec("insert into accounts_chart values ('1125','SECOND BANK','BANK KEDUA','Yes','')");
}

// The small journal, numbered 1 to 8 in the order written:
//  1  10 Feb  capital paid into the cash box        Dr 1110 / Cr 3110   1,000,000  (1900000)
//  2  15 Feb  stock bought from cash                Dr 1140 / Cr 1110     200,000  (1900000)
//  3   5 Mar  cash sale 01J0000001                  Dr 1110 50,000 ... cost 30,000  (CASH)
//  4   5 Mar  bank sale 01J0000002                  Dr 1120 100,000 ... cost 60,000 (C001)
//  5  12 Mar  expense paid from cash                Dr 5110 / Cr 1110      75,000  (C002, deleted)
//  6  20 Mar  capital paid into the bank (manual)   Dr 1120 / Cr 3110     300,000  (X999, no contact)
//  7   2 Apr  cash sale 01J0000003                  Dr 1110 40,000 ... cost 25,000  (CASH)
//  8  25 Mar  receivable paid into a second bank    Dr 1125 / Cr 1130      20,000  (C001)
void smallJournal()
{
    // Journal numbers follow the order of writing, not the date. Entry 8 (25 Mar) is written after
    // entry 7 (2 Apr), so the March list ends with 00000000008 and has no 00000000007.
    fundEntry(at(2026, 2, 10), true, "3110", 1000000, "1900000", "MODAL-1", "SETORAN MODAL TAMBAH");
    purchaseFromCash(at(2026, 2, 15), 10, 20000);
    sale("01J0000001", QDate(2026, 3, 5), "TUNAI", "CASH", 50000, 30000);
    sale("01J0000002", QDate(2026, 3, 5), "BANK", "C001", 100000, 60000);
    fundEntry(at(2026, 3, 12), false, "5110", 75000, "C002", "BBN-01", "BEBAN OPERASIONAL LISTRIK");
    manual(at(2026, 3, 20), "1120", "3110", 300000, "X999", "MJ-01", "SETORAN MODAL BANK");
    sale("01J0000003", QDate(2026, 4, 2), "TUNAI", "CASH", 40000, 25000);
    manual(at(2026, 3, 25), "1125", "1130", 20000, "C001", "MJ-02", "PELUNASAN PIUTANG");
}

// Each row's cell texts are joined with '|', so an empty cell shows as two bars side by side.
QStringList joined(const KGridRows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.rowTexts(r).join('|');
    return out;
}

// Chooses the period as a user does, through the two calendars (each choice reloads); the
// start is first put far back so that no choice puts it after the end, whatever today is.
void choosePeriod(TLedgerForm *f, const QDate &start, const QDate &end)
{
    // The start is moved back to 2000-01-01 before the end is chosen. The end is chosen before the
    // start so that the start-after-end warning never fires along the way.
    f->CalendarDialog1 = QDate(2000, 1, 1);
    // The scripted answer is given to the next calendar, and the double-click on the end field
    // opens it and reloads.
    Dialogs::Script::answer(end);
    f->edtgl2DblClick();
    Dialogs::Script::answer(start);
    f->edtgl1DblClick();
}

bool previewShown()
{
    // The report preview counts as shown when any recorded modal dialog has the caption
    // "ReportPreview".
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == QLatin1String("modal") && r.caption == QLatin1String("ReportPreview"))
            return true;
    return false;
}

// The expected March journal list. Each entry has a header row (date on the first entry of a day
// only, journal number, description, reference) and then its lines, with credit accounts indented
// by seven spaces. Rows 0–9 are entries 3 and 4, rows 10–12 entry 5, rows 13–15 entry 6 and rows
// 16–18 entry 8. The tests take slices of it by these indexes.
const QStringList kMarchJournal = {
    "3/5/2026|00000000003|PENJUALAN TUNAI |01J0000001||",
    "||1110 LACI UANG KAS||50,000|",
    "||       4110 PENJUALAN|||50,000",
    "||6110 HARGA POKOK PENJUALAN||30,000|",
    "||       1140 PERSEDIAAN|||30,000",
    "|00000000004|PENJUALAN TUNAI |01J0000002||",
    "||1120 BANK||100,000|",
    "||       4110 PENJUALAN|||100,000",
    "||6110 HARGA POKOK PENJUALAN||60,000|",
    "||       1140 PERSEDIAAN|||60,000",
    "3/12/2026|00000000005|BEBAN OPERASIONAL LISTRIK|BBN-01||",
    "||5110 BEBAN OPERASIONAL||75,000|",
    "||       1110 LACI UANG KAS|||75,000",
    "3/20/2026|00000000006|SETORAN MODAL BANK|MJ-01||",
    "||1120 BANK||300,000|",
    "||       3110 MODAL|||300,000",
    "3/25/2026|00000000008|PELUNASAN PIUTANG|MJ-02||",
    "||1125 BANK KEDUA||20,000|",
    "||       1130 PIUTANG USAHA|||20,000",
};

// Removes an account from the chart behind the chart window's back (it refuses accounts in use).
void dropAccount(const QString &code)
{
    // The row is deleted through dmKuvo's sqAll query inside a committed write guard, so journal
    // lines can be left pointing at a code that is no longer in the chart.
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("delete from accounts_chart where acc_no=?"), {code});
    g.commit();
}

} // namespace

class TestLedgers : public QObject
{
    Q_OBJECT
private:
    // One workspace per test. Tests create it themselves, and cleanup releases it after the
    // program stops.
    std::unique_ptr<Workspace> ws;

    // Creates the workspace, seeds the item, contacts and account 1125, starts the program as the
    // given user (MANAGER by default) and writes the eight entries. The dialog records are then
    // cleared so later checks see only what the test itself causes.
    void startWithJournal(const QString &user = QStringLiteral("MANAGER"))
    {
        ws = std::make_unique<Workspace>();
        seed();
        startProgram(*ws, user);
        smallJournal();
        Dialogs::Script::clearRecords();
    }

private slots:
    void init()
    {
        // windowsFitTheScreen measures the windows against this 1366×768 screen.
        Paths::setScreenSize(QSize(1366, 768));
        // Printing to "Struk" and "Laporan" is captured; the print test expects the report to go
        // to "Laporan".
        KPrinter::useCapture({QStringLiteral("Struk"), QStringLiteral("Laporan")});
    }
    void cleanup()
    {
        // The program is stopped first; the workspace is released only after that.
        stopProgram();
        ws.reset();
    }

    void journalList_data();
    void journalList();
    void journalListLeavesOutLinesOfDeletedAccounts();
    void generalLedger_data();
    void generalLedger();
    void cashBankBook_data();
    void cashBankBook();
    void creditSideOpeningsAndNegativeBalance();
    void journalWindowLoadsOnFirstShowOnly();
    void journalWindowDateChecksAndCalendars();
    void journalEntryOpensItsSaleReceipt();
    void printsTheGridAsLastLoaded_data();
    void printsTheGridAsLastLoaded();
    void ledgerTitleStaysAfterAnotherAccountIsTyped();
    void loadsOnlyForTheManager();
    void windowsFitTheScreen();
    void rowsDrawnAndPrintedAsRead_data();
    void rowsDrawnAndPrintedAsRead();
};

void TestLedgers::journalList_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // The March period holds entries 3, 4, 5, 6 and 8. Entry 7 is in April and entries 1 and 2 are
    // in February.
    const QDate m1(2026, 3, 1), m31(2026, 3, 31);
    // The unfiltered March list must match kMarchJournal row for row.
    QTest::newRow("march") << m1 << m31 << QString() << kMarchJournal;
    QTest::newRow("one day: the date on its first entry only")
        << QDate(2026, 3, 5) << QDate(2026, 3, 5) << QString() << kMarchJournal.mid(0, 10);
    QTest::newRow("part of a reference") << m1 << m31 << "01J" << kMarchJournal.mid(0, 10);
    // The lower-case "listrik" still finds entry 5's "BEBAN OPERASIONAL LISTRIK", so the filter
    // ignores case on descriptions.
    QTest::newRow("description, any case") << m1 << m31 << "listrik" << kMarchJournal.mid(10, 3);
    QTest::newRow("journal number") << m1 << m31 << "00000000006" << kMarchJournal.mid(13, 3);
    // Quotes and "or" in the filter are matched as plain characters, and no entry contains them,
    // so the list is empty.
    QTest::newRow("a quote is only text") << m1 << m31 << "O'NEIL' or '1'='1" << QStringList();
    QTest::newRow("nothing in the period") << QDate(2026, 5, 1) << QDate(2026, 5, 31) << QString() << QStringList();
}

void TestLedgers::journalList()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    startWithJournal();
    KGridRows rows;
    // The load runs inside RunAction, whose result must be true. Afterwards no message box may
    // have been raised.
    QVERIFY(RunAction([&] { rows = Ledgers::JournalList(start, end, filter); }));
    QCOMPARE(joined(rows), expected);
    QVERIFY(messages().isEmpty());
}

void TestLedgers::journalListLeavesOutLinesOfDeletedAccounts()
{
    startWithJournal();
    // Becomes entry 9 (journal number 00000000009): Dr 1150 / Cr 1125 5,000 on 28 Mar.
    manual(at(2026, 3, 28), "1150", "1125", 5000, "CASH", "MJ-03", "BELI PERLENGKAPAN");
    dropAccount("1150");
    KGridRows rows;
    // Once 1150 is gone from the chart, its debit line is left out. The header row stays because
    // the 1125 credit line is still there.
    QVERIFY(RunAction([&] { rows = Ledgers::JournalList(QDate(2026, 3, 28), QDate(2026, 3, 28), QString()); }));
    QCOMPARE(joined(rows), QStringList({"3/28/2026|00000000009|BELI PERLENGKAPAN|MJ-03||",
                                        "||       1125 BANK KEDUA|||5,000"}));
    // An entry none of whose lines is in the chart does not appear.
    dropAccount("1125");
    // Once 1125 is dropped as well, the entry has no line left in the chart, so it yields no rows
    // at all.
    QVERIFY(RunAction([&] { rows = Ledgers::JournalList(QDate(2026, 3, 28), QDate(2026, 3, 28), QString()); }));
    QCOMPARE(rows.count(), 0);
}

void TestLedgers::generalLedger_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected");
    const QDate m1(2026, 3, 1), m31(2026, 3, 31);
    // Opening 800,000 is entry 1's 1,000,000 minus entry 2's 200,000. March adds 50,000 and takes
    // 75,000, closing at 775,000. A debit balance shows in the fourth column, a credit balance in
    // the fifth.
    QTest::newRow("cash: debit balances") << "1110" << m1 << m31
                                          << QStringList{"|SALDO AWAL|||800,000|",
                                                         "3/5/2026|PENJUALAN TUNAI |00000000003|01J0000001|50,000|",
                                                         "3/12/2026|BEBAN OPERASIONAL LISTRIK|00000000005|BBN-01||75,000",
                                                         "|SALDO AKHIR|||775,000|"};
    // Entry 1 puts 1,000,000 on the credit side before March, and entry 6 adds 300,000, so the
    // close is 1,300,000 in the credit column.
    QTest::newRow("capital: credit balances") << "3110" << m1 << m31
                                              << QStringList{"|SALDO AWAL||||1,000,000",
                                                             "3/20/2026|SETORAN MODAL BANK|00000000006|MJ-01||300,000",
                                                             "|SALDO AKHIR||||1,300,000"};
    // The purchase leaves 200,000 debit. The two sale costs of 30,000 and 60,000 are credits,
    // giving 200,000 − 90,000 = 110,000.
    QTest::newRow("stock: opening debit, period credits")
        << "1140" << m1 << m31
        << QStringList{"|SALDO AWAL|||200,000|", "3/5/2026|PENJUALAN TUNAI |00000000003|01J0000001||30,000",
                       "3/5/2026|PENJUALAN TUNAI |00000000004|01J0000002||60,000", "|SALDO AKHIR|||110,000|"};
    // April has no 3110 line, so only the opening row appears, carrying March's closing 1,300,000.
    QTest::newRow("no lines in the period: no closing row")
        << "3110" << QDate(2026, 4, 1) << QDate(2026, 4, 30) << QStringList{"|SALDO AWAL||||1,300,000"};
    // A one-day period on 5 Mar still includes entry 3, so 800,000 + 50,000 = 850,000.
    QTest::newRow("a line on the start date is in the period")
        << "1110" << QDate(2026, 3, 5) << QDate(2026, 3, 5)
        << QStringList{"|SALDO AWAL|||800,000|", "3/5/2026|PENJUALAN TUNAI |00000000003|01J0000001|50,000|",
                       "|SALDO AKHIR|||850,000|"};
    // With a start of 31 Mar, the opening counts everything before that day (800,000 + 50,000 −
    // 75,000 = 775,000). No date lies between 31 Mar and 1 Mar, so no line or closing row follows.
    QTest::newRow("start after end: opening before the start only")
        << "1110" << m31 << m1 << QStringList{"|SALDO AWAL|||775,000|"};
    // When debits and credits are equal (here both nothing), both balance columns of the opening
    // row are left blank.
    QTest::newRow("no lines at all: equal sums") << "1150" << m1 << m31 << QStringList{"|SALDO AWAL||||"};
    QTest::newRow("empty account") << "" << m1 << m31 << QStringList{"|SALDO AWAL||||"};
    // The quoted text is looked up as an account code, matches nothing, and gives the same blank
    // opening as an unknown account.
    QTest::newRow("typed account is only text") << "1110' or '1'='1" << m1 << m31 << QStringList{"|SALDO AWAL||||"};
}

void TestLedgers::generalLedger()
{
    QFETCH(QString, account);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);
    startWithJournal();
    KGridRows rows;
    QVERIFY(RunAction([&] { rows = Ledgers::GeneralLedger(account, start, end); }));
    QCOMPARE(joined(rows), expected);
}

void TestLedgers::cashBankBook_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected");
    // Entry 6 (contact X999, not in the contacts) is neither listed nor in an opening balance;
    // entry 5's contact is deleted and still counts; 1130 is no cash or bank account, 1125 is.
    QTest::newRow("march") << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                           << QStringList{"||||SALDO AWAL|800,000||",
                                          "3/5/2026|01J0000001|1110|CASH CASH SALE|PENJUALAN TUNAI |50,000||850,000",
                                          "|01J0000002|1120|C001 BUDI|PENJUALAN TUNAI |100,000||950,000",
                                          "3/12/2026|BBN-01|1110|C002 SITI|BEBAN OPERASIONAL LISTRIK||75,000|875,000",
                                          "3/25/2026|MJ-02|1125|C001 BUDI|PELUNASAN PIUTANG|20,000||895,000"};
    // April's opening is March's 895,000. Entry 6 is still excluded, so entry 7's 40,000 brings
    // the balance to 935,000.
    QTest::newRow("april") << QDate(2026, 4, 1) << QDate(2026, 4, 30)
                           << QStringList{"||||SALDO AWAL|895,000||",
                                          "4/2/2026|01J0000003|1110|CASH CASH SALE|PENJUALAN TUNAI |40,000||935,000"};
    // Nothing is posted in May, so only the opening row appears, carrying April's close of
    // 935,000.
    QTest::newRow("nothing in the period") << QDate(2026, 5, 1) << QDate(2026, 5, 31)
                                           << QStringList{"||||SALDO AWAL|935,000||"};
}

void TestLedgers::cashBankBook()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);
    startWithJournal();
    KGridRows rows;
    // Each cash-bank row holds the date (first row of a day only), reference, account, contact,
    // description, debit, credit and a running balance. The balance is kept across all cash and
    // bank accounts together: 800,000 + 50,000 = 850,000, then + 100,000 on 1120 = 950,000, and so
    // on.
    QVERIFY(RunAction([&] { rows = Ledgers::CashBankBook(start, end); }));
    QCOMPARE(joined(rows), expected);
}

void TestLedgers::creditSideOpeningsAndNegativeBalance()
{
    // No seed here: contacts C001 and C002 and account 1125 do not exist, and journal numbers
    // start at 1 with the January entries.
    ws = std::make_unique<Workspace>();
    startProgram(*ws, "MANAGER");
    // Before February the cash account took in 200 and paid out 500.
    manual(at(2026, 1, 10), "1110", "3110", 200, "CASH", "A", "MODAL");
    // Cash took in 200 and paid out 500 in January, so at 1 Feb it stands at −300. Both the ledger
    // and the book show this as 300 on the credit side.
    manual(at(2026, 1, 11), "5110", "1110", 500, "CASH", "B", "BEBAN JANUARI");
    manual(at(2026, 2, 3), "1110", "4110", 1000, "CASH", "C", "PENDAPATAN");
    manual(at(2026, 2, 4), "5110", "1110", 200, "CASH", "D", "BEBAN KAS");
    manual(at(2026, 2, 5), "5110", "1120", 1500, "CASH", "E", "BEBAN BANK");
    const QDate f1(2026, 2, 1), f28(2026, 2, 28);
    KGridRows gl, kb;
    QVERIFY(RunAction([&] {
        gl = Ledgers::GeneralLedger("1110", f1, f28);
        kb = Ledgers::CashBankBook(f1, f28);
    }));
    // Opening credit 300, then debits 1,000 and credits 200: closes on the debit side.
    QCOMPARE(joined(gl), QStringList({"|SALDO AWAL||||300", "2/3/2026|PENDAPATAN|00000000003|C|1,000|",
                                      "2/4/2026|BEBAN KAS|00000000004|D||200", "|SALDO AKHIR|||500|"}));
    // The book starts at a credit of 300. It then runs 700 and 500 on cash, and entry E's 1,500
    // out of bank 1120 takes the combined balance to −1,000, printed with a minus sign.
    QCOMPARE(joined(kb), QStringList({"||||SALDO AWAL||300|", "2/3/2026|C|1110|CASH CASH SALE|PENDAPATAN|1,000||700",
                                      "2/4/2026|D|1110|CASH CASH SALE|BEBAN KAS||200|500",
                                      "2/5/2026|E|1120|CASH CASH SALE|BEBAN BANK||1,500|-1,000"}));
}

void TestLedgers::journalWindowLoadsOnFirstShowOnly()
{
    ws = std::make_unique<Workspace>();
    startProgram(*ws, "MANAGER");
    // Entries are dated today and yesterday, so the first list shows which period the window opens
    // with.
    const QDateTime today = QDate::currentDate().startOfDay();
    manual(today, "1110", "3110", 1000, "CASH", "R1", "PERTAMA");
    manual(today.addDays(-1), "1110", "3110", 7000, "CASH", "R0", "KEMARIN");
    // The first showing loads only today's entry. Yesterday's 7,000 entry is not listed, so the
    // window opens on today's date alone.
    FormMain->menuJurnalClick();
    QVERIFY(FormAccJurnal->isVisible());
    // Dates are shown month/day/year without leading zeros, e.g. 3/5/2026.
    const QString day = QStringLiteral("%1/%2/%3").arg(QDate::currentDate().month()).arg(QDate::currentDate().day()).arg(QDate::currentDate().year());
    const QStringList first = {day + "|00000000001|PERTAMA|R1||", "||1110 LACI UANG KAS||1,000|",
                               "||       3110 MODAL|||1,000"};
    QCOMPARE(gridRows(FormAccJurnal->sgridData), first);
    // The noopen label reads "opened" after the first show.
    QCOMPARE(FormAccJurnal->noopen->text(), QStringLiteral("opened"));
    // Shown again later: the list stays as it was.
    manual(today, "1120", "3110", 2000, "CASH", "R2", "KEDUA");
    // The window is hidden and shown again after R2 is written, and the old list stays. Only
    // "Buka" reloads it: two entries of three rows each plus the header row.
    FormAccJurnal->hide();
    FormMain->menuJurnalClick();
    QCOMPARE(gridRows(FormAccJurnal->sgridData), first);
    FormAccJurnal->bbtnBuka->click();
    QCOMPARE(FormAccJurnal->sgridData->RowCount(), 1 + 6);
}

void TestLedgers::journalWindowDateChecksAndCalendars()
{
    startWithJournal();
    TFormAccJurnal *f = FormAccJurnal;
    choosePeriod(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The date fields show the chosen days in the same month/day/year form as the grid.
    QCOMPARE(f->edtgl1->text(), QStringLiteral("3/1/2026"));
    QCOMPARE(f->edtgl2->text(), QStringLiteral("3/31/2026"));
    QCOMPARE(gridRows(f->sgridData), kMarchJournal);
    // The filter takes effect on "Buka".
    f->edFilter->setText("MJ-0");
    // RowCount includes the grid's header row, hence the 1 +. The filter has been typed but the
    // list has not been reloaded yet.
    QCOMPARE(f->sgridData->RowCount(), 1 + kMarchJournal.size());
    f->bbtnBuka->click();
    // "MJ-0" matches the references MJ-01 and MJ-02, leaving entries 6 and 8 (rows 13 on).
    QCOMPARE(gridRows(f->sgridData), kMarchJournal.mid(13));
    // A start after the end is refused and the list stays.
    Dialogs::Script::answer(QDate(2026, 4, 1));
    // Choosing 1 Apr as the start while the end is 31 Mar raises the warning and does not reload.
    f->edtgl1DblClick();
    QCOMPARE(messages(), QStringList({"Peringatan|Tanggal awal harus lebih kecil dari tanggal akhir"}));
    QCOMPARE(gridRows(f->sgridData), kMarchJournal.mid(13));
    // Cancel keeps the calendar's date and loads nothing.
    Dialogs::Script::clearRecords();
    // An empty answer stands for Cancel. The end calendar keeps 31 Mar, the field is unchanged and
    // no message is raised.
    Dialogs::Script::answer(QVariant());
    f->edtgl2DblClick();
    QCOMPARE(f->CalendarDialog2, QDate(2026, 3, 31));
    QCOMPARE(f->edtgl2->text(), QStringLiteral("3/31/2026"));
    QVERIFY(messages().isEmpty());
}

void TestLedgers::journalEntryOpensItsSaleReceipt()
{
    startWithJournal();
    TFormAccJurnal *f = FormAccJurnal;
    f->edFilter->setText("01J0000002");
    choosePeriod(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Only sale 01J0000002 matches: its header row and four lines, plus the grid's header row.
    QCOMPARE(f->sgridData->RowCount(), 1 + 5);
    KStringGrid *g = f->sgridData;
    // As the mouse gives it: the first click of the two makes the row current.
    auto doubleClick = [g](int row) {
        // The row argument counts the grid's header row, so it is mapped to model row row − 1. The
        // click lands in column 1.
        const QPoint at = g->visualRect(g->model()->index(row - 1, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    // A line row opens nothing.
    f->show();
    // The window is shown before the clicks are sent to the grid's viewport. Row 2 is the entry's
    // first line row, and double-clicking it opens nothing.
    doubleClick(2);
    QVERIFY(!FormNotaTransaksi->isVisible());
    // Row 1 is the entry's header row. Its reference is a sale number, so the receipt window opens
    // on that sale.
    doubleClick(1);
    QVERIFY(FormNotaTransaksi->isVisible());
    QCOMPARE(FormNotaTransaksi->edtNumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormNotaTransaksi->NotaNumber(), QStringLiteral("01J0000002"));
    QVERIFY(FormNotaTransaksi->MemoData->toPlainText().contains("01J0000002"));
    // A reference that is no sale shows nothing and asks nothing.
    FormNotaTransaksi->hide();
    // Entry 5's reference BBN-01 names no sale. Double-clicking its header row opens no receipt
    // and raises no message.
    f->edFilter->setText("BBN-01");
    f->bbtnBukaClick();
    doubleClick(1);
    QVERIFY(!FormNotaTransaksi->isVisible());
    QVERIFY(messages().isEmpty());
}

void TestLedgers::printsTheGridAsLastLoaded_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("objects"); // data band objects whose columns are compared
    QTest::addColumn<QList<QStringList>>("columns");
    // Each list in columns holds one printed field's texts down the data rows. For the journal
    // these are entries 6 and 8, each as a header row and two line rows.
    QTest::newRow("journal") << "FormAccJurnal" << "JURNAL ENTRI PERIODE 3/20/2026 s/d 3/25/2026"
                             << QStringList{"memo11", "memo12", "memo13", "memo14", "memo15", "memo16"}
                             << QList<QStringList>{{"3/20/2026", "", "", "3/25/2026", "", ""},
                                                   {"00000000006", "", "", "00000000008", "", ""},
                                                   {"SETORAN MODAL BANK", "1120 BANK", "3110 MODAL", "PELUNASAN PIUTANG",
                                                    "1125 BANK KEDUA", "1130 PIUTANG USAHA"},
                                                   {"MJ-01", "", "", "MJ-02", "", ""},
                                                   {"", "300,000", "", "", "20,000", ""},
                                                   {"", "", "300,000", "", "", "20,000"}};
    // Ledger for 1120 from 20 to 25 Mar. Opening 100,000 comes from sale 01J0000002 on 5 Mar;
    // entry 6 adds 300,000, closing at 400,000.
    QTest::newRow("general ledger") << "FormAccGL" << "BUKU BESAR  PERIODE 3/20/2026 s/d 3/25/2026"
                                    << QStringList{"memo11", "memo12", "memo13", "memo14", "memo15", "memo16"}
                                    << QList<QStringList>{{"", "3/20/2026", ""},
                                                          {"SALDO AWAL", "SETORAN MODAL BANK", "SALDO AKHIR"},
                                                          {"", "00000000006", ""},
                                                          {"", "MJ-01", ""},
                                                          {"100,000", "300,000", "400,000"},
                                                          {"", "", ""}};
    // Reference and contact are not printed; mdsRef carries the running balance.
    QTest::newRow("cash-bank book") << "FormAccKasBank" << "CATATAN KAS BANK 3/20/2026 s/d 3/25/2026"
                                    << QStringList{"memo11", "memo12", "memo13", "memo14", "memo15", "memo16"}
                                    << QList<QStringList>{{"", "3/25/2026"},
                                                          {"", "1125"},
                                                          {"SALDO AWAL", "PELUNASAN PIUTANG"},
                                                          {"875,000", "20,000"},
                                                          {"", ""},
                                                          {"", "895,000"}};
}

void TestLedgers::printsTheGridAsLastLoaded()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, objects);
    QFETCH(QList<QStringList>, columns);
    startWithJournal();
    FormAppSeting->edCompanyName->setText("TOKO MAJU");
    FormAppSeting->edCompanyAddress->setText("JL. MERDEKA 1");
    FormAppSeting->edCompanyInfo3->setText("TELP 123");
    FormAppSeting->cbxPrinter->setCurrentIndex(1);
    auto *f = qobject_cast<TLedgerForm *>(Named::window(window));
    QVERIFY(f);
    // Nothing loaded yet.
    f->bbtnCetakClick();
    // Printing before any load only warns and shows no preview.
    QCOMPARE(messages(), QStringList({"Peringatan|Silahkan memuat ulang data anda"}));
    QVERIFY(!previewShown());
    Dialogs::Script::clearRecords();

    if (auto *gl = qobject_cast<TFormAccGL *>(f))
        gl->edacc_no->setText("1120");
    choosePeriod(f, QDate(2026, 3, 20), QDate(2026, 3, 25));
    f->bbtnCetakClick();
    QVERIFY(f->frReport1);
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO MAJU"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA 1"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP 123"));
    // The three company fields set above head the report, and memo10 holds the window's title with
    // the period.
    QCOMPARE(doc.text("memo10"), title);
    for (int i = 0; i < objects.size(); ++i)
        QCOMPARE(doc.column(objects[i]).replaceInStrings(QRegularExpression("^ +"), QString()), columns[i]);
    QVERIFY(previewShown());
    // The printer selected in the settings (index 1) must resolve to the captured "Laporan"
    // printer.
    QCOMPARE(Printer().printerName(), QStringLiteral("Laporan"));
    QCOMPARE(doc.find("BUDI").page, -1);
    QVERIFY(messages().isEmpty());

    // A commit elsewhere closed the loaded result: the grid stays, the print asks for a load.
    const QStringList shown = gridRows(f->sgridData);
    // Writing another entry leaves the loaded grid unchanged on screen.
    manual(at(2026, 3, 21), "1110", "3110", 1, "CASH", "Z", "LAIN");
    QCOMPARE(gridRows(f->sgridData), shown);
    // The report object is deleted and cleared so that only a fresh print could create one. The
    // print must instead warn and leave it null.
    delete f->frReport1;
    f->frReport1 = nullptr;
    f->bbtnCetakClick();
    QCOMPARE(messages(), QStringList({"Peringatan|Silahkan memuat ulang data anda"}));
    QVERIFY(!f->frReport1);
}

void TestLedgers::ledgerTitleStaysAfterAnotherAccountIsTyped()
{
    startWithJournal();
    TFormAccGL *f = FormAccGL;
    FormMain->menuBukuBesarClick();
    QVERIFY(f->isVisible());
    // The window opens with only its header row, before any account or period is chosen.
    QCOMPARE(f->sgridData->RowCount(), 1); // it opens empty
    choosePeriod(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The account field's double-click opens the picker for the ledger.
    QTest::mouseDClick(f->edacc_no, Qt::LeftButton);
    // Double-clicking the account field opens the account list with caller id "generalledger",
    // where an account can be picked but the data cannot be edited.
    QVERIFY(FormDaftarAkun->isVisible());
    QCOMPARE(FormDaftarAkun->edCallerID->text(), QStringLiteral("generalledger"));
    QVERIFY(FormDaftarAkun->MenuPilih->isEnabled());
    QVERIFY(!FormDaftarAkun->DataEnabled());
    QVERIFY(FormDaftarAkun->GotoAccount("3110"));
    FormDaftarAkun->MenuPilihClick();
    // Picking 3110 sets the title from the picked account and loads it. Cell (5,1) is the opening
    // credit of 1,000,000, and the rows are opening, entry 6 and closing.
    QCOMPARE(f->PanelTitle->text(), QStringLiteral("3110 / MODAL"));
    QCOMPARE(f->sgridData->Cells(5, 1), QStringLiteral("1,000,000"));
    QCOMPARE(f->sgridData->RowCount(), 1 + 3);
    // A typed account loads on "Buka" and keeps the title of the account last picked.
    f->edacc_no->setText("1120");
    // A typed 1120 is loaded but does not change the title. Its opening is blank because nothing
    // reached 1120 before March; entries 4 and 6 then close at 400,000.
    f->bbtnBuka->click();
    QCOMPARE(f->PanelTitle->text(), QStringLiteral("3110 / MODAL"));
    QCOMPARE(gridRows(f->sgridData),
             QStringList({"|SALDO AWAL||||", "3/5/2026|PENJUALAN TUNAI |00000000004|01J0000002|100,000|",
                          "3/20/2026|SETORAN MODAL BANK|00000000006|MJ-01|300,000|", "|SALDO AKHIR|||400,000|"}));
    // Amount columns are drawn right-aligned, the others left.
    const QAbstractItemModel *m = f->sgridData->model();
    // Column 4 (debit amount) must be right-aligned, column 1 (date) left-aligned.
    QCOMPARE(m->index(1, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(m->index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestLedgers::loadsOnlyForTheManager()
{
    startWithJournal("ADMIN");
    // A non-manager gets one warning per load attempt, and neither window's query is opened.
    FormAccKasBank->bbtnBukaClick();
    FormAccGL->bbtnBukaClick();
    QCOMPARE(messages(), QStringList({"Peringatan|Diperlukan pengaturan akses terbatas",
                                      "Peringatan|Diperlukan pengaturan akses terbatas"}));
    QVERIFY(!dmKuvo->sqAccKasBank->Active());
    QVERIFY(!dmKuvo->sqAccGL->Active());
}

void TestLedgers::windowsFitTheScreen()
{
    ws = std::make_unique<Workspace>();
    startProgram(*ws, "MANAGER");
    // Each of the three ledger windows is checked in turn.
    for (TLedgerForm *f : {static_cast<TLedgerForm *>(FormAccJurnal), static_cast<TLedgerForm *>(FormAccGL),
                           static_cast<TLedgerForm *>(FormAccKasBank)}) {
        f->show();
        // The window must fit within 1366 wide and 700 high on the 1366×768 screen.
        QVERIFY2(f->width() <= 1366 && f->height() <= 700, qPrintable(f->objectName()));
        QVERIFY2(f->minimumSizeHint().width() <= f->width(), qPrintable(f->objectName()));
        // The widest column takes the room the others leave: all columns stand inside the window.
        auto columns = [f] {
            // Sums the width of every grid column.
            int total = 0;
            for (int c = 0; c < f->sgridData->model()->columnCount(); ++c)
                total += f->sgridData->columnWidth(c);
            return total;
        };
        // The columns together take the window width less 26, and still do after the window is
        // widened by 100. The print button must also stay within that width.
        QCOMPARE(columns(), f->width() - 26);
        f->resize(f->width() + 100, f->height());
        QCOMPARE(columns(), f->width() - 26);
        QVERIFY(f->bbtnCetak->geometry().right() <= f->width() - 26);
    }
}

// The rows are kept as numbers and shared texts and made into strings only when drawn or
// printed: texts beyond ASCII, one repeated on the next entry and one that begins like it, an
// empty reference, a day ending a second before midnight, and an older file's entry dated by
// text, drawn and printed as the books hold them. Columns: window, account (ledger only), rows
// as drawn, and the printed field that carries the grid's description column.
const QString kNotes = QStringLiteral("KOPI \u201cSUSU\u201d \u2013 50% \u00c9CLAIR");

void TestLedgers::rowsDrawnAndPrintedAsRead_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("printField");
    QTest::addColumn<int>("printColumn");
    // Entry 90 is written straight into the tables with a text date of 08:00 on 6 Mar, so it
    // follows entry 3 (midnight) on that day. Entry 2 at 23:59:59 stays on 5 Mar. Entry 3 has an
    // empty reference and the description KOPI, the first word of kNotes.
    QTest::newRow("journal") << "FormAccJurnal" << ""
                             << QStringList{"3/5/2026|00000000001|" + kNotes + "|R-1||",
                                            "||1110 LACI UANG KAS||1,000|",
                                            "||       4110 PENJUALAN|||1,000",
                                            "|00000000002|" + kNotes + "|R-2||",
                                            "||1110 LACI UANG KAS||2,000|",
                                            "||       4110 PENJUALAN|||2,000",
                                            "3/6/2026|00000000003|KOPI|||",
                                            "||5110 BEBAN OPERASIONAL||500|",
                                            "||       1110 LACI UANG KAS|||500",
                                            "|00000000090|" + kNotes + "|R-3||",
                                            "||1110 LACI UANG KAS||300|",
                                            "||       4110 PENJUALAN|||300",
                                            "3/7/2026|00000000004|\u00c9CLAIR|R-4||",
                                            "||5110 BEBAN OPERASIONAL||700|",
                                            "||       1120 BANK|||700"}
                             << "mdsDeksripsi" << int(Ledgers::jcDeskripsi);
    // Cash 1110 from an empty opening: 1,000 + 2,000 − 500 + 300 = 2,800.
    QTest::newRow("general ledger") << "FormAccGL" << "1110"
                                    << QStringList{"|SALDO AWAL||||",
                                                   "3/5/2026|" + kNotes + "|00000000001|R-1|1,000|",
                                                   "3/5/2026|" + kNotes + "|00000000002|R-2|2,000|",
                                                   "3/6/2026|KOPI|00000000003|||500",
                                                   "3/6/2026|" + kNotes + "|00000000090|R-3|300|",
                                                   "|SALDO AKHIR|||2,800|"}
                                    << "mdsKeterangan" << int(Ledgers::glKeterangan);
    // The book runs cash 1,000, 3,000, 2,500 and 2,800, and then the 700 out of bank 1120 brings
    // it to 2,100.
    QTest::newRow("cash-bank book") << "FormAccKasBank" << ""
                                    << QStringList{"||||SALDO AWAL|||",
                                                   "3/5/2026|R-1|1110|CASH CASH SALE|" + kNotes + "|1,000||1,000",
                                                   "|R-2|1110|C001 BUDI|" + kNotes + "|2,000||3,000",
                                                   "3/6/2026||1110|CASH CASH SALE|KOPI||500|2,500",
                                                   "|R-3|1110|CASH CASH SALE|" + kNotes + "|300||2,800",
                                                   "3/7/2026|R-4|1120|C001 BUDI|\u00c9CLAIR||700|2,100"}
                                    << "mdsDeksripsi" << int(Ledgers::kbKeterangan);
}

void TestLedgers::rowsDrawnAndPrintedAsRead()
{
    QFETCH(QString, window);
    QFETCH(QString, account);
    QFETCH(QStringList, expected);
    QFETCH(QString, printField);
    QFETCH(int, printColumn);
    ws = std::make_unique<Workspace>();
    seed();
    startProgram(*ws, "MANAGER");
    // The two 5 Mar entries differ only in time, contact and reference; both carry kNotes.
    manual(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "1110", "4110", 1000, "CASH", "R-1", kNotes);
    manual(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), "1110", "4110", 2000, "C001", "R-2", kNotes);
    manual(at(2026, 3, 6), "5110", "1110", 500, "CASH", "", "KOPI");
    manual(QDateTime(QDate(2026, 3, 7), QTime(10, 0)), "5110", "1120", 700, "C001", "R-4", QStringLiteral("\u00c9CLAIR"));
    // The description is passed as a bound value, so its non-ASCII characters are stored as given.
    exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
         "values ('00000000090', '2026-03-06 08:00:00', 'MAN', ?, 'CASH', 'R-3', 'MANAGER', 'OK')",
         {kNotes});
    // The two lines of entry 90: 300 debited to 1110 and 300 credited to 4110.
    exec("insert into journal_itm values ('00000000090', 1, '1110', 300, 0), ('00000000090', 2, '4110', 0, 300)");

    auto *f = qobject_cast<TLedgerForm *>(Named::window(window));
    QVERIFY(f);
    if (auto *gl = qobject_cast<TFormAccGL *>(f))
        gl->edacc_no->setText(account);
    choosePeriod(f, QDate(2026, 3, 5), QDate(2026, 3, 7));
    QCOMPARE(gridRows(f->sgridData), expected);
    // As the print copies them.
    f->bbtnCetakClick();
    QVERIFY(previewShown());
    // The print copies one dataset row per drawn row. The given field must match the text of the
    // matching drawn column, split out of the expected row at printColumn.
    QCOMPARE(f->MemDataset1.rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(f->MemDataset1.text(r, printField), expected[r].split('|').at(printColumn));
    QVERIFY(messages().isEmpty());
}

QTEST_MAIN(TestLedgers)
#include "test_ledgers.moc"
