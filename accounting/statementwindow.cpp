/*
 * Shared building blocks for the statement windows. makeGrid creates a read-only grid with no
 * headers that setRows fills below a number of kept rows, and cell reads a cell back as text.
 * labelledEdit and layOut build the date bar above the grid. addColumnFields gives a memory
 * dataset the six text columns a report template prints, and Print sends such a dataset through
 * that template.
 */
#include "accounting/statementwindow.h"

#include "core/shopreport.h"
#include "platform/memtable.h"
#include "platform/report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace StatementWindow {

QTableWidget *makeGrid(QWidget *form, int columns)
{
    auto *g = new QTableWidget(form);
    g->setObjectName(QStringLiteral("sgridData"));
    g->setColumnCount(columns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(false);
    g->setStyleSheet(QStringLiteral("QTableWidget::item { border-bottom: 1px solid palette(mid); }"));
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 10);
    return g;
}

void setRows(QTableWidget *grid, int keep, const QList<QStringList> &rows, const QList<int> &rightAligned)
{
    grid->setUpdatesEnabled(false);
    // Cutting to keep rows first removes every item past the kept ones, so no old cell survives
    // beside the new rows.
    grid->setRowCount(keep);
    grid->setRowCount(keep + int(rows.size()));
    // Thousands of cells: the view learns of them once, not cell by cell.
    {
        const QSignalBlocker quiet(grid->model());
        for (int r = 0; r < rows.size(); ++r) {
            // Cells past the grid's column count are dropped. Shorter rows leave later cells
            // without items, and cell() reads those as empty.
            for (int c = 0; c < rows.at(r).size() && c < grid->columnCount(); ++c) {
                auto *it = new QTableWidgetItem(rows.at(r).at(c));
                if (rightAligned.contains(c))
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(keep + r, c, it);
            }
        }
    }
    grid->setUpdatesEnabled(true);
    grid->viewport()->update();
}

QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *it = grid->item(row, column);
    return it ? it->text() : QString();
}

// The label is returned through label only when it is non-null, so the caller can place it; the
// buddy links it to the edit.
QLineEdit *labelledEdit(QWidget *form, const char *name, const QString &caption, QLabel **label)
{
    auto *e = new QLineEdit(form);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    auto *l = new QLabel(caption, form);
    l->setBuddy(e);
    if (label)
        *label = l;
    return e;
}

void layOut(QWidget *form, const QList<QWidget *> &dates, QPushButton *load, QPushButton *print, QWidget *grid)
{
    auto *top = new QHBoxLayout;
    for (QWidget *w : dates)
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(load);
    top->addSpacing(8);
    top->addWidget(print);
    top->addSpacing(26);
    auto *lay = new QVBoxLayout(form);
    lay->setContentsMargins(4, 6, 4, 4);
    lay->addLayout(top);
    lay->addWidget(grid, 1);
}

// This makes six text fields, mdsKolom1 to mdsKolom6; the first is 40 wide and the rest 15.
void addColumnFields(KMemDataset &rows)
{
    for (int i = 1; i <= 6; ++i)
        rows.addField(QStringLiteral("mdsKolom%1").arg(i), i == 1 ? 40 : 15);
}

// Print returns false at the first failing step: loading the template, setting the title object or
// sending to the printer. Otherwise it returns ShowReport's result. report must not be null.
bool Print(KReport *report, const QString &templateFile, const QString &titleObject, const QString &title,
           const KMemDataset *rows)
{
    KReport &r = *report;
    if (!ShopReport::Load(r, templateFile) || !r.setText(titleObject, title))
        return false;
    r.setDataSource(rows);
    if (!ShopReport::ToReportPrinter(r))
        return false;
    return r.ShowReport();
}

} // namespace StatementWindow
