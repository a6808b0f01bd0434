/*
 * Lists one day's sales, optionally narrowed to hours, a cashier and a payment type, with totals
 * per payment type, and lets a permitted user cancel a sale. The DailySales functions do the work:
 * Range turns the typed day and hours into a start and an end, Load runs the query into rows, Sum
 * totals them, and HasJournal and CancelSale serve cancelling. The form builds its widgets in a
 * fixed order, reads the filter from them, loads through sqLapJualHarian and draws rows below a
 * title row. It prints from that same query only while the query still holds this window's result.
 */
#include "sales/laporanpenjualan.h"

#include "accounting/unpost.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/querymodel.h"
#include "core/roles.h"
#include "core/shopreport.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/report.h"
#include "sales/notatransaksi.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QVBoxLayout>
#include <stdexcept>

TFormLaporanPenjualan *FormLaporanPenjualan = nullptr;

namespace {

// The form and menu item names under which the cancel permission is checked, both by the menu
// handler and inside CancelSale.
const QString kForm = QStringLiteral("FormLaporanPenjualan");
const QString kCancel = QStringLiteral("MenuBatalkanTransaksi");
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss"); // as strftime('%Y-%m-%d %H:%M:%S') writes it

[[noreturn]] void notADateTime(const QString &text)
{
    // The error is thrown, not returned, so a bad day or hour stops the load in progress before
    // any query runs.
    throw std::runtime_error(QStringLiteral("\"%1\" is not a valid date and time").arg(text).toStdString());
}

// "h:m:s", each part one or two digits.
QTime parseTime(const QString &text)
{
    // Example: "9:5:00" splits into three parts and gives 09:05:00, while "9:05" gives two parts
    // and fails.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return {};
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        // With at most two characters, a digit at both ends means every character is a digit, so
        // "1a" or "+1" fail.
        if (p.isEmpty() || p.size() > 2 || !p.at(0).isDigit() || !p.back().isDigit())
            return {};
        v[i] = p.toInt();
    }
    // QTime rejects parts out of range, so "24:00:00" or "12:60:00" give an invalid time, which
    // dayAt reports.
    return QTime(v[0], v[1], v[2]);
}

QDateTime dayAt(const QString &dayText, const QString &hour, const QString &seconds)
{
    // This text only feeds the error message; the day and the time are parsed apart.
    const QString text = dayText + QLatin1Char(' ') + hour + seconds;
    const QDate d = Dates::FromShortText(dayText);
    const QTime t = parseTime(hour + seconds);
    if (!d.isValid() || !t.isValid())
        notADateTime(text);
    return QDateTime(d, t);
}

QString dayText(const QDate &d)
{
    return Dates::ShortText(d);
}

} // namespace

