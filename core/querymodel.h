#pragma once
// A named query as the widgets and the report engine read it.
//
// A read-only table model over a named query, for the data-bound grids. It holds no copy of
// the rows: the view asks only for what it shows, so a list of 50,000 items costs no widgets.
// It reads only the rows the query already holds: no statement runs, and nothing is thrown,
// inside Qt's model calls. A stale list is read when its window is shown or activated.
#include "platform/report.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class TSQLQuery;

class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString title;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        // Optional display text of a value (amount formats and the like).
        std::function<QString(const QVariant &)> format;
    };

    QueryModel(TSQLQuery *query, QList<Column> columns, QObject *parent = nullptr);
    TSQLQuery *query() const { return m_query; }
    void setColumns(QList<Column> columns);
    const QList<Column> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSQLQuery *m_query;
    QWidget *m_gate = nullptr;
    QList<Column> m_columns;
};

// Before an action on a data-bound grid: the query's cursor moves to the grid's current row when
// that is a row the query holds, else the grid follows the cursor (`follow`). False when the
// list is empty. A list reopened after a commit is read here.
bool SyncQueryCursor(QAbstractItemView *grid, TSQLQuery *query, const std::function<void()> &follow);

// A report's data band fed straight from a query's buffered result (its current filter applied).
class QueryRows : public KReportDataSource
{
public:
    explicit QueryRows(TSQLQuery *query) : m_query(query) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, const QString &field) const override;

private:
    TSQLQuery *m_query;
};
