/*
 * Shows the sales of a date range per day in a grid, with totals and a line chart of the daily
 * amounts, and can print them, save the chart and open the daily report for one row. A load
 * (bbtnBukaClick) checks the period and hours, opens dmKuvo->sqLapJualPeriodik, and fills the
 * grid, m_days, the totals and then the chart, all from that same query. Printing also reads that
 * query, so it needs a load first. The query is shared: when its result closes, the chart is
 * cleared. Double-clicking a row copies its day, payment type, hours and operator into
 * FormLaporanPenjualan and runs that window's load.
 */
#include "sales/laporanpenjualanperiodik.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/roles.h"
#include "inventory/itemartikel.h"
#include "platform/chartaxis.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "sales/laporanpenjualan.h"
#include "sales/salesreports.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace SalesReports;

TFormLaporanPenjualanPeriodik *FormLaporanPenjualanPeriodik = nullptr;

// The order matters: layOut places the widgets the build steps create, buildMenu needs sgridData,
// and connectHandlers needs Panel2 and Chart1.
TFormLaporanPenjualanPeriodik::TFormLaporanPenjualanPeriodik(QWidget *parent)
    : TSalesReportForm(QStringLiteral("FormLaporanPenjualanPeriodik"), QStringLiteral("Penjualan Periodik"), parent)
{
    resize(1040, 660);
    buildFilter();
    buildGrid();
    buildTotals();
    buildChart();
    layOut();
    buildMenu();
    connectHandlers();
}

void TFormLaporanPenjualanPeriodik::buildFilter()
{
    // By default the hours span the whole day, from 00:00 to 23:59.
    edjam1 = makeHourEdit("edjam1", QStringLiteral("00:00"));
    edjam2 = makeHourEdit("edjam2", QStringLiteral("23:59"));
    edOPKasir = makeEdit("edOPKasir");
    Field::Text(edOPKasir, Field::Printable(), 30, Field::Always());
    edOPKasir->setFixedWidth(140);
    leditemartikel = makeEdit("leditemartikel");
    // An item code compared exactly: any printable text of a code's length.
    Field::Text(leditemartikel, Field::Printable(), 25);
    leditemartikel->setFixedWidth(160);
    lbItemArtikel = new QLabel(this);
    lbItemArtikel->setObjectName(QStringLiteral("lbItemArtikel"));
    QFont bold = lbItemArtikel->font();
    bold.setBold(true);
    lbItemArtikel->setFont(bold);
    cbxSplitBayar = new QCheckBox(QStringLiteral("Split Bayar"), this);
    cbxSplitBayar->setObjectName(QStringLiteral("cbxSplitBayar"));
    bbtnBuka = makeButton("bbtnBuka", QStringLiteral("&Buka"));
    bbtnCetak = makeButton("bbtnCetak", QStringLiteral("&Cetak"));
    noopen = new QLabel(QStringLiteral("noopen"), this);
    noopen->setObjectName(QStringLiteral("noopen"));
    noopen->hide();
}

void TFormLaporanPenjualanPeriodik::buildGrid()
{
    // Column 6 holds the payment type and column 7 the day text; the drill-down copies both into
    // the daily report. Columns 1 and 7 get width 0.
    sgridData = makeGrid(PeriodikTitles);
    sgridData->setRightAligned({2, 3, 4, 5});
    const int widths[] = {90, 0, 70, 120, 110, 120, 110, 0, 100};
    // The loop count must match the nine widths in the array.
    for (int c = 0; c < 9; ++c)
        sgridData->setColWidth(c, widths[c]);
    sgridData->horizontalHeader()->setStretchLastSection(true);
}

