/*
 * Runs every query of the program on one SQLite connection and keeps each result in memory as
 * compact cells: numbers inline, text and blobs in one byte arena. A filtered view of row indexes
 * and a cursor walk those cells. Shared lists take their statements from registered windows or
 * from defaults, and are opened lazily and read again only when stale. Writes run in a BEGIN
 * IMMEDIATE transaction. After a commit, the tables it changed (from the row hook and bare
 * deletes) are compared with the tables each list reads (from the authorizer), so only the lists
 * the write touched reload. Connect precedes every statement, and afterWrite follows every commit
 * or rollback. The rest copies databases with SQLite's online backup and wraps actions in
 * savepoints or a whole write.
 */
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/softdelete.h"
#include "platform/dialogs.h"
#include "platform/named.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

// The module every action works on; RunAction compares it again after the action, so a module
// replaced meanwhile is neither released nor rolled back there.
TdmKuvo *dmKuvo = nullptr;

// Text form of a stored value for matching and Locate: doubles with 15 significant digits, as
// TField::AsString shows them, so 2.5 reads "2.5" and 100000.0 reads "100000".
static QString valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The "*text*" filter as a known type, so the query can run it on its stored cells.
class TSQLQuery::ContainsMatcher
{
public:
    // m_utf8 is the searched text as bytes, used by containsMatch to skip cells whose bytes cannot
    // hold it.
    ContainsMatcher(QStringList fields, QString text)
        : m_fields(std::move(fields))
        , m_text(std::move(text))
        , m_utf8(m_text.toUtf8().toStdString())
    {
        // Halves of surrogate pairs and the replacement character have no bytes of their own.
        m_bytesUsable = true;
        for (QChar ch : std::as_const(m_text))
            if (ch.isSurrogate() || ch.unicode() == 0xfffd)
                m_bytesUsable = false;
    }
    // General path, used when the filter is not recognised as a matcher: for each field, only the
    // first column whose name matches case-insensitively is tested, by a case-sensitive substring
    // search on its text form; the first hit ends the search.
    bool operator()(const QVector<QVariant> &row, const QStringList &names) const
    {
        for (const QString &f : m_fields) {
            for (int i = 0; i < names.size(); ++i) {
                if (names[i].compare(f, Qt::CaseInsensitive) == 0) {
                    if (valueText(row[i]).contains(m_text, Qt::CaseSensitive))
                        return true;
                    break;
                }
            }
        }
        return false;
    }
    // The column each field names (-1 when none), as the walk above finds it.
    std::vector<int> columns(const QStringList &names) const
    {
        std::vector<int> r;
        for (const QString &f : m_fields) {
            int col = -1;
            for (int i = 0; i < names.size(); ++i) {
                if (names[i].compare(f, Qt::CaseInsensitive) == 0) {
                    col = i;
                    break;
                }
            }
            // Unknown fields keep their place as -1, so the result lines up with the field list
            // and containsMatch just skips them.
            r.push_back(col);
        }
        return r;
    }
    const QString &text() const { return m_text; }
    std::string_view utf8() const { return m_utf8; }
    bool bytesUsable() const { return m_bytesUsable; }

private:
    QStringList m_fields;
    QString m_text;
    std::string m_utf8;
    // False forces containsMatch to decode every text cell instead of searching its bytes first.
    bool m_bytesUsable;
};

// ---- TField ----

QVariant TField::Value() const
{
    // Reads through the query, so it follows the cursor, or the record being appended while the
    // query is in insert mode.
    return m_q->CurrentValue(m_name);
}

