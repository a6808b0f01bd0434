// Benchmarks of the statements: profit and loss of a year and of three years, the balance sheet
// at the last day and the receivables and payables of all contacts, each through its window's
// "Buka" with the window shown and painted. Each twin reads the same totals the program reads
// and gives, through the statements' own layout, the rows the window shows.
#include "benchsupport.h"

#include "accounting/acc_balancesheet.h"
#include "accounting/acc_hutang.h"
#include "accounting/acc_labarugi.h"
#include "accounting/acc_piutang.h"
#include "accounting/statements.h"
#include "core/appseting.h"
#include "core/dates.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace Bench;

namespace {

// The generated shop's sales run up to this day.
const QDate kLastDay(2026, 11, 30);
// The same text is written into the setting field for the windows and passed to ProfitAndLossOf
// for the twins, so both sides work from one figure.
const QString kTax = QStringLiteral("10");

// Five debit/credit pairs from one pass, in column order 42, 41, 6110, 43, 44. figuresBare assigns
// the pairs by position, so this column order and its list must change together. ifnull turns an
// empty range into 0 rather than NULL. The comparisons are on text, so >= '42' and < '43' selects
// the numbers beginning with 42.
const char *kGroupSums =
    "select ifnull(sum(case when acc_no >= '42' and acc_no < '43' then debits end),0),"
    " ifnull(sum(case when acc_no >= '42' and acc_no < '43' then credits end),0),"
    " ifnull(sum(case when acc_no >= '41' and acc_no < '42' then debits end),0),"
    " ifnull(sum(case when acc_no >= '41' and acc_no < '42' then credits end),0),"
    " ifnull(sum(case when acc_no = '6110' then debits end),0), ifnull(sum(case when acc_no = '6110' then credits end),0),"
    " ifnull(sum(case when acc_no >= '43' and acc_no < '44' then debits end),0),"
    " ifnull(sum(case when acc_no >= '43' and acc_no < '44' then credits end),0),"
    " ifnull(sum(case when acc_no >= '44' and acc_no < '45' then debits end),0),"
    " ifnull(sum(case when acc_no >= '44' and acc_no < '45' then credits end),0)"
    " from kuvo_accday where acc_no >= '41' and acc_no <= '6110' and day between ? and ?";
// One row per account beginning with 5, in account order. The join drops an account with no chart
// entry and supplies the label.
const char *kExpenses =
    "select k.acc_no, ac.acc_label, ifnull(sum(k.debits),0), ifnull(sum(k.credits),0) from kuvo_accday k"
    " cross join accounts_chart ac where k.acc_no like '5%' and ac.acc_no=k.acc_no and k.day between ? and ?"
    " group by k.acc_no order by k.acc_no";
// Per-account sums up to and including the day, for account text from '1' up to but not including
// '4', that is, accounts beginning with 1, 2 or 3.
const char *kBalances = "select acc_no, sum(debits), sum(credits) from kuvo_accday where acc_no >= '1' and acc_no < '4'"
                        " and day<=? group by acc_no";
const char *kChart = "select acc_no, acc_label from accounts_chart where acc_no like '1%' or acc_no like '2%' or"
                     " acc_no like '3%' order by acc_no ASC";
// The earliest stored jog_date: offset 0, one row.
const char *kFirstEntry = "select jog_date from journal_hdr order by jog_date ASC limit 0,1";

QByteArray iso(const QDate &d)
{
    // Written as yyyy-MM-dd, so the day bounds compare as text: 30 Nov 2026 gives "2026-11-30".
    return d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
}

// ---- profit and loss ----

void profitLossBare(Bare &db, const QDate &from, const QDate &to)
{
    // Only runs the two queries, the part that is timed. The figures are built afterwards by
    // figuresBare.
    db.query(kGroupSums, {iso(from), iso(to)});
    db.query(kExpenses, {iso(from), iso(to)});
}

// The twin's figures, outside the timing.
Statements::ProfitLossFigures figuresBare(Bare &db, const QDate &from, const QDate &to)
{
    // An empty result gives an empty list, whose values read as 0.
    const QVariantList g = db.table(kGroupSums, {iso(from), iso(to)}).value(0);
    Statements::ProfitLossFigures f;
    Statements::Sums *groups[] = {&f.s42, &f.s41, &f.cost, &f.discount, &f.s44};
    // Pair i is taken from columns 2i and 2i+1: i = 2 reads columns 4 and 5, the 6110 sums, into
    // cost.
    for (int i = 0; i < 5; ++i)
        *groups[i] = {g.value(2 * i).toDouble(), g.value(2 * i + 1).toDouble()};
    for (const QVariantList &e : db.table(kExpenses, {iso(from), iso(to)}))
        f.expenses.append({e[1].toString(), {e[2].toDouble(), e[3].toDouble()}});
    return f;
}

Outcome statementOutcome(const QList<QStringList> &rows)
{
    // The sum stays 0. The comparison rests on the row count and the text of every row.
    return {rows.size(), 0, rowsText(rows)};
}

Outcome windowOutcome(const QTableWidget *grid)
{
    // The window's side of the same comparison: its row count and the grid's text.
    return {grid->rowCount(), 0, tableText(grid)};
}

void profitLoss(benchmark::State &state, const char *work, const QDate &from)
{
    startProgram();
    // Set before the window opens so the statement is built with the same figure the twin uses.
    FormAppSeting->edPajakTotal->setText(kTax);
    TFormAccLabaRugi *f = FormAccLabaRugi;
    showReport(f);
    f->edtgl1->setText(Statements::DateText(from));
    f->edtgl2->setText(Statements::DateText(kLastDay));
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    // Recorded outside the timing, and only when quiet(state) holds.
    if (quiet(state))
        recordProgram(work, {windowOutcome(f->sgridData)});
    stopProgram();
}

void profitLossTwin(benchmark::State &state, const char *work, const QDate &from)
{
    guarded(state, [&] {
        Bare db;
        for (auto _ : state)
            profitLossBare(db, from, kLastDay);
        // The twin's rows come from the statements' own layout, fed by the figures read after the
        // timed loop.
        checkTwin(state, work, {statementOutcome(Statements::ProfitAndLossOf(figuresBare(db, from, kLastDay), kTax).rows)});
    });
}

void ProfitLossYear(benchmark::State &state)
{
    // From one year back plus a day: 2025-12-01 to 2026-11-30.
    profitLoss(state, "ProfitLossYear", kLastDay.addYears(-1).addDays(1));
}

void ProfitLossYear_Bare(benchmark::State &state)
{
    profitLossTwin(state, "ProfitLossYear", kLastDay.addYears(-1).addDays(1));
}

void ProfitLossThreeYears(benchmark::State &state)
{
    // Three years back plus a day: 2023-12-01 to 2026-11-30.
    profitLoss(state, "ProfitLossThreeYears", kLastDay.addYears(-3).addDays(1));
}

void ProfitLossThreeYears_Bare(benchmark::State &state)
{
    profitLossTwin(state, "ProfitLossThreeYears", kLastDay.addYears(-3).addDays(1));
}

// ---- balance sheet ----

void BalanceSheetLastDay(benchmark::State &state)
{
    startProgram();
    FormAppSeting->edPajakTotal->setText(kTax);
    TFormAccBalanceSheet *f = FormAccBalanceSheet;
    showReport(f);
    f->edtgl1->setText(Statements::DateText(kLastDay));
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    if (quiet(state))
        recordProgram("BalanceSheetLastDay", {windowOutcome(f->sgridData)});
    stopProgram();
}

// The first entry's day, as a stored date reads.
QDate firstDay(Bare &db)
{
    const QList<QVariantList> first = db.table(kFirstEntry);
    // With no journal entry the date stays invalid, and the balance sheet twin then skips the
    // profit-and-loss reads.
    if (first.isEmpty())
        return {};
    const QDate d = Dates::fromStored(first[0][0]).date();
    // A stored value that does not read as a date becomes 30 Dec 1899, which is still valid.
    return d.isValid() ? d : QDate(1899, 12, 30);
}

// Balances up to the day, the chart's lists, the first entry's day and the retained result.
void BalanceSheetLastDay_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        // The timed loop includes the first-entry read and, when there is one, the profit-and-loss
        // queries over the whole history.
        for (auto _ : state) {
            db.query(kBalances, {iso(kLastDay)});
            db.query(kChart);
            const QDate first = firstDay(db);
            if (first.isValid())
                profitLossBare(db, first, kLastDay);
        }
        QHash<QString, Statements::Sums> sums;
        for (const QVariantList &b : db.table(kBalances, {iso(kLastDay)}))
            sums.insert(b[0].toString(), {b[1].toDouble(), b[2].toDouble()});
        QList<Statements::Account> chart;
        for (const QVariantList &a : db.table(kChart))
            chart.append({a[0].toString(), a[1].toString()});
        const QDate first = firstDay(db);
        // The retained result is the net profit and loss from the first entry's day to the last
        // day, and 0 when the journal is empty.
        const Money retained = first.isValid() ? Statements::ProfitAndLossOf(figuresBare(db, first, kLastDay), kTax).net : 0;
        checkTwin(state, "BalanceSheetLastDay", {statementOutcome(Statements::BalanceOf(chart, sums, retained).rows)});
    });
}

