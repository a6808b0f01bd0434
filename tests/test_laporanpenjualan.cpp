// The daily sales report and the cancellation of a sale: the rows and totals of a day, its
// filters and print, and every row a cancellation changes or keeps, with each refusal.
#include "support/kuvotest.h"

#include "accounting/posting.h"
#include "core/appseting.h"
#include "core/dates.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "sales/laporanpenjualan.h"
#include "sales/notatransaksi.h"
#include "sales/simpanbayar.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

using namespace KuvoTest;
using F = TFormLaporanPenjualan;

namespace {

// The day every seeded sale is built around; tests also open the day after it, the day before it
// and a day five later that holds no sales.
const QDate kDay(2026, 3, 14);

// Writes the three goods straight into the database before the program starts: A1 at 10,000, J1 at
// 5,000 and C1 at 3,333.
void seedItems()
{
    exec("insert into goods values ('A1','APEL',10000,10,'','1',0),('J1','JASA PASANG',5000,0,'','0',0),"
         "('C1','COKLAT',3333,10,'','1',0)");
    // What item creation writes: lines without a header.
    exec("insert into transact_item values ('0000000000',1,'A1',0,0,0,'','',0),('0000000000',2,'C1',0,0,0,'','',0)");
}

// Fills a SaleLine field by field from positional values; the cost and the line note may be left
// out.
SaleLine line(int itemno, const QString &code, qint64 qty, double price, int discount, const QString &kind,
              double cost = 0, const QString &note = QString())
{
    SaleLine l;
    l.itemno = itemno;
    l.code = code;
    l.qty = qty;
    l.price = price;
    l.discount = discount;
    l.kind = kind;
    l.cost = cost;
    l.note = note;
    return l;
}

// A sale as the payment window stores it; the bill is worked out here from the lines.
void sale(const QString &number, const QDateTime &when, const QString &type, double paid, const QString &cashier,
          const QList<SaleLine> &lines, double extraDiscount = 0, bool delivered = false)
{
    SaleInput in;
    in.type = type;
    in.number = number;
    in.station = "01";
    in.date = when;
    in.day = when.date();
    in.cashier = cashier;
    in.customer = "CASH";
    in.extraDiscount = extraDiscount;
    in.lines = lines;
    // The bill starts at minus the extra discount, and each line adds its quantity times price
    // less its percentage discount. For apples(2) with an extra 1,000: 2 x 10,000 = 20,000 less 10
    // % is 18,000, plus 5,000 for the service makes 23,000, and 22,000 once the 1,000 is taken
    // off.
    double bill = -extraDiscount;
    for (const SaleLine &l : lines)
        bill += l.qty * l.price - l.qty * l.price * l.discount / 100.0;
    in.bill = bill;
    in.paid = paid;
    in.note = "CATATAN BAYAR";
    in.salesperson = "ANI";
    in.receiptNote = {"TERIMA KASIH"};
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    // Only a delivered sale gets shipping details, dated the day after the sale; the cancellation
    // tests expect these names and the phone to be blanked afterwards.
    if (delivered) {
        in.delivered = true;
        in.shipDate = when.date().addDays(1);
        in.shipName = "BUDI";
        in.shipAddress = "JL. MAWAR 5";
        in.shipPhone = "08123";
        in.shipNote = "SORE";
    }
    WriteSale(in);
}

// Goods and a service with a line discount and an extra discount: subtotal 9,000 x apples + 5,000.
QList<SaleLine> apples(qint64 qty)
{
    // The service line always has quantity 1, so apples(n) counts n + 1 items; apples(2) shows 3
    // in the item column.
    return {line(1, "A1", qty, 10000, 10, "1", 7000, "MERAH"), line(2, "J1", 1, 5000, 0, "0")};
}

// Joins a day and a clock time into one date-time, so each seeded sale can sit on an exact second.
QDateTime at(const QDate &d, int h, int m, int s)
{
    return QDateTime(d, QTime(h, m, s));
}

// Runs a statement through the program's own connection, committed.
void programExec(const QString &sql, const QVariantList &params = {})
{
    // The statement runs inside a write guard and is committed before the guard ends, so the
    // program's later reads see it.
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, sql, params);
    g.commit();
}

// The busy day: cash, bank and credit sales, one later cancelled, one in the last minute;
// around it sales of the neighbouring days and a header without lines. Stored by the running
// program, after seedItems.
void seedDay()
{
    // Sale 1 is paid 25,000 on a 22,000 bill, and only the bill reaches the totals. Sale 4 is the
    // one some tests cancel. Sale 5, at 23:59:30, checks that a 23:59 end hour keeps its whole
    // last minute. Sales 6 and 7 lie just past the day's two edges and must never be listed.
    sale("01J0000001", at(kDay, 8, 0, 10), "TUNAI", 25000, "KASIR", apples(2), 1000);
    // 3,333 less 10 % makes 3,000 in the report's whole-number arithmetic.
    sale("01J0000002", at(kDay, 8, 0, 59), "BANK", 3000, "ADMIN", {line(1, "C1", 1, 3333, 10, "1", 2000)});
    sale("01J0000003", at(kDay, 12, 30, 0), "TERMIN", 5000, "KASIR", apples(1), 1000);
    sale("01J0000004", at(kDay, 17, 45, 0), "TUNAI", 31000, "MANAGER", apples(3), 1000);
    sale("01J0000005", at(kDay, 23, 59, 30), "TUNAI", 5000, "KASIR", {line(1, "J1", 1, 5000, 0, "0")});
    sale("01J0000006", at(kDay.addDays(1), 0, 0, 0), "TUNAI", 5000, "KASIR", {line(1, "J1", 1, 5000, 0, "0")});
    sale("01J0000007", at(kDay.addDays(-1), 23, 59, 59), "TUNAI", 5000, "KASIR", {line(1, "J1", 1, 5000, 0, "0")});
    // This header goes in through the program's connection with its time converted by
    // Dates::toJulian. It has no lines, and the day's list never shows it: five sales are listed,
    // not six.
    programExec("insert into transact_hdr values ('01J0000008', ?, 'KASIR', 'TUNAI', 0, 0, '', '', 'CASH', 0)",
         {Dates::toJulian(at(kDay, 12, 0, 0))}); // no lines
}

F *form()
{
    // Returns the single form instance that all the helpers below act on.
    return FormLaporanPenjualan;
}

