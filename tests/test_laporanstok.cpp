// Stock reports: the current stock with its totals, order, filter and print; the stock changes
// of a period, the merge of one item's sales in time order with the chart, and their print.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "inventory/laporanperubahanstok.h"
#include "inventory/laporanstock.h"
#include "platform/memtable.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "platform/stringgrid.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLineSeries>

using namespace KuvoTest;

namespace {

// Four products and what happened to them, a service and a deleted item:
//   A1 APEL      +10 at 7,000 (1 June 08:00), -2 at 7,500 (2 June), 3 sold (1 June 09:30)
//   B2 BERAS 5KG +20 at 50,000, +5 at 52,000, -3 at 52,000 (a deleted +100 besides), 4 sold (a deleted line of 50 besides)
//   C3 SABUN     nothing
//   D4 GULA      +2 at 12,000, 5 sold: below zero
void seedShop()
{
    // Status '*' marks X9 as deleted and hppcat '0' marks J1 as a service. Neither appears in the
    // current stock, which lists only A1 to D4. The prices give the HARGA total: 5 x 10,000 + 18 x
    // 60,000 - 3 x 15,000 = 1,085,000. C3 adds nothing because its stock is 0.
    exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values "
         "('A1','APEL',10000,0,'','1',0), ('B2','BERAS 5KG',60000,0,'','1',0), ('C3','SABUN',5000,0,'','1',0), "
         "('D4','GULA',15000,0,'','1',0), ('J1','JASA PASANG',5000,0,'','0',0), ('X9','DIHAPUS',1000,0,'*','1',0)");
    // Rows 1 and 2 have qty 0, so they add no stock and are never listed. Row 4 has status '*', so
    // B2 gets 20 + 5 - 3 = 22 and not 122. The other dates are julianday values, which the reports
    // turn into times such as 202606010800.
    exec("insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval, notes, operator, status) values "
         "(1,'A1','2026-05-01',0,0,'','ADMIN',''), (2,'B2','2026-05-01',0,0,'','ADMIN',''), "
         "(3,'B2',julianday('2026-05-20 07:00'),20,50000,'STOK AWAL','ADMIN',''), "
         "(4,'B2',julianday('2026-05-21 07:00'),100,50000,'PEMBELIAN','ADMIN','*'), "
         "(5,'A1',julianday('2026-06-01 08:00'),10,7000,'PEMBELIAN','ADMIN',''), "
         "(6,'B2',julianday('2026-06-01 10:00'),5,52000,'PEMBELIAN','MANAGER',''), "
         "(7,'D4',julianday('2026-06-01 07:30'),2,12000,'STOK AWAL','ADMIN',''), "
         "(8,'A1',julianday('2026-06-02 12:00'),-2,7500,'STOK HILANG/RUSAK','ADMIN',''), "
         "(9,'B2',julianday('2026-06-02 13:00'),-3,52000,'RETUR PEMBELIAN','ADMIN',''), "
         "(10,'X9',julianday('2026-06-01 09:00'),7,500,'PEMBELIAN','ADMIN','')");
    // The third header has a later number but an earlier date, 2 June. Reports that sort by time
    // therefore place it before 01J0000002.
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype) values "
         "('01J0000001',julianday('2026-06-01 09:30'),'KASIR','TUNAI'), "
         "('01J0000002',julianday('2026-06-03 11:00'),'KASIR','TUNAI'), "
         "('01J0000003',julianday('2026-06-02 08:00'),'KASIR','TUNAI')");
    // B2's line of 50 has status '*', so B2 counts 4 sold. J1 is a service line that only appears
    // when the stock-change filter matches JASA PASANG. D4 sells 5 against 2 added, which gives
    // the -3 stock.
    exec("insert into transact_item (tnumber, itemno, goodsid, qty, price, status) values "
         "('01J0000001',1,'A1',3,10000,''), ('01J0000001',2,'B2',4,60000,''), ('01J0000001',3,'J1',1,5000,''), "
         "('01J0000002',1,'D4',5,15000,''), ('01J0000002',2,'B2',50,60000,'*'), "
         "('01J0000003',1,'A1',0,0,'')"); // a cancelled sale keeps its line at 0
}

