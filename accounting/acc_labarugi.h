#pragma once
// Profit and loss statement of a period: computed from the journal, shown in a grid, printed
// through "acc_lr.lrf".
#include "platform/kform.h"
#include "platform/memtable.h"

#include <QDate>
#include <memory>

class KReport;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormAccLabaRugi : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccLabaRugi(QWidget *parent = nullptr);
    ~TFormAccLabaRugi() override;

    QLabel *lbtgl1, *lbtgl2;
    QLineEdit *edtgl1, *edtgl2;
    // The dates the two calendars hold.
    QDate CalendarDialog1, CalendarDialog2;
    QPushButton *bbtnBuka, *bbtnCetak;
    // Column 0 the labels, 1 details, 2 subtotals, 3 totals; 4 and 5 stay empty and hidden.
    QTableWidget *sgridData;
    KMemDataset MemDataset1;
    std::unique_ptr<KReport> frReport1;

    // Computes the statement of the two date texts; mode "preview" shows it in the grid, any
    // other mode only computes. Returns the net result; a text that is no date or a database
    // error throws.
    double KALKULASI_LABARUGI(const QString &mode, const QString &start, const QString &end);

    void FormShow() override;

public slots:
    void bbtnBukaClick();
    void bbtnCetakClick();
    void edtgl1DblClick();
    void edtgl2DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormResize();
};

extern TFormAccLabaRugi *FormAccLabaRugi;
