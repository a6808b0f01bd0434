#include "core/datamodule.h"
#include "core/dates.h"
#include "core/kontak.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QRegularExpression>

TdmKuvo *dmKuvo = nullptr;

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
    m_rows.clear();
    m_view.clear();
    m_cursor = -1;
    m_appending = false;
    m_newRecord.clear();
    if (was)
        emit resultChanged();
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
    m_rows.clear();
    m_view.clear();
    m_cursor = -1;
    m_params = params;
    m_dm->beginIfNeeded();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), SQL);
    st.bindAll(params);
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        const QString f = st.columnName(i);
        m_fields << f;
        if (!m_fieldIndex.contains(f.toLower()))
            m_fieldIndex.insert(f.toLower(), i);
    }
    while (st.step()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = st.column(i);
        m_rows.push_back(std::move(row));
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
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (!m_filter || m_filter(m_rows[size_t(i)], m_fields))
            m_view.push_back(i);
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
    return m_fieldIndex.contains(name.toLower());
}

int TSQLQuery::fieldIndex(const QString &name)
{
    ensure();
    const auto it = m_fieldIndex.constFind(name.toLower());
    if (it == m_fieldIndex.constEnd())
        throw DbError(QStringLiteral("%1: Field not found : \"%2\"").arg(objectName(), name).toStdString());
    return it.value();
}

QVariant TSQLQuery::Value(int recNo, int column)
{
    ensure();
    if (recNo < 0 || recNo >= int(m_view.size()) || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[size_t(m_view[size_t(recNo)])][column];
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
    return m_rows[size_t(m_view[size_t(m_cursor)])][c];
}

static QString valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool TSQLQuery::Locate(const QString &field, const QVariant &value, int options)
{
    const int c = fieldIndex(field);
    const QString key = valueText(value);
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < int(m_view.size()); ++i) {
        const QString v = valueText(m_rows[size_t(m_view[size_t(i)])][c]);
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
    return [fields, text](const QVector<QVariant> &row, const QStringList &names) {
        for (const QString &f : fields) {
            for (int i = 0; i < names.size(); ++i) {
                if (names[i].compare(f, Qt::CaseInsensitive) == 0) {
                    if (valueText(row[i]).contains(text, Qt::CaseSensitive))
                        return true;
                    break;
                }
            }
        }
        return false;
    };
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
    QVector<QVariant> row(m_fields.size());
    for (const auto &p : std::as_const(m_newRecord)) {
        cols << p.first;
        marks << QStringLiteral("?");
        values << p.second;
        row[fieldIndex(p.first)] = p.second;
    }
    m_appending = false;
    m_newRecord.clear();
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(','));
    m_dm->beginIfNeeded();
    m_dm->countStatement();
    SqliteStmt st(m_dm->db(), sql);
    st.bindAll(values);
    st.step();
    m_rows.push_back(row);
    m_view.push_back(int(m_rows.size()) - 1);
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
    const QString f = FormItemArtikel ? FormItemArtikel->edUrut->text().trimmed() : QString();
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
