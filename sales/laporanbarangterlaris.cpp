#include "sales/laporanbarangterlaris.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "platform/dialogs.h"
#include "sales/salesreports.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

using namespace SalesReports;

TFormBarangTerlaris *FormBarangTerlaris = nullptr;

TFormBarangTerlaris::TFormBarangTerlaris(QWidget *parent)
    : TSalesReportForm(QStringLiteral("FormBarangTerlaris"), QStringLiteral("Peringkat Terlaris"), parent)
{
    // Room for the list and for the pie beside a legend of whole names.
    resize(1200, 620);
    bbtnBuka = makeButton("bbtnBuka", QStringLiteral("Buka"));
    bbtnCetak = makeButton("bbtnCetak", QStringLiteral("Cetak"));
    sgridData = makeGrid(TerlarisTitles);
    sgridData->setRightAligned({0, 3});
    sgridData->setColWidth(0, 40);
    sgridData->setColWidth(1, 120);
    sgridData->setColWidth(2, 220);
    sgridData->horizontalHeader()->setStretchLastSection(true);

    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    Chart1PieSeries1 = new QPieSeries(chart);
    Chart1PieSeries1->setObjectName(QStringLiteral("Chart1PieSeries1"));
    Chart1PieSeries1->setPieSize(0.6);
    chart->addSeries(Chart1PieSeries1);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);

    auto *top = new QHBoxLayout;
    top->addWidget(labelled(QStringLiteral("Tanggal :"), edtgl1));
    top->addWidget(labelled(QStringLiteral("s/d "), edtgl2));
    top->addStretch(1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    // The list as wide as its columns; the pie and its legend take the rest.
    int listWidth = 2 * sgridData->frameWidth() + 20;
    for (int c = 0; c < 3; ++c)
        listWidth += sgridData->columnWidth(c);
    sgridData->setMinimumWidth(listWidth + 80);
    auto *body = new QHBoxLayout;
    body->addWidget(sgridData, 0);
    body->addWidget(Chart1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addLayout(body, 1);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormBarangTerlaris::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormBarangTerlaris::bbtnCetakClick);
    // Hints: the item and its quantity under the pointer.
    connect(Chart1PieSeries1, &QPieSeries::hovered, this, [this](QPieSlice *slice, bool state) {
        Chart1->setToolTip(state ? slice->property("hint").toString() : QString());
    });
    // Any commit closes the ranking: the pie empties, the grid keeps its rows.
    connect(dmKuvo->sqLapBrgTerlaris, &TSQLQuery::resultChanged, this, [this] {
        if (!dmKuvo->sqLapBrgTerlaris->Active())
            Chart1PieSeries1->clear();
    });
    FormCreate();
}

void TFormBarangTerlaris::bbtnBukaClick()
{
    QList<QStringList> rows;
    if (!RunAction([&] {
            OpenTerlaris(dmKuvo->sqLapBrgTerlaris, CalendarDialog1, CalendarDialog2);
            rows = TerlarisRows(dmKuvo->sqLapBrgTerlaris);
        }))
        return;
    sgridData->setRows(std::move(rows));
    showPie();
}

void TFormBarangTerlaris::showPie()
{
    // Ten colours apart from each other, one a slice.
    static const QRgb colours[] = {0x4e79a7, 0xf28e2b, 0xe15759, 0x76b7b2, 0x59a14f,
                                   0xedc948, 0xb07aa1, 0xff9da7, 0x9c755f, 0xbab0ac};
    // A slice narrower than this keeps its share for the legend: its mark would lie on its neighbour's.
    constexpr double kLeastLabelled = 0.04;
    QList<TopSlice> top;
    RunAction([&] { top = TerlarisTopTen(dmKuvo->sqLapBrgTerlaris); });
    Chart1PieSeries1->clear();
    double sum = 0;
    for (const TopSlice &t : std::as_const(top))
        sum += t.qty;
    for (int i = 0; i < top.size(); ++i) {
        const TopSlice &t = top[i];
        auto *slice = Chart1PieSeries1->append(t.share, t.qty);
        slice->setColor(QColor(colours[i % std::size(colours)]));
        slice->setLabelVisible(sum > 0 && t.qty / sum >= kLeastLabelled);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setObjectName(t.goodsid);
        slice->setProperty("hint", t.goodsid + QStringLiteral(" ") + t.description + QStringLiteral(": ")
                                       + Amount::Format(t.qty) + QStringLiteral(" (") + t.share + QLatin1Char(')'));
    }
    // The legend names the items with their shares; the slices' own marks show the larger shares.
    const auto markers = Chart1->chart()->legend()->markers(Chart1PieSeries1);
    for (int i = 0; i < markers.size() && i < top.size(); ++i)
        markers[i]->setLabel(top[i].description + QStringLiteral(" (") + top[i].share + QLatin1Char(')'));
}

void TFormBarangTerlaris::bbtnCetakClick()
{
    TSQLQuery *q = dmKuvo->sqLapBrgTerlaris;
    if (!q->Active() || !q->HasField(QStringLiteral("qtytrx"))) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    RunAction([&] {
        const QueryPrintSource source(q);
        // This report keeps the printer in use.
        PrintReport(frReport1, QStringLiteral("lrsrpt.lrf"),
                    {{QStringLiteral("memo4"), QStringLiteral("LAPORAN PERINGKAT TERLARIS PERIODE ") + edtgl1->text()
                                                   + QStringLiteral(" s/d ") + edtgl2->text()}},
                    &source, false);
    });
}


