// The sales reports over a small shop: periodic sales (split and totalled, filters, chart,
// drill-down), best sellers, earnings, the customer and item-level histories with their
// export, the checks that stop a load, and printing from each window's own load.
#include "support/kuvotest.h"

#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/laporan_perolehanjual.h"
#include "sales/laporanbarangterlaris.h"
#include "sales/laporanpenjualan.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/notatransaksi.h"
#include "sales/salesreports.h"

#include <QAbstractButton>
#include <QCategoryAxis>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QFile>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QValueAxis>

using namespace KuvoTest;
using namespace SalesReports;

namespace {

// Every seeded sale falls in March 2026, so the tests name their dates by day alone; mar(2) is 2
// March 2026.
QDate mar(int day)
{
    return QDate(2026, 3, day);
}

// Writes one sale header. Every value other than the default "-" also adds a transact_sales row,
// so "" writes a row with an empty salesperson. S5 is the one seeded sale that keeps the default
// and so has no row.
void sale(const QString &no, const QDateTime &when, const QString &op, const QString &type, double discount,
          const QString &cust, const QString &notes = QString(), const QString &salesid = QStringLiteral("-"))
{
    // The sixth, eighth and last columns are fixed to 0, '' and 0. The extra discount goes in the
    // fifth column and the customer in the ninth.
    exec("insert into transact_hdr values (?,?,?,?,?,0,?,'',?,0)", {no, when, op, type, discount, notes, cust});
    if (salesid != QLatin1String("-"))
        exec("insert into transact_sales values (?,?,'')", {no, salesid});
}

// Writes one sale line. The discount is a whole percent, so 10 takes 5,000 down to 4,500.
void line(const QString &no, int itemno, const QString &item, int qty, double price, int discount, double cost,
          const QString &notes = QString())
{
    // The insert's column order differs from the argument order: the notes come before the cost,
    // with a fixed '' between the discount and the notes.
    exec("insert into transact_item values (?,?,?,?,?,?,?,'',?)", {no, itemno, item, qty, price, discount, notes, cost});
}

// Sales on three days of March 2026 and one of the year before:
//  2 March  S1 09:15 KASIR   TUNAI  extra 2,000, three lines (27,500)     customer CASH, salesperson SL01
//           S2 14:30 ADMIN   TERMIN extra 5,000, two lines (20,000)       customer P001
//           S3 16:00 KASIR   TERMIN extra 5,000, one line (20,000)        customer P001
//  5 March  S4 08:00 MANAGER BANK   one line of 12,999                    customer 1900001
//           S5 23:59:30 KASIR TUNAI extra 1,000, 5,000, no salesperson    customer P002
//  7 March  S6 10:00 KASIR   TUNAI  cancelled (amounts zeroed, reason in the notes)
//  31 December 2025 S0, outside every March range.
void seed()
{
    // D4 is the only item with '*' in its fifth field; the best-sellers test calls it the deleted
    // item. C3's name holds a comma, which the export has to remove.
    exec("insert into goods values ('A1','APEL',10000,0,'','1',0),('B2','SABUN',5000,0,'','1',0),"
         "('C3','KOPI, BUBUK',1000,0,'','1',0),('D4','LAMA',2000,0,'*','1',0)");
    // One zero line per item under '0000000000', a number with no transact_hdr row. The reports
    // must leave these lines out, as the best-sellers ranking shows.
    exec("insert into transact_item values ('0000000000',1,'A1',0,0,0,'','',0),('0000000000',2,'B2',0,0,0,'','',0),"
         "('0000000000',3,'C3',0,0,0,'','',0),('0000000000',4,'D4',0,0,0,'','',0)");
    // P001's company "TOKO, MAJU" also has a comma. The mobile numbers 0812 and 0813 let the
    // customer history search by phone.
    exec("insert into contacts values ('P001','','KTP','BUDI','TOKO, MAJU','','','','0812','','-'),"
         "('P002','','KTP','SITI','PT','','','','0813','','-')");
    // S1 has three lines: 2 x 10,000 + 1 x 5,000 at 10% (4,500) + 3 x 1,000 gives 27,500. After
    // its 2,000 extra discount it totals 25,500.
    sale("01J0000001", QDateTime(mar(2), QTime(9, 15)), "KASIR", "TUNAI", 2000, "CASH", "LUNAS", "SL01");
    line("01J0000001", 1, "A1", 2, 10000, 0, 7000);
    line("01J0000001", 2, "B2", 1, 5000, 10, 3000);
    line("01J0000001", 3, "C3", 3, 1000, 0, 600);
    // S2's note is longer than 50 characters, so the tests can check where printing cuts it (at
    // "DITE").
    sale("01J0000002", QDateTime(mar(2), QTime(14, 30)), "ADMIN", "TERMIN", 5000, "P001",
         "DP 0, SISA DIBAYAR AKHIR BULAN SETELAH BARANG DITERIMA LENGKAP", "");
    line("01J0000002", 1, "A1", 1, 10000, 0, 7000);
    line("01J0000002", 2, "B2", 2, 5000, 0, 3000, "2 BOX");
    sale("01J0000003", QDateTime(mar(2), QTime(16, 0)), "KASIR", "TERMIN", 5000, "P001", "", "");
    line("01J0000003", 1, "B2", 4, 5000, 0, 3000);
    sale("01J0000004", QDateTime(mar(5), QTime(8, 0)), "MANAGER", "BANK", 0, "1900001", "", "");
    line("01J0000004", 1, "A1", 1, 12999, 0, 7000);
    // S5 sits at 23:59:30 so the tests can check whether a report's last minute reaches its last
    // second.
    sale("01J0000005", QDateTime(mar(5), QTime(23, 59, 30)), "KASIR", "TUNAI", 1000, "P002");
    line("01J0000005", 1, "C3", 5, 1000, 0, 600);
    // S6 is the cancelled sale: zero quantities and prices. It still shows as a row of zeros on 7
    // March.
    sale("01J0000006", QDateTime(mar(7), QTime(10, 0)), "KASIR", "TUNAI", 0, "CASH", "SALAH INPUT", "");
    line("01J0000006", 1, "D4", 0, 0, 0, 0);
    line("01J0000006", 2, "C3", 0, 0, 0, 0);
    // S0 lies in the year before, so a whole-year 2026 range must leave out its 9 units.
    sale("01J0000000", QDateTime(QDate(2025, 12, 31), QTime(12, 0)), "KASIR", "TUNAI", 0, "CASH", "", "");
    line("01J0000000", 1, "A1", 9, 10000, 0, 7000);
}

// Seeds before the program starts, so every window opens on the data above. Clearing the dialog
// records makes messages() report only what the test itself causes.
void start(const Workspace &ws, const QString &user = QStringLiteral("MANAGER"))
{
    seed();
    startProgram(ws, user);
    Dialogs::Script::clearRecords();
}

// Flattens grid or result rows into "a|b|c" strings, so a row compares as one readable string.
QStringList joined(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join('|');
    return out;
}

// Renders chart points as "x:y" pairs split by spaces. Qt prints whole-number doubles without a
// decimal, which gives forms like "302:30".
QString points(const QList<QPointF> &ps)
{
    QStringList out;
    for (const QPointF &p : ps)
        out << QStringLiteral("%1:%2").arg(p.x()).arg(p.y());
    return out.join(' ');
}

// A filter over all of March 2026. Its hours and operator stay at PeriodikFilter's defaults.
PeriodikFilter march(bool split)
{
    PeriodikFilter f;
    f.first = mar(1);
    f.last = mar(31);
    f.split = split;
    return f;
}

// The daily report's controls the drill-down writes; stand-ins where the window has none yet.
template<class T>
T *dailyControl(const QString &name)
{
    // Returns the daily report's own control when it has one by this name. Otherwise it makes a
    // child of that window with the name, so the drill-down can find and write it; the window owns
    // and deletes it.
    if (auto *c = FormLaporanPenjualan->findChild<T *>(name))
        return c;
    auto *c = new T(FormLaporanPenjualan);
    c->setObjectName(name);
    return c;
}

} // namespace