namespace DailySales {

std::pair<QDateTime, QDateTime> Range(const QString &dayText, const QString &fromHour, const QString &toHour)
{
    // The start takes second 0 and the end second 59, so the last minute counts whole. Hours 08:00
    // to 17:30 give 08:00:00 to 17:30:59.
    return {dayAt(dayText, fromHour, QStringLiteral(":00")), dayAt(dayText, toHour, QStringLiteral(":59"))};
}

QList<Row> Load(TSQLQuery *q, const Filter &f)
{
    // The report's arithmetic is SQLite's as written (whole prices divide as integers). The
    // rowid list only lets the date index find the day, stored as a Julian number or as text
    // (without it every sale of the history is read); the exact comparison on the written form
    // decides.
    QString sql = QStringLiteral(
        "select t.tnumber, t.tdate, t.operator, t.ttype, t.tdiscount, sum(i.qty) as qty, "
        "sum((i.price*i.qty)-(i.price*i.qty*i.discount/100)) as subtotalprice, "
        "sum((i.price*i.qty)-(i.price*i.qty*i.discount/100)) - t.tdiscount as total "
        "from transact_hdr t, transact_item i where t.tnumber=i.tnumber "
        "and t.rowid in (select rowid from transact_hdr where tdate>=? and tdate<=? "
        "union all select rowid from transact_hdr where tdate>=? and tdate<?) "
        "and strftime('%Y-%m-%d %H:%M:%S',t.tdate)>=? and strftime('%Y-%m-%d %H:%M:%S',t.tdate)<=? ");
    // Bound in placeholder order. First come the Julian bounds, widened by a second each way for
    // numeric dates, then the start day and the day after the end day for text dates, then the
    // exact stamps. The operator and the type are appended after these six.
    QVariantList params = {Dates::toJulian(f.start.addSecs(-1)), Dates::toJulian(f.end.addSecs(1)),
                           f.start.date().toString(Qt::ISODate), f.end.date().addDays(1).toString(Qt::ISODate),
                           f.start.toString(kStamp), f.end.toString(kStamp)};
    // An empty cashier or an empty type adds no condition, so every cashier or every type is
    // listed.
    if (!f.operatorName.isEmpty()) {
        sql += QStringLiteral(" and t.operator=? ");
        params << f.operatorName;
    }
    if (!f.type.isEmpty()) {
        sql += QStringLiteral(" and t.ttype=? ");
        params << f.type;
    }
    // The inner join gives one row per sale, so a sale with no item rows is not listed. Worked
    // line: price 1000, qty 3, discount 10 gives 3000 - 300 = 2700. Price 999, qty 1, discount 10
    // gives 999 - 99 = 900, because 9990/100 truncates.
    sql += QStringLiteral(" group by t.tnumber  order by t.tdate, t.tnumber ");
    dmKuvo->OpenQuery(q, sql, params);

    QList<Row> rows;
    rows.reserve(q->RecordCount());
    for (q->First(); !q->Eof(); q->Next()) {
        Row r;
        r.number = q->FieldByName(QStringLiteral("tnumber")).AsString();
        r.date = q->FieldByName(QStringLiteral("tdate")).AsDateTime();
        r.operatorName = q->FieldByName(QStringLiteral("operator")).AsString();
        r.type = q->FieldByName(QStringLiteral("ttype")).AsString();
        r.discount = q->FieldByName(QStringLiteral("tdiscount")).AsFloat();
        r.qty = q->FieldByName(QStringLiteral("qty")).AsInteger();
        r.subtotal = q->FieldByName(QStringLiteral("subtotalprice")).AsFloat();
        r.total = q->FieldByName(QStringLiteral("total")).AsFloat();
        rows << r;
    }
    // Back to the first record after the loop left the cursor at the end; CETAK_LAPORAN later
    // prints from this same query.
    q->First();
    return rows;
}

Totals Sum(const QList<Row> &rows)
{
    Totals t;
    for (const Row &r : rows) {
        ++t.count;
        t.qty += r.qty;
        // Every row counts and adds its quantity, but only TUNAI, BANK and TERMIN totals reach a
        // money sum. A sale of any other type adds to none of the three.
        if (r.type == QLatin1String("TUNAI"))
            t.tunai += r.total;
        else if (r.type == QLatin1String("BANK"))
            t.bank += r.total;
        else if (r.type == QLatin1String("TERMIN"))
            t.termin += r.total;
    }
    return t;
}

bool HasJournal(const QString &number)
{
    TSQLQuery *q = dmKuvo->sqAll3;
    // Any journal header that refers to the number counts. The result stays on sqAll3, which
    // CancelSale then reuses for its updates.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from journal_hdr where docref_no=? "), {number});
    return !q->IsEmpty();
}

void CancelSale(const QString &number, const QString &reason)
{
    // Checked here as well as in the menu handler, so no caller can cancel without the role. An
    // empty user fails at once.
    if (Roles::CurrentUser().isEmpty() || !Roles::Permits(kForm, kCancel, Roles::Current()))
        throw std::runtime_error("Hak akses terbatas, pilihan menu dihentikan");
    TSQLQuery *q = dmKuvo->sqAll3;
    // Every write below comes before commit, so an exception from any step leaves commit
    // unreached.
    WriteGuard g;
    // The books first: they tell the sale's own fund row by the header as it was saved.
    Posting::UnpostSale(number, reason);
    dmKuvo->ExecQuery(q, QStringLiteral("update transact_hdr set tdiscount=0, tpayment=0, tnotes=? where tnumber=?"),
                      {reason, number});
    // The item rows are kept with zero amounts, so the sale still appears in the daily list, with
    // total 0.
    dmKuvo->ExecQuery(q, QStringLiteral("update transact_item set qty=0, price=0, discount=0, pricehpp=0 where tnumber=?"),
                      {number});
    // The delivery's name, address and phone are blanked, and its note takes the reason.
    dmKuvo->ExecQuery(q,
                      QStringLiteral("update pengiriman set namakirim='', alamatkirim='', telpkirim='', ketkirim=? "
                                     "where tnumber=?"),
                      {reason, number});
    g.commit();
}

} // namespace DailySales