QString TField::AsString() const
{
    const QVariant v = Value();
    // An invalid value (no row at the cursor, or a field not set in insert mode) and a stored NULL
    // both read as an empty string.
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qlonglong TField::AsInteger() const
{
    const QVariant v = Value();
    // A double is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2; other values use
    // QVariant's conversion.
    if (v.typeId() == QMetaType::Double)
        return qlonglong(v.toDouble());
    return v.toLongLong();
}

double TField::AsFloat() const
{
    return Value().toDouble();
}

QDateTime TField::AsDateTime() const
{
    return Dates::fromStored(Value());
}

bool TField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

void TField::SetValue(const QVariant &v) const
{
    // Only valid while the query is appending: SetField throws otherwise.
    m_q->SetField(m_name, v);
}

// ---- TSQLQuery ----

TSQLQuery::TSQLQuery(TdmKuvo *dm, const QString &name)
    : QObject(dm)
    , m_dm(dm)
{
    // The object name is the key that Query(), the list providers and every error message use.
    setObjectName(name);
}

void TSQLQuery::Close()
{
    // Closing a query that held nothing and was not pending emits no signal, so views are not told
    // twice.
    const bool was = m_active || m_pending;
    m_active = false;
    m_pending = false;
    m_readInWrite = false;
    m_fields.clear();
    m_fieldIndex.clear();
    clearRows();
    m_view.clear();
    m_cursor = -1;
    m_appending = false;
    m_newRecord.clear();
    if (was)
        emit resultChanged();
}

// Swapping with empty containers gives their capacity back, which clear() would keep; the spare
// buffers of a shared list go too.
void TSQLQuery::clearRows()
{
    // The memory goes back: a closed report of years of journal lines holds none.
    std::vector<Cell>().swap(m_cells);
    std::vector<Cell>().swap(m_spareCells);
    std::string().swap(m_spareArena);
    m_rowCount = 0;
    std::string().swap(m_arena);
    std::vector<QVariant>().swap(m_variants);
}

// raw is an index into the stored rows, not a position in the filtered view.
QVariant TSQLQuery::cellValue(int raw, int column) const
{
    const Cell &c = cell(raw, column);
    switch (c.type) {
    case CInt:
        return QVariant(qlonglong(c.i));
    case CFloat:
        return QVariant(c.d);
    case CText:
        // Never a null pointer: an empty text reads as an empty (not null) string, as SQLite gives it.
        return QVariant(QString::fromUtf8(c.s.len ? m_arena.data() + c.s.off : "", c.s.len));
    case CBlob:
        // SQLite gives no pointer for an empty blob.
        return QVariant(c.s.len ? QByteArray(m_arena.data() + c.s.off, c.s.len) : QByteArray(nullptr, 0));
    case CVariant:
        // Only rows added by Post hold such cells; the index points into m_variants.
        return m_variants[size_t(c.i)];
    case CNull:
        break;
    }
    return QVariant();
}

QVector<QVariant> TSQLQuery::rowValues(int raw) const
{
    // Decodes a whole row; only the general filter path needs this.
    QVector<QVariant> row(m_fields.size());
    for (int i = 0; i < row.size(); ++i)
        row[i] = cellValue(raw, i);
    return row;
}

// Only records the statement: the next call that runs ensure() opens it with these params. The
// cells stay, and HeldValue still reads them.
void TSQLQuery::OpenLazily(const QString &sql, const QVariantList &params)
{
    // The rows held stay for the views until the list is read again.
    SQL = sql;
    m_params = params;
    m_pending = true;
    m_appending = false;
    m_newRecord.clear();
}

// Reads a statement's whole result into cells. It begins a transaction first when the statement
// writes. Rows go into local buffers and are only swapped in after the last step, so a failure
// leaves the query's fields, rows and view as they were.
void TSQLQuery::Open(const QVariantList &params)
{
    m_dm->Connect();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), SQL);
    sqlite3_stmt *h = st.handle();
    if (!sqlite3_stmt_readonly(h))
        m_dm->beginIfNeeded();
    st.bindAll(params);
    // Read beside the rows held: a list that fails to load keeps what it showed.
    QStringList fields;
    QHash<QString, int> fieldIndex;
    // A shared list reads into the buffers of its load before last: memory already touched,
    // so reading 50,000 items again costs no page faults.
    std::vector<Cell> cells;
    std::string arena;
    // For a shared list, the spares are the buffers of its load before last; for other queries
    // they are empty.
    cells.swap(m_spareCells);
    arena.swap(m_spareArena);
    cells.clear();
    arena.clear();
    // Sized as the last load of this query, even one since closed: reading a report again
    // copies no rows while its buffers grow.
    cells.reserve(std::max(m_cells.size(), m_lastCells));
    arena.reserve(std::max(m_arena.size(), m_lastArena));
    int rowCount = 0;
    // The index is keyed in lower case, and the first column of a repeated name wins: in "select
    // a.id, b.id" the key "id" maps to column 0.
    auto readFields = [&] {
        fields.clear();
        fieldIndex.clear();
        for (int i = 0, n = st.columnCount(); i < n; ++i) {
            const QString f = st.columnName(i);
            fields << f;
            if (!fieldIndex.contains(f.toLower()))
                fieldIndex.insert(f.toLower(), i);
        }
    };
    readFields();
    // A statement kept prepared from before a schema change is prepared again by its first
    // step; its columns are then read again.
    const int prepared = sqlite3_stmt_status(h, SQLITE_STMTSTATUS_REPREPARE, 0);
    bool first = true;
    auto store = [&](Cell &c, CellType type, const void *data, int len) {
        // Offsets and lengths are 32-bit, so an arena past 4 GiB throws instead of wrapping.
        if (arena.size() + size_t(len) > 0xffffffffu)
            throw DbError(QStringLiteral("%1: result too large").arg(objectName()).toStdString());
        c.type = type;
        c.s.off = quint32(arena.size());
        c.s.len = quint32(len);
        // An empty text or blob appends nothing; its offset is the current arena size and its
        // length is 0.
        if (len > 0)
            arena.append(static_cast<const char *>(data), size_t(len));
    };
    int n = int(fields.size());
    for (;;) {
        const bool row = st.step();
        if (first) {
            first = false;
            if (sqlite3_stmt_status(h, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared) {
                readFields();
                n = int(fields.size());
            }
        }
        if (!row)
            break;
        // The values are read once each, straight from the row (one thread uses the handle).
        for (int i = 0; i < n; ++i) {
            sqlite3_value *v = sqlite3_column_value(h, i);
            Cell c;
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                c.type = CInt;
                c.i = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT:
                c.type = CFloat;
                c.d = sqlite3_value_double(v);
                break;
            case SQLITE_TEXT: {
                const unsigned char *t = sqlite3_value_text(v);
                store(c, CText, t, sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                const void *b = sqlite3_value_blob(v);
                store(c, CBlob, b, sqlite3_value_bytes(v));
                break;
            }
            // SQLITE_NULL.
            default:
                c.type = CNull;
                c.i = 0;
                break;
            }
            cells.push_back(c);
        }
        ++rowCount;
    }
    m_fields = std::move(fields);
    m_fieldIndex = std::move(fieldIndex);
    // After the swap, the locals hold the previous rows' buffers.
    m_cells.swap(cells);
    m_arena.swap(arena);
    m_lastCells = m_cells.size();
    m_lastArena = m_arena.size();
    // A shared list keeps the previous buffers as spares for its next load. For any other query
    // the locals, holding the old rows, are freed on return.
    if (m_dm->IsSharedList(this)) {
        m_spareCells.swap(cells);
        m_spareArena.swap(arena);
    }
    // Rows appended by Post are gone with the old cells: the new load came from the database.
    std::vector<QVariant>().swap(m_variants);
    m_rowCount = rowCount;
    m_params = params;
    m_active = true;
    m_pending = false;
    // A list read inside an open transaction may show rows that a rollback undoes, so afterWrite
    // and rollbackToSavepoint treat it as stale.
    m_readInWrite = m_dm->db().inTransaction();
    m_appending = false;
    m_newRecord.clear();
    // applyFilter rebuilds the view with the filter still set and puts the cursor on the first
    // row.
    applyFilter();
    emit resultChanged();
}

// Hands each stepped row to the callback without storing it: the query ends active with no fields
// and no rows, so RecordCount is 0.
void TSQLQuery::OpenEach(const QVariantList &params, const std::function<void(const SqliteStmt &)> &row)
{
    Close();
    m_dm->Connect();
    m_dm->countStatement();
    SqliteDb &db = m_dm->db();
    SqliteStmt st(db, SQL);
    if (!sqlite3_stmt_readonly(st.handle()))
        m_dm->beginIfNeeded();
    st.bindAll(params);
    while (st.step())
        row(st);
    m_params = params;
    m_active = true;
    m_readInWrite = db.inTransaction();
    applyFilter();
    emit resultChanged();
}

