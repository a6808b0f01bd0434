/*
 * Shows one customer's sales over a range of days and prints them. Typing in the search field
 * looks up an exact contact id and shows that contact's name. Buka needs a found name and a period
 * that passes CheckPeriod; it then loads rows from the daily-sales query into the grid and puts
 * the summary in the label. Cetak copies the grid into a memory table whose fields follow the
 * grid's columns and prints it with the summary and a title. A double-click on a data row opens
 * that sale's receipt.
 */
#include "sales/laporan_penjualanriwayat.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "sales/notatransaksi.h"
#include "sales/salesreports.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace SalesReports;

TFormRiwayatPenjualan *FormRiwayatPenjualan = nullptr;

TFormRiwayatPenjualan::TFormRiwayatPenjualan(QWidget *parent)
    : TSalesReportForm(QStringLiteral("FormRiwayatPenjualan"), QStringLiteral("Riwayat Penjualan (Pelanggan)"), parent)
{
    resize(1000, 600);
    leCari = makeEdit("leCari");
    // Searched in the contact's id, names and mobile number: as long as a name.
    Field::Text(leCari, Field::Printable(), 40);
    leCari->setFixedWidth(150);
    edcontactname = makeEdit("edcontactname");
    edcontactname->setReadOnly(true);
    edcontactname->setMinimumWidth(220);
    bbtnBuka = makeButton("bbtnBuka", QStringLiteral("&Buka"));
    bbtnCetak = makeButton("bbtnCetak", QStringLiteral("&Cetak"));
    sgridData = makeGrid(RiwayatTitles);
    sgridData->setRightAligned({3, 4, 5});
    // Columns 6 to 8 (contact, name, mobile number) get width zero, so they stay in each row but
    // take no room on screen.
    const int widths[] = {90, 110, 70, 120, 110, 120, 0, 0, 0, 200};
    for (int c = 0; c < 10; ++c)
        sgridData->setColWidth(c, widths[c]);
    sgridData->horizontalHeader()->setStretchLastSection(true);
    Label1 = new QLabel(QStringLiteral("JUMLAH"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // Ten fields, named and ordered as the grid's columns, into which gridToTable copies the rows
    // for printing.
    const std::pair<const char *, int> fields[] = {{"Tanggal", 10}, {"NoTrx", 12}, {"JmlItem", 15}, {"SubTotal", 15},
                                                   {"Diskon", 15},  {"Total", 15}, {"Kontak", 50},  {"Nama", 50},
                                                   {"HP", 20},      {"Notes", 50}};
    for (const auto &[name, size] : fields)
        MemDataJual.addField(QString::fromLatin1(name), size);

    auto *top = new QHBoxLayout;
    top->addWidget(labelled(QStringLiteral("Kontak/Pelanggan"), leCari));
    top->addWidget(edcontactname, 1);
    top->addWidget(labelled(QStringLiteral("Tanggal :"), edtgl1));
    top->addWidget(labelled(QStringLiteral("s/d "), edtgl2));
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(Label1);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormRiwayatPenjualan::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormRiwayatPenjualan::bbtnCetakClick);
    connect(leCari, &QLineEdit::textChanged, this, &TFormRiwayatPenjualan::leCariChange);
    connect(sgridData, &QAbstractItemView::doubleClicked, this, &TFormRiwayatPenjualan::sgridDataDblClick);
    // A double-click on the search field opens the contact list for choosing, instead of looking
    // up the typed text.
    OnDoubleClick(leCari, [this] { leCariDblClick(); });
    // The start-up reset runs once the widgets exist, so a new window opens with empty search text
    // and an empty name.
    FormCreate();
}

void TFormRiwayatPenjualan::FormCreate()
{
    TSalesReportForm::FormCreate();
    leCari->clear();
    edcontactname->clear();
}

void TFormRiwayatPenjualan::leCariChange()
{
    TSQLQuery *q = dmKuvo->sqKontak;
    // With the contact table closed nothing is looked up, and the name and the grid keep what they
    // had.
    if (!q->Active())
        return;
    QString name;
    bool found = false;
    RunAction([&] {
        // Locate matches the whole contact id, ignoring case, so a part of an id finds nothing.
        found = q->Locate(QStringLiteral("contactid"), leCari->text(), loCaseInsensitive);
        if (found) {
            const QString company = q->FieldByName(QStringLiteral("companyname")).AsString();
            // A company name of at least three characters wins. A company name of "AB" shows the
            // contact name instead.
            name = company.length() >= 3 ? company : q->FieldByName(QStringLiteral("contactname")).AsString();
        }
    });
    // When nothing is found the name is cleared, which also blocks Buka, and the grid is emptied
    // so no other customer's rows stay under the new text.
    edcontactname->setText(name);
    if (!found)
        sgridData->clearRows();
}

void TFormRiwayatPenjualan::leCariDblClick()
{
    // Tells the contact list who called, with choosing enabled and data editing disabled, then
    // waits until it closes.
    FormKontak->edCallerID->setText(QStringLiteral("RIWAYATJUAL"));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->ShowModal();
}

void TFormRiwayatPenjualan::bbtnBukaClick()
{
    // The grid is emptied first, so each refusal or failed load below leaves an empty grid rather
    // than an old result.
    sgridData->clearRows();
    // Only a found contact sets the name, so this checks that the search text is a known id.
    if (edcontactname->text().isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan pilih kontak (pelanggan)"));
        return;
    }
    if (warnIf(CheckPeriod(CalendarDialog1, CalendarDialog2)))
        return;
    RiwayatRows rows;
    // RunAction gives false when the load fails. The grid then stays empty and the summary label
    // keeps its old text.
    if (!RunAction([&] { rows = LoadRiwayatPelanggan(dmKuvo->sqLapJualHarian, leCari->text(), CalendarDialog1, CalendarDialog2); }))
        return;
    sgridData->setRows(std::move(rows.rows));
    Label1->setText(rows.summary);
}

void TFormRiwayatPenjualan::bbtnCetakClick()
{
    if (!hasRows())
        return;
    gridToTable(MemDataJual);
    RunAction([&] {
        // memo18 carries the summary line, and memo19 the title with the search text, the contact
        // name and both days.
        PrintReport(frReport1, QStringLiteral("jrpt_prdcust.lrf"),
                    {{QStringLiteral("memo18"), Label1->text()},
                     {QStringLiteral("memo19"), QStringLiteral("RIWAYAT PENJUALAN (PELANGGAN) ") + leCari->text() + QLatin1Char(' ')
                                                    + edcontactname->text() + QLatin1Char(' ') + edtgl1->text()
                                                    + QStringLiteral(" s/d ") + edtgl2->text()}},
                    &MemDataJual, true);
    });
}



void TFormRiwayatPenjualan::sgridDataDblClick()
{
    const int row = sgridData->Row();
    // Row 0 holds the titles, so only rows from 1 count. Column 1 is the sale number.
    const QString number = row >= 1 ? sgridData->Cells(1, row) : QString();
    if (number.isEmpty())
        return;
    FormNotaTransaksi->edtNumber->setText(number);
    // The number is written to the receipt window first, then the receipt opens in mode 0, as the
    // daily sales list does.
    RunAction([&] { FormNotaTransaksi->OpenNota(number, 0); });
}
