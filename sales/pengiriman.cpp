/*
 * The shipments list window. It loads one day's shipments into a grid whose row 0 holds the column
 * titles; with a search text, it also adds every shipment matching that text. It prints that list
 * as a report, opens the delivery note or surat jalan of the selected row, and opens the editor
 * for a new shipment or a correction. The Shipments functions build the query, the row texts and
 * the report title. bbtnBukaClick records the day and search the grid was loaded with, so the
 * printed title describes the loaded rows rather than the current field text. The report reads the
 * same sqLapPengiriman query that filled the grid.
 */
#include "sales/pengiriman.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/roles.h"
#include "core/shopreport.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/report.h"
#include "sales/notapengiriman.h"
#include "sales/notapengiriman_update.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

TFormPengiriman *FormPengiriman = nullptr;

namespace {

// Column order shared by the titles, the widths, ListRows and the cells read back for a
// correction; colCount sizes the arrays.
enum { colTrx, colKirim, colTgl, colNama, colAlamat, colTelp, colKet, colCount };

// The list's rows for the report: the shipping date printed as a date, the rest as stored.
class ShipmentRows : public KReportDataSource
{
public:
    // Holds the query without owning it; the window keeps this object in m_reportRows while the
    // report uses it.
    explicit ShipmentRows(TSQLQuery *q) : m_q(q) {}
    int rowCount() const override { return m_q->RecordCount(); }
    QStringList fieldNames() const override { return m_q->FieldNames(); }
    QVariant value(int row, const QString &field) const override
    {
        const QVariant v = m_q->Value(row, field);
        // Only tdate, matched case-insensitively, is converted; a null stays null and an
        // unreadable date becomes an empty string.
        if (field.compare(QLatin1String("tdate"), Qt::CaseInsensitive) != 0 || v.isNull())
            return v;
        const QDateTime d = Dates::fromStored(v);
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }

private:
    TSQLQuery *m_q;
};

} // namespace

namespace Shipments {

void LoadList(TSQLQuery *q, const QDate &day, const QString &search)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    // strftime normalises the stored tdate to text, so it compares with the two bounds covering
    // the whole day inclusively, from "yyyy-MM-dd 00:00:00" to "yyyy-MM-dd 23:59:59".
    QString sql = QStringLiteral(" select * from pengiriman  where    ( strftime('%Y-%m-%d %H:%M:%S',tdate) >= ? and "
                                 "     strftime('%Y-%m-%d %H:%M:%S',tdate) <= ?    ) ");
    QVariantList params{day.toString(format) + QStringLiteral(" 00:00:00"), day.toString(format) + QStringLiteral(" 23:59:59")};
    // The search is joined with OR after the day condition, so matching shipments of any day are
    // added to the day's rows. The six placeholders each take the search text, wrapped in % for a
    // substring match.
    if (!search.isEmpty()) {
        sql += QStringLiteral("   or        tnumber like '%'||?||'%' or        nokirim like '%'||?||'%' or "
                              "       namakirim like '%'||?||'%' or        alamatkirim like '%'||?||'%' or "
                              "       telpkirim like '%'||?||'%' or        ketkirim like '%'||?||'%'    ");
        for (int i = 0; i < 6; ++i)
            params << search;
    }
    dmKuvo->OpenQuery(q, sql, params);
}

QList<QStringList> ListRows(TSQLQuery *q)
{
    QList<QStringList> rows;
    // Walks every row from the first and leaves q at its end; the date cell keeps only the date
    // part.
    for (q->First(); !q->Eof(); q->Next()) {
        auto text = [q](const char *name) { return q->FieldByName(QString::fromLatin1(name)).AsString(); };
        rows << QStringList{text("tnumber"),   text("nokirim"),     Dates::ShortText(q->FieldByName(QStringLiteral("tdate")).AsDateTime().date()),
                            text("namakirim"), text("alamatkirim"), text("telpkirim"),
                            text("ketkirim")};
    }
    return rows;
}