// Steps the statement to its end and drops any rows; the query is left closed. Only a statement
// that writes opens a transaction and is checked for a bare table delete.
void TSQLQuery::ExecSQL(const QVariantList &params)
{
    Close();
    m_dm->Connect();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), SQL);
    if (!sqlite3_stmt_readonly(st.handle())) {
        m_dm->beginIfNeeded();
        m_dm->noteWrite(SQL);
    }
    st.bindAll(params);
    while (st.step()) {
    }
}

// Every cursor and field call passes through here, so a lazily opened or stale query loads on
// first use.
void TSQLQuery::ensure()
{
    if (m_pending)
        Open(m_params);
}

// Checks first for another station's commit, which marks the shared lists pending, then loads this
// query if it is pending.
void TSQLQuery::Refresh()
{
    m_dm->otherStationsCommitted();
    ensure();
}

// Runs no ensure(): views read the rows already held, even while the query waits to be read again.
// The exact name is tried before the lower-case one.
QVariant TSQLQuery::HeldValue(int recNo, const QString &field) const
{
    auto it = m_fieldIndex.constFind(field);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(field.toLower());
    if (it == m_fieldIndex.constEnd() || recNo < 0 || recNo >= int(m_view.size()))
        return QVariant();
    return cellValue(m_view[size_t(recNo)], it.value());
}

// Shown() counts a view only while its pointer is non-null and its callback returns true;
// afterWrite and OpenTable read a list at once only then.
void TSQLQuery::AddView(QObject *view, std::function<bool()> shown)
{
    m_views.push_back({view, std::move(shown)});
}

bool TSQLQuery::Shown() const
{
    for (const View &v : m_views)
        if (v.view && v.shown())
            return true;
    return false;
}

// The view holds raw row indexes. A ContainsFilter is recognised through std::function::target and
// gets the fast path, with columns found once and bytes searched first. Any other filter gets each
// row decoded.
void TSQLQuery::applyFilter()
{
    m_view.clear();
    m_view.reserve(size_t(m_rowCount));
    if (!m_filter) {
        for (int i = 0; i < m_rowCount; ++i)
            m_view.push_back(i);
    } else if (const auto *contains = m_filter.target<ContainsMatcher>()) {
        const std::vector<int> columns = contains->columns(m_fields);
        for (int i = 0; i < m_rowCount; ++i)
            if (containsMatch(*contains, columns, i))
                m_view.push_back(i);
    } else {
        for (int i = 0; i < m_rowCount; ++i)
            if (m_filter(rowValues(i), m_fields))
                m_view.push_back(i);
    }
    m_cursor = m_view.empty() ? -1 : 0;
}

int TSQLQuery::RecordCount()
{
    ensure();
    return int(m_view.size());
}

int TSQLQuery::RecNo()
{
    ensure();
    return m_cursor;
}

bool TSQLQuery::Eof()
{
    ensure();
    // The cursor equal to the row count means past the last row; Next stops there.
    return m_view.empty() || m_cursor >= int(m_view.size());
}

bool TSQLQuery::Bof()
{
    ensure();
    // True on the first row as well, not only before it.
    return m_view.empty() || m_cursor <= 0;
}

void TSQLQuery::First()
{
    ensure();
    m_cursor = m_view.empty() ? -1 : 0;
}

void TSQLQuery::Next()
{
    ensure();
    // Stops one past the last row: Eof turns true and further calls change nothing.
    if (m_cursor < int(m_view.size()))
        ++m_cursor;
}

void TSQLQuery::Prior()
{
    ensure();
    if (m_cursor > 0)
        --m_cursor;
}

void TSQLQuery::Last()
{
    ensure();
    // On an empty view this sets the cursor to -1.
    m_cursor = int(m_view.size()) - 1;
}

void TSQLQuery::MoveTo(int recNo)
{
    ensure();
    // An out-of-range position leaves the cursor where it was.
    if (recNo >= 0 && recNo < int(m_view.size()))
        m_cursor = recNo;
}

QStringList TSQLQuery::FieldNames()
{
    ensure();
    return m_fields;
}

bool TSQLQuery::HasField(const QString &name)
{
    ensure();
    // Names are mostly written in lower case already: no new string for those.
    return m_fieldIndex.contains(name) || m_fieldIndex.contains(name.toLower());
}

// The exact name is tried first, then its lower case, so "Tnumber" finds the key "tnumber"; a name
// matching no column throws.
int TSQLQuery::fieldIndex(const QString &name)
{
    ensure();
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toLower());
    if (it == m_fieldIndex.constEnd())
        throw DbError(QStringLiteral("%1: Field not found : \"%2\"").arg(objectName(), name).toStdString());
    return it.value();
}

// recNo is a position in the filtered view; out-of-range positions and columns give an invalid
// value.
QVariant TSQLQuery::Value(int recNo, int column)
{
    ensure();
    if (recNo < 0 || recNo >= int(m_view.size()) || column < 0 || column >= m_fields.size())
        return QVariant();
    return cellValue(m_view[size_t(recNo)], column);
}

QVariant TSQLQuery::Value(int recNo, const QString &field)
{
    return Value(recNo, fieldIndex(field));
}

QVariant TSQLQuery::CurrentValue(const QString &field)
{
    // In insert mode only the fields set so far are seen, matched case-insensitively; any other
    // field reads invalid.
    if (m_appending) {
        for (const auto &p : std::as_const(m_newRecord))
            if (p.first.compare(field, Qt::CaseInsensitive) == 0)
                return p.second;
        return QVariant();
    }
    // An unknown field throws even when the cursor is off the rows.
    const int c = fieldIndex(field);
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return QVariant();
    return cellValue(m_view[size_t(m_cursor)], c);
}

