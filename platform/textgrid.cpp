/*
 * Shows report text as a read-only table, without a widget per cell. KTextGridModel holds the data
 * rows, one title and one alignment per column. KTextGrid is the view and gives the string-grid
 * addressing its callers use: row 0 is the title row, shown in the horizontal header, and grid row
 * r is model row r-1. Every edit goes through the model's reset, resize, dataChanged or
 * headerDataChanged, so the view repaints what changed.
 */
#include "platform/textgrid.h"

#include <QFontMetrics>
#include <QHeaderView>

KTextGridModel::KTextGridModel(int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
    // One empty title and one left alignment per column, so titles.at and aligns.at stay in range
    // for every column below m_columns.
    for (int c = 0; c < columns; ++c) {
        titles << QString();
        aligns << (Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void KTextGridModel::reset(QList<QStringList> newRows)
{
    // A whole reset rather than row inserts: views drop selection and current index. Rows shorter
    // than m_columns are padded with empty strings; longer rows keep their extra cells, which data
    // never reads.
    beginResetModel();
    rows = std::move(newRows);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).size() < m_columns) // a full row shared with the caller stays shared
            rows[i].resize(m_columns);
    endResetModel();
}

void KTextGridModel::resize(int dataRows)
{
    beginResetModel();
    // New rows start as empty lists and are padded below, so a cell of any row below m_columns can
    // be indexed directly.
    rows.resize(dataRows);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).size() < m_columns)
            rows[i].resize(m_columns);
    endResetModel();
}

int KTextGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int KTextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant KTextGridModel::data(const QModelIndex &index, int role) const
{
    // Indexes past the rows or columns give an empty QVariant instead of reaching at().
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= m_columns)
        return QVariant();
    if (role == Qt::DisplayRole)
        return rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(aligns.at(index.column()));
    return QVariant();
}

QVariant KTextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections have titles; the vertical header is hidden by KTextGrid.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QVariant();
    if (role == Qt::DisplayRole)
        return titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(aligns.at(section));
    return QVariant();
}

void KTextGridModel::cellChanged(int dataRow, int column)
{
    const QModelIndex i = index(dataRow, column);
    // Marks just the one cell, so the view repaints only that cell and keeps its selection.
    emit dataChanged(i, i);
}

KTextGrid::KTextGrid(const QStringList &titles, QWidget *parent)
    : QTableView(parent)
    , m_model(new KTextGridModel(int(titles.size()), this))
{
    // Replaces the empty titles made by the model's constructor with a list of the same length, so
    // ColCount() equals the model's column count.
    m_model->titles = titles;
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height: the height of a line of text plus 2.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 2);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
}

void KTextGrid::setRowCount(int count)
{
    // Counts include the title row: setRowCount(5) keeps 4 data rows, and both 1 and 0 leave none.
    m_model->resize(std::max(0, count - 1));
}

QString KTextGrid::Cells(int col, int row) const
{
    // value() gives an empty string for any column or row out of range, including negative ones,
    // instead of failing.
    if (row == 0)
        return m_model->titles.value(col);
    return m_model->rows.value(row - 1).value(col);
}

void KTextGrid::setCell(int col, int row, const QString &text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    // The title row lives in titles, not rows, so it is changed there and the header is told.
    if (row == 0) {
        m_model->titles[col] = text;
        emit m_model->headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    m_model->rows[row - 1][col] = text;
    m_model->cellChanged(row - 1, col);
}

QStringList KTextGrid::rowCells(int row) const
{
    QStringList out;
    for (int c = 0; c < ColCount(); ++c)
        out << Cells(c, row);
    return out;
}

void KTextGrid::setRows(QList<QStringList> rows)
{
    m_model->reset(std::move(rows));
}

QList<QStringList> KTextGrid::allRows() const
{
    QList<QStringList> out;
    out.reserve(RowCount());
    // The title list is the first element, so out[r] matches grid row r.
    out << m_model->titles;
    out += m_model->rows;
    return out;
}

void KTextGrid::setColWidth(int col, int width)
{
    // A negative width only unhides the column and keeps its old width.
    setColumnHidden(col, width == 0);
    if (width > 0)
        setColumnWidth(col, width);
}

void KTextGrid::setRightAligned(const QList<int> &cols)
{
    // Only changes the stored alignment; columns outside 0..ColCount()-1 are skipped.
    for (int c : cols)
        if (c >= 0 && c < ColCount())
            m_model->aligns[c] = Qt::AlignRight | Qt::AlignVCenter;
}

int KTextGrid::Row() const
{
    const QModelIndex i = currentIndex();
    // Adds 1 to the model row, so the first data row is 1 and 0 means no current cell.
    return i.isValid() ? i.row() + 1 : 0;
}

void KTextGrid::setRow(int row)
{
    // Keeps the current column; with no current cell (column -1) it moves to column 0. Row 0 and
    // rows past the end are ignored.
    if (row >= 1 && row < RowCount())
        setCurrentIndex(m_model->index(row - 1, std::max(0, currentIndex().column())));
}