// Each slot builds a fresh Workspace and seeded program and stops it in cleanup(). The 1366x768
// screen set in init() feeds the size check in windowsFitTheScreen.
class TestSalesReports : public QObject
{
    Q_OBJECT
private slots:
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup() { stopProgram(); }

    void periodicRows_data();
    void periodicRows();
    void periodicWindowTotalsAndChart();
    void periodicChecksStopTheLoad_data();
    void periodicChecksStopTheLoad();
    void periodicItemFieldAndPicker();
    void periodicDrillDownOpensTheDailyReport();
    void periodicPrintAndCommit();
    void periodicChartSavedAsBmp();
    void textDatesAreComparedToo();
    void bestSellers();
    void earnings();
    void earningsForManagersOnly();
    void amountsFollowTheLocale();
    void customerHistory_data();
    void customerHistory();
    void customerHistoryContactLookup();
    void itemHistory_data();
    void itemHistory();
    void itemHistoryExport();
    void exportKeepsFirstColumnsAndDropsCommasAfter();
    void historiesPrintFromTheirGrid();
    void windowsFitTheScreen();
};

// Legend: filter (split, operator, item, hours, days); expected rows, totals (qty|tunai|bank|termin|total), chart.
void TestSalesReports::periodicRows_data()
{
    // Hours come as "from-to" and are split on '-'. Day 0 widens that end to 1 January or 31
    // December 2026.
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("kasir");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("chart");

    // Two TERMIN sales of 5,000 extra discount give 10,000; the three-line sale's 2,000 counts once.
    QTest::newRow("split") << true << "" << "" << "00:00-23:59" << 1 << 31
                           << QStringList{"3/2/2026||7|40,000|10,000|30,000|TERMIN|3/2/2026|[SEMUA]",
                                          "||6|27,500|2,000|25,500|TUNAI|3/2/2026|[SEMUA]",
                                          "3/5/2026||1|12,999|0|12,999|BANK|3/5/2026|[SEMUA]",
                                          "||5|5,000|1,000|4,000|TUNAI|3/5/2026|[SEMUA]",
                                          "3/7/2026||0|0|0|0|TUNAI|3/7/2026|[SEMUA]"}
                           << "19|29500|12999|30000|0" << "302:30 302:25 305:12 305:4 307:0";
    // Without the split, each day gets one "SEMUA SUMBER" row and the total sits in the last
    // figure: 55,500 + 16,999 = 72,499. On 2 March the extra discounts are 2,000 + 5,000 + 5,000 =
    // 12,000.
    QTest::newRow("totals") << false << "" << "" << "00:00-23:59" << 1 << 31
                            << QStringList{"3/2/2026||13|67,500|12,000|55,500|SEMUA SUMBER|3/2/2026|[SEMUA]",
                                           "3/5/2026||6|17,999|1,000|16,999|SEMUA SUMBER|3/5/2026|[SEMUA]",
                                           "3/7/2026||0|0|0|0|SEMUA SUMBER|3/7/2026|[SEMUA]"}
                            << "19|0|0|0|72499" << "302:55 305:16 307:0";
    // Only KASIR's sales with B2: S3 gives 4, 20,000 less 5,000; S1 gives 1 at 4,500. S1's whole
    // 2,000 extra discount is still taken off, leaving 2,500. The chart's 2 is that 2,500 in whole
    // thousands.
    QTest::newRow("operator and item") << true << "KASIR" << "B2" << "00:00-23:59" << 1 << 31
                                       << QStringList{"3/2/2026||4|20,000|5,000|15,000|TERMIN|3/2/2026|KASIR",
                                                      "||1|4,500|2,000|2,500|TUNAI|3/2/2026|KASIR"}
                                       << "5|2500|0|15000|0" << "302:15 302:2";
    // The item filter compares the code exactly, so lower-case "b2" matches nothing and yields no
    // points.
    QTest::newRow("item code exact") << true << "" << "b2" << "00:00-23:59" << 1 << 31 << QStringList{} << "0|0|0|0|0" << "";
    // The times cut the first and the last day only.
    QTest::newRow("hours") << false << "" << "" << "14:30-08:00" << 2 << 5
                           << QStringList{"3/2/2026||7|40,000|10,000|30,000|SEMUA SUMBER|3/2/2026|[SEMUA]",
                                          "3/5/2026||1|12,999|0|12,999|SEMUA SUMBER|3/5/2026|[SEMUA]"}
                           << "8|0|0|0|42999" << "302:30 305:12";
    // A last time of 23:59 reaches 23:59:59, so S5 at 23:59:30 is counted: 5,000 less 1,000.
    QTest::newRow("last minute to its last second") << false << "" << "" << "23:59-23:59" << 5 << 5
                                                    << QStringList{"3/5/2026||5|5,000|1,000|4,000|SEMUA SUMBER|3/5/2026|[SEMUA]"}
                                                    << "5|0|0|0|4000" << "305:4";
    // Day 0 at both ends covers the whole of 2026. The rows match "totals" because S0 lies in
    // 2025.
    QTest::newRow("whole year") << false << "" << "" << "00:00-23:59" << 0 << 0
                                << QStringList{"3/2/2026||13|67,500|12,000|55,500|SEMUA SUMBER|3/2/2026|[SEMUA]",
                                               "3/5/2026||6|17,999|1,000|16,999|SEMUA SUMBER|3/5/2026|[SEMUA]",
                                               "3/7/2026||0|0|0|0|SEMUA SUMBER|3/7/2026|[SEMUA]"}
                                << "19|0|0|0|72499" << "302:55 305:16 307:0";
}

