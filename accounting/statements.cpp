/*
 * Builds the profit and loss statement, the balance sheet and the receivables and payables ledgers
 * as rows of text cells. Each statement pairs a reader that queries the data module
 * (ProfitLossFiguresOf, Balance, ContactLines) with a builder that turns the figures into rows
 * (ProfitAndLossOf, BalanceOf, ContactLinesOf). Balance calls ProfitAndLoss for the retained
 * result, so building a balance sheet also reopens the profit and loss query. The amount helpers
 * make fixed-width cells in which a trailing "-" marks a negative or subtracted amount.
 */
#include "accounting/statements.h"

#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Statements {

namespace {

// Dates are given to SQL as year-month-day text and compared against the day columns with between
// and <=.
QString sqlDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Amount cells of the two statements: "#,##0" blank-filled on the left to 13 characters.
// Profit and loss: a plain amount ends in a blank, a subtracted one in "-".
QString plain(double v)
{
    // For example, 1500 formats as "1,500"; the trailing blank makes six characters, and seven
    // blanks on the left fill the cell to 13.
    return AppGlobal.MakeNDigit_Blank(Amount::Format(v) + QLatin1Char(' '), 13);
}

QString subtracted(double v)
{
    // The absolute value is formatted, so the sign comes only from the "-": both 200 and -200 show
    // as "200-".
    return AppGlobal.MakeNDigit_Blank(Amount::Format(std::fabs(v)) + QLatin1Char('-'), 13);
}

// Balance sheet: a positive amount has 13 characters, a negative one a "-" after them.
QString shownPositive(double v)
{
    return AppGlobal.MakeNDigit_Blank(Amount::Format(v), 13);
}

QString shownNegative(double v)
{
    // The "-" is added after the 13 characters, so a negative cell's digits line up with a
    // positive cell's.
    return AppGlobal.MakeNDigit_Blank(Amount::Format(std::fabs(v)), 13) + QLatin1Char('-');
}

QString assetCell(double v)
{
    // assetCell and claimCell differ only at zero: a zero asset takes the negative form and a zero
    // claim the positive one.
    return v > 0 ? shownPositive(v) : shownNegative(v);
}

QString claimCell(double v)
{
    return v >= 0 ? shownPositive(v) : shownNegative(v);
}

// For a prefix of digits, the range of texts that begin with it: lets SQLite walk the account
// index where "like" alone would read every journal line. The "like" stays the condition.
std::optional<std::pair<QString, QString>> prefixRange(const QString &prefix)
{
    // Empty or non-digit prefixes give no range, and the caller keeps the bare "like". For "114"
    // the range is "114" up to "115"; for "9" the upper bound is ":", the character after '9'.
    if (prefix.isEmpty())
        return std::nullopt;
    for (const QChar c : prefix)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    QString upper = prefix;
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    return std::make_pair(prefix, upper);
}

// The five groups' sums over the period from the totals kept per account and day: as many
// rows as the period has days with lines, whatever the years before it. "Begins with 42" is
// written as a range, which for the text account numbers selects what "like '42%'" does.
const char *const kGroupSums =
    "select"
    " ifnull(sum(case when acc_no >= '42' and acc_no < '43' then debits end),0) as d42,"
    " ifnull(sum(case when acc_no >= '42' and acc_no < '43' then credits end),0) as c42,"
    " ifnull(sum(case when acc_no >= '41' and acc_no < '42' then debits end),0) as d41,"
    " ifnull(sum(case when acc_no >= '41' and acc_no < '42' then credits end),0) as c41,"
    " ifnull(sum(case when acc_no = '6110' then debits end),0) as d6110,"
    " ifnull(sum(case when acc_no = '6110' then credits end),0) as c6110,"
    " ifnull(sum(case when acc_no >= '43' and acc_no < '44' then debits end),0) as d43,"
    " ifnull(sum(case when acc_no >= '43' and acc_no < '44' then credits end),0) as c43,"
    " ifnull(sum(case when acc_no >= '44' and acc_no < '45' then debits end),0) as d44,"
    " ifnull(sum(case when acc_no >= '44' and acc_no < '45' then credits end),0) as c44"
    " from kuvo_accday where acc_no >= '41' and acc_no <= '6110' and day between ? and ?";

// One row per expense account of the chart that has lines in the period, in account order.
const char *const kExpenses =
    "select k.acc_no, ac.acc_label, ifnull(sum(k.debits),0) as debits, ifnull(sum(k.credits),0) as credits"
    " from kuvo_accday k cross join accounts_chart ac"
    " where k.acc_no like '5%' and ac.acc_no=k.acc_no and k.day between ? and ?"
    " group by k.acc_no order by k.acc_no";

// A statement row of `cells` cells: the label, and an amount in one column.
QStringList row(int cells, const QString &label, int column = -1, const QString &amount = QString())
{
    // The list starts with cells empty strings. The label always goes in cell 0, and since only a
    // column above 0 takes an amount, the default -1 gives a label-only row. column must be below
    // cells.
    QStringList r(cells);
    r[0] = label;
    if (column > 0)
        r[column] = amount;
    return r;
}

// Profit and loss rows have six cells; amounts go in columns 1 to 3.
QStringList row6(const QString &label, int column = -1, const QString &amount = QString())
{
    return row(6, label, column, amount);
}

// Balance sheet rows have three cells: the label, assets in column 1 and claims in column 2.
QStringList row3(const QString &label, int column = -1, const QString &amount = QString())
{
    return row(3, label, column, amount);
}

} // namespace