TFormLaporanPenjualan::TFormLaporanPenjualan(QWidget *parent)
    : KForm(kForm, parent)
{
    setWindowTitle(QStringLiteral("Penjualan Harian"));
    // The order matters: layOut and connectHandlers use widgets the build steps create, and setDay
    // needs edtgl1 and CalendarDialog1.
    buildFilter();
    buildGrid();
    buildTotals();
    buildMenus();
    layOut();
    connectHandlers();
    setDay(QDate::currentDate());
}

QLineEdit *TFormLaporanPenjualan::fixedEdit(const char *name, int width, bool readOnly)
{
    auto *e = named(new QLineEdit(this), name);
    e->setFixedWidth(width);
    e->setReadOnly(readOnly);
    return e;
}

QLabel *TFormLaporanPenjualan::buddyLabel(const QString &caption, QLineEdit *buddy)
{
    auto *l = new QLabel(caption, this);
    l->setBuddy(buddy);
    return l;
}

void TFormLaporanPenjualan::buildFilter()
{
    // The day field is read-only. It changes only through the calendar, by double-click or from
    // the menu, and each change reloads.
    edtgl1 = fixedEdit("edtgl1", 100, true);
    edJam1 = fixedEdit("edJam1", 50, false);
    edJam2 = fixedEdit("edJam2", 50, false);
    edOPKasir = fixedEdit("edOPKasir", 140, false);
    // Typed or pasted alike: five characters of a time, thirty of an operator's name in capitals.
    for (QLineEdit *e : {edJam1, edJam2})
        Field::Text(e, Field::FromKeyPress([this](QChar &k) { edJam1KeyPress(k); }), 5);
    Field::Text(edOPKasir, Field::Printable(), 30, Field::Always());
    edJam1->setText(QStringLiteral("00:00"));
    edJam2->setText(QStringLiteral("23:59"));
    CalendarDialog1 = named(new QDateEdit(this), "CalendarDialog1");
    // A hidden date editor keeps the chosen day as a QDate, so the calendar next opens on it.
    CalendarDialog1->hide();

    rbtnSemuaDana = named(new QRadioButton(QStringLiteral("Semua Dana"), this), "rbtnSemuaDana");
    rbtnDanaTunai = named(new QRadioButton(QStringLiteral("Tunai"), this), "rbtnDanaTunai");
    rbtnBank = named(new QRadioButton(QStringLiteral("Bank"), this), "rbtnBank");
    rbtnTermin = named(new QRadioButton(QStringLiteral("Termin"), this), "rbtnTermin");
    // With Semua Dana checked the filter gets no type, so every payment type is listed.
    rbtnSemuaDana->setChecked(true);
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
}

void TFormLaporanPenjualan::buildGrid()
{
    sgridData = named(new QTableWidget(this), "sgridData");
    sgridData->setColumnCount(colCount);
    // Both headers are hidden, so row 0 holds the titles as ordinary items. Data rows start at row
    // 1, which showRows and currentNumber rely on.
    sgridData->setRowCount(1);
    sgridData->horizontalHeader()->hide();
    sgridData->verticalHeader()->hide();
    sgridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgridData->setSelectionMode(QAbstractItemView::SingleSelection);
    sgridData->setContextMenuPolicy(Qt::CustomContextMenu);
    sgridData->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 2);
    static const char *titles[colCount] = {"Tanggal", "Nomor", "Jml. Item", "Sub Total (Rp)", "Diskon (Rp)",
                                           "Total (Rp)", "Bayar", "OP / Kasir", "Jam"};
    static const int widths[colCount] = {0, 110, 70, 120, 100, 120, 70, 120, 60};
    for (int c = 0; c < colCount; ++c) {
        auto *it = new QTableWidgetItem(QString::fromLatin1(titles[c]));
        // Title cells are enabled but can be neither selected nor edited.
        it->setFlags(Qt::ItemIsEnabled);
        sgridData->setItem(0, c, it);
        sgridData->setColumnWidth(c, widths[c]);
    }
    // The day column is hidden as well as zero-wide, since the list covers a single day.
    sgridData->setColumnHidden(colTanggal, true);
}

