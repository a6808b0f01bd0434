/*
 * Builds the SQL of the sales reports (periodic sales, best sellers, earnings, customer and detail
 * histories), runs it through dmKuvo->OpenQuery and turns the results into rows of grid text with
 * their totals. Every period goes through period(), which first checks whether transact_hdr holds
 * text dates and then emits either the plain text comparison or a Julian-number range around it,
 * as a fragment and parameters that the caller appends to its own. The Open functions leave the
 * result open for PeriodikFromResult, PeriodikChart, TerlarisRows or TerlarisTopTen to read; the
 * Load functions read their rows and close the query. AmountText, DayTexts and Cols keep per-row
 * formatting and column lookup cheap, and the last part feeds prints and writes files.
 */
#include "sales/salesreports.h"
#include "core/dates.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/shopreport.h"
#include "platform/report.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

namespace SalesReports {

namespace {

// A stored date within this part of a day of a bound is compared as text; the rest of the
// range is decided by the number alone.
constexpr double kNearBound = 0.001;

// The fragment starts with " and " and its "?" placeholders come in params order; callers append
// their own parameters after params, because their filters follow the fragment in the statement.
struct Where
{
    QString sql;
    QVariantList params;
};

// Dates written by the program are Julian numbers; a text date (from elsewhere) sorts after
// every number, so one indexed look tells whether the table holds any.
bool hasTextDates(TSQLQuery *q)
{
    // This opens q itself, so it must run before the report's own statement is opened on q, as
    // period() does; limit 1 stops at the first text date found.
    dmKuvo->OpenQuery(q, QStringLiteral("select 1 from transact_hdr where tdate >= '' limit 1"));
    return q->RecordCount() > 0;
}

// The column within [from, to], inclusive: by whole days (date()) or by whole seconds
// (strftime), as the reports compare. Julian numbers get an indexed range around the exact test,
// which then only runs near the two bounds.
Where period(TSQLQuery *q, const QString &col, const QDateTime &from, const QDateTime &to, bool byDay)
{
    Where w;
    QString exact;
    QVariantList exactParams;
    // By day, both sides become ISO day texts, so a stored time never matters; by second, both
    // become "yyyy-MM-dd HH:mm:ss" texts compared as strings.
    if (byDay) {
        exact = QStringLiteral("date(%1) >= ? and date(%1) <= ?").arg(col);
        exactParams = {from.date().toString(Qt::ISODate), to.date().toString(Qt::ISODate)};
    } else {
        exact = QStringLiteral("strftime('%Y-%m-%d %H:%M:%S',%1) >= ? and strftime('%Y-%m-%d %H:%M:%S',%1) <= ?").arg(col);
        exactParams = {from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    }
    // A single text date anywhere drops the numeric range: the exact test alone then decides each
    // row.
    if (hasTextDates(q)) {
        w.sql = QStringLiteral(" and ") + exact + QLatin1Char(' ');
        w.params = exactParams;
        return w;
    }
    // By day, the bounds widen to 00:00:00 of the first day and 23:59:59 of the last.
    const double lo = Dates::toJulian(byDay ? from.date().startOfDay() : from);
    const double hi = Dates::toJulian(byDay ? QDateTime(to.date(), QTime(23, 59, 59)) : to);
    // Placeholders in order: col >= lo-1, col <= hi+1, col > lo+0.001, col < hi-0.001, then the
    // two exact ones. With lo = L, a stored L+0.5 passes by number, L+0.0005 is too near lo and
    // falls to the exact text test, and L-2 is cut by the outer range.
    w.sql = QStringLiteral(" and %1 >= ? and %1 <= ? and ((%1 > ? and %1 < ?) or (%2)) ").arg(col, exact);
    w.params = QVariantList{lo - 1, hi + 1, lo + kNearBound, hi - kNearBound} + exactParams;
    return w;
}

Where dayPeriod(TSQLQuery *q, const QString &col, const QDate &first, const QDate &last)
{
    // The first day counts from 00:00:00, the last up to 23:59:59.
    return period(q, col, first.startOfDay(), QDateTime(last, QTime(23, 59, 59)), true);
}

// "#,##0" exactly as Amount::Format writes it, without a locale call per amount: the digits are
// grouped by threes with the locale's separator. A locale whose amounts are not written so (other
// group sizes or digits) keeps Amount::Format, as does an amount too large for a whole number.
class AmountText
{
public:
    AmountText()
    {
        // The fast path is taken only when grouped() gives what Amount::Format gives for both a
        // positive and a negative sample, and the two size checks keep any separator and sign
        // within the buffer's room.
        const QLocale loc;
        m_group = loc.groupSeparator();
        m_minus = loc.negativeSign();
        // Room for 15 digits with their separators and the sign in the buffer below.
        m_fast = m_group.size() <= 2 && m_minus.size() <= 2 && Amount::Format(1234567.0) == grouped(1234567)
            && Amount::Format(-1234.0) == grouped(-1234);
    }
    QString operator()(double v) const
    {
        // Amounts are rounded to whole numbers first; from 1e15 on, or without the fast path,
        // Amount::Format gets the unrounded value. For example, 1234.6 rounds to 1235 and, with
        // "." as the separator, reads "1.235".
        const double r = std::round(v);
        if (!m_fast || std::fabs(r) >= 1e15)
            return Amount::Format(v);
        return grouped(qlonglong(r));
    }

private:
    // Built in place: one string per amount.
    QString grouped(qlonglong n) const
    {
        char16_t buf[40];
        int at = 40, digits = 0;
        // The sign is set aside here and written last, in front of the digits.
        qulonglong v = n < 0 ? qulonglong(-n) : qulonglong(n);
        // The buffer fills from its end: digits go right to left, and before every fourth,
        // seventh, ... digit the separator is copied in, its characters also back to front.
        // 1234567 is written as 7, 6, 5, separator, 4, 3, 2, separator, 1 and reads 1,234,567.
        do {
            if (digits > 0 && digits % 3 == 0)
                for (qsizetype g = m_group.size() - 1; g >= 0; --g)
                    buf[--at] = m_group.at(g).unicode();
            buf[--at] = char16_t(u'0' + v % 10);
            v /= 10;
            ++digits;
        } while (v > 0);
        if (n < 0)
            for (qsizetype m = m_minus.size() - 1; m >= 0; --m)
                buf[--at] = m_minus.at(m).unicode();
        // Only the filled tail, from at to the end of the buffer, becomes the string.
        return QString(reinterpret_cast<const QChar *>(buf + at), 40 - at);
    }

    QString m_group, m_minus;
    bool m_fast = false;
};

// Column positions of a result, read once.
struct Cols
{
    // Positions follow the order of names, so c[0] is the first name given; a name missing from
    // the result throws instead of reading a wrong column.
    Cols(TSQLQuery *q, std::initializer_list<const char *> names)
    {
        const QStringList fields = q->FieldNames();
        for (const char *n : names) {
            const int i = int(fields.indexOf(QString::fromLatin1(n)));
            if (i < 0)
                throw std::runtime_error(QStringLiteral("Field not found : \"%1\"").arg(QString::fromLatin1(n)).toStdString());
            idx << i;
        }
    }
    QList<int> idx;
    int operator[](int i) const { return idx.at(i); }
};

double num(const QVariant &v)
{
    // NULL, such as a column with no value, counts as 0.
    return v.isNull() ? 0.0 : v.toDouble();
}

// A count as the grids show it: a whole number plainly, a fraction in the plain amount form.
QString countText(const QVariant &v)
{
    const double d = num(v);
    // 3.0 gives "3"; 2.5, or a value too large for a whole number, goes to Amount::Plain.
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        return QString::number(qlonglong(d));
    return Amount::Plain(d);
}

// The day of a stored date. A Julian number gives its day by arithmetic alone: a date-time in
// local time per row would ask the time zone every time.
QDate dayOf(const QVariant &stored)
{
    // Integer or double values are counted in days from 2415018.5, which the code maps to
    // QDate(1899, 12, 30); flooring drops the time of day, so a value 1.75 above that offset gives
    // the following day. Other stored forms go through Dates::fromStored.
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong)
        return QDate(1899, 12, 30).addDays(qint64(std::floor(stored.toDouble() - 2415018.5)));
    return Dates::fromStored(stored).date();
}

// Day texts of one load: a day's text is made once.
class DayTexts
{
public:
    const QString &operator()(const QDate &day)
    {
        // Only the last day is kept, which is enough when rows come in date order; the isNull test
        // forces the first call even for an invalid day, which equals the default m_day.
        if (day != m_day || m_text.isNull()) {
            m_day = day;
            m_text = DayText(day);
        }
        return m_text;
    }

private:
    QDate m_day;
    QString m_text;
};

QStringList blankRow(int columns)
{
    // A list of columns empty strings, so any cell can be assigned by index.
    return QStringList(columns);
}

// Walks a result of sale lines in sale order: one grid row per line, preceded by the sale's
// header row (its number in column 1) when the sale changes; the day goes into column 0 of the
// first row of each day. header(r, row) and line(r, row) fill the rest from result row r.
template<class Header, class Line>
void walkSaleLines(TSQLQuery *q, int dateCol, int numberCol, int columns, QList<QStringList> &rows, Header header, Line line)
{
    DayTexts dayTexts;
    QDate previousDay;
    QString previousNo;
    for (int r = 0, n = q->RecordCount(); r < n; ++r) {
        const QDate day = dayOf(q->Value(r, dateCol));
        const QString number = q->Value(r, numberCol).toString();
        QStringList row = blankRow(columns);
        // The day text goes on the first row of a day, which is the sale's header row when that
        // day also starts a new sale.
        if (r == 0 || day != previousDay)
            row[0] = dayTexts(day);
        // A new sale is detected only against the previous row's number, so the result must be
        // ordered by sale, as each caller's "order by ..., tnumber" keeps it. One day with two
        // sales of two lines each gives header (day, first number), line, line, header (second
        // number), line, line.
        if (r == 0 || number != previousNo) {
            row[1] = number;
            // header runs before its row is appended, so rows.last() is still the previous sale's
            // last line at that point.
            header(r, row);
            rows << row;
            row = blankRow(columns);
        }
        line(r, row);
        rows << row;
        previousDay = day;
        previousNo = number;
    }
}

QString summary(qlonglong qty, double total)
{
    // The two lines are joined with "\r\n".
    return QStringLiteral("JUMLAH ITEM PENJUALAN: ") + QString::number(qty) + QStringLiteral("\r\n")
        + QStringLiteral("JUMLAH DANA DITERIMA TOTAL: ") + Amount::Format(total);
}

// " and (f1 like ? or f2 like ? ...) " with the text anywhere in any of the fields (SQLite's like:
// letters without regard to case); nothing for an empty text.
QString containsAny(const QStringList &fields, const QString &text, QVariantList &params)
{
    // Each field gets its own "?" and its own copy of the text between "%": "ab" over two fields
    // adds " and (f1 like ? or f2 like ?) " and "%ab%" twice to params.
    if (text.isEmpty())
        return QString();
    QStringList terms;
    for (const QString &f : fields) {
        terms << f + QStringLiteral(" like ?");
        params << QLatin1Char('%') + text + QLatin1Char('%');
    }
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + QStringLiteral(") ");
}

// A line's amount after its percent discount: price 10000, qty 3 and discount 10 give 30000 - 3000
// = 27000.
const QString kSum = QStringLiteral("(i.price*i.qty)-(i.price*i.qty*i.discount/100)");

} // namespace

// ---- periods ----

QDateTime TimeBound(const QDate &day, const QString &hhmm, const QString &seconds)
{
    // "H:m:s" takes one or two digits per part, so "8:5" with ":00" is 08:05:00; an invalid day or
    // time throws with the texts as given.
    const QTime t = QTime::fromString(hhmm + seconds, QStringLiteral("H:m:s"));
    if (!day.isValid() || !t.isValid())
        throw std::runtime_error(QStringLiteral("\"%1 %2%3\" is not a valid date and time")
                                     .arg(DayText(day), hhmm, seconds)
                                     .toStdString());
    return QDateTime(day, t);
}

QString CheckPeriod(const QDate &first, const QDate &last)
{
    // An empty result means the period is usable: first not after last, and both in one year.
    if (first > last)
        return QStringLiteral("Tanggal awal harus lebih kecil dari tanggal akhir");
    if (first.year() != last.year())
        return QStringLiteral("Pilihan periode harus dalam satu tahun yang sama");
    return QString();
}

QString DayText(const QDate &day)
{
    return Dates::ShortText(day);
}

// ---- periodic sales ----

const QStringList PeriodikTitles = {QStringLiteral("Tanggal"),     QStringLiteral("Nomor"),       QStringLiteral("Jml. Item"),
                                    QStringLiteral("Sub Total (Rp)"), QStringLiteral("Diskon (Rp)"), QStringLiteral("Total (Rp)"),
                                    QStringLiteral("Bayar"),       QStringLiteral("TglBukaAuto"), QStringLiteral("OP/Kasir")};

void OpenPeriodik(TSQLQuery *q, const PeriodikFilter &f)
{
    // The first bound starts at second 00 of its minute and the last ends at second 59, so both of
    // the minutes given count whole.
    const QDateTime from = TimeBound(f.first, f.jam1, QStringLiteral(":00"));
    const QDateTime to = TimeBound(f.last, f.jam2, QStringLiteral(":59"));
    const Where w = period(q, QStringLiteral("t.tdate"), from, to, false);
    QVariantList params = w.params;
    QString filters;
    // The filters follow w.sql in the statement, so their parameters follow w.params. With an item
    // filter, only that item's lines are summed, while t.tdiscount still comes whole from the
    // header.
    if (!f.kasir.isEmpty()) {
        filters += QStringLiteral(" and t.operator=? ");
        params << f.kasir;
    }
    if (!f.item.isEmpty()) {
        filters += QStringLiteral(" and i.goodsid=? ");
        params << f.item;
    }
    // Each sale is summed first, so its extra discount counts once however many lines it has;
    // the sales are then summed per day (and payment type, and operator).
    const QString perSale = QStringLiteral("select t.tdate, t.operator, t.ttype, t.tdiscount, sum(i.qty) as qty, sum(")
        + kSum + QStringLiteral(") as subtotalprice from transact_hdr t, transact_item i where t.tnumber=i.tnumber")
        + w.sql + filters + QStringLiteral(" group by t.tdate, t.rowid");
    // The outer query groups the sales per day, adding payment type when split and operator when a
    // cashier is chosen; without a cashier s.operator is a bare column, and PeriodikFromResult
    // shows "[SEMUA]" instead.
    QString group = QStringLiteral(" group by date(s.tdate)");
    QString order = QStringLiteral(" order by date(s.tdate)");
    if (f.split) {
        group += QStringLiteral(", s.ttype");
        order += QStringLiteral(", s.ttype");
    }
    if (!f.kasir.isEmpty())
        group += QStringLiteral(", s.operator");
    // For one day with sale subtotals 50000 and 20000 and discounts 5000 and 0, the row has
    // subtotalprice 70000, tdiscount 5000, total 65000 and totalchart 65; tdatechart is the month
    // and day as "MMDD" text.
    const QString total = QStringLiteral("sum(s.subtotalprice)-sum(s.tdiscount)");
    const QString sql = QStringLiteral("select min(s.tdate) as tdate, strftime('%m%d', min(s.tdate)) as tdatechart, s.operator, ")
        + (f.split ? QStringLiteral("s.ttype, ") : QString())
        + QStringLiteral("sum(s.tdiscount) as tdiscount, sum(s.qty) as qty, sum(s.subtotalprice) as subtotalprice, ") + total
        + QStringLiteral(" as total, abs(") + total + QStringLiteral(")/1000 as totalchart from (") + perSale + QStringLiteral(") s")
        + group + order;
    dmKuvo->OpenQuery(q, sql, params);
}

PeriodikRows PeriodikFromResult(TSQLQuery *q, const PeriodikFilter &f)
{
    const AmountText fmt;
    PeriodikRows out;
    const Cols c(q, {"tdate", "operator", "tdiscount", "qty", "subtotalprice", "total"});
    // ttype is selected only when split, so it is looked up separately and stays -1 otherwise.
    const int ttype = f.split ? int(q->FieldNames().indexOf(QStringLiteral("ttype"))) : -1;
    const int n = q->RecordCount();
    out.rows.reserve(n);
    QDate previous;
    DayTexts dayTexts;
    for (int r = 0; r < n; ++r) {
        const QDate day = dayOf(q->Value(r, c[0]));
        const QString dayText = dayTexts(day);
        const double total = num(q->Value(r, c[5]));
        const QString type = ttype >= 0 ? q->Value(r, ttype).toString() : QString();
        QStringList row = blankRow(9);
        // Column 0 shows the day only on its first row; column 7 carries it on every row.
        if (r == 0 || day != previous)
            row[0] = dayText;
        row[2] = countText(q->Value(r, c[3]));
        row[3] = fmt(num(q->Value(r, c[4])));
        row[4] = fmt(num(q->Value(r, c[2])));
        row[5] = fmt(total);
        row[6] = f.split ? type : QStringLiteral("SEMUA SUMBER");
        row[7] = dayText;
        row[8] = f.kasir.isEmpty() ? QStringLiteral("[SEMUA]") : q->Value(r, c[1]).toString();
        out.rows << row;
        out.days << day;
        previous = day;
        // Quantities are cut to whole numbers in the sum. Without split every total counts; with
        // split only TUNAI, BANK and TERMIN totals are added, each to its own field.
        out.qty += qlonglong(num(q->Value(r, c[3])));
        if (!f.split)
            out.total += total;
        else if (type == QLatin1String("TUNAI"))
            out.tunai += total;
        else if (type == QLatin1String("BANK"))
            out.bank += total;
        else if (type == QLatin1String("TERMIN"))
            out.termin += total;
    }
    return out;
}

QList<QPointF> PeriodikChart(TSQLQuery *q)
{
    QList<QPointF> points;
    // A query that was never opened gives no points.
    if (!q->Active())
        return points;
    const Cols c(q, {"tdatechart", "totalchart"});
    for (int r = 0, n = q->RecordCount(); r < n; ++r)
        points << QPointF(q->Value(r, c[0]).toString().toDouble(), num(q->Value(r, c[1])));
    return points;
}

// ---- best sellers ----

const QStringList TerlarisTitles = {QStringLiteral("No."), QStringLiteral("Kode"), QStringLiteral("Nama Deskripsi"),
                                    QStringLiteral("Jumlah")};

void OpenTerlaris(TSQLQuery *q, const QDate &first, const QDate &last)
{
    // Whole days only; hours play no part in this report.
    const Where w = dayPeriod(q, QStringLiteral("t.tdate"), first, last);
    // The lines are summed per item first and the items joined after, so the sort carries no
    // descriptions; equal quantities come in code order.
    const QString sql = QStringLiteral(
        "select g.goodsid, g.description, r.qtytrx from (select i.goodsid, sum(i.qty) as qtytrx "
        "from transact_hdr t cross join transact_item i where i.tnumber=t.tnumber")
        + w.sql + QStringLiteral(" group by i.goodsid) r, goods g where g.goodsid=r.goodsid order by r.qtytrx desc, r.goodsid");
    // Items whose code has no goods row drop out of the join.
    dmKuvo->OpenQuery(q, sql, w.params);
}

QList<QStringList> TerlarisRows(TSQLQuery *q)
{
    const AmountText fmt;
    QList<QStringList> rows;
    const Cols c(q, {"goodsid", "description", "qtytrx"});
    const int n = q->RecordCount();
    rows.reserve(n);
    // Ranks are written as "1.", "2.", ...; the quantity goes through AmountText, so it is rounded
    // and grouped like an amount.
    for (int r = 0; r < n; ++r)
        rows << QStringList{QString::number(r + 1) + QLatin1Char('.'), q->Value(r, c[0]).toString(),
                            q->Value(r, c[1]).toString(), fmt(num(q->Value(r, c[2])))};
    return rows;
}

QList<TopSlice> TerlarisTopTen(TSQLQuery *q)
{
    QList<TopSlice> top;
    if (!q->Active())
        return top;
    const Cols c(q, {"goodsid", "description", "qtytrx"});
    double sum = 0;
    // Only the first ten rows, which the query's order makes the largest quantities, are read;
    // shares are of these ten alone.
    for (int r = 0, n = std::min(10, q->RecordCount()); r < n; ++r) {
        TopSlice s;
        s.goodsid = q->Value(r, c[0]).toString();
        s.description = q->Value(r, c[1]).toString();
        s.qty = num(q->Value(r, c[2]));
        sum += s.qty;
        top << s;
    }
    // Quantities 30 and 10 give "75.0%" and "25.0%" in the locale's decimal form; a zero sum gives
    // 0.0 for each share.
    for (TopSlice &s : top)
        s.share = QLocale().toString(sum > 0 ? s.qty * 100.0 / sum : 0.0, 'f', 1) + QLatin1Char('%');
    return top;
}

// ---- earnings ----

const QStringList PerolehanTitles = {QStringLiteral("Tanggal"), QStringLiteral("Nomor"), QStringLiteral("Kode Produk"),
                                     QStringLiteral("Nama"),    QStringLiteral("Jml."),  QStringLiteral("Sub Total (Rp)"),
                                     QStringLiteral("Perolehan (Rp)"), QStringLiteral("Diskon (Rp)")};

PerolehanRows LoadPerolehan(TSQLQuery *q, const QDate &first, const QDate &last, const QString &jam1, const QString &jam2)
{
    const AmountText fmt;
    const QDateTime from = TimeBound(first, jam1, QStringLiteral(":00"));
    const QDateTime to = TimeBound(last, jam2, QStringLiteral(":59"));
    const Where w = period(q, QStringLiteral("h.tdate"), from, to, false);
    // Ordering by date, number and item line keeps each sale's lines together for walkSaleLines.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select h.tdate, h.tnumber, h.tdiscount, h.ttype, h.tnotes, i.goodsid, g.description, i.qty, "
                                     "i.price, i.discount, (i.price*i.qty)-(i.price*i.qty*i.discount/100) as subtotal, "
                                     "(i.pricehpp*i.qty) as pricehpp from transact_hdr h, transact_item i, goods g "
                                     "where h.tnumber=i.tnumber and i.goodsid=g.goodsid")
                          + w.sql + QStringLiteral(" order by h.tdate, h.tnumber, i.itemno asc "),
                      w.params);

    PerolehanRows out;
    const Cols c(q, {"tdate", "tnumber", "tdiscount", "ttype", "tnotes", "goodsid", "description", "qty", "subtotal", "pricehpp"});
    walkSaleLines(
        q, c[0], c[1], 8, out.rows,
        [&](int r, QStringList &row) {
            const double discount = num(q->Value(r, c[2]));
            row[2] = q->Value(r, c[3]).toString();
            row[3] = q->Value(r, c[4]).toString();
            row[7] = fmt(discount);
            out.c += discount;
        },
        [&](int r, QStringList &row) {
            const double subtotal = num(q->Value(r, c[8]));
            // Earnings are the line subtotal less its cost, pricehpp times qty: a subtotal of
            // 27000 with pricehpp 8000 and qty 3 leaves 3000.
            const double earnings = subtotal - num(q->Value(r, c[9]));
            row[2] = q->Value(r, c[5]).toString();
            row[3] = q->Value(r, c[6]).toString();
            row[4] = countText(q->Value(r, c[7]));
            row[5] = fmt(subtotal);
            row[6] = fmt(earnings);
            out.a += subtotal;
            out.b += earnings;
        });
    // The recap ends with the final earnings, B - C.
    out.rekap = QStringLiteral("Total  (A).Penjualan Rp") + fmt(out.a) + QStringLiteral(" (B).Perolehan Rp")
        + fmt(out.b) + QStringLiteral(" (C).Diskon Rp") + fmt(out.c)
        + QStringLiteral(",  Perolehan Akhir (B-C) Rp") + fmt(out.b - out.c);
    // The rows are already built, so the result is closed here rather than left for the caller.
    q->Close();
    return out;
}

