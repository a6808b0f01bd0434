/*
 * Builds the "Stok" report, which lists every active stocked product with the sum of its stock
 * movements, the sum of its sold quantities and the stock left. StockReport::Load reads products
 * and per-item sums as two code-ordered queries and merges them with a forward-only cursor, using
 * a comparison that matches SQLite's text order. It also accumulates cost and selling-price totals
 * that TotalsCaption formats. FilterClause and FilterParams supply the item filter that the stock
 * change report reuses. The form keeps its last Result behind a shared pointer, which feeds both
 * the grid and the print data source.
 */
#include "inventory/laporanstock.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/shopreport.h"
#include "core/softdelete.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "platform/stringgrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>

// The window's shared instance; it starts null and is not set in this file.
TFormLaporanStock *FormLaporanStock = nullptr;

namespace StockReport {

QString FilterClause()
{
    // There are two placeholders: an exact code and a description containing the text. The
    // backslash is declared as the LIKE escape character so FilterParams can quote wildcards.
    return QStringLiteral(" and (g.goodsid=? or g.description like '%'||?||'%' escape '\\') ");
}

QVariantList FilterParams(const QString &filter)
{
    QString pattern = filter;
    // Backslashes are escaped first, so the escapes added for "%" and "_" are not doubled: "50%_a"
    // becomes "50\%\_a".
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // The raw text binds to the exact-code test, and the escaped text binds to the LIKE pattern.
    return {filter, pattern};
}

namespace {

// SQLite orders text by its UTF-8 bytes, which is code point order; UTF-16 code units differ from
// that only above U+D7FF (surrogates sort below U+E000..U+FFFF there).
int codePointCompare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // Both mappings keep values above 0xD7FF, so a unit below 0xD800 compares correctly
        // unchanged. For example, x=0xD83D and y=0xFF01 become 0xF83D and 0xF801, so the surrogate
        // sorts after U+FF01, as its code point does in UTF-8.
        if (x >= 0xD800 && y >= 0xD800) {
            x = x >= 0xE000 ? char16_t(x - 0x800) : char16_t(x + 0x2000);
            y = y >= 0xE000 ? char16_t(y - 0x800) : char16_t(y + 0x2000);
        }
        return x < y ? -1 : 1;
    }
    // On a shared prefix, the shorter string sorts first.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Walks a result ordered by the code in its first column alongside the product list.
class CodeCursor
{
public:
    // The first key is read at construction, so seek can compare at once.
    explicit CodeCursor(TSQLQuery *q) : m_q(q), m_n(q->RecordCount()) { read(); }
    // Moves to the row of the code; false when the result has none.
    bool seek(const QString &code)
    {
        // The cursor never moves back, so codes must be sought in ascending order, which is the
        // order of the product query.
        while (m_i < m_n && codePointCompare(m_key, code) < 0) {
            ++m_i;
            read();
        }
        // A code absent from the sums leaves the cursor on the next larger key for later seeks.
        return m_i < m_n && m_key == code;
    }
    double value(int column) const { return m_q->Value(m_i, column).toDouble(); }

private:
    // Past the end, the key is empty, and the seek loop stops on the row count.
    void read() { m_key = m_i < m_n ? m_q->Value(m_i, 0).toString() : QString(); }
    TSQLQuery *m_q;
    int m_n, m_i = 0;
    QString m_key;
};

} // namespace

