#include "accounting/ledgers.h"

#include "core/datamodule.h"
#include "core/dates.h"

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
void putBalance(KGridRow &row, int debitCol, int creditCol, double debit, double credit)
{
    if (debit >= credit) {
        row[debitCol] = debit - credit;
        row[creditCol] = QString();
    } else {
        row[debitCol] = QString();
        row[creditCol] = credit - debit;
    }
}

KGridRow emptyRow(int columns)
{
    return KGridRow(columns, QVariant(QString()));
}

int column(TSQLQuery *q, const char *name)
{
    const QStringList f = q->FieldNames();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QString kSevenBlanks = QStringLiteral("       ");

} // namespace

QString DayText(const QDate &day)
{
    return QLocale().toString(day, QLocale::ShortFormat);
}

KGridRows JournalList(const QDate &start, const QDate &end, const QString &filter)
{
    TSQLQuery *q = dmKuvo->sqAccJurnalEntri;
    QString sql = QStringLiteral(
        "select jh.*, ji.*, ac.acc_label from journal_hdr jh, journal_itm ji, accounts_chart ac "
        "where jh.jog_no=ji.jog_no and ji.acc_no=ac.acc_no "
        "and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? ");
    QVariantList params{sqlDay(start), sqlDay(end)};
    if (!filter.isEmpty()) {
        sql += QStringLiteral("and (jh.jog_no like '%'||?||'%' or jh.docref_no like '%'||?||'%' "
                              "or jh.jog_notes like '%'||?||'%') ");
        params << filter << filter << filter;
    }
    sql += QStringLiteral("order by jh.jog_date ASC, jh.jog_no ASC, ji.itm_no ASC");
    dmKuvo->OpenQuery(q, sql, params);

    KGridRows out;
    const int n = q->RecordCount();
    if (n == 0)
        return out;
    const int cDate = column(q, "jog_date"), cNo = column(q, "jog_no"), cNotes = column(q, "jog_notes"),
              cRef = column(q, "docref_no"), cAcc = column(q, "acc_no"), cLabel = column(q, "acc_label"),
              cDebit = column(q, "debits"), cCredit = column(q, "credits");
    out.rows.reserve(n + n / 3);
    DayTexts days;
    QString lastDay, lastNo;
    bool first = true;
    for (int r = 0; r < n; ++r) {
        KGridRow row = emptyRow(6);
        const QString day = days(q->Value(r, cDate));
        if (first || day != lastDay) {
            row[jcTanggal] = day;
            lastDay = day;
        }
        const QString no = q->Value(r, cNo).toString();
        if (first || no != lastNo) {
            lastNo = no;
            row[jcNomor] = no;
            row[jcDeskripsi] = q->Value(r, cNotes).toString();
            row[jcRef] = q->Value(r, cRef).toString();
            out.rows.append(row);
            row = emptyRow(6);
        }
        first = false;
        const double debit = q->Value(r, cDebit).toDouble();
        const double credit = q->Value(r, cCredit).toDouble();
        row[jcDeskripsi] = (credit > 0 ? kSevenBlanks : QString()) + q->Value(r, cAcc).toString() + QLatin1Char(' ')
            + q->Value(r, cLabel).toString();
        row[jcDebet] = debit;
        row[jcKredit] = credit;
        out.rows.append(row);
    }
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

    KGridRows out;
    KGridRow first = emptyRow(6);
    first[glKeterangan] = QStringLiteral("SALDO AWAL");
    putBalance(first, glDebet, glKredit, opening.debit, opening.credit);
    out.rows.append(first);
    double debit = opening.debit >= opening.credit ? opening.debit - opening.credit : 0;
    double credit = opening.debit >= opening.credit ? 0 : opening.credit - opening.debit;

    dmKuvo->OpenQuery(q,
                      QStringLiteral("select jh.jog_no, jh.jog_date, jh.jog_notes, jh.docref_no, ji.debits, ji.credits "
                                     "from journal_itm ji, journal_hdr jh where jh.jog_no=ji.jog_no "
                                     "and ji.acc_no=? and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                     "order by jh.jog_date, jh.jog_no ASC, ji.itm_no ASC"),
                      {account, sqlDay(start), sqlDay(end)});
    const int n = q->RecordCount();
    if (n == 0)
        return out;
    out.rows.reserve(n + 2);
    DayTexts days;
    for (int r = 0; r < n; ++r) {
        KGridRow row(6);
        const double d = q->Value(r, 4).toDouble();
        const double c = q->Value(r, 5).toDouble();
        row[glTanggal] = days(q->Value(r, 1));
        row[glKeterangan] = q->Value(r, 2).toString();
        row[glNoJurnal] = q->Value(r, 0).toString();
        row[glNoRef] = q->Value(r, 3).toString();
        row[glDebet] = d;
        row[glKredit] = c;
        debit += d;
        credit += c;
        out.rows.append(row);
    }
    KGridRow last = emptyRow(6);
    last[glKeterangan] = QStringLiteral("SALDO AKHIR");
    putBalance(last, glDebet, glKredit, debit, credit);
    out.rows.append(last);
    return out;
}

KGridRows CashBankBook(const QDate &start, const QDate &end)
{
    TSQLQuery *q = dmKuvo->sqAccKasBank;
    // The range on acc_no is the two prefixes again, in a form an index can use.
    const QString accounts = QStringLiteral("(ji.acc_no like '111%' or ji.acc_no like '112%') "
                                            "and ji.acc_no >= '111' and ji.acc_no < '113' ");
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select sum(ji.debits) as debits, sum(ji.credits) as credits "
                                     "from journal_itm ji, journal_hdr jh, contacts co "
                                     "where jh.jog_no=ji.jog_no and jh.contact_id=co.contactid and ")
                          + accounts + QStringLiteral("and date(jh.jog_date) < ?"),
                      {sqlDay(start)});
    const Sums opening = readSums(q);

    KGridRows out;
    KGridRow first = emptyRow(8);
    first[kbKeterangan] = QStringLiteral("SALDO AWAL");
    putBalance(first, kbDebet, kbKredit, opening.debit, opening.credit);
    out.rows.append(first);

    dmKuvo->OpenQuery(q,
                      QStringLiteral("select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id, co.companyname, "
                                     "co.contactname, ji.acc_no, ji.debits, ji.credits "
                                     "from journal_hdr jh, journal_itm ji, contacts co "
                                     "where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid and ")
                          + accounts
                          + QStringLiteral("and date(jh.jog_date) >= ? and date(jh.jog_date) <= ? "
                                           "order by jh.jog_date, jh.jog_no ASC, ji.itm_no ASC"),
                      {sqlDay(start), sqlDay(end)});
    const int n = q->RecordCount();
    out.rows.reserve(n + 1);
    double balance = opening.debit - opening.credit;
    DayTexts days;
    QString lastDay;
    for (int r = 0; r < n; ++r) {
        KGridRow row(8);
        const QString day = days(q->Value(r, 0));
        if (r == 0 || day != lastDay) {
            row[kbTanggal] = day;
            lastDay = day;
        } else {
            row[kbTanggal] = QString();
        }
        const double d = q->Value(r, 7).toDouble();
        const double c = q->Value(r, 8).toDouble();
        row[kbRef] = q->Value(r, 1).toString();
        row[kbAkun] = q->Value(r, 6).toString();
        row[kbKontak] = q->Value(r, 3).toString() + QLatin1Char(' ') + q->Value(r, 5).toString();
        row[kbKeterangan] = q->Value(r, 2).toString();
        row[kbDebet] = d;
        row[kbKredit] = c;
        balance += d - c;
        row[kbTotal] = balance;
        out.rows.append(row);
    }
    return out;
}

} // namespace Ledgers
