#pragma once
// Earnings: every sale of a range with its lines, each line's earnings over its cost at sale
// time, and the sums of sales, earnings, extra discounts and final earnings. For managers only.
#include "platform/memtable.h"
#include "sales/reportform.h"

class TFormLaporanPerolehanJual : public TSalesReportForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPerolehanJual(QWidget *parent = nullptr);

    QLineEdit *edjam1, *edjam2;
    QPushButton *bbtnBuka, *bbtnCetak;
    QLabel *lbrekap;
    KMemDataset MemDataset1;

public slots:
    void FormCreate() override;
    void bbtnBukaClick() override;
    void bbtnCetakClick();
};

extern TFormLaporanPerolehanJual *FormLaporanPerolehanJual;
