// Statements of the books: profit and loss (profit, loss, with and without tax), the balance
// sheet of the same books, the receivables and payables ledgers, and their windows and prints.
// The books are written through the posting module as the sale, the stock change and the fund
// entry write them; every expected text below was worked out by hand.
#include "support/kuvotest.h"

#include "accounting/acc_balancesheet.h"
#include "accounting/acc_hutang.h"
#include "accounting/acc_labarugi.h"
#include "accounting/acc_piutang.h"
#include "accounting/posting.h"
#include "accounting/statements.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "app/main.h"
#include "platform/paths.h"
#include "platform/report.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

using namespace KuvoTest;

namespace {

// Builds a date-time in March 2026 at midnight unless told otherwise; for example, day(31, 3,
// QTime(23, 59)) is the last minute of the month, which the period checks rely on.
QDateTime day(int d, int m = 3, QTime t = QTime(0, 0))
{
    return QDateTime(QDate(2026, m, d), t);
}

// Each line is read here as account, debit, credit, so {{"1110", 950000, 0}} debits cash. The
// statements below only balance if every entry's debits equal its credits.
void post(const QDateTime &when, const QString &notes, const QString &contact, const QString &ref,
          const QVector<Posting::Line> &lines)
{
    Posting::Post(journalEntry(when, notes, contact, ref, lines));
}

// A fund entry's rows as the fund entry window writes them: the fund row, then its two lines.
void fundEntry(const QDateTime &when, const QString &kind, const QString &purpose, const QString &note,
               const QString &contact, const QString &ref, const QString &account, Money amount)
{
    // A kind ending in MASUK is money coming in: "KAS MASUK" and "BANK MASUK" are in, "KAS KELUAR"
    // is out.
    const bool in = kind.endsWith(QLatin1String("MASUK"));
    // Cash kinds use 1110 and every other kind uses 1120, so "BANK MASUK" for 100,000 lands in the
    // bank account rather than the cash drawer.
    const QString fundAccount = kind.startsWith(QLatin1String("KAS")) ? QStringLiteral("1110") : QStringLiteral("1120");
    Posting::Fund f;
    f.name = kind;
    f.date = when;
    // The fund row carries the amount on the debit side for money in and on the credit side for
    // money out, matching the side the fund account takes in the journal lines.
    f.debit = in ? amount : 0;
    f.credit = in ? 0 : amount;
    // The type is the first word of the kind, e.g. "BANK MASUK" gives "BANK".
    f.type = kind.section(QLatin1Char(' '), 0, 0);
    f.notes = note;
    f.contact = contact;
    f.trxid = ref;
    // The journal notes join purpose and note with one space, which is exactly the description the
    // ledgers show, e.g. "PELUNASAN/CICILAN PIUTANG CICILAN 1". Money in debits the fund account
    // and credits the given account; money out does the reverse. The fund row is passed in the
    // same call as its journal entry.
    Posting::Post(journalEntry(when, purpose + QLatin1Char(' ') + note, contact, ref,
                        in ? QVector<Posting::Line>{{fundAccount, amount, 0}, {account, 0, amount}}
                           : QVector<Posting::Line>{{account, amount, 0}, {fundAccount, 0, amount}}),
                  f);
}

// One entry on every prefix the statements read: 11 to 14, 2, 3, 41 to 44, 5 and 6110.
void postBooks()
{
    // Every insert and posting below runs under one guard and is committed together by the commit
    // call at the end.
    WriteGuard g;
    // A deposit account the default chart lacks.
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("insert into accounts_chart values ('1410', 'RENT DEPOSIT', "
                                                    "'DEPOSIT SEWA', 'Yes', '')"));
    // The contact used for every entry that is not a sale.
    const QString sys = QStringLiteral("1900000");
    // The capital of 10,000,000 and the opening stock of 2,000,000 both credit 3110, which is why
    // MODAL reads 12,000,000 on the balance sheet.
    post(day(1), "SETORAN MODAL", sys, "MOD-1", {{"1110", 10000000, 0}, {"3110", 0, 10000000}});
    post(day(2), "STOK AWAL", sys, "NA", {{"1140", 2000000, 0}, {"3110", 0, 2000000}});
    // Equipment bought on 2120 appears as HUTANG WESEL 3,000,000 on the liability side.
    post(day(3), "PERALATAN KASIR", sys, "WSL-1", {{"1230", 3000000, 0}, {"2120", 0, 3000000}});
    // Moves 500,000 out of cash into the 1410 account inserted above, which the balance sheet
    // lists under fixed assets.
    post(day(4), "DEPOSIT SEWA", sys, "DP-1", {{"1410", 500000, 0}, {"1110", 0, 500000}});
    // A cash sale of 1,000,000 with a 50,000 discount (4310) gives PENJUALAN 1,000,000 and
    // POTONGAN 50,000-. Its cost of 600,000 comes out of stock into 6110.
    post(day(5), "PENJUALAN TUNAI", "CASH", "01J0000001",
         {{"1110", 950000, 0}, {"4310", 50000, 0}, {"4110", 0, 1000000}, {"6110", 600000, 0}, {"1140", 0, 600000}});
    // Gives PENDAPATAN 400,000 and BANK 400,000.
    post(day(6), "PENDAPATAN BANK", "CASH", "01J0000002", {{"1120", 400000, 0}, {"4210", 0, 400000}});
    // This 75,000 plus the 5,000 posted on the last minute gives PENDAPATAN LAIN-LAIN 80,000.
    post(day(7), "PENDAPATAN LAIN-LAIN", sys, "L-1", {{"1110", 75000, 0}, {"4410", 0, 75000}});
    post(day(8), "BEBAN SEWA", sys, "S-1", {{"5111", 250000, 0}, {"1110", 0, 250000}});
    post(day(9), "BEBAN GAJI", sys, "G-1", {{"5120", 300000, 0}, {"1110", 0, 300000}});
    // Gives the expense of 50,000 and the contra asset shown as 50,000- under fixed assets.
    post(day(10), "PENYUSUTAN", sys, "P-1", {{"5220", 50000, 0}, {"1320", 0, 50000}});
    // Adds to 6110, so cost of sales is 600,000 + 30,000 = 630,000.
    post(day(10), "STOK HILANG/RUSAK", sys, "NA", {{"6110", 30000, 0}, {"1140", 0, 30000}});
    // Equity only: PRIVE 100,000- on the balance sheet, with no profit-and-loss row.
    post(day(11), "PRIVE", sys, "PR-1", {{"3410", 100000, 0}, {"1110", 0, 100000}});
    // An expense account whose credits exceed its debits in the period.
    post(day(12), "PENGEMBALIAN BEBAN", sys, "B-1", {{"1110", 20000, 0}, {"5310", 0, 20000}});
    // Supplies bought and returned: a balance of exactly 0 gives no row.
    post(day(13), "PERLENGKAPAN", sys, "SP-1", {{"1150", 10000, 0}, {"1110", 0, 10000}});
    // Net cash effect of these two entries is zero. Cash works out to 10,000,000 − 500,000 +
    // 950,000 + 75,000 − 250,000 − 300,000 − 100,000 + 20,000 − 40,000 + 5,000 = 9,860,000.
    post(day(14), "RETUR PERLENGKAPAN", sys, "SP-2", {{"1110", 10000, 0}, {"1150", 0, 10000}});
    // A liability with a debit balance.
    post(day(20), "UANG MUKA GAJI", sys, "G-2", {{"2130", 40000, 0}, {"1110", 0, 40000}});
    // The last minute of the month still belongs to it.
    post(day(31, 3, QTime(23, 59)), "PENDAPATAN LAIN-LAIN", sys, "L-2", {{"1110", 5000, 0}, {"4410", 0, 5000}});
    // All entries above become visible to the statements only after this commit.
    g.commit();
}

