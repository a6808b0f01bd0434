#pragma once
// A read-only grid of text rows for report windows: row 0 holds the column titles (shown as the fixed
// header), rows 1 to RowCount()-1 hold text cells. The cells live in a plain model, so a report
// of tens of thousands of rows costs no widget per cell.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

class KTextGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit KTextGridModel(int columns, QObject *parent = nullptr);

    QStringList titles;
    QList<Qt::Alignment> aligns;
    QList<QStringList> rows; // data rows only (grid rows 1..n)

    void reset(QList<QStringList> newRows);
    // Cuts or extends the data rows; new rows are empty.
    void resize(int dataRows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void cellChanged(int dataRow, int column);

private:
    int m_columns;
};

class KTextGrid : public QTableView
{
    Q_OBJECT
public:
    KTextGrid(const QStringList &titles, QWidget *parent = nullptr);

    int ColCount() const { return int(m_model->titles.size()); }
    // Rows including the title row.
    int RowCount() const { return int(m_model->rows.size()) + 1; }
    // Cuts the grid (1 keeps the titles only) or adds empty rows.
    void setRowCount(int count);
    // Cells by column and row, as a string grid addresses them; row 0 is the titles.
    QString Cells(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    QStringList rowCells(int row) const;
    // Replaces every row below the titles at once.
    void setRows(QList<QStringList> rows);
    // All rows, the title row first.
    QList<QStringList> allRows() const;

    // Width 0 hides the column.
    void setColWidth(int col, int width);
    void setRightAligned(const QList<int> &cols);
    // The current row of the grid (1 for the first data row); 0 when none is current.
    int Row() const;
    void setRow(int row);

    KTextGridModel *gridModel() const { return m_model; }

private:
    KTextGridModel *m_model;
};