// ---- histories ----

const QStringList RiwayatTitles = {QStringLiteral("Tanggal"),  QStringLiteral("Nomor"),     QStringLiteral("Jml. Item"),
                                   QStringLiteral("Sub Total Rp"), QStringLiteral("Diskon Rp"), QStringLiteral("Total Rp"),
                                   QStringLiteral("Kontak"),   QStringLiteral("Nama"),      QStringLiteral("HP"),
                                   QStringLiteral("Keterangan")};

const QStringList DetilTitles = {QStringLiteral("Tanggal"), QStringLiteral("Nomor"), QStringLiteral("Kode"),
                                 QStringLiteral("Nama Pelanggan/Produk"), QStringLiteral("Jml"), QStringLiteral("Harga Rp"),
                                 QStringLiteral("Diskon"), QStringLiteral("Sub Total Rp"), QStringLiteral("Sales / Total")};

RiwayatRows LoadRiwayatPelanggan(TSQLQuery *q, const QString &search, const QDate &first, const QDate &last)
{
    const AmountText fmt;
    const Where w = dayPeriod(q, QStringLiteral("t.tdate"), first, last);
    QVariantList params = w.params;
    const QString filter = containsAny({QStringLiteral("c.contactid"), QStringLiteral("c.contactname"),
                                        QStringLiteral("c.companyname"), QStringLiteral("c.cellphone")},
                                       search, params);
    // One row per sale (group by t.tnumber) with its quantity, its line sum, and that sum less the
    // header discount; the join keeps only sales whose customer is in contacts.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, t.tnotes, sum(i.qty) as qty, sum(")
                          + kSum + QStringLiteral(") as subtotalprice, sum(") + kSum
                          + QStringLiteral(") - t.tdiscount as total, c.contactid, c.contactname, c.companyname, c.cellphone "
                                           "from transact_hdr t, transact_item i, contacts c "
                                           "where t.tnumber=i.tnumber and t.tcust=c.contactid")
                          + w.sql + filter + QStringLiteral(" group by t.tnumber order by t.tdate, t.tnumber "),
                      params);

    RiwayatRows out;
    const Cols c(q, {"tnumber", "tdate", "tdiscount", "tnotes", "qty", "subtotalprice", "total", "contactid", "companyname",
                     "cellphone"});
    QDate previous;
    for (int r = 0, n = q->RecordCount(); r < n; ++r) {
        const QDate day = dayOf(q->Value(r, c[1]));
        const double total = num(q->Value(r, c[6]));
        QStringList row = blankRow(10);
        // Each row formats its day directly, without the DayTexts cache.
        if (r == 0 || day != previous)
            row[0] = DayText(day);
        row[1] = q->Value(r, c[0]).toString();
        row[2] = countText(q->Value(r, c[4]));
        row[3] = fmt(num(q->Value(r, c[5])));
        row[4] = fmt(num(q->Value(r, c[2])));
        row[5] = fmt(total);
        row[6] = q->Value(r, c[7]).toString();
        row[7] = q->Value(r, c[8]).toString();
        row[8] = q->Value(r, c[9]).toString();
        row[9] = q->Value(r, c[3]).toString();
        out.rows << row;
        // Quantities are cut to whole numbers in the sum.
        out.qty += qlonglong(num(q->Value(r, c[4])));
        out.total += total;
        previous = day;
    }
    out.summary = summary(out.qty, out.total);
    q->Close();
    return out;
}

