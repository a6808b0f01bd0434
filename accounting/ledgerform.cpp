/*
 * The shared frame of the ledger report windows: it builds two read-only date fields, the "&Buka"
 * and "&Cetak" buttons and the grid, and leaves the two button handlers to subclasses. A subclass
 * fills the grid through load, which checks the menu's role and replaces the rows only when the
 * computation succeeds. printGrid copies the grid's rows into MemDataset1 and shows them through a
 * report template. Choosing a date in either calendar reloads at once through bbtnBukaClick, and
 * every resize hands the column named in setWidths whatever width the other columns leave.
 */
#include "accounting/ledgerform.h"

#include "accounting/ledgers.h"
#include "core/datamodule.h"
#include "core/roles.h"
#include "core/shopreport.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/report.h"

#include <QHeaderView>
#include <algorithm>

TLedgerForm::TLedgerForm(const QString &name, const QString &caption, const QString &menu, const QStringList &titles,
                         QWidget *parent)
    : KForm(name, parent)
    , m_menu(menu)
{
    setWindowTitle(caption);
    auto dateEdit = [this](const char *objectName) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(objectName));
        e->setReadOnly(true);
        // Twelve digit widths leave room for a short date text.
        e->setFixedWidth(12 * e->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        return e;
    };
    edtgl1 = dateEdit("edtgl1");
    edtgl2 = dateEdit("edtgl2");
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    OnDoubleClick(edtgl2, [this] { edtgl2DblClick(); });
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = new KStringGrid(QStringLiteral("sgridData"), titles, this);
    // Titles stay left; the columns are fixed unless a window lets the user size them.
    sgridData->setAlignment([this](int col, int row) { return row == 0 ? Qt::AlignLeft : sgridDataPrepareCanvas(col); });
    sgridData->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgridData->setRowHeightFromFont(4);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this));
    top->addWidget(edtgl1);
    top->addWidget(new QLabel(QStringLiteral("s/d "), this));
    top->addWidget(edtgl2);
    m_bar = new QHBoxLayout;
    top->addLayout(m_bar);
    top->addStretch(1);
    top->addWidget(bbtnBuka);
    top->addSpacing(8);
    top->addWidget(bbtnCetak);

    m_body = new QVBoxLayout(this);
    // The print button stands 26 pixels from the grid's right edge; the grid fills the width.
    top->setContentsMargins(8, 0, 26, 0);
    m_body->setContentsMargins(0, 6, 0, 0);
    m_body->addLayout(top);
    m_body->addWidget(sgridData, 1);

    connect(bbtnBuka, &QPushButton::clicked, this, &TLedgerForm::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TLedgerForm::bbtnCetakClick);
}

TLedgerForm::~TLedgerForm()
{
    // The report is created by ShopReport::Renew from printGrid, so the form deletes it here.
    delete frReport1;
}

void TLedgerForm::resetDates()
{
    CalendarDialog1 = CalendarDialog2 = QDate::currentDate();
    edtgl1->setText(Ledgers::DayText(CalendarDialog1));
    edtgl2->setText(Ledgers::DayText(CalendarDialog2));
    sgridData->clearRows();
}

void TLedgerForm::setWidths(const QList<Width> &widths, int rest)
{
    const QFontMetrics fm = sgridData->fontMetrics();
    int total = 0;
    for (int c = 0; c < widths.size(); ++c) {
        // The cell's own margins come on top, so that a full column of text is not elided.
        const int w = widths[c].count * fm.horizontalAdvance(QLatin1Char(widths[c].sample)) + 8;
        sgridData->setColumnWidth(c, w);
        total += w;
    }
    m_rest = rest;
    sgridData->setRowHeightFromFont(4);
    // The window is sized to the columns plus the same 26-pixel right margin that FormResize keeps
    // free.
    resize(total + 26, 560);
}

void TLedgerForm::FormResize()
{
    // m_rest stays -1 until setWidths names a column, so a window without one keeps its fixed
    // widths.
    if (m_rest < 0)
        return;
    int others = 0;
    for (int c = 0; c < sgridData->model()->columnCount(); ++c)
        if (c != m_rest)
            others += sgridData->columnWidth(c);
    // For example, a 900-pixel window whose other columns take 700 gives this column 174 pixels;
    // it never goes below 0.
    sgridData->setColumnWidth(m_rest, std::max(0, width() - others - 26));
}

void TLedgerForm::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    // The base handles the event first; then the stretching column is refitted to the new width.
    FormResize();
}

Qt::Alignment TLedgerForm::sgridDataPrepareCanvas(int col) const
{
    return m_right.contains(col) ? Qt::AlignRight : Qt::AlignLeft;
}

void TLedgerForm::edtgl1DblClick()
{
    // Only a chosen date reloads, so the grid always matches the period shown.
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBukaClick();
}

void TLedgerForm::edtgl2DblClick()
{
    if (ChooseDate(CalendarDialog2, edtgl2))
        bbtnBukaClick();
}

bool TLedgerForm::allowed() const
{
    return Roles::Check(QStringLiteral("FormMain"), m_menu);
}

void TLedgerForm::load(const std::function<KGridRows()> &compute)
{
    // The role is checked on every load, not only when the window opens, so a role taken away
    // later stops further loads.
    if (!allowed())
        return;
    sgridData->clearRows();
    KGridRows rows;
    // The grid was cleared first, so a failed computation leaves only the title row; on success
    // the rows are moved in without a copy.
    if (RunAction([&] { rows = compute(); }))
        sgridData->setRows(std::move(rows));
}

void TLedgerForm::printGrid(TSQLQuery *loaded, const QString &templateFile, const QString &title,
                            const QList<QPair<QString, int>> &fields)
{
    if (!allowed())
        return;
    // A commit elsewhere closed the result: the grid may no longer be what the books say.
    if (!loaded->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
        return;
    }
    RunAction([&] {
        const KGridRows &rows = sgridData->rows();
        // The table is rebuilt from scratch, one record per grid row, with each named field taken
        // from its column's text.
        MemDataset1.Clear();
        for (int r = 0; r < rows.count(); ++r) {
            MemDataset1.Append();
            for (const auto &f : fields)
                MemDataset1.setField(f.first, rows.text(r, f.second));
        }
        KReport *rep = ShopReport::Renew(frReport1, templateFile);
        // If the template, the "memo10" title or the report printer cannot be set, nothing is
        // shown.
        if (!rep || !rep->setText(QStringLiteral("memo10"), title) || !ShopReport::ToReportPrinter(*rep))
            return;
        rep->setDataSource(&MemDataset1);
        rep->ShowReport();
    });
}