// The day chosen in the calendar, which loads the list.
void openDay(const QDate &d)
{
    // The answer is queued before the double-click, so the calendar dialog the click opens returns
    // d at once. The choice loads the list.
    Dialogs::Script::answer(d);
    form()->edtgl1DblClick();
}

QString cell(int row, int col)
{
    // A cell that was never filled reads as an empty string rather than a null pointer.
    const QTableWidgetItem *it = form()->sgridData->item(row, col);
    return it ? it->text() : QString();
}

QStringList listed()
{
    QStringList out;
    // Starts at row 1 because row 0 holds the column titles.
    for (int r = 1; r < form()->sgridData->rowCount(); ++r)
        out << cell(r, F::colNomor);
    return out;
}

QString gridRow(int row)
{
    QStringList cells;
    for (int c = 0; c < F::colCount; ++c)
        cells << cell(row, c);
    return cells.join('|');
}

QString totals()
{
    F *f = form();
    // Five totals in fixed order: sales counted, items, cash, bank and credit.
    return QStringList{f->edJmlTrx->text(), f->edTotalItem->text(), f->edTotalTunai->text(), f->edTotalBank->text(),
                       f->edTotalTermin->text()}
        .join('|');
}

void select(const QString &number)
{
    // Moves the grid's current cell to the row with this number. With no match the selection stays
    // where it was, and with duplicates the last match wins.
    for (int r = 1; r < form()->sgridData->rowCount(); ++r)
        if (cell(r, F::colNomor) == number)
            form()->sgridData->setCurrentCell(r, F::colNomor);
}

// The cancellation as the manager runs it from the list: reason typed, question answered.
void cancelFromList(const QString &number, const QVariant &reason, bool yes = true)
{
    // Answers are used in the order they are queued: the reason for the text prompt first, then
    // yes or no for the confirmation.
    select(number);
    Dialogs::Script::answer(reason);
    Dialogs::Script::answer(yes);
    form()->MenuBatalkanTransaksiClick();
}

// Every row of every table a sale writes, in a stable order.
QStringList everything()
{
    QStringList out;
    // Each table's name goes in ahead of its rows, read in rowid order, so comparing two snapshots
    // reveals a change in any table, including a row added or removed.
    for (const char *t : {"transact_hdr", "transact_item", "transact_strknote", "danaku", "pengiriman", "journal_hdr",
                          "journal_itm", "transact_sales"})
        out << QString::fromLatin1(t) << table(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(t)));
    return out;
}

QStringList logFiles(const Workspace &ws)
{
    // The workspace's Log folder holds the receipt copies that cancellations make. Sorting by name
    // puts them in order of their time stamps.
    return QDir(ws.workFile("Log")).entryList(QDir::Files, QDir::Name);
}

// The save numbers a sale itself; a number no save would give is put in afterwards.
void renumber(const QString &from, const QString &to)
{
    // The statements bind ?1 to the old number and ?2 to the new one. The fund row's note is
    // rebuilt as "Penjualan No." plus the new number, so it stays as the save would have written
    // it.
    for (const char *sql : {"update transact_hdr set tnumber=?2 where tnumber=?1",
                            "update transact_item set tnumber=?2 where tnumber=?1",
                            "update transact_strknote set tnumber=?2 where tnumber=?1",
                            "update transact_sales set tnumber=?2 where tnumber=?1",
                            "update pengiriman set tnumber=?2 where tnumber=?1",
                            "update danaku set trxid=?2, notes='Penjualan No.'||?2 where trxid=?1",
                            "update journal_hdr set docref_no=?2 where docref_no=?1"})
        programExec(QString::fromLatin1(sql), {from, to});
}

// A later fund entry collecting an instalment of the sale, with the sale number as its
// reference (and, as a user may type it, the sale's own note), and its journal entry.
void instalment(const QString &number)
{
    // Posts a fund row with 7,000 debit and a balanced two-line journal entry seven days later. In
    // the cancellation cases this becomes entry 00000000002 and the row instalmentRow. Both carry
    // the sale's number, yet the cancellation must leave them as they are.
    WriteGuard g;
    Posting::Fund f;
    f.name = "KAS MASUK";
    f.date = at(kDay.addDays(7), 10, 0, 0);
    f.debit = 7000;
    f.type = "KAS";
    f.notes = "Penjualan No." + number;
    f.contact = "CASH";
    f.trxid = number;
    Posting::Entry e;
    e.date = kDay.addDays(7).startOfDay();
    e.notes = "ANGSURAN";
    e.contact = "CASH";
    e.docref = number;
    e.user = "ADMIN";
    e.lines = {{"1110", 7000, 0}, {"1130", 0, 7000}};
    Posting::Post(e, f);
    g.commit();
}

} // namespace

class TestLaporanPenjualan : public QObject
{
    Q_OBJECT
private slots:
    // Each test row starts at a 1366 x 768 screen with the printers "Struk" and "Laporan"
    // captured. The first-show test checks that the form fits within this width and a height of
    // 700.
    void init()
    {
        Paths::setScreenSize(QSize(1366, 768));
        KPrinter::useCapture({"Struk", "Laporan"});
    }
    // Stopping the program after every row, together with the fresh Workspace each test makes,
    // keeps rows from seeing each other's data.
    void cleanup() { stopProgram(); }

    void dayRowsAndTotals();
    void filters_data();
    void filters();
    void hourThatIsNoTimeStopsTheLoad_data();
    void hourThatIsNoTimeStopsTheLoad();
    void hourAndOperatorEntry();
    void firstShowLoadsOnceAndRoleSetsTheFilters_data();
    void firstShowLoadsOnceAndRoleSetsTheFilters();
    void rowOpensReceiptOrInvoice();
    void printsItsOwnLoadOnly();
    void printTitle_data();
    void printTitle();
    void cancellation_data();
    void cancellation();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void numberUnfitForAFileNameIsCancelledToo_data();
    void numberUnfitForAFileNameIsCancelledToo();
    void reasonOfFourIsAcceptedAndCapitalised_data();
    void reasonOfFourIsAcceptedAndCapitalised();
    void cancellingAgainOverwritesTheReason();
    void failedCancellationLeavesTheSaleWhole();
};