QString ListTitle(const QString &dayText, const QString &search)
{
    const QString q = QStringLiteral("\"");
    // With search "AB" the title reads DAFTAR PENGIRIMAN BARANG, Filter Tgl. "<day>" & Data "AB";
    // without a search, only the day follows.
    if (!search.isEmpty())
        return QStringLiteral("DAFTAR PENGIRIMAN BARANG, Filter Tgl. ") + q + dayText + q + QStringLiteral(" & Data ") + q + search + q;
    return QStringLiteral("DAFTAR PENGIRIMAN BARANG, Tanggal ") + dayText;
}

} // namespace Shipments

TFormPengiriman::TFormPengiriman(QWidget *parent)
    : KForm(QStringLiteral("FormPengiriman"), parent)
{
    setWindowTitle(QStringLiteral("Pengiriman"));

    edtgl1 = named(new QLineEdit(this), "edtgl1");
    edtgl1->setReadOnly(true);
    edtgl1->setMaximumWidth(110);
    edCari = named(new QLineEdit(this), "edCari");
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");

    // Starts with one row, the title row, which every reload keeps.
    sgriddata = named(new QTableWidget(1, colCount, this), "sgriddata");
    sgriddata->horizontalHeader()->hide();
    sgriddata->verticalHeader()->hide();
    sgriddata->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgriddata->setSelectionMode(QAbstractItemView::SingleSelection);
    sgriddata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgriddata->setContextMenuPolicy(Qt::CustomContextMenu);
    static const char *titles[colCount] = {"No. Trx.", "No. Kirim", "Tgl. Kirim", "Nama", "Alamat", "Telp.", "Keterangan"};
    for (int c = 0; c < colCount; ++c) {
        auto *it = new QTableWidgetItem(QString::fromLatin1(titles[c]));
        // Title cells are only enabled, not selectable, and bold.
        it->setFlags(Qt::ItemIsEnabled);
        QFont bold = it->font();
        bold.setBold(true);
        it->setFont(bold);
        sgriddata->setItem(0, c, it);
    }

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    MenuTambahBaru = named(PopupMenu1->addAction(QStringLiteral("Tambah Baru")), "MenuTambahBaru");
    MenuKoreksi = named(PopupMenu1->addAction(QStringLiteral("Koreksi")), "MenuKoreksi");
    PopupMenu1->addSeparator();
    MenuPraCetak = named(PopupMenu1->addAction(QStringLiteral("Pra Cetak")), "MenuPraCetak");
    PopupMenuCetak = named(new QMenu(this), "PopupMenuCetak");
    MenuItemPraCetak = named(PopupMenuCetak->addAction(QStringLiteral("Pra Cetak")), "MenuItemPraCetak");
    PopupMenuCetak->addSeparator();
    MenuItemCetakNotaKirim = named(PopupMenuCetak->addAction(QStringLiteral("Cetak Nota Kirim")), "MenuItemCetakNotaKirim");
    MenuItemCetakDokumenSJ =
        named(PopupMenuCetak->addAction(QStringLiteral("Cetak Dokumen Surat Jalan")), "MenuItemCetakDokumenSJ");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this));
    top->addWidget(edtgl1);
    top->addSpacing(10);
    top->addWidget(new QLabel(QStringLiteral("No., Nama, Alamat, Telp, Ket. :"), this));
    top->addWidget(edCari, 1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(sgriddata, 1);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormPengiriman::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormPengiriman::bbtnCetakClick);
    connect(MenuPraCetak, &QAction::triggered, this, &TFormPengiriman::MenuItemPraCetakClick);
    connect(MenuItemPraCetak, &QAction::triggered, this, &TFormPengiriman::MenuItemPraCetakClick);
    connect(MenuItemCetakNotaKirim, &QAction::triggered, this, &TFormPengiriman::sgriddataDblClick);
    connect(MenuItemCetakDokumenSJ, &QAction::triggered, this, &TFormPengiriman::MenuItemCetakDokumenSJClick);
    connect(MenuTambahBaru, &QAction::triggered, this, &TFormPengiriman::MenuTambahBaruClick);
    connect(MenuKoreksi, &QAction::triggered, this, &TFormPengiriman::MenuKoreksiClick);
    connect(sgriddata, &QTableWidget::cellDoubleClicked, this, &TFormPengiriman::sgriddataDblClick);
    // The right-click menu opens at the pointer, mapped from the grid's viewport.
    connect(sgriddata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(sgriddata->viewport()->mapToGlobal(pos)); });
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });

    FormCreate();
}