// Items for the filter: exact codes and description parts.
void seedFilterItems()
{
    // AB and AB1 share a code prefix, so an exact-code match for "AB" finds AB and not AB1. K2's
    // lower-case "Label" tests case-insensitive description matching, and P5 carries a literal
    // '%'.
    exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values "
         "('AB','PAKU',100,0,'','1',0), ('AB1','PAKU 2',100,0,'','1',0), ('K1','KABEL',100,0,'','1',0), "
         "('K2','Label',100,0,'','1',0), ('P5','DISKON 50%',100,0,'','1',0)");
}

// Defaults to MANAGER because only that user sees the totals panel.
void start(const Workspace &ws, const QString &user = QStringLiteral("MANAGER"))
{
    startProgram(ws, user);
    // Drops the dialogs recorded while the program started, so messages() in each test holds only
    // what the test itself triggers.
    Dialogs::Script::clearRecords();
}

// Counts pictures over every page of the built report. A printed chart shows up here as one
// picture.
int printedPictures(const KReport *r)
{
    int n = 0;
    for (const KReportPage &p : r->document().pages)
        n += int(p.pictures.size());
    return n;
}

// The calendar values are assigned directly and showDates copies them into the date edits. The
// item text is set before the checkbox because typing into edArtikel enables and checks CheckBox1.
// Setting the checkbox last keeps the caller's choice of sales merge.
TFormLaporanPerubahanStok *openChanges(const QDate &from, const QDate &to, const QString &item, bool sales)
{
    auto *f = FormLaporanPerubahanStok;
    f->Show();
    f->CalendarDialog1 = from;
    f->CalendarDialog2 = to;
    f->showDates();
    f->edArtikel->setText(item);
    f->CheckBox1->setChecked(sales);
    f->bbtnBukaClick();
    return f;
}

} // namespace

class TestLaporanStok : public QObject
{
    Q_OBJECT
private slots:
    // Fixes the screen at 1366 x 768 so the size checks in openedByTheMenusAndWholeOnScreen have a
    // known limit.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Every test starts its own program on a fresh Workspace, so the forms are stopped after each
    // one.
    void cleanup() { stopProgram(); }

    void currentStockRowsAndTotals_data();
    void currentStockRowsAndTotals();
    void emptyListShowsZeroTotalsAndCannotPrint();
    void totalsPanelForManagerOnly_data();
    void totalsPanelForManagerOnly();
    void filterIsBoundAndLiteral_data();
    void filterIsBoundAndLiteral();
    void currentStockPrintsItsOwnLoad();
    void movementsOfAPeriod();
    void itemMergedWithSalesInTimeOrder();
    void filterOfSeveralItemsMergesThemAll();
    void startAfterEndIsRefused();
    void printWithChartWritesAndRemovesThePicture();
    void pictureRemovedWhenThePrintFails();
    void printWithoutChartOrLoad();
    void chartSavedAsBitmap();
    void itemFieldTakesLettersAndDigitsOnly();
    void openedByTheMenusAndWholeOnScreen();
};

// ---- current stock ----

void TestLaporanStok::currentStockRowsAndTotals_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("rows");
    // The columns are code|name|added|sold|stock. For example, A1 has 10 - 2 = 8 added, 3 sold and
    // 5 left. D4 has 2 - 5 = -3.
    const QString a1 = "A1|APEL|8|3|5", b2 = "B2|BERAS 5KG|22|4|18", c3 = "C3|SABUN|0|0|0", d4 = "D4|GULA|2|5|-3";
    QTest::newRow("by code") << "goodsid" << QStringList({a1, b2, c3, d4});
    // By description the order is APEL, BERAS, GULA, SABUN, so D4 comes before C3.
    QTest::newRow("by name") << "description" << QStringList({a1, b2, d4, c3});
}

