/*
 * Lists the fund rows of a date range from the danaku table, for one book or all, and prints them.
 * Buka checks the dates and the login, then loads the rows into the window's own query m_list and
 * sums the debit and credit columns. The Model reads each cell straight from that query through
 * DanaReport::RowAt. Buka also stores the book, the dates and the title it used. Cetak reopens the
 * data module's shared sqLapDana query with those same stored values and hands it to the report.
 * Any commit in the data module clears m_printable, so a printout cannot show different rows from
 * the grid until Buka is run again.
 */
#include "accounting/dana.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/querymodel.h"
#include "core/roles.h"
#include "core/shopreport.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/report.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

TFormDana *FormDana = nullptr;

namespace {
// The filter entry that adds no book condition to the SQL. Buka accepts it only when the role
// opens the filter.
const QString kSemua = QStringLiteral("SEMUA DANA");

// The window outlives a change of user: someone must be logged in when it loads or prints.
bool loggedIn()
{
    // Both a known role and a non-empty user name are needed; if either is missing, the warning is
    // shown and false is returned.
    if (Roles::IsKnown(Roles::Current()) && !Roles::CurrentUser().isEmpty())
        return true;
    Dialogs::warning(QStringLiteral("Diperlukan pengaturan akses terbatas"));
    return false;
}
} // namespace

// ---- the rows ----

namespace DanaReport {

QStringList Books()
{
    return {kSemua, QStringLiteral("KAS"), QStringLiteral("BANK")};
}

// The range and the book become parameters; only the optional book clause changes the text. Sql
// and Params must agree on whether that clause is present.
QString Sql(const QString &book, bool withDayText)
{
    // The day index (ix_danaku_day) gives the order and the range without sorting years of rows.
    QString sql = withDayText ? QStringLiteral(" select *, strftime('%d-%m-%Y', sdate) as tanggal from danaku ")
                              : QStringLiteral(" select * from danaku ");
    // Comparing date(sdate) makes both ends whole days, so a row at any time on the end date is
    // included.
    sql += QStringLiteral(" where date(sdate) >= ? and date(sdate) <= ? ");
    // With a single book the statement gets a third placeholder, and Params adds the book as the
    // third value to match.
    if (book != kSemua)
        sql += QStringLiteral(" and ttype=? ");
    // danaidx breaks ties within a day, so rows of the same day keep a fixed order between loads.
    return sql + QStringLiteral(" order by date(sdate), danaidx ");
}

QVariantList Params(const QDate &start, const QDate &end, const QString &book)
{
    // ISO dates (YYYY-MM-DD) are the form that date(sdate) yields, so the text comparisons order
    // correctly.
    QVariantList p{start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (book != kSemua)
        p << book;
    return p;
}

Totals Load(TSQLQuery *into, const QDate &start, const QDate &end, const QString &book)
{
    dmKuvo->OpenQuery(into, Sql(book, false), Params(start, end, book));
    const QStringList fields = into->FieldNames();
    const int cDebet = int(fields.indexOf(QStringLiteral("debet")));
    const int cKredit = int(fields.indexOf(QStringLiteral("kredit")));
    Totals t;
    // rows comes from the query and becomes the Model's row count. The loop sums each row's debit
    // and credit.
    t.rows = into->RecordCount();
    for (int i = 0; i < t.rows; ++i) {
        t.debet += into->Value(i, cDebet).toDouble();
        t.kredit += into->Value(i, cKredit).toDouble();
    }
    return t;
}

Row RowAt(TSQLQuery *list, int row)
{
    // The day is read through Dates::fromStored for this row and, when needed, for the row before
    // it.
    auto day = [list](int i) { return Dates::fromStored(list->Value(i, QStringLiteral("sdate"))).date(); };
    Row r;
    r.day = day(row);
    // A row shows its day only when the previous row falls on another day. For days 1, 1, 2 the
    // flags are true, false, true, so the Tanggal column reads "1", blank, "2".
    r.firstOfDay = row == 0 || day(row - 1) != r.day;
    r.name = list->Value(row, QStringLiteral("dananame")).toString();
    r.notes = list->Value(row, QStringLiteral("notes")).toString();
    r.debet = list->Value(row, QStringLiteral("debet")).toDouble();
    r.kredit = list->Value(row, QStringLiteral("kredit")).toDouble();
    r.ref = list->Value(row, QStringLiteral("trxid")).toString();
    r.contact = list->Value(row, QStringLiteral("contactid")).toString();
    return r;
}

QString TotalsLine(double debet, double kredit)
{
    // The difference is debit minus credit, so it comes out negative when credits are larger.
    // Totals of 500 and 200 give a difference of 300.
    return QStringLiteral("Total    debet Rp") + Amount::Format(debet) + QStringLiteral("    kredit Rp")
           + Amount::Format(kredit) + QStringLiteral("    selisih debet-kredit Rp") + Amount::Format(debet - kredit);
}

} // namespace DanaReport

// ---- the grid ----

// Shows the rows of the last load; cells are made only for the rows on screen.
class TFormDana::Model : public QAbstractTableModel
{
public:
    // The model owns no rows. It reads the form's m_list and m_totals, and the form is its QObject
    // parent.
    explicit Model(TFormDana *form) : QAbstractTableModel(form), m_form(form) {}

