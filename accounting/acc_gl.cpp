/*
 * Builds the general-ledger window on top of TLedgerForm: it adds an account-number field to the
 * bar and a bold title panel to the body, declares the print dataset's fields, then loads and
 * prints the ledger of one account. A double-click on the account field opens the
 * chart-of-accounts picker under the "generalledger" tag. Opening hands TLedgerForm::load a
 * closure over the account and the two dates. Printing maps each dataset field to its grid column
 * by name.
 */
#include "accounting/acc_gl.h"

#include "accounting/acc_accountchart.h"
#include "accounting/ledgers.h"
#include "core/datamodule.h"
#include "platform/keyfilter.h"

#include <QEvent>

TFormAccGL *FormAccGL = nullptr;

using namespace Ledgers;

TFormAccGL::TFormAccGL(QWidget *parent)
    : TLedgerForm(QStringLiteral("FormAccGL"), QStringLiteral("Buku Besar"), QStringLiteral("menuBukuBesar"),
                  {QStringLiteral("Tanggal"), QStringLiteral("Keterangan"), QStringLiteral("No. Jurnal"),
                   QStringLiteral("No. Ref"), QStringLiteral("Debet Rp"), QStringLiteral("Kredit Rp")},
                  parent)
{
    edacc_no = new QLineEdit(this);
    edacc_no->setObjectName(QStringLiteral("edacc_no"));
    // Used as typed, so any printable text of an account number's length.
    Field::Text(edacc_no, Field::Printable(), 6);
    // The width is ten advances of '0', so it follows the font and holds the six-character code
    // limit set just above.
    edacc_no->setFixedWidth(10 * edacc_no->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // Without this filter, eventFilter would never see the field's double-clicks.
    edacc_no->installEventFilter(this);
    bar()->addSpacing(8);
    bar()->addWidget(new QLabel(QStringLiteral("Kode Akun :"), this));
    bar()->addWidget(edacc_no);

    PanelTitle = new QLabel(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle"));
    PanelTitle->setFrameShape(QFrame::StyledPanel);
    PanelTitle->setAlignment(Qt::AlignCenter);
    QFont f = PanelTitle->font();
    f.setBold(true);
    PanelTitle->setFont(f);
    PanelTitle->setMinimumHeight(PanelTitle->fontMetrics().height() + 8);
    // Index 1 puts the title after the body's first item and ahead of everything after it.
    body()->insertWidget(1, PanelTitle);

    for (const auto &[name, size] : {std::pair{"mdsTanggal", 11}, {"mdsKeterangan", 50}, {"mdsNoJurnal", 20},
                                     {"mdsNoRef", 20}, {"mdsDebet", 13}, {"mdsKredit", 13}})
        MemDataset1.addField(QString::fromLatin1(name), size);
    // Only the two money columns are right-aligned; the text columns stay left.
    setRightAligned({glDebet, glKredit});
    FormCreate();
}

void TFormAccGL::FormCreate()
{
    edacc_no->clear();
    resetDates();
    PanelTitle->clear();
    // Each pair gives a column's width as a count of a sample character, '0' for number-like
    // columns and 'A' for text. The description column is passed apart from the others.
    setWidths({{11, '0'}, {40, 'A'}, {11, 'A'}, {11, 'A'}, {13, '0'}, {13, '0'}}, glKeterangan);
}

bool TFormAccGL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edacc_no && event->type() == QEvent::MouseButtonDblClick) {
        edacc_noDblClick();
        // Returning true consumes the double-click, so the edit does not also act on it.
        return true;
    }
    return TLedgerForm::eventFilter(watched, event);
}

void TFormAccGL::edacc_noDblClick()
{
    // The list writes the account and the title back, then runs bbtnBukaClick.
    FormDaftarAkun->ShowPicker(QStringLiteral("generalledger"));
}

void TFormAccGL::bbtnBukaClick()
{
    // The account is used as typed; the order of the dates is not checked.
    const QString account = edacc_no->text();
    // The dates are copied into locals here, and the closure passed to load reads these copies
    // together with the account.
    const QDate start = CalendarDialog1, end = CalendarDialog2;
    load([&] { return GeneralLedger(account, start, end); });
}

void TFormAccGL::bbtnCetakClick()
{
    // The title reads, for example, "BUKU BESAR " + the picked account's title + " PERIODE " + the
    // first date's text + " s/d " + the second date's text. The middle part stays empty until the
    // picker has written the panel.
    printGrid(dmKuvo->sqAccGL, QStringLiteral("acc_gl.lrf"),
              QStringLiteral("BUKU BESAR ") + PanelTitle->text() + QStringLiteral(" PERIODE ") + edtgl1->text()
                  + QStringLiteral(" s/d ") + edtgl2->text(),
              {{QStringLiteral("mdsTanggal"), glTanggal},
               {QStringLiteral("mdsKeterangan"), glKeterangan},
               {QStringLiteral("mdsNoJurnal"), glNoJurnal},
               {QStringLiteral("mdsNoRef"), glNoRef},
               {QStringLiteral("mdsDebet"), glDebet},
               {QStringLiteral("mdsKredit"), glKredit}});
}
