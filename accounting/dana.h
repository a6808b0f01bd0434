#pragma once
// "Dana KAS/BANK": the fund rows of a period, of one fund book or of all, with their totals,
// printed through the report engine with "dnarpt.lrf".
#include "core/datamodule.h"
#include "platform/kform.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QVariantList>

class KReport;


namespace DanaReport {

// The fund books the filter offers; "SEMUA DANA" lists every book.
QStringList Books();

// The list's statement: the fund rows of whole days from start to end, of one book or of all,
// in day order. withDayText adds "tanggal", the row's day as DD-MM-YYYY, for the printed report.
QString Sql(const QString &book, bool withDayText);
QVariantList Params(const QDate &start, const QDate &end, const QString &book);

struct Totals
{
    int rows = 0;
    double debet = 0, kredit = 0;
};

// Opens `into` on the list and sums its amounts.
Totals Load(TSQLQuery *into, const QDate &start, const QDate &end, const QString &book);

// One listed row as the grid shows it; the day is shown on the first row of each day only.
struct Row
{
    QDate day;
    bool firstOfDay = false;
    QString name, notes, ref, contact;
    double debet = 0, kredit = 0;
};
Row RowAt(TSQLQuery *list, int row);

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

    // The rows of the last load, which the grid shows; a commit elsewhere leaves them as they are.
    TSQLQuery *Listed() const { return m_list; }
    DanaReport::Totals LoadedTotals() const { return m_totals; }

    void FormShow() override;

public slots:
    void edtgl1DblClick();
    void edtgl2DblClick();
    void bbtnBukaClick();
    void bbtnCetakClick();
    // Alignment of a column's cells: the amounts right, the others left.
    int sgridDataPrepareCanvas(int column) const;

private:
    class Model;
    void FormCreate();
    void showDates();
    // The book the current user may list: the filter's own, or cash only when the role
    // keeps the filter closed.
    QString allowedBook() const;

    // The grid's own copy of the last load: not one of the data module's shared queries, so a
    // commit does not close it. The report reads sqLapDana, opened when it prints.
    QPointer<TSQLQuery> m_list;
    DanaReport::Totals m_totals;
    Model *m_model = nullptr;
    bool m_printable = false; // loaded, and nothing committed since
    QString m_loadedBook;
    QDate m_loadedStart, m_loadedEnd;
    QString m_loadedTitle; // memo4 of the last load
};

extern TFormDana *FormDana;