// Runs no ensure() and walks the filtered view. Text forms are compared, so a key of 5.0 finds a
// stored integer 5. With loPartialKey the key is a prefix, so "12" finds "123". The first hit
// moves the cursor; no hit leaves it.
bool TSQLQuery::Locate(const QString &field, const QVariant &value, int options)
{
    const int c = fieldIndex(field);
    const QString key = valueText(value);
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < int(m_view.size()); ++i) {
        const QString v = valueText(cellValue(m_view[size_t(i)], c));
        const bool hit = (options & loPartialKey) ? v.startsWith(key, cs) : v.compare(key, cs) == 0;
        if (hit) {
            m_cursor = i;
            return true;
        }
    }
    return false;
}

// The filter stays through Close and every later load, because Open and OpenEach apply it again,
// until ClearFilter removes it.
void TSQLQuery::SetFilter(FilterFn fn)
{
    ensure();
    m_filter = std::move(fn);
    applyFilter();
    emit resultChanged();
}

void TSQLQuery::ClearFilter()
{
    ensure();
    m_filter = nullptr;
    applyFilter();
    emit resultChanged();
}

// Returned as the matcher type itself inside the std::function, so applyFilter can find it with
// target().
TSQLQuery::FilterFn TSQLQuery::ContainsFilter(const QStringList &fields, const QString &text)
{
    return ContainsMatcher(fields, text);
}

// A text cell is skipped at once when its bytes lack the searched bytes. A byte hit, or any cell
// of another type (123 contains "12"), is confirmed on the decoded text.
bool TSQLQuery::containsMatch(const ContainsMatcher &m, const std::vector<int> &columns, int raw) const
{
    for (int col : columns) {
        if (col < 0)
            continue;
        const Cell &c = cell(raw, col);
        if (c.type == CText && m.bytesUsable()) {
            // Whole characters of valid UTF-8 match where their bytes do; a byte hit is
            // confirmed on the decoded text, so odd bytes in the file change nothing.
            const std::string_view hay(m_arena.data() + c.s.off, c.s.len);
            if (hay.find(m.utf8()) == std::string_view::npos)
                continue;
        }
        if (valueText(cellValue(raw, col)).contains(m.text(), Qt::CaseSensitive))
            return true;
    }
    return false;
}

// Only queries of the form "select * from name …" can be appended to: "select * from kontak where
// …" gives "kontak", and "select id from kontak" throws.
QString TSQLQuery::tableName() const
{
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(SQL);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("%1: cannot append to this query").arg(objectName()).toStdString());
    return m.captured(1);
}

// Insert mode starts with no fields set; CurrentValue and FieldByName then read the new record.
void TSQLQuery::Append()
{
    ensure();
    if (!m_active)
        throw DbError(QStringLiteral("%1: Operation cannot be performed on an inactive dataset").arg(objectName()).toStdString());
    m_appending = true;
    m_newRecord.clear();
}

void TSQLQuery::SetField(const QString &name, const QVariant &value)
{
    if (!m_appending)
        throw DbError(QStringLiteral("%1: dataset not in insert mode").arg(objectName()).toStdString());
    fieldIndex(name); // a name the table lacks is an error, as it would be for a field
    // Setting a field twice keeps one entry with the later value, so the insert names each column
    // once.
    for (auto &p : m_newRecord) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_newRecord.append({name, value});
}

// Inserts the new record as one insert, its columns in the order they were set, and adds the row
// to the held ones, so it shows without a reload. Insert mode ends before the insert runs: an
// insert that throws leaves the record dropped and no row added.
void TSQLQuery::Post()
{
    if (!m_appending)
        return;
    const QString table = tableName();
    QStringList cols, marks;
    QVariantList values;
    // Fields not set are NULL in the held row; each set field points into m_variants.
    std::vector<Cell> row(size_t(m_fields.size()));
    for (Cell &c : row) {
        c.type = CNull;
        c.i = 0;
    }
    std::vector<QVariant> rowValues;
    for (const auto &p : std::as_const(m_newRecord)) {
        cols << p.first;
        marks << QStringLiteral("?");
        values << p.second;
        Cell &c = row[size_t(fieldIndex(p.first))];
        c.type = CVariant;
        // With 3 values already in m_variants, the second field set here gets index 4.
        c.i = qint64(m_variants.size() + rowValues.size());
        rowValues.push_back(p.second);
    }
    m_appending = false;
    m_newRecord.clear();
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(','));
    m_dm->Connect();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), sql);
    // An insert always writes; its row reaches m_touched through the row hook, so noteWrite is not
    // needed.
    m_dm->beginIfNeeded();
    st.bindAll(values);
    st.step();
    m_cells.insert(m_cells.end(), row.begin(), row.end());
    m_variants.insert(m_variants.end(), rowValues.begin(), rowValues.end());
    // The row joins the view even when the filter would exclude it, and the cursor moves onto it.
    m_view.push_back(m_rowCount++);
    m_cursor = int(m_view.size()) - 1;
}

// ---- transaction ----

void TSQLTransaction::Commit()
{
    // Lists the commit made stale become pending; none is read at once, because reload is false.
    m_dm->commitWrite();
    m_dm->afterWrite(true, false);
}

void TSQLTransaction::Rollback()
{
    // rollbackWrite runs afterWrite itself.
    m_dm->rollbackWrite();
}

bool TSQLTransaction::Active() const
{
    return m_dm->db().inTransaction();
}

// ---- shared list statements ----

namespace {

struct ListProvider
{
    // Tracked by pointer, so a destroyed window's statement is no longer used and statementFor
    // falls back to its defaults.
    QPointer<QObject> owner;
    std::function<QString()> statement;
};

QHash<QString, ListProvider> &listProviders()
{
    // One registry for the whole process, filled by the windows that own the lists.
    static QHash<QString, ListProvider> providers;
    return providers;
}

// The queries treated as shared lists; the constructor resolves these names into m_lists.
const char *const kSharedLists[] = {"sqUsers", "sqArtikel", "sqKontak", "sqItemStok", "sqTransact_hdr",
                                    "sqTransact_itm", "sqTransact_strknote", "sqLapStock", "sqAccChart"};

} // namespace

