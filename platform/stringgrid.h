#pragma once
// The report windows' read-only string grid: row 0 holds the column titles (shown as the fixed
// header), data rows follow from row 1. Cells are asked for only when drawn, so a list of 50,000
// rows costs no widget per cell, and amounts held as numbers are formatted only then.
#include <QList>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>

// Rows as a report computes them, held in one block: text cells (QString), amount cells
// (double, shown "#,###", so zero as an empty cell) and empty cells (an invalid QVariant).
class KGridRows
{
public:
    explicit KGridRows(int columns = 0) : m_columns(columns) {}
    int columns() const { return m_columns; }
    int count() const { return m_columns > 0 ? int(m_cells.size() / m_columns) : 0; }
    void reserve(int rows) { m_cells.reserve(qsizetype(rows) * m_columns); }
    // Adds a row of empty cells; returns its index.
    int addRow()
    {
        m_cells.resize(m_cells.size() + m_columns);
        return count() - 1;
    }
    void set(int row, int col, const QVariant &value) { m_cells[qsizetype(row) * m_columns + col] = value; }
    QVariant cell(int row, int col) const;
    // The cell as the grid shows it; empty outside the rows.
    QString text(int row, int col) const;
    QStringList rowTexts(int row) const;

private:
    int m_columns;
    QVector<QVariant> m_cells;
};

class KStringGridModel;

class KStringGrid : public QTableView
{
    Q_OBJECT
public:
    using CellFn = std::function<QString(int row, int col)>;
    using AlignFn = std::function<Qt::Alignment(int col, int row)>;

    explicit KStringGrid(QWidget *parent = nullptr);
    KStringGrid(const QString &name, const QStringList &titles, QWidget *parent = nullptr);

    // The title row; sets the column count.
    void setTitles(const QStringList &titles);
    int ColCount() const;
    // Width of one column; 0 hides it.
    void setColWidth(int col, int width);
    // Widths per column; 0 hides the column, a shown one is never narrower than its title.
    void setColumnWidths(const QList<int> &widths);
    // Alignment of a cell (row 0 is the title row); left when none is given.
    void setAlignment(AlignFn align);
    // These columns right-aligned, their titles too; the others left.
    void setRightAligned(const QList<int> &cols);
    // Row height: the text height of "I" in the grid's font and `air` pixels.
    void setRowHeightFromFont(int air = 2);

    // Data rows as texts, one list per row (grid rows 1 on).
    void setRows(QList<QStringList> rows);
    // Data rows given by a function of (grid row, column), read when a cell is shown.
    void setRows(int count, CellFn cell);
    // Data rows held by value, amounts formatted when shown.
    void setRows(KGridRows rows);
    // Back to the title row only.
    void clearRows();
    // The rows last given as KGridRows (none after any other setRows).
    const KGridRows &rows() const { return m_values; }

    // Rows including the title row.
    int RowCount() const;
    // A cell as a string grid addresses it, column first; row 0 is the titles.
    QString Cells(int col, int row) const;
    QString cell(int row, int col) const { return Cells(col, row); }
    QStringList rowCells(int row) const;
    // All rows, the title row first.
    QList<QStringList> allRows() const;

    // The current row (1 for the first data row); 0 when none is current.
    int Row() const;
    void setRow(int row);

private:
    KStringGridModel *m_model;
    QList<QStringList> m_texts;
    KGridRows m_values;
};
