// Benchmarks of the books: the journal list of a month, the general ledger of the cash account
// over a year and the cash-bank book of a year, each loaded as the "Buka" button loads it.
#include "benchsupport.h"

#include "accounting/acc_gl.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_kasbank.h"

using namespace Bench;

namespace {

// The generated shop's last sale is on 30 November 2026.
const QDate kMonthStart(2026, 10, 1), kMonthEnd(2026, 10, 31);
const QDate kYearStart(2025, 12, 1), kYearEnd(2026, 11, 30);

void setPeriod(TLedgerForm *f, const QDate &start, const QDate &end)
{
    f->CalendarDialog1 = start;
    f->CalendarDialog2 = end;
}

void JournalListMonth(benchmark::State &state)
{
    startProgram();
    setPeriod(FormAccJurnal, kMonthStart, kMonthEnd);
    for (auto _ : state) {
        FormAccJurnal->bbtnBukaClick();
        benchmark::DoNotOptimize(FormAccJurnal->sgridData->RowCount());
    }
    stopProgram();
}

void JournalListMonth_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state)
        db.query("select jh.rowid as hid, jh.jog_date, jh.jog_no, jh.jog_notes, jh.docref_no, "
                 "ac.rowid as aid, ji.acc_no, ac.acc_label, ji.debits, ji.credits "
                 "from journal_hdr jh, journal_itm ji, accounts_chart ac "
                 "where jh.jog_no=ji.jog_no and ji.acc_no=ac.acc_no "
                 "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                 "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC, ji.itm_no ASC",
                 {"2026-10-01", "2026-10-31"});
}

void GeneralLedgerYear(benchmark::State &state)
{
    startProgram();
    setPeriod(FormAccGL, kYearStart, kYearEnd);
    FormAccGL->edacc_no->setText(QStringLiteral("1110"));
    for (auto _ : state) {
        FormAccGL->bbtnBukaClick();
        benchmark::DoNotOptimize(FormAccGL->sgridData->RowCount());
    }
    stopProgram();
}

void GeneralLedgerYear_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        db.query("select sum(ji.debits) as debits, sum(ji.credits) as credits from journal_itm ji, journal_hdr jh "
                 "where jh.jog_no=ji.jog_no and ji.acc_no=? and date(jh.jog_date) < ?",
                 {"1110", "2025-12-01"});
        db.query("select jh.jog_no, jh.jog_date, jh.jog_notes, jh.docref_no, ji.debits, ji.credits "
                 "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                 "and ji.acc_no=? and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                 "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC",
                 {"1110", "2025-12-01", "2026-11-30"});
    }
}

void CashBankYear(benchmark::State &state)
{
    startProgram();
    setPeriod(FormAccKasBank, kYearStart, kYearEnd);
    for (auto _ : state) {
        FormAccKasBank->bbtnBukaClick();
        benchmark::DoNotOptimize(FormAccKasBank->sgridData->RowCount());
    }
    stopProgram();
}

void CashBankYear_Bare(benchmark::State &state)
{
    Bare db;
    for (auto _ : state) {
        db.query("select sum(ji.debits) as debits, sum(ji.credits) as credits "
                 "from journal_hdr jh cross join contacts co cross join journal_itm ji "
                 "where jh.jog_no=ji.jog_no and jh.contact_id=co.contactid "
                 "and ji.acc_no >= '111' and ji.acc_no < '113' and date(jh.jog_date) < ?",
                 {"2025-12-01"});
        db.query("select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id || ' ' || ifnull(co.contactname, ''), "
                 "ji.acc_no, ji.debits, ji.credits from journal_hdr jh cross join contacts co cross join journal_itm ji "
                 "where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid "
                 "and ji.acc_no >= '111' and ji.acc_no < '113' "
                 "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                 "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC",
                 {"2025-12-01", "2026-11-30"});
    }
}

} // namespace

BENCHMARK(JournalListMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalListMonth_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerYear)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBankYear)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBankYear_Bare)->Unit(benchmark::kMillisecond);