void TdmKuvo::RegisterList(const QString &queryName, QObject *owner, std::function<QString()> statement)
{
    // A second registration under the same name replaces the first.
    listProviders().insert(queryName, {owner, std::move(statement)});
}

// A live provider wins. Otherwise the default below is used, and for sqArtikel, sqKontak and
// sqLapStock there is none, so an empty statement closes them.
QString TdmKuvo::statementFor(const TSQLQuery *q) const
{
    const auto it = listProviders().constFind(q->objectName());
    if (it != listProviders().constEnd() && it->owner)
        return it->statement();
    if (q == sqUsers)
        return QStringLiteral("select * from usropr order by username");
    if (q == sqItemStok)
        return QStringLiteral("select * from itemaddstock where ") + Live::StockChanges() + QStringLiteral(" ");
    if (q == sqTransact_hdr)
        return QStringLiteral("select * from transact_hdr where ") + Live::Sales()
            + QStringLiteral(" order by tnumber limit 0,1");
    if (q == sqTransact_itm)
        return QStringLiteral("select * from transact_item where ") + Live::SaleLines()
            + QStringLiteral(" order by tnumber limit 0,1");
    if (q == sqTransact_strknote)
        return QStringLiteral("select * from transact_strknote limit 0,1");
    if (q == sqAccChart)
        return QStringLiteral("select * from accounts_chart order by acc_no ");
    // A list whose window does not exist (tools) stays closed.
    return QString();
}

bool TdmKuvo::IsSharedList(const TSQLQuery *q) const
{
    // m_lists holds non-const pointers, so the lookup needs one.
    return m_lists.contains(const_cast<TSQLQuery *>(q));
}

// ---- data module ----

TdmKuvo::TdmKuvo(QObject *parent)
    : QObject(parent)
    , SQLTrx(this)
{
    setObjectName(QStringLiteral("dmKuvo"));
    m_db.enableStatementCache();
    sqAll = add(QStringLiteral("sqAll"));
    sqAll2 = add(QStringLiteral("sqAll2"));
    sqAll3 = add(QStringLiteral("sqAll3"));
    sqAll4 = add(QStringLiteral("sqAll4"));
    sqUsers = add(QStringLiteral("sqUsers"));
    sqArtikel = add(QStringLiteral("sqArtikel"));
    sqKontak = add(QStringLiteral("sqKontak"));
    sqItemStok = add(QStringLiteral("sqItemStok"));
    sqTransact_hdr = add(QStringLiteral("sqTransact_hdr"));
    sqTransact_itm = add(QStringLiteral("sqTransact_itm"));
    sqTransact_strknote = add(QStringLiteral("sqTransact_strknote"));
    sqLapStock = add(QStringLiteral("sqLapStock"));
    sqLapBrgTerlaris = add(QStringLiteral("sqLapBrgTerlaris"));
    sqAccChart = add(QStringLiteral("sqAccChart"));
    sqLapJualHarian = add(QStringLiteral("sqLapJualHarian"));
    sqLapJualPeriodik = add(QStringLiteral("sqLapJualPeriodik"));
    sqLapBrgTerlaris15 = add(QStringLiteral("sqLapBrgTerlaris15"));
    sqLapRekapStok = add(QStringLiteral("sqLapRekapStok"));
    sqLapDana = add(QStringLiteral("sqLapDana"));
    sqLapPengiriman = add(QStringLiteral("sqLapPengiriman"));
    sqAccJurnalEntri = add(QStringLiteral("sqAccJurnalEntri"));
    sqAccGL = add(QStringLiteral("sqAccGL"));
    sqAccRL = add(QStringLiteral("sqAccRL"));
    sqAccBalance = add(QStringLiteral("sqAccBalance"));
    sqAccPiutang = add(QStringLiteral("sqAccPiutang"));
    sqAccHutang = add(QStringLiteral("sqAccHutang"));
    sqAccKasBank = add(QStringLiteral("sqAccKasBank"));
    // Resolved by name, so this must follow every add() above.
    for (const char *name : kSharedLists)
        m_lists << Query(QString::fromLatin1(name));
}

// A transaction still open is rolled back; a failure of that ROLLBACK is dropped.
TdmKuvo::~TdmKuvo()
{
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
            // The connection closes with the module, and closing rolls back what is still open.
        }
    }
}

TSQLQuery *TdmKuvo::add(const QString &name)
{
    // The query's QObject parent is this module, so Qt deletes it with the module.
    auto *q = new TSQLQuery(this, name);
    m_queries << q;
    return q;
}

// Linear search by object name; nullptr when none matches.
TSQLQuery *TdmKuvo::Query(const QString &name) const
{
    for (auto *q : m_queries)
        if (q->objectName() == name)
            return q;
    return nullptr;
}

void TdmKuvo::Connect()
{
    // Does nothing while open, so any statement may call this first.
    if (m_db.isOpen())
        return;
    m_db.open(DatabaseName);
    // A fresh connection gets the row hook. Its touched tables, cached table reads and data
    // version start over; -1 means unknown, so the first check reports no change.
    sqlite3_update_hook(m_db.handle(), &TdmKuvo::touched, this);
    m_touched.clear();
    m_tablesRead.clear();
    m_dataVersion = -1;
}

void TdmKuvo::Disconnect()
{
    // Queries are closed before the connection goes.
    closeAllQueries();
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
            // Closing the connection just below rolls back what is still open.
        }
    }
    m_db.close();
}

// Every row a write changes names its table here (triggers' rows included), so a commit knows
// which shared lists it made stale.
void TdmKuvo::touched(void *self, int, const char *, const char *table, qint64)
{
    auto *dm = static_cast<TdmKuvo *>(self);
    if (table)
        dm->m_touched.insert(QString::fromUtf8(table).toLower());
}

// While tablesRead prepares a statement, each SQLITE_READ names its table in a; every action is
// allowed.
int TdmKuvo::authorize(void *self, int action, const char *a, const char *, const char *, const char *)
{
    auto *dm = static_cast<TdmKuvo *>(self);
    if (action == SQLITE_READ && dm->m_collectReads && a)
        dm->m_collectReads->insert(QString::fromUtf8(a).toLower());
    return SQLITE_OK;
}

