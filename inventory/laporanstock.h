#pragma once
// "Stok": every active stocked product with what came in, what was sold and what is left, and
// for a manager the stock's value at cost and at selling price.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantList>
#include <memory>
#include <vector>

class KReport;
class KReportDataSource;
class KStringGrid;

namespace StockReport {

struct Row
{
    QString goodsid, description;
    double price = 0;
    double stockadd = 0; // sum of the item's stock movements
    double stocktrx = 0; // sum of its sold quantities
    double cost = 0;     // unit value of its latest movement
    double stock() const { return stockadd - stocktrx; }
};

struct Result
{
    std::vector<Row> rows;
    double costTotal = 0;  // cost x stock
    double priceTotal = 0; // price x stock
};

// The item filter of both stock reports: an exact code or a description containing the text.
// Its two values are bound; the text is matched literally ("%" and "_" are no wildcards).
QString FilterClause();
QVariantList FilterParams(const QString &filter);

// Active products (no services) with their sums, filtered when the text is not empty, in the
// item list's order ("goodsid" or "description"; anything else orders by code).
Result Load(const QString &filter, const QString &order);

// The totals line: cost, selling price and their difference.
QString TotalsCaption(const Result &r);

} // namespace StockReport

class TFormLaporanStock : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanStock(QWidget *parent = nullptr);
    ~TFormLaporanStock() override;

    QLineEdit *edFilter;
    QPushButton *bbtnBuka, *bbtnCetak;
    KStringGrid *sgridData;
    // The value totals line; shown to a manager only (role table).
    QLabel *Panel2;
    // The last print's report, kept so its preview stays reachable.
    KReport *frReport1 = nullptr;

    enum { colKode, colNama, colInventori, colPenjualan, colStok };

    void FormShow() override;
    Qt::Alignment sgridDataPrepareCanvas(int aCol, int aRow) const;

    // The window's own last load; no rows before the first one.
    const StockReport::Result &LastLoad() const { return *m_result; }
    // A last load that no committed write has discarded since.
    bool Loaded() const { return m_loaded; }

public slots:
    void bbtnBukaClick();
    void bbtnCetakClick();

private:
    std::shared_ptr<const StockReport::Result> m_result;
    std::unique_ptr<KReportDataSource> m_printRows;
    QString m_filter; // the filter of the last load
    bool m_loaded = false;
};

extern TFormLaporanStock *FormLaporanStock;
