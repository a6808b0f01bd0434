#pragma once
// Balance sheet at one date: the asset, liability and equity accounts that are not zero, the
// retained result of the profit and loss calculation, both sides' totals; printed through
// "acc_blsheet.lrf".
#include "platform/kform.h"
#include "platform/memtable.h"

#include <QDate>
#include <memory>

class KReport;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormAccBalanceSheet : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccBalanceSheet(QWidget *parent = nullptr);
    ~TFormAccBalanceSheet() override;

    QLabel *lbtgl1;
    QLineEdit *edtgl1;
    QDate CalendarDialog1;
    QPushButton *bbtnBuka, *bbtnCetak;
    // Column 0 the labels, 1 the assets, 2 liabilities and equity.
    QTableWidget *sgridData;
    KMemDataset MemDataset1;
    std::unique_ptr<KReport> frReport1;

    // The balance of one account up to the balance date: side 0 debits - credits, 1 credits - debits.
    double OPEN_BALANCE_ACC(const QString &acc_no, int side);
    // Builds the grid for the date of edtgl1; a database error or a text that is no date throws.
    void OPEN_BALANCE();

    void FormShow() override;

public slots:
    void bbtnBukaClick();
    void bbtnCetakClick();
    void edtgl1DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormResize();
};

extern TFormAccBalanceSheet *FormAccBalanceSheet;