// Only a bare "delete from t", with an optional semicolon, is matched: "DELETE FROM kontak;" adds
// "kontak". A delete with a where clause reports its rows through the hook.
void TdmKuvo::noteWrite(const QString &sql)
{
    // SQLite empties a table without triggers in one step, without telling the row hook.
    static const QRegularExpression all(QStringLiteral("^\\s*delete\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*;?\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = all.match(sql);
    if (m.hasMatch())
        m_touched.insert(m.captured(1).toLower());
}

// Prepares the statement without running it, collecting the tables the authorizer reports; the
// result is cached per statement text. A statement that fails to prepare gets "*".
const QSet<QString> &TdmKuvo::tablesRead(const QString &sql)
{
    auto it = m_tablesRead.constFind(sql);
    if (it != m_tablesRead.constEnd())
        return it.value();
    QSet<QString> tables;
    m_collectReads = &tables;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    m_db.checkThread();
    sqlite3_set_authorizer(m_db.handle(), &TdmKuvo::authorize, this);
    const int rc = sqlite3_prepare_v2(m_db.handle(), text.constData(), int(text.size()), &st, nullptr);
    sqlite3_finalize(st);
    sqlite3_set_authorizer(m_db.handle(), nullptr, nullptr);
    m_collectReads = nullptr;
    if (rc != SQLITE_OK)
        tables = {QStringLiteral("*")}; // unknown: any write may concern it
    return *m_tablesRead.insert(sql, tables);
}

// The touched set is cleared only when a new transaction starts, so every write of one transaction
// adds to the same set.
void TdmKuvo::beginIfNeeded()
{
    Connect();
    if (!m_db.inTransaction()) {
        m_touched.clear();
        // IMMEDIATE takes the write lock at once, so another station's write shows as busy here
        // rather than later at the first write.
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

// Unlike beginIfNeeded, a transaction already open is an error.
void TdmKuvo::beginWrite()
{
    Connect();
    if (m_db.inTransaction())
        throw std::logic_error("WriteGuard: a transaction is already open");
    m_touched.clear();
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// Does nothing when no transaction is open.
void TdmKuvo::commitWrite()
{
    if (m_db.isOpen() && m_db.inTransaction())
        m_db.exec(QStringLiteral("COMMIT"));
}

// afterWrite runs after every call, even when nothing was open.
void TdmKuvo::rollbackWrite()
{
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
            // SQLite may already have rolled back on its own after the failure. A write still
            // open is rolled back by closing the connection; the next statement opens it again.
            if (m_db.inTransaction())
                m_db.close();
        }
    }
    afterWrite(false, false);
}

// Settles the queries after a commit or rollback. Every other query is closed, and each shared
// list is marked stale when its rows may be wrong. With reload, the stale lists on screen are read
// at once. The committed signal follows.
void TdmKuvo::afterWrite(bool committed, bool reload)
{
    QSet<QString> written;
    // The set is emptied for the next write.
    written.swap(m_touched);
    QList<TSQLQuery *> readNow;
    QString unmarked;
    try {
        for (TSQLQuery *q : std::as_const(m_queries))
            if (!m_lists.contains(q))
                q->Close();
        if (m_listsOpen && m_db.isOpen()) {
            try {
                otherStationsCommitted(); // marks every list stale when another station committed
            } catch (const std::exception &) {
                markListsStale();
            }
            for (TSQLQuery *q : std::as_const(m_lists)) {
                const QString sql = statementFor(q);
                if (sql.isEmpty()) {
                    q->Close();
                    continue;
                }
                // Stale by this write: the list was used for other work, read inside the write,
                // or reads a table the write changed.
                const bool replaced = q->SQL != sql || !q->m_params.isEmpty();
                const bool empty = !q->m_active;
                bool own = replaced || empty || q->m_readInWrite;
                // Changed tables are only looked up after a commit; after a rollback a list is
                // stale only when replaced, empty or read inside the write.
                if (committed && !own) {
                    const QSet<QString> &tables = tablesRead(sql);
                    // A commit that touched {"transact_hdr"} makes sqTransact_hdr stale, because
                    // its statement reads that table.
                    own = tables.contains(QStringLiteral("*")) || tables.intersects(written);
                }
                q->m_readInWrite = false;
                // A list already pending, for instance from another station's commit, gets its
                // statement again too.
                if (own || q->IsPending())
                    q->OpenLazily(sql);
                // Read again at once only when shown and showing this list (a report's own load
                // on it stays on screen until its window is shown again). Another station's
                // commits are read when the window is shown or activated: this station's save
                // does not wait for them.
                if (own && committed && reload && q->Shown() && (!replaced || empty))
                    readNow << q;
            }
        }
    } catch (const std::exception &e) {
        // Which lists the write made stale could not be worked out (a list's statement, memory):
        // every list is then read again when next used, so none keeps rows the write changed.
        markListsStale();
        readNow.clear();
        unmarked = QString::fromUtf8(e.what());
    }
    // After a rollback nothing changed that a list could show wrongly; after a commit the user
    // learns the save went through and the lists are read again later.
    if (committed && !unmarked.isEmpty())
        Dialogs::warning(QStringLiteral("Data sudah tersimpan, tetapi daftar belum dapat dimuat ulang: ") + unmarked);
    // The first failed read warns and stops; lists not read stay pending and load on next use.
    for (TSQLQuery *q : std::as_const(readNow)) {
        try {
            q->Open({});
        } catch (const std::exception &e) {
            Dialogs::warning(QStringLiteral("Data sudah tersimpan, tetapi daftar belum dapat dimuat ulang: ")
                             + QString::fromUtf8(e.what()));
            break;
        }
    }
    // Emitted after a commit even when a reload failed.
    if (committed)
        emit this->committed();
}

bool TdmKuvo::otherStationsCommitted()
{
    if (!m_db.isOpen())
        return false;
    SqliteStmt st(m_db, QStringLiteral("PRAGMA data_version"));
    st.step();
    const qint64 v = st.column(0).toLongLong();
    const bool changed = m_dataVersion >= 0 && v != m_dataVersion;
    m_dataVersion = v;
    if (changed)
        markListsStale();
    return changed;
}

void TdmKuvo::markListsStale()
{
    // Does nothing while the lists are closed.
    if (!m_listsOpen)
        return;
    for (TSQLQuery *q : std::as_const(m_lists))
        if (q->Active())
            q->m_pending = true;
}

// Each action gets a new name from the counter: the first is "kuvo_action_1".
QString TdmKuvo::savepoint()
{
    const QString name = QStringLiteral("kuvo_action_%1").arg(++m_savepoints);
    m_db.exec(QStringLiteral("SAVEPOINT ") + name);
    return name;
}

void TdmKuvo::releaseSavepoint(const QString &name)
{
    // The savepoint ended with a transaction that is no longer open.
    if (!m_db.isOpen() || !m_db.inTransaction())
        return;
    try {
        m_db.exec(QStringLiteral("RELEASE ") + name);
    } catch (const DbError &) {
        // Ended with its transaction already.
    }
}

// Undoes the action only, then RELEASE removes the savepoint. Returns false when the whole write
// had to be rolled back instead.
bool TdmKuvo::rollbackToSavepoint(const QString &name)
{
    bool undone = m_db.isOpen() && m_db.inTransaction();
    if (undone) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK TO ") + name);
            m_db.exec(QStringLiteral("RELEASE ") + name);
        } catch (const DbError &) {
            undone = false;
        }
    }
    if (!undone) {
        // The database ended the whole write on its own (a trigger's ROLLBACK, a full disk), or
        // the savepoint is gone: what ran before the action cannot be kept apart from it.
        rollbackWrite();
        return false;
    }
    // A list read inside the write may show rows just undone, so it is read again on next use.
    for (TSQLQuery *q : std::as_const(m_lists))
        if (q->m_readInWrite && q->Active())
            q->m_pending = true;
    return true;
}

void TdmKuvo::closeAllQueries()
{
    for (auto *q : m_queries)
        q->Close();
}

void TdmKuvo::OpenQuery(TSQLQuery *q, const QString &sql, const QVariantList &params)
{
    // Closing first drops the old rows; on a shared list the new statement counts as replaced in
    // afterWrite.
    q->Close();
    q->SQL = sql;
    q->Open(params);
}

void TdmKuvo::OpenQueryEach(TSQLQuery *q, const QString &sql, const QVariantList &params,
                            const std::function<void(const SqliteStmt &)> &row)
{
    // OpenEach closes the query itself.
    q->SQL = sql;
    q->OpenEach(params, row);
}

void TdmKuvo::ExecQuery(TSQLQuery *q, const QString &sql, const QVariantList &params)
{
    q->Close();
    q->SQL = sql;
    q->ExecSQL(params);
}

void TdmKuvo::OpenTable()
{
    Connect();
    // Set before the data version check, so marking can apply; right after Connect the version is
    // unknown and nothing is marked.
    m_listsOpen = true;
    otherStationsCommitted();
    for (TSQLQuery *q : std::as_const(m_lists)) {
        const QString sql = statementFor(q);
        if (sql.isEmpty())
            q->Close();
        else
            q->OpenLazily(sql);
    }
    // All lists are pending by now: shown ones are read at once, the rest on first use.
    for (TSQLQuery *q : std::as_const(m_lists))
        if (q->IsPending() && q->Shown())
            q->Open({});
}

void TdmKuvo::ReopenList(TSQLQuery *q)
{
    // Reads at once, shown or not; with no statement the query is left as it was.
    const QString sql = statementFor(q);
    if (sql.isEmpty())
        return;
    q->SQL = sql;
    q->Open({});
}

void TdmKuvo::CloseTable()
{
    // Cleared first, so nothing marks a list during the disconnect.
    m_listsOpen = false;
    Disconnect();
}

int TdmKuvo::NumberedRows(TSQLQuery *q, const QString &table)
{
    // Only these fixed names reach the SQL text below; any other name throws before a statement is
    // built.
    static const QHash<QString, QString> numbered = {{QStringLiteral("transact_hdr"), QStringLiteral("tnumber")},
                                                     {QStringLiteral("journal_hdr"), QStringLiteral("jog_no")},
                                                     {QStringLiteral("pengiriman"), QStringLiteral("tnumber")}};
    const auto it = numbered.constFind(table);
    if (it == numbered.constEnd())
        throw std::invalid_argument("NumberedRows: unknown table");
    // kuvo_counter is read first. A busy database is passed on; any other database error, such as
    // a missing table, falls back to counting.
    try {
        OpenQuery(q, QStringLiteral("select value as n from kuvo_counter where name=?"), {table});
        if (!q->IsEmpty())
            return int(q->FieldByName(QStringLiteral("n")).AsInteger());
    } catch (const DbBusy &) {
        throw;
    } catch (const DbError &) {
        // A file the schema step has not seen yet has no counters: count as the rules say.
    }
    // Equal to count(column): count(*) walks pages instead of decoding every row.
    OpenQuery(q, QStringLiteral("select count(*) - (select count(*) from %1 where %2 is null) as n from %1").arg(table, it.value()));
    return int(q->FieldByName(QStringLiteral("n")).AsInteger());
}

int TdmKuvo::Jurnal_GetLastNo(TSQLQuery *q)
{
    // With 8 numbered journals the next number is 9.
    return NumberedRows(q, QStringLiteral("journal_hdr")) + 1;
}

namespace {

// SQLite's online backup of the source's main database into the destination's, in one step,
// waiting out another station's write for the busy wait. SQLITE_DONE when it went through.
int backupAll(sqlite3 *dest, sqlite3 *source, QString *why)
{
    // Copies main into main; when init fails, the reason is on the destination connection.
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main");
    if (!b) {
        *why = QString::fromUtf8(sqlite3_errmsg(dest));
        return sqlite3_errcode(dest);
    }
    int rc = SQLITE_OK;
    QElapsedTimer waited;
    waited.start();
    do {
        // -1 copies every page in one step. A busy or locked source is retried every 20 ms until
        // the elapsed milliseconds reach busyWait().
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(20);
    } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < SqliteDb::busyWait());
    // Finish always releases the backup; rc stays the last step's result.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        *why = QString::fromUtf8(sqlite3_errstr(rc));
    return rc;
}

} // namespace

