/*
 * Builds the journal window on top of TLedgerForm: a filter field in the bar, a hint label under
 * the grid, and the print dataset's fields. The first show loads the list. Later loads refuse a
 * start date after the end date and pass both dates and the filter text to JournalList.
 * Double-clicking an entry's row passes its reference to the OpenReference callback, which stays
 * unset here.
 */
#include "accounting/acc_jurnal.h"

#include "accounting/ledgers.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"

#include <QEvent>

TFormAccJurnal *FormAccJurnal = nullptr;

using namespace Ledgers;

TFormAccJurnal::TFormAccJurnal(QWidget *parent)
    : TLedgerForm(QStringLiteral("FormAccJurnal"), QStringLiteral("Jurnal"), QStringLiteral("menuJurnal"),
                  {QStringLiteral("Tanggal"), QStringLiteral("No. Jurnal"), QStringLiteral("Deksripsi"),
                   QStringLiteral("No. Ref"), QStringLiteral("Debet Rp"), QStringLiteral("Kredit Rp")},
                  parent)
{
    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    // Any text that number, reference or description may hold; the longest of them is 50.
    Field::Text(edFilter, Field::Printable(), 50);
    // Sixteen 'A' widths is only a minimum, so the bar may stretch the field wider.
    edFilter->setMinimumWidth(16 * edFilter->fontMetrics().horizontalAdvance(QLatin1Char('A')));
    bar()->addSpacing(8);
    bar()->addWidget(new QLabel(QStringLiteral("Filter: "), this));
    bar()->addWidget(edFilter);

    // The hidden label's text works as the first-show flag that FormShow reads and rewrites.
    noopen = new QLabel(QStringLiteral("noopen"), this);
    noopen->setObjectName(QStringLiteral("noopen"));
    noopen->hide();
    Label1 = new QLabel(QStringLiteral("Filter data berlaku untuk Nomor Jurnal, Nomor Referensi, dan Keterangan Jurnal"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setContentsMargins(4, 2, 4, 4);
    body()->addWidget(Label1);

    for (const auto &[name, size] : {std::pair{"mdsTanggal", 11}, {"mdsNomor", 20}, {"mdsDeksripsi", 50},
                                     {"mdsDebet", 13}, {"mdsKredit", 13}, {"mdsRef", 20}})
        MemDataset1.addField(QString::fromLatin1(name), size);
    setRightAligned({jcDebet, jcKredit});

    // A table's double-clicks arrive at its viewport, not at the table itself, so the filter is
    // installed there.
    sgridData->viewport()->installEventFilter(this);
    FormCreate();
}

void TFormAccJurnal::FormCreate()
{
    resetDates();
    edFilter->clear();
    // These are the same width pairs as in the ledger window; the description column is passed
    // apart from the others.
    setWidths({{11, '0'}, {13, '0'}, {40, 'A'}, {13, '0'}, {13, '0'}, {16, '0'}}, jcDeskripsi);
}

void TFormAccJurnal::FormShow()
{
    // Only the first show loads; later shows keep the list.
    if (noopen->text() == QLatin1String("noopen")) {
        bbtnBukaClick();
        // The flag is set even when bbtnBukaClick refused the dates, so a refused first load is
        // not tried again on the next show.
        noopen->setText(QStringLiteral("opened"));
    }
}

void TFormAccJurnal::bbtnBukaClick()
{
    // Equal dates pass, so a single day can be listed.
    if (CalendarDialog1 > CalendarDialog2) {
        Dialogs::warning(QStringLiteral("Tanggal awal harus lebih kecil dari tanggal akhir"));
        return;
    }
    const QDate start = CalendarDialog1, end = CalendarDialog2;
    const QString filter = edFilter->text();
    // The filter text is passed as typed, and an empty text is passed as well.
    load([&] { return JournalList(start, end, filter); });
}

void TFormAccJurnal::bbtnCetakClick()
{
    // The print title is "JURNAL ENTRI PERIODE " followed by the two dates' texts joined by " s/d
    // ".
    printGrid(dmKuvo->sqAccJurnalEntri, QStringLiteral("acc_jorn.lrf"),
              QStringLiteral("JURNAL ENTRI PERIODE ") + edtgl1->text() + QStringLiteral(" s/d ") + edtgl2->text(),
              {{QStringLiteral("mdsTanggal"), jcTanggal},
               {QStringLiteral("mdsNomor"), jcNomor},
               {QStringLiteral("mdsDeksripsi"), jcDeskripsi},
               {QStringLiteral("mdsDebet"), jcDebet},
               {QStringLiteral("mdsKredit"), jcKredit},
               {QStringLiteral("mdsRef"), jcRef}});
}

bool TFormAccJurnal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgridData->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        sgridDataDblClick();
        // The double-click is consumed here and is not passed on to the base filter.
        return true;
    }
    return TLedgerForm::eventFilter(watched, event);
}

void TFormAccJurnal::sgridDataDblClick()
{
    const int row = sgridData->Row();
    // Row 0 holds the titles, so a grid holding only that row, or a click on the title row, opens
    // nothing.
    if (sgridData->RowCount() <= 1 || row < 1)
        return;
    // Line rows and entries without a reference have nothing to open.
    const QString ref = sgridData->Cells(jcRef, row);
    if (ref.isEmpty())
        return;
    // OpenReference is empty until the shell assigns it, so without it a double-click does
    // nothing; the call itself runs inside RunAction.
    if (OpenReference)
        RunAction([&] { OpenReference(ref); });
}