void TFormLaporanPenjualanPeriodik::buildTotals()
{
    // Builds one read-only, right-aligned total edit and fills lb with its caption; the label's
    // object name is the edit's name plus "Label".
    auto total = [this](const char *name, const QString &label, QLabel *&lb) {
        QLineEdit *e = makeEdit(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(150);
        lb = new QLabel(label, this);
        lb->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        // Room for the longest text a load writes.
        lb->setMinimumWidth(lb->fontMetrics().horizontalAdvance(QStringLiteral("TERMIN (Rp) :")) + 4);
        return e;
    };
    // edTotalTunai also shows the grand total when Split Bayar is off; bbtnBukaClick then relabels
    // it.
    edTotalItem = total("edTotalItem", QStringLiteral("Item :"), lbTotalItem);
    edTotalTunai = total("edTotalTunai", QStringLiteral("TUNAI : "), lbTotalTunai);
    edTotalBank = total("edTotalBank", QStringLiteral("BANK :"), lbTotalBank);
    edTotaltERMIN = total("edTotaltERMIN", QStringLiteral("TERMIN :"), lbTotaltERMIN);
}

void TFormLaporanPenjualanPeriodik::buildChart()
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The series and both axes are children of the chart, and the chart goes to Chart1.
    Chart1LineSeries1 = new QLineSeries(chart);
    Chart1LineSeries1->setObjectName(QStringLiteral("Chart1LineSeries1"));
    Chart1LineSeries1->setColor(Qt::red);
    // A single day is a point, not a line: the points are drawn too.
    Chart1LineSeries1->setPointsVisible(true);
    Chart1LineSeries1->setMarkerSize(5);
    chart->addSeries(Chart1LineSeries1);
    // The points keep their day numbers (MMDD); the axis names those days as dates. The chart
    // has no axis titles: the amounts carry their unit, thousands of Rupiah ("rb").
    m_axisX = new QCategoryAxis(chart);
    m_axisY = new QValueAxis(chart);
    // The label format is printf-style, so each tick shows a whole number followed by "rb".
    m_axisY->setLabelFormat(QStringLiteral("%d rb"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    Chart1LineSeries1->attachAxis(m_axisX);
    Chart1LineSeries1->attachAxis(m_axisY);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    // Fewer points after a reload leave no trace of the earlier ones' marks.
    Chart1->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    Chart1->setMinimumHeight(200);
}

void TFormLaporanPenjualanPeriodik::layOut()
{
    // Filters on top, the list, then the totals beside the chart.
    auto *top = new QGridLayout;
    top->addWidget(labelled(QStringLiteral("Tanggal :"), edtgl1), 0, 0);
    top->addWidget(edjam1, 0, 1);
    top->addWidget(labelled(QStringLiteral("s/d "), edtgl2), 0, 2);
    top->addWidget(edjam2, 0, 3);
    top->addWidget(cbxSplitBayar, 0, 4);
    top->addWidget(bbtnBuka, 0, 6);
    top->addWidget(bbtnCetak, 0, 7);
    top->addWidget(labelled(QStringLiteral("OP/Kasir :"), edOPKasir), 1, 0);
    top->addWidget(labelled(QStringLiteral("Artikel :"), leditemartikel), 1, 2, 1, 2);
    top->addWidget(lbItemArtikel, 1, 4, 1, 4);
    // Column 5 is empty and takes the spare width, so the two buttons in columns 6 and 7 sit at
    // the right.
    top->setColumnStretch(5, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *totals = new QGridLayout(Panel2);
    totals->setContentsMargins(0, 0, 0, 0);
    const std::pair<QLabel *, QLineEdit *> pairs[] = {
        {lbTotalItem, edTotalItem}, {lbTotalTunai, edTotalTunai}, {lbTotalBank, edTotalBank}, {lbTotaltERMIN, edTotaltERMIN}};
    int row = 0;
    for (const auto &[l, e] : pairs) {
        totals->addWidget(l, row, 0, Qt::AlignRight);
        totals->addWidget(e, row++, 1);
    }
    // The stretch row below the last pair keeps the four totals at the top of the panel.
    totals->setRowStretch(row, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel2);
    bottom->addWidget(Chart1, 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    // The grid and the bottom part share the height in a 3:2 ratio.
    lay->addWidget(sgridData, 3);
    lay->addLayout(bottom, 2);
}

void TFormLaporanPenjualanPeriodik::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("Pilih Tanggal Awal")), &QAction::triggered, this,
            &TFormLaporanPenjualanPeriodik::edtgl1DblClick);
    connect(PopupMenu1->addAction(QStringLiteral("Pilih Tanggal Akhir")), &QAction::triggered, this,
            &TFormLaporanPenjualanPeriodik::edtgl2DblClick);
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("Cetak")), &QAction::triggered, this,
            &TFormLaporanPenjualanPeriodik::bbtnCetakClick);
    sgridData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgridData, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(sgridData->viewport()->mapToGlobal(p)); });
}

