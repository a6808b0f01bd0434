#pragma once
// What the statement and ledger windows share: their string grid, a date edit that opens the
// calendar on a double-click, and printing their rows through a report template.
#include <QList>
#include <QString>
#include <QStringList>

class KMemDataset;
class KReport;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace StatementWindow {

// A read-only string grid without headers or fixed columns, horizontal lines only.
QTableWidget *makeGrid(QWidget *form, int columns);
// Cuts the grid back to `keep` rows and appends the rows after them, the cells of the columns
// `rightAligned` aligned to the right.
void setRows(QTableWidget *grid, int keep, const QList<QStringList> &rows, const QList<int> &rightAligned = {});
QString cell(const QTableWidget *grid, int row, int column);
// A labelled read-only edit named `name`; the label is its buddy.
QLineEdit *labelledEdit(QWidget *form, const char *name, const QString &caption, QLabel **label = nullptr);
// The statement's layout: the date fields with their labels and the two buttons on top, the
// print button 26 pixels from the right edge; the grid below.
void layOut(QWidget *form, const QList<QWidget *> &dates, QPushButton *load, QPushButton *print, QWidget *grid);
// The six text fields of a statement's print, "mdsKolom1" (40 characters) to "mdsKolom6" (15).
void addColumnFields(KMemDataset &rows);

// Loads the template, fills the shop lines and the title object, feeds the rows, switches to the
// report printer of the settings and shows the preview. False when a step failed (shown already).
bool Print(KReport *report, const QString &templateFile, const QString &titleObject, const QString &title,
           const KMemDataset *rows);

} // namespace StatementWindow