RiwayatRows LoadRiwayatDetil(TSQLQuery *q, const QString &filter, const QDate &first, const QDate &last)
{
    const AmountText fmt;
    const Where w = dayPeriod(q, QStringLiteral("t.tdate"), first, last);
    QVariantList params = w.params;
    // The text is searched in contact, sale number, item and salesperson fields alike.
    const QString where = containsAny({QStringLiteral("c.contactid"), QStringLiteral("c.contactname"),
                                       QStringLiteral("c.companyname"), QStringLiteral("c.cellphone"), QStringLiteral("t.tnumber"),
                                       QStringLiteral("i.goodsid"), QStringLiteral("g.description"), QStringLiteral("s.salesid")},
                                      filter, params);
    // Only sales with a transact_sales row and lines whose item has a goods row appear, ordered by
    // date, number and item line as walkSaleLines needs.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, t.tnotes, i.goodsid, g.description, "
                                     "i.qty, i.price, i.discount, i.notes, ((i.price*i.qty)-(i.price*i.qty*i.discount/100)) as "
                                     "subtotalprice, c.contactid, c.contactname, c.companyname, c.cellphone, s.salesid "
                                     "from transact_hdr t, transact_item i, contacts c, goods g, transact_sales s "
                                     "where t.tnumber=i.tnumber and t.tcust=c.contactid and t.tnumber=s.tnumber and i.goodsid=g.goodsid")
                          + w.sql + where + QStringLiteral(" order by t.tdate, t.tnumber, i.itemno "),
                      params);

    RiwayatRows out;
    const Cols c(q, {"tnumber", "tdate", "tdiscount", "goodsid", "description", "qty", "price", "discount", "notes",
                     "subtotalprice", "contactid", "contactname", "companyname", "salesid"});
    double saleSubtotal = 0, saleDiscount = 0;
    // A sale is closed on its last line row: its total there, and into the grand total.
    auto closeSale = [&] {
        const double total = saleSubtotal - saleDiscount;
        // rows.last() is the closing sale's last line row, because walkSaleLines calls header
        // before it appends the next sale's header row.
        out.rows.last()[8] = QStringLiteral("TOTAL: ") + fmt(total);
        out.total += total;
        saleSubtotal = 0;
        saleDiscount = 0;
    };
    walkSaleLines(
        q, c[1], c[0], 9, out.rows,
        [&](int r, QStringList &row) {
            // At r = 0 there is no earlier sale to close.
            if (r > 0)
                closeSale();
            const QString company = q->Value(r, c[12]).toString();
            const double discount = num(q->Value(r, c[2]));
            const QString sales = q->Value(r, c[13]).toString();
            row[2] = q->Value(r, c[10]).toString();
            // A company name of at least three characters is shown, otherwise the contact name, so
            // "AB" falls back to the contact name.
            row[3] = company.length() >= 3 ? company : q->Value(r, c[11]).toString();
            // Only a positive header discount is shown and subtracted; closeSale resets it, so a
            // sale without a discount subtracts 0.
            if (discount > 0) {
                row[6] = fmt(discount);
                saleDiscount = discount;
            }
            if (!sales.isEmpty())
                row[8] = QStringLiteral("SALES: ") + sales;
        },
        [&](int r, QStringList &row) {
            const double subtotal = num(q->Value(r, c[9]));
            row[2] = q->Value(r, c[3]).toString();
            const QString notes = q->Value(r, c[8]).toString();
            // Notes are joined straight after the description, with no space between them.
            row[3] = notes.isEmpty() ? q->Value(r, c[4]).toString() : q->Value(r, c[4]).toString() + notes;
            row[4] = countText(q->Value(r, c[5]));
            row[5] = fmt(num(q->Value(r, c[6])));
            // A percent discount shows as, for example, "10%"; a zero discount leaves the cell
            // empty.
            if (num(q->Value(r, c[7])) > 0)
                row[6] = countText(q->Value(r, c[7])) + QLatin1Char('%');
            row[7] = fmt(subtotal);
            saleSubtotal += subtotal;
            out.qty += qlonglong(num(q->Value(r, c[5])));
        });
    // No header follows the last sale to close it, and an empty result has no row to hold a total.
    if (!out.rows.isEmpty())
        closeSale();
    out.summary = summary(out.qty, out.total);
    q->Close();
    return out;
}

