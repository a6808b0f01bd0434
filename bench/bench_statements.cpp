// Benchmarks of the statements: profit and loss of a year and of three years, the balance sheet
// at the last day and the receivables of all contacts, each through its window's "Buka".
#include "benchsupport.h"

#include "accounting/acc_balancesheet.h"
#include "accounting/acc_labarugi.h"
#include "accounting/acc_piutang.h"
#include "accounting/statements.h"
#include "core/appseting.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace Bench;

namespace {

// The generated shop's sales run up to this day.
const QDate kLastDay(2026, 11, 30);

const char *kGroupSums =
    "select ifnull(sum(case when ji.acc_no >= '42' and ji.acc_no < '43' then ifnull(ji.credits,0)-ifnull(ji.debits,0) end),0),"
    " ifnull(sum(case when ji.acc_no >= '41' and ji.acc_no < '42' then ifnull(ji.credits,0)-ifnull(ji.debits,0) end),0),"
    " ifnull(sum(case when ji.acc_no = '6110' then ifnull(ji.debits,0)-ifnull(ji.credits,0) end),0),"
    " ifnull(sum(case when ji.acc_no >= '43' and ji.acc_no < '44' then ifnull(ji.credits,0)-ifnull(ji.debits,0) end),0),"
    " ifnull(sum(case when ji.acc_no >= '44' and ji.acc_no < '45' then ifnull(ji.credits,0)-ifnull(ji.debits,0) end),0)"
    " from journal_hdr jh cross join journal_itm ji where jh.jog_no=ji.jog_no and ji.acc_no >= '41'"
    " and ji.acc_no <= '6110' and date(jh.jog_date) between ? and ?";
const char *kExpenses =
    "select ji.acc_no, ac.acc_label, ifnull(sum(ji.debits),0), ifnull(sum(ji.credits),0) from accounts_chart ac"
    " cross join journal_itm ji cross join journal_hdr jh where ac.acc_no like '5%' and jh.jog_no=ji.jog_no and"
    " ji.acc_no=ac.acc_no and ji.acc_no like '5%' and date(jh.jog_date) between ? and ? group by ji.acc_no order by ji.acc_no";

QByteArray iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
}

void profitLoss(benchmark::State &state, const QDate &from)
{
    startProgram();
    FormAppSeting->edPajakTotal->setText(QStringLiteral("10"));
    TFormAccLabaRugi *f = FormAccLabaRugi;
    f->edtgl1->setText(Statements::DateText(from));
    f->edtgl2->setText(Statements::DateText(kLastDay));
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->sgridData->rowCount());
    }
    if (f->sgridData->rowCount() < 12)
        state.SkipWithError("no statement");
    stopProgram();
}

void profitLossBare(Bare &db, const QDate &from, const QDate &to)
{
    db.query(kGroupSums, {iso(from), iso(to)});
    db.query(kExpenses, {iso(from), iso(to)});
}

void ProfitLossYear(benchmark::State &state)
{
    profitLoss(state, kLastDay.addYears(-1).addDays(1));
}

void ProfitLossYear_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state)
        profitLossBare(db, kLastDay.addYears(-1).addDays(1), kLastDay);
}

void ProfitLossThreeYears(benchmark::State &state)
{
    profitLoss(state, kLastDay.addYears(-3).addDays(1));
}

void ProfitLossThreeYears_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state)
        profitLossBare(db, kLastDay.addYears(-3).addDays(1), kLastDay);
}

void BalanceSheetLastDay(benchmark::State &state)
{
    startProgram();
    FormAppSeting->edPajakTotal->setText(QStringLiteral("10"));
    TFormAccBalanceSheet *f = FormAccBalanceSheet;
    f->edtgl1->setText(Statements::DateText(kLastDay));
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->sgridData->rowCount());
    }
    if (f->sgridData->rowCount() < 12)
        state.SkipWithError("no balance sheet");
    stopProgram();
}

// Balances up to the day, the chart's lists, the first entry's day and the retained result.
void BalanceSheetLastDay_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        db.query("select ji.acc_no, sum(ji.debits), sum(ji.credits) from journal_hdr jh cross join journal_itm ji"
                 " where jh.jog_no=ji.jog_no and ji.acc_no >= '1' and ji.acc_no < '4' and date(jh.jog_date)<=?"
                 " group by ji.acc_no",
                 {iso(kLastDay)});
        db.query("select acc_no, acc_label from accounts_chart where acc_no like '1%' or acc_no like '2%' or acc_no like '3%'"
                 " order by acc_no ASC");
        db.query("select jog_date from journal_hdr order by jog_date ASC limit 0,1");
        profitLossBare(db, kLastDay.addYears(-3), kLastDay);
    }
}

void ReceivablesAllContacts(benchmark::State &state)
{
    startProgram();
    TFormAccPiutang *f = FormAccPiutang;
    f->edFilter->clear();
    for (auto _ : state) {
        f->bbtnBukaClick();
        benchmark::DoNotOptimize(f->sgridData->rowCount());
    }
    if (f->sgridData->rowCount() < 2)
        state.SkipWithError("no receivables");
    stopProgram();
}

void ReceivablesAllContacts_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state)
        db.query("select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id, co.companyname, co.contactname, ji.acc_no,"
                 " sum(ji.debits), sum(ji.credits), sum(ji.debits)-sum(ji.credits) from journal_hdr jh, journal_itm ji,"
                 " contacts co where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid and ji.acc_no like ? and"
                 " ji.acc_no >= ? and ji.acc_no < ? group by jh.contact_id order by jh.contact_id ASC",
                 {"113%", "113", "114"});
}

BENCHMARK(ProfitLossYear)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossThreeYears)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfitLossThreeYears_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheetLastDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheetLastDay_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesAllContacts)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesAllContacts_Bare)->Unit(benchmark::kMillisecond);

} // namespace