void TestLaporanStok::currentStockRowsAndTotals()
{
    QFETCH(QString, order);
    QFETCH(QStringList, rows);
    Workspace ws;
    seedShop();
    start(ws);
    // The stock report takes its sort column from the item form's edUrut, so it is set before the
    // menu opens the report.
    FormItemArtikel->edUrut->setText(order);
    FormMain->MenuStok->trigger();
    auto *f = FormLaporanStock;
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Stok"));
    QCOMPARE(gridRows(f->sgridData, 5), rows);
    // Row 0 is the header, so the grid holds one row more than the data rows.
    QCOMPARE(gridRows(f->sgridData, 5).size() + 1, f->sgridData->RowCount());
    QCOMPARE(f->sgridData->cell(0, 1), QStringLiteral("Nama Deksripsi"));
    // Cost is the unit value of the latest movement: 5 x 7,500 + 18 x 52,000 - 3 x 12,000.
    QCOMPARE(f->Panel2->text(), QStringLiteral("Nilai  HPP/Perolehan=937,500  HARGA=1,085,000  Selisih=147,500"));
    QVERIFY(f->Panel2->isVisible());
    QVERIFY(f->bbtnCetak->isEnabled());
    // PrepareCanvas returns each column's alignment: names to the left, numbers to the right.
    QCOMPARE(f->sgridDataPrepareCanvas(TFormLaporanStock::colNama, 1), Qt::AlignLeft);
    QCOMPARE(f->sgridDataPrepareCanvas(TFormLaporanStock::colStok, 1), Qt::AlignRight);
    QVERIFY(messages().isEmpty());
}

void TestLaporanStok::emptyListShowsZeroTotalsAndCannotPrint()
{
    Workspace ws;
    seedShop();
    start(ws);
    auto *f = FormLaporanStock;
    // The first show loads the full list, so printing starts enabled.
    f->Show();
    QVERIFY(f->bbtnCetak->isEnabled());
    f->edFilter->setText("TIDAK ADA");
    f->bbtnBuka->click();
    // With no match only the header row remains. The totals fall to 0 and printing is disabled
    // until a load finds rows.
    QCOMPARE(f->sgridData->RowCount(), 1);
    QCOMPARE(f->Panel2->text(), QStringLiteral("Nilai  HPP/Perolehan=0  HARGA=0  Selisih=0"));
    QVERIFY(!f->bbtnCetak->isEnabled());
}

void TestLaporanStok::totalsPanelForManagerOnly_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cashier") << "KASIR" << false;
    QTest::newRow("administrator") << "ADMIN" << false;
    QTest::newRow("manager") << "MANAGER" << true;
}

void TestLaporanStok::totalsPanelForManagerOnly()
{
    QFETCH(QString, user);
    QFETCH(bool, shown);
    Workspace ws;
    seedShop();
    start(ws, user);
    // The toolbar button opens the same report as the menu. Five rows means the header plus A1 to
    // D4 for every user.
    FormMain->sbtnStok->click();
    QCOMPARE(FormLaporanStock->sgridData->RowCount(), 5);
    QCOMPARE(FormLaporanStock->Panel2->isVisible(), shown);
}

// Filter texts reach the statements as bound values: an exact code or a description part,
// matched literally, never statement text.
void TestLaporanStok::filterIsBoundAndLiteral_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("found");
    // "AB" matches code AB exactly, and SABUN, KABEL and Label through their descriptions in any
    // case.
    QTest::newRow("code or description part, any case") << "AB" << QStringList({"AB", "C3", "K1", "K2"});
    QTest::newRow("percent is a character") << "50%" << QStringList({"P5"});
    // A lone '%' is matched as a character, so only DISKON 50% contains it.
    QTest::newRow("wildcards find nothing") << "%" << QStringList({"P5"});
    // No description holds an underscore, so nothing is found.
    QTest::newRow("underscore") << "_" << QStringList();
    QTest::newRow("quote") << "PAKU'" << QStringList();
    // Text shaped like statements lists nothing. The goods and usropr counts and the integrity
    // check below show that nothing else ran.
    QTest::newRow("union select") << "x' or 1=1) union select username, password, 0 from usropr --" << QStringList();
    QTest::newRow("statement after") << "A1'); delete from goods; --" << QStringList();
}