// Any exception, including a failed open, returns false with its text.
bool TdmKuvo::CopyDatabase(const QString &sourceFile, const QString &target, QString *error)
{
    try {
        // A connection of its own reads the committed state only, as one snapshot, whatever
        // this one is doing.
        SqliteDb source;
        source.open(sourceFile);
        return CopyDatabase(source, target, error);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool TdmKuvo::CopyDatabase(SqliteDb &source, const QString &target, QString *error)
{
    // Written beside the target as ".part", so a failed copy leaves no half file under the
    // target's name. A leftover ".part" is removed first.
    const QString part = target + QStringLiteral(".part");
    auto failed = [&](const QString &why) {
        QFile::remove(part);
        if (error)
            *error = why;
        return false;
    };
    QFile::remove(part);
    sqlite3 *dest = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(part).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // SQLite leaves the handle null only when it could not allocate one.
        const QString why = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QStringLiteral("out of memory");
        sqlite3_close(dest);
        return failed(why);
    }
    QString why;
    int rc = backupAll(dest, source.handle(), &why);
    // A failed close counts only when the backup went through; otherwise the backup's own reason
    // is kept.
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_DONE) {
        rc = SQLITE_ERROR;
        why = QStringLiteral("close failed");
    }
    if (rc != SQLITE_DONE)
        return failed(why);
    // rename() replaces the target in one step: an earlier copy of that name is never half-written.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// True when path names the database or its -wal, -shm or -journal file. It matches either by file
// name in the same canonical folder, or by the same device and inode, as with a link. Both the
// database name given and its canonical name are checked.
bool TdmKuvo::IsDatabaseFile(const QString &database, const QString &path)
{
    const QFileInfo p(path);
    const QString folder = QDir(p.absolutePath()).canonicalPath();
    struct stat chosen;
    // stat follows links, so a link to one of these files matches by inode.
    const bool exists = ::stat(QFile::encodeName(path).constData(), &chosen) == 0;
    // A station's kuvo.sdb may be a link to the shared file, whose own files lie beside it.
    QStringList names = {QFileInfo(database).absoluteFilePath()};
    if (const QString real = QFileInfo(database).canonicalFilePath(); !real.isEmpty() && real != names.first())
        names << real;
    for (const QString &name : std::as_const(names)) {
        const QFileInfo db(name);
        // A folder that does not resolve leaves folder empty and skips the name test.
        const bool sameFolder = !folder.isEmpty() && folder == QDir(db.absolutePath()).canonicalPath();
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            const QString own = db.fileName() + QString::fromLatin1(suffix);
            if (sameFolder && p.fileName() == own)
                return true;
            struct stat st;
            if (exists && ::stat(QFile::encodeName(db.absoluteDir().filePath(own)).constData(), &st) == 0
                && st.st_dev == chosen.st_dev && st.st_ino == chosen.st_ino)
                return true;
        }
    }
    return false;
}