QString DateText(const QDate &d)
{
    return Dates::ShortText(d);
}

// This throws std::runtime_error, not Posting::Refused, with the offending text quoted.
QDate ParseDateText(const QString &text)
{
    const QDate d = Dates::FromShortText(text);
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("\"%1\" bukan tanggal yang valid").arg(text).toStdString());
    return d;
}

// One query returns a single row of ten sums. The lambda reads columns "d" and "c" plus the group
// name, which must match the aliases in kGroupSums. All five groups are read before q is reopened
// on the expenses.
ProfitLossFigures ProfitLossFiguresOf(const QDate &start, const QDate &end)
{
    ProfitLossFigures f;
    TSQLQuery *q = dmKuvo->sqAccRL;
    const QVariantList period{sqlDate(start), sqlDate(end)};
    dmKuvo->OpenQuery(q, QString::fromLatin1(kGroupSums), period);
    auto sums = [q](const char *group) {
        const QString g = QString::fromLatin1(group);
        return Sums{q->FieldByName(QLatin1Char('d') + g).AsFloat(), q->FieldByName(QLatin1Char('c') + g).AsFloat()};
    };
    f.s42 = sums("42");
    f.s41 = sums("41");
    f.cost = sums("6110");
    f.discount = sums("43");
    f.s44 = sums("44");
    dmKuvo->OpenQuery(q, QString::fromLatin1(kExpenses), period);
    for (q->First(); !q->Eof(); q->Next())
        f.expenses.append({q->FieldByName(QStringLiteral("acc_label")).AsString(),
                           {q->FieldByName(QStringLiteral("debits")).AsFloat(),
                            q->FieldByName(QStringLiteral("credits")).AsFloat()}});
    return f;
}

ProfitLoss ProfitAndLoss(const QDate &start, const QDate &end, const QString &taxSetting)
{
    return ProfitAndLossOf(ProfitLossFiguresOf(start, end), taxSetting);
}

