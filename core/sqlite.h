#pragma once
// Thin RAII layer over SQLite's C API: one handle, prepared statements, errors as exceptions.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The database stayed locked by another connection (another station) for the whole busy wait.
class DbBusy : public DbError
{
public:
    using DbError::DbError;
};

class SqliteDb
{
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // How long a statement waits for another station's lock before it gives up: several
    // seconds, far longer than any save of the other station takes. Set for connections
    // opened afterwards (tests shorten it).
    static int busyWait();
    static void setBusyWait(int ms);

    // Opens an existing file; never creates one. Write-ahead logging with a sync on every commit:
    // a stored sale survives a power cut, and readers never block the writer. A file on which
    // either does not take effect is refused: the message names the setting and "not in effect".
    void open(const QString &path);
    // Opens the file for this connection alone, to replace what it holds: refused (DbBusy) while
    // any other connection, of this process or another, has it open. The file leaves write-ahead
    // logging, which SQLite allows only to the last connection, and the exclusive lock taken
    // with it stays until close(), so nobody opens the file in the meantime.
    void openAlone(const QString &path, int waitMs);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }
    bool inTransaction() const;
    // A transaction is open and holds the write lock (BEGIN IMMEDIATE, or a write already run).
    bool inWriteTransaction() const;
    void exec(const QString &sql);
    [[noreturn]] void fail(const QString &context) const;
    // The handle is opened without SQLite's mutex: it belongs to the thread that opened it, and a
    // statement run from any other thread stops the program at once instead of racing.
    void checkThread() const
    {
        if (std::this_thread::get_id() != m_thread)
            wrongThread();
    }
    // Keeps recently finished statements prepared for the next run of the same text: the
    // counter runs the same few lookups on every key. Only for a connection that outlives
    // every statement run on it.
    void enableStatementCache(bool on = true);

private:
    friend class SqliteStmt;
    sqlite3_stmt *takeCached(const QByteArray &sql) const;
    bool putCached(const QByteArray &sql, sqlite3_stmt *stmt) const;
    void clearCache() const;
    [[noreturn]] void wrongThread() const;
    void openHandle(const QString &path, int waitMs);
    // Runs a setting and reads it back; anything else than `expected` closes and throws.
    void require(const char *set, const char *read, const QString &expected);

    sqlite3 *m_db = nullptr;
    std::thread::id m_thread;
    bool m_cacheOn = false;
    struct Cached
    {
        QByteArray sql;
        sqlite3_stmt *stmt;
    };
    mutable std::vector<Cached> m_cache; // most recently used last
};

class SqliteStmt
{
public:
    SqliteStmt(const SqliteDb &db, const QString &sql);
    ~SqliteStmt();
    SqliteStmt(const SqliteStmt &) = delete;
    SqliteStmt &operator=(const SqliteStmt &) = delete;

    void bind(int index, const QVariant &value); // 1-based
    void bindAll(const QVariantList &values);
    bool step(); // true while a row is ready
    void reset();  // ready to run again with new values
    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    // The current row's values read in place, valid until the next step: for readers that keep
    // them in their own form, with no QVariant or QString per cell.
    bool isNull(int i) const;
    bool isNumber(int i) const;
    qint64 int64(int i) const;
    double real(int i) const;
    QByteArrayView utf8(int i) const;
    // Raw access for readers that keep the values in their own form.
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    const SqliteDb &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QByteArray m_sql; // kept for the statement cache
    sqlite3 *m_owner = nullptr;
};
