#pragma once
// What the journal list, the general ledger and the cash-bank book share: the two dates with
// their calendars, "&Buka" and "&Cetak" on the right, the grid of the last load and the print
// of that grid through an in-memory table.
#include "platform/kform.h"
#include "platform/memtable.h"
#include "platform/stringgrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

class KReport;
class TSQLQuery;

class TLedgerForm : public KForm
{
    Q_OBJECT
public:
    // menu: the main menu command that opens the window (its role limit holds for every load).
    TLedgerForm(const QString &name, const QString &caption, const QString &menu, const QStringList &titles,
                QWidget *parent = nullptr);
    ~TLedgerForm() override;

    QLineEdit *edtgl1, *edtgl2;
    // The calendars' dates: the period, whatever the regional format of the date texts.
    QDate CalendarDialog1, CalendarDialog2;
    QPushButton *bbtnBuka, *bbtnCetak;
    KStringGrid *sgridData;
    KMemDataset MemDataset1;
    KReport *frReport1 = nullptr;

    // Columns drawn right-aligned.
    Qt::Alignment sgridDataPrepareCanvas(int col) const;

public slots:
    virtual void bbtnBukaClick() = 0;
    virtual void bbtnCetakClick() = 0;
    void edtgl1DblClick();
    void edtgl2DblClick();
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

    // Both calendars today, both texts written, the grid back to its title row.
    void resetDates();
    // Column widths in characters of the window font; `rest` takes what the others leave.
    struct Width
    {
        int count;
        char sample;
    };
    void setWidths(const QList<Width> &widths, int rest);
    void setRightAligned(QList<int> columns) { m_right = std::move(columns); }
    // Widgets between the dates and the buttons.
    QHBoxLayout *bar() const { return m_bar; }
    QVBoxLayout *body() const { return m_body; }
    // The current user may still load (the menu's role limit).
    bool allowed() const;
    // Runs a load; the grid shows its rows, or stays at its title row when it failed.
    void load(const std::function<KGridRows()> &compute);
    // Prints the grid as last loaded: one record per grid row, fields from the given columns.
    void printGrid(TSQLQuery *loaded, const QString &templateFile, const QString &title,
                   const QList<QPair<QString, int>> &fields);

private:
    QString m_menu;
    QHBoxLayout *m_bar;
    QVBoxLayout *m_body;
    QList<int> m_right;
    int m_rest = -1;
};