ProfitLoss ProfitAndLossOf(const ProfitLossFigures &f, const QString &taxSetting)
{
    ProfitLoss p;
    // Income groups count credit minus debit, and cost counts debit minus credit. For example, 41
    // = 1,000,000, 42 = 200,000, cost = 600,000, discount = -50,000 and 44 = 10,000 give a gross
    // of 560,000.
    p.s42 = f.s42.credits - f.s42.debits;
    p.s41 = f.s41.credits - f.s41.debits;
    p.cost = f.cost.debits - f.cost.credits;
    p.discount = f.discount.credits - f.discount.debits;
    p.s44 = f.s44.credits - f.s44.debits;
    // Discounts always reduce the result, whichever side they were posted on.
    p.gross = p.s41 + p.s42 - p.cost - std::fabs(p.discount) + p.s44;

    // The five group sums go in column 1, the gross result in column 2 and the final results in
    // column 3.
    p.rows << row6(QStringLiteral("PENDAPATAN"), 1, plain(p.s42))
           << row6(QStringLiteral("PENJUALAN"), 1, plain(p.s41))
           << row6(QStringLiteral("HARGA POKOK PENJUALAN"), 1, subtracted(p.cost))
           << row6(QStringLiteral("POTONGAN PENDAPATAN/PENJUALAN"), 1, subtracted(p.discount))
           << row6(QStringLiteral("PENDAPATAN LAIN-LAIN"), 1, plain(p.s44));
    // A gross of exactly 0 is shown as LABA KOTOR.
    if (p.gross >= 0)
        p.rows << row6(QStringLiteral("LABA KOTOR"), 2, plain(p.gross));
    else
        p.rows << row6(QStringLiteral("RUGI"), 2, subtracted(p.gross));

    // The blank separator row appears only when there are expenses, but the TOTAL BEBAN/BIAYA row
    // is always written.
    if (!f.expenses.isEmpty())
        p.rows << row6(QString());
    for (const ProfitLossFigures::Expense &e : f.expenses) {
        // Each expense is signed (debit minus credit) in the total but shown as an absolute value,
        // so a credit-heavy account shows positive yet lowers the total.
        const double v = e.sums.debits - e.sums.credits;
        p.expenses += v;
        p.rows << row6(e.label, 1, plain(std::fabs(v)));
    }
    p.rows << row6(QStringLiteral("TOTAL BEBAN/BIAYA"), 2, subtracted(p.expenses));
    p.rows << row6(QString());

    // The absolute total is subtracted: a gross of 560,000 with expenses of 300,000 gives 260,000
    // before tax.
    p.beforeTax = p.gross - std::fabs(p.expenses);
    bool whole = false;
    // toInt succeeds only on a whole number. "10" gives 10, while "10.5", a blank or "-5" give 0,
    // which means no tax rows.
    const int rate = taxSetting.toInt(&whole);
    p.rate = whole && rate > 0 ? rate : 0;
    p.net = p.beforeTax;
    // At a rate of 10, 260,000 before tax gives a tax of 26,000 and a net of 234,000. A loss of
    // -100,000 shows a tax of 10,000 and a net of -90,000. The tax row label repeats the setting's
    // text.
    if (p.rate > 0) {
        // Taken on the signed result: a loss shrinks by the same proportion.
        p.tax = p.rate * std::fabs(p.beforeTax) / 100;
        p.net = p.beforeTax - p.rate * p.beforeTax / 100;
        p.rows << row6(QStringLiteral("LABA/RUGI SEBELUM PAJAK"), 3, p.beforeTax >= 0 ? plain(p.beforeTax) : subtracted(p.beforeTax))
               << row6(QStringLiteral("PAJAK ") + taxSetting + QLatin1Char('%'), 3, subtracted(p.tax))
               << row6(QString());
    } else {
        p.rows << row6(QString());
    }
    // A net of exactly 0 is shown as LABA BERSIH.
    if (p.net >= 0)
        p.rows << row6(QStringLiteral("LABA BERSIH"), 3, plain(p.net));
    else
        p.rows << row6(QStringLiteral("RUGI"), 3, subtracted(p.net));
    return p;
}

BalanceSheet Balance(const QDate &date, const QString &taxSetting)
{
    // Every account's sums up to the balance date from the totals kept per account and day.
    QHash<QString, Sums> sums;
    TSQLQuery *all = dmKuvo->sqAll;
    // The text range from '1' up to '4' selects the account numbers beginning 1, 2 or 3, on days
    // up to and including the balance date.
    dmKuvo->OpenQuery(all,
                      QStringLiteral("select acc_no, sum(debits) as debits, sum(credits) as credits from kuvo_accday"
                                     " where acc_no >= '1' and acc_no < '4' and day<=? group by acc_no"),
                      {sqlDate(date)});
    for (all->First(); !all->Eof(); all->Next())
        sums.insert(all->FieldByName(QStringLiteral("acc_no")).AsString(),
                    {all->FieldByName(QStringLiteral("debits")).AsFloat(), all->FieldByName(QStringLiteral("credits")).AsFloat()});

    // The chart's accounts of the four lists, in account order.
    TSQLQuery *chart = dmKuvo->sqAccBalance;
    dmKuvo->OpenQuery(chart, QStringLiteral("select acc_no, acc_label from accounts_chart where acc_no like '1%' or "
                                            "acc_no like '2%' or acc_no like '3%' order by acc_no ASC"));
    QList<Account> accounts;
    for (chart->First(); !chart->Eof(); chart->Next())
        accounts.append({chart->FieldByName(QStringLiteral("acc_no")).AsString(), chart->FieldByName(QStringLiteral("acc_label")).AsString()});

    // The retained result: profit and loss from the first journal entry's day to the balance date.
    Money retained = 0;
    TSQLQuery *first = dmKuvo->sqAll4;
    // Ordering by jog_date and taking one row gives the earliest entry's date.
    dmKuvo->OpenQuery(first, QStringLiteral("select jog_date from journal_hdr order by jog_date ASC limit 0,1"));
    // With no journal entries the retained result stays 0. Otherwise it is the taxed net whenever
    // taxSetting gives a rate.
    if (!first->IsEmpty()) {
        QDate from = Dates::fromStored(first->FieldByName(QStringLiteral("jog_date")).Value()).date();
        if (!from.isValid())
            from = QDate(1899, 12, 30); // a date that reads as none counts from day 0
        retained = ProfitAndLoss(from, date, taxSetting).net;
    }
    return BalanceOf(accounts, sums, retained);
}

