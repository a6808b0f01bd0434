#include "accounting/ledgers.h"

#include "core/datamodule.h"
#include "core/dates.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Ledgers {

namespace {

QString sqlDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The shown day of a stored date, as a text of the rows: rows come in date order, so one text
// serves every row of a day.
class DayTexts
{
public:
    explicit DayTexts(KGridRows &rows) : m_rows(rows) {}
    int operator()(const SqliteStmt &st, int col)
    {
        QDate d;
        if (st.isNumber(col)) {
            // A day number: within the last day's range it is that day, with no date-time made
            // for each of the day's entries.
            const double v = st.real(col);
            if (v >= m_from && v < m_from + 1)
                return m_text;
            d = Dates::fromJulian(v).date();
            m_from = d.isValid() ? Dates::toJulian(QDateTime(d, QTime(0, 0), Qt::UTC)) : qInf();
        } else {
            m_from = qInf();
            if (!st.isNull(col))
                d = Dates::fromStored(QString::fromUtf8(st.utf8(col))).date();
        }
        if (m_first || d != m_day) {
            m_first = false;
            m_day = d;
            m_text = d.isValid() ? m_rows.addText(DayText(d)) : 0;
        }
        return m_text;
    }

private:
    KGridRows &m_rows;
    double m_from = qInf(); // the last day number's day begins here
    bool m_first = true;
    QDate m_day;
    int m_text = 0;
};

// Account numbers looked up by their bytes as the statement gives them.
struct BytesHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct Sums
{
    double debit = 0, credit = 0;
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

// The netted balance on its side: debit when debits are at least the credits.
void putBalance(KGridRows &rows, int row, int debitCol, int creditCol, double debit, double credit)
{
    if (debit >= credit)
        rows.setAmount(row, debitCol, debit - credit);
    else
        rows.setAmount(row, creditCol, credit - debit);
}

// Date and number order. A stored date is a day number, so its day first changes nothing, and
// the day index then gives the rows in order without sorting them.
const QString kDateOrder = QStringLiteral("date(jh.jog_date), jh.jog_date ASC, jh.jog_no ASC");

} // namespace

QString DayText(const QDate &day)
{
    return Dates::ShortText(day);
}

KGridRows JournalList(const QDate &start, const QDate &end, const QString &filter)
{
    TSQLQuery *q = dmKuvo->sqAccJurnalEntri;
    KGridRows out(6, {jcDebet, jcKredit});
    // A line shows its account's number and label, a credit line indented by seven blanks; a
    // line whose account is not in the chart is not listed. The chart is a few dozen accounts,
    // so it is read once instead of being looked up for each of a million lines.
    std::unordered_map<std::string, std::pair<int, int>, BytesHash, std::equal_to<>> accounts; // debit and credit texts
    dmKuvo->OpenQueryEach(q, QStringLiteral("select acc_no, acc_label from accounts_chart"), {},
                          [&](const SqliteStmt &st) {
                              const QByteArray text = st.utf8(0).toByteArray() + ' ' + st.utf8(1).toByteArray();
                              const int debit = out.addText(QByteArrayView(text));
                              const int credit = out.addText(QByteArrayView("       " + text));
                              accounts.emplace(st.utf8(0).toByteArray().toStdString(), std::pair{debit, credit});
                          });

    // Ordered by every column of the day index and then the header's row id (after the unique
    // number they change nothing), each entry's place is known to be unique: the lines come in
    // their order straight from the entry's key, with nothing to sort.
    QString sql = QStringLiteral(
        "select jh.rowid as hid, jh.jog_date, jh.jog_no, jh.jog_notes, jh.docref_no, "
        "ji.acc_no, ji.debits, ji.credits "
        "from journal_hdr jh, journal_itm ji "
        "where jh.jog_no=ji.jog_no "
        "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? ");
    QVariantList params{sqlDay(start), sqlDay(end)};
    if (!filter.isEmpty()) {
        sql += QStringLiteral("and (jh.jog_no like '%'||?||'%' or jh.docref_no like '%'||?||'%' "
                              "or jh.jog_notes like '%'||?||'%') ");
        params << filter << filter << filter;
    }
    sql += QStringLiteral("order by ") + kDateOrder + QStringLiteral(", jh.contact_id, jh.rowid, ji.itm_no ASC");
    enum { cEntry, cDate, cNo, cNotes, cRef, cAcc, cDebit, cCredit };
    DayTexts days(out);
    int lastDay = -1; // no day's text
    qlonglong lastEntry = 0;
    dmKuvo->OpenQueryEach(q, sql, params, [&](const SqliteStmt &st) {
        const QByteArrayView acc = st.utf8(cAcc);
        const auto known = accounts.find(std::string_view(acc.data(), size_t(acc.size())));
        if (known == accounts.end())
            return;
        int row = out.addRow();
        const int day = days(st, cDate);
        if (day != lastDay) {
            out.setText(row, jcTanggal, day);
            lastDay = day;
        }
        const qlonglong entry = st.int64(cEntry);
        if (row == 0 || entry != lastEntry) {
            // A new entry: its header row, then its first line below it.
            lastEntry = entry;
            out.setText(row, jcNomor, st.utf8(cNo));
            out.setText(row, jcDeskripsi, st.utf8(cNotes));
            out.setText(row, jcRef, st.utf8(cRef));
            row = out.addRow();
        }
        const double credit = st.real(cCredit);
        out.setText(row, jcDeskripsi, credit > 0 ? known->second.second : known->second.first);
        out.setAmount(row, jcDebet, st.real(cDebit));
        out.setAmount(row, jcKredit, credit);
    });
    return out;
}

KGridRows GeneralLedger(const QString &account, const QDate &start, const QDate &end)
{
    TSQLQuery *q = dmKuvo->sqAccGL;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select sum(ji.debits) as debits, sum(ji.credits) as credits "
                                     "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                                     "and ji.acc_no=? and date(jh.jog_date) < ?"),
                      {account, sqlDay(start)});
    const Sums opening = readSums(q);