void TFormLaporanPenjualan::buildTotals()
{
    edJmlTrx = fixedEdit("edJmlTrx", 60, false);
    edTotalItem = fixedEdit("edTotalItem", 80, true);
    edTotalTunai = fixedEdit("edTotalTunai", 120, true);
    edTotalBank = fixedEdit("edTotalBank", 120, true);
    edTotalTermin = fixedEdit("edTotalTermin", 120, true);
    for (QLineEdit *e : {edJmlTrx, edTotalItem, edTotalTunai, edTotalBank, edTotalTermin})
        e->setAlignment(Qt::AlignRight);
    // A hidden label used as a once-only flag: its text turns from noopen to opened after the
    // first automatic load in FormShow.
    noopen = named(new QLabel(QStringLiteral("noopen"), this), "noopen");
    noopen->hide();
}

void TFormLaporanPenjualan::buildMenus()
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        return a;
    };
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    MenuPilihTanggal = action(PopupMenu1, "MenuPilihTanggal", QStringLiteral("Pilih Tanggal"));
    PopupMenu1->addSeparator();
    MenuCetak = action(PopupMenu1, "MenuCetak", QStringLiteral("Cetak"));
    PopupMenu1->addSeparator();
    MenuTampilNota = action(PopupMenu1, "MenuTampilNota", QStringLiteral("Tampilkan Nota"));
    MenuTampilInvoice = action(PopupMenu1, "MenuTampilInvoice", QStringLiteral("Tampilkan Dokumen Invoice"));
    PopupMenu1->addSeparator();
    MenuBatalkanTransaksi = action(PopupMenu1, "MenuBatalkanTransaksi", QStringLiteral("Batalkan Transaksi"));
    PopupMenuCetak = named(new QMenu(this), "PopupMenuCetak");
    MenuCetakLaporan = action(PopupMenuCetak, "MenuCetakLaporan", QStringLiteral("Cetak"));
    PopupMenuCetak->addSeparator();
    MenuCetakTampilNota = action(PopupMenuCetak, "MenuCetakTampilNota", QStringLiteral("Tampilkan Nota"));
    MenuCetakTampilInvoice = action(PopupMenuCetak, "MenuCetakTampilInvoice", QStringLiteral("Tampilkan Dokumen Invoice"));
    // Nobody may cancel until a login says otherwise.
    MenuBatalkanTransaksi->setEnabled(false);
}

void TFormLaporanPenjualan::layOut()
{
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(buddyLabel(QStringLiteral("Tanggal :"), edtgl1));
    top->addWidget(edtgl1);
    top->addSpacing(8);
    top->addWidget(buddyLabel(QStringLiteral("Jam :"), edJam1));
    top->addWidget(edJam1);
    top->addWidget(buddyLabel(QStringLiteral("s/d "), edJam2));
    top->addWidget(edJam2);
    top->addSpacing(8);
    top->addWidget(buddyLabel(QStringLiteral("OP/Kasir :"), edOPKasir));
    top->addWidget(edOPKasir);
    top->addStretch(1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    lay->addLayout(top);
    auto *radios = new QHBoxLayout;
    for (QRadioButton *r : {rbtnSemuaDana, rbtnDanaTunai, rbtnBank, rbtnTermin})
        radios->addWidget(r);
    radios->addStretch(1);
    lay->addLayout(radios);
    lay->addWidget(sgridData, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buddyLabel(QStringLiteral("Trx.:"), edJmlTrx));
    bottom->addWidget(edJmlTrx);
    bottom->addWidget(buddyLabel(QStringLiteral("Item :"), edTotalItem));
    bottom->addWidget(edTotalItem);
    bottom->addStretch(1);
    bottom->addWidget(buddyLabel(QStringLiteral("TUNAI : "), edTotalTunai));
    bottom->addWidget(edTotalTunai);
    bottom->addWidget(buddyLabel(QStringLiteral("BANK :"), edTotalBank));
    bottom->addWidget(edTotalBank);
    bottom->addWidget(buddyLabel(QStringLiteral("TERMIN :"), edTotalTermin));
    bottom->addWidget(edTotalTermin);
    lay->addLayout(bottom);
    resize(860, 560);
}

void TFormLaporanPenjualan::connectHandlers()
{
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormLaporanPenjualan::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormLaporanPenjualan::bbtnCetakClick);
    // A click on any fund choice reloads at once with the new type.
    for (QRadioButton *r : {rbtnSemuaDana, rbtnDanaTunai, rbtnBank, rbtnTermin})
        connect(r, &QRadioButton::clicked, this, &TFormLaporanPenjualan::bbtnBukaClick);
    connect(sgridData, &QTableWidget::cellDoubleClicked, this, &TFormLaporanPenjualan::sgridDataDblClick);
    // The menu opens where the right click landed, mapped from the grid's viewport to screen
    // coordinates.
    connect(sgridData, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(sgridData->viewport()->mapToGlobal(p)); });
    connect(MenuPilihTanggal, &QAction::triggered, this, &TFormLaporanPenjualan::edtgl1DblClick);
    connect(MenuCetak, &QAction::triggered, this, &TFormLaporanPenjualan::bbtnCetakClick);
    connect(MenuTampilNota, &QAction::triggered, this, &TFormLaporanPenjualan::sgridDataDblClick);
    connect(MenuTampilInvoice, &QAction::triggered, this, &TFormLaporanPenjualan::MenuTampilInvoiceClick);
    connect(MenuBatalkanTransaksi, &QAction::triggered, this, &TFormLaporanPenjualan::MenuBatalkanTransaksiClick);
    connect(MenuCetakLaporan, &QAction::triggered, this, &TFormLaporanPenjualan::CETAK_LAPORAN);
    connect(MenuCetakTampilNota, &QAction::triggered, this, &TFormLaporanPenjualan::sgridDataDblClick);
    connect(MenuCetakTampilInvoice, &QAction::triggered, this, &TFormLaporanPenjualan::MenuTampilInvoiceClick);
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
}