// Checks the day's rows and totals, with sale 4 cancelled beforehand through
// DailySales::CancelSale directly, so no prompt or question is involved.
void TestLaporanPenjualan::dayRowsAndTotals()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    seedDay();
    DailySales::CancelSale("01J0000004", "SALAH INPUT");
    openDay(kDay);
    QVERIFY(messages().isEmpty());
    const QString day = kDay.toString(QStringLiteral("M/d/yyyy"));
    // The calendar entry shows the chosen day in month/day/year form without leading zeros.
    QCOMPARE(form()->edtgl1->text(), day);
    // Six rows: the title row and sales 1 to 5. Sales 6 and 7 fall outside the day, and the header
    // without lines is left out.
    QCOMPARE(form()->sgridData->rowCount(), 6);
    QCOMPARE(gridRow(0), QStringLiteral("Tanggal|Nomor|Jml. Item|Sub Total (Rp)|Diskon (Rp)|Total (Rp)|Bayar|OP / Kasir|Jam"));
    // Only the first row carries the date. Apples(2) gives 3 items, 23,000 before the extra
    // discount, 1,000 off and 22,000 in total; the time is cut to hours and minutes.
    QCOMPARE(gridRow(1), day + "|01J0000001|3|23,000|1,000|22,000|TUNAI|KASIR|08:00");
    QCOMPARE(gridRow(2), QStringLiteral("|01J0000002|1|3,000|0|3,000|BANK|ADMIN|08:00"));
    // Apples(1): 9,000 + 5,000 = 14,000, less 1,000 is 13,000.
    QCOMPARE(gridRow(3), QStringLiteral("|01J0000003|2|14,000|1,000|13,000|TERMIN|KASIR|12:30"));
    // The cancelled sale stays, with nothing left of its amounts.
    QCOMPARE(gridRow(4), QStringLiteral("|01J0000004|0|0|0|0|TUNAI|MANAGER|17:45"));
    QCOMPARE(gridRow(5), QStringLiteral("|01J0000005|1|5,000|0|5,000|TUNAI|KASIR|23:59"));
    // A credit sale counts with its whole bill.
    QCOMPARE(totals(), QStringLiteral("5|7|27,000|3,000|13,000"));
    // The date column is filled but hidden. Amounts are right-aligned and the payment type is
    // left-aligned.
    QVERIFY(form()->sgridData->isColumnHidden(F::colTanggal));
    QCOMPARE(form()->sgridData->item(1, F::colTotal)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(form()->sgridData->item(1, F::colBayar)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));

    // A day without sales.
    openDay(kDay.addDays(5));
    // An empty day keeps only the title row, and every total reads 0.
    QCOMPARE(form()->sgridData->rowCount(), 1);
    QCOMPARE(totals(), QStringLiteral("0|0|0|0|0"));
}

void TestLaporanPenjualan::filters_data()
{
    // radio clicked, hours, operator typed; the sales listed and the five totals
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("sums");
    // With nothing cancelled, sale 4 is apples(3): 27,000 + 5,000 - 1,000 = 31,000 and 4 items.
    // Cash sales 1, 4 and 5 give 3 + 4 + 1 = 8 items and 22,000 + 31,000 + 5,000 = 58,000.
    QTest::newRow("cash") << "rbtnDanaTunai" << "00:00" << "23:59" << ""
                          << QStringList{"01J0000001", "01J0000004", "01J0000005"} << "3|8|58,000|0|0";
    QTest::newRow("bank") << "rbtnBank" << "00:00" << "23:59" << "" << QStringList{"01J0000002"} << "1|1|0|3,000|0";
    QTest::newRow("credit") << "rbtnTermin" << "00:00" << "23:59" << "" << QStringList{"01J0000003"} << "1|2|0|0|13,000";
    // A range of 08:00 to 08:00 still takes both 08:00:10 and 08:00:59, because the end hour
    // covers its whole minute: 3 + 1 = 4 items.
    QTest::newRow("one minute, to its last second") << "rbtnSemuaDana" << "08:00" << "08:00" << ""
                                                    << QStringList{"01J0000001", "01J0000002"} << "2|4|22,000|3,000|0";
    // Sale 3, at 12:30:00, falls before 12:31 and is left out; sales 4 and 5 give 5 items and
    // 31,000 + 5,000 = 36,000.
    QTest::newRow("afternoon") << "rbtnSemuaDana" << "12:31" << "23:59" << ""
                               << QStringList{"01J0000004", "01J0000005"} << "2|5|36,000|0|0";
    // "8:0" is read as eight o'clock, and the end hour 12:30 takes sale 3 at exactly 12:30:00.
    QTest::newRow("single-digit hour") << "rbtnSemuaDana" << "8:0" << "12:30" << ""
                                       << QStringList{"01J0000001", "01J0000002", "01J0000003"} << "3|6|22,000|3,000|13,000";
    // Typed letters become capitals, so "kasir" matches sales 1, 3 and 5: cash 22,000 + 5,000 and
    // credit 13,000.
    QTest::newRow("operator typed in lower case") << "rbtnSemuaDana" << "00:00" << "23:59" << "kasir"
                                                  << QStringList{"01J0000001", "01J0000003", "01J0000005"}
                                                  << "3|6|27,000|0|13,000";
    QTest::newRow("operator and type") << "rbtnDanaTunai" << "00:00" << "23:59" << "manager"
                                       << QStringList{"01J0000004"} << "1|4|31,000|0|0";
    // "KAS" does not match "KASIR", so the operator filter wants the whole name and the list comes
    // back empty.
    QTest::newRow("operator matched exactly") << "rbtnSemuaDana" << "00:00" << "23:59" << "KAS" << QStringList{}
                                              << "0|0|0|0|0";
}

void TestLaporanPenjualan::filters()
{
    QFETCH(QString, radio);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, op);
    QFETCH(QStringList, numbers);
    QFETCH(QString, sums);
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    seedDay();
    openDay(kDay);
    F *f = form();
    // The hours are set directly, but the operator is cleared and then typed key by key, so the
    // entry's capitalising on input is exercised.
    f->edJam1->setText(from);
    f->edJam2->setText(to);
    f->edOPKasir->clear();
    QTest::keyClicks(f->edOPKasir, op);
    QCOMPARE(f->edOPKasir->text(), op.toUpper());
    // A radio click reloads at once.
    f->findChild<QRadioButton *>(radio)->click();
    QVERIFY(messages().isEmpty());
    QCOMPARE(listed(), numbers);
    QCOMPARE(totals(), sums);
}

void TestLaporanPenjualan::hourThatIsNoTimeStopsTheLoad_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("hour 25") << "25:00" << "23:59";
    QTest::newRow("minute 60") << "00:00" << "23:60";
    QTest::newRow("two colons") << "8:0:0" << "23:59";
    QTest::newRow("empty") << "" << "23:59";
    QTest::newRow("no colon") << "0800" << "23:59";
}