void TestLaporanStok::filterIsBoundAndLiteral()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    Workspace ws;
    seedShop();
    seedFilterItems();
    start(ws);
    // Counts are taken before filtering so any change made through the filter would show in the
    // comparisons at the end.
    const int goods = scalar("select count(*) from goods").toInt();
    const int users = scalar("select count(*) from usropr").toInt();

    auto *f = FormLaporanStock;
    f->Show();
    f->edFilter->setText(filter);
    f->bbtnBuka->click();
    QStringList listed;
    // Starts at row 1 to skip the header.
    for (int r = 1; r < f->sgridData->RowCount(); ++r)
        listed << f->sgridData->cell(r, 0);
    QCOMPARE(listed, found);

    // The stock-change report's item filter is the same clause.
    auto *c = openChanges(QDate(2026, 1, 1), QDate(2026, 12, 31), filter, true);
    // Only the header remains in the stock-change grid, even over the whole year with sales. The
    // direct Load without sales returns no rows either. None of the matched items has a movement.
    QCOMPARE(c->sgridData->RowCount(), 1);
    QVERIFY(StockChangeReport::Load(QDate(2026, 1, 1), QDate(2026, 12, 31), filter, false).rows.isEmpty());

    QVERIFY2(messages().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(scalar("select count(*) from goods").toInt(), goods);
    QCOMPARE(scalar("select count(*) from usropr").toInt(), users);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestLaporanStok::currentStockPrintsItsOwnLoad()
{
    Workspace ws;
    seedShop();
    start(ws);
    FormAppSeting->edCompanyName->setText("TOKO MAJU");
    FormAppSeting->edCompanyAddress->setText("JL. MERDEKA 1");
    FormAppSeting->edCompanyInfo3->setText("TELP. 0274");
    auto *f = FormLaporanStock;
    f->Show();
    // Lower-case "a" still finds APEL, BERAS 5KG, SABUN and GULA. JASA PASANG is a service and is
    // not in the stock list.
    f->edFilter->setText("a");
    f->bbtnBuka->click();
    // What is printed is what was loaded, not what is typed since.
    f->edFilter->setText("SABUN");
    // The title below keeps "(Filter: a)" and four rows, although the edit now says SABUN.
    f->bbtnCetak->click();
    QVERIFY2(messages().isEmpty(), qPrintable(messages().join('\n')));
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO MAJU"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA 1"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP. 0274"));
    // Dates print as M/d/yyyy, the same form the stock-change grid uses.
    QCOMPARE(doc.text("memo16"), QStringLiteral("LAPORAN STOK TANGGAL ") + QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))
                                     + QStringLiteral(" (Filter: a)"));
    QCOMPARE(doc.column("memo11"), QStringList({"A1", "B2", "C3", "D4"}));
    QCOMPARE(doc.column("memo13"), QStringList({"10,000", "60,000", "5,000", "15,000"}));
    QCOMPARE(doc.column("memo14"), QStringList({"8", "22", "0", "2"}));
    QCOMPARE(doc.column("memo15"), QStringList({"3", "4", "0", "5"}));
    // memo13 holds prices, memo14 added, memo15 sold and memo17 stock, in the same order as the
    // grid.
    QCOMPARE(doc.column("memo17"), QStringList({"5", "18", "0", "-3"}));

    // A committed write elsewhere discards the load: the grid keeps its rows, printing asks again.
    {
        // The update changes no value, yet its commit is enough to mark the loaded rows as stale.
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update goods set price=price where goodsid=?", {"A1"});
        g.commit();
    }
    Dialogs::Script::clearRecords();
    const KReport *before = f->frReport1;
    f->bbtnCetak->click();
    QCOMPARE(messages(), QStringList({"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"}));
    // The refused print leaves the report object as it was and the grid keeps its header plus four
    // rows.
    QCOMPARE(f->frReport1, before);
    QCOMPARE(f->sgridData->RowCount(), 5);
}

// ---- stock changes ----