TFormLaporanPenjualan::~TFormLaporanPenjualan()
{
    delete frReport1;
}

void TFormLaporanPenjualan::setDay(const QDate &d)
{
    CalendarDialog1->setDate(d);
    // The calendar's date and the visible text are set together; the filter reads the text.
    edtgl1->setText(dayText(d));
}

DailySales::Filter TFormLaporanPenjualan::CurrentFilter() const
{
    DailySales::Filter f;
    // Range throws on a bad day or hour, so bad input never yields a filter.
    std::tie(f.start, f.end) = DailySales::Range(edtgl1->text(), edJam1->text(), edJam2->text());
    f.operatorName = edOPKasir->text();
    if (rbtnDanaTunai->isChecked())
        f.type = QStringLiteral("TUNAI");
    else if (rbtnBank->isChecked())
        f.type = QStringLiteral("BANK");
    else if (rbtnTermin->isChecked())
        f.type = QStringLiteral("TERMIN");
    return f;
}

bool TFormLaporanPenjualan::Loaded() const
{
    // Both are needed: the flag drops when the shared query's result changes, and the query may
    // have been closed.
    return m_loaded && dmKuvo && dmKuvo->sqLapJualHarian->Active();
}

void TFormLaporanPenjualan::load()
{
    const DailySales::Filter f = CurrentFilter(); // a bad hour stops here, the list untouched
    TSQLQuery *q = dmKuvo->sqLapJualHarian;
    if (!m_watching) {
        // The query is shared with the sales histories, and a commit closes it: any change of
        // its result after this window's load means the result is no longer this window's.
        connect(q, &TSQLQuery::resultChanged, this, [this] { m_loaded = false; });
        m_watching = true;
    }
    // The flag is cleared before loading and set only after Load returns. A throw, or a change
    // signal raised by the load itself, therefore leaves the right value.
    m_loaded = false;
    const QList<DailySales::Row> rows = DailySales::Load(q, f);
    m_loaded = true;
    showRows(rows);
}