// Inserts a contact row holding the id, name, company and status, with every other column fixed.
// D001 is given the status "*", and the ledger cases below treat it as deleted.
void addContact(const QString &id, const QString &name, const QString &company, const QString &status = QString())
{
    // The four placeholders are bound in order: id, name, company, status.
    exec("insert into contacts values (?, '', 'KTP', ?, ?, '-', '-', '-', '-', ?, '-')", {id, name, company, status});
}

// Receivables and payables: credit sales with and without a down payment, instalments from the
// fund entry, an overpayment, a credit purchase and its payment.
void postLedgers()
{
    // All ledger postings share one guard and are committed together at the end.
    WriteGuard g;
    // The description every credit sale carries, so it reappears as the first ledger line's
    // description.
    const QString sale = QStringLiteral("PENJUALAN TERMIN/KREDIT");
    // A sale of 1,000,000 to P001 with 200,000 paid in cash: only the 800,000 on 1130 reaches the
    // receivable. The cash part is posted with its own KAS MASUK fund row, whose fields follow the
    // order set in fundEntry: name, date, debit, credit, type, notes, contact, ref.
    Posting::Post(journalEntry(day(5), sale, "P001", "01J0000001",
                        {{"1110", 200000, 0}, {"1130", 800000, 0}, {"4110", 0, 1000000}, {"6110", 600000, 0},
                         {"1140", 0, 600000}}),
                  Posting::Fund{"KAS MASUK", day(5), 200000, 0, "KAS", "Penjualan No.01J0000001", "P001", "01J0000001"});
    // P002 buys 500,000 fully on credit; the overpayment on day 25 later takes it to −100,000.
    post(day(6), sale, "P002", "01J0000002", {{"1130", 500000, 0}, {"4110", 0, 500000}});
    // P003 buys 100,000 on credit; the payment on day 12 settles it exactly, leaving a row with an
    // empty total.
    post(day(10), sale, "P003", "01J0000003", {{"1130", 100000, 0}, {"4110", 0, 100000}});
    fundEntry(day(12), "KAS MASUK", "PELUNASAN/CICILAN PIUTANG", "LUNAS", "P003", "KW-03", "1130", 100000);
    // Two instalments of the same day, 300,000 in cash and 100,000 through the bank, bring P001
    // from 800,000 to 400,000.
    fundEntry(day(20), "KAS MASUK", "PELUNASAN/CICILAN PIUTANG", "CICILAN 1", "P001", "KW-01", "1130", 300000);
    fundEntry(day(20), "BANK MASUK", "PELUNASAN/CICILAN PIUTANG", "CICILAN 2", "P001", "KW-02", "1130", 100000);
    // D001 is the contact with the "*" status; its 50,000 still shows in the all-contacts ledger.
    post(day(21), sale, "D001", "01J0000004", {{"1130", 50000, 0}, {"4110", 0, 50000}});
    // X999 has no contact row, so this 70,000 is left out of the all-contacts total.
    post(day(22), sale, "X999", "01J0000005", {{"1130", 70000, 0}, {"4110", 0, 70000}});
    // Pays 600,000 against a debt of 500,000, giving −100,000.
    fundEntry(day(25), "KAS MASUK", "PELUNASAN/CICILAN PIUTANG", "LEBIH BAYAR", "P002", "KW-04", "1130", 600000);
    // Touches only cash and sales, never 1130, so the cash buyer has no ledger line.
    post(day(26), "PENJUALAN TUNAI", "CASH", "01J0000006", {{"1110", 10000, 0}, {"4110", 0, 10000}});
    // A purchase of 750,000 on credit from S001 raises 2110; it is dated before the payment so the
    // payables running total goes 750,000 then 500,000.
    post(day(2), "PEMBELIAN KREDIT", "S001", "PO-7", {{"1140", 750000, 0}, {"2110", 0, 750000}});
    // Money out: debits 2110 by 250,000 and credits cash.
    fundEntry(day(15), "KAS KELUAR", "PEMBAYARAN HUTANG", "ANGSURAN", "S001", "BYR-1", "2110", 250000);
    g.commit();
}

