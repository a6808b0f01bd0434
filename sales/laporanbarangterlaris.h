#pragma once
// Best sellers: the items ranked by the quantity sold in a range of days, the ten best as a pie.
#include "sales/reportform.h"

class QChartView;
class QPieSeries;

class TFormBarangTerlaris : public TSalesReportForm
{
    Q_OBJECT
public:
    explicit TFormBarangTerlaris(QWidget *parent = nullptr);

    QPushButton *bbtnBuka, *bbtnCetak;
    QChartView *Chart1;
    QPieSeries *Chart1PieSeries1;

public slots:
    void bbtnBukaClick() override;
    void bbtnCetakClick();

private:
    void showPie();
};

extern TFormBarangTerlaris *FormBarangTerlaris;