void TFormLaporanPenjualan::showRows(const QList<DailySales::Row> &rows)
{
    // Shrinking to the title row first drops every old data row before the new count is set.
    sgridData->setRowCount(1);
    sgridData->setRowCount(1 + int(rows.size()));
    const QLocale loc;
    auto cell = [this](int row, int col, const QString &text, bool right) {
        auto *it = new QTableWidgetItem(text);
        it->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        sgridData->setItem(row, col, it);
    };
    QDate shownDay;
    for (int i = 0; i < rows.size(); ++i) {
        const DailySales::Row &r = rows[i];
        const int row = i + 1;
        const QDate day = r.date.date();
        // The day is written only on the first row of each day. The column is hidden on screen.
        cell(row, colTanggal, day != shownDay ? dayText(day) : QString(), false);
        shownDay = day;
        cell(row, colNomor, r.number, false);
        cell(row, colJml, QString::number(r.qty), true);
        cell(row, colSubTotal, Amount::Format(r.subtotal), true);
        cell(row, colDiskon, Amount::Format(r.discount), true);
        cell(row, colTotal, Amount::Format(r.total), true);
        cell(row, colBayar, r.type, false);
        cell(row, colOperator, r.operatorName, false);
        cell(row, colJam, r.date.toString(QStringLiteral("HH:mm")), false);
    }
    const DailySales::Totals t = DailySales::Sum(rows);
    edJmlTrx->setText(Amount::Format(t.count));
    edTotalItem->setText(Amount::Format(double(t.qty)));
    edTotalTunai->setText(Amount::Format(t.tunai));
    edTotalBank->setText(Amount::Format(t.bank));
    edTotalTermin->setText(Amount::Format(t.termin));
}

void TFormLaporanPenjualan::bbtnBukaClick()
{
    // RunAction reports whatever load throws, such as a bad hour, and the grid keeps its old rows.
    RunAction([this] { load(); });
}

void TFormLaporanPenjualan::FormShow()
{
    // Only the first show loads by itself; later shows keep whatever the list holds.
    if (noopen->text() == QLatin1String("noopen")) {
        bbtnBukaClick();
        noopen->setText(QStringLiteral("opened"));
    }
    const QString role = Roles::Current();
    // Only the roles ADM and MAN may change the hours and the cashier. For other roles these
    // fields keep their values but cannot be edited.
    const bool free = role == QLatin1String("ADM") || role == QLatin1String("MAN");
    for (QLineEdit *e : {edJam1, edJam2, edOPKasir})
        e->setEnabled(free);
}

void TFormLaporanPenjualan::bbtnCetakClick()
{
    const QPoint at = bbtnCetak->mapTo(this, QPoint(0, 0));
    // The print menu opens under the button, shifted 150 pixels to the left.
    PopupMenuCetak->popup(mapToGlobal(QPoint(at.x() - 150, at.y() + bbtnCetak->height())));
}

void TFormLaporanPenjualan::CETAK_LAPORAN()
{
    // The print reads sqLapJualHarian directly, so it needs the result this window loaded. After
    // another window's load or a commit, Loaded is false.
    if (!Loaded()) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    RunAction([this] {
        // A null report ends the print without a message.
        KReport *r = ShopReport::Renew(frReport1, QStringLiteral("jrpt_hrn.lrf"));
        if (!r)
            return;
        // The hours join the title only when they narrow the day: 00:00 to 23:59 adds nothing, and
        // 08:00 to 12:00 adds " JAM 08:00 s/d 12:00".
        const bool wholeDay = edJam1->text() == QLatin1String("00:00") && edJam2->text() == QLatin1String("23:59");
        const QString hours = wholeDay ? QString() : QStringLiteral(" JAM ") + edJam1->text() + QStringLiteral(" s/d ") + edJam2->text();
        const QString op = edOPKasir->text().isEmpty() ? QString() : QStringLiteral(" KASIR ") + edOPKasir->text();
        const QString crlf = QStringLiteral("\r\n");
        // The && stops at the first setText that gives false, and the print is then abandoned.
        const bool ok = r->setText(QStringLiteral("memo23"),
                         QStringLiteral("LAPORAN PENJUALAN HARIAN TANGGAL ") + edtgl1->text() + QLatin1Char(' ') + hours + op)
            && r->setText(QStringLiteral("memo18"),
                         QStringLiteral("JUMLAH ITEM PENJUALAN: ") + edTotalItem->text() + crlf
                             + QStringLiteral("JUMLAH DANA DITERIMA TUNAI: Rp") + edTotalTunai->text() + crlf
                             + QStringLiteral("JUMLAH DANA DITERIMA DI BANK: Rp") + edTotalBank->text() + crlf
                             + QStringLiteral("JUMLAH DANA DITERIMA SBG. TERMIN/PIUTANG: Rp") + edTotalTermin->text());
        if (!ok)
            return;
        r->setDataSource(std::make_unique<QueryRows>(dmKuvo->sqLapJualHarian));
        // A false from ToReportPrinter ends the print before the report is shown.
        if (!ShopReport::ToReportPrinter(*r))
            return;
        r->ShowReport();
    });
}

