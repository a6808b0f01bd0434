#pragma once
// A read-only grid of report rows held by value: one title row (the header), then rows of cells held by
// value. A number cell is shown "#,###" (zero as an empty cell) and formatted only when drawn,
// so a ledger of years of lines costs no widget per cell.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>

// Rows as a report computes them, held in one block: text cells (QString), amount cells
// (double) and empty cells (an invalid QVariant).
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

class KRowGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit KRowGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    void setTitles(const QStringList &titles);
    void setRows(KGridRows rows);
    const KGridRows &rows() const { return m_rows; }
    std::function<Qt::Alignment(int col)> alignment;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    KGridRows m_rows;
};

class KRowGrid : public QTableView
{
    Q_OBJECT
public:
    KRowGrid(const QString &name, const QStringList &titles, QWidget *parent = nullptr);

    KRowGridModel *gridModel() const { return m_model; }
    // As a string grid counts them: the title row included.
    int RowCount() const { return m_model->rows().count() + 1; }
    // Row 0 is the title row.
    QString Cells(int col, int row) const;
    // The current row as a string grid counts it (1 for the first data row), 0 when none.
    int Row() const;
    const KGridRows &rows() const { return m_model->rows(); }
    // Back to the title row only.
    void Clear() { m_model->setRows(KGridRows(m_model->columnCount())); }
    void setRows(KGridRows rows) { m_model->setRows(std::move(rows)); }
    // Row height: the text height of "I" + 4.
    void setRowHeightFromFont();

private:
    KRowGridModel *m_model;
};
