#include "core/datamodule.h"
#include "core/dates.h"
#include "core/kontak.h"
#include "platform/dialogs.h"
#include "platform/named.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <sqlite3.h>

#include <string_view>

TdmKuvo *dmKuvo = nullptr;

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
    bool m_bytesUsable;
};

// ---- TField ----

QVariant TField::Value() const
{
    return m_q->CurrentValue(m_name);
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qlonglong TField::AsInteger() const
{
    const QVariant v = Value();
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
    m_q->SetField(m_name, v);
}

// ---- TSQLQuery ----

TSQLQuery::TSQLQuery(TdmKuvo *dm, const QString &name)
    : QObject(dm)
    , m_dm(dm)
{
    setObjectName(name);
}

void TSQLQuery::Close()
{
    const bool was = m_active || m_pending;
    m_active = false;
    m_pending = false;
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

void TSQLQuery::clearRows()
{
    // The memory goes back: a closed report of years of journal lines holds none.
    std::vector<Cell>().swap(m_cells);
    m_rowCount = 0;
    std::string().swap(m_arena);
    std::vector<QVariant>().swap(m_variants);
}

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
        return m_variants[size_t(c.i)];
    case CNull:
        break;
    }
    return QVariant();
}

QVector<QVariant> TSQLQuery::rowValues(int raw) const
{
    QVector<QVariant> row(m_fields.size());
    for (int i = 0; i < row.size(); ++i)
        row[i] = cellValue(raw, i);
    return row;
}

void TSQLQuery::OpenLazily(const QString &sql, const QVariantList &params)
{
    Close();
    SQL = sql;
    m_params = params;
    m_pending = true;
    emit resultChanged();
}

void TSQLQuery::Open(const QVariantList &params)
{
    m_active = false;
    m_pending = false;
    m_fields.clear();
    m_fieldIndex.clear();
    clearRows();
    m_view.clear();
    m_cursor = -1;
    m_params = params;
    m_dm->beginIfNeeded();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), SQL);
    st.bindAll(params);
    sqlite3_stmt *h = st.handle();
    auto readFields = [&] {
        m_fields.clear();
        m_fieldIndex.clear();
        for (int i = 0, n = st.columnCount(); i < n; ++i) {
            const QString f = st.columnName(i);
            m_fields << f;
            if (!m_fieldIndex.contains(f.toLower()))
                m_fieldIndex.insert(f.toLower(), i);
        }
    };
    readFields();
    // A statement kept prepared from before a schema change is prepared again by its first
    // step; its columns are then read again.
    const int prepared = sqlite3_stmt_status(h, SQLITE_STMTSTATUS_REPREPARE, 0);
    bool first = true;
    auto store = [this](Cell &c, CellType type, const void *data, int len) {
        if (m_arena.size() + size_t(len) > 0xffffffffu)
            throw DbError(QStringLiteral("%1: result too large").arg(objectName()).toStdString());
        c.type = type;
        c.s.off = quint32(m_arena.size());
        c.s.len = quint32(len);
        if (len > 0)
            m_arena.append(static_cast<const char *>(data), size_t(len));
    };
    int n = int(m_fields.size());
    for (;;) {
        const bool row = st.step();
        if (first) {
            first = false;
            if (sqlite3_stmt_status(h, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared) {
                readFields();
                n = int(m_fields.size());
            }
        }
        if (!row)
            break;
        const size_t base = m_cells.size();
        m_cells.resize(base + size_t(n));
        for (int i = 0; i < n; ++i) {
            Cell &c = m_cells[base + size_t(i)];
            switch (sqlite3_column_type(h, i)) {
            case SQLITE_INTEGER:
                c.type = CInt;
                c.i = sqlite3_column_int64(h, i);
                break;
            case SQLITE_FLOAT:
                c.type = CFloat;
                c.d = sqlite3_column_double(h, i);
                break;
            case SQLITE_TEXT: {
                const unsigned char *t = sqlite3_column_text(h, i);
                store(c, CText, t, sqlite3_column_bytes(h, i));
                break;
            }
            case SQLITE_BLOB: {
                const void *b = sqlite3_column_blob(h, i);
                store(c, CBlob, b, sqlite3_column_bytes(h, i));
                break;
            }
            default:
                c.type = CNull;
                c.i = 0;
                break;
            }
        }
        ++m_rowCount;
    }
    m_active = true;
    applyFilter();
    emit resultChanged();
}

