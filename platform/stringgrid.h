#pragma once
// The report windows' read-only string grid: row 0 holds the column titles (shown as the fixed
// header), data rows follow from row 1. Cells are asked for only when drawn, so a list of 50,000
// rows costs no widget per cell, and amounts held as numbers are formatted only then.
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Rows as a report computes them, held compactly so that years of journal lines fit: a text
// cell holds the number of a text kept once in the rows' own UTF-8 store, an amount cell a
// double. Cells become strings only when drawn or printed; amounts show "#,###" (zero as an
// empty cell). Whether a column holds texts or amounts is fixed when the rows are made.
class KGridRows
{
public:
    KGridRows() = default;
    KGridRows(int columns, const QList<int> &amountColumns);
    int columns() const { return int(m_cols.size()); }
    int count() const { return m_count; }
    // Adds a row of empty cells; returns its index.
    int addRow();

    // A text for cells of any row; 0 is the empty text.
    int addText(QByteArrayView utf8);
    int addText(const QString &text) { return addText(QByteArrayView(text.toUtf8())); }
    void setText(int row, int col, int text) { m_texts[qsizetype(row) * m_textColumns + m_cols[col].slot] = quint32(text); }
    // A text equal to the last one given to the column is kept once.
    void setText(int row, int col, QByteArrayView utf8);
    void setText(int row, int col, const QString &text) { setText(row, col, QByteArrayView(text.toUtf8())); }
    void setAmount(int row, int col, double value) { m_amounts[qsizetype(row) * m_amountColumns + m_cols[col].slot] = value; }

    // The cell as the grid shows it; empty outside the rows.
    QString text(int row, int col) const;
    QStringList rowTexts(int row) const;

private:
    QByteArrayView utf8(quint32 text) const;

    struct Column
    {
        bool amount;
        int slot; // its place among the text columns or among the amount columns
    };
    QList<Column> m_cols;
    int m_textColumns = 0, m_amountColumns = 0;
    int m_count = 0;
    // Row after row, a text number per text column and a value per amount column. Held in small
    // blocks: growing copies nothing, and the rows read again reuse the memory of the last load.
    std::deque<quint32> m_texts;
    std::deque<double> m_amounts;
    std::string m_store;           // the texts' UTF-8 bytes, one after another
    std::deque<quint32> m_ends{0}; // where each text ends in the store; text 0 is empty
    std::vector<quint32> m_last;   // per text column: the text it was last given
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