// Drives the report's query functions directly, without the window. OpenPeriodik runs the query,
// PeriodikFromResult turns it into rows and totals, and PeriodikChart reads the points from the
// same result.
void TestSalesReports::periodicRows()
{
    QFETCH(bool, split);
    QFETCH(QString, kasir);
    QFETCH(QString, item);
    QFETCH(QString, hours);
    QFETCH(int, firstDay);
    QFETCH(int, lastDay);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);
    QFETCH(QString, chart);
    Workspace ws;
    start(ws);
    PeriodikFilter f = march(split);
    f.kasir = kasir;
    f.item = item;
    // section() takes the text on each side of the dash; "14:30-08:00" gives jam1 "14:30" and jam2
    // "08:00".
    f.jam1 = hours.section('-', 0, 0);
    f.jam2 = hours.section('-', 1, 1);
    // A zero day in the data row stands for the year's first or last date.
    f.first = firstDay ? mar(firstDay) : QDate(2026, 1, 1);
    f.last = lastDay ? mar(lastDay) : QDate(2026, 12, 31);
    TSQLQuery *q = dmKuvo->sqLapJualPeriodik;
    OpenPeriodik(q, f);
    const PeriodikRows r = PeriodikFromResult(q, f);
    QCOMPARE(joined(r.rows), rows);
    QCOMPARE(QStringList({QString::number(r.qty), QString::number(r.tunai), QString::number(r.bank), QString::number(r.termin),
                          QString::number(r.total)})
                 .join('|'),
             totals);
    // The y values are the day totals in whole thousands, cut down: 25,500 plots as 25 and 12,999
    // as 12.
    QCOMPARE(points(PeriodikChart(q)), chart);
    // The printed report gets the result's fields.
    QCOMPARE(q->FieldNames().join(','), split ? QStringLiteral("tdate,tdatechart,operator,ttype,tdiscount,qty,subtotalprice,total,totalchart")
                                              : QStringLiteral("tdate,tdatechart,operator,tdiscount,qty,subtotalprice,total,totalchart"));
}

// Goes through the window. It checks how the total labels and the visible total fields change with
// the split box, and the chart axes.
void TestSalesReports::periodicWindowTotalsAndChart()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    // Before its first show the label still has its design-time text; showing it loads data and
    // relabels it.
    QCOMPARE(f->lbTotalTunai->text(), QStringLiteral("TUNAI : "));
    f->Show(); // the first show loads today's (empty) list
    QCOMPARE(f->noopen->text(), QStringLiteral("opened"));
    // One row even with no data; the other row counts here are the data rows plus this one.
    QCOMPARE(f->sgridData->RowCount(), 1);
    QCOMPARE(f->lbTotalTunai->text(), QStringLiteral("TOTAL (Rp) :"));
    QVERIFY(!f->edTotalBank->isVisible());
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    // Checking the box reloads at once, giving five split rows plus the first row.
    f->cbxSplitBayar->setChecked(true); // reloads
    QCOMPARE(f->sgridData->RowCount(), 6);
    QCOMPARE(QStringList({f->edTotalItem->text(), f->edTotalTunai->text(), f->edTotalBank->text(), f->edTotaltERMIN->text()}),
             QStringList({"19", "29,500", "12,999", "30,000"}));
    QCOMPARE(QStringList({f->lbTotalTunai->text(), f->lbTotalBank->text(), f->lbTotaltERMIN->text()}),
             QStringList({"TUNAI (Rp) :", "BANK (Rp) :", "TERMIN (Rp) :"}));
    QVERIFY(f->edTotalBank->isVisible() && f->edTotaltERMIN->isVisible());
    QCOMPARE(points(f->Chart1LineSeries1->points()), QStringLiteral("302:30 302:25 305:12 305:4 307:0"));
    // The points keep their day numbers; the axis names the days as dates; the amounts are
    // thousands of Rupiah, and say so; a day of its own shows as its point.
    auto *days = qobject_cast<QCategoryAxis *>(f->Chart1->chart()->axes(Qt::Horizontal).first());
    QVERIFY(days);
    QStringList labels;
    for (const QString &l : days->categoriesLabels())
        labels << l + '@' + QString::number(days->endValue(l));
    QCOMPARE(labels, QStringList({"3/2@302", "3/5@305", "3/7@307"}));
    const auto *amounts = qobject_cast<QValueAxis *>(f->Chart1->chart()->axes(Qt::Vertical).first());
    // The amount axis only appends " rb" to its label format; both axes have empty titles.
    QVERIFY(amounts && amounts->labelFormat().endsWith(QLatin1String(" rb")));
    QVERIFY(amounts->titleText().isEmpty() && days->titleText().isEmpty());
    QVERIFY(f->Chart1LineSeries1->pointsVisible());
    // Unchecking reloads without the split: one total, the bank and termin fields hidden, three
    // day points.
    f->cbxSplitBayar->setChecked(false);
    QCOMPARE(f->lbTotalTunai->text(), QStringLiteral("TOTAL (Rp) :"));
    QCOMPARE(f->edTotalTunai->text(), QStringLiteral("72,499"));
    QVERIFY(!f->edTotalBank->isVisible() && !f->lbTotalBank->isVisible() && !f->edTotaltERMIN->isVisible());
    QCOMPARE(f->Chart1LineSeries1->count(), 3);
    // The operator field is turned to upper case as it is typed; a cashier cannot change the filters.
    QTest::keyClicks(f->edOPKasir, "kasir");
    QCOMPARE(f->edOPKasir->text(), QStringLiteral("KASIR"));
    // Per the expected texts, "ab:1" leaves 00:00 while "x9:3y0" keeps 9:30.
    QTest::keyClicks(f->edjam1, "ab:1");
    QCOMPARE(f->edjam1->text(), QStringLiteral("00:00"));
    f->edjam1->clear();
    QTest::keyClicks(f->edjam1, "x9:3y0");
    QCOMPARE(f->edjam1->text(), QStringLiteral("9:30"));
    QVERIFY(f->edOPKasir->isEnabled());
    f->hide();
    // Switching to a cashier and showing the window again disables the hour and operator filters.
    login("KASIR");
    f->Show();
    QVERIFY(!f->edjam1->isEnabled() && !f->edjam2->isEnabled() && !f->edOPKasir->isEnabled());
}

// Legend: first and last date, hours; the message (caption|text); the list keeps its rows.
void TestSalesReports::periodicChecksStopTheLoad_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("jam1");
    QTest::addColumn<QString>("message");
    // 30 December 2025 to 2 January 2026 spans two years and is refused, however few days it
    // covers.
    QTest::newRow("two years") << QDate(2025, 12, 30) << QDate(2026, 1, 2) << "00:00"
                               << "Peringatan|Pilihan periode harus dalam satu tahun yang sama";
    QTest::newRow("out of order") << mar(5) << mar(2) << "00:00" << "Peringatan|Tanggal awal harus lebih kecil dari tanggal akhir";
    // A bad hour is joined to the first date and fails as a date-time, so the error text shows the
    // whole string with ":00" added.
    QTest::newRow("hour 25") << mar(1) << mar(31) << "25:00" << "Error|\"3/1/2026 25:00:00\" is not a valid date and time";
    QTest::newRow("two colons") << mar(1) << mar(31) << "8::0" << "Error|\"3/1/2026 8::0:00\" is not a valid date and time";
}

// A first good load fills the list; each bad filter must then show exactly one message and leave
// rows and totals untouched.
void TestSalesReports::periodicChecksStopTheLoad()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, jam1);
    QFETCH(QString, message);
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    f->bbtnBukaClick();
    // Three day rows plus the first row, from the unsplit March load totalling 72,499.
    QCOMPARE(f->sgridData->RowCount(), 4);
    Dialogs::Script::clearRecords();
    f->setDate(1, first);
    f->setDate(2, last);
    f->edjam1->setText(jam1);
    f->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(f->sgridData->RowCount(), 4);
    QCOMPARE(f->edTotalTunai->text(), QStringLiteral("72,499"));
}

