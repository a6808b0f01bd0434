#pragma once
// The report windows' string grid: row 0 holds the column titles (shown as the fixed header),
// data rows follow from row 1. Cells are asked for only when drawn, so a list of 50,000 items
// costs no widget per cell.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <functional>

class KStringGridModel;

class KStringGrid : public QTableView
{
    Q_OBJECT
public:
    using CellFn = std::function<QString(int row, int col)>;
    using AlignFn = std::function<Qt::Alignment(int col, int row)>;

    explicit KStringGrid(QWidget *parent = nullptr);

    // The title row; sets the column count.
    void setTitles(const QStringList &titles);
    int ColCount() const;
    // Widths per column; 0 hides the column.
    void setColumnWidths(const QList<int> &widths);
    // Alignment of a cell (row 0 is the title row).
    void setAlignment(AlignFn align);

    // Data rows as texts, one list per row (grid rows 1 on).
    void setRows(QList<QStringList> rows);
    // Data rows given by a function of (grid row, column), read when a cell is shown.
    void setRows(int count, CellFn cell);
    // Back to the title row only.
    void clearRows();

    // Rows including the title row.
    int RowCount() const;
    QString cell(int row, int col) const;

private:
    KStringGridModel *m_model;
    QList<QStringList> m_rows;
};