// Contacts for the ledgers. P003's company "PT" has two letters and gives way to the name SARI,
// while the others show their company names. D001 gets the status "*".
void addLedgerContacts()
{
    addContact("P001", "PUTRI AYU", "");
    addContact("P002", "BUDI", "CV MAJU");
    addContact("P003", "SARI", "PT");
    addContact("S001", "HADI", "UD SUMBER");
    addContact("D001", "LAMA", "", "*");
}

// Joins the first `columns` cells of each row with '|' and ends each row with a newline. For
// example, a six-cell profit-and-loss row joined with 4 drops its two trailing cells, and a
// three-cell row gives "a|b|c\n".
QString joined(const QList<QStringList> &rows, int columns)
{
    QString out;
    for (const QStringList &r : rows)
        out += QStringList(r.mid(0, columns)).join(QLatin1Char('|')) + QLatin1Char('\n');
    return out;
}

// Copies cell texts from row `from` to the last row; a cell with no item gives an empty string, so
// blank cells compare equal to "". Row 0 of the ledger grids is the heading row, so from = 1
// starts at the first line.
QList<QStringList> gridRows(const QTableWidget *g, int from = 0)
{
    QList<QStringList> rows;
    for (int r = from; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

// Formats a date the way the windows show it, e.g. 1 March 2026 as "3/1/2026".
QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("M/d/yyyy"));
}

// Fixes the screen size before starting, which the window-size check in the profit-and-loss window
// case relies on. It then clears recorded dialogs so messages() only holds what happens after
// start.
void start(const Workspace &ws, const QString &user = QStringLiteral("MANAGER"))
{
    Paths::setScreenSize(QSize(1366, 768));
    startProgram(ws, user);
    Dialogs::Script::clearRecords();
}

// Expected profit and loss for March with 10 % tax. Each amount is right-aligned in twelve
// characters followed by one sign character, a space or '-'. Item amounts sit in column 1,
// subtotals in column 2 and results in column 3. Gross profit is 400,000 + 1,000,000 − 630,000 −
// 50,000 + 80,000 = 800,000. The expense total 580,000 is 250,000 + 300,000 + 50,000 less the
// 20,000 credit on 5310. 800,000 − 580,000 = 220,000, tax 22,000, net 198,000.
const char *const ProfitTax10 =
    "PENDAPATAN|     400,000 ||\n"
    "PENJUALAN|   1,000,000 ||\n"
    "HARGA POKOK PENJUALAN|     630,000-||\n"
    "POTONGAN PENDAPATAN/PENJUALAN|      50,000-||\n"
    "PENDAPATAN LAIN-LAIN|      80,000 ||\n"
    "LABA KOTOR||     800,000 |\n"
    "|||\n"
    "BEBAN SEWA|     250,000 ||\n"
    "BEBAN GAJI|     300,000 ||\n"
    "BIAYA PENYUSUTAN PERALATAN|      50,000 ||\n"
    "BEBAN LAIN-LAIN|      20,000 ||\n"
    "TOTAL BEBAN/BIAYA||     580,000-|\n"
    "|||\n"
    "LABA/RUGI SEBELUM PAJAK|||     220,000 \n"
    "PAJAK 10%|||      22,000-\n"
    "|||\n"
    "LABA BERSIH|||     198,000 \n";

// Expected balance sheet on 31 March with 10 % tax. Assets sit in column 1 and liabilities and
// equity in column 2, each thirteen characters wide with a trailing '-' only on negative amounts.
// Total assets: 9,860,000 + 400,000 + 1,370,000 + 3,000,000 − 50,000 + 500,000 = 15,080,000.
// Liabilities: 3,000,000 − 40,000.
const char *const BalanceTax10 =
    "AKTIVA LANCAR||\n"
    "   LACI UANG KAS|    9,860,000|\n"
    "   BANK|      400,000|\n"
    "   PERSEDIAAN|    1,370,000|\n"
    "AKTIVA TETAP||\n"
    "   PERALATAN|    3,000,000|\n"
    "   AKUMULASI PENYUSUTAN PERALATAN|       50,000-|\n"
    "   DEPOSIT SEWA|      500,000|\n"
    "TOTAL AKTIVA|   15,080,000|\n"
    "||\n"
    "KEWAJIBAN DAN EKUITAS||\n"
    "KEWAJIBAN||\n"
    "   HUTANG WESEL||    3,000,000\n"
    "   HUTANG GAJI||       40,000-\n"
    "TOTAL KEWAJIBAN||    2,960,000\n"
    "EKUITAS||\n"
    "   MODAL||   12,000,000\n"
    "   PRIVE||      100,000-\n"
    "   SALDO LABA||      198,000\n"
    "TOTAL EKUITAS||   12,098,000\n"
    "TOTAL KEWAJIBAN DAN EKUITAS||   15,058,000\n";

// With no entries only headings and totals remain. SALDO LABA still appears at 0, and the asset
// total is written as 0-.
const char *const EmptyBalance =
    "AKTIVA LANCAR||\n"
    "AKTIVA TETAP||\n"
    "TOTAL AKTIVA|            0-|\n"
    "||\n"
    "KEWAJIBAN DAN EKUITAS||\n"
    "KEWAJIBAN||\n"
    "TOTAL KEWAJIBAN||            0\n"
    "EKUITAS||\n"
    "   SALDO LABA||            0\n"
    "TOTAL EKUITAS||            0\n"
    "TOTAL KEWAJIBAN DAN EKUITAS||            0\n";

} // namespace