    // Buka wraps its load between begin and end, so the view never reads the query while it is
    // being reopened.
    void begin() { beginResetModel(); }
    void end() { endResetModel(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The row count comes from the totals of the last successful load, not from the query
        // itself. After a failed load the totals are reset, so the grid shows nothing.
        return parent.isValid() ? 0 : m_form->m_totals.rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : colCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The m_list check covers a window built without a data module, and the row bound covers
        // indexes past the loaded count.
        if (!index.isValid() || index.row() >= rowCount() || !m_form->m_list)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return m_form->sgridDataPrepareCanvas(index.column());
        if (role != Qt::DisplayRole)
            return QVariant();
        // Each displayed cell builds the whole Row again from the query. Only the rows on screen
        // are ever asked for.
        const DanaReport::Row r = DanaReport::RowAt(m_form->m_list, index.row());
        switch (index.column()) {
        // The numbering counts rows from 1 within this load; it does not come from the table.
        case colNo: return QString::number(index.row() + 1);
        case colTanggal: return r.firstOfDay ? Dates::ShortText(r.day) : QString();
        case colNama: return r.name;
        case colKeterangan: return r.notes;
        case colDebet: return Amount::Format(r.debet);
        case colKredit: return Amount::Format(r.kredit);
        case colRef: return r.ref;
        case colKontak: return r.contact;
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The title order follows the column enum, and section is checked against colCount before
        // it is used as an index.
        static const char *titles[] = {"No.", "Tanggal", "Nama", "Keterangan", "Debet", "Kredit", "Ref.", "Kontak ID"};
        if (orientation != Qt::Horizontal || section < 0 || section >= colCount)
            return QVariant();
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(titles[section]);
        if (role == Qt::TextAlignmentRole)
            return m_form->sgridDataPrepareCanvas(section);
        return QVariant();
    }

private:
    TFormDana *m_form;
};

// ---- the window ----

TFormDana::TFormDana(QWidget *parent)
    : KForm(QStringLiteral("FormDana"), parent)
{
    setWindowTitle(QStringLiteral("Dana KAS/BANK"));
    edtgl1 = named(new QLineEdit(this), "edtgl1");
    edtgl2 = named(new QLineEdit(this), "edtgl2");
    for (QLineEdit *e : {edtgl1, edtgl2}) {
        e->setReadOnly(true);
        e->setMaximumWidth(120);
    }
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    OnDoubleClick(edtgl2, [this] { edtgl2DblClick(); });
    cbxdana = named(new QComboBox(this), "cbxdana");
    cbxdana->addItems(DanaReport::Books());
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = named(new QTableView(this), "sgridData");
    lbrekap = named(new QLabel(this), "lbrekap");
    QFont bold = lbrekap->font();
    bold.setBold(true);
    lbrekap->setFont(bold);

    // Without a data module the list stays null, and Buka does nothing.
    if (dmKuvo) {
        // A query of its own, so commits that reopen the data module's shared queries leave the
        // grid's rows in place.
        m_list = new TSQLQuery(dmKuvo, QStringLiteral("sqLapDanaDaftar"));
        // A commit may have changed the rows: the report then asks for a new load.
        connect(dmKuvo, &TdmKuvo::committed, this, [this] { m_printable = false; });
    }
    m_model = new Model(this);
    sgridData->setModel(m_model);
    sgridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgridData->verticalHeader()->hide();
    sgridData->horizontalHeader()->setStretchLastSection(false);
    // One width per column in enum order; the contact column is 0 wide and is also hidden below.
    const int widths[] = {50, 90, 110, 260, 110, 110, 110, 0};
    for (int c = 0; c < colCount; ++c)
        sgridData->setColumnWidth(c, widths[c]);
    // The contact id travels with the row but is not shown.
    sgridData->setColumnHidden(colKontak, true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this));
    top->addWidget(edtgl1);
    top->addWidget(new QLabel(QStringLiteral("s/d "), this));
    top->addWidget(edtgl2);
    top->addWidget(cbxdana);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    top->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(lbrekap);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormDana::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormDana::bbtnCetakClick);