// A valid load comes first; then one bad hour makes the reload show a single error and leave the
// earlier list and totals on screen.
void TestLaporanPenjualan::hourThatIsNoTimeStopsTheLoad()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    seedDay();
    openDay(kDay);
    const QStringList before = listed();
    const QString sums = totals();
    form()->edJam1->setText(from);
    form()->edJam2->setText(to);
    // Earlier records are cleared so that the message count holds only what the failed reload
    // shows.
    Dialogs::Script::clearRecords();
    form()->rbtnBank->click();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|") && messages().first().contains("is not a valid date and time"),
             qPrintable(messages().first()));
    QCOMPARE(listed(), before);
    QCOMPARE(totals(), sums);
}

void TestLaporanPenjualan::hourAndOperatorEntry()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    F *f = form();
    f->edJam1->clear();
    // Only digits and colons get in, and the entry stops at five characters: "1a2:-3 0x9" keeps 1,
    // 2, :, 3 and 0, and the final 9 no longer fits.
    QTest::keyClicks(f->edJam1, "1a2:-3 0x9");
    QCOMPARE(f->edJam1->text(), QStringLiteral("12:30"));
    QTest::keyClick(f->edJam1, Qt::Key_Backspace);
    QCOMPARE(f->edJam1->text(), QStringLiteral("12:3"));
    f->edJam2->clear();
    // Typed past five characters, the seconds are dropped: "23:59:59" stays "23:59".
    QTest::keyClicks(f->edJam2, "23:59:59");
    QCOMPARE(f->edJam2->text(), QStringLiteral("23:59"));
    f->edOPKasir->clear();
    // The operator entry capitalises letters and stops at 30 characters, so 40 k become 30 K.
    QTest::keyClicks(f->edOPKasir, QString(40, 'k'));
    QCOMPARE(f->edOPKasir->text(), QString(30, 'K'));
}

void TestLaporanPenjualan::firstShowLoadsOnceAndRoleSetsTheFilters_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("filters");
    QTest::addColumn<bool>("cancel");
    // A cashier gets neither the hour and operator filters nor the cancel menu, an admin gets the
    // filters only, and a manager gets both.
    QTest::newRow("cashier") << "KASIR" << false << false;
    QTest::newRow("admin") << "ADMIN" << true << false;
    QTest::newRow("manager") << "MANAGER" << true << true;
}

void TestLaporanPenjualan::firstShowLoadsOnceAndRoleSetsTheFilters()
{
    QFETCH(QString, user);
    QFETCH(bool, filters);
    QFETCH(bool, cancel);
    Workspace ws;
    seedItems();
    startProgram(ws, user);
    // The sale is dated today one second after midnight, so the day the first show loads takes it
    // in.
    sale("01J0000001", QDateTime(QDate::currentDate(), QTime(0, 0, 1)), "TUNAI", 5000, "KASIR", {line(1, "J1", 1, 5000, 0, "0")});
    F *f = form();
    // The label reads "noopen" until the first show and "opened" after it; until then the grid
    // holds only the title row.
    QCOMPARE(f->noopen->text(), QStringLiteral("noopen"));
    QCOMPARE(f->sgridData->rowCount(), 1);
    f->Show();
    QCOMPARE(f->noopen->text(), QStringLiteral("opened"));
    QCOMPARE(listed(), QStringList{"01J0000001"});
    QCOMPARE(totals(), QStringLiteral("1|1|5,000|0|0"));
    QCOMPARE(f->edJam1->isEnabled(), filters);
    QCOMPARE(f->edJam2->isEnabled(), filters);
    QCOMPARE(f->edOPKasir->isEnabled(), filters);
    QCOMPARE(f->MenuBatalkanTransaksi->isEnabled(), cancel);
    QVERIFY(f->width() <= 1366 && f->height() <= 700);

    // Later shows keep the list as it was.
    sale("01J0000002", QDateTime(QDate::currentDate(), QTime(0, 0, 2)), "TUNAI", 5000, "KASIR", {line(1, "J1", 1, 5000, 0, "0")});
    // Hiding and showing again does not reload, so the second sale only appears after the Buka
    // button is pressed.
    f->hide();
    f->Show();
    QCOMPARE(listed(), QStringList{"01J0000001"});
    f->bbtnBuka->click();
    QCOMPARE(listed(), (QStringList{"01J0000001", "01J0000002"}));
    QVERIFY(messages().isEmpty());
}

void TestLaporanPenjualan::rowOpensReceiptOrInvoice()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    seedDay();
    F *f = form();
    // An empty list opens nothing.
    openDay(kDay.addDays(5));
    // With only the title row present, neither the double-click nor the invoice menu opens the
    // transaction window.
    f->sgridDataDblClick();
    f->MenuTampilInvoiceClick();
    QVERIFY(!FormNotaTransaksi->isVisible());

    openDay(kDay);
    select("01J0000003");
    // A double-click opens the row's sale as a receipt (NOTASTRUK, with a "NO.:" line), while the
    // menu opens the same window as an invoice (INVOICE, with a "Nomor     :" line).
    f->sgridDataDblClick();
    QVERIFY(FormNotaTransaksi->isVisible());
    QCOMPARE(FormNotaTransaksi->edtNumber->text(), QStringLiteral("01J0000003"));
    QCOMPARE(FormNotaTransaksi->lbOpenNotaInvoice->text(), QStringLiteral("NOTASTRUK"));
    QVERIFY(FormNotaTransaksi->Lines().join('\n').contains("NO.:01J0000003"));
    select("01J0000002");
    f->MenuTampilInvoiceClick();
    QCOMPARE(FormNotaTransaksi->edtNumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormNotaTransaksi->lbOpenNotaInvoice->text(), QStringLiteral("INVOICE"));
    QVERIFY(FormNotaTransaksi->Lines().join('\n').contains("Nomor     : 01J0000002"));
    QVERIFY(messages().isEmpty());
}