void TFormLaporanPenjualanPeriodik::connectHandlers()
{
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormLaporanPenjualanPeriodik::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormLaporanPenjualanPeriodik::bbtnCetakClick);
    // Toggling Split Bayar reloads at once, because the totals and the print layout depend on it.
    connect(cbxSplitBayar, &QCheckBox::toggled, this, &TFormLaporanPenjualanPeriodik::bbtnBukaClick);
    // Every edit of the code looks up its description again.
    connect(leditemartikel, &QLineEdit::textChanged, this, &TFormLaporanPenjualanPeriodik::leditemartikelChange);
    connect(sgridData, &QAbstractItemView::doubleClicked, this, &TFormLaporanPenjualanPeriodik::sgridDataDblClick);
    OnDoubleClick(leditemartikel, [this] { leditemartikelDblClick(); });
    OnDoubleClick(Chart1->viewport(), [this] { Chart1DblClick(); });
    // A double-click on the totals panel opens the current row, just as a double-click on the grid
    // does.
    OnDoubleClick(Panel2, [this] { sgridDataDblClick(); });

    // Any commit closes the result: the chart shows nothing until the next load.
    connect(dmKuvo->sqLapJualPeriodik, &TSQLQuery::resultChanged, this, [this] {
        if (!dmKuvo->sqLapJualPeriodik->Active())
            Chart1LineSeries1->clear();
    });
}

void TFormLaporanPenjualanPeriodik::FormShow()
{
    // Only the first show loads. Later shows keep the last result, and a drill-down may already
    // have set "opened".
    if (noopen->text() == QLatin1String("noopen")) {
        bbtnBukaClick();
        noopen->setText(QStringLiteral("opened"));
    }
    // For the KAS role the hours and the operator are locked. This happens after the first load,
    // so that load uses the default values.
    const bool free = Roles::Current() != QLatin1String("KAS");
    edjam1->setEnabled(free);
    edjam2->setEnabled(free);
    edOPKasir->setEnabled(free);
}

void TFormLaporanPenjualanPeriodik::bbtnBukaClick()
{
    // When the period or the hours fail their check, nothing is loaded and the previous result
    // stays on screen.
    if (warnIf(CheckPeriod(CalendarDialog1, CalendarDialog2)) || !hoursValid(edjam1, edjam2))
        return;
    PeriodikFilter f;
    // The filter takes the calendar dates, not the date texts.
    f.first = CalendarDialog1;
    f.last = CalendarDialog2;
    f.jam1 = edjam1->text();
    f.jam2 = edjam2->text();
    f.kasir = edOPKasir->text();
    f.item = leditemartikel->text();
    f.split = cbxSplitBayar->isChecked();
    PeriodikRows rows;
    // If the open or the read throws, RunAction returns false and the grid, totals and chart keep
    // the previous load.
    if (!RunAction([&] {
            OpenPeriodik(dmKuvo->sqLapJualPeriodik, f);
            rows = PeriodikFromResult(dmKuvo->sqLapJualPeriodik, f);
        }))
        return;
    sgridData->setRows(std::move(rows.rows));
    // m_days runs parallel to the grid rows below the titles: entry i is the day of row i + 1.
    m_days = rows.days;
    edTotalItem->setText(Amount::Format(double(rows.qty)));
    // With split on, the three payment types each get an amount and a caption. The captions are
    // set on every load because an unsplit load changes the TUNAI caption to TOTAL.
    if (f.split) {
        edTotalTunai->setText(Amount::Format(rows.tunai));
        lbTotalTunai->setText(QStringLiteral("TUNAI (Rp) :"));
        edTotalBank->setText(Amount::Format(rows.bank));
        lbTotalBank->setText(QStringLiteral("BANK (Rp) :"));
        edTotaltERMIN->setText(Amount::Format(rows.termin));
        lbTotaltERMIN->setText(QStringLiteral("TERMIN (Rp) :"));
    } else {
        edTotalTunai->setText(Amount::Format(rows.total));
        lbTotalTunai->setText(QStringLiteral("TOTAL (Rp) :"));
    }
    // The BANK and TERMIN rows are only visible when the load is split.
    for (QWidget *w : {static_cast<QWidget *>(edTotalBank), static_cast<QWidget *>(lbTotalBank),
                       static_cast<QWidget *>(edTotaltERMIN), static_cast<QWidget *>(lbTotaltERMIN)})
        w->setVisible(f.split);
    showChart();
}