void TSQLQuery::ExecSQL(const QVariantList &params)
{
    Close();
    m_dm->beginIfNeeded();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), SQL);
    st.bindAll(params);
    while (st.step()) {
    }
}

void TSQLQuery::ensure()
{
    if (m_pending) {
        m_pending = false;
        Open(m_params);
    }
}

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
    return m_view.empty() || m_cursor >= int(m_view.size());
}

bool TSQLQuery::Bof()
{
    ensure();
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
    m_cursor = int(m_view.size()) - 1;
}

void TSQLQuery::MoveTo(int recNo)
{
    ensure();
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
    if (m_appending) {
        for (const auto &p : std::as_const(m_newRecord))
            if (p.first.compare(field, Qt::CaseInsensitive) == 0)
                return p.second;
        return QVariant();
    }
    const int c = fieldIndex(field);
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return QVariant();
    return cellValue(m_view[size_t(m_cursor)], c);
}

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

TSQLQuery::FilterFn TSQLQuery::ContainsFilter(const QStringList &fields, const QString &text)
{
    return ContainsMatcher(fields, text);
}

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

QString TSQLQuery::tableName() const
{
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(SQL);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("%1: cannot append to this query").arg(objectName()).toStdString());
    return m.captured(1);
}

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
    for (auto &p : m_newRecord) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_newRecord.append({name, value});
}

void TSQLQuery::Post()
{
    if (!m_appending)
        return;
    const QString table = tableName();
    QStringList cols, marks;
    QVariantList values;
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
        c.i = qint64(m_variants.size() + rowValues.size());
        rowValues.push_back(p.second);
    }
    m_appending = false;
    m_newRecord.clear();
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(','));
    m_dm->beginIfNeeded();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), sql);
    st.bindAll(values);
    st.step();
    m_cells.insert(m_cells.end(), row.begin(), row.end());
    m_variants.insert(m_variants.end(), rowValues.begin(), rowValues.end());
    m_view.push_back(m_rowCount++);
    m_cursor = int(m_view.size()) - 1;
}

// ---- transaction ----

void TSQLTransaction::Commit()
{
    if (m_dm->db().inTransaction())
        m_dm->db().exec(QStringLiteral("COMMIT"));
    m_dm->closeAllQueries();
    emit m_dm->committed();
}

void TSQLTransaction::Rollback()
{
    if (m_dm->db().inTransaction()) {
        try {
            m_dm->db().exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
            // SQLite may already have rolled back on its own after the failure.
        }
    }
    m_dm->closeAllQueries();
}

bool TSQLTransaction::Active() const
{
    return m_dm->db().inTransaction();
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
}

TdmKuvo::~TdmKuvo()
{
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
    }
}

TSQLQuery *TdmKuvo::add(const QString &name)
{
    auto *q = new TSQLQuery(this, name);
    m_queries << q;
    return q;
}

TSQLQuery *TdmKuvo::Query(const QString &name) const
{
    for (auto *q : m_queries)
        if (q->objectName() == name)
            return q;
    return nullptr;
}

void TdmKuvo::Connect()
{
    if (!m_db.isOpen())
        m_db.open(DatabaseName);
}

void TdmKuvo::Disconnect()
{
    closeAllQueries();
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
    }
    m_db.close();
}

void TdmKuvo::beginIfNeeded()
{
    Connect();
    if (!m_db.inTransaction())
        m_db.exec(QStringLiteral("BEGIN"));
}

void TdmKuvo::closeAllQueries()
{
    for (auto *q : m_queries)
        q->Close();
}

void TdmKuvo::OpenQuery(TSQLQuery *q, const QString &sql, const QVariantList &params)
{
    q->Close();
    q->SQL = sql;
    q->Open(params);
}

void TdmKuvo::ExecQuery(TSQLQuery *q, const QString &sql, const QVariantList &params)
{
    q->Close();
    q->SQL = sql;
    q->ExecSQL(params);
}

