#pragma once
// The data module: the one connection to kuvo.sdb, its one transaction and the named queries.
// Nothing else opens the database.
#include "core/sqlite.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

class TdmKuvo;
class TSQLQuery;

// A field of the current record, read as the windows read it.
class TField
{
public:
    TField(TSQLQuery *q, QString name) : m_q(q), m_name(std::move(name)) {}
    QVariant Value() const;
    QString AsString() const;
    qlonglong AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool IsNull() const;
    // While appending: sets the value of the new record.
    void SetValue(const QVariant &v) const;
    TField &operator=(const QVariant &v) = delete;

private:
    TSQLQuery *m_q;
    QString m_name;
};

enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// A named query: holds its SQL text and its buffered result, walked record by record.
class TSQLQuery : public QObject
{
    Q_OBJECT
public:
    TSQLQuery(TdmKuvo *dm, const QString &name);

    QString SQL;

    // Open: runs SQL with the values bound in order; ExecSQL: runs a statement.
    void Open(const QVariantList &params = {});
    void ExecSQL(const QVariantList &params = {});
    void Close();
    // Keeps the SQL and runs it when first read: shared lists reopen lazily after a commit.
    void OpenLazily(const QString &sql, const QVariantList &params = {});
    bool Active() const { return m_active || m_pending; }
    bool IsPending() const { return m_pending; }

    // The record set (filter applied).
    int RecordCount();
    bool IsEmpty() { return RecordCount() == 0; }
    int RecNo(); // 0-based position, -1 when empty
    bool Eof();
    bool Bof();
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveTo(int recNo);

    QStringList FieldNames();
    int FieldCount() { return FieldNames().size(); }
    bool HasField(const QString &name);
    TField FieldByName(const QString &name) { return TField(this, name); }
    QVariant Value(int recNo, const QString &field);
    QVariant Value(int recNo, int column);
    QVariant CurrentValue(const QString &field);

    // Moves to the first record whose field matches; returns false and stays when none does.
    bool Locate(const QString &field, const QVariant &value, int options = 0);

    // Filter: rows for which the predicate holds (raw row values and field names given).
    using FilterFn = std::function<bool(const QVector<QVariant> &row, const QStringList &fields)>;
    void SetFilter(FilterFn fn);
    void ClearFilter();
    bool Filtered() const { return bool(m_filter); }
    // A "*text*" pattern on any of the fields, matched case-sensitively anywhere in the text.
    static FilterFn ContainsFilter(const QStringList &fields, const QString &text);

    // Appending a record to the table the query was opened on ("select * from T limit 0,1").
    void Append();
    void SetField(const QString &name, const QVariant &value);
    // Post applies the record at once, with its values bound.
    void Post();
    void ApplyUpdates() {}
    bool Appending() const { return m_appending; }

    QString Name() const { return objectName(); }

signals:
    // The result was replaced or closed; bound views reset themselves.
    void resultChanged();

private:
    friend class TField;
    class ContainsMatcher;
    bool containsMatch(const ContainsMatcher &m, const std::vector<int> &columns, int raw) const;
    void ensure();
    void applyFilter();
    int fieldIndex(const QString &name);
    QString tableName() const;

    // A cell as SQLite gave it; text and blobs live in one arena and become QVariants only
    // when read, so a list of 50,000 items costs no string per cell.
    enum CellType : quint8 { CNull, CInt, CFloat, CText, CBlob, CVariant };
    struct Cell
    {
        union {
            qint64 i;
            double d;
            struct
            {
                quint32 off, len;
            } s;
        };
        CellType type;
    };
    const Cell &cell(int raw, int column) const { return m_cells[size_t(raw) * size_t(m_fields.size()) + size_t(column)]; }
    QVariant cellValue(int raw, int column) const;
    QVector<QVariant> rowValues(int raw) const;
    void clearRows();

    TdmKuvo *m_dm;
    bool m_active = false;
    bool m_pending = false;
    QVariantList m_params;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> column
    std::vector<Cell> m_cells;        // row after row, m_fields.size() cells each
    int m_rowCount = 0;
    std::string m_arena;              // UTF-8 text and blob bytes of the cells
    std::vector<QVariant> m_variants; // values of appended records, kept as given
    std::vector<int> m_view;          // visible raw rows
    int m_cursor = -1;
    FilterFn m_filter;
    bool m_appending = false;
    QList<QPair<QString, QVariant>> m_newRecord;
};

// The one transaction. Statements join it as they run; Commit and Rollback end it
// and close every open query result.
class TSQLTransaction
{
public:
    explicit TSQLTransaction(TdmKuvo *dm) : m_dm(dm) {}
    void Commit();
    void Rollback();
    bool Active() const;

private:
    TdmKuvo *m_dm;
};

class TdmKuvo : public QObject
{
    Q_OBJECT
public:
    explicit TdmKuvo(QObject *parent = nullptr);
    ~TdmKuvo() override;

    // SQLCon: the connection; DatabaseName is set by the start-up ("kuvo.sdb" of the working folder).
    QString DatabaseName;
    bool Connected() const { return m_db.isOpen(); }
    void Connect();
    void Disconnect();
    SqliteDb &db() { return m_db; }

    TSQLTransaction SQLTrx;

    TSQLQuery *sqAll, *sqAll2, *sqAll3, *sqAll4;
    TSQLQuery *sqUsers, *sqArtikel, *sqKontak, *sqItemStok, *sqTransact_hdr, *sqTransact_itm,
        *sqTransact_strknote, *sqLapStock, *sqAccChart;
    TSQLQuery *sqLapBrgTerlaris, *sqLapJualHarian, *sqLapJualPeriodik, *sqLapBrgTerlaris15, *sqLapRekapStok,
        *sqLapDana, *sqLapPengiriman, *sqAccJurnalEntri, *sqAccGL, *sqAccRL, *sqAccBalance, *sqAccPiutang,
        *sqAccHutang, *sqAccKasBank;

    QList<TSQLQuery *> Queries() const { return m_queries; }
    TSQLQuery *Query(const QString &name) const;

    void OpenQuery(TSQLQuery *q, const QString &sql, const QVariantList &params = {});
    void ExecQuery(TSQLQuery *q, const QString &sql, const QVariantList &params = {});
    // Reopens the shared lists; each runs when it is first read, so the work after a commit
    // does not grow with the sales history.
    void OpenTable();
    void CloseTable();
    int Jurnal_GetLastNo(TSQLQuery *q);

    // Starts the transaction when none is running (statements always run inside it).
    void beginIfNeeded();
    // Called by the transaction after it ended.
    void closeAllQueries();

    // Number of statements run since start; lets tests and benchmarks see the work done.
    qint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }

signals:
    void committed();

private:
    TSQLQuery *add(const QString &name);
    SqliteDb m_db;
    QList<TSQLQuery *> m_queries;
    qint64 m_statements = 0;
};

extern TdmKuvo *dmKuvo;

// Wraps every write: commit() commits and runs OpenTable; leaving the scope without it rolls back.
class WriteGuard
{
public:
    explicit WriteGuard(TdmKuvo *dm = dmKuvo) : m_dm(dm) { m_dm->beginIfNeeded(); }
    ~WriteGuard();
    WriteGuard(const WriteGuard &) = delete;
    WriteGuard &operator=(const WriteGuard &) = delete;
    void commit(bool reopen = true);

private:
    TdmKuvo *m_dm;
    bool m_done = false;
};

// Runs one user action: a database or file error rolls back what the action ran, shows the
// error dialog (caption "Error") and ends the action. Returns false when it failed.
bool RunAction(const std::function<void()> &action);
