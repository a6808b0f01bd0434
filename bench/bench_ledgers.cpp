// Benchmarks of the books: the journal list of a month and of three years (with the memory the
// process then holds), the general ledger of the cash account over the shop's last and first
// year and the cash-bank book of a year, each loaded as "Buka" loads it, with the window shown
// and painted.
#include "benchsupport.h"

#include "accounting/acc_gl.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_kasbank.h"
#include "accounting/ledgers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

using namespace Bench;

namespace {

// The generated shop's last sale is on 30 November 2026.
const QDate kMonthStart(2026, 10, 1), kMonthEnd(2026, 10, 31);
const QDate kYearStart(2025, 12, 1), kYearEnd(2026, 11, 30);
const QDate kThreeYearsStart(2023, 12, 1);
const QDate kFirstYearStart(2023, 11, 30), kFirstYearEnd(2024, 11, 29);

QByteArray iso(const QDate &d)
{
    return d.toString(Qt::ISODate).toUtf8();
}

void setPeriod(TLedgerForm *f, const QDate &start, const QDate &end)
{
    f->CalendarDialog1 = start;
    f->CalendarDialog2 = end;
}

// Loads the window's period `runs` times as "Buka" does, shown and painted; its rows and shown
// amounts are the program's outcome.
void load(benchmark::State &state, const char *work, TLedgerForm *f, std::initializer_list<int> amounts, int keyCol)
{
    showReport(f);
    for (auto _ : state) {
        f->bbtnBukaClick();
        settle();
    }
    if (quiet(state))
        recordProgram(work, {gridOutcome(f->sgridData, amounts, keyCol)});
}

// ---- journal list ----

// The program's statement: the chart read once, the lines in the order of the day index.
const char *kChart = "select acc_no, acc_label from accounts_chart";
const char *kJournal = "select jh.rowid as hid, jh.jog_date, jh.jog_no, jh.jog_notes, jh.docref_no, "
                       "ji.acc_no, ji.debits, ji.credits "
                       "from journal_hdr jh, journal_itm ji "
                       "where jh.jog_no=ji.jog_no "
                       "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                       "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC, jh.contact_id, jh.rowid, ji.itm_no ASC";

void journalList(benchmark::State &state, const char *work, const QDate &start, const QDate &end)
{
    startProgram();
    setPeriod(FormAccJurnal, start, end);
    load(state, work, FormAccJurnal, {Ledgers::jcDebet, Ledgers::jcKredit}, Ledgers::jcNomor);
    state.counters["rows"] = FormAccJurnal->sgridData->RowCount() - 1;
    stopProgram();
}

// An entry's header row, then a row per line; the key is the first and the last row's number.
void journalTwin(benchmark::State &state, const char *work, const QDate &start, const QDate &end)
{
    guarded(state, [&] {
        Bare db;
        for (auto _ : state) {
            db.query(kChart);
            db.query(kJournal, {iso(start), iso(end)});
        }
        QSet<QString> chart;
        for (const QVariantList &r : db.table(kChart))
            chart.insert(r[0].toString());
        Outcome o;
        QVariant lastEntry;
        for (const QVariantList &r : db.table(kJournal, {iso(start), iso(end)})) {
            // A line whose account is not in the chart is not listed.
            if (!chart.contains(r[5].toString()))
                continue;
            if (r[0] != lastEntry) {
                lastEntry = r[0];
                ++o.rows;
                if (o.key.isEmpty())
                    o.key = r[2].toString();
            }
            ++o.rows;
            o.sum += whole(r[6].toDouble()) + whole(r[7].toDouble());
        }
        if (o.rows > 0)
            o.key += QLatin1Char('|');
        checkTwin(state, work, {o});
    });
}

void JournalListMonth(benchmark::State &state)
{
    journalList(state, "JournalListMonth", kMonthStart, kMonthEnd);
}

void JournalListMonth_Bare(benchmark::State &state)
{
    journalTwin(state, "JournalListMonth", kMonthStart, kMonthEnd);
}

// Three years, and the memory a process holds with them on screen (a process of its own, so
// that nothing else this run loaded counts).
void JournalListThreeYears(benchmark::State &state)
{
    journalList(state, "JournalListThreeYears", kThreeYearsStart, kYearEnd);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KUVO_BENCH_JOURNAL_MEMORY"), QString::fromLatin1(iso(kThreeYearsStart) + ',' + iso(kYearEnd)));
    env.insert(QStringLiteral("KUVO_BENCH_WORK"), g_work);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    bool read = false;
    const bool ended = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const double mb = p.readAllStandardOutput().trimmed().toDouble(&read);
    if (!ended || !read)
        fail(state, "the journal list's memory was not measured: " + p.readAllStandardError().right(300).toStdString());
    state.counters["resident_MB"] = mb;
}

void JournalListThreeYears_Bare(benchmark::State &state)
{
    journalTwin(state, "JournalListThreeYears", kThreeYearsStart, kYearEnd);
}

// ---- general ledger ----

const char *kAccountOpening = "select sum(debits), sum(credits) from kuvo_accday where acc_no=? and day < ?";
const char *kAccountLines = "select jh.jog_no, jh.jog_date, jh.jog_notes, jh.docref_no, ji.debits, ji.credits "
                            "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                            "and ji.acc_no=? and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                            "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC";

// A balance as the ledgers show it: on the side of the larger sum.
qint64 shownBalance(double debit, double credit)
{
    return debit >= credit ? whole(debit - credit) : whole(credit - debit);
}

void generalLedger(benchmark::State &state, const char *work, const QDate &start, const QDate &end)
{
    startProgram();
    setPeriod(FormAccGL, start, end);
    FormAccGL->edacc_no->setText(QStringLiteral("1110"));
    load(state, work, FormAccGL, {Ledgers::glDebet, Ledgers::glKredit}, -1);
    state.counters["rows"] = FormAccGL->sgridData->RowCount() - 1;
    stopProgram();
}

// The opening from the kept totals and the year's own lines: what the ledger must cost.
void generalLedgerTwin(benchmark::State &state, const char *work, const QDate &start, const QDate &end)
{
    guarded(state, [&] {
        Bare db;
        const std::initializer_list<QByteArray> opening{"1110", iso(start)}, lines{"1110", iso(start), iso(end)};
        for (auto _ : state) {
            db.query(kAccountOpening, opening);
            db.query(kAccountLines, lines);
        }
        const QVariantList open = db.table(kAccountOpening, opening).value(0);
        const double d = open.value(0).toDouble(), c = open.value(1).toDouble();
        Outcome o{1, shownBalance(d, c), {}};
        double debit = d >= c ? d - c : 0, credit = d >= c ? 0 : c - d;
        const QList<QVariantList> rows = db.table(kAccountLines, lines);
        for (const QVariantList &r : rows) {
            o.sum += whole(r[4].toDouble()) + whole(r[5].toDouble());
            debit += r[4].toDouble();
            credit += r[5].toDouble();
        }
        if (!rows.isEmpty())
            o.sum += shownBalance(debit, credit);
        o.rows += rows.isEmpty() ? 0 : rows.size() + 1;
        checkTwin(state, work, {o});
    });
}

void GeneralLedgerYear(benchmark::State &state)
{
    generalLedger(state, "GeneralLedgerYear", kYearStart, kYearEnd);
}

void GeneralLedgerYear_Bare(benchmark::State &state)
{
    generalLedgerTwin(state, "GeneralLedgerYear", kYearStart, kYearEnd);
}

// The shop's first year, with no years before it: the last year's ledger costs what this one
// costs for as many lines.
void GeneralLedgerFirstYear(benchmark::State &state)
{
    generalLedger(state, "GeneralLedgerFirstYear", kFirstYearStart, kFirstYearEnd);
}

void GeneralLedgerFirstYear_Bare(benchmark::State &state)
{
    generalLedgerTwin(state, "GeneralLedgerFirstYear", kFirstYearStart, kFirstYearEnd);
}

// ---- cash-bank book ----

const char *kCashOpening = "select sum(debits), sum(credits) from kuvo_accday where acc_no >= '111' and acc_no < '113' and day < ?";
const char *kUnknownContacts = "select contact_id from kuvo_contactacc where acc_no >= '111' and acc_no < '113' "
                               "and contact_id not in (select contactid from contacts) limit 1";
const char *kCashLines = "select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id || ' ' || ifnull(co.contactname, ''), "
                         "ji.acc_no, ji.debits, ji.credits from journal_hdr jh cross join contacts co cross join journal_itm ji "
                         "where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid "
                         "and ji.acc_no >= '111' and ji.acc_no < '113' "
                         "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                         "order by date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC";

void CashBankYear(benchmark::State &state)
{
    startProgram();
    setPeriod(FormAccKasBank, kYearStart, kYearEnd);
    load(state, "CashBankYear", FormAccKasBank, {Ledgers::kbDebet, Ledgers::kbKredit, Ledgers::kbTotal}, Ledgers::kbRef);
    state.counters["rows"] = FormAccKasBank->sgridData->RowCount() - 1;
    stopProgram();
}

// The opening (the generated shop's entries all have known contacts: the check finds none),
// then the year's lines with their running balance.
void CashBankYear_Bare(benchmark::State &state)
{
    guarded(state, [&] {
        Bare db;
        const std::initializer_list<QByteArray> lines{iso(kYearStart), iso(kYearEnd)};
        for (auto _ : state) {
            db.query(kCashOpening, {iso(kYearStart)});
            if (db.query(kUnknownContacts) > 0)
                throw std::runtime_error("the generated shop has lines of unknown contacts");
            db.query(kCashLines, lines);
        }
        const QVariantList open = db.table(kCashOpening, {iso(kYearStart)}).value(0);
        double balance = open.value(0).toDouble() - open.value(1).toDouble();
        Outcome o{1, shownBalance(open.value(0).toDouble(), open.value(1).toDouble()), {}};
        const QList<QVariantList> rows = db.table(kCashLines, lines);
        for (const QVariantList &r : rows) {
            balance += r[5].toDouble() - r[6].toDouble();
            o.sum += whole(r[5].toDouble()) + whole(r[6].toDouble()) + whole(balance);
        }
        o.rows += rows.size();
        o.key = QLatin1Char('|') + (rows.isEmpty() ? QString() : rows.last()[1].toString());
        checkTwin(state, "CashBankYear", {o});
    });
}

} // namespace

namespace Bench {

// The child process of JournalListThreeYears: the program with the journal list of the period
// loaded and painted; prints its resident megabytes.
int journalMemory(const QString &period)
{
    startProgram();
    setPeriod(FormAccJurnal, QDate::fromString(period.section(',', 0, 0), Qt::ISODate),
              QDate::fromString(period.section(',', 1, 1), Qt::ISODate));
    showReport(FormAccJurnal);
    FormAccJurnal->bbtnBukaClick();
    settle();
    std::printf("%.1f\n", residentMegabytes());
    stopProgram();
    return 0;
}

} // namespace Bench

BENCHMARK(JournalListMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalListMonth_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalListThreeYears)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalListThreeYears_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerYear)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerFirstYear)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralLedgerFirstYear_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBankYear)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBankYear_Bare)->Unit(benchmark::kMillisecond);