// Typing a code looks the item up and shows its name. Lower case "c3" still finds KOPI, BUBUK, and
// an unknown code clears the label.
void TestSalesReports::periodicItemFieldAndPicker()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    f->leditemartikel->setText("c3");
    QCOMPARE(f->lbItemArtikel->text(), QStringLiteral("KOPI, BUBUK"));
    f->leditemartikel->setText("ZZ");
    QCOMPARE(f->lbItemArtikel->text(), QString());
    f->leditemartikel->clear();
    // The item picker writes the code and reloads the report.
    Dialogs::Script::onModal("FormItemArtikel", [](KForm *) {
        QVERIFY(FormItemArtikel->MenuPilih->isEnabled());
        QCOMPARE(FormItemArtikel->edcaller->text(), QStringLiteral("LAPPENJUALAN_PERIODIK"));
        QVERIFY(dmKuvo->sqArtikel->Locate("goodsid", "B2"));
        FormItemArtikel->DBGrid1->setCurrentIndex(FormItemArtikel->DBGrid1->model()->index(dmKuvo->sqArtikel->RecNo(), 0));
        FormItemArtikel->MenuPilihClick();
    });
    f->leditemartikelDblClick();
    QCOMPARE(f->leditemartikel->text(), QStringLiteral("B2"));
    QCOMPARE(f->lbItemArtikel->text(), QStringLiteral("SABUN"));
    // B2 on 2 March: 1 + 2 + 4 = 7 units worth 4,500 + 10,000 + 20,000 = 34,500. All three sales'
    // extra discounts come off: 2,000 + 5,000 + 5,000 = 12,000, leaving 22,500.
    QCOMPARE(gridRows(f->sgridData), QStringList({"3/2/2026||7|34,500|12,000|22,500|SEMUA SUMBER|3/2/2026|[SEMUA]"}));
}

// Double-clicking a periodic row opens the daily report on that date. Its hours, operator and
// payment source come from the row and the periodic filters.
void TestSalesReports::periodicDrillDownOpensTheDailyReport()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    auto *edtgl1 = dailyControl<QLineEdit>("edtgl1");
    auto *edJam1 = dailyControl<QLineEdit>("edJam1");
    auto *edOPKasir = dailyControl<QLineEdit>("edOPKasir");
    auto *semua = dailyControl<QRadioButton>("rbtnSemuaDana");
    auto *tunai = dailyControl<QRadioButton>("rbtnDanaTunai");
    dailyControl<QRadioButton>("rbtnBank");
    // TUNAI is checked first, so the drill-down into a TERMIN row has to move the choice to "all
    // sources" for the check below to pass.
    tunai->setChecked(true);
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    f->edjam1->setText("07:00");
    f->cbxSplitBayar->setChecked(true);
    // Row 0 is the grid's first row, so row 1 is the first data row, 2 March TERMIN.
    f->sgridData->setRow(1); // 2 March, TERMIN
    f->sgridDataDblClick();
    QVERIFY(FormLaporanPenjualan->isVisible());
    QCOMPARE(edtgl1->text(), QStringLiteral("3/2/2026"));
    QVERIFY(semua->isChecked());
    QCOMPARE(edJam1->text(), QStringLiteral("07:00"));
    QCOMPARE(edOPKasir->text(), QString());
    // The date dialog is only checked when the daily window has such a property.
    if (FormLaporanPenjualan->metaObject()->indexOfProperty("CalendarDialog1") >= 0)
        QCOMPARE(FormLaporanPenjualan->property("CalendarDialog1").toDate(), mar(2));
    FormLaporanPenjualan->hide();
    // Row 3 is 5 March BANK, which must select the bank source.
    f->sgridData->setRow(3); // 5 March, BANK
    f->sgridDataDblClick();
    QCOMPARE(edtgl1->text(), QStringLiteral("3/5/2026"));
    QVERIFY(dailyControl<QRadioButton>("rbtnBank")->isChecked());
}

// Printing before any load warns. After a load, the report's title, summary and detail columns
// come from the window's own result.
void TestSalesReports::periodicPrintAndCommit()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    f->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
    f->setDate(1, mar(2));
    f->setDate(2, mar(5));
    f->edjam2->setText("08:00");
    f->leditemartikel->setText("A1");
    f->cbxSplitBayar->setChecked(true);
    Dialogs::Script::clearRecords();
    // The print itself loads: 2 to 5 March until 08:00, item A1, split.
    f->bbtnCetakClick();
    QVERIFY(messages().isEmpty());
    const KReportDocument &doc = f->frReport1->document();
    // The title names the item by its description, APEL, not its code.
    QCOMPARE(doc.text("memo19"), QStringLiteral("LAPORAN PENJUALAN PERIODE 3/2/2026 00:00 s/d 3/5/2026 08:00(Artikel: APEL)"));
    // S1's A1 20,000 less its 2,000 extra gives 18,000 TUNAI. S2's 10,000 less 5,000 gives 5,000
    // TERMIN, and S4 at 08:00 is still inside. Units: 2 + 1 + 1 = 4.
    QCOMPARE(doc.text("memo18"), QStringLiteral("JUMLAH ITEM PENJUALAN: 4\nJUMLAH DANA DITERIMA TUNAI: Rp18,000\n"
                                                "JUMLAH DANA DITERIMA DI BANK: Rp12,999\nJUMLAH DANA DITERIMA SBG. PIUTANG: Rp5,000"));
    QCOMPARE(doc.column("dtgl"), QStringList({"02-03-2026", "02-03-2026", "05-03-2026"}));
    QCOMPARE(doc.column("dtype"), QStringList({"TERMIN", "TUNAI", "BANK"}));
    QCOMPARE(doc.column("dtot"), QStringList({"5,000", "18,000", "12,999"}));
    f->cbxSplitBayar->setChecked(false);
    f->bbtnCetakClick();
    // Unsplit, the three sources add to 18,000 + 5,000 + 12,999 = 35,999.
    QCOMPARE(f->frReport1->document().text("memo18"),
             QStringLiteral("JUMLAH ITEM PENJUALAN: 4\nJUMLAH DANA DITERIMA TOTAL: Rp35,999"));
    // A commit elsewhere discards the result: the chart empties, the list stays, printing asks for a load.
    QCOMPARE(f->Chart1LineSeries1->count(), 2);
    // The commit goes through WriteGuard on the shared data module; the window reacts by dropping
    // its chart but keeping the grid.
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, "update usropr set status=status");
    g.commit();
    QCOMPARE(f->Chart1LineSeries1->count(), 0);
    // The two unsplit day rows (2 and 5 March) plus the first row stay in the grid.
    QCOMPARE(f->sgridData->RowCount(), 3);
    Dialogs::Script::clearRecords();
    f->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
}