// Sort fields reach the statement text, so they come from fixed lists only.
static QString itemSortField()
{
    // The item list sits above core; its sort field is reached by name.
    const QObject *urut = Named::find(Named::window(QStringLiteral("FormItemArtikel")), QStringLiteral("edUrut"));
    const QString f = urut ? urut->property("text").toString().trimmed() : QString();
    return f == QLatin1String("description") ? f : QStringLiteral("goodsid");
}

static QString contactSortField()
{
    static const QStringList allowed = {QStringLiteral("contactid"), QStringLiteral("contactname"),
                                        QStringLiteral("companyname"), QStringLiteral("cardid"),
                                        QStringLiteral("address1"), QStringLiteral("groupid")};
    const QString f = FormKontak ? FormKontak->edUrut->text().trimmed() : QString();
    return allowed.contains(f) ? f : QStringLiteral("contactid");
}

void TdmKuvo::OpenTable()
{
    Connect();
    const QString itemOrder = itemSortField();
    sqUsers->OpenLazily(QStringLiteral("select * from usropr order by username"));
    sqArtikel->OpenLazily(QStringLiteral(" select s.*, max(s1.stockidx), s1.moneyval from goods s left join itemaddstock s1 on "
                                         "s.goodsid=s1.goodsid where s.status<>'*' group by s.goodsid order by ")
                          + itemOrder);
    sqKontak->OpenLazily(QStringLiteral(" select * from contacts where status<>'*' order by ") + contactSortField());
    sqItemStok->OpenLazily(QStringLiteral("select * from itemaddstock where status<>'*' "));
    sqTransact_hdr->OpenLazily(QStringLiteral("select * from transact_hdr where status<>'*' order by tnumber limit 0,1"));
    sqTransact_itm->OpenLazily(QStringLiteral("select * from transact_item where status<>'*' order by tnumber limit 0,1"));
    sqTransact_strknote->OpenLazily(QStringLiteral("select * from transact_strknote limit 0,1"));
    sqLapStock->OpenLazily(QStringLiteral("select g.goodsid, g.description,     (select sum(s.qty) from itemaddstock s where "
                                          "s.goodsid=g.goodsid and s.status<>'*') as stockadd,     (select sum(t.qty) from "
                                          "transact_item t where t.goodsid=g.goodsid and t.status<>'*') as stocktrx from goods g "
                                          "where g.status<>'*' order by g.")
                           + itemOrder);
    sqAccChart->OpenLazily(QStringLiteral("select * from accounts_chart order by acc_no "));
}

void TdmKuvo::CloseTable()
{
    closeAllQueries();
    if (m_db.isOpen() && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
    }
    m_db.close();
}

int TdmKuvo::Jurnal_GetLastNo(TSQLQuery *q)
{
    // Counts the rows that have a number, as count(jog_no) does, without decoding every row.
    OpenQuery(q, QStringLiteral("select count(*) - (select count(*) from journal_hdr where jog_no is null) as jog_no from journal_hdr "));
    if (q->IsEmpty())
        return 1;
    return int(q->FieldByName(QStringLiteral("jog_no")).AsInteger()) + 1;
}

// ---- write guard and actions ----

// After a failed action the shared lists come back as they were: reopened only when they were open.
static void rollbackAndReopen(TdmKuvo *dm)
{
    const bool listsOpen = dm->sqUsers->Active();
    dm->SQLTrx.Rollback();
    if (!listsOpen)
        return;
    try {
        dm->OpenTable();
    } catch (const std::exception &) {
        // The lists stay closed; the next action reports the connection's own error.
    }
}

WriteGuard::~WriteGuard()
{
    if (!m_done)
        rollbackAndReopen(m_dm);
}

void WriteGuard::commit(bool reopen)
{
    m_dm->SQLTrx.Commit();
    m_done = true;
    if (reopen)
        m_dm->OpenTable();
}

bool RunAction(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        if (dmKuvo && dmKuvo->Connected() && dmKuvo->SQLTrx.Active())
            rollbackAndReopen(dmKuvo);
        Dialogs::applicationError(e);
        return false;
    }
}