QByteArray DetilExport(const QList<QStringList> &gridRows)
{
    QByteArray out;
    for (const QStringList &row : gridRows) {
        QStringList cells;
        // Every line has nine cells; value() gives an empty string for any missing one.
        for (int c = 0; c < 9; ++c) {
            QString cell = row.value(c);
            // From column 3 on, commas are removed, so "27,000" becomes "27000" and no amount
            // splits across cells; the first three columns keep theirs, and no cell is quoted.
            if (c >= 3)
                cell.remove(QLatin1Char(','));
            cells << cell;
        }
        // Lines are written in UTF-8 and end in "\r\n".
        out += cells.join(QLatin1Char(',')).toUtf8();
        out += "\r\n";
    }
    return out;
}

QString DetilExportName(const QDate &first, const QDate &last)
{
    // No suffix is added here; WithDefaultSuffix can add one.
    return QStringLiteral("Penjualan Detil ") + first.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" sd ")
        + last.toString(QStringLiteral("yyyyMMdd"));
}

// ---- printing and files ----

QueryPrintSource::QueryPrintSource(TSQLQuery *q, const QStringList &dateFields)
    : m_q(q)
{
    // Names are stored in lower case, so value() matches date fields regardless of case.
    for (const QString &f : dateFields)
        m_dates << f.toLower();
}