// Double-clicking the chart asks for a file name and writes the chart as BMP. The ".bmp" is added
// to the bare name given.
void TestSalesReports::periodicChartSavedAsBmp()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPenjualanPeriodik;
    f->resize(1000, 640);
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    f->bbtnBukaClick();
    Dialogs::Script::answer(ws.workFile("grafik"));
    f->Chart1DblClick();
    QImage saved;
    QVERIFY(saved.load(ws.workFile("grafik.bmp"), "BMP"));
    QVERIFY(saved.width() > 100);
    // A cancelled dialog writes nothing, so only the first file is in the work folder.
    Dialogs::Script::answer(QVariant()); // cancel saves nothing
    f->Chart1DblClick();
    QCOMPARE(QDir(ws.work()).entryList({"*.bmp"}), QStringList{"grafik.bmp"});
}

// A date stored as text (not by the program) is compared exactly as a Julian one.
void TestSalesReports::textDatesAreComparedToo()
{
    Workspace ws;
    exec("insert into transact_hdr values ('X1','2026-03-05 23:59:59','KASIR','TUNAI',0,0,'','','CASH',0)");
    exec("insert into transact_item values ('X1',1,'A1',1,100,0,'','',0)");
    exec("insert into transact_hdr values ('X2','2026-03-06 00:00:00','KASIR','TUNAI',0,0,'','','CASH',0)");
    exec("insert into transact_item values ('X2',1,'A1',1,100,0,'','',0)");
    start(ws);
    PeriodikFilter f = march(false);
    f.first = mar(5);
    f.last = mar(5);
    OpenPeriodik(dmKuvo->sqLapJualPeriodik, f);
    // 5 March: S4 + S5 + X1 give 1 + 5 + 1 = 7 units and 12,999 + 5,000 + 100 = 18,099; less S5's
    // 1,000 that leaves 17,099. X2 stays out.
    QCOMPARE(joined(PeriodikFromResult(dmKuvo->sqLapJualPeriodik, f).rows),
             QStringList({"3/5/2026||7|18,099|1,000|17,099|SEMUA SUMBER|3/5/2026|[SEMUA]"}));
    // A single day of 6 March finds only X2's one A1.
    OpenTerlaris(dmKuvo->sqLapBrgTerlaris, mar(6), mar(6));
    QCOMPARE(joined(TerlarisRows(dmKuvo->sqLapBrgTerlaris)), QStringList{"1.|A1|APEL|1"});
}

// Best sellers load on each date pick, not on show. The test covers the ranking, the pie, its
// legend, an inverted range, printing and the ten-slice cap.
void TestSalesReports::bestSellers()
{
    Workspace ws;
    start(ws);
    auto *f = FormBarangTerlaris;
    f->Show();
    QCOMPARE(f->sgridData->RowCount(), 1); // nothing loads on show
    f->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
    // Answers the date dialog that the double-click opens; picking the date reloads the ranking.
    Dialogs::Script::answer(mar(1));
    f->edtgl1DblClick();
    Dialogs::Script::answer(mar(31));
    f->edtgl2DblClick();
    // Seed lines and the year before are not counted; the deleted item sold only in the cancelled
    // sale stays with 0.
    QCOMPARE(gridRows(f->sgridData), QStringList({"1.|C3|KOPI, BUBUK|8", "2.|B2|SABUN|7", "3.|A1|APEL|4", "4.|D4|LAMA|0"}));
    QStringList slices;
    for (QPieSlice *s : f->Chart1PieSeries1->slices())
        slices << s->label() + '=' + QString::number(s->value());
    // Shares of the 19 units, one decimal: 8/19 = 42.1%, 7/19 = 36.8%, 4/19 = 21.1%.
    QCOMPARE(slices, QStringList({"42.1%=8", "36.8%=7", "21.1%=4", "0.0%=0"}));
    // Each slice its own colour; a tiny slice's share is left to the legend, which names every
    // item with its share.
    QStringList shown, colours, legend;
    for (QPieSlice *s : f->Chart1PieSeries1->slices()) {
        shown << (s->isLabelVisible() ? s->label() : QString());
        if (!colours.contains(s->color().name()))
            colours << s->color().name();
    }
    // The zero slice hides its label; only the legend shows its share.
    QCOMPARE(shown, QStringList({"42.1%", "36.8%", "21.1%", ""}));
    QCOMPARE(colours.size(), 4);
    for (const QLegendMarker *m : f->Chart1->chart()->legend()->markers(f->Chart1PieSeries1))
        legend << m->label();
    QCOMPARE(legend, QStringList({"KOPI, BUBUK (42.1%)", "SABUN (36.8%)", "APEL (21.1%)", "LAMA (0.0%)"}));
    // A first date after the last gives an empty list without a warning.
    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(mar(3));
    f->edtgl2DblClick();
    Dialogs::Script::answer(mar(4));
    f->edtgl1DblClick();
    // With the first date after the last, the list is empty (just the first row) and no warning is
    // recorded.
    QCOMPARE(f->sgridData->RowCount(), 1);
    QVERIFY(messages().isEmpty());
    // 2 to 3 March gives B2 7, A1 3 and C3 3, and print reuses that ranking.
    Dialogs::Script::answer(mar(2));
    f->edtgl1DblClick();
    f->bbtnCetakClick();
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo4"), QStringLiteral("LAPORAN PERINGKAT TERLARIS PERIODE 3/2/2026 s/d 3/3/2026"));
    QCOMPARE(doc.column("dkode"), QStringList({"B2", "A1", "C3"}));
    QCOMPARE(doc.column("dqty"), QStringList({"7", "3", "3"}));
    // Eleven items: the pie shows the ten best.
    QStringList values;
    // Items X00 to X10 are each sold 20 to 30 units in one sale on 20 March.
    for (int i = 0; i < 11; ++i)
        values << QStringLiteral("('X%1','BARANG %1',100,0,'','1',0)").arg(i, 2, 10, QLatin1Char('0'));
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goods values " + values.join(','));
    dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into transact_hdr values ('Y1',?,'KASIR','TUNAI',0,0,'','','CASH',0)",
                      {QDateTime(mar(20), QTime(9, 0))});
    for (int i = 0; i < 11; ++i)
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into transact_item values ('Y1',?,?,?,100,0,'','',0)",
                          {i + 1, QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')), 20 + i});
    g.commit();
    // The commit empties the pie but keeps the four-row grid from before.
    QCOMPARE(f->Chart1PieSeries1->count(), 0); // the commit discarded the ranking
    QCOMPARE(f->sgridData->RowCount(), 4);
    Dialogs::Script::answer(mar(20));
    f->edtgl1DblClick();
    Dialogs::Script::answer(mar(20));
    f->edtgl2DblClick();
    // Eleven ranked items plus the first row; the pie stops at ten slices, led by X10 with 30.
    QCOMPARE(f->sgridData->RowCount(), 12);
    QCOMPARE(f->Chart1PieSeries1->count(), 10);
    QCOMPARE(f->Chart1PieSeries1->slices().first()->value(), 30.0);
}