void TFormLaporanPenjualanPeriodik::showChart()
{
    QList<QPointF> points;
    // When reading fails, points stays empty and the series is cleared.
    RunAction([&] { points = PeriodikChart(dmKuvo->sqLapJualPeriodik); });
    Chart1LineSeries1->replace(points);
    // With no points, the axes keep the ranges of the previous load.
    if (points.isEmpty())
        return;
    // The days of one year, as the load allows no other.
    QList<QPair<double, QString>> days;
    // Both bounds start at 0, so the range always includes zero. For example, points of 120 and
    // 450 give 0 to 450.
    double y0 = 0, y1 = 0;
    for (const QPointF &p : std::as_const(points)) {
        // x is the day as MMDD. For example, 315 gives month 3, day 15, in the year of
        // CalendarDialog1.
        const int mmdd = int(p.x());
        days.append({p.x(), Dates::DayMonthText(QDate(CalendarDialog1.year(), mmdd / 100, mmdd % 100))});
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    FitDayAxis(m_axisX, days);
    // Amounts start from their own floor, not below it.
    FitWholeAxis(m_axisY, y0, y1, 0);
}

void TFormLaporanPenjualanPeriodik::bbtnCetakClick()
{
    // The print reads the query's rows, not the grid. It needs an open result that has a
    // totalchart column; otherwise it asks the user to load first.
    TSQLQuery *q = dmKuvo->sqLapJualPeriodik;
    if (!q->Active() || !q->HasField(QStringLiteral("totalchart"))) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    const bool split = cbxSplitBayar->isChecked();
    // The memo lines are joined with CRLF. They take the total texts as shown, so they match the
    // last load.
    QString memo18 = QStringLiteral("JUMLAH ITEM PENJUALAN: ") + edTotalItem->text() + QStringLiteral("\r\n");
    if (split)
        memo18 += QStringLiteral("JUMLAH DANA DITERIMA TUNAI: Rp") + edTotalTunai->text() + QStringLiteral("\r\n")
            + QStringLiteral("JUMLAH DANA DITERIMA DI BANK: Rp") + edTotalBank->text() + QStringLiteral("\r\n")
            + QStringLiteral("JUMLAH DANA DITERIMA SBG. PIUTANG: Rp") + edTotaltERMIN->text();
    else
        memo18 += QStringLiteral("JUMLAH DANA DITERIMA TOTAL: Rp") + edTotalTunai->text();
    // The item note is added only when a description was found for the code.
    const QString item = lbItemArtikel->text().isEmpty() ? QString()
                                                         : QStringLiteral("(Artikel: ") + lbItemArtikel->text() + QLatin1Char(')');
    const QString memo19 = QStringLiteral("LAPORAN PENJUALAN PERIODE ") + edtgl1->text() + QLatin1Char(' ') + edjam1->text()
        + QStringLiteral(" s/d ") + edtgl2->text() + QLatin1Char(' ') + edjam2->text() + item;
    RunAction([&] {
        const QueryPrintSource source(q, {QStringLiteral("tdate")});
        // The checkbox chooses the layout file: jrpt_prd.lrf for the split report, jrpt_prdttl.lrf
        // for totals only.
        PrintReport(frReport1, split ? QStringLiteral("jrpt_prd.lrf") : QStringLiteral("jrpt_prdttl.lrf"),
                    {{QStringLiteral("memo18"), memo18}, {QStringLiteral("memo19"), memo19}}, &source, true);
    });
}



void TFormLaporanPenjualanPeriodik::leditemartikelDblClick()
{
    // Tells the item window who called before it opens modally.
    FormItemArtikel->edcaller->setText(QStringLiteral("LAPPENJUALAN_PERIODIK"));
    FormItemArtikel->MenuPilih->setEnabled(true);
    FormItemArtikel->ShowModal();
}

void TFormLaporanPenjualanPeriodik::leditemartikelChange()
{
    QString description;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqArtikel;
        const QString code = leditemartikel->text();
        // The lookup only runs when the code is not empty and sqArtikel is already open; the match
        // ignores case. When nothing is found, the label is emptied.
        if (!code.isEmpty() && q->Active() && q->Locate(QStringLiteral("goodsid"), code, loCaseInsensitive))
            description = q->FieldByName(QStringLiteral("description")).AsString();
    });
    lbItemArtikel->setText(description);
}

