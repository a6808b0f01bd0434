/*
 * Cash-and-bank book window on top of TLedgerForm: eight columns whose widths the user can drag,
 * with the debit, credit and total columns right-aligned. Opening hands load a closure over the
 * two dates that calls CashBankBook. Printing copies six of the grid's columns into the print
 * dataset's fields by name.
 */
#include "accounting/acc_kasbank.h"

#include "accounting/ledgers.h"
#include "core/datamodule.h"

#include <QHeaderView>

TFormAccKasBank *FormAccKasBank = nullptr;

using namespace Ledgers;

TFormAccKasBank::TFormAccKasBank(QWidget *parent)
    : TLedgerForm(QStringLiteral("FormAccKasBank"), QStringLiteral("KAS BANK"), QStringLiteral("MenuBukuKasBank"),
                  {QStringLiteral("Tanggal"), QStringLiteral("No. Ref"), QStringLiteral("Akun"), QStringLiteral("Kontak"),
                   QStringLiteral("Keterangan"), QStringLiteral("Debet (Rp)"), QStringLiteral("Kredit (Rp)"),
                   QStringLiteral("Total (Rp)")},
                  parent)
{
    // The user may widen or narrow the columns.
    sgridData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Reference and contact are not printed.
    for (const auto &[name, size] : {std::pair{"mdsTanggal", 11}, {"mdsNomor", 20}, {"mdsDeksripsi", 50},
                                     {"mdsDebet", 13}, {"mdsKredit", 13}, {"mdsRef", 20}})
        MemDataset1.addField(QString::fromLatin1(name), size);
    // The running total column is right-aligned along with the two amount columns.
    setRightAligned({kbDebet, kbKredit, kbTotal});
    FormCreate();
}

void TFormAccKasBank::FormCreate()
{
    resetDates();
    // Each pair gives a width in sample characters: '0' for dates and amounts, '1' for reference
    // and account, 'A' for text.
    setWidths({{11, '0'}, {15, '1'}, {7, '1'}, {25, 'A'}, {30, 'A'}, {13, '0'}, {13, '0'}, {13, '0'}}, kbKeterangan);
}

void TFormAccKasBank::bbtnBukaClick()
{
    // Both dates are passed in the order entered; this window does not compare them.
    const QDate start = CalendarDialog1, end = CalendarDialog2;
    load([&] { return CashBankBook(start, end); });
}

void TFormAccKasBank::bbtnCetakClick()
{
    // The account column is printed under "mdsNomor", the description under "mdsDeksripsi" and the
    // total under "mdsRef".
    printGrid(dmKuvo->sqAccKasBank, QStringLiteral("acc_kasbnk.lrf"),
              QStringLiteral("CATATAN KAS BANK ") + edtgl1->text() + QStringLiteral(" s/d ") + edtgl2->text(),
              {{QStringLiteral("mdsTanggal"), kbTanggal},
               {QStringLiteral("mdsNomor"), kbAkun},
               {QStringLiteral("mdsDeksripsi"), kbKeterangan},
               {QStringLiteral("mdsDebet"), kbDebet},
               {QStringLiteral("mdsKredit"), kbKredit},
               {QStringLiteral("mdsRef"), kbTotal}});
}