// Each slot starts the program in its own Workspace, and the data-driven slots run once per row of
// their _data function.
class TestStatements : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function, so every case starts from a stopped
    // program.
    void cleanup() { stopProgram(); }

    void profitAndLoss_data();
    void profitAndLoss();
    void periodBoundsAreWholeDays_data();
    void periodBoundsAreWholeDays();
    void balanceSheet_data();
    void balanceSheet();
    void retainedLossIsShownNegative();
    void contactLedgers_data();
    void contactLedgers();
    void dateTextsReadBackWithTheirCentury();
    void profitAndLossWindowShowsAndPrints();
    void balanceSheetWindowLeavesProfitAndLossAlone();
    void receivablesWindowPicksLoadsAndPrints();
    void payablesWindowPrintsContactsWithoutStatus();
};

// Legend: first and last day, tax setting, the rows (columns 0 to 3; 4 and 5 stay empty), net result.
void TestStatements::profitAndLoss_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<double>("net");

    // Uses all of March, so every entry from postBooks counts, including the one at 23:59 on the
    // 31st.
    QTest::newRow("profit, tax 10") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "10" << ProfitTax10 << 198000.0;
    // A tax of 0 drops both tax rows and leaves two blank rows, so the net equals the pre-tax
    // 220,000.
    QTest::newRow("profit, tax 0") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "0"
                                   << "PENDAPATAN|     400,000 ||\n"
                                      "PENJUALAN|   1,000,000 ||\n"
                                      "HARGA POKOK PENJUALAN|     630,000-||\n"
                                      "POTONGAN PENDAPATAN/PENJUALAN|      50,000-||\n"
                                      "PENDAPATAN LAIN-LAIN|      80,000 ||\n"
                                      "LABA KOTOR||     800,000 |\n"
                                      "|||\n"
                                      "BEBAN SEWA|     250,000 ||\n"
                                      "BEBAN GAJI|     300,000 ||\n"
                                      "BIAYA PENYUSUTAN PERALATAN|      50,000 ||\n"
                                      "BEBAN LAIN-LAIN|      20,000 ||\n"
                                      "TOTAL BEBAN/BIAYA||     580,000-|\n"
                                      "|||\n"
                                      "|||\n"
                                      "LABA BERSIH|||     220,000 \n"
                                   << 220000.0;
    // The tax shrinks a loss by the same proportion.
    QTest::newRow("loss, tax 10") << QDate(2026, 3, 8) << QDate(2026, 3, 12) << "10"
                                  << "PENDAPATAN|           0 ||\n"
                                     "PENJUALAN|           0 ||\n"
                                     "HARGA POKOK PENJUALAN|      30,000-||\n"
                                     "POTONGAN PENDAPATAN/PENJUALAN|           0-||\n"
                                     "PENDAPATAN LAIN-LAIN|           0 ||\n"
                                     "RUGI||      30,000-|\n"
                                     "|||\n"
                                     "BEBAN SEWA|     250,000 ||\n"
                                     "BEBAN GAJI|     300,000 ||\n"
                                     "BIAYA PENYUSUTAN PERALATAN|      50,000 ||\n"
                                     "BEBAN LAIN-LAIN|      20,000 ||\n"
                                     "TOTAL BEBAN/BIAYA||     580,000-|\n"
                                     "|||\n"
                                     "LABA/RUGI SEBELUM PAJAK|||     610,000-\n"
                                     "PAJAK 10%|||      61,000-\n"
                                     "|||\n"
                                     "RUGI|||     549,000-\n"
                                  << -549000.0;
    // The expected rows for a tax text of "7.5" hold no tax lines, and the net equals the pre-tax
    // loss, as with a tax of 0.
    QTest::newRow("loss, tax with a fraction") << QDate(2026, 3, 8) << QDate(2026, 3, 12) << "7.5"
                                               << "PENDAPATAN|           0 ||\n"
                                                  "PENJUALAN|           0 ||\n"
                                                  "HARGA POKOK PENJUALAN|      30,000-||\n"
                                                  "POTONGAN PENDAPATAN/PENJUALAN|           0-||\n"
                                                  "PENDAPATAN LAIN-LAIN|           0 ||\n"
                                                  "RUGI||      30,000-|\n"
                                                  "|||\n"
                                                  "BEBAN SEWA|     250,000 ||\n"
                                                  "BEBAN GAJI|     300,000 ||\n"
                                                  "BIAYA PENYUSUTAN PERALATAN|      50,000 ||\n"
                                                  "BEBAN LAIN-LAIN|      20,000 ||\n"
                                                  "TOTAL BEBAN/BIAYA||     580,000-|\n"
                                                  "|||\n"
                                                  "|||\n"
                                                  "RUGI|||     610,000-\n"
                                               << -610000.0;
    // No expense rows exist, so TOTAL BEBAN/BIAYA follows the gross line directly; a zero gross
    // result is still labelled LABA KOTOR, not RUGI.
    QTest::newRow("no entries, empty tax") << QDate(2026, 1, 1) << QDate(2026, 1, 31) << ""
                                           << "PENDAPATAN|           0 ||\n"
                                              "PENJUALAN|           0 ||\n"
                                              "HARGA POKOK PENJUALAN|           0-||\n"
                                              "POTONGAN PENDAPATAN/PENJUALAN|           0-||\n"
                                              "PENDAPATAN LAIN-LAIN|           0 ||\n"
                                              "LABA KOTOR||           0 |\n"
                                              "TOTAL BEBAN/BIAYA||           0-|\n"
                                              "|||\n"
                                              "|||\n"
                                              "LABA BERSIH|||           0 \n"
                                           << 0.0;
    // With a tax of 10 and nothing posted, both tax rows still appear with 0.
    QTest::newRow("no entries, tax 10") << QDate(2026, 1, 1) << QDate(2026, 1, 31) << "10"
                                        << "PENDAPATAN|           0 ||\n"
                                           "PENJUALAN|           0 ||\n"
                                           "HARGA POKOK PENJUALAN|           0-||\n"
                                           "POTONGAN PENDAPATAN/PENJUALAN|           0-||\n"
                                           "PENDAPATAN LAIN-LAIN|           0 ||\n"
                                           "LABA KOTOR||           0 |\n"
                                           "TOTAL BEBAN/BIAYA||           0-|\n"
                                           "|||\n"
                                           "LABA/RUGI SEBELUM PAJAK|||           0 \n"
                                           "PAJAK 10%|||           0-\n"
                                           "|||\n"
                                           "LABA BERSIH|||           0 \n"
                                        << 0.0;
}

