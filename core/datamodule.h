#pragma once
// The data module: the one connection to kuvo.sdb, its one transaction and the named queries.
// Nothing else opens the database.
//
// While the connection is open, nothing in the program opens kuvo.sdb, kuvo.sdb-wal or
// kuvo.sdb-shm through a descriptor of its own (QFile, fopen, a copy of the file): on Linux,
// closing any descriptor of a file drops every lock the process holds on it, SQLite's included.
// The next other station to close then takes itself for the last one, and deletes the log that
// still holds this station's commits. What a check needs to know about the open file it asks
// SQLite: a pragma, sqlite3_file_control, a read through a connection (SQLite shares its locks
// among the connections of one process). Looking at the name (stat) opens nothing. A check that
// must read the file before it is opened closes its descriptor before SQLite opens it. Qt reads
// files too: its file dialog reads a file of unknown kind to guess it, so the pickers tell the
// database's files by name (platform/dialogs.cpp).
#include "core/sqlite.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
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

    // Open: runs SQL with the values bound in order; ExecSQL: runs a statement. A statement that
    // writes joins the open write transaction, or begins one (BEGIN IMMEDIATE) when none is open;
    // a read never leaves a transaction behind.
    void Open(const QVariantList &params = {});
    void ExecSQL(const QVariantList &params = {});
    void Close();
    // Runs SQL and hands each row to `row` as it is stepped, holding none: for a report that keeps
    // years of lines in its own compact form. The query then counts as open with no rows held,
    // until the next load or a commit closes it.
    void OpenEach(const QVariantList &params, const std::function<void(const SqliteStmt &)> &row);
    // Keeps the SQL and marks the rows held as stale: they are read again when the list is
    // read, shown or refreshed. The rows held stay until then.
    void OpenLazily(const QString &sql, const QVariantList &params = {});
    bool Active() const { return m_active || m_pending; }
    bool IsPending() const { return m_pending; }
    // Reads a stale list again (after noticing another station's commits); errors reach the caller.
    void Refresh();

    // The rows already held, as views read them: never runs a statement and never throws a
    // database error, so a grid can call them from inside Qt's painting and model resets.
    int HeldCount() const { return int(m_view.size()); }
    QVariant HeldValue(int recNo, const QString &field) const;

    // A view showing the rows: while one is shown, a list made stale by this station's own
    // write is read again right after the commit, and when the view's window is shown.
    void AddView(QObject *view, std::function<bool()> shown);
    bool Shown() const;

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
    friend class TdmKuvo;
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
    size_t m_lastCells = 0, m_lastArena = 0; // sizes of the last load
    std::vector<Cell> m_spareCells;   // a shared list's buffers of its load before last
    std::string m_spareArena;
    std::vector<QVariant> m_variants; // values of appended records, kept as given
    std::vector<int> m_view;          // visible raw rows
    int m_cursor = -1;
    FilterFn m_filter;
    bool m_appending = false;
    QList<QPair<QString, QVariant>> m_newRecord;
    bool m_readInWrite = false; // rows read inside a write transaction that may yet roll back
    struct View
    {
        QPointer<QObject> view;
        std::function<bool()> shown;
    };
    std::vector<View> m_views;
};