// Earnings list each sale with its lines. Each line shows its sale value and the earning over
// cost; the summary takes the extra discounts off.
void TestSalesReports::earnings()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPerolehanJual;
    QCOMPARE(f->lbrekap->text(), QString());
    f->setDate(1, mar(2));
    f->setDate(2, mar(7));
    f->bbtnBukaClick();
    const QString note = "DP 0, SISA DIBAYAR AKHIR BULAN SETELAH BARANG DITERIMA LENGKAP";
    QCOMPARE(gridRows(f->sgridData),
             QStringList({"3/2/2026|01J0000001|TUNAI|LUNAS||||2,000",
                          "||A1|APEL|2|20,000|6,000|", // 10,000 x 2 at a cost of 7,000 earns 6,000
                          "||B2|SABUN|1|4,500|1,500|",
                          "||C3|KOPI, BUBUK|3|3,000|1,200|",
                          "|01J0000002|TERMIN|" + note + "||||5,000",
                          "||A1|APEL|1|10,000|3,000|",
                          "||B2|SABUN|2|10,000|4,000|",
                          "|01J0000003|TERMIN|||||5,000",
                          "||B2|SABUN|4|20,000|8,000|",
                          "3/5/2026|01J0000004|BANK|||||0",
                          "||A1|APEL|1|12,999|5,999|",
                          "|01J0000005|TUNAI|||||1,000",
                          "||C3|KOPI, BUBUK|5|5,000|2,000|",
                          "3/7/2026|01J0000006|TUNAI|SALAH INPUT||||0",
                          "||D4|LAMA|0|0|0|",
                          "||C3|KOPI, BUBUK|0|0|0|"}));
    // (A) adds the line values to 85,499 and (B) the earnings to 31,699. (C) is the extra
    // discounts 2,000 + 5,000 + 5,000 + 1,000 = 13,000, so B - C = 18,699.
    QCOMPARE(f->lbrekap->text(), QStringLiteral("Total  (A).Penjualan Rp85,499 (B).Perolehan Rp31,699 (C).Diskon Rp13,000,  "
                                                "Perolehan Akhir (B-C) Rp18,699"));
    f->bbtnCetakClick();
    // Printing copies all 16 listed rows into the memory dataset; a sale's note is cut to 50
    // characters in the name column.
    QCOMPARE(f->MemDataset1.rowCount(), 16);
    QCOMPARE(f->MemDataset1.text(4, "memgoodsname"), note.left(50));
    QCOMPARE(f->MemDataset1.text(0, "memdiskon"), QStringLiteral("2,000"));
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo19"), QStringLiteral("LAPORAN PEROLEHAN JUAL 3/2/2026 s/d 3/7/2026"));
    QCOMPARE(doc.text("memo18"), f->lbrekap->text());
    // The hours cut the first and the last day.
    f->edjam1->setText("10:00");
    f->edjam2->setText("08:00");
    f->bbtnBukaClick();
    QCOMPARE(f->sgridData->Cells(1, 1), QStringLiteral("01J0000002"));
    QCOMPARE(f->sgridData->Cells(1, f->sgridData->RowCount() - 2), QStringLiteral("01J0000005"));
    // An empty period leaves nothing to print.
    f->setDate(1, mar(20));
    f->setDate(2, mar(20));
    f->bbtnBukaClick();
    Dialogs::Script::clearRecords();
    f->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan memuat ulang data anda"});
}

// The menu item is disabled for ADMIN, yet its click handler checks access again and refuses with
// a warning.
void TestSalesReports::earningsForManagersOnly()
{
    Workspace ws;
    start(ws, "ADMIN");
    QVERIFY(!FormMain->MenuPerolehanPenjualan->isEnabled());
    FormMain->MenuPerolehanPenjualanClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Diperlukan pengaturan akses terbatas"});
    QVERIFY(!FormLaporanPerolehanJual->isVisible());
    login("MANAGER");
    Dialogs::Script::clearRecords();
    FormMain->MenuPerolehanPenjualanClick();
    QVERIFY(FormLaporanPerolehanJual->isVisible());
    QVERIFY(messages().isEmpty());
    // A window left open across a change of user refuses the next one.
    login("KASIR");
    FormLaporanPerolehanJual->setDate(1, mar(2));
    FormLaporanPerolehanJual->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Diperlukan pengaturan akses terbatas"});
    QCOMPARE(FormLaporanPerolehanJual->sgridData->RowCount(), 1);
}

// Amounts are formatted with the default locale, so Indonesian grouping uses dots.
void TestSalesReports::amountsFollowTheLocale()
{
    Workspace ws;
    start(ws);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    const PerolehanRows r = LoadPerolehan(dmKuvo->sqAll4, mar(5), mar(5), "00:00", "23:59");
    QCOMPARE(r.rows.value(1).join('|'), QStringLiteral("||A1|APEL|1|12.999|5.999|"));
    // 5 March: 12,999 + 5,000 = 17,999 sold, 5,999 + 2,000 = 7,999 earned, 1,000 discount, 6,999
    // final.
    QCOMPARE(r.rekap, QStringLiteral("Total  (A).Penjualan Rp17.999 (B).Perolehan Rp7.999 (C).Diskon Rp1.000,  "
                                     "Perolehan Akhir (B-C) Rp6.999"));
    // Restores the US English default, which the other tests' expected amounts assume.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Legend: the customer text, days; rows, summary.
void TestSalesReports::customerHistory_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary");
    // P001's two TERMIN sales each come to 15,000 after 5,000 extra: 3 + 4 units, 30,000 in all.
    QTest::newRow("one customer") << "P001"
                                  << QStringList{"3/2/2026|01J0000002|3|20,000|5,000|15,000|P001|TOKO, MAJU|0812|DP 0, SISA DIBAYAR "
                                                 "AKHIR BULAN SETELAH BARANG DITERIMA LENGKAP",
                                                 "|01J0000003|4|20,000|5,000|15,000|P001|TOKO, MAJU|0812|"}
                                  << "JUMLAH ITEM PENJUALAN: 7\r\nJUMLAH DANA DITERIMA TOTAL: 30,000";
    // "CASH" is in the name of the reserved contact 1900001 too.
    QTest::newRow("text in names") << "cash"
                                   << QStringList{"3/2/2026|01J0000001|6|27,500|2,000|25,500|CASH|CASH SALE|-|LUNAS",
                                                  "3/5/2026|01J0000004|1|12,999|0|12,999|1900001|CASH SALE|-|",
                                                  "3/7/2026|01J0000006|0|0|0|0|CASH|CASH SALE|-|SALAH INPUT"}
                                   << "JUMLAH ITEM PENJUALAN: 7\r\nJUMLAH DANA DITERIMA TOTAL: 38,499";
    // A search on the mobile number finds P002.
    QTest::newRow("mobile number") << "0813" << QStringList{"3/5/2026|01J0000005|5|5,000|1,000|4,000|P002|PT|0813|"}
                                   << "JUMLAH ITEM PENJUALAN: 5\r\nJUMLAH DANA DITERIMA TOTAL: 4,000";
    // A quote in the search text gives an empty result rather than an error.
    QTest::newRow("quote in the text") << "O'" << QStringList{} << "JUMLAH ITEM PENJUALAN: 0\r\nJUMLAH DANA DITERIMA TOTAL: 0";
}

// Calls the customer-history loader directly; the rows and summary it returns are what the window
// shows.
void TestSalesReports::customerHistory()
{
    QFETCH(QString, search);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);
    Workspace ws;
    start(ws);
    const RiwayatRows r = LoadRiwayatPelanggan(dmKuvo->sqLapJualHarian, search, mar(1), mar(31));
    QCOMPARE(joined(r.rows), rows);
    QCOMPARE(r.summary, summary);
}

