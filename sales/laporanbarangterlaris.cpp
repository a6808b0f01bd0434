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
    resize(1040, 620);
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
    auto *body = new QHBoxLayout;
    body->addWidget(sgridData, 1);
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
    QList<TopSlice> top;
    RunAction([&] { top = TerlarisTopTen(dmKuvo->sqLapBrgTerlaris); });
    Chart1PieSeries1->clear();
    for (const TopSlice &t : std::as_const(top)) {
        auto *slice = Chart1PieSeries1->append(t.share, t.qty);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setObjectName(t.goodsid);
        slice->setProperty("hint", t.goodsid + QStringLiteral(" ") + t.description + QStringLiteral(": ")
                                       + Amount::Format(t.qty) + QStringLiteral(" (") + t.share + QLatin1Char(')'));
    }
    // The legend names the items; the slices' own marks show their shares.
    const auto markers = Chart1->chart()->legend()->markers(Chart1PieSeries1);
    for (int i = 0; i < markers.size() && i < top.size(); ++i)
        markers[i]->setLabel(top[i].description);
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