void TFormLaporanPenjualanPeriodik::sgridDataDblClick()
{
    const int row = sgridData->Row();
    // Row 0 holds the titles, and rows with no day text in column 7 cannot be opened.
    if (row < 1 || row >= sgridData->RowCount() || sgridData->Cells(7, row).isEmpty())
        return;
    KForm *daily = FormLaporanPenjualan;
    // value() gives an invalid date when the row has no entry in m_days.
    const QDate day = m_days.value(row - 1);
    Named::setText(daily, QStringLiteral("edtgl1"), sgridData->Cells(7, row));
    // The day itself, not its text read back: a short date with a two-digit year is ambiguous.
    if (daily->metaObject()->indexOfProperty("CalendarDialog1") >= 0)
        daily->setProperty("CalendarDialog1", day);
    else if (QObject *calendar = Named::find(daily, QStringLiteral("CalendarDialog1")))
        calendar->setProperty("date", day);
    // Setting "opened" keeps the daily window's first show from loading over this drill-down.
    Named::setText(daily, QStringLiteral("noopen"), QStringLiteral("opened"));
    const QString type = sgridData->Cells(6, row);
    // TUNAI and BANK pick their own radio button; any other type, TERMIN included, selects all
    // payment types.
    const QString radio = type == QLatin1String("TUNAI") ? QStringLiteral("rbtnDanaTunai")
                        : type == QLatin1String("BANK")  ? QStringLiteral("rbtnBank")
                                                         : QStringLiteral("rbtnSemuaDana");
    if (auto *b = qobject_cast<QAbstractButton *>(Named::find(daily, radio)))
        b->setChecked(true);
    Named::setText(daily, QStringLiteral("edJam1"), edjam1->text());
    Named::setText(daily, QStringLiteral("edJam2"), edjam2->text());
    Named::setText(daily, QStringLiteral("edOPKasir"), edOPKasir->text());
    // Clicking Buka runs the daily load with the copied filter before the window is shown.
    if (auto *b = qobject_cast<QAbstractButton *>(Named::find(daily, QStringLiteral("bbtnBuka"))))
        b->click();
    daily->Show();
}

void TFormLaporanPenjualanPeriodik::Chart1DblClick()
{
    const auto name = Dialogs::saveFile(QStringLiteral("Simpan grafik"), QStringLiteral("Bitmaps (*.bmp)"));
    // A cancelled dialog gives no name, and nothing is saved.
    if (!name)
        return;
    // The bmp suffix is added when the chosen name has none.
    RunAction([&] { SaveChart(WithDefaultSuffix(*name, QStringLiteral("bmp"))); });
}

void TFormLaporanPenjualanPeriodik::SaveChart(const QString &fileName)
{
    // The picture is encoded in memory first, so a failed encoding writes no file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Chart1->grab().toImage().save(&buffer, "BMP"))
        throw std::runtime_error("Grafik tidak dapat disimpan sebagai BMP");
    WriteFileAtomically(fileName, bytes);
}