void TestStatements::profitAndLoss()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, tax);
    QFETCH(QString, rows);
    QFETCH(double, net);

    Workspace ws;
    start(ws);
    postBooks();
    // The tax is passed as text exactly as the settings window holds it, including the empty text.
    const Statements::ProfitLoss p = Statements::ProfitAndLoss(from, to, tax);
    QCOMPARE(joined(p.rows, 4), rows);
    // Every row carries six cells, with the last two always empty.
    for (const QStringList &r : p.rows)
        QVERIFY(r.size() == 6 && r.at(4).isEmpty() && r.at(5).isEmpty());
    QCOMPARE(p.net, net);
}

void TestStatements::periodBoundsAreWholeDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<double>("net");
    // Only the other revenue of 5,000 at 23:59: 5,000 less 10 % tax.
    QTest::newRow("the last day alone") << QDate(2026, 3, 31) << QDate(2026, 3, 31) << 4500.0;
    // Without it: 795,000 gross, 580,000 expenses, 215,000 less 10 %.
    QTest::newRow("up to the day before") << QDate(2026, 3, 1) << QDate(2026, 3, 30) << 193500.0;
    // A start after the end gives a net of 0 rather than an error.
    QTest::newRow("start after end") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << 0.0;
}

void TestStatements::periodBoundsAreWholeDays()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(double, net);
    Workspace ws;
    start(ws);
    postBooks();
    // The period is given as dates only, yet an entry at 23:59 on the last day still counts.
    QCOMPARE(Statements::ProfitAndLoss(from, to, QStringLiteral("10")).net, net);
}

// Legend: balance date, tax setting, rows (columns 0 to 2).
void TestStatements::balanceSheet_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("rows");
    // The retained result has the tax taken off: the two sides differ by 22,000.
    QTest::newRow("end of month, tax 10") << QDate(2026, 3, 31) << "10" << BalanceTax10;
    // With no tax, SALDO LABA is the full 220,000 and both sides balance at 15,080,000.
    QTest::newRow("end of month, no tax") << QDate(2026, 3, 31) << "0"
                                          << "AKTIVA LANCAR||\n"
                                             "   LACI UANG KAS|    9,860,000|\n"
                                             "   BANK|      400,000|\n"
                                             "   PERSEDIAAN|    1,370,000|\n"
                                             "AKTIVA TETAP||\n"
                                             "   PERALATAN|    3,000,000|\n"
                                             "   AKUMULASI PENYUSUTAN PERALATAN|       50,000-|\n"
                                             "   DEPOSIT SEWA|      500,000|\n"
                                             "TOTAL AKTIVA|   15,080,000|\n"
                                             "||\n"
                                             "KEWAJIBAN DAN EKUITAS||\n"
                                             "KEWAJIBAN||\n"
                                             "   HUTANG WESEL||    3,000,000\n"
                                             "   HUTANG GAJI||       40,000-\n"
                                             "TOTAL KEWAJIBAN||    2,960,000\n"
                                             "EKUITAS||\n"
                                             "   MODAL||   12,000,000\n"
                                             "   PRIVE||      100,000-\n"
                                             "   SALDO LABA||      220,000\n"
                                             "TOTAL EKUITAS||   12,120,000\n"
                                             "TOTAL KEWAJIBAN DAN EKUITAS||   15,080,000\n";
    // 28 February is before every entry, so no account row appears.
    QTest::newRow("before the first entry") << QDate(2026, 2, 28) << "10" << EmptyBalance;
}

void TestStatements::balanceSheet()
{
    QFETCH(QDate, date);
    QFETCH(QString, tax);
    QFETCH(QString, rows);
    Workspace ws;
    start(ws);
    postBooks();
    QCOMPARE(joined(Statements::Balance(date, tax).rows, 3), rows);
}

void TestStatements::retainedLossIsShownNegative()
{
    Workspace ws;
    start(ws);
    // With no entries at all, even the end of March gives the empty sheet.
    QCOMPARE(joined(Statements::Balance(QDate(2026, 3, 31), QStringLiteral("10")).rows, 3), QString::fromLatin1(EmptyBalance));

    WriteGuard g;
    // An expense of 100,000 paid from a cash drawer that was never funded.
    post(day(3), "BEBAN OPERASIONAL", "1900000", "B-9", {{"5110", 100000, 0}, {"1110", 0, 100000}});
    g.commit();
    // A loss of 100,000 less 10 %; the asset side shows 0 and below as negative.
    QCOMPARE(joined(Statements::Balance(QDate(2026, 3, 31), QStringLiteral("10")).rows, 3),
             QStringLiteral("AKTIVA LANCAR||\n"
                            "   LACI UANG KAS|      100,000-|\n"
                            "AKTIVA TETAP||\n"
                            "TOTAL AKTIVA|      100,000-|\n"
                            "||\n"
                            "KEWAJIBAN DAN EKUITAS||\n"
                            "KEWAJIBAN||\n"
                            "TOTAL KEWAJIBAN||            0\n"
                            "EKUITAS||\n"
                            "   SALDO RUGI||       90,000-\n"
                            "TOTAL EKUITAS||       90,000-\n"
                            "TOTAL KEWAJIBAN DAN EKUITAS||       90,000-\n"));
}