void TestLaporanStok::movementsOfAPeriod()
{
    Workspace ws;
    seedShop();
    start(ws);
    auto *f = FormLaporanPerubahanStok;
    FormMain->MenuPerubahanStok->trigger();
    QVERIFY(f->isVisible());
    // The noopen label reads "opened" once the first show has run its load.
    QCOMPARE(f->noopen->text(), QStringLiteral("opened"));
    // With an empty item field the "Stok Keluar" box stays disabled and unchecked.
    QVERIFY(!f->CheckBox1->isEnabled());
    QVERIFY(!f->CheckBox1->isChecked());

    // Queues the date the calendar dialog returns when the date edit is double-clicked.
    Dialogs::Script::answer(QDate(2026, 6, 1));
    f->edtgl1DblClick();
    Dialogs::Script::answer(QDate(2026, 6, 2));
    f->edtgl2DblClick();
    QCOMPARE(f->edtgl1->text(), QStringLiteral("6/1/2026"));
    QCOMPARE(f->edtgl2->text(), QStringLiteral("6/2/2026"));
    // Only a day's first row carries its date; movements of 0 and sales are not listed.
    QCOMPARE(gridRows(f->sgridData, 9), QStringList({
        "6/1/2026|A1|APEL|10|70,000|PEMBELIAN|ADMIN|202606010800|10",
        "|B2|BERAS 5KG|5|260,000|PEMBELIAN|MANAGER|202606011000|5",
        "|D4|GULA|2|24,000|STOK AWAL|ADMIN|202606010730|2",
        "|X9|DIHAPUS|7|3,500|PEMBELIAN|ADMIN|202606010900|7",
        "6/2/2026|A1|APEL|-2|-15,000|STOK HILANG/RUSAK|ADMIN|202606021200|-2",
        "|B2|BERAS 5KG|-3|-156,000|RETUR PEMBELIAN|ADMIN|202606021300|-3",
    }));
    // Sum of quantities: 10 + 5 + 2 + 7 - 2 - 3 = 19. Values are qty times unit value: 70,000 +
    // 260,000 + 24,000 + 3,500 - 15,000 - 156,000 = 186,500. The deleted X9 is included.
    QCOMPARE(f->PanelTotal->text(), QStringLiteral("Total item: 19     Total Nilai: 186,500"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Perubahan (Tambahan) Stok #"));
    QVERIFY(f->pnChart->isHidden());
    // The time key and the raw quantity stay in the rows but are hidden from view.
    QVERIFY(f->sgridData->isColumnHidden(StockChangeReport::colWaktu));
    QVERIFY(f->sgridData->isColumnHidden(StockChangeReport::colQty));

    // An item without "Stok Keluar": its movements only, totals shown, no chart.
    f->edArtikel->setText("A1");
    // Unchecking after typing the code means only A1's own movements load.
    f->CheckBox1->setChecked(false);
    f->bbtnBukaClick();
    QCOMPARE(f->sgridData->RowCount(), 3);
    // 10 - 2 = 8 items; 70,000 - 15,000 = 55,000.
    QCOMPARE(f->PanelTotal->text(), QStringLiteral("Total item: 8     Total Nilai: 55,000"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Perubahan (Tambahan) Stok #A1"));
    QVERIFY(f->pnChart->isHidden());
    QVERIFY(messages().isEmpty());
}

void TestLaporanStok::itemMergedWithSalesInTimeOrder()
{
    Workspace ws;
    seedShop();
    start(ws);
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 3), "A1", true);
    // Movement, sale, loss in time order, each dated; the cancelled line of 0 is left out.
    QCOMPARE(gridRows(f->sgridData, 9), QStringList({
        "6/1/2026|A1|APEL|10|70,000|PEMBELIAN|ADMIN|202606010800|10",
        "6/1/2026|A1|APEL|3|30,000|01J0000001|KASIR|202606010930|3",
        "6/2/2026|A1|APEL|-2|-15,000|STOK HILANG/RUSAK|ADMIN|202606021200|-2",
    }));
    // The merged list shows no totals panel.
    QCOMPARE(f->PanelTotal->text(), QString());
    QCOMPARE(f->windowTitle(), QStringLiteral("Perubahan Detil Stok #A1"));
    QVERIFY(!f->pnChart->isHidden());
    // Each x value is the day as yyMMdd, so 1 June 2026 becomes 260601. Each y value is the row's
    // quantity, so the 1 June purchase and sale share x.
    QCOMPARE(f->Chart1LineSeries1->points(), QList<QPointF>({{260601, 10}, {260601, 3}, {260602, -2}}));
    QCOMPARE(f->Chart1LineSeries1->name(), QStringLiteral("Stok APEL"));
    // The series is named after the item's description and drawn in red.
    QCOMPARE(f->Chart1LineSeries1->color(), QColor(Qt::red));
    const auto axes = f->Chart1->chart()->axes();
    QCOMPARE(axes.size(), 2);
    for (const QAbstractAxis *a : axes) {
        QVERIFY(a->isVisible());
        QCOMPARE(a->titleText(), a->orientation() == Qt::Horizontal ? QStringLiteral("Tanggal") : QStringLiteral("Jumlah"));
    }
    // The points keep their day numbers; the axis names the days as dates, and a day with one
    // movement shows as its point.
    QVERIFY(f->Chart1LineSeries1->pointsVisible());
    // Category labels are M/d, each ending at its day number so it sits under that day's points.
    auto *days = qobject_cast<QCategoryAxis *>(f->Chart1->chart()->axes(Qt::Horizontal).first());
    QVERIFY(days);
    QCOMPARE(days->categoriesLabels(), QStringList({"6/1", "6/2"}));
    QCOMPARE(days->endValue("6/1"), 260601.0);
    QCOMPARE(days->endValue("6/2"), 260602.0);

    // A period without anything: the chart is shown empty, titled "Stok ".
    f = openChanges(QDate(2025, 1, 1), QDate(2025, 1, 31), "A1", true);
    // Only the header row remains and the series loses its points. Its name falls back to the bare
    // "Stok " prefix.
    QCOMPARE(f->sgridData->RowCount(), 1);
    QVERIFY(f->Chart1LineSeries1->points().isEmpty());
    QCOMPARE(f->Chart1LineSeries1->name(), QStringLiteral("Stok "));
    QVERIFY(messages().isEmpty());
}

void TestLaporanStok::filterOfSeveralItemsMergesThemAll()
{
    Workspace ws;
    seedShop();
    start(ws);
    // "A" is in APEL, BERAS 5KG, GULA and JASA PASANG; the deleted item's movement stays listed.
    const auto r = StockChangeReport::Load(QDate(2026, 6, 1), QDate(2026, 6, 2), "A", true);
    // Load is called directly, without the form, and returns rows, points and a series title.
    // DIHAPUS contains "A", which is why X9 appears.
    QStringList keys;
    for (const QStringList &row : r.rows)
        keys << row.at(StockChangeReport::colKode) + ":" + row.at(StockChangeReport::colQty);
    // Rows run in time order: D4 07:30, A1 08:00, X9 09:00, the three 09:30 sale lines A1, B2, J1,
    // B2 10:00, then 2 June.
    QCOMPARE(keys, QStringList({"D4:2", "A1:10", "X9:7", "A1:3", "B2:4", "J1:1", "B2:5", "A1:-2", "B2:-3"}));
    QCOMPARE(r.points.size(), 9);
    QCOMPARE(r.points.first(), QPointF(260601, 2));
    QCOMPARE(r.points.last(), QPointF(260602, -3));
    // There is one point per row. The title's BERAS 5KG is the item of the last row.
    QCOMPARE(r.seriesTitle, QStringLiteral("Stok BERAS 5KG"));
}

void TestLaporanStok::startAfterEndIsRefused()
{
    Workspace ws;
    seedShop();
    start(ws);
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", true);
    // The header plus 10, 3 and -2 for A1 over 1 to 2 June.
    QCOMPARE(f->sgridData->RowCount(), 4);
    Dialogs::Script::answer(QDate(2026, 6, 5));
    f->edtgl1DblClick();
    QCOMPARE(messages(), QStringList({"Peringatan|Tanggal awal harus lebih kecil dari tanggal akhir"}));
    // The refused date is kept in CalendarDialog1. The list is not reloaded but the chart is
    // hidden and cleared.
    QCOMPARE(f->CalendarDialog1, QDate(2026, 6, 5));
    QCOMPARE(f->sgridData->RowCount(), 4);
    QVERIFY(f->pnChart->isHidden());
    QVERIFY(f->Chart1LineSeries1->points().isEmpty());
    // The calendar's Batal keeps the date.
    Dialogs::Script::answer(QVariant());
    // An empty answer stands for the calendar's Batal, so CalendarDialog2 keeps 2 June.
    f->edtgl2DblClick();
    QCOMPARE(f->CalendarDialog2, QDate(2026, 6, 2));
}

void TestLaporanStok::printWithChartWritesAndRemovesThePicture()
{
    Workspace ws;
    seedShop();
    start(ws);
    FormAppSeting->edCompanyName->setText("TOKO MAJU");
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", true);
    f->bbtnCetak->click();
    QVERIFY2(messages().isEmpty(), qPrintable(messages().join('\n')));
    const KReportDocument &doc = f->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO MAJU"));
    QCOMPARE(doc.text("memo4"), QStringLiteral("REKAPITULASI PERUBAHAN STOK 6/1/2026 s/d 6/2/2026"));
    // memo12 carries the totals panel text, which stays empty when sales are merged.
    QCOMPARE(doc.text("memo12"), QString());
    QCOMPARE(doc.column("memo13"), QStringList({"6/1/2026", "6/1/2026", "6/2/2026"}));
    QCOMPARE(doc.column("memo16"), QStringList({"10", "3", "-2"}));
    QCOMPARE(doc.column("memo17"), QStringList({"70,000", "30,000", "-15,000"}));
    QCOMPARE(doc.column("memo18"), QStringList({"PEMBELIAN", "01J0000001", "STOK HILANG/RUSAK"}));
    // MemDataset1 is the print's data source. Its second row is the sale, operated by KASIR.
    QCOMPARE(f->MemDataset1->rowCount(), 3);
    QCOMPARE(f->MemDataset1->text(1, "mdsOP"), QStringLiteral("KASIR"));
    // The chart went into the print and its picture file is gone again.
    QCOMPARE(printedPictures(f->frReport1), 1);
    // The chart is written as lapstok.bmp in the work folder for the print and deleted after it.
    QVERIFY(!QFile::exists(ws.workFile("lapstok.bmp")));
}

void TestLaporanStok::pictureRemovedWhenThePrintFails()
{
    Workspace ws;
    seedShop();
    // Without the storkprpt.lrf layout the print fails with one Error message. The chart picture
    // is still deleted.
    QVERIFY(QFile::remove(ws.workFile("storkprpt.lrf")));
    start(ws);
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", true);
    f->bbtnCetak->click();
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().startsWith("Error|"));
    QVERIFY(!QFile::exists(ws.workFile("lapstok.bmp")));
}

void TestLaporanStok::printWithoutChartOrLoad()
{
    Workspace ws;
    seedShop();
    start(ws);
    // No item and no sales: the print gets the totals and no chart picture.
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), QString(), false);
    f->bbtnCetak->click();
    QVERIFY(messages().isEmpty());
    QCOMPARE(f->frReport1->document().text("memo12"), QStringLiteral("Total item: 19     Total Nilai: 186,500"));
    // As in the grid, only each day's first row prints its date.
    QCOMPARE(f->frReport1->document().column("memo13"), QStringList({"6/1/2026", "", "", "", "6/2/2026", ""}));
    QCOMPARE(printedPictures(f->frReport1), 0);

    // After a commit elsewhere the grid keeps its rows but printing asks for a new load; a
    // picture left in the folder does not survive the attempt.
    {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update goods set price=price where goodsid=?", {"A1"});
        g.commit();
    }
    // An empty lapstok.bmp is placed in the folder before the print is refused, to show that the
    // attempt deletes it.
    QFile old(ws.workFile("lapstok.bmp"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    f->bbtnCetak->click();
    QCOMPARE(messages(), QStringList({"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"}));
    // The grid still holds the header plus the six movements.
    QCOMPARE(f->sgridData->RowCount(), 7);
    QVERIFY(!QFile::exists(ws.workFile("lapstok.bmp")));
}

void TestLaporanStok::chartSavedAsBitmap()
{
    Workspace ws;
    seedShop();
    start(ws);
    auto *f = openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", true);
    // The answer has no extension, yet the file is written as grafik.bmp.
    Dialogs::Script::answer(ws.workFile("grafik"));
    // Double-clicking the chart opens a file dialog that offers bitmaps.
    QTest::mouseDClick(f->Chart1->viewport(), Qt::LeftButton);
    const auto asked = Dialogs::Script::records().last();
    QCOMPARE(asked.kind, QStringLiteral("file"));
    QVERIFY(asked.text.contains("Bitmaps (*.bmp)"));
    QImage saved;
    QVERIFY(saved.load(ws.workFile("grafik.bmp"), "BMP"));
    // The saved image is wider than 100 pixels, so it holds a drawn chart.
    QVERIFY(saved.width() > 100);
    // Cancelled: nothing written.
    Dialogs::Script::answer(QVariant());
    f->Chart1DblClick();
    // After the cancel, grafik.bmp is still the only bitmap, so nothing else was written.
    QCOMPARE(QDir(ws.work()).entryList({"*.bmp"}), QStringList({"grafik.bmp"}));
    QVERIFY(messages().isEmpty());
}

void TestLaporanStok::itemFieldTakesLettersAndDigitsOnly()
{
    Workspace ws;
    start(ws);
    auto *f = FormLaporanPerubahanStok;
    f->Show();
    // Letters are upper-cased and anything but letters and digits is dropped, so "a1-'b %" becomes
    // A1B. Typing also enables and checks CheckBox1.
    QTest::keyClicks(f->edArtikel, "a1-'b %");
    QCOMPARE(f->edArtikel->text(), QStringLiteral("A1B"));
    QVERIFY(f->CheckBox1->isEnabled());
    QVERIFY(f->CheckBox1->isChecked());
    QTest::keyClick(f->edArtikel, Qt::Key_Backspace);
    QCOMPARE(f->edArtikel->text(), QStringLiteral("A1"));
    // Unchecking by hand lasts only until the next typed character, which checks the box again.
    f->CheckBox1->setChecked(false);
    QTest::keyClick(f->edArtikel, Qt::Key_End);
    QTest::keyClicks(f->edArtikel, "c");
    QVERIFY(f->CheckBox1->isChecked());
    // Emptying the field disables and unchecks the box again.
    f->edArtikel->selectAll();
    QTest::keyClick(f->edArtikel, Qt::Key_Delete);
    QCOMPARE(f->edArtikel->text(), QString());
    QVERIFY(!f->CheckBox1->isEnabled());
    QVERIFY(!f->CheckBox1->isChecked());
}

void TestLaporanStok::openedByTheMenusAndWholeOnScreen()
{
    Workspace ws;
    seedShop();
    start(ws);
    FormMain->MenuPerubahanStok->trigger();
    auto *c = FormLaporanPerubahanStok;
    const QDate today = QDate::currentDate();
    // The first show sets both calendars to today.
    QCOMPARE(c->CalendarDialog1, today);
    QCOMPARE(c->CalendarDialog2, today);
    // Only the first show loads: a list loaded since stays when the window is shown again.
    openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", false);
    // A1 without sales gives the header plus two rows. Closing and reopening through the menu must
    // keep them.
    c->Close();
    FormMain->MenuPerubahanStok->trigger();
    QCOMPARE(c->sgridData->RowCount(), 3);
    openChanges(QDate(2026, 6, 1), QDate(2026, 6, 2), "A1", true);

    // Both report windows are now shown, the stock-change one with its chart.
    FormMain->MenuStok->trigger();
    for (KForm *w : {static_cast<KForm *>(FormLaporanStock), static_cast<KForm *>(c)}) {
        QVERIFY(w->isVisible());
        // The frame must fit within 1366 x 700 of the 1366 x 768 screen, and the minimum height
        // hint must fit too.
        QVERIFY2(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 700, qPrintable(w->objectName()));
        QVERIFY(w->minimumSizeHint().height() <= 700);
    }
}

QTEST_MAIN(TestLaporanStok)
#include "test_laporanstok.moc"