void TestLaporanPenjualan::printsItsOwnLoadOnly()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    seedDay();
    // The company name, address and third info line filled in here should come out as memo1 to
    // memo3 of the report.
    FormAppSeting->edCompanyName->setText("TOKO MAJU");
    FormAppSeting->edCompanyAddress->setText("JL. MERDEKA 1");
    FormAppSeting->edCompanyInfo3->setText("TELP 123");
    // The report printer set in the settings is "Laporan" while the current printer is "Struk";
    // printing must switch the current printer to "Laporan".
    FormAppSeting->cbxPrinter->setCurrentIndex(FormAppSeting->cbxPrinter->findText("Laporan"));
    Printer().setPrinterName("Struk");
    F *f = form();
    const QString reload = QStringLiteral("Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data");
    // Counts the modal report previews among the recorded dialogs, so each print can be checked to
    // have opened exactly one preview or none.
    auto previews = [] {
        int n = 0;
        for (const auto &r : Dialogs::Script::records())
            n += r.kind == "modal" && r.caption == "ReportPreview";
        return n;
    };

    Dialogs::Script::clearRecords();
    // Before any load there is nothing to print: only the warning to press Buka appears, and no
    // preview opens.
    f->CETAK_LAPORAN();
    QCOMPARE(messages(), QStringList{reload});
    QCOMPARE(previews(), 0);

    openDay(kDay);
    Dialogs::Script::clearRecords();
    f->CETAK_LAPORAN();
    QVERIFY2(messages().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(previews(), 1);
    QCOMPARE(Printer().printerName(), QStringLiteral("Laporan"));
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO MAJU"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA 1"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP 123"));
    QCOMPARE(doc.column("memo12"),
             (QStringList{"01J0000001", "01J0000002", "01J0000003", "01J0000004", "01J0000005"}));
    QCOMPARE(doc.column("memo16"), (QStringList{"22,000", "3,000", "13,000", "31,000", "5,000"}));
    // Items: 3 + 1 + 2 + 4 + 1 = 11. Cash is 22,000 + 31,000 + 5,000 = 58,000, bank 3,000, and
    // credit 13,000.
    QCOMPARE(doc.text("memo18"), QStringLiteral("JUMLAH ITEM PENJUALAN: 11\n"
                                                "JUMLAH DANA DITERIMA TUNAI: Rp58,000\n"
                                                "JUMLAH DANA DITERIMA DI BANK: Rp3,000\n"
                                                "JUMLAH DANA DITERIMA SBG. TERMIN/PIUTANG: Rp13,000"));

    // A commit anywhere discards the result; the list keeps its rows.
    cancelFromList("01J0000004", QString("SALAH INPUT"));
    QCOMPARE(messages().last(), QStringLiteral("Informasi|Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."));
    // The grid still shows sale 4's old figures, 4 items, 32,000, 1,000 and 31,000, because the
    // cancellation does not reload the list.
    QCOMPARE(gridRow(4).section('|', 1, 5), QStringLiteral("01J0000004|4|32,000|1,000|31,000"));
    Dialogs::Script::clearRecords();
    f->CETAK_LAPORAN();
    QCOMPARE(messages(), QStringList{reload});

    // So does another window's load on the same query.
    f->bbtnBuka->click();
    // Reopening sqLapJualHarian with another statement makes the form's load stale, so printing
    // refuses again.
    dmKuvo->OpenQuery(dmKuvo->sqLapJualHarian, "select * from transact_hdr");
    Dialogs::Script::clearRecords();
    f->CETAK_LAPORAN();
    QCOMPARE(messages(), QStringList{reload});

    // An empty day still prints, with an empty list.
    openDay(kDay.addDays(5));
    Dialogs::Script::clearRecords();
    f->CETAK_LAPORAN();
    QVERIFY(messages().isEmpty());
    QCOMPARE(previews(), 1);
    QVERIFY(f->frReport1->document().column("memo12").isEmpty());
    // An empty day's summary starts with zero items.
    QVERIFY(f->frReport1->document().text("memo18").startsWith("JUMLAH ITEM PENJUALAN: 0\n"));
}

void TestLaporanPenjualan::printTitle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("tail"); // after "LAPORAN PENJUALAN HARIAN TANGGAL " + day
    // The whole day from 00:00 to 23:59 with no cashier leaves only a single space after the day.
    QTest::newRow("whole day") << "00:00" << "23:59" << "" << " ";
    QTest::newRow("hours") << "08:00" << "17:30" << "" << "  JAM 08:00 s/d 17:30";
    // Only 00:00 to 23:59 counts as the whole day; an earlier start shows its hours, and hours
    // appear just as they were typed, such as "8:00".
    QTest::newRow("to the last minute only") << "08:00" << "23:59" << "" << "  JAM 08:00 s/d 23:59";
    QTest::newRow("cashier") << "00:00" << "23:59" << "KASIR" << "  KASIR KASIR";
    QTest::newRow("hours and cashier") << "8:00" << "12:00" << "ADMIN" << "  JAM 8:00 s/d 12:00 KASIR ADMIN";
}

void TestLaporanPenjualan::printTitle()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, op);
    QFETCH(QString, tail);
    Workspace ws;
    startProgram(ws, "MANAGER");
    F *f = form();
    // No sales are seeded: the title depends only on the filters set before the day is opened and
    // printed.
    f->edJam1->setText(from);
    f->edJam2->setText(to);
    f->edOPKasir->setText(op);
    openDay(kDay);
    f->CETAK_LAPORAN();
    QVERIFY(messages().isEmpty());
    const QString expected = "LAPORAN PENJUALAN HARIAN TANGGAL " + kDay.toString(QStringLiteral("M/d/yyyy")) + tail;
    QCOMPARE(f->frReport1->document().text("memo23"), expected);
}

