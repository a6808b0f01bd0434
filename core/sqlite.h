#pragma once
// Thin RAII layer over SQLite's C API: one handle, prepared statements, errors as exceptions.
#include <QString>
#include <QVariant>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

class DbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SqliteDb
{
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // Opens an existing file; never creates one.
    void open(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }
    bool inTransaction() const;
    void exec(const QString &sql);
    [[noreturn]] void fail(const QString &context) const;

private:
    sqlite3 *m_db = nullptr;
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

private:
    const SqliteDb &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
