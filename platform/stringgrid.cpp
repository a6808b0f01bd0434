/*
 * Implements KGridRows and the string grid that shows it. KGridRows keeps text cells as numbers
 * into one shared UTF-8 store and amount cells as doubles, each kind in its own row-major deque.
 * KStringGrid feeds its private model a cell function for grid rows counted from 1. Each setRows
 * form swaps that function and clears the other sources, so Cells, allRows and drawing all read
 * the last source given.
 */
#include "platform/stringgrid.h"
#include "platform/amount.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <stdexcept>

// Each column gets a slot within its own kind. Example: 4 columns with amounts {1, 3} gives col 0
// text slot 0, col 1 amount slot 0, col 2 text slot 1 and col 3 amount slot 1. m_last starts every
// text column at text 0.
KGridRows::KGridRows(int columns, const QList<int> &amountColumns)
{
    for (int c = 0; c < columns; ++c) {
        const bool amount = amountColumns.contains(c);
        m_cols.append({amount, amount ? m_amountColumns++ : m_textColumns++});
    }
    m_last.assign(size_t(m_textColumns), 0);
}

// New cells are text 0 (empty) and amount 0.0, which shows blank. The index returned is the old
// count.
int KGridRows::addRow()
{
    m_texts.resize(m_texts.size() + size_t(m_textColumns));
    m_amounts.resize(m_amounts.size() + size_t(m_amountColumns));
    return m_count++;
}

// Text n spans m_ends[n-1] to m_ends[n]. Adding "ab" then "c" to an empty store gives ends {0, 2,
// 3} and returns 1, then 2. No deduplication happens here. The size check keeps every end within
// quint32 and throws std::length_error otherwise.
int KGridRows::addText(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return 0;
    if (m_store.size() + size_t(utf8.size()) > 0xffffffffu)
        throw std::length_error("report rows too large");
    m_store.append(utf8.data(), size_t(utf8.size()));
    m_ends.push_back(quint32(m_store.size()));
    return int(m_ends.size() - 1);
}

// Only a repeat of the column's immediately previous text is reused, so sorted runs cost one copy
// each. col must be a text column, since its slot indexes m_last.
void KGridRows::setText(int row, int col, QByteArrayView utf8)
{
    quint32 &last = m_last[size_t(m_cols[col].slot)];
    if (utf8 != this->utf8(last))
        last = quint32(addText(utf8));
    setText(row, col, int(last));
}

QByteArrayView KGridRows::utf8(quint32 text) const
{
    if (text == 0)
        return {};
    return QByteArrayView(m_store.data() + m_ends[text - 1], qsizetype(m_ends[text] - m_ends[text - 1]));
}

// Out-of-range cells give an empty string.
QString KGridRows::text(int row, int col) const
{
    if (row < 0 || row >= m_count || col < 0 || col >= m_cols.size())
        return QString();
    const Column &c = m_cols[col];
    if (c.amount)
        return Amount::FormatBlankZero(m_amounts[size_t(row) * size_t(m_amountColumns) + size_t(c.slot)]);
    return QString::fromUtf8(utf8(m_texts[size_t(row) * size_t(m_textColumns) + size_t(c.slot)]));
}

QStringList KGridRows::rowTexts(int row) const
{
    QStringList out;
    if (row < 0 || row >= m_count)
        return out;
    for (int c = 0; c < m_cols.size(); ++c)
        out << text(row, c);
    return out;
}

// rows counts data rows only. cell and align take grid rows, where 1 is the first data row and 0
// the titles, so data adds 1 to the model row.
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
        // After clearRows there is no cell function, and cells show empty.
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setRowHeightFromFont();
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
}

KStringGrid::KStringGrid(const QString &name, const QStringList &titles, QWidget *parent)
    : KStringGrid(parent)
{
    setObjectName(name);
    setTitles(titles);
}

void KStringGrid::setTitles(const QStringList &titles)
{
    m_model->setTitles(titles);
}

int KStringGrid::ColCount() const
{
    return int(m_model->titles.size());
}