QString TFormLaporanPenjualan::currentNumber() const
{
    const int row = sgridData->currentRow();
    // Fewer than two rows means only the titles are there, and row 0, the title row, is never a
    // sale.
    if (sgridData->rowCount() < 2 || row < 1)
        return {};
    const QTableWidgetItem *it = sgridData->item(row, colNomor);
    return it ? it->text() : QString();
}

void TFormLaporanPenjualan::showDocument(bool invoice)
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    RunAction([&] {
        // The number goes into the receipt window's field before it opens. The invoice flag picks
        // the invoice document over the receipt.
        FormNotaTransaksi->edtNumber->setText(number);
        if (invoice)
            FormNotaTransaksi->OpenInvoice(number, 0);
        else
            FormNotaTransaksi->OpenNota(number, 0);
    });
}

void TFormLaporanPenjualan::sgridDataDblClick()
{
    showDocument(false);
}

void TFormLaporanPenjualan::MenuTampilInvoiceClick()
{
    showDocument(true);
}

void TFormLaporanPenjualan::edtgl1DblClick()
{
    // An empty result means the calendar closed without a choice, and nothing changes.
    const auto d = Dialogs::calendar(CalendarDialog1->date());
    if (!d)
        return;
    setDay(*d);
    // Picking a day reloads the list for it at once.
    bbtnBukaClick();
}

void TFormLaporanPenjualan::MenuBatalkanTransaksiClick()
{
    // An empty user or a missing permission stops here with a warning, before anything is asked.
    if (Roles::CurrentUser().isEmpty() || !Roles::Permits(kForm, kCancel, Roles::Current())) {
        Dialogs::warning(QStringLiteral("Hak akses terbatas, pilihan menu dihentikan"));
        return;
    }
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    // A cancelled dialog gives an empty reason.
    QString reason = Dialogs::input(QStringLiteral("Pembatalan Transaksi"),
                                    QStringLiteral("Tuliskan alasan pembatalan transaksi nomor ") + number, QString())
                         .value_or(QString());
    // Upper-casing follows the capital-entry setting and happens before the length is checked.
    if (FormAppSeting->cbxCapitalEntri->isChecked())
        reason = reason.toUpper();
    // An empty reason or one character ends quietly; two or three characters warn that the reason
    // must be explained. Example: "x" ends, "ok" warns and "test" goes on.
    if (reason.size() <= 1)
        return;
    if (reason.size() < 4) {
        Dialogs::warning(QStringLiteral("Keterangan pembatalan transaksi harus dijelaskan"));
        return;
    }
    RunAction([&] {
        const QString noLink =
            QStringLiteral("Tidak dapat melakukan pembatalan transaksi, catatan pembukuan atau link data tidak mendukung");
        // Only a sale with journal entries can be cancelled, since CancelSale begins by undoing
        // its postings.
        if (!DailySales::HasJournal(number)) {
            Dialogs::warning(noLink);
            return;
        }
        if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                     QStringLiteral("Apakah akan membatalkan transaksi nomor ") + number + QLatin1Char('?')))
            return;
        // The copy of the receipt as it stood comes first; without the sale there is nothing to cancel.
        if (!FormNotaTransaksi->OpenNota(number, 2)) {
            Dialogs::warning(noLink);
            return;
        }
        // A throw from CancelSale, such as a missing permission, is reported by RunAction and
        // skips the success message.
        DailySales::CancelSale(number, reason);
        Dialogs::info(QStringLiteral("Transaksi berhasil dibatalkan dengan koreksi nilai=NOL."));
    });
}

void TFormLaporanPenjualan::edJam1KeyPress(QChar &key)
{
    // Digits, colon, backspace and tab pass, and any other key becomes a null character. The shape
    // of the time is checked only when the filter is built, so "9:5" is accepted and read as
    // 09:05.
    const char16_t c = key.unicode();
    if (!(c >= u'0' && c <= u'9') && c != u':' && c != u'\b' && c != u'\t')
        key = QChar();
}