TFormPengiriman::~TFormPengiriman()
{
    edtgl1->removeEventFilter(this);
}

void TFormPengiriman::FormCreate()
{
    CalendarDialog1 = QDate::currentDate();
    edtgl1->setText(Dates::ShortText(CalendarDialog1));
    sgriddata->setRowCount(1);
    const QFontMetrics fm = fontMetrics();
    // Rows are two pixels taller than the font.
    sgriddata->verticalHeader()->setDefaultSectionSize(fm.height() + 2);
    struct Width
    {
        char sample;
        int count;
    };
    // Widths counted in sample characters, for example 35 'A's for the address and 12 '0's for the
    // date; the window is their sum plus 28 wide and 460 high.
    static const Width widths[colCount] = {{'A', 10}, {'A', 10}, {'0', 12}, {'A', 22}, {'A', 35}, {'A', 15}, {'A', 22}};
    int total = 0;
    for (int c = 0; c < colCount; ++c) {
        const int w = fm.horizontalAdvance(QString(widths[c].count, QLatin1Char(widths[c].sample)));
        sgriddata->setColumnWidth(c, w);
        total += w;
    }
    resize(total + 28, 460);
    edCari->clear();
}

void TFormPengiriman::edtgl1DblClick()
{
    // Picking a date reloads the list at once.
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBuka->click();
}

void TFormPengiriman::bbtnBukaClick()
{
    // The day comes from CalendarDialog1, not from the text of edtgl1.
    const QString search = edCari->text();
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqLapPengiriman;
        Shipments::LoadList(q, CalendarDialog1, search);
        const QList<QStringList> rows = Shipments::ListRows(q);
        // The title row stays; the data rows are resized to the loaded count and refilled.
        sgriddata->setRowCount(1 + int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < colCount; ++c)
                sgriddata->setItem(r + 1, c, new QTableWidgetItem(rows[r].value(c)));
        // Selects the first data row so a correction or a document can be opened at once.
        if (!rows.isEmpty())
            sgriddata->setCurrentCell(1, 0);
        // Recorded only after the query and grid succeed; a failed load keeps the previous values
        // for the report title.
        m_loadedDay = edtgl1->text();
        m_loadedSearch = search;
    });
}

void TFormPengiriman::bbtnCetakClick()
{
    // Opens 150 pixels left of the button and just below it, offset by the window's position.
    PopupMenuCetak->popup(QPoint(bbtnCetak->x() + x() - 150, bbtnCetak->y() + bbtnCetak->height() + y()));
}

void TFormPengiriman::MenuItemPraCetakClick()
{
    Cetak_DataList();
}