    KGridRows out(6, {glDebet, glKredit});
    out.addRow();
    out.setText(0, glKeterangan, QStringLiteral("SALDO AWAL"));
    putBalance(out, 0, glDebet, glKredit, opening.debit, opening.credit);
    double debit = opening.debit >= opening.credit ? opening.debit - opening.credit : 0;
    double credit = opening.debit >= opening.credit ? 0 : opening.credit - opening.debit;

    DayTexts days(out);
    dmKuvo->OpenQueryEach(q,
                          QStringLiteral("select jh.jog_no, jh.jog_date, jh.jog_notes, jh.docref_no, ji.debits, ji.credits "
                                         "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                                         "and ji.acc_no=? and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                         "order by ")
                              + kDateOrder,
                          {account, sqlDay(start), sqlDay(end)}, [&](const SqliteStmt &st) {
                              const int row = out.addRow();
                              const double d = st.real(4);
                              const double c = st.real(5);
                              out.setText(row, glTanggal, days(st, 1));
                              out.setText(row, glKeterangan, st.utf8(2));
                              out.setText(row, glNoJurnal, st.utf8(0));
                              out.setText(row, glNoRef, st.utf8(3));
                              out.setAmount(row, glDebet, d);
                              out.setAmount(row, glKredit, c);
                              debit += d;
                              credit += c;
                          });
    if (out.count() == 1)
        return out;
    const int last = out.addRow();
    out.setText(last, glKeterangan, QStringLiteral("SALDO AKHIR"));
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
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select sum(ji.debits) as debits, sum(ji.credits) as credits "
                                     "from journal_hdr jh cross join contacts co cross join journal_itm ji "
                                     "where jh.jog_no=ji.jog_no and jh.contact_id=co.contactid and ")
                          + accounts + QStringLiteral("and date(jh.jog_date) < ?"),
                      {sqlDay(start)});
    const Sums opening = readSums(q);

    KGridRows out(8, {kbDebet, kbKredit, kbTotal});
    out.addRow();
    out.setText(0, kbKeterangan, QStringLiteral("SALDO AWAL"));
    putBalance(out, 0, kbDebet, kbKredit, opening.debit, opening.credit);

    double balance = opening.debit - opening.credit;
    DayTexts days(out);
    int lastDay = -1; // no day's text
    dmKuvo->OpenQueryEach(q,
                          QStringLiteral("select jh.jog_date, jh.docref_no, jh.jog_notes, "
                                         "jh.contact_id || ' ' || ifnull(co.contactname, '') as kontak, "
                                         "ji.acc_no, ji.debits, ji.credits "
                                         "from journal_hdr jh cross join contacts co cross join journal_itm ji "
                                         "where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid and ")
                              + accounts
                              + QStringLiteral("and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                               "order by ")
                              + kDateOrder,
                          {sqlDay(start), sqlDay(end)}, [&](const SqliteStmt &st) {
                              const int row = out.addRow();
                              const int day = days(st, 0);
                              if (day != lastDay) {
                                  out.setText(row, kbTanggal, day);
                                  lastDay = day;
                              }
                              const double d = st.real(5);
                              const double c = st.real(6);
                              balance += d - c;
                              out.setText(row, kbRef, st.utf8(1));
                              out.setText(row, kbAkun, st.utf8(4));
                              out.setText(row, kbKontak, st.utf8(3));
                              out.setText(row, kbKeterangan, st.utf8(2));
                              out.setAmount(row, kbDebet, d);
                              out.setAmount(row, kbKredit, c);
                              out.setAmount(row, kbTotal, balance);
                          });
    return out;
}

} // namespace Ledgers
