/*
 * Shows the detailed sales history report in a table. Buka loads the rows matching the filter text
 * and date period into the grid, with a summary line below it. Cetak copies the grid rows into the
 * MemDataJual fields and prints them with a report file. Ekspor builds CSV bytes from every grid
 * row, titles included, and writes them to the file chosen. The grid is assumed to have 9 columns,
 * matching the widths loop, the print fields and the rowCells indices.
 */
#include "sales/laporan_penjualandetil.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/gridfit.h"
#include "platform/keyfilter.h"
#include "sales/salesreports.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace SalesReports;

TFormRiwayatPenjualanDetil *FormRiwayatPenjualanDetil = nullptr;

TFormRiwayatPenjualanDetil::TFormRiwayatPenjualanDetil(QWidget *parent)
    : TSalesReportForm(QStringLiteral("FormRiwayatPenjualanDetil"), QStringLiteral("Riwayat Penjualan (Detil)"), parent)
{
    resize(1100, 620);
    leCari = makeEdit("leCari");
    // Searched in ids, names, numbers and codes: as long as the longest of them, a name.
    Field::Text(leCari, Field::Printable(), 40);
    leCari->setMinimumWidth(200);
    bbtnBuka = makeButton("bbtnBuka", QStringLiteral("&Buka"));
    bbtnCetak = makeButton("bbtnCetak", QStringLiteral("&Cetak"));
    BitBtn1 = makeButton("BitBtn1", QStringLiteral("Ekspor"));
    sgridData = makeGrid(DetilTitles);
    // Columns 4 to 8 are right-aligned.
    sgridData->setRightAligned({4, 5, 6, 7, 8});
    // The day and the code stay whole; the name gives way.
    const int widths[] = {std::max(80, GridFit::DateWidth(sgridData)), 100, std::max(90, GridFit::CodeWidth(sgridData)), 250,
                          45, 95, 70, 105, 150};
    for (int c = 0; c < 9; ++c)
        sgridData->setColWidth(c, widths[c]);
    sgridData->horizontalHeader()->setStretchLastSection(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    MemoData = new QPlainTextEdit(this);
    MemoData->setObjectName(QStringLiteral("MemoData"));
    MemoData->hide();

    // The order here is the order of the values each row passes to appendRow in bbtnCetakClick.
    // All 9 fields must stay in step with it.
    const std::pair<const char *, int> fields[] = {{"Tanggal", 10}, {"NoTrx", 12}, {"Kode", 15},     {"Nama", 50}, {"JmlItem", 15},
                                                   {"Harga", 15},   {"Diskon", 15}, {"SubTotal", 15}, {"Sales", 30}};
    for (const auto &[name, size] : fields)
        MemDataJual.addField(QString::fromLatin1(name), size);

    auto *top = new QHBoxLayout;
    top->addWidget(labelled(QStringLiteral("Filter"), leCari), 1);
    top->addWidget(labelled(QStringLiteral("Tanggal :"), edtgl1));
    top->addWidget(labelled(QStringLiteral("s/d "), edtgl2));
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    top->addWidget(BitBtn1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(Label1);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormRiwayatPenjualanDetil::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormRiwayatPenjualanDetil::bbtnCetakClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRiwayatPenjualanDetil::BitBtn1Click);
    FormCreate();
}

void TFormRiwayatPenjualanDetil::FormCreate()
{
    TSalesReportForm::FormCreate();
    leCari->clear();
}

void TFormRiwayatPenjualanDetil::bbtnBukaClick()
{
    // Cleared first, so a refused period or a failed load leaves an empty grid, not the last
    // result.
    sgridData->clearRows();
    if (warnIf(CheckPeriod(CalendarDialog1, CalendarDialog2)))
        return;
    RiwayatRows rows;
    // A failed load keeps the grid empty and leaves the summary line unchanged.
    if (!RunAction([&] { rows = LoadRiwayatDetil(dmKuvo->sqLapJualHarian, leCari->text(), CalendarDialog1, CalendarDialog2); }))
        return;
    sgridData->setRows(std::move(rows.rows));
    Label1->setText(rows.summary);
}

void TFormRiwayatPenjualanDetil::bbtnCetakClick()
{
    if (!hasRows())
        return;
    MemDataJual.Clear();
    for (int r = 1; r < sgridData->RowCount(); ++r) {
        const QStringList c = sgridData->rowCells(r);
        // The code field stays empty, and the code and name go together into Nama: "A01" and
        // "Sabun" give "A01 Sabun".
        MemDataJual.appendRow({c[0], c[1], QString(), c[2] + QLatin1Char(' ') + c[3], c[4], c[5], c[6], c[7], c[8]});
    }
    RunAction([&] {
        PrintReport(frReport1, QStringLiteral("jrpt_prddtl.lrf"),
                    {{QStringLiteral("memo18"), Label1->text()},
                     {QStringLiteral("memo19"), QStringLiteral("RIWAYAT PENJUALAN (DETIL) FILTER: ") + leCari->text() + QLatin1Char(' ')
                                                    + edtgl1->text() + QStringLiteral(" s/d ") + edtgl2->text()}},
                    &MemDataJual, true);
    });
}

void TFormRiwayatPenjualanDetil::BitBtn1Click()
{
    // A row count below 2 means only the title row.
    if (sgridData->RowCount() < 2)
        return;
    // The bytes are built once. The hidden memo gets a copy, and the same bytes are written to the
    // file.
    const QByteArray bytes = DetilExport(sgridData->allRows());
    MemoData->setPlainText(QString::fromUtf8(bytes));
    const auto name = Dialogs::saveFile(QStringLiteral("Ekspor"), QStringLiteral("CSV / Comma delimeted (*.csv)"),
                                        DetilExportName(CalendarDialog1, CalendarDialog2) + QStringLiteral(".csv"));
    // A cancelled file dialog writes nothing.
    if (!name)
        return;
    RunAction([&] { WriteFileAtomically(WithDefaultSuffix(*name, QStringLiteral("csv")), bytes); });
}


