/*
 * One window class serves as a contact ledger whose form name, caption, column widths, ledger and
 * report file come from a Kind. The receivables kind adds a status panel. Row 0 of the
 * eight-column grid is a bold title row. Buka fills the lines from row 1 through
 * Statements::ContactLines for the contact id in edFilter, or for all contacts when it is empty.
 * Cetak copies rows 1 onward into MemDataset1 for the Kind's report. Typing an id looks the
 * contact up in sqKontak to show its name, and a double click opens the contact picker.
 */
#include "accounting/acc_bukukontak.h"

#include "accounting/statementwindow.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "platform/dialogs.h"
#include "platform/gridfit.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/report.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const int kColumns = 8;
// The last column, Keterangan, absorbs the spare width in FormResize.
const int kLast = kColumns - 1;
}

TFormAccBukuKontak::TFormAccBukuKontak(const Kind &kind, QWidget *parent)
    : KForm(QString::fromLatin1(kind.formName), parent), frReport1(std::make_unique<KReport>()), m_kind(kind)
{
    lbFilter = new QLabel(QStringLiteral("Kontak :"), this);
    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    // A contact id as typed (its case counts): any printable text of an id's length.
    Field::Text(edFilter, Field::Printable(), 25);
    edFilter->setToolTip(QStringLiteral("Dobel klik untuk memilih kontak; kosong untuk semua kontak"));
    lbFilter->setBuddy(edFilter);
    edNamaKontak = new QLineEdit(this);
    edNamaKontak->setObjectName(QStringLiteral("edNamaKontak"));
    edNamaKontak->setReadOnly(true);
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = StatementWindow::makeGrid(this, kColumns);

    auto *top = new QHBoxLayout;
    top->addWidget(lbFilter);
    top->addWidget(edFilter);
    top->addWidget(edNamaKontak, 1);
    top->addSpacing(16);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 6, 4, 4);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    // Panel3 is made only for receivables; bbtnBukaClick tests it before writing to it.
    if (receivables()) {
        Panel3 = new QLabel(this);
        Panel3->setObjectName(QStringLiteral("Panel3"));
        Panel3->setFrameShape(QFrame::Panel);
        Panel3->setFrameShadow(QFrame::Sunken);
        Panel3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Panel3->setMinimumHeight(24);
        lay->addWidget(Panel3);
    }

    // bbtnCetakClick fills these six fields in this order, one value per field of each row.
    MemDataset1.addField(QStringLiteral("mdsTanggal"), 11);
    MemDataset1.addField(QStringLiteral("mdsNomor"), 20);
    MemDataset1.addField(QStringLiteral("mdsDeksripsi"), 50);
    MemDataset1.addField(QStringLiteral("mdsDebet"), 13);
    MemDataset1.addField(QStringLiteral("mdsKredit"), 13);
    MemDataset1.addField(QStringLiteral("mdsRef"), 20);

    edFilter->installEventFilter(this);
    connect(edFilter, &QLineEdit::textChanged, this, &TFormAccBukuKontak::edFilterChange);
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormAccBukuKontak::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormAccBukuKontak::bbtnCetakClick);
    FormCreate();
}

TFormAccBukuKontak::~TFormAccBukuKontak() = default;

void TFormAccBukuKontak::FormCreate()
{
    edFilter->clear();
    edNamaKontak->clear();
    setWindowTitle(QString::fromLatin1(m_kind.caption));
    static const QStringList titles{QStringLiteral("Tanggal"),  QStringLiteral("No. Ref"),   QStringLiteral("Kontak"),
                                    QStringLiteral("Nama"),     QStringLiteral("Debet Rp"),  QStringLiteral("Kredit Rp"),
                                    QStringLiteral("Total Rp"), QStringLiteral("Keterangan")};
    // Row 0 holds the titles; data lines start at row 1.
    StatementWindow::setRows(sgridData, 0, {titles});
    QFont bold = sgridData->font();
    bold.setBold(true);
    for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem *it = sgridData->item(0, c);
        it->setFont(bold);
        it->setBackground(palette().button());
        // Columns that the Kind gives no width for get 64 px.
        sgridData->setColumnWidth(c, m_kind.widths.value(c, 64));
    }
    // The day stays whole: "12/12/2026", not "12/12/…".
    sgridData->setColumnWidth(0, std::max(sgridData->columnWidth(0), GridFit::DateWidth(sgridData)));
    // Right-aligns the amount columns of the rows present now.
    sgridDataPrepareCanvas();
    int width = 28;
    for (int c = 0; c < kColumns; ++c)
        width += sgridData->columnWidth(c);
    // The window is the sum of the column widths plus 28, at least 860 px wide.
    resize(qMax(width, 860), 560);
    FormResize();
}