// Opening with no contact warns. A picked or typed id fills the name, and double-clicking a row
// opens that sale's receipt.
void TestSalesReports::customerHistoryContactLookup()
{
    Workspace ws;
    start(ws);
    auto *f = FormRiwayatPenjualan;
    f->Show();
    f->setDate(1, mar(1));
    f->setDate(2, mar(31));
    f->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan pilih kontak (pelanggan)"});
    // The contact picker writes the id (its lookup runs) and then its own name.
    Dialogs::Script::onModal("FormKontak", [](KForm *) {
        QCOMPARE(FormKontak->edCallerID->text(), QStringLiteral("RIWAYATJUAL"));
        QVERIFY(!FormKontak->MenuData->isEnabled());
        QVERIFY(FormKontak->GotoContact("P002"));
        FormKontak->MenuPilihClick();
    });
    f->leCariDblClick();
    QCOMPARE(f->leCari->text(), QStringLiteral("P002"));
    QCOMPARE(f->edcontactname->text(), QStringLiteral("PT"));
    // Typed: the lookup shows the company from three characters on, else the contact name.
    f->leCari->setText("p001");
    QCOMPARE(f->edcontactname->text(), QStringLiteral("TOKO, MAJU"));
    f->bbtnBukaClick();
    QCOMPARE(f->sgridData->RowCount(), 3);
    // Two P001 sales plus the first row; the summary repeats the one-customer figures.
    QCOMPARE(f->Label1->text(), QStringLiteral("JUMLAH ITEM PENJUALAN: 7\r\nJUMLAH DANA DITERIMA TOTAL: 30,000"));
    // The receipt of the row's sale.
    f->sgridData->setRow(2);
    f->sgridDataDblClick();
    QCOMPARE(FormNotaTransaksi->edtNumber->text(), QStringLiteral("01J0000003"));
    QCOMPARE(FormNotaTransaksi->NotaNumber(), QStringLiteral("01J0000003"));
    // An unknown id empties the name and the list; the next load asks for a contact.
    f->leCari->setText("P999");
    QCOMPARE(f->edcontactname->text(), QString());
    QCOMPARE(f->sgridData->RowCount(), 1);
    Dialogs::Script::clearRecords();
    f->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan pilih kontak (pelanggan)"});
    // The years rule stops a load with an empty list.
    f->leCari->setText("P001");
    f->bbtnBukaClick();
    QCOMPARE(f->sgridData->RowCount(), 3);
    // A December 2025 first date against a March 2026 last date breaks the one-year rule and
    // empties the list.
    f->setDate(1, QDate(2025, 12, 1));
    Dialogs::Script::clearRecords();
    f->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Pilihan periode harus dalam satu tahun yang sama"});
    QCOMPARE(f->sgridData->RowCount(), 1);
}

// Legend: filter, last day; rows, summary.
void TestSalesReports::itemHistory_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary");
    // Every line of the period with a salesperson row; each extra discount is taken off once.
    QTest::newRow("no filter") << "" << 5
                               << QStringList{"3/2/2026|01J0000001|CASH|CASH SALE|||2,000||SALES: SL01",
                                              "||A1|APEL|2|10,000||20,000|",
                                              "||B2|SABUN|1|5,000|10%|4,500|",
                                              "||C3|KOPI, BUBUK|3|1,000||3,000|TOTAL: 25,500",
                                              "|01J0000002|P001|TOKO, MAJU|||5,000||",
                                              "||A1|APEL|1|10,000||10,000|",
                                              "||B2|SABUN2 BOX|2|5,000||10,000|TOTAL: 15,000",
                                              "|01J0000003|P001|TOKO, MAJU|||5,000||",
                                              "||B2|SABUN|4|5,000||20,000|TOTAL: 15,000",
                                              "3/5/2026|01J0000004|1900001|CASH SALE|||||",
                                              "||A1|APEL|1|12,999||12,999|TOTAL: 12,999"}
                               << "JUMLAH ITEM PENJUALAN: 14\r\nJUMLAH DANA DITERIMA TOTAL: 68,499";
    // Only B2 lines are listed, yet each sale's whole extra discount is taken from their total:
    // 4,500 - 2,000 = 2,500.
    QTest::newRow("item description") << "sabun" << 5
                                      << QStringList{"3/2/2026|01J0000001|CASH|CASH SALE|||2,000||SALES: SL01",
                                                     "||B2|SABUN|1|5,000|10%|4,500|TOTAL: 2,500",
                                                     "|01J0000002|P001|TOKO, MAJU|||5,000||",
                                                     "||B2|SABUN2 BOX|2|5,000||10,000|TOTAL: 5,000",
                                                     "|01J0000003|P001|TOKO, MAJU|||5,000||",
                                                     "||B2|SABUN|4|5,000||20,000|TOTAL: 15,000"}
                                      << "JUMLAH ITEM PENJUALAN: 7\r\nJUMLAH DANA DITERIMA TOTAL: 22,500";
    QTest::newRow("salesperson") << "SL01" << 31
                                 << QStringList{"3/2/2026|01J0000001|CASH|CASH SALE|||2,000||SALES: SL01",
                                                "||A1|APEL|2|10,000||20,000|",
                                                "||B2|SABUN|1|5,000|10%|4,500|",
                                                "||C3|KOPI, BUBUK|3|1,000||3,000|TOTAL: 25,500"}
                                 << "JUMLAH ITEM PENJUALAN: 6\r\nJUMLAH DANA DITERIMA TOTAL: 25,500";
    // Part of a sale number finds the sale, here the cancelled one with its zero lines.
    QTest::newRow("sale number, cancelled sale") << "J0000006" << 31
                                                 << QStringList{"3/7/2026|01J0000006|CASH|CASH SALE|||||",
                                                                "||D4|LAMA|0|0||0|", "||C3|KOPI, BUBUK|0|0||0|TOTAL: 0"}
                                                 << "JUMLAH ITEM PENJUALAN: 0\r\nJUMLAH DANA DITERIMA TOTAL: 0";
    QTest::newRow("nothing") << "TIDAK ADA" << 31 << QStringList{} << "JUMLAH ITEM PENJUALAN: 0\r\nJUMLAH DANA DITERIMA TOTAL: 0";
}

// Calls the item-level loader directly with one free-text filter, which the rows above match
// against item, salesperson and sale number.
void TestSalesReports::itemHistory()
{
    QFETCH(QString, filter);
    QFETCH(int, lastDay);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);
    Workspace ws;
    start(ws);
    const RiwayatRows r = LoadRiwayatDetil(dmKuvo->sqLapJualHarian, filter, mar(1), mar(lastDay));
    QCOMPARE(joined(r.rows), rows);
    QCOMPARE(r.summary, summary);
}