// balance uses side 0 for debit minus credit (assets) and side 1 for credit minus debit
// (liabilities and equity). A chart account missing from sums gets QHash's default of zero sums.
BalanceSheet BalanceOf(const QList<Account> &chart, const QHash<QString, Sums> &sums, Money retained)
{
    BalanceSheet b;
    auto balance = [&](const QString &acc, int side) {
        const Sums s = sums.value(acc);
        return side == 0 ? s.debits - s.credits : s.credits - s.debits;
    };
    // Each section walks the whole chart in its order and picks accounts by prefix. Balances of
    // exactly 0 get no row, and the rest add into the referenced total.
    auto list = [&](const QStringList &prefixes, int side, int column, Money &total) {
        for (const Account &a : chart) {
            bool in = false;
            for (const QString &p : prefixes)
                in = in || a.no.startsWith(p);
            if (!in)
                continue;
            const double v = balance(a.no, side);
            if (v == 0)
                continue;
            total += v;
            // Account labels are indented three blanks under their section heading.
            b.rows << row3(QStringLiteral("   ") + a.label, column, column == 1 ? assetCell(v) : claimCell(v));
        }
    };

    b.rows << row3(QStringLiteral("AKTIVA LANCAR"));
    list({QStringLiteral("11")}, 0, 1, b.currentAssets);
    b.rows << row3(QStringLiteral("AKTIVA TETAP"));
    list({QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}, 0, 1, b.fixedAssets);
    b.rows << row3(QStringLiteral("TOTAL AKTIVA"), 1, assetCell(b.currentAssets + b.fixedAssets)) << row3(QString())
           << row3(QStringLiteral("KEWAJIBAN DAN EKUITAS")) << row3(QStringLiteral("KEWAJIBAN"));
    list({QStringLiteral("2")}, 1, 2, b.liabilities);
    b.rows << row3(QStringLiteral("TOTAL KEWAJIBAN"), 2, claimCell(b.liabilities)) << row3(QStringLiteral("EKUITAS"));
    list({QStringLiteral("3")}, 1, 2, b.equity);

    b.retained = retained;
    if (b.retained >= 0)
        b.rows << row3(QStringLiteral("   SALDO LABA"), 2, claimCell(b.retained));
    else
        b.rows << row3(QStringLiteral("   SALDO RUGI"), 2, claimCell(b.retained));
    // The retained result joins equity only after its own row is written. For example, liabilities
    // of 400,000, equity of 1,000,000 and a retained result of 234,000 give TOTAL EKUITAS
    // 1,234,000 and a last total of 1,634,000.
    b.equity += b.retained;
    b.rows << row3(QStringLiteral("TOTAL EKUITAS"), 2, claimCell(b.equity))
           << row3(QStringLiteral("TOTAL KEWAJIBAN DAN EKUITAS"), 2, claimCell(b.equity + b.liabilities));
    return b;
}

ContactLedger ContactLines(Ledger ledger, const QString &contactId, const QString &name, const QString &receivablePrefix,
                           const QDate &today)
{
    const bool payables = ledger == Ledger::Payables;
    TSQLQuery *q = payables ? dmKuvo->sqAccHutang : dmKuvo->sqAccPiutang;

    // The ledger's accounts, on the account column `col`.
    const QString prefix = payables ? QStringLiteral("2") : receivablePrefix.left(3);
    const auto range = prefixRange(prefix);
    auto accounts = [&range](const QString &col) {
        return col + QStringLiteral(" like ?") + (range ? QStringLiteral(" and %1 >= ? and %1 < ?").arg(col) : QString());
    };
    // The parameters follow the order of the placeholders: the like pattern, then the range bounds
    // if any, then the contact id.
    QVariantList params{prefix + QLatin1Char('%')};
    if (range)
        params << range->first << range->second;
    if (!contactId.isEmpty()) {
        params << contactId;
        // The rows are ordered by date and then entry number, so the running balance follows the
        // posting order.
        dmKuvo->OpenQuery(q,
                          QStringLiteral("select jh.jog_date, jh.docref_no, jh.jog_notes, jh.contact_id, co.companyname, "
                                         "co.contactname, ji.acc_no, ji.debits, ji.credits"
                                         " from journal_hdr jh, journal_itm ji, contacts co"
                                         " where ji.jog_no=jh.jog_no and jh.contact_id=co.contactid and ")
                              + accounts(QStringLiteral("ji.acc_no"))
                              + QStringLiteral(" and jh.contact_id = ? order by jh.jog_date, jh.jog_no ASC"),
                          params);
    } else {
        // From the totals kept per account and contact; a summary row shows the contact's
        // latest entry on these accounts (with a single max() SQLite takes the other columns from
        // its row).
        dmKuvo->OpenQuery(q,
                          QStringLiteral("select k.lastdate as jog_date, k.lastref as docref_no, k.contact_id, co.companyname, "
                                         "co.contactname, sum(k.debits) as debits, sum(k.credits) as credits, "
                                         "sum(k.debits)-sum(k.credits) as total, max(k.lastjog) from kuvo_contactacc k "
                                         "cross join contacts co where co.contactid=k.contact_id and ")
                              + accounts(QStringLiteral("k.acc_no"))
                              + QStringLiteral(" group by k.contact_id order by k.contact_id ASC"),
                          params);
    }
    return ContactLinesOf(q, ledger, contactId, name, today);
}

