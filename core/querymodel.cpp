/*
 * Serves a query's held rows to Qt views and report bands without copying them. QueryModel resets
 * itself whenever the query signals a new result. It asks the query to refresh only on its
 * window's Show or activation events, so the model calls themselves only read. SyncQueryCursor
 * lines the query's cursor up with a grid before an action, and QueryRows forwards report reads to
 * the query.
 */
#include "core/querymodel.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"

#include <QAbstractItemView>
#include <QEvent>

QueryModel::QueryModel(TSQLQuery *query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_columns(std::move(columns))
{
    // Any new result can change every row, so a full reset is signalled rather than per-row
    // changes.
    connect(m_query, &TSQLQuery::resultChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Only a widget parent gives a window to watch; with none, m_gate stays null and the view
    // predicate below is always false.
    if (auto *w = qobject_cast<QWidget *>(parent)) {
        m_gate = w->window();
        m_gate->installEventFilter(this);
    }
    m_query->AddView(this, [this] { return m_gate && m_gate->isVisible(); });
}

bool QueryModel::eventFilter(QObject *watched, QEvent *event)
{
    // A list made stale while its window was hidden, or by another station, is read when the
    // window is shown or brought to the front: here, outside Qt's model calls.
    if (watched == m_gate && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        try {
            // An error here is shown to the user instead of escaping the event loop.
            m_query->Refresh();
        } catch (const std::exception &e) {
            Dialogs::applicationError(e);
        }
    }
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
    if (parent.isValid())
        return 0;
    return m_query->HeldCount();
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
    const QVariant v = m_query->HeldValue(index.row(), c.field);
    if (c.format)
        return c.format(v);
    // Doubles print with 15 significant digits, so a stored 0.1+0.2 shows as 0.3 rather than
    // 0.30000000000000004.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_columns.size())
        return QVariant();
    return m_columns[section].title;
}

bool SyncQueryCursor(QAbstractItemView *grid, TSQLQuery *query, const std::function<void()> &follow)
{
    const int n = query->RecordCount();
    if (n == 0)
        return false;
    const QModelIndex cur = grid->currentIndex();
    // A grid row past the query's count is stale, so the grid follows the cursor instead. Example:
    // row 5 while 3 records remain.
    if (cur.isValid() && cur.row() < n)
        query->MoveTo(cur.row());
    else
        follow();
    return true;
}

int QueryRows::rowCount() const
{
    return m_query->RecordCount();
}

QStringList QueryRows::fieldNames() const
{
    return m_query->FieldNames();
}

QVariant QueryRows::value(int row, const QString &field) const
{
    return m_query->Value(row, field);
}