// The one transaction. Writing statements begin it (BEGIN IMMEDIATE) when none is open; reads
// run without it. Commit and Rollback end it and close every query result but the shared lists,
// which are marked stale as far as the write touched what they read.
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
    void OpenQueryEach(TSQLQuery *q, const QString &sql, const QVariantList &params,
                       const std::function<void(const SqliteStmt &)> &row);
    void ExecQuery(TSQLQuery *q, const QString &sql, const QVariantList &params = {});
    // Sets every shared list to its statement and marks it stale; lists shown are read at once,
    // the others when they are next read.
    void OpenTable();
    void CloseTable();
    int Jurnal_GetLastNo(TSQLQuery *q);

    // The window that owns a shared list gives its statement (with its sort order from its own
    // fixed list) when it is created; the data module asks it whenever the list is reopened.
    static void RegisterList(const QString &queryName, QObject *owner, std::function<QString()> statement);
    // Reads a shared list at once with its owner's current statement (a new sort order).
    void ReopenList(TSQLQuery *q);
    bool IsSharedList(const TSQLQuery *q) const;

    // Rows with a number of "transact_hdr" (sales), "journal_hdr" or "pengiriman" (shipments):
    // the count the numbering rules use, read from the counters the schema's triggers keep.
    int NumberedRows(TSQLQuery *q, const QString &table);

    // A consistent copy of a database file (committed sales still in its log included), read
    // through a connection of its own or one already open on the file, made with SQLite's online
    // backup into a temporary file beside the target and renamed onto it. Returns false with the
    // reason when the copy could not be made.
    static bool CopyDatabase(const QString &sourceFile, const QString &target, QString *error = nullptr);
    static bool CopyDatabase(SqliteDb &source, const QString &target, QString *error = nullptr);
    // Replaces everything the target connection's file holds by the source's, in one
    // transaction of the target: cut off half-way, the target keeps what it held.
    static bool CopyInto(SqliteDb &source, SqliteDb &target, QString *error = nullptr);
    // The database file or one of its own (-wal, -shm, -journal), by its name or as the same
    // file under another (a link): what nothing may open, write or replace beside SQLite.
    static bool IsDatabaseFile(const QString &database, const QString &path);

    // Begins a write transaction (BEGIN IMMEDIATE, waiting for another station's write) when
    // none is open; statements that write call it.
    void beginIfNeeded();
    // The write of a WriteGuard: refuses to start inside another open transaction.
    void beginWrite();
    // Commits (errors reach the caller, the transaction stays for the rollback).
    void commitWrite();
    // After a commit or rollback: closes the results, marks the shared lists stale as far as
    // needed and, after a commit with reload, reads the lists shown. Never throws: a list that
    // cannot be read is reported as such.
    void afterWrite(bool committed, bool reload);
    void rollbackWrite();
    // Closes every query result.
    void closeAllQueries();

    // Savepoints of an action run inside a transaction opened before it (RunAction).
    QString savepoint();
    void releaseSavepoint(const QString &name);
    // Undoes what ran since the savepoint. When that cannot be done (the database already rolled
    // the whole transaction back, or the savepoint is gone) the whole open write is rolled back
    // and false returned: what the caller held uncommitted before the action is gone too.
    bool rollbackToSavepoint(const QString &name);

    // True once since the last call when another connection committed meanwhile.
    bool otherStationsCommitted();

    // Number of statements run since start; lets tests and benchmarks see the work done.
    qint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }

signals:
    void committed();

private:
    TSQLQuery *add(const QString &name);
    QString statementFor(const TSQLQuery *q) const;
    const QSet<QString> &tablesRead(const QString &sql);
    void markListsStale();
    static void touched(void *self, int op, const char *db, const char *table, qint64 rowid);
    static int authorize(void *self, int action, const char *a, const char *b, const char *c, const char *d);
    friend class TSQLQuery;
    void noteWrite(const QString &sql);

    SqliteDb m_db;
    QList<TSQLQuery *> m_queries;
    QList<TSQLQuery *> m_lists; // the shared lists, in OpenTable's order
    bool m_listsOpen = false;
    qint64 m_statements = 0;
    QSet<QString> m_touched;                     // tables written by the open transaction
    QHash<QString, QSet<QString>> m_tablesRead;  // per shared statement
    QSet<QString> *m_collectReads = nullptr;
    qint64 m_dataVersion = -1;
    int m_savepoints = 0;
};

extern TdmKuvo *dmKuvo;

// Owns one write: begins its own transaction (BEGIN IMMEDIATE, after waiting for another
// station's write) and refuses to start inside one already open. commit() commits; once it has
// returned without throwing the write is stored, and the shared lists are reloaded after it
// (a list that cannot be read is reported as that, never as a failed save). Leaving the scope
// without commit rolls the write back.
class WriteGuard
{
public:
    explicit WriteGuard(TdmKuvo *dm = dmKuvo) : m_dm(dm) { m_dm->beginWrite(); }
    ~WriteGuard();
    WriteGuard(const WriteGuard &) = delete;
    WriteGuard &operator=(const WriteGuard &) = delete;
    void commit(bool reopen = true);

private:
    TdmKuvo *m_dm;
    bool m_done = false;
};

// Runs one user action: a database or file error rolls back what the action began (its own
// transaction, or its part of one opened before it), shows the error dialog (caption "Error";
// another station's lock: a warning to try again) and ends the action. A write the action began
// and left uncommitted is rolled back and reported. Returns false when it failed.
bool RunAction(const std::function<void()> &action);

// The warning shown when another station kept the database locked for the whole busy wait.
QString BusyMessage();
// The sentence shown when the database rolled back a whole write that was still open: what the
// user entered before is not stored either.
QString WholeWriteRolledBack();