// Rows are read by index. A column the result lacks gets index -1, but jog_notes is read only for
// one contact and total only for the summary.
ContactLedger ContactLinesOf(TSQLQuery *q, Ledger ledger, const QString &contactId, const QString &name, const QDate &today)
{
    const bool payables = ledger == Ledger::Payables;
    const bool one = !contactId.isEmpty();
    ContactLedger r;
    const int n = q->RecordCount();
    if (n == 0)
        return r;
    // The columns by name once: a summary of all contacts has thousands of rows.
    const QStringList fields = q->FieldNames();
    enum { cDate, cRef, cNotes, cContact, cCompany, cName, cDebits, cCredits, cTotal };
    QList<qsizetype> col;
    for (const char *f : {"jog_date", "docref_no", "jog_notes", "contact_id", "companyname", "contactname", "debits", "credits", "total"})
        col << fields.indexOf(QLatin1String(f));
    // As a field's AsString reads it.
    auto text = [q](int row, qsizetype c) {
        const QVariant v = q->Value(row, int(c));
        if (!v.isValid() || v.isNull())
            return QString();
        // Doubles are printed with 15 significant digits, so 1500.0 shows as "1500".
        return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    };
    const QString todayText = DateText(today);
    QString lastDate;
    double running = 0, sumTotals = 0;
    r.rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double debits = q->Value(i, int(col[cDebits])).toDouble();
        const double credits = q->Value(i, int(col[cCredits])).toDouble();
        // A receivables summary shows today's date on every row, and payables show each row's own
        // date. For one receivables contact, a date equal to the row before is left blank: three
        // rows on the same day show it once.
        QString shownDate = todayText;
        if (payables || one) {
            const QString date = DateText(Dates::fromStored(q->Value(i, int(col[cDate]))).date());
            shownDate = payables || date != lastDate ? date : QString();
            lastDate = date;
        }
        const QString company = text(i, col[cCompany]);
        double total = 0;
        if (one) {
            // For receivables the balance is debit minus credit: a debit of 500,000 and then a
            // credit of 200,000 show 500,000 and then 300,000. Payables count credit minus debit.
            running += payables ? credits - debits : debits - credits;
            total = running;
        } else {
            const double t = q->Value(i, int(col[cTotal])).toDouble();
            sumTotals += t;
            // The summary's total is debits minus credits, so it is negated for payables.
            // sumTotals keeps the unnegated value and is shown only for receivables.
            total = payables ? t * -1 : t;
        }
        r.rows << QStringList{shownDate,
                              text(i, col[cRef]),
                              text(i, col[cContact]),
                              company.length() >= 3 ? company : text(i, col[cName]),
                              Amount::FormatBlankZero(debits),
                              Amount::FormatBlankZero(credits),
                              Amount::FormatBlankZero(total),
                              one ? text(i, col[cNotes]) : QString()};
    }
    // Payables get no status line, and an empty result has already returned with none.
    if (!payables) {
        if (one)
            r.status = QStringLiteral("    TOTAL PIUTANG ") + Amount::FormatBlankZero(running) + QStringLiteral(" A.N ") + contactId +
                       QLatin1Char(' ') + name;
        else
            r.status = QStringLiteral("    JUMLAH ") + QString::number(r.rows.size()) + QStringLiteral(" KONTAK ") +
                       QStringLiteral(" DENGAN TOTAL PIUTANG ") + Amount::FormatBlankZero(sumTotals) + QStringLiteral("   ");
    }
    return r;
}

} // namespace Statements
