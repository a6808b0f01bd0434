/*
 * Presents a TSQLQuery's rows as a read-only table of configured columns, and every resultChanged
 * resets the model. When the parent is a widget, its top-level window is watched. While that
 * window is hidden, a pending query shows no rows; once the window is shown, a reset makes the
 * views read the rows.
 */
#include "platform/querymodel.h"
#include "core/datamodule.h"

#include <QEvent>

QueryModel::QueryModel(TSQLQuery *query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_columns(std::move(columns))
{
    connect(m_query, &TSQLQuery::resultChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    if (auto *w = qobject_cast<QWidget *>(parent)) {
        m_gate = w->window();
        m_gate->installEventFilter(this);
    }
}

bool QueryModel::gated() const
{
    return m_gate && !m_gate->isVisible() && m_query->IsPending();
}

bool QueryModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gate && event->type() == QEvent::Show && m_query->IsPending()) {
        beginResetModel();
        endResetModel();
    }
    // The event is always passed on, so the filter only observes.
    return QAbstractTableModel::eventFilter(watched, event);
}

void QueryModel::setColumns(QList<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query->Active() || gated())
        return 0;
    return m_query->RecordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    const Column &c = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.align);
    if (role != Qt::DisplayRole)
        return QVariant();
    // A column naming a field the query lacks shows an empty value instead of asking the query.
    const QVariant v = m_query->HasField(c.field) ? m_query->Value(index.row(), c.field) : QVariant();
    if (c.format)
        return c.format(v);
    // Prints up to 15 significant digits in 'g' form, so 0.30000000000000004 shows as 0.3 and 1e20
    // as 1e+20.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given; sections past the column list are empty.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_columns.size())
        return QVariant();
    return m_columns[section].title;
}
