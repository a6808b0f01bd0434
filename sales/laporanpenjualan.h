#pragma once
// The daily sales report: one row per sale of one day, totals per payment type, its print, and
// the cancellation of a sale by a manager. The computation and the cancellation are plain
// functions (DailySales) apart from the window.
#include "core/money.h"
#include "platform/kform.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <utility>

class KReport;
class TSQLQuery;

namespace DailySales {

struct Filter
{
    QDateTime start, end;  // both included, to the second
    QString operatorName;  // exact; empty: every operator
    QString type;          // "TUNAI", "BANK", "TERMIN"; empty: every type
};

struct Row
{
    QString number;
    QDateTime date;
    QString operatorName;
    QString type;
    Money discount = 0;  // the sale's extra discount
    qint64 qty = 0;
    Money subtotal = 0;
    Money total = 0;
};

struct Totals
{
    int count = 0;
    qint64 qty = 0;
    Money tunai = 0, bank = 0, termin = 0; // whole bills, a credit sale's too
};

// The range of a day between two hour texts ("08:00" to "17:30" gives 08:00:00 to 17:30:59).
// The day is the text shown in the system's short date format. A text that does not make a
// date and time throws the conversion error.
std::pair<QDateTime, QDateTime> Range(const QString &dayText, const QString &fromHour, const QString &toHour);

// Runs the report on q, which then holds the result the print is fed from, and reads its rows
// in the order of the list.
QList<Row> Load(TSQLQuery *q, const Filter &f);
Totals Sum(const QList<Row> &rows);

// The cancellation's writes, in one commit: the sale's amounts, quantities and costs become 0,
// the reason goes into its notes, its shipment's recipient is blanked and its postings are
// undone (Posting::UnpostSale). Nothing is deleted. Refused (throws, nothing written) unless
// the current user may cancel.
void CancelSale(const QString &number, const QString &reason);

// True when a journal entry refers to the sale.
bool HasJournal(const QString &number);

} // namespace DailySales

class TFormLaporanPenjualan : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPenjualan(QWidget *parent = nullptr);
    ~TFormLaporanPenjualan() override;

    QLineEdit *edtgl1, *edJam1, *edJam2, *edOPKasir;
    QDateEdit *CalendarDialog1; // hidden: the date the calendar opens with
    QRadioButton *rbtnSemuaDana, *rbtnDanaTunai, *rbtnBank, *rbtnTermin;
    QPushButton *bbtnBuka, *bbtnCetak;
    QTableWidget *sgridData;
    QLineEdit *edJmlTrx, *edTotalItem, *edTotalTunai, *edTotalBank, *edTotalTermin;
    QLabel *noopen; // hidden: "noopen" until the first load on show, then "opened"

    QMenu *PopupMenu1, *PopupMenuCetak;
    QAction *MenuPilihTanggal, *MenuCetak, *MenuTampilNota, *MenuTampilInvoice, *MenuBatalkanTransaksi;
    QAction *MenuCetakLaporan, *MenuCetakTampilNota, *MenuCetakTampilInvoice;

    // The last print; kept so its preview stays reachable.
    KReport *frReport1 = nullptr;

    enum { colTanggal, colNomor, colJml, colSubTotal, colDiskon, colTotal, colBayar, colOperator, colJam, colCount };

    // The filter the controls describe now; throws the conversion error like the load.
    DailySales::Filter CurrentFilter() const;
    // True while the report query holds this window's last load.
    bool Loaded() const;

    void FormShow() override;

public slots:
    void bbtnBukaClick();
    void bbtnCetakClick();
    void CETAK_LAPORAN();
    void sgridDataDblClick();
    void MenuTampilInvoiceClick();
    void edtgl1DblClick();
    void MenuBatalkanTransaksiClick();
    // Clears key when it is not a digit or ":" (editing keys pass).
    void edJam1KeyPress(QChar &key);

private:
    // The window as built, part by part.
    void buildFilter();
    void buildGrid();
    void buildTotals();
    void buildMenus();
    void layOut();
    void connectHandlers();
    // A named edit of a fixed width; a caption whose buddy is the edit.
    QLineEdit *fixedEdit(const char *name, int width, bool readOnly);
    QLabel *buddyLabel(const QString &caption, QLineEdit *buddy);

    void load();
    void showRows(const QList<DailySales::Row> &rows);
    QString currentNumber() const;
    // The receipt or the invoice of the current row's sale, shown in the receipt window.
    void showDocument(bool invoice);
    void setDay(const QDate &d);

    bool m_loaded = false;
    bool m_watching = false;
};

extern TFormLaporanPenjualan *FormLaporanPenjualan;