void TFormPengiriman::Cetak_DataList()
{
    // Nothing to print until the list has been opened once.
    TSQLQuery *q = dmKuvo ? dmKuvo->sqLapPengiriman : nullptr;
    if (!q || !q->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    RunAction([&] {
        // A new report replaces the previous one before the data source is replaced, so the old
        // report is gone before its old rows object is.
        frReport1 = std::make_unique<KReport>();
        KReport &r = *frReport1;
        // A report that fails to load, or lacks memo23, stops here without being shown.
        if (!ShopReport::Load(r, QStringLiteral("krmrpt.lrf"))
            || !r.setText(QStringLiteral("memo23"), Shipments::ListTitle(m_loadedDay, m_loadedSearch)))
            return;
        m_reportRows = std::make_unique<ShipmentRows>(q);
        r.setDataSource(m_reportRows.get());
        if (!ShopReport::ToReportPrinter(r))
            return;
        r.ShowReport();
    });
}

int TFormPengiriman::selectedRow() const
{
    const int row = sgriddata->currentRow();
    // -1 for the title row or when no data rows are loaded.
    return sgriddata->rowCount() > 1 && row >= 1 ? row : -1;
}

QString TFormPengiriman::cell(int row, int col) const
{
    const QTableWidgetItem *it = sgriddata->item(row, col);
    // A missing cell reads as an empty string.
    return it ? it->text() : QString();
}

void TFormPengiriman::openDocument(bool suratJalan)
{
    const int row = selectedRow();
    // Rows without a shipment number are ignored.
    if (row < 0 || cell(row, colKirim).isEmpty() || !FormNotaPengiriman)
        return;
    const QString number = cell(row, colTrx);
    // The kind label and number are set before opening, so the document window's own button
    // reopens the same sale.
    FormNotaPengiriman->lbOpenNotaSuratJalan->setText(suratJalan ? QStringLiteral("SURATJALAN") : QStringLiteral("NOTAKIRIM"));
    FormNotaPengiriman->edtNumber->setText(number);
    // Mode 0 only shows the document; a false result is ignored.
    RunAction([&] {
        if (suratJalan)
            FormNotaPengiriman->OpenSuratJalan(number, 0);
        else
            FormNotaPengiriman->OpenNota(number, 0);
    });
}

// Both double-click and "Cetak Nota Kirim" show the delivery note; neither prints it.
void TFormPengiriman::sgriddataDblClick()
{
    openDocument(false);
}

void TFormPengiriman::MenuItemCetakDokumenSJClick()
{
    openDocument(true);
}

void TFormPengiriman::MenuTambahBaruClick()
{
    if (!Roles::ManagerOrAdmin() || !FormPengirimanUpdate)
        return;
    TFormPengirimanUpdate *f = FormPengirimanUpdate;
    f->setWindowTitle(QStringLiteral("Kiriman - Baru"));
    // The mode text makes FormShow prepare a fresh shipment.
    f->edOP->setText(QStringLiteral("new"));
    f->ShowModal();
}

void TFormPengiriman::MenuKoreksiClick()
{
    if (!Roles::ManagerOrAdmin() || !FormPengirimanUpdate)
        return;
    const int row = selectedRow();
    // Nothing to correct on the title row or an empty list.
    if (row < 0)
        return; // nothing to correct
    TFormPengirimanUpdate *f = FormPengirimanUpdate;
    f->setWindowTitle(QStringLiteral("Kiriman - Koreksi"));
    f->edOP->setText(QStringLiteral("edit"));
    // The sale number cannot change in a correction.
    f->edtnumber->setReadOnly(true);
    const bool read = RunAction([&] {
        TSQLQuery *q = dmKuvo->sqAll;
        dmKuvo->OpenQuery(q, QStringLiteral("select * from pengiriman where tnumber=? limit 0,1"), {cell(row, colTrx)});
        // The stored date goes to CalendarDialog1, or today when no row matches; if reading fails,
        // the editor does not open.
        f->CalendarDialog1 = q->IsEmpty() ? QDate::currentDate() : q->FieldByName(QStringLiteral("tdate")).AsDateTime().date();
    });
    if (!read)
        return;
    f->edtnumber->setText(cell(row, colTrx));
    f->edNoPengiriman->setText(cell(row, colKirim));
    // The list's short date text goes into edTglKirim, and save parses it back through ReadDate.
    f->edTglKirim->setText(cell(row, colTgl));
    f->edNamaKirim->setText(cell(row, colNama));
    f->edAlamatKirim->setText(cell(row, colAlamat));
    f->edTelpKirim->setText(cell(row, colTelp));
    f->edKetKirim->setText(cell(row, colKet));
    f->ShowModal();
}