void TFormAccBukuKontak::FormResize()
{
    int others = 28;
    for (int c = 0; c < kLast; ++c)
        others += sgridData->columnWidth(c);
    // Example: a 900 px window with columns 0 to 6 summing to 700 gives 900 - 728 = 172, never
    // below 64.
    sgridData->setColumnWidth(kLast, qMax(64, width() - others));
}

void TFormAccBukuKontak::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    FormResize();
}

void TFormAccBukuKontak::sgridDataPrepareCanvas()
{
    // Columns 4 to 6 hold Debet, Kredit and Total; empty cells have no item and are skipped.
    for (int r = 0; r < sgridData->rowCount(); ++r)
        for (int c = 4; c <= 6; ++c)
            if (QTableWidgetItem *it = sgridData->item(r, c))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFormAccBukuKontak::bbtnBukaClick()
{
    RunAction([this] {
        // The receivables account from the settings is passed for both kinds; ContactLines
        // receives the filter id and the shown name as typed.
        const Statements::ContactLedger l = Statements::ContactLines(m_kind.ledger, edFilter->text(), edNamaKontak->text(),
                                                                     FormAppSeting->ledAccPiutang->text());
        // setRows aligns the amounts as it makes their cells: a second pass over thousands of
        // cells would tell the view of each one.
        StatementWindow::setRows(sgridData, 1, l.rows, {4, 5, 6});
        // No lines leave the status line as it was.
        if (Panel3 && !l.rows.isEmpty())
            Panel3->setText(l.status);
    });
}

void TFormAccBukuKontak::bbtnCetakClick()
{
    // Which query must be open depends on the kind.
    TSQLQuery *q = receivables() ? dmKuvo->sqAccPiutang : dmKuvo->sqAccHutang;
    if (!q->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
        return;
    }
    // With receivables and one contact chosen, the third printed field is Keterangan (column 7).
    // Otherwise it is the contact id and name joined by a space.
    const bool notes = receivables() && !edFilter->text().isEmpty();
    auto cell = [this](int r, int c) { return StatementWindow::cell(sgridData, r, c); };
    MemDataset1.Clear();
    // Starts at row 1 so the title row is not printed.
    for (int r = 1; r < sgridData->rowCount(); ++r)
        MemDataset1.appendRow({cell(r, 0), cell(r, 1), notes ? cell(r, 7) : cell(r, 2) + QLatin1Char(' ') + cell(r, 3),
                               cell(r, 4), cell(r, 5), cell(r, 6)});
    StatementWindow::Print(frReport1.get(), QString::fromLatin1(m_kind.reportFile), QStringLiteral("memo10"),
                           QString::fromLatin1(m_kind.caption) + QLatin1Char(' ') + edFilter->text() + QLatin1Char(' ') +
                               edNamaKontak->text() + QStringLiteral(", s/d ") + Statements::DateText(QDate::currentDate()),
                           &MemDataset1);
}

void TFormAccBukuKontak::edFilterChange()
{
    const QString id = edFilter->text();
    // An empty id keeps whatever name is shown.
    if (id.isEmpty())
        return;
    RunAction([&] {
        TSQLQuery *k = dmKuvo->sqKontak;
        // A match ignores case. The company name is shown when it has at least 3 characters.
        // Example: a company name "PT" gives way to the contact name.
        if (k->Locate(QStringLiteral("contactid"), id, loCaseInsensitive)) {
            const QString company = k->FieldByName(QStringLiteral("companyname")).AsString();
            edNamaKontak->setText(company.length() >= 3 ? company : k->FieldByName(QStringLiteral("contactname")).AsString());
        } else {
            edNamaKontak->clear();
        }
    });
}

void TFormAccBukuKontak::edFilterKeyPress()
{
    // Clears on every key that types text; textChanged then fills the name again if the new id is
    // found.
    edNamaKontak->clear();
}

void TFormAccBukuKontak::edFilterDblClick()
{
    // The caption goes in as the caller tag, and Data is disabled so the contact list only picks.
    FormKontak->edCallerID->setText(QString::fromLatin1(m_kind.caption));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->ShowModal();
}

bool TFormAccBukuKontak::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edFilter) {
        // Keys without text, such as arrows, do not clear the name.
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            edFilterKeyPress();
        else if (event->type() == QEvent::MouseButtonDblClick)
            edFilterDblClick();
    }
    return KForm::eventFilter(watched, event);
}