void TestLaporanPenjualan::cancellation_data()
{
    // kind of sale and amount paid; then after the cancellation: header, lines, the fund rows
    // of the sale's number, shipment, journal entries with the sale as reference, and their lines
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QString>("header");       // tdiscount|tpayment|tnotes|status|tcust|tcredits|ttype|operator
    QTest::addColumn<QStringList>("fund");     // dananame|ttype|debet|kredit|notes|contactid|trxid
    QTest::addColumn<QStringList>("shipment"); // nokirim|tnumber|namakirim|alamatkirim|telpkirim|ketkirim|status|nomobil|namasupir
    QTest::addColumn<QStringList>("journal");  // jog_no|jog_cat_id|jog_notes|contact_id|docref_no|usr_id|pstatus
    QTest::addColumn<QStringList>("lines");    // jog_no|itm_no|acc_no|debits|credits
    // The instalment from instalment() is journal entry 2, with its own two lines and fund row. In
    // every case it stays as it was, while entry 1, the sale's own, keeps its lines at zero and
    // takes the reason as its note.
    const QStringList kept = {"00000000002|GEN|ANGSURAN|CASH|01J0000001|ADMIN|OK"};
    const QStringList keptLines = {"00000000002|1|1110|7000|0", "00000000002|2|1130|0|7000"};
    const QString instalmentRow = "KAS MASUK|KAS|7000|0|Penjualan No.01J0000001|CASH|01J0000001";
    // A cash sale's own fund row drops to 0 and takes the reason as its note. Its journal keeps
    // all six lines, the first on 1110, each at 0, and no shipment exists.
    QTest::newRow("cash") << "TUNAI" << 22000.0 << "0|0|BARANG RUSAK||CASH|0|TUNAI|KASIR"
                          << QStringList{"KAS MASUK|KAS|0|0|BARANG RUSAK|CASH|01J0000001", instalmentRow}
                          << QStringList{} << QStringList{"00000000001|GEN|BARANG RUSAK|CASH|01J0000001|KASIR|OK"} + kept
                          << QStringList{"00000000001|1|1110|0|0", "00000000001|2|4310|0|0", "00000000001|3|4110|0|0",
                                         "00000000001|4|4210|0|0", "00000000001|5|6110|0|0", "00000000001|6|1140|0|0"}
                                 + keptLines;
    // The debt figure stays; the down payment's fund row is zeroed.
    QTest::newRow("credit") << "TERMIN" << 5000.0 << "0|0|BARANG RUSAK||CASH|17000|TERMIN|KASIR"
                            << QStringList{"KAS MASUK|KAS|0|0|BARANG RUSAK|CASH|01J0000001", instalmentRow}
                            << QStringList{} << QStringList{"00000000001|GEN|BARANG RUSAK|CASH|01J0000001|KASIR|OK"} + kept
                            << QStringList{"00000000001|1|1110|0|0", "00000000001|2|1130|0|0", "00000000001|3|4310|0|0",
                                           "00000000001|4|4110|0|0", "00000000001|5|4210|0|0", "00000000001|6|6110|0|0",
                                           "00000000001|7|1140|0|0"}
                                   + keptLines;
    // No fund row of its own: the instalment, though it carries the sale's note, keeps its
    // amount and its entry.
    QTest::newRow("credit without down payment")
        << "TERMIN" << 0.0 << "0|0|BARANG RUSAK||CASH|22000|TERMIN|KASIR" << QStringList{instalmentRow} << QStringList{}
        << QStringList{"00000000001|GEN|BARANG RUSAK|CASH|01J0000001|KASIR|OK"} + kept
        << QStringList{"00000000001|1|1130|0|0", "00000000001|2|4310|0|0", "00000000001|3|4110|0|0",
                       "00000000001|4|4210|0|0", "00000000001|5|6110|0|0", "00000000001|6|1140|0|0"}
               + keptLines;
    // A delivered bank sale's journal starts on 1120. Its shipment, numbered 01K0000001, keeps the
    // link to the sale, loses the name, address and phone, and takes the reason as its note.
    QTest::newRow("delivered") << "BANK" << 22000.0 << "0|0|BARANG RUSAK||CASH|0|BANK|KASIR"
                               << QStringList{"BANK MASUK|BANK|0|0|BARANG RUSAK|CASH|01J0000001", instalmentRow}
                               << QStringList{"01K0000001|01J0000001||||BARANG RUSAK|||"}
                               << QStringList{"00000000001|GEN|BARANG RUSAK|CASH|01J0000001|KASIR|OK"} + kept
                               << QStringList{"00000000001|1|1120|0|0", "00000000001|2|4310|0|0", "00000000001|3|4110|0|0",
                                              "00000000001|4|4210|0|0", "00000000001|5|6110|0|0", "00000000001|6|1140|0|0"}
                                      + keptLines;
}

