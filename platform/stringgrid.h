#pragma once
// A read-only string grid for reports: one title row (the header), then rows of cells held by
// value. A number cell is shown "#,###" (zero as an empty cell) and formatted only when drawn,
// so a ledger of years of lines costs no widget per cell.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>

using KGridRow = QVector<QVariant>;

// Rows as a report computes them: text cells (QString) and amount cells (double).
struct KGridRows
{
    QVector<KGridRow> rows;
    int count() const { return int(rows.size()); }
    // The cell as the grid shows it; empty outside the rows.
    QString text(int row, int col) const;
    QStringList rowTexts(int row) const;
};

class KStringGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit KStringGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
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

class KStringGrid : public QTableView
{
    Q_OBJECT
public:
    KStringGrid(const QString &name, const QStringList &titles, QWidget *parent = nullptr);

    KStringGridModel *gridModel() const { return m_model; }
    // As a string grid counts them: the title row included.
    int RowCount() const { return m_model->rows().count() + 1; }
    // Row 0 is the title row.
    QString Cells(int col, int row) const;
    // The current row as a string grid counts it (1 for the first data row), 0 when none.
    int Row() const;
    const KGridRows &rows() const { return m_model->rows(); }
    // Back to the title row only.
    void Clear() { m_model->setRows({}); }
    void setRows(KGridRows rows) { m_model->setRows(std::move(rows)); }
    // Row height: the text height of "I" + 4.
    void setRowHeightFromFont();

private:
    KStringGridModel *m_model;
};
