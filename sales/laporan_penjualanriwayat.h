#pragma once
// Customer history: the sales of the contacts matching the customer text in a range of days,
// one row per sale; a double-click shows the sale's receipt.
#include "platform/memtable.h"
#include "sales/reportform.h"

class TFormRiwayatPenjualan : public TSalesReportForm
{
    Q_OBJECT
public:
    explicit TFormRiwayatPenjualan(QWidget *parent = nullptr);

    QLineEdit *leCari, *edcontactname;
    QPushButton *bbtnBuka, *bbtnCetak;
    QLabel *Label1;
    KMemDataset MemDataJual;

public slots:
    void FormCreate() override;
    void bbtnBukaClick() override;
    void bbtnCetakClick();
    void leCariDblClick();
    void leCariChange();
    void sgridDataDblClick();
};

extern TFormRiwayatPenjualan *FormRiwayatPenjualan;