// Copies source into the open target connection's main database, replacing its content.
bool TdmKuvo::CopyInto(SqliteDb &source, SqliteDb &target, QString *error)
{
    QString why;
    if (backupAll(target.handle(), source.handle(), &why) == SQLITE_DONE)
        return true;
    if (error)
        *error = why;
    return false;
}

// ---- write guard and actions ----

WriteGuard::~WriteGuard()
{
    // A guard left without commit, as when an exception unwinds, rolls its write back.
    if (!m_done)
        m_dm->rollbackWrite();
}

void WriteGuard::commit(bool reopen)
{
    // A second commit does nothing.
    if (m_done)
        return;
    // The guard began the write; ended before its commit, the database rolled it back on its
    // own, and a commit now would report as stored what is not.
    if (!m_dm->SQLTrx.Active())
        throw DbError(WholeWriteRolledBack().toStdString());
    m_dm->commitWrite();
    m_done = true;
    m_dm->afterWrite(true, reopen);
}

QString WholeWriteRolledBack()
{
    return QStringLiteral("Seluruh perubahan yang belum disimpan dibatalkan oleh database dan tidak tersimpan; "
                          "silahkan ulangi dari awal.");
}

QString BusyMessage()
{
    return QStringLiteral("Database sedang dipakai stasiun lain. Data belum tersimpan, silahkan coba lagi.");
}

// Runs a user action and returns whether it succeeded. Inside an open write it runs under a
// savepoint, so a failure undoes only the action. At top level it must not leave a transaction
// open. Errors are rolled back and shown: a busy message, or the error itself.
bool RunAction(const std::function<void()> &action)
{
    TdmKuvo *dm = dmKuvo;
    const bool inOpen = dm && dm->Connected() && dm->SQLTrx.Active();
    QString savepoint;
    bool wholeWrite = false;
    try {
        if (inOpen)
            savepoint = dm->savepoint();
        action();
        // Checked only when the module is still the global one and connected.
        if (dm && dm == dmKuvo && dm->Connected() && dm->SQLTrx.Active()) {
            if (inOpen)
                dm->releaseSavepoint(savepoint);
            else
                throw std::logic_error("A write was left uncommitted at the end of the action and was rolled back");
        }
        return true;
    } catch (const std::exception &e) {
        if (dm && dm == dmKuvo) {
            if (inOpen)
                wholeWrite = !dm->rollbackToSavepoint(savepoint);
            else if (dm->Connected() && dm->SQLTrx.Active())
                dm->rollbackWrite();
        }
        // A busy database gets the retry message instead of the error text.
        if (dynamic_cast<const DbBusy *>(&e))
            Dialogs::warning(BusyMessage());
        else
            Dialogs::applicationError(e);
        // Shown after the error, when the savepoint could not undo the action alone.
        if (wholeWrite)
            Dialogs::warning(WholeWriteRolledBack());
        return false;
    }
}
