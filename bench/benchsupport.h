#pragma once
// What every benchmark file shares: the generated shop's folder, the bare twin's connection
// and the program started as a cashier has it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <initializer_list>

struct sqlite3;

namespace Bench {

// The folder holding the generated kuvo.sdb (KUVO_BENCH_WORK).
extern QString g_work;
// Active stocked item codes of the generated shop.
extern QStringList g_codes;
QString nextCode();

// The bare twins: SQLite's C API only, every column of every row read as the program reads it.
class Bare
{
public:
    Bare();
    ~Bare();
    void exec(const char *sql);
    // Runs a statement with text values bound in order and reads every cell; returns the row count.
    int query(const char *sql, std::initializer_list<QByteArray> values = {});
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// The program as a cashier has it: started, logged in as MANAGER, receipts and drawer off.
void startProgram();
void stopProgram();

} // namespace Bench
