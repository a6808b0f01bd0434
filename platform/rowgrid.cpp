/*
 * Holds report rows as QVariants in one row-major block and shows them through a read-only table
 * model. KRowGrid is the view. It sets single-row, no-edit behaviour and addresses cells as a
 * string grid does, with row 0 as the titles and data from row 1. The model's column count comes
 * from the titles, not from the rows.
 */
#include "platform/rowgrid.h"
#include "core/global.h"

#include <QHeaderView>

QVariant KGridRows::cell(int row, int col) const
{
    // Cells are stored row after row: with 3 columns, row 2 column 1 is element 7. Any index
    // outside the rows gives an invalid QVariant.
    if (row < 0 || row >= count() || col < 0 || col >= m_columns)
        return QVariant();
    return m_cells[qsizetype(row) * m_columns + col];
}

QString KGridRows::text(int row, int col) const
{
    const QVariant v = cell(row, col);
    // Doubles go through Amount::FormatBlankZero. Other values use toString, so an empty or
    // invalid cell shows as an empty string.
    if (v.typeId() == QMetaType::Double)
        return Amount::FormatBlankZero(v.toDouble());
    return v.toString();
}

QStringList KGridRows::rowTexts(int row) const
{
    QStringList out;
    if (row < 0 || row >= count())
        return out;
    for (int c = 0; c < m_columns; ++c)
        out << text(row, c);
    return out;
}

void KRowGridModel::setTitles(const QStringList &titles)
{
    beginResetModel();
    m_titles = titles;
    endResetModel();
}

void KRowGridModel::setRows(KGridRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int KRowGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}

int KRowGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant KRowGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_rows.text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Without an alignment function, columns are left-aligned. Every cell is vertically
        // centred.
        const Qt::Alignment h = alignment ? alignment(index.column()) : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant KRowGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Titles are always left-aligned, whatever the alignment function gives the cells.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles[section];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

KRowGrid::KRowGrid(const QString &name, const QStringList &titles, QWidget *parent)
    : QTableView(parent)
    , m_model(new KRowGridModel(this))
{
    setObjectName(name);
    m_model->setTitles(titles);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows and columns keep fixed sizes, set by setRowHeightFromFont and by callers.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    setRowHeightFromFont();
}

void KRowGrid::setRowHeightFromFont()
{
    // The height of a text line, as a canvas measures "I".
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

// Row 0 reads the header and later rows are shifted down one to the model row.
QString KRowGrid::Cells(int col, int row) const
{
    if (row == 0)
        return m_model->headerData(col, Qt::Horizontal).toString();
    return m_model->rows().text(row - 1, col);
}

int KRowGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}
