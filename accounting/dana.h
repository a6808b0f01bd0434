#pragma once
// "Dana KAS/BANK": the fund rows of a period, of one fund book or of all, with their totals,
// printed through the report engine with "dnarpt.lrf".
#include "platform/kform.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

class KReport;

namespace DanaReport {

struct Row
{
    QDate day;
    bool firstOfDay = false; // the day is shown on the first row of each day only
    QString name, notes, ref, contact;
    double debet = 0, kredit = 0;
};

struct Result
{
    std::vector<Row> rows;
    double debet = 0, kredit = 0;
};

// The fund books the filter offers; "SEMUA DANA" lists every book.
QStringList Books();

// Opens sqLapDana on the fund rows of the days start to end (whole days) of the book, in day
// order, and returns its rows and totals.
Result Load(const QDate &start, const QDate &end, const QString &book);

// The totals line shown under the list and printed under the report.
QString TotalsLine(double debet, double kredit);

} // namespace DanaReport

class TFormDana : public KForm
{
    Q_OBJECT
public:
    explicit TFormDana(QWidget *parent = nullptr);
    ~TFormDana() override;

    QLineEdit *edtgl1, *edtgl2;
    QDate CalendarDialog1, CalendarDialog2;
    QComboBox *cbxdana;
    QPushButton *bbtnBuka, *bbtnCetak;
    QTableView *sgridData;
    QLabel *lbrekap;
    KReport *frReport1 = nullptr;

    // Columns of the grid.
    enum { colNo, colTanggal, colNama, colKeterangan, colDebet, colKredit, colRef, colKontak, colCount };

    // The rows of the last load, which the grid shows.
    const DanaReport::Result &Loaded() const { return m_result; }

    void FormShow() override;

public slots:
    void edtgl1DblClick();
    void edtgl2DblClick();
    void bbtnBukaClick();
    void bbtnCetakClick();
    // Alignment of a column's cells: the amounts right, the others left.
    int sgridDataPrepareCanvas(int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Model;
    void FormCreate();
    void showDates();
    // The book the current user may list: the filter's own, or cash only when the role
    // keeps the filter closed.
    QString allowedBook() const;

    DanaReport::Result m_result;
    Model *m_model = nullptr;
    QString m_loadedTitle; // memo4 of the last load
};

extern TFormDana *FormDana;
