#include "accounting/ledgers.h"

#include "core/datamodule.h"
#include "core/dates.h"

#include <QHash>
#include <QLocale>

namespace Ledgers {

namespace {

QString sqlDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The shown day of a stored date; rows come in date order, so the last text is kept.
class DayTexts
{
public:
    QString operator()(const QVariant &stored)
    {
        const bool number = stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong;
        if (number && m_valid && stored.toDouble() == m_last)
            return m_text;
        const QDate d = Dates::fromStored(stored).date();
        m_text = d.isValid() ? DayText(d) : QString();
        m_valid = number;
        m_last = number ? stored.toDouble() : 0;
        return m_text;
    }

private:
    bool m_valid = false;
    double m_last = 0;
    QString m_text;
};

// Sums of a one-row "sum(...) as debits, sum(...) as credits" result; an empty sum counts 0.
Sums readSums(TSQLQuery *q)
{
    Sums s;
    if (q->RecordCount() > 0) {
        s.debit = q->Value(0, QStringLiteral("debits")).toDouble();
        s.credit = q->Value(0, QStringLiteral("credits")).toDouble();
    }
    return s;
}

// Cash and bank accounts: numbers beginning "111" or "112" (the numbers are text).
const QString kCashBankAccounts = QStringLiteral("acc_no >= '111' and acc_no < '113'");

// The netted balance on its side: debit when debits are at least the credits.
void putBalance(KGridRows &rows, int row, int debitCol, int creditCol, double debit, double credit)
{
    if (debit >= credit)
        rows.set(row, debitCol, debit - credit);
    else
        rows.set(row, creditCol, credit - debit);
}

const QString kSevenBlanks = QStringLiteral("       ");

// Date and number order. A stored date is a day number, so its day first changes nothing, and
// the day index then gives the rows in order without sorting them.
const QString kDateOrder = QStringLiteral("date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC");

} // namespace

QString DayText(const QDate &day)
{
    return Dates::ShortText(day);
}

// The openings read the totals the books keep per account and day: as many rows as there are
// days before the start, however many lines those days hold.
Sums AccountOpening(TSQLQuery *q, const QString &account, const QDate &start)
{
    dmKuvo->OpenQuery(q, QStringLiteral("select sum(debits) as debits, sum(credits) as credits from kuvo_accday "
                                        "where acc_no=? and day < ?"),
                      {account, sqlDay(start)});
    return readSums(q);
}

Sums CashBankOpening(TSQLQuery *q, const QDate &start)
{
    dmKuvo->OpenQuery(q, QStringLiteral("select sum(debits) as debits, sum(credits) as credits from kuvo_accday where ")
                             + kCashBankAccounts + QStringLiteral(" and day < ?"),
                      {sqlDay(start)});
    Sums s = readSums(q);
    // Lines of an entry whose contact is not in the contacts do not count. Such contacts are
    // rare (an id that no contact has); their lines are read through their entries.
    const QString unknown = QStringLiteral("select contact_id from kuvo_contactacc where ") + kCashBankAccounts
        + QStringLiteral(" and contact_id not in (select contactid from contacts)");
    dmKuvo->OpenQuery(q, unknown + QStringLiteral(" limit 1"));
    if (q->IsEmpty())
        return s;
    dmKuvo->OpenQuery(q, QStringLiteral("select sum(ji.debits) as debits, sum(ji.credits) as credits "
                                        "from journal_hdr jh cross join journal_itm ji where jh.contact_id in (")
                             + unknown + QStringLiteral(") and ji.jog_no=jh.jog_no and ji.") + kCashBankAccounts
                             + QStringLiteral(" and date(jh.jog_date) < ?"),
                      {sqlDay(start)});
    const Sums away = readSums(q);
    s.debit -= away.debit;
    s.credit -= away.credit;
    return s;
}

KGridRows JournalList(const QDate &start, const QDate &end, const QString &filter)
{
    TSQLQuery *q = dmKuvo->sqAccJurnalEntri;
    // The row ids tell a new entry and a known account without reading their texts.
    QString sql = QStringLiteral(
        "select jh.rowid as hid, jh.jog_date, jh.jog_no, jh.jog_notes, jh.docref_no, "
        "ac.rowid as aid, ji.acc_no, ac.acc_label, ji.debits, ji.credits "
        "from journal_hdr jh, journal_itm ji, accounts_chart ac "
        "where jh.jog_no=ji.jog_no and ji.acc_no=ac.acc_no "
        "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? ");
    QVariantList params{sqlDay(start), sqlDay(end)};
    if (!filter.isEmpty()) {
        sql += QStringLiteral("and (jh.jog_no like '%'||?||'%' or jh.docref_no like '%'||?||'%' "
                              "or jh.jog_notes like '%'||?||'%') ");
        params << filter << filter << filter;
    }
    sql += QStringLiteral("order by ") + kDateOrder + QStringLiteral(", ji.itm_no ASC");
    dmKuvo->OpenQuery(q, sql, params);

    enum { cEntry, cDate, cNo, cNotes, cRef, cAccount, cAcc, cLabel, cDebit, cCredit };
    KGridRows out(6);
    const int n = q->RecordCount();
    out.reserve(n + n / 3);
    DayTexts days;
    QString lastDay;
    qlonglong lastEntry = 0;
    // A month holds thousands of lines on a few accounts: each account's two texts are made once.
    QHash<qlonglong, QPair<QString, QString>> accounts; // debit and credit texts
    for (int r = 0; r < n; ++r) {
        int row = out.addRow();
        const QString day = days(q->Value(r, cDate));
        if (r == 0 || day != lastDay) {
            out.set(row, jcTanggal, day);
            lastDay = day;
        }
        const qlonglong entry = q->Value(r, cEntry).toLongLong();
        if (r == 0 || entry != lastEntry) {
            // A new entry: its header row, then its first line below it.
            lastEntry = entry;
            out.set(row, jcNomor, q->Value(r, cNo));
            out.set(row, jcDeskripsi, q->Value(r, cNotes));
            out.set(row, jcRef, q->Value(r, cRef));
            row = out.addRow();
        }
        const double credit = q->Value(r, cCredit).toDouble();
        const qlonglong account = q->Value(r, cAccount).toLongLong();
        auto known = accounts.constFind(account);
        if (known == accounts.constEnd()) {
            const QString text = q->Value(r, cAcc).toString() + QLatin1Char(' ') + q->Value(r, cLabel).toString();
            known = accounts.insert(account, {text, kSevenBlanks + text});
        }
        out.set(row, jcDeskripsi, credit > 0 ? known->second : known->first);
        out.set(row, jcDebet, q->Value(r, cDebit).toDouble());
        out.set(row, jcKredit, credit);
    }
    return out;
}

KGridRows GeneralLedger(const QString &account, const QDate &start, const QDate &end)
{
    TSQLQuery *q = dmKuvo->sqAccGL;
    const Sums opening = AccountOpening(q, account, start);

    KGridRows out(6);
    out.addRow();
    out.set(0, glKeterangan, QStringLiteral("SALDO AWAL"));
    putBalance(out, 0, glDebet, glKredit, opening.debit, opening.credit);
    double debit = opening.debit >= opening.credit ? opening.debit - opening.credit : 0;
    double credit = opening.debit >= opening.credit ? 0 : opening.credit - opening.debit;

    dmKuvo->OpenQuery(q,
                      QStringLiteral("select jh.jog_no, jh.jog_date, jh.jog_notes, jh.docref_no, ji.debits, ji.credits "
                                     "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                                     "and ji.acc_no=? and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                     "order by ")
                          + kDateOrder,
                      {account, sqlDay(start), sqlDay(end)});
    const int n = q->RecordCount();
    if (n == 0)
        return out;
    out.reserve(n + 2);
    DayTexts days;
    for (int r = 0; r < n; ++r) {
        const int row = out.addRow();
        const double d = q->Value(r, 4).toDouble();
        const double c = q->Value(r, 5).toDouble();
        out.set(row, glTanggal, days(q->Value(r, 1)));
        out.set(row, glKeterangan, q->Value(r, 2));
        out.set(row, glNoJurnal, q->Value(r, 0));
        out.set(row, glNoRef, q->Value(r, 3));
        out.set(row, glDebet, d);
        out.set(row, glKredit, c);
        debit += d;
        credit += c;
    }
    const int last = out.addRow();
    out.set(last, glKeterangan, QStringLiteral("SALDO AKHIR"));
    putBalance(out, last, glDebet, glKredit, debit, credit);
    return out;
}

KGridRows CashBankBook(const QDate &start, const QDate &end)
{
    TSQLQuery *q = dmKuvo->sqAccKasBank;
    // Accounts beginning "111" or "112" (the numbers are text): the range lets the index of an
    // entry's lines by account be used. Cash and bank lines are most of the lines, so entries
    // are taken by day and their lines by entry.
    const QString accounts = QStringLiteral("ji.acc_no >= '111' and ji.acc_no < '113' ");
    const Sums opening = CashBankOpening(q, start);

    KGridRows out(8);
    out.addRow();
    out.set(0, kbKeterangan, QStringLiteral("SALDO AWAL"));
    putBalance(out, 0, kbDebet, kbKredit, opening.debit, opening.credit);

    dmKuvo->OpenQuery(q,
                      QStringLiteral("select jh.jog_date, jh.docref_no, jh.jog_notes, "
                                     "jh.contact_id || ' ' || ifnull(co.contactname, '') as kontak, "
                                     "ji.acc_no, ji.debits, ji.credits "
                                     "from journal_hdr jh cross join contacts co cross join journal_itm ji "
                                     "where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid and ")
                          + accounts
                          + QStringLiteral("and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                           "order by ")
                          + kDateOrder,
                      {sqlDay(start), sqlDay(end)});
    const int n = q->RecordCount();
    out.reserve(n + 1);
    double balance = opening.debit - opening.credit;
    DayTexts days;
    QString lastDay;
    for (int r = 0; r < n; ++r) {
        const int row = out.addRow();
        const QString day = days(q->Value(r, 0));
        if (r == 0 || day != lastDay) {
            out.set(row, kbTanggal, day);
            lastDay = day;
        }
        const double d = q->Value(r, 5).toDouble();
        const double c = q->Value(r, 6).toDouble();
        balance += d - c;
        out.set(row, kbRef, q->Value(r, 1));
        out.set(row, kbAkun, q->Value(r, 4));
        out.set(row, kbKontak, q->Value(r, 3));
        out.set(row, kbKeterangan, q->Value(r, 2));
        out.set(row, kbDebet, d);
        out.set(row, kbKredit, c);
        out.set(row, kbTotal, balance);
    }
    return out;
}

} // namespace Ledgers