void TestLaporanPenjualan::cancellation()
{
    QFETCH(QString, kind);
    QFETCH(double, paid);
    QFETCH(QString, header);
    QFETCH(QStringList, fund);
    QFETCH(QStringList, shipment);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, lines);
    Workspace ws;
    seedItems();
    const QDateTime when = at(kDay, 9, 15, 0);
    startProgram(ws, "MANAGER");
    // Only the BANK case is stored with a delivery, which gives it the shipment row the other
    // cases lack.
    sale("01J0000001", when, kind, paid, "KASIR", apples(2), 1000, kind == "BANK");
    instalment("01J0000001");
    // Dates, the note and salesperson tables, and the total row count are taken before cancelling,
    // so the test can show that the cancellation changes no date, deletes and adds no row, and
    // leaves these two tables alone.
    const QStringList dates = table("select tdate from transact_hdr") + table("select sdate from danaku order by danaidx")
        + table("select tdate from pengiriman") + table("select jog_date, pdatetime from journal_hdr order by jog_no");
    const QStringList untouched = table("select * from transact_strknote") + table("select * from transact_sales");
    const int tables = scalar("select (select count(*) from transact_hdr) + (select count(*) from transact_item) + "
                              "(select count(*) from danaku) + (select count(*) from pengiriman) + "
                              "(select count(*) from journal_hdr) + (select count(*) from journal_itm)")
                           .toInt();
    // The receipt as it reads before cancelling; the log copy must match it line for line.
    FormNotaTransaksi->OpenNota("01J0000001", 0);
    const QStringList receipt = FormNotaTransaksi->Lines();
    // Hidden here so that the later check shows the cancellation itself does not leave the window
    // open.
    FormNotaTransaksi->hide();

    openDay(kDay);
    // One second of slack, because the copy's name carries a time cut to the second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Dialogs::Script::clearRecords();
    cancelFromList("01J0000001", QString("BARANG RUSAK"));

    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."});
    QList<Dialogs::Recorded> asked;
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == "input" || r.kind == "question")
            asked << r;
    // Exactly two dialogs ask something: the reason prompt and the confirmation, both naming the
    // sale.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].caption + "|" + asked[0].text,
             QStringLiteral("Pembatalan Transaksi|Tuliskan alasan pembatalan transaksi nomor 01J0000001"));
    QCOMPARE(asked[1].caption + "|" + asked[1].text,
             QStringLiteral("Konfirmasi|Apakah akan membatalkan transaksi nomor 01J0000001?"));

    QCOMPARE(table("select tdiscount, tpayment, tnotes, status, tcust, tcredits, ttype, operator from transact_hdr"),
             QStringList{header});
    // The lines stay with their goods and notes, but quantity, price, discount and cost all become
    // 0.
    QCOMPARE(table("select tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp from transact_item "
                   "where tnumber='01J0000001' order by itemno"),
             (QStringList{"01J0000001|1|A1|0|0|0|MERAH||0", "01J0000001|2|J1|0|0|0|||0"}));
    QCOMPARE(table("select dananame, ttype, debet, kredit, notes, contactid, trxid from danaku order by danaidx"), fund);
    QCOMPARE(table("select nokirim, tnumber, namakirim, alamatkirim, telpkirim, ketkirim, status, nomobil, namasupir "
                   "from pengiriman"),
             shipment);
    QCOMPARE(table("select jog_no, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus from journal_hdr "
                   "order by jog_no"),
             journal);
    QCOMPARE(table("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by jog_no, itm_no"), lines);
    QCOMPARE(table("select * from transact_strknote") + table("select * from transact_sales"), untouched);
    QCOMPARE(table("select tdate from transact_hdr") + table("select sdate from danaku order by danaidx")
                 + table("select tdate from pengiriman") + table("select jog_date, pdatetime from journal_hdr order by jog_no"),
             dates);
    QCOMPARE(scalar("select (select count(*) from transact_hdr) + (select count(*) from transact_item) + "
                    "(select count(*) from danaku) + (select count(*) from pengiriman) + "
                    "(select count(*) from journal_hdr) + (select count(*) from journal_itm)")
                 .toInt(),
             tables);
    // The items count as back in stock.
    QCOMPARE(scalar("select coalesce(sum(qty),0) from transact_item where goodsid='A1'").toInt(), 0);

    // The receipt copy shows the sale as it was before.
    const QStringList files = logFiles(ws);
    QCOMPARE(files.size(), 1);
    // The copy's name is the sale number, a dash and a fourteen-digit time stamp in year-to-second
    // order.
    const QRegularExpressionMatch m = QRegularExpression("^01J0000001-(\\d{14})\\.log$").match(files.first());
    QVERIFY2(m.hasMatch(), qPrintable(files.first()));
    QVERIFY(QDateTime::fromString(m.captured(1), "yyyyMMddHHmmss") >= before);
    QFile log(QDir(ws.workFile("Log")).filePath(files.first()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The copy holds the receipt's lines, each ended by CR LF, the last one included.
    QCOMPARE(QString::fromUtf8(log.readAll()), receipt.join("\r\n") + "\r\n");
    QVERIFY(!FormNotaTransaksi->isVisible());
    // The database still passes its integrity check after the writes.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestLaporanPenjualan::refusalsWriteNothing_data()
{
    // user, reason answered (invalid: prompt cancelled), journal entry removed, question
    // answered, the messages shown
    QTest::addColumn<QString>("user");
    // An invalid QVariant stands for the reason prompt being cancelled.
    QTest::addColumn<QVariant>("reason");
    QTest::addColumn<bool>("unposted");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("shown");
    const QString role = "Peringatan|Hak akses terbatas, pilihan menu dihentikan";
    // A cashier and an admin are both stopped by role before anything is asked.
    QTest::newRow("cashier") << "KASIR" << QVariant(QString("BARANG RUSAK")) << false << true << QStringList{role};
    QTest::newRow("admin") << "ADMIN" << QVariant(QString("BARANG RUSAK")) << false << true << QStringList{role};
    QTest::newRow("prompt cancelled") << "MANAGER" << QVariant() << false << true << QStringList{};
    // One character and a cancelled prompt both end silently, while three characters bring a
    // warning; the next test shows that four are accepted.
    QTest::newRow("one character") << "MANAGER" << QVariant(QString("X")) << false << true << QStringList{};
    QTest::newRow("three characters") << "MANAGER" << QVariant(QString("ABC")) << false << true
                                      << QStringList{"Peringatan|Keterangan pembatalan transaksi harus dijelaskan"};
    // With the sale's journal rows deleted, the cancellation refuses, since it has no entry to
    // zero.
    QTest::newRow("no journal entry") << "MANAGER" << QVariant(QString("BARANG RUSAK")) << true << true
                                      << QStringList{"Peringatan|Tidak dapat melakukan pembatalan transaksi, catatan "
                                                     "pembukuan atau link data tidak mendukung"};
    QTest::newRow("answered no") << "MANAGER" << QVariant(QString("BARANG RUSAK")) << false << false << QStringList{};
}

void TestLaporanPenjualan::refusalsWriteNothing()
{
    QFETCH(QString, user);
    QFETCH(QVariant, reason);
    QFETCH(bool, unposted);
    QFETCH(bool, yes);
    QFETCH(QStringList, shown);
    Workspace ws;
    seedItems();
    startProgram(ws, user);
    sale("01J0000001", at(kDay, 9, 15, 0), "TUNAI", 22000, "KASIR", apples(2), 1000, true);
    // The journal rows are deleted through the program's connection before the snapshot, so the
    // snapshot already lacks them.
    if (unposted) {
        programExec("delete from journal_itm");
        programExec("delete from journal_hdr");
    }
    const QStringList stored = everything();
    openDay(kDay);
    Dialogs::Script::clearRecords();
    cancelFromList("01J0000001", reason, yes);
    QCOMPARE(messages(), shown);
    QCOMPARE(everything(), stored);
    // A refusal leaves no receipt copy in the Log folder or in the workspace itself.
    QVERIFY(logFiles(ws).isEmpty());
    QVERIFY(QDir(ws.work()).entryList({"*.log"}, QDir::Files).isEmpty());
    if (user != "MANAGER") {
        // The writes check the role themselves too.
        QVERIFY(!RunAction([] { DailySales::CancelSale("01J0000001", "BARANG RUSAK"); }));
        QCOMPARE(Dialogs::Script::lastMessage().text, QStringLiteral("Hak akses terbatas, pilihan menu dihentikan"));
        QCOMPARE(everything(), stored);
    }
    // Answers left unused: the refusal came before the question.
    Dialogs::Script::reset();
}

// legend: the sale's number, the start of its receipt copy's name (the number's letters and digits)
void TestLaporanPenjualan::numberUnfitForAFileNameIsCancelledToo_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    // The copy's name keeps only the number's ASCII letters and digits: "01J/../1" becomes "01J1",
    // so no folder part survives.
    QTest::newRow("a path") << "01J/../1" << "01J1";
    QTest::newRow("blanks, quotes and marks") << "01J 'A' *?:<>|\\1" << "01JA1";
    QTest::newRow("a letter outside ASCII") << QString("01J\u00c92") << "01J2";
}

void TestLaporanPenjualan::numberUnfitForAFileNameIsCancelledToo()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    sale("01J0000001", at(kDay, 9, 15, 0), "TUNAI", 22000, "KASIR", apples(2), 1000, true);
    // The sale is saved under a normal number and renamed afterwards in every table, so the
    // cancellation has to find it by the odd number.
    renumber("01J0000001", number);
    openDay(kDay);
    Dialogs::Script::clearRecords();
    cancelFromList(number, QString("BARANG RUSAK"));
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."});
    QCOMPARE(table("select tpayment, tnotes from transact_hdr where tnumber=?", {number}), QStringList{"0|BARANG RUSAK"});
    QCOMPARE(table("select debet, notes from danaku where trxid=?", {number}), QStringList{"0|BARANG RUSAK"});
    // All journal lines of the sale are zero, so both sums are 0.
    QCOMPARE(table("select sum(debits), sum(credits) from journal_itm"), QStringList{"0|0"});
    // One plain file in the log folder, nothing beside it.
    const QStringList files = logFiles(ws);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression("^" + name + "-\\d{14}\\.log$").match(files.first()).hasMatch(), qPrintable(files.first()));
    // The Log folder holds this one file and no folder, so none of the number's characters created
    // a path.
    QCOMPARE(QDir(ws.workFile("Log")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
    QVERIFY(QDir(ws.work()).entryList({"*.log"}, QDir::Files).isEmpty());
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestLaporanPenjualan::reasonOfFourIsAcceptedAndCapitalised_data()
{
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QString>("stored");
    // A four-letter reason is accepted; it is stored as typed unless capital entry is on, and then
    // in capitals.
    QTest::newRow("as typed") << false << "Rusk";
    QTest::newRow("capital entry") << true << "RUSK";
}

void TestLaporanPenjualan::reasonOfFourIsAcceptedAndCapitalised()
{
    QFETCH(bool, capital);
    QFETCH(QString, stored);
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    sale("01J0000001", at(kDay, 9, 15, 0), "TUNAI", 22000, "KASIR", apples(2), 1000, true);
    FormAppSeting->cbxCapitalEntri->setChecked(capital);
    openDay(kDay);
    cancelFromList("01J0000001", QString("Rusk"));
    QCOMPARE(messages().last(), QStringLiteral("Informasi|Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."));
    // The reason reaches the header note, the fund row's note, the shipment note and the journal
    // entry's note alike.
    QCOMPARE(table("select tnotes from transact_hdr") + table("select notes from danaku")
                 + table("select ketkirim from pengiriman") + table("select jog_notes from journal_hdr"),
             (QStringList{stored, stored, stored, stored}));
}

void TestLaporanPenjualan::cancellingAgainOverwritesTheReason()
{
    Workspace ws;
    seedItems();
    startProgram(ws, "MANAGER");
    sale("01J0000001", at(kDay, 9, 15, 0), "TUNAI", 22000, "KASIR", apples(2), 1000, true);
    // The instalment is there so the test can show that a second cancellation still leaves it
    // alone.
    instalment("01J0000001");
    openDay(kDay);
    cancelFromList("01J0000001", QString("SALAH HARGA"));
    const QStringList first = logFiles(ws);
    QCOMPARE(first.size(), 1);
    // The copies are named to the second.
    QTest::qWait(1100);
    openDay(kDay);
    Dialogs::Script::clearRecords();
    cancelFromList("01J0000001", QString("SALAH PELANGGAN"));
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."});
    QCOMPARE(table("select tnotes from transact_hdr"), QStringList{"SALAH PELANGGAN"});
    // The sale's fund row stays at 0 with the new reason; the instalment's 7,000 row is untouched.
    QCOMPARE(table("select debet, notes from danaku order by danaidx"),
             (QStringList{"0|SALAH PELANGGAN", "7000|Penjualan No.01J0000001"}));
    // The shipment name blanked by the first cancellation stays blank.
    QCOMPARE(table("select ketkirim, namakirim from pengiriman"), QStringList{"SALAH PELANGGAN|"});
    QCOMPARE(table("select jog_notes from journal_hdr order by jog_no"), (QStringList{"SALAH PELANGGAN", "ANGSURAN"}));
    // Only the instalment's two lines are left with amounts, 7,000 on each side.
    QCOMPARE(table("select sum(debits), sum(credits) from journal_itm"), QStringList{"7000|7000"});

    const QStringList files = logFiles(ws);
    // Both copies are kept, and the sorted list puts the newer one last.
    QCOMPARE(files.size(), 2);
    QVERIFY(files.contains(first.first()));
    QFile second(QDir(ws.workFile("Log")).filePath(files.last()));
    QVERIFY(second.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(second.readAll());
    // The second copy shows the sale already at zero, with the first reason.
    QVERIFY2(text.contains("SALAH HARGA") && text.contains("Total     :          0"), qPrintable(text));
}

// A database failure in the middle of the writes leaves the sale as it was; the receipt copy
// already made stays.
void TestLaporanPenjualan::failedCancellationLeavesTheSaleWhole()
{
    Workspace ws;
    seedItems();
    // The trigger aborts any update of journal lines with "journal locked", so the cancellation
    // fails at its journal writes.
    exec("create trigger no_zero before update on journal_itm begin select raise(abort, 'journal locked'); end");
    startProgram(ws, "MANAGER");
    sale("01J0000001", at(kDay, 9, 15, 0), "TUNAI", 22000, "KASIR", apples(2), 1000, true);
    const QStringList stored = everything();
    openDay(kDay);
    Dialogs::Script::clearRecords();
    cancelFromList("01J0000001", QString("BARANG RUSAK"));
    // The failure shows a single error carrying the trigger's message, and every table matches the
    // snapshot taken before.
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|") && messages().first().contains("journal locked"),
             qPrintable(messages().first()));
    QCOMPARE(everything(), stored);
    // The receipt copy is written before the database writes, so it remains after they fail.
    QCOMPARE(logFiles(ws).size(), 1);
    // The program goes on working: the list loads again.
    form()->bbtnBuka->click();
    // The reload still lists the unchanged sale after the failure.
    QCOMPARE(listed(), QStringList{"01J0000001"});
}

QTEST_MAIN(TestLaporanPenjualan)
#include "test_laporanpenjualan.moc"
