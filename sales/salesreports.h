#pragma once
// The rows of the sales reports (periodic sales, best sellers, earnings, customer and item-level
// histories), computed apart from their windows: each load runs the report's statement on the
// query it is given and turns the result into the grid's text rows and sums. The windows show
// what these return; the tests call them directly.
#include "platform/report.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

class TSQLQuery;

namespace SalesReports {

// ---- periods ----

// A bound of a report with a time range: the day with the typed "hh:nn" and the given seconds
// (":00" or ":59"). A text that does not form a valid time throws the conversion error.
QDateTime TimeBound(const QDate &day, const QString &hhmm, const QString &seconds);
// The warning of a range that is out of order or spans two years; empty when it is fine.
QString CheckPeriod(const QDate &first, const QDate &last);
// Day text of the grids and date fields: the short date format.
QString DayText(const QDate &day);

// ---- periodic sales ----

struct PeriodikFilter
{
    QDate first, last;
    QString jam1 = QStringLiteral("00:00"), jam2 = QStringLiteral("23:59");
    QString kasir; // operator, exact
    QString item;  // item code, exact
    bool split = true;
};

struct PeriodikRows
{
    QList<QStringList> rows; // grid rows below the titles
    QList<QDate> days;       // the day of each row
    qlonglong qty = 0;
    double tunai = 0, bank = 0, termin = 0, total = 0;
};

extern const QStringList PeriodikTitles;
// Runs the periodic statement on q (the window's own result).
void OpenPeriodik(TSQLQuery *q, const PeriodikFilter &f);
PeriodikRows PeriodikFromResult(TSQLQuery *q, const PeriodikFilter &f);
// One point per result row: X the month and day digits as a number, Y whole thousands.
QList<QPointF> PeriodikChart(TSQLQuery *q);

// ---- best sellers ----

struct TopSlice
{
    QString goodsid, description;
    double qty = 0;
    QString share; // "33.3%"
};

extern const QStringList TerlarisTitles;
void OpenTerlaris(TSQLQuery *q, const QDate &first, const QDate &last);
QList<QStringList> TerlarisRows(TSQLQuery *q);
// The first ten of the ranking with each one's share of the ten.
QList<TopSlice> TerlarisTopTen(TSQLQuery *q);

// ---- earnings and histories ----
// These reports print and export from their grid: once the rows are built the query's result is
// let go, so a shared query never holds rows that another report could print as its own.

struct PerolehanRows
{
    QList<QStringList> rows;
    double a = 0, b = 0, c = 0; // sales, earnings, extra discounts
    QString rekap;
};

extern const QStringList PerolehanTitles;
PerolehanRows LoadPerolehan(TSQLQuery *q, const QDate &first, const QDate &last, const QString &jam1, const QString &jam2);

struct RiwayatRows
{
    QList<QStringList> rows;
    qlonglong qty = 0;
    double total = 0;
    QString summary;
};

extern const QStringList RiwayatTitles;
extern const QStringList DetilTitles;
// One row per sale of the contacts whose id, names or mobile number contain the text.
RiwayatRows LoadRiwayatPelanggan(TSQLQuery *q, const QString &search, const QDate &first, const QDate &last);
// Every sale line under a header row per sale, narrowed by the free-text filter.
RiwayatRows LoadRiwayatDetil(TSQLQuery *q, const QString &filter, const QDate &first, const QDate &last);

// The item-level export: every grid row (titles first) as one line of nine cells joined with
// ",", commas removed from columns 3 to 8, each line ended by CR LF.
QByteArray DetilExport(const QList<QStringList> &gridRows);
QString DetilExportName(const QDate &first, const QDate &last);

// ---- printing and files ----

// A report's result as a data band source; the named date fields print as "DD-MM-YYYY".
class QueryPrintSource : public KReportDataSource
{
public:
    QueryPrintSource(TSQLQuery *q, const QStringList &dateFields = {});
    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, const QString &field) const override;

private:
    TSQLQuery *m_q;
    QStringList m_dates;
};

// One print: the template from the working folder, the shop identity in memo1 to memo3, the
// report's own texts, the data band, the report printer when asked, the preview. The report
// object is made afresh; failures have been shown by the engine.
void PrintReport(KReport *&report, const QString &templateFile, const QList<QPair<QString, QString>> &texts,
                 const KReportDataSource *source, bool switchPrinter);
// Writes the bytes beside the target first and renames them into place; throws on failure.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);
// Appends the extension when the chosen name has none, as a save dialog's default extension does.
QString WithDefaultSuffix(const QString &path, const QString &suffix);

} // namespace SalesReports