int QueryPrintSource::rowCount() const
{
    return m_q->RecordCount();
}

QStringList QueryPrintSource::fieldNames() const
{
    return m_q->FieldNames();
}

QVariant QueryPrintSource::value(int row, const QString &field) const
{
    const QVariant v = m_q->Value(row, field);
    // Only listed date fields that hold a value become "dd-MM-yyyy" text; all other values pass
    // through as stored.
    if (!m_dates.contains(field.toLower()) || v.isNull())
        return v;
    return Dates::fromStored(v).toString(QStringLiteral("dd-MM-yyyy"));
}

void PrintReport(KReport *&report, const QString &templateFile, const QList<QPair<QString, QString>> &texts,
                 const KReportDataSource *source, bool switchPrinter)
{
    // A null report from ShopReport::Renew stops the print.
    KReport *r = ShopReport::Renew(report, templateFile);
    if (!r)
        return;
    // The first text the report refuses stops the print before any data source is set.
    for (const auto &[name, text] : texts)
        if (!r->setText(name, text))
            return;
    r->setDataSource(source);
    // The printer is switched only when asked, and a failed switch shows nothing.
    if (switchPrinter && !ShopReport::ToReportPrinter(*r))
        return;
    r->ShowReport();
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed open, short
    // write or commit leaves the old file in place and throws with the native path and the error
    // text.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Tidak dapat menulis file \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), f.errorString())
                                     .toStdString());
}

QString WithDefaultSuffix(const QString &path, const QString &suffix)
{
    // With suffix "csv", "a" becomes "a.csv", while "a.txt" is kept as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

} // namespace SalesReports