Result Load(const QString &filter, const QString &order)
{
    const bool filtered = !filter.isEmpty();
    // The single space keeps the SQL words apart, since the product query appends "order by"
    // directly after the clause.
    const QString clause = filtered ? FilterClause() : QStringLiteral(" ");
    const QVariantList params = filtered ? FilterParams(filter) : QVariantList();
    // The product selection becomes a subquery of the sums query when filtering, so both reads
    // cover the same items and bind the same two values.
    const QString products = QStringLiteral("select g.goodsid from kuvo_goodslist g where ") + Live::Goods(u"g")
        + QStringLiteral(" and g.hppcat<>'0'") + clause;

    // Two reads in code order, joined as they come (a lookup per item costs more than both),
    // both from what the schema keeps: the products from the item list, with the unit value of
    // each one's latest stock movement, whatever its status, which is its cost; and per item
    // the sums of its movements and of its sold quantities.
    TSQLQuery *sums = dmKuvo->sqAll2, *q = dmKuvo->sqLapStock;
    dmKuvo->OpenQuery(sums,
                      QStringLiteral("select goodsid, stockadd, stocktrx from kuvo_itemstock")
                          + (filtered ? QStringLiteral(" where goodsid in (") + products + QStringLiteral(")") : QString())
                          + QStringLiteral(" order by goodsid"),
                      params);
    // Both queries are ordered by goodsid in SQLite's order, which codePointCompare reproduces for
    // the cursor.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select g.goodsid, g.description, g.price, g.lastmoneyval from kuvo_goodslist g where ")
                          + Live::Goods(u"g") + QStringLiteral(" and g.hppcat<>'0'")
                          + clause + QStringLiteral("order by g.goodsid"),
                      params);

    Result r;
    const int n = q->RecordCount();
    r.rows.reserve(size_t(n));
    CodeCursor kept(sums);
    for (int i = 0; i < n; ++i) {
        Row row;
        row.goodsid = q->Value(i, 0).toString();
        row.description = q->Value(i, 1).toString();
        row.price = q->Value(i, 2).toDouble();
        row.cost = q->Value(i, 3).toDouble();
        // A product with no sums row keeps 0 for both sums, so its stock is 0.
        if (kept.seek(row.goodsid)) {
            row.stockadd = kept.value(1);
            row.stocktrx = kept.value(2);
        }
        // Totals use stock(), which can be negative when more was sold than added, and then lowers
        // the totals.
        r.priceTotal += row.price * row.stock();
        r.costTotal += row.cost * row.stock();
        r.rows.push_back(std::move(row));
    }
    // The item list's order; equal names stay in code order.
    if (order == QLatin1String("description"))
        std::stable_sort(r.rows.begin(), r.rows.end(),
                         [](const Row &a, const Row &b) { return codePointCompare(a.description, b.description) < 0; });
    sums->Close();
    return r;
}

QString TotalsCaption(const Result &r)
{
    // For example, cost 1000 and price 1500 give "Selisih=" formatted from 500.
    return QStringLiteral("Nilai  HPP/Perolehan=") + Amount::Format(r.costTotal) + QStringLiteral("  ")
        + QStringLiteral("HARGA=") + Amount::Format(r.priceTotal) + QStringLiteral("  ") + QStringLiteral("Selisih=")
        + Amount::Format(r.priceTotal - r.costTotal);
}

} // namespace StockReport

namespace {

// The rows of a load as the template's data band reads them.
class StockRows : public KReportDataSource
{
public:
    // Holding the Result by shared pointer keeps the printed rows alive even after a later load
    // replaces the form's result.
    explicit StockRows(std::shared_ptr<const StockReport::Result> r) : m_r(std::move(r)) {}
    int rowCount() const override { return int(m_r->rows.size()); }
    QStringList fieldNames() const override
    {
        return {QStringLiteral("goodsid"), QStringLiteral("description"), QStringLiteral("price"),
                QStringLiteral("stockadd"), QStringLiteral("stocktrx"), QStringLiteral("stock")};
    }
    QVariant value(int row, const QString &field) const override
    {
        const StockReport::Row &r = m_r->rows.at(size_t(row));
        // Each field name maps to its position in fieldNames; an unknown name yields an empty
        // value.
        switch (fieldNames().indexOf(field)) {
        case 0: return r.goodsid;
        case 1: return r.description;
        case 2: return r.price;
        case 3: return r.stockadd;
        case 4: return r.stocktrx;
        case 5: return r.stock();
        default: return {};
        }
    }

private:
    std::shared_ptr<const StockReport::Result> m_r;
};

} // namespace

