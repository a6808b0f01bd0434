#pragma once
// Periodic sales: the sales of a range within one year per day, split by payment type or
// totalled, with the daily totals as a line chart and a drill-down into the daily report.
#include "sales/reportform.h"

#include <QCheckBox>
#include <QMenu>

class QChartView;
class QLineSeries;
class QCategoryAxis;
class QValueAxis;

class TFormLaporanPenjualanPeriodik : public TSalesReportForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPenjualanPeriodik(QWidget *parent = nullptr);

    QLineEdit *edjam1, *edjam2, *edOPKasir, *leditemartikel;
    QLabel *lbItemArtikel, *noopen;
    QCheckBox *cbxSplitBayar;
    QPushButton *bbtnBuka, *bbtnCetak;
    QLineEdit *edTotalItem, *edTotalTunai, *edTotalBank, *edTotaltERMIN;
    QLabel *lbTotalItem, *lbTotalTunai, *lbTotalBank, *lbTotaltERMIN; // the edits' labels
    QWidget *Panel2;                                                 // bottom panel: totals beside the chart
    QChartView *Chart1;
    QLineSeries *Chart1LineSeries1;
    QMenu *PopupMenu1;

    // The day of each grid row below the titles, as the last load gave them.
    const QList<QDate> &RowDays() const { return m_days; }

    void FormShow() override;

public slots:
    void bbtnBukaClick() override;
    void bbtnCetakClick();
    void leditemartikelDblClick();
    void leditemartikelChange();
    void sgridDataDblClick();
    void Chart1DblClick();
    // Saves the chart as a BMP picture; throws when the file cannot be written.
    void SaveChart(const QString &fileName);

private:
    // The window as built, part by part.
    void buildFilter();
    void buildGrid();
    void buildTotals();
    void buildChart();
    void layOut();
    void buildMenu();
    void connectHandlers();

    void showChart();

    QCategoryAxis *m_axisX;
    QValueAxis *m_axisY;
    QList<QDate> m_days;
};

extern TFormLaporanPenjualanPeriodik *FormLaporanPenjualanPeriodik;