// Legend: ledger, contact filter, shown name, rows (a "*" column is whichever line a summary
// row took its reference and date from), status line.
void TestStatements::contactLedgers_data()
{
    QTest::addColumn<bool>("payables");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("status");

    // The down payment stays off the receivable; two instalments of one day show the date once.
    QTest::newRow("receivables, one contact")
        << false << "P001" << "PUTRI AYU"
        << "3/5/2026|01J0000001|P001|PUTRI AYU|800,000||800,000|PENJUALAN TERMIN/KREDIT\n"
           "3/20/2026|KW-01|P001|PUTRI AYU||300,000|500,000|PELUNASAN/CICILAN PIUTANG CICILAN 1\n"
           "|KW-02|P001|PUTRI AYU||100,000|400,000|PELUNASAN/CICILAN PIUTANG CICILAN 2\n"
        << "    TOTAL PIUTANG 400,000 A.N P001 PUTRI AYU";
    QTest::newRow("receivables, overpaid") << false << "P002" << "CV MAJU"
                                           << "3/6/2026|01J0000002|P002|CV MAJU|500,000||500,000|PENJUALAN TERMIN/KREDIT\n"
                                              "3/25/2026|KW-04|P002|CV MAJU||600,000|-100,000|PELUNASAN/CICILAN PIUTANG LEBIH BAYAR\n"
                                           << "    TOTAL PIUTANG -100,000 A.N P002 CV MAJU";
    // The deleted contact stays; the unknown one and the cash buyer have no row; a settled
    // debt keeps its row with an empty total; a company name of two letters gives way to the name.
    QTest::newRow("receivables, all contacts") << false << "" << ""
                                               << "4/1/2026|*|D001|LAMA|50,000||50,000|\n"
                                                  "4/1/2026|*|P001|PUTRI AYU|800,000|400,000|400,000|\n"
                                                  "4/1/2026|*|P002|CV MAJU|500,000|600,000|-100,000|\n"
                                                  "4/1/2026|*|P003|SARI|100,000|100,000||\n"
                                               << "    JUMLAH 4 KONTAK  DENGAN TOTAL PIUTANG 350,000   ";
    QTest::newRow("receivables, other letter case") << false << "p001" << "PUTRI AYU" << "" << "";
    QTest::newRow("receivables, quote in the filter") << false << "P001' or 'a'='a" << "" << "" << "";
    QTest::newRow("payables, one contact") << true << "S001" << "UD SUMBER"
                                           << "3/2/2026|PO-7|S001|UD SUMBER||750,000|750,000|PEMBELIAN KREDIT\n"
                                              "3/15/2026|BYR-1|S001|UD SUMBER|250,000||500,000|PEMBAYARAN HUTANG ANGSURAN\n"
                                           << "";
    QTest::newRow("payables, all contacts") << true << "" << "" << "*|*|S001|UD SUMBER|250,000|750,000|500,000|\n" << "";
}

void TestStatements::contactLedgers()
{
    QFETCH(bool, payables);
    QFETCH(QString, contact);
    QFETCH(QString, name);
    QFETCH(QString, rows);
    QFETCH(QString, status);
    Workspace ws;
    addLedgerContacts();
    start(ws);
    postLedgers();
    const Statements::ContactLedger l =
        Statements::ContactLines(payables ? Statements::Ledger::Payables : Statements::Ledger::Receivables, contact, name,
                                 QStringLiteral("1130"), QDate(2026, 4, 1));
    // A copy is edited so the returned ledger stays as built.
    QList<QStringList> shown = l.rows;
    for (QStringList &r : shown) {
        QCOMPARE(r.size(), 8);
        // In an all-contacts ledger each row summarises one contact, and its reference comes from
        // whichever line was taken. That cell is masked with "*"; for payables the date is masked
        // as well.
        if (contact.isEmpty()) {
            r[1] = QStringLiteral("*");
            if (payables)
                r[0] = QStringLiteral("*");
        }
    }
    QCOMPARE(joined(shown, 8), rows);
    QCOMPARE(l.status, status);
}

void TestStatements::dateTextsReadBackWithTheirCentury()
{
    // Under a two-digit-year short format a date text still reads back as the day it shows.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The dates span three centuries' edges so that a two-digit year would read back wrongly, e.g.
    // 1990 as 2090.
    for (const QDate &d : {QDate(2026, 3, 14), QDate(2000, 1, 1), QDate(1990, 12, 31)})
        QCOMPARE(Statements::ParseDateText(Statements::DateText(d)), d);
    // A text that is not a date throws rather than yielding an invalid date.
    QVERIFY_THROWS_EXCEPTION(std::exception, Statements::ParseDateText(QStringLiteral("14 Maret")));
}