// A negative width leaves the column shown without changing its width.
void KStringGrid::setColWidth(int col, int width)
{
    setColumnHidden(col, width == 0);
    if (width > 0)
        setColumnWidth(col, width);
}

// Example: width 80 with a title 70 px wide becomes max(80, 82) = 82. Entries past the column
// count are ignored.
void KStringGrid::setColumnWidths(const QList<int> &widths)
{
    // The user can widen any column.
    const QFontMetrics titles(horizontalHeader()->font());
    for (int c = 0; c < widths.size() && c < ColCount(); ++c)
        setColWidth(c, widths.at(c) == 0 ? 0 : qMax(widths.at(c), titles.horizontalAdvance(m_model->titles.at(c)) + 12));
}

void KStringGrid::setAlignment(AlignFn align)
{
    m_model->align = std::move(align);
}

// The list is copied into the lambda. Indexes outside the columns are ignored. The titles are
// right-aligned too, through row 0.
void KStringGrid::setRightAligned(const QList<int> &cols)
{
    QList<Qt::Alignment> aligns(ColCount(), Qt::AlignLeft);
    for (int c : cols)
        if (c >= 0 && c < aligns.size())
            aligns[c] = Qt::AlignRight;
    setAlignment([aligns](int col, int) { return aligns.value(col, Qt::AlignLeft); });
}

// Using the minimum as well as the default keeps rows from shrinking below the text.
void KStringGrid::setRowHeightFromFont(int air)
{
    const int rowHeight = fontMetrics().height() + air;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

// Short rows are padded with empty strings, so allRows hands back full rows. Longer rows are kept
// as they are. The cell function reads m_texts through this grid at call time.
void KStringGrid::setRows(QList<QStringList> rows)
{
    const int columns = ColCount();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).size() < columns) // a full row shared with the caller stays shared
            rows[i].resize(columns);
    m_values = KGridRows();
    m_texts = std::move(rows);
    m_model->reset(int(m_texts.size()), [this](int row, int col) { return m_texts.at(row - 1).value(col); });
}

// Clearing m_texts makes allRows build its result cell by cell from the function.
void KStringGrid::setRows(int count, CellFn cell)
{
    m_texts.clear();
    m_values = KGridRows();
    m_model->reset(count, std::move(cell));
}

void KStringGrid::setRows(KGridRows rows)
{
    m_texts.clear();
    m_values = std::move(rows);
    m_model->reset(m_values.count(), [this](int row, int col) { return m_values.text(row - 1, col); });
}

void KStringGrid::clearRows()
{
    m_texts.clear();
    m_values = KGridRows();
    m_model->reset(0, {});
}

int KStringGrid::RowCount() const
{
    return m_model->rows + 1;
}

// The column is checked first. Rows past the data, or rows with no cell function, give an empty
// string.
QString KStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= ColCount())
        return {};
    if (row == 0)
        return m_model->titles.at(col);
    if (row < 0 || row > m_model->rows || !m_model->cell)
        return {};
    return m_model->cell(row, col);
}

QStringList KStringGrid::rowCells(int row) const
{
    QStringList out;
    for (int c = 0; c < ColCount(); ++c)
        out << Cells(c, row);
    return out;
}

// When the rows came as string lists, m_texts matches the row count and is copied whole. Otherwise
// each row is read through Cells.
QList<QStringList> KStringGrid::allRows() const
{
    QList<QStringList> out;
    out.reserve(RowCount());
    out << m_model->titles;
    if (m_texts.size() == m_model->rows) {
        out += m_texts;
        return out;
    }
    for (int r = 1; r < RowCount(); ++r)
        out << rowCells(r);
    return out;
}

int KStringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// Keeps the current column, or column 0 when none is current. Rows outside the data rows are
// ignored.
void KStringGrid::setRow(int row)
{
    if (row >= 1 && row < RowCount())
        setCurrentIndex(m_model->index(row - 1, std::max(0, currentIndex().column())));
}
