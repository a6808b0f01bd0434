#include "platform/stringgrid.h"

#include <QHeaderView>

class KStringGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    QStringList titles;
    int rows = 0; // data rows, without the title row
    KStringGrid::CellFn cell;
    KStringGrid::AlignFn align;

    void setTitles(const QStringList &t)
    {
        beginResetModel();
        titles = t;
        endResetModel();
    }

    void reset(int count, KStringGrid::CellFn fn)
    {
        beginResetModel();
        rows = count;
        cell = std::move(fn);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(titles.size());
    }

    Qt::Alignment alignment(int col, int row) const
    {
        return (align ? align(col, row) : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !cell)
            return {};
        if (role == Qt::DisplayRole)
            return cell(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(index.column(), index.row() + 1));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= titles.size())
            return {};
        if (role == Qt::DisplayRole)
            return titles.at(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(section, 0));
        return {};
    }
};

KStringGrid::KStringGrid(QWidget *parent)
    : QTableView(parent), m_model(new KStringGridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // Row height: the text height of "I" and a little air, as the windows have always had it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = fontMetrics().height() + 2;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setHighlightSections(false);
}

void KStringGrid::setTitles(const QStringList &titles)
{
    m_model->setTitles(titles);
}

int KStringGrid::ColCount() const
{
    return int(m_model->titles.size());
}

void KStringGrid::setColumnWidths(const QList<int> &widths)
{
    // A shown column is never narrower than its title; the user can widen any column.
    const QFontMetrics titles(horizontalHeader()->font());
    for (int c = 0; c < widths.size() && c < ColCount(); ++c) {
        setColumnHidden(c, widths.at(c) == 0);
        if (widths.at(c) > 0)
            setColumnWidth(c, qMax(widths.at(c), titles.horizontalAdvance(m_model->titles.at(c)) + 12));
    }
}

void KStringGrid::setAlignment(AlignFn align)
{
    m_model->align = std::move(align);
}

void KStringGrid::setRows(QList<QStringList> rows)
{
    m_rows = std::move(rows);
    const int count = int(m_rows.size());
    m_model->reset(count, [this](int row, int col) {
        const QStringList &r = m_rows.at(row - 1);
        return col < r.size() ? r.at(col) : QString();
    });
}

void KStringGrid::setRows(int count, CellFn cell)
{
    m_rows.clear();
    m_model->reset(count, std::move(cell));
}

void KStringGrid::clearRows()
{
    m_rows.clear();
    m_model->reset(0, {});
}

int KStringGrid::RowCount() const
{
    return m_model->rows + 1;
}

QString KStringGrid::cell(int row, int col) const
{
    if (col < 0 || col >= ColCount())
        return {};
    if (row == 0)
        return m_model->titles.at(col);
    if (row < 0 || row > m_model->rows || !m_model->cell)
        return {};
    return m_model->cell(row, col);
}
