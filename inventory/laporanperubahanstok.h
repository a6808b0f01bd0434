#pragma once
// "Perubahan (Tambahan) Stok": the stock movements of a period, optionally of one item; for one
// item also its sales ("Stok Keluar"), in time order, with a line chart of the quantities.
#include "platform/kform.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QStringList>
#include <memory>

class KMemDataset;
class KReport;
class KStringGrid;
class QChart;
class QChartView;
class QLineSeries;
class QWidget;

namespace StockChangeReport {

// Grid columns; the last two are hidden (time key "YYYYMMDDhhnn" and the whole quantity).
enum { colTanggal, colKode, colNama, colJumlah, colNilai, colKeterangan, colOP, colWaktu, colQty, colCount };

struct Result
{
    QList<QStringList> rows; // grid rows 1 on, colCount texts each
    bool merged = false;     // sales merged: every row dated, no totals, a chart
    QString caption;         // window caption
    QString totals;          // totals line, empty when merged
    QList<QPointF> points;   // chart: x = YYMMDD, y = quantity
    QString seriesTitle;
};

// The movements of the days from..to (item filter optional); with an item filter and
// withSales, that item's sale lines too, all in time order, with the chart's points.
Result Load(const QDate &from, const QDate &to, const QString &item, bool withSales);

} // namespace StockChangeReport

class TFormLaporanPerubahanStok : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPerubahanStok(QWidget *parent = nullptr);
    ~TFormLaporanPerubahanStok() override;

    QLineEdit *edtgl1, *edtgl2;
    // The two chosen days.
    QDate CalendarDialog1, CalendarDialog2;
    QLineEdit *edArtikel;
    QCheckBox *CheckBox1;
    QPushButton *bbtnBuka, *bbtnCetak;
    KStringGrid *sgridData;
    QLabel *PanelTotal;
    QWidget *pnChart;
    QChartView *Chart1;
    QLineSeries *Chart1LineSeries1;
    QLabel *noopen;
    std::unique_ptr<KMemDataset> MemDataset1;
    // The last print's report, kept so its preview stays reachable.
    KReport *frReport1 = nullptr;

    void FormShow() override;
    Qt::Alignment sgridDataPrepareCanvas(int aCol, int aRow) const;
    // A last load that no committed write has discarded since.
    bool Loaded() const { return m_loaded; }
    // Shows the two chosen days in their fields.
    void showDates();
    // Writes the chart as a BMP picture; throws when the file cannot be written.
    void SaveChart(const QString &fileName) const;

public slots:
    void edtgl1DblClick();
    void edtgl2DblClick();
    void edArtikelKeyUp();
    void edArtikelDblClick();
    void bbtnBukaClick();
    void bbtnCetakClick();
    void Chart1DblClick();

private:
    bool m_loaded = false;
};

extern TFormLaporanPerubahanStok *FormLaporanPerubahanStok;