// ---- receivables and payables of all contacts ----

const char *kContacts =
    "select k.lastdate as jog_date, k.lastref as docref_no, k.contact_id, co.companyname, co.contactname, sum(k.debits) as debits,"
    " sum(k.credits) as credits, sum(k.debits)-sum(k.credits) as total, max(k.lastjog) from kuvo_contactacc k cross join contacts co"
    " where co.contactid=k.contact_id and k.acc_no like ? and k.acc_no >= ? and k.acc_no < ? group by k.contact_id"
    " order by k.contact_id ASC";

// The caller must call startProgram first; this stops the program at the end. The filter is
// cleared so every contact is listed.
void contacts(benchmark::State &state, const char *work, TFormAccBukuKontak *f)
{
    showReport(f);
    f->edFilter->clear();
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    if (quiet(state))
        recordProgram(work, {tableOutcome(f->sgridData, 1, {4, 5, 6}, 2)});
    stopProgram();
}

// Debits, credits and the total as the window shows them (payables: the total turned round).
void contactsTwin(benchmark::State &state, const char *work, std::initializer_list<QByteArray> accounts, int sign)
{
    // accounts binds, in order, the LIKE pattern, the lower bound and the upper bound of
    // kContacts.
    guarded(state, [&] {
        Bare db;
        for (auto _ : state)
            db.query(kContacts, accounts);
        Outcome o;
        const QList<QVariantList> rows = db.table(kContacts, accounts);
        for (const QVariantList &r : rows)
            o.sum += whole(r[5].toDouble()) + whole(r[6].toDouble()) + whole(sign * r[7].toDouble());
        o.rows = rows.size();
        // Key: the first and the last contact id, in contact order.
        if (!rows.isEmpty())
            o.key = rows.first()[2].toString() + QLatin1Char('|') + rows.last()[2].toString();
        checkTwin(state, work, {o});
    });
}

void ReceivablesAllContacts(benchmark::State &state)
{
    startProgram();
    contacts(state, "ReceivablesAllContacts", FormAccPiutang);
}

void ReceivablesAllContacts_Bare(benchmark::State &state)
{
    // Accounts matching 113% that lie from '113' up to but not including '114', with the total
    // kept as it is.
    contactsTwin(state, "ReceivablesAllContacts", {"113%", "113", "114"}, 1);
}

void PayablesAllContacts(benchmark::State &state)
{
    startProgram();
    contacts(state, "PayablesAllContacts", FormAccHutang);
}

void PayablesAllContacts_Bare(benchmark::State &state)
{
    // Accounts beginning with 2, from '2' up to but not including '3', with the total turned
    // round.
    contactsTwin(state, "PayablesAllContacts", {"2%", "2", "3"}, -1);
}

// Each program benchmark is followed by its twin, and each reports in milliseconds.
BENCHMARK(ProfitLossYear)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossThreeYears)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossThreeYears_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheetLastDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheetLastDay_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesAllContacts)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesAllContacts_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(PayablesAllContacts)->Unit(benchmark::kMillisecond);
BENCHMARK(PayablesAllContacts_Bare)->Unit(benchmark::kMillisecond);

} // namespace