void TestStatements::profitAndLossWindowShowsAndPrints()
{
    Workspace ws;
    start(ws);
    postBooks();
    // The window reads its tax from the settings form, so the grid below matches the 10 %
    // statement.
    FormAppSeting->edPajakTotal->setText(QStringLiteral("10"));
    FormMain->menuLabaRugiClick();
    TFormAccLabaRugi *f = FormAccLabaRugi;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Laba Rugi"));
    // The first date starts at today before any date is chosen.
    QCOMPARE(f->edtgl1->text(), dateText(QDate::currentDate()));
    QVERIFY(f->width() <= 1366 && f->height() <= 700);

    // Nothing computed yet: nothing to print.
    f->bbtnCetak->click();
    // Messages are recorded as "title|text".
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan memuat ulang data anda"});

    // Each date chosen computes the statement again; a cancelled calendar changes nothing.
    Dialogs::Script::answer(QDate(2026, 3, 1));
    f->edtgl1DblClick();
    Dialogs::Script::answer(QDate(2026, 3, 31));
    f->edtgl2DblClick();
    // An empty answer stands for a cancelled calendar; the end date stays 3/31/2026.
    Dialogs::Script::answer(QVariant());
    f->edtgl2DblClick();
    QCOMPARE(f->edtgl1->text(), QStringLiteral("3/1/2026"));
    QCOMPARE(f->edtgl2->text(), QStringLiteral("3/31/2026"));
    QCOMPARE(joined(gridRows(f->sgridData), 4), QString::fromLatin1(ProfitTax10));
    QVERIFY(f->sgridData->isColumnHidden(4) && f->sgridData->isColumnHidden(5));
    // With "calc" it returns the net for 1 to 30 March, 193,500: 5,000 less in other revenue,
    // 215,000 before tax, less 10 %.
    QCOMPARE(f->KALKULASI_LABARUGI(QStringLiteral("calc"), QStringLiteral("3/1/2026"), QStringLiteral("3/30/2026")), 193500.0);
    // Row 16, column 3 is the LABA BERSIH amount; it still reads 198,000, so the "calc" call left
    // the grid as loaded.
    QCOMPARE(f->sgridData->item(16, 3)->text(), QStringLiteral("     198,000 "));

    f->bbtnCetak->click();
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text(QStringLiteral("memo9")), QStringLiteral("LAPORAN LABA RUGI PERIODE 3/1/2026 s/d 3/31/2026"));
    // One report line per grid row: the 17 rows of ProfitTax10. The report columns memo11, memo12
    // and memo14 carry grid columns 0, 1 and 3.
    QCOMPARE(doc.column(QStringLiteral("memo11")).size(), 17);
    QCOMPARE(doc.column(QStringLiteral("memo11")).at(1), QStringLiteral("PENJUALAN"));
    QCOMPARE(doc.column(QStringLiteral("memo12")).at(1), QStringLiteral("   1,000,000 "));
    QCOMPARE(doc.column(QStringLiteral("memo14")).last(), QStringLiteral("     198,000 "));

    // Any saved change elsewhere asks for a new computation first.
    Dialogs::Script::clearRecords();
    WriteGuard g;
    // Even an entry of 1 counts as a change that needs a new load before printing.
    post(day(1), "SETORAN MODAL", "1900000", "MOD-2", {{"1110", 1, 0}, {"3110", 0, 1}});
    g.commit();
    f->bbtnCetak->click();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan memuat ulang data anda"});
}

void TestStatements::balanceSheetWindowLeavesProfitAndLossAlone()
{
    Workspace ws;
    start(ws);
    postBooks();
    FormAppSeting->edPajakTotal->setText(QStringLiteral("10"));

    TFormAccLabaRugi *lr = FormAccLabaRugi;
    // The profit and loss window is loaded with the loss period of 8 to 12 March first, so any
    // change to it by the balance sheet would show.
    lr->Show();
    lr->edtgl1->setText(QStringLiteral("3/8/2026"));
    lr->edtgl2->setText(QStringLiteral("3/12/2026"));
    lr->bbtnBuka->click();
    const QList<QStringList> lossRows = gridRows(lr->sgridData);
    QCOMPARE(lossRows.last().at(0), QStringLiteral("RUGI"));

    FormMain->menuNeracaClick();
    TFormAccBalanceSheet *f = FormAccBalanceSheet;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("NERACA"));
    // Choosing the balance date in the calendar loads the sheet at once.
    Dialogs::Script::answer(QDate(2026, 3, 31));
    f->edtgl1DblClick();
    QCOMPARE(joined(gridRows(f->sgridData), 3), QString::fromLatin1(BalanceTax10));
    // For 2130 with 1 it returns −40,000, the debit balance shown as HUTANG GAJI 40,000-; for 1110
    // with 0 it returns the cash of 9,860,000.
    QCOMPARE(f->OPEN_BALANCE_ACC(QStringLiteral("2130"), 1), -40000.0);
    QCOMPARE(f->OPEN_BALANCE_ACC(QStringLiteral("1110"), 0), 9860000.0);

    // The retained result came from the profit and loss calculation, not its window.
    QCOMPARE(gridRows(lr->sgridData), lossRows);
    QCOMPARE(lr->edtgl1->text(), QStringLiteral("3/8/2026"));
    QCOMPARE(lr->edtgl2->text(), QStringLiteral("3/12/2026"));

    Dialogs::Script::clearRecords();
    f->bbtnCetak->click();
    // Printing straight after a load gives no warning.
    QVERIFY(messages().isEmpty());
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text(QStringLiteral("memo9")), QStringLiteral("LAPORAN NERACA 3/31/2026"));
    // Row 6 of the report is the seventh grid row, the depreciation; memo13 carries the liability
    // and equity column, whose last line is the total 15,058,000.
    QCOMPARE(doc.column(QStringLiteral("memo11")).at(6), QStringLiteral("   AKUMULASI PENYUSUTAN PERALATAN"));
    QCOMPARE(doc.column(QStringLiteral("memo12")).at(6), QStringLiteral("       50,000-"));
    QCOMPARE(doc.column(QStringLiteral("memo13")).last(), QStringLiteral("   15,058,000"));
}

