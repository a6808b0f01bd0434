#pragma once
// What every benchmark file shares: the generated shop's folder, the bare twin's connection
// and the program started as a cashier has it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Bench {

// The folder holding the generated kuvo.sdb (KUVO_BENCH_WORK).
extern QString g_work;
// Active stocked item codes of the generated shop.
extern QStringList g_codes;
QString nextCode();
// Back to the start of the cycle of codes; its length (each benchmark reads the whole cycle once
// untimed first, so the program and its twin both start with these items in their caches).
void restartCodes();
int codeCycleLength();

// The bare twins: SQLite's C API only, every column of every row read as the program reads it,
// on a connection configured as the program's (no mutex, write-ahead log with full sync, the
// same cache and busy wait), its statements kept prepared as the program keeps them.
class Bare
{
public:
    Bare();
    ~Bare();
    void exec(const char *sql);
    // Runs a statement with text values bound in order and reads every cell; returns the row count.
    int query(const char *sql, std::initializer_list<QByteArray> values = {});
    // The first column of the first row as a number.
    qint64 number(const char *sql, std::initializer_list<QByteArray> values = {});
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3_stmt *prepared(const char *sql);
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_stmts;
};

// The program as a cashier has it: started, logged in as MANAGER, receipts and drawer off.
void startProgram();
void stopProgram();

// Processes what the event loop has waiting and paints the shown windows now: what a user
// waits for before the screen shows the result.
void settle();

} // namespace Bench