// Exports the listed rows as CSV named after the dates. It replaces an existing file, writes
// nothing on cancel or an empty list, and shows an error for an unwritable path.
void TestSalesReports::itemHistoryExport()
{
    Workspace ws;
    start(ws);
    auto *f = FormRiwayatPenjualanDetil;
    f->Show();
    QCOMPARE(f->sgridData->RowCount(), 1); // nothing loads on show
    Dialogs::Script::answer(mar(2));
    f->edtgl1DblClick();
    Dialogs::Script::answer(mar(5));
    f->edtgl2DblClick();
    // "kopi" from 2 to 5 March leaves only S1's C3 line; its total is 3,000 - 2,000 = 1,000.
    f->leCari->setText("kopi");
    f->bbtnBukaClick();
    QCOMPARE(DetilExportName(f->CalendarDialog1, f->CalendarDialog2), QStringLiteral("Penjualan Detil 20260302 sd 20260305"));
    const QString path = ws.workFile("detil.csv");
    QFile::remove(path);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that is replaced without a question\r\n");
    }
    // The answer has no extension; the export writes it as detil.csv.
    Dialogs::Script::answer(ws.workFile("detil"));
    f->BitBtn1Click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Tanggal,Nomor,Kode,Nama Pelanggan/Produk,Jml,Harga Rp,Diskon,Sub Total Rp,Sales / Total\r\n"
                                        "3/2/2026,01J0000001,CASH,CASH SALE,,,2000,,SALES: SL01\r\n"
                                        ",,C3,KOPI BUBUK,3,1000,,3000,TOTAL: 1000\r\n"));
    file.close();
    // Cancel writes nothing; an empty list exports nothing.
    QVERIFY(QFile::remove(path));
    Dialogs::Script::answer(QVariant());
    f->BitBtn1Click();
    QVERIFY(!QFile::exists(path));
    f->leCari->setText("TIDAK ADA");
    f->bbtnBukaClick();
    Dialogs::Script::clearRecords();
    f->BitBtn1Click();
    QVERIFY(Dialogs::Script::records().isEmpty());
    // A file that cannot be written ends the export with the error dialog.
    f->leCari->clear();
    f->bbtnBukaClick();
    Dialogs::Script::answer(ws.workFile("no/such/folder/x.csv"));
    f->BitBtn1Click();
    QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
}

// The first three columns keep their commas. From the fourth on, commas are removed, so "TOKO,
// MAJU" becomes "TOKO MAJU" and "2,5" becomes "25". A short row is padded to the nine titles.
void TestSalesReports::exportKeepsFirstColumnsAndDropsCommasAfter()
{
    const QByteArray bytes = DetilExport({DetilTitles, {"1,2", "N,1", "K,1", "TOKO, MAJU", "1,000", "2,5", "3,", ",4", "TOTAL: 1,000"},
                                          {"", "", "A1"}});
    QCOMPARE(bytes, QByteArray("Tanggal,Nomor,Kode,Nama Pelanggan/Produk,Jml,Harga Rp,Diskon,Sub Total Rp,Sales / Total\r\n"
                               "1,2,N,1,K,1,TOKO MAJU,1000,25,3,4,TOTAL: 1000\r\n"
                               ",,A1,,,,,,\r\n"));
}

// Each history prints what its own grid holds, not a fresh query. A commit after the load does not
// stop the print.
void TestSalesReports::historiesPrintFromTheirGrid()
{
    Workspace ws;
    start(ws);
    auto *c = FormRiwayatPenjualan;
    c->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan memuat ulang data anda"});
    c->setDate(1, mar(1));
    c->setDate(2, mar(31));
    c->leCari->setText("P001");
    c->bbtnBukaClick();
    // A commit does not touch what the grid holds.
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, "update usropr set status=status");
    g.commit();
    Dialogs::Script::clearRecords();
    c->bbtnCetakClick();
    QVERIFY(messages().isEmpty());
    QCOMPARE(c->frReport1->document().text("memo19"), QStringLiteral("RIWAYAT PENJUALAN (PELANGGAN) P001 TOKO, MAJU 3/1/2026 s/d 3/31/2026"));
    QCOMPARE(c->frReport1->document().column("dno"), QStringList({"01J0000002", "01J0000003"}));
    // Notes are cut to 50 characters in the print dataset.
    QCOMPARE(c->MemDataJual.text(0, "Notes"), QStringLiteral("DP 0, SISA DIBAYAR AKHIR BULAN SETELAH BARANG DITE"));

    auto *d = FormRiwayatPenjualanDetil;
    d->setDate(1, mar(2));
    d->setDate(2, mar(2));
    d->leCari->setText("A1");
    d->bbtnBukaClick();
    d->bbtnCetakClick();
    const KReportDocument &doc = d->frReport1->document();
    QCOMPARE(doc.text("memo19"), QStringLiteral("RIWAYAT PENJUALAN (DETIL) FILTER: A1 3/2/2026 s/d 3/2/2026"));
    // A1 on 2 March: S1's 20,000 less 2,000 gives 18,000 and S2's 10,000 less 5,000 gives 5,000.
    // That is 3 units and 23,000.
    QCOMPARE(doc.text("memo18"), QStringLiteral("JUMLAH ITEM PENJUALAN: 3\nJUMLAH DANA DITERIMA TOTAL: 23,000"));
    // The print joins code and name into one column, so the grid's separate "Kode" is empty in the
    // dataset.
    QCOMPARE(doc.column("dnama"), QStringList({"CASH CASH SALE", "A1 APEL", "P001 TOKO, MAJU", "A1 APEL"}));
    QCOMPARE(d->MemDataJual.text(0, "Kode"), QString());
    QCOMPARE(doc.column("dsales"), QStringList({"SALES: SL01", "TOTAL: 18,000", "", "TOTAL: 5,000"}));
}

// Each report window loads March without a message and must then fit within 1366 by 700, both as
// shown and by its minimum size hint.
void TestSalesReports::windowsFitTheScreen()
{
    Workspace ws;
    start(ws);
    FormRiwayatPenjualan->leCari->setText("P001");
    const QList<TSalesReportForm *> forms = {FormLaporanPenjualanPeriodik, FormBarangTerlaris, FormLaporanPerolehanJual,
                                             FormRiwayatPenjualan, FormRiwayatPenjualanDetil};
    for (TSalesReportForm *f : forms) {
        f->Show();
        f->setDate(1, mar(1));
        f->setDate(2, mar(31));
        // The load slot is called by name, since these windows are only handled through the shared
        // TSalesReportForm base.
        QMetaObject::invokeMethod(f, "bbtnBukaClick");
        QCOMPARE(messages(), QStringList());
        QVERIFY2(f->sgridData->RowCount() > 1, qPrintable(f->objectName()));
        QVERIFY2(f->width() <= 1366 && f->height() <= 700, qPrintable(f->objectName()));
        QVERIFY2(f->minimumSizeHint().width() <= 1366 && f->minimumSizeHint().height() <= 700, qPrintable(f->objectName()));
        // When KUVO_GRAB_DIR is set and the window is exposed, a screenshot of each window is
        // saved there.
        if (qEnvironmentVariableIsSet("KUVO_GRAB_DIR") && QTest::qWaitForWindowExposed(f))
            f->grab().save(QDir(qEnvironmentVariable("KUVO_GRAB_DIR")).filePath(f->objectName() + ".png"));
        f->hide();
    }
}

QTEST_MAIN(TestSalesReports)
#include "test_salesreports.moc"