void TestStatements::receivablesWindowPicksLoadsAndPrints()
{
    Workspace ws;
    addLedgerContacts();
    // Started as KASIR rather than MANAGER; the receivables ledger still opens.
    start(ws, QStringLiteral("KASIR"));
    postLedgers();
    FormMain->menuBukuPiutangClick();
    TFormAccPiutang *f = FormAccPiutang;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("PIUTANG"));
    // Before any load the grid holds only its heading row.
    const QList<QStringList> titles{{"Tanggal", "No. Ref", "Kontak", "Nama", "Debet Rp", "Kredit Rp", "Total Rp", "Keterangan"}};
    QCOMPARE(gridRows(f->sgridData), titles);

    // The picker fills the filter and the name; the ledger waits for "Buka".
    Dialogs::Script::onModal(QStringLiteral("FormKontak"), [](KForm *) {
        QCOMPARE(FormKontak->edCallerID->text(), QStringLiteral("PIUTANG"));
        QVERIFY(FormKontak->GotoContact(QStringLiteral("P001")));
        FormKontak->MenuPilihClick();
    });
    f->edFilterDblClick();
    QCOMPARE(f->edFilter->text(), QStringLiteral("P001"));
    QCOMPARE(f->edNamaKontak->text(), QStringLiteral("PUTRI AYU"));
    // Still only the heading row: picking a contact fills the filter and name but does not load.
    QCOMPARE(f->sgridData->rowCount(), 1);

    f->bbtnBuka->click();
    // The heading plus P001's three lines.
    QCOMPARE(f->sgridData->rowCount(), 4);
    // The second instalment shares its day with the first, so its date cell is empty.
    QCOMPARE(gridRows(f->sgridData, 3).first(),
             QStringList({"", "KW-02", "P001", "PUTRI AYU", "", "100,000", "400,000", "PELUNASAN/CICILAN PIUTANG CICILAN 2"}));
    // Amount cells are right-aligned, both in the first row and in the lines.
    QCOMPARE(f->sgridData->item(0, 6)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(f->sgridData->item(3, 5)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(f->Panel3->text(), QStringLiteral("    TOTAL PIUTANG 400,000 A.N P001 PUTRI AYU"));

    f->bbtnCetak->click();
    const KReportDocument &doc = f->frReport1->document();
    // The report title ends with today's date, not the last date of the lines.
    QCOMPARE(doc.text(QStringLiteral("memo10")),
             QStringLiteral("PIUTANG P001 PUTRI AYU, s/d ") + dateText(QDate::currentDate()));
    // memo13 holds the descriptions and memo16 the running totals 800,000, 500,000, 400,000.
    QCOMPARE(doc.column(QStringLiteral("memo13")),
             QStringList({"PENJUALAN TERMIN/KREDIT", "PELUNASAN/CICILAN PIUTANG CICILAN 1", "PELUNASAN/CICILAN PIUTANG CICILAN 2"}));
    QCOMPARE(doc.column(QStringLiteral("memo16")), QStringList({"800,000", "500,000", "400,000"}));

    // Another letter case finds the name but no lines: the grid empties, the status line stays.
    f->edFilter->setText(QStringLiteral("p001"));
    QCOMPARE(f->edNamaKontak->text(), QStringLiteral("PUTRI AYU"));
    f->bbtnBuka->click();
    // Only the heading row is left, while the status line keeps the previous total.
    QCOMPARE(f->sgridData->rowCount(), 1);
    QCOMPARE(f->Panel3->text(), QStringLiteral("    TOTAL PIUTANG 400,000 A.N P001 PUTRI AYU"));
    f->edFilter->setText(QStringLiteral("D001")); // deleted: no name
    QCOMPARE(f->edNamaKontak->text(), QString());

    // All contacts: closing and showing again keeps the ledger until the next load.
    f->edFilter->clear();
    // The heading plus one summary row for each of D001, P001, P002 and P003.
    f->bbtnBuka->click();
    QCOMPARE(f->sgridData->rowCount(), 5);
    QCOMPARE(f->Panel3->text(), QStringLiteral("    JUMLAH 4 KONTAK  DENGAN TOTAL PIUTANG 350,000   "));
    // Closing hides the window without clearing the grid, so showing it again keeps the five rows.
    f->close();
    f->Show();
    QCOMPARE(f->sgridData->rowCount(), 5);
    f->bbtnCetak->click();
    // In the all-contacts print memo13 holds "id name" per contact; index 1 is P001, after D001.
    QCOMPARE(f->frReport1->document().column(QStringLiteral("memo13")).at(1), QStringLiteral("P001 PUTRI AYU"));

    Dialogs::Script::clearRecords();
    WriteGuard g;
    // A new sale after the load makes printing ask for a reload first.
    post(day(27), "PENJUALAN TERMIN/KREDIT", "P003", "01J0000007", {{"1130", 1000, 0}, {"4110", 0, 1000}});
    g.commit();
    f->bbtnCetak->click();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan memuat ulang data anda"});
}

void TestStatements::payablesWindowPrintsContactsWithoutStatus()
{
    Workspace ws;
    addLedgerContacts();
    start(ws);
    postLedgers();
    FormMain->menuBukuHutangClick();
    TFormAccHutang *f = FormAccHutang;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("HUTANG"));
    // The payables window has no status line at all, neither as a member nor as a child label.
    QVERIFY(!f->Panel3);
    QVERIFY(!f->findChild<QLabel *>(QStringLiteral("Panel3")));

    f->edFilter->setText(QStringLiteral("S001"));
    QCOMPARE(f->edNamaKontak->text(), QStringLiteral("UD SUMBER"));
    f->bbtnBuka->click();
    // From row 1 on, index 1 is the second line, the payment of 15 March.
    QCOMPARE(gridRows(f->sgridData, 1).at(1).at(0), QStringLiteral("3/15/2026"));
    f->bbtnCetak->click();
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text(QStringLiteral("memo10")),
             QStringLiteral("HUTANG S001 UD SUMBER, s/d ") + dateText(QDate::currentDate()));
    // In the payables print memo13 holds "id name" on each line instead of the description.
    QCOMPARE(doc.column(QStringLiteral("memo13")), QStringList({"S001 UD SUMBER", "S001 UD SUMBER"}));
    // The running totals of S001: 750,000 after the purchase, 500,000 after the payment.
    QCOMPARE(doc.column(QStringLiteral("memo16")), QStringList({"750,000", "500,000"}));
}

// Creates the application and runs every private slot of TestStatements. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStatements)
#include "test_statements.moc"
