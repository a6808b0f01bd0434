/*
 * Lists the sales of a range of days and hours with their earnings, sums them in a bold label, and
 * prints both. Each press of Buka or Cetak first asks the role check in allowed(). Buka also needs
 * valid hours, then loads the rows and the summary through one query. Cetak copies the grid into a
 * memory table laid out like the grid and prints it with a title and the summary.
 */
#include "sales/laporan_perolehanjual.h"
#include "core/datamodule.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "sales/salesreports.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace SalesReports;

TFormLaporanPerolehanJual *FormLaporanPerolehanJual = nullptr;

namespace {
// The window shows costs: it answers only the role its menu command is open to, so a window
// left open across a change of user refuses the next one.
bool allowed()
{
    // Asked anew on every call, against the main window's menu item for this report.
    return Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuPerolehanPenjualan"));
}
} // namespace

TFormLaporanPerolehanJual::TFormLaporanPerolehanJual(QWidget *parent)
    : TSalesReportForm(QStringLiteral("FormLaporanPerolehanJual"), QStringLiteral("Perolehan Jual"), parent)
{
    resize(1040, 620);
    // The hours default to the whole day, 00:00 to 23:59.
    edjam1 = makeHourEdit("edjam1", QStringLiteral("00:00"));
    edjam2 = makeHourEdit("edjam2", QStringLiteral("23:59"));
    bbtnBuka = makeButton("bbtnBuka", QStringLiteral("&Buka"));
    bbtnCetak = makeButton("bbtnCetak", QStringLiteral("&Cetak"));
    sgridData = makeGrid(PerolehanTitles);
    // Quantity, subtotal, earnings and discount are numbers, so they align right.
    sgridData->setRightAligned({4, 5, 6, 7});
    const int widths[] = {90, 110, 130, 260, 50, 120, 120, 110};
    for (int c = 0; c < 8; ++c)
        sgridData->setColWidth(c, widths[c]);
    sgridData->horizontalHeader()->setStretchLastSection(true);
    lbrekap = new QLabel(this);
    lbrekap->setObjectName(QStringLiteral("lbrekap"));
    QFont bold = lbrekap->font();
    bold.setBold(true);
    lbrekap->setFont(bold);
    lbrekap->setWordWrap(true);

    // Eight fields, named and ordered as the grid's columns, into which gridToTable copies the
    // rows for printing.
    const std::pair<const char *, int> fields[] = {{"memtanggal", 15},   {"memnomor", 15},     {"memgoodsid", 20},
                                                   {"memgoodsname", 50}, {"memqty", 5},        {"memsubtotal", 12},
                                                   {"memperolehan", 12}, {"memdiskon", 12}};
    for (const auto &[name, size] : fields)
        MemDataset1.addField(QString::fromLatin1(name), size);

    auto *top = new QHBoxLayout;
    top->addWidget(labelled(QStringLiteral("Tanggal :"), edtgl1));
    top->addWidget(edjam1);
    top->addWidget(labelled(QStringLiteral("s/d "), edtgl2));
    top->addWidget(edjam2);
    top->addStretch(1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(lbrekap);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormLaporanPerolehanJual::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormLaporanPerolehanJual::bbtnCetakClick);
    FormCreate();
}

void TFormLaporanPerolehanJual::FormCreate()
{
    TSalesReportForm::FormCreate();
    lbrekap->clear();
}

void TFormLaporanPerolehanJual::bbtnBukaClick()
{
    // A refusal returns without touching the grid, so rows from an earlier load stay on screen.
    if (!allowed() || !hoursValid(edjam1, edjam2))
        return;
    PerolehanRows rows;
    // The hours go as typed, already passed by hoursValid. A failed load leaves the grid and the
    // summary as they were.
    if (!RunAction([&] { rows = LoadPerolehan(dmKuvo->sqAll4, CalendarDialog1, CalendarDialog2, edjam1->text(), edjam2->text()); }))
        return;
    sgridData->setRows(std::move(rows.rows));
    lbrekap->setText(rows.rekap);
}

void TFormLaporanPerolehanJual::bbtnCetakClick()
{
    // Printing goes through the same check, so rows already on screen are not printed for a user
    // without the role.
    if (!allowed())
        return;
    if (!hasRows())
        return;
    gridToTable(MemDataset1);
    RunAction([&] {
        PrintReport(frReport1, QStringLiteral("jrpt_oleh.lrf"),
                    {{QStringLiteral("memo19"), QStringLiteral("LAPORAN PEROLEHAN JUAL ") + edtgl1->text() + QStringLiteral(" s/d ")
                                                    + edtgl2->text()},
                     {QStringLiteral("memo18"), lbrekap->text()}},
                    &MemDataset1, true);
    });
}