// An empty Result from the start lets LastLoad be read before any load.
TFormLaporanStock::TFormLaporanStock(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanStock"), parent), m_result(std::make_shared<StockReport::Result>())
{
    setWindowTitle(QStringLiteral("Stok"));

    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    // A code or a part of a description: any printable text of their length.
    Field::Text(edFilter, Field::Printable(), 25);
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = new KStringGrid(QStringLiteral("sgridData"),
                                {QStringLiteral("Kode Item"), QStringLiteral("Nama Deksripsi"), QStringLiteral("Inventori"),
                                 QStringLiteral("Penjualan"), QStringLiteral("Stok")},
                                this);
    // A scanned code of 13 digits stays whole.
    const int codeWidth = qMax(83, sgridData->fontMetrics().horizontalAdvance(QStringLiteral("8888888888888")) + 12);
    sgridData->setColumnWidths({codeWidth, 251, 64, 64, 64});
    sgridData->setAlignment([this](int col, int row) { return sgridDataPrepareCanvas(col, row); });
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setMinimumHeight(Panel2->fontMetrics().height() + 12);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Filter : "), this));
    top->addWidget(edFilter, 1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(Panel2);
    resize(600, 560);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormLaporanStock::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormLaporanStock::bbtnCetakClick);
    // A committed write anywhere discards what this window loaded: printing then asks for a load.
    if (dmKuvo)
        connect(dmKuvo, &TdmKuvo::committed, this, [this] { m_loaded = false; });

    // Creation: the grid keeps its title row; filter and totals emptied.
    edFilter->clear();
    Panel2->clear();
    // Printing stays disabled until a load returns rows.
    bbtnCetak->setEnabled(false);
}

TFormLaporanStock::~TFormLaporanStock()
{
    delete frReport1;
}

void TFormLaporanStock::FormShow()
{
    CentreOnScreen();
    // Unlike the stock change window, this window reloads on every show.
    bbtnBukaClick();
}

Qt::Alignment TFormLaporanStock::sgridDataPrepareCanvas(int aCol, int aRow) const
{
    Q_UNUSED(aRow);
    // The three quantity columns, from colInventori on, are right-aligned.
    return aCol >= colInventori ? Qt::AlignRight : Qt::AlignLeft;
}

void TFormLaporanStock::bbtnBukaClick()
{
    const QString filter = edFilter->text();
    RunAction([&] {
        // The sort order follows the item list window's field; without that window the order is
        // empty and the rows stay in code order.
        const QString order = FormItemArtikel ? FormItemArtikel->edUrut->text().trimmed() : QString();
        auto result = std::make_shared<const StockReport::Result>(StockReport::Load(filter, order));
        m_result = result;
        m_filter = filter;
        m_loaded = true;
        // The cell callback owns its own reference to the result; grid row 0 is the title row,
        // hence row - 1.
        sgridData->setRows(int(result->rows.size()), [result](int row, int col) -> QString {
            const StockReport::Row &r = result->rows.at(size_t(row - 1));
            switch (col) {
            case colKode: return r.goodsid;
            case colNama: return r.description;
            case colInventori: return Amount::Format(r.stockadd);
            case colPenjualan: return Amount::Format(r.stocktrx);
            case colStok: return Amount::Format(r.stock());
            default: return {};
            }
        });
        Panel2->setText(StockReport::TotalsCaption(*result));
        // An empty result keeps printing disabled, even though m_loaded is set.
        bbtnCetak->setEnabled(!result->rows.empty());
    });
}

void TFormLaporanStock::bbtnCetakClick()
{
    // Printing uses the stored result, which a committed write marks stale through m_loaded.
    if (!m_loaded) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    RunAction([this] {
        KReport *r = ShopReport::Renew(frReport1, QStringLiteral("storpt.lrf"));
        if (!r)
            return;
        QString title = QStringLiteral("LAPORAN STOK TANGGAL ") + Dates::ShortText(QDate::currentDate());
        if (!m_filter.isEmpty())
            title += QStringLiteral(" (Filter: ") + m_filter + QStringLiteral(")");
        if (!r->setText(QStringLiteral("memo16"), title))
            return;
        // The data source is a member so it outlives this call while the kept report still uses
        // it.
        m_printRows = std::make_unique<StockRows>(m_result);
        r->setDataSource(m_printRows.get());
        if (!ShopReport::ToReportPrinter(*r))
            return;
        r->ShowReport();
    });
}
