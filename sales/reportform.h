#pragma once
// What the sales report windows share: the two read-only date fields with their calendars, the
// hour fields' key filter, the string grid and the report object of the last print.
#include "platform/kform.h"
#include "platform/stringgrid.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class KMemDataset;
class KReport;

class TSalesReportForm : public KForm
{
    Q_OBJECT
    // The dates behind the two date fields; other windows reach them by name.
    Q_PROPERTY(QDate CalendarDialog1 MEMBER CalendarDialog1)
    Q_PROPERTY(QDate CalendarDialog2 MEMBER CalendarDialog2)
public:
    TSalesReportForm(const QString &name, const QString &caption, QWidget *parent = nullptr);
    ~TSalesReportForm() override;

    QLineEdit *edtgl1, *edtgl2;
    QDate CalendarDialog1, CalendarDialog2;
    KStringGrid *sgridData = nullptr;
    // The last print (its rendered pages stay readable after the preview closed).
    KReport *frReport1 = nullptr;

public slots:
    // Both hour fields: only digits, ":", backspace and tab; any other character is cleared.
    void edjam1KeyPress(QChar &key);
    virtual void bbtnBukaClick() = 0;
    // Calendar for the first or last date; a date chosen reloads the report.
    void edtgl1DblClick();
    void edtgl2DblClick();
    // Both dates today, the grid cut to its titles.
    virtual void FormCreate();

public:
    // Calendar for the first (1) or last (2) date; true when a date was chosen.
    bool PickDate(int which);
    void setDate(int which, const QDate &date);

protected:
    // A labelled edit in a small row layout; labels go to the left of their edit.
    QWidget *labelled(const QString &label, QWidget *field);
    QLineEdit *makeEdit(const char *name);
    QLineEdit *makeDateEdit(const char *name);
    QLineEdit *makeHourEdit(const char *name, const QString &text);
    QPushButton *makeButton(const char *name, const QString &caption);
    KStringGrid *makeGrid(const QStringList &titles);
    // The two bounds of a report with hours form valid times; else the conversion error is shown
    // (before any statement, so no result of the program is touched).
    bool hoursValid(QLineEdit *jam1, QLineEdit *jam2);
    // A report printed from its grid needs rows below the titles; else it asks for a load.
    bool hasRows();
    // The grid's data rows, as shown, into the table that feeds the print.
    void gridToTable(KMemDataset &table) const;
    // Shows the warning when there is one (caption "Peringatan"); true when shown.
    bool warnIf(const QString &text);
};