    FormCreate();
    resize(900, 560);
}

TFormDana::~TFormDana()
{
    for (QLineEdit *e : {edtgl1, edtgl2})
        e->removeEventFilter(this);
    // frReport1 is a raw pointer that ShopReport::Renew may replace when printing, so the window
    // deletes whichever one it holds last.
    delete frReport1;
    // m_list is a QPointer, so it is already null if the data module has destroyed the query.
    delete m_list.data();
}

void TFormDana::FormCreate()
{
    // Both dates start on today. Nothing is loaded until Buka.
    CalendarDialog1 = CalendarDialog2 = QDate::currentDate();
    showDates();
    lbrekap->clear();
    // Rows are one text line plus 2 pixels high.
    sgridData->verticalHeader()->setDefaultSectionSize(sgridData->fontMetrics().height() + 2);
}

void TFormDana::FormShow()
{
    // Placement only: the list stays as it was until it is loaded again.
    CentreOnScreen();
}

void TFormDana::showDates()
{
    edtgl1->setText(Dates::ShortText(CalendarDialog1));
    edtgl2->setText(Dates::ShortText(CalendarDialog2));
}

void TFormDana::edtgl1DblClick()
{
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBukaClick();
}

void TFormDana::edtgl2DblClick()
{
    if (ChooseDate(CalendarDialog2, edtgl2))
        bbtnBukaClick();
}

QString TFormDana::allowedBook() const
{
    const QString book = cbxdana->currentText();
    // Both the role permission and a book from the fixed list are needed. Otherwise only KAS is
    // listed, whatever the combo box shows.
    if (Roles::Permits(objectName(), cbxdana->objectName(), Roles::Current()) && DanaReport::Books().contains(book))
        return book;
    return QStringLiteral("KAS");
}

void TFormDana::bbtnBukaClick()
{
    // Equal dates are accepted and list a single day.
    if (CalendarDialog1 > CalendarDialog2) {
        Dialogs::warning(QStringLiteral("Tanggal awal harus lebih kecil dari tanggal akhir"));
        return;
    }
    if (!loggedIn() || !m_list)
        return;
    const QString book = allowedBook();
    // The view is told to reset before the query reopens, and is released only after the totals
    // are set.
    m_model->begin();
    DanaReport::Totals totals;
    const bool ok = RunAction([&] { totals = DanaReport::Load(m_list, CalendarDialog1, CalendarDialog2, book); });
    // If the load fails, the totals are cleared, so the grid shows no rows and the totals line is
    // blank.
    m_totals = ok ? totals : DanaReport::Totals();
    m_model->end();
    m_printable = ok;
    lbrekap->setText(ok ? DanaReport::TotalsLine(m_totals.debet, m_totals.kredit) : QString());
    // The book, dates and title are saved here, so Cetak prints what was loaded even if the fields
    // change afterwards. m_printable keeps a failed load from being printed.
    m_loadedBook = book;
    m_loadedStart = CalendarDialog1;
    m_loadedEnd = CalendarDialog2;
    m_loadedTitle = QStringLiteral("LAPORAN DANA ") + book + QStringLiteral(", Tanggal ") + edtgl1->text()
                    + QStringLiteral(" s/d ") + edtgl2->text();
}

void TFormDana::bbtnCetakClick()
{
    // Printing needs a successful Buka with no commit since then.
    if (!m_printable || !dmKuvo) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    if (!loggedIn())
        return;
    RunAction([this] {
        // Nothing was committed since the load: these are the rows the grid shows.
        TSQLQuery *q = dmKuvo->sqLapDana;
        // The shared query is reopened with the saved book and dates, this time with the "tanggal"
        // day text that the report layout uses.
        dmKuvo->OpenQuery(q, DanaReport::Sql(m_loadedBook, true), DanaReport::Params(m_loadedStart, m_loadedEnd, m_loadedBook));
        // Renew may replace frReport1. A null result, or a memo the layout cannot set, ends the
        // print quietly.
        KReport *r = ShopReport::Renew(frReport1, QStringLiteral("dnarpt.lrf"));
        const bool ok = r && r->setText(QStringLiteral("memo4"), m_loadedTitle)
                        && r->setText(QStringLiteral("memo12"), lbrekap->text());
        if (!ok)
            return;
        // Printed on the printer last chosen: this report does not switch.
        r->setDataSource(std::make_unique<QueryRows>(q));
        r->ShowReport();
    });
}

int TFormDana::sgridDataPrepareCanvas(int column) const
{
    // Debit and credit are right-aligned and everything else left-aligned; every cell is
    // vertically centred.
    const Qt::Alignment h = column == colDebet || column == colKredit ? Qt::AlignRight : Qt::AlignLeft;
    return int(h | Qt::AlignVCenter);
}
