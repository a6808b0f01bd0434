#pragma once
// What every benchmark file shares: the generated shop's folder, the bare twin's connection,
// the program started as a cashier has it, and the checks that make a run honest: a benchmark
// that fails, or whose twin's result differs from the program's for the same work, fails the
// whole run.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;
class KStringGrid;
class QTableWidget;
class KForm;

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

// What one piece of work gave: its rows, a checksum of its values (whole amounts as shown, or
// hundredths: a sum of whole numbers, whatever the order of adding) and a key for the rest
// (first and last code, the statement's texts).
struct Outcome
{
    qint64 rows = 0;
    qint64 sum = 0;
    QString key;
    bool operator==(const Outcome &o) const { return rows == o.rows && sum == o.sum && key == o.key; }
    std::string text() const;
};

// An amount as a grid shows it ("1,234", "1,234-", "-1,234", "") as a whole number.
qint64 shownWhole(const QString &text);
// An amount rounded to a whole number, as "#,##0" shows it; in hundredths.
qint64 whole(double v);
qint64 cents(double v);
// The rows below the titles of a string grid, or from `firstRow` of a table, with the shown
// amounts of `amounts` summed and the first and last cell of column `keyCol` (when not -1).
Outcome gridOutcome(const KStringGrid *g, std::initializer_list<int> amounts, int keyCol = -1);
Outcome tableOutcome(const QTableWidget *t, int firstRow, std::initializer_list<int> amounts, int keyCol = -1);
// Every cell of the table from row 0, a row a line, cells joined with "|".
QString tableText(const QTableWidget *t);
QString rowsText(const QList<QStringList> &rows);

// Fails the benchmark with the reason; the run then fails at its end.
void fail(benchmark::State &state, const std::string &why);
// Fails the benchmark when the program showed a message other than a notice ("Informasi")
// since the records were last cleared: an error or a warning of an action that failed.
bool quiet(benchmark::State &state);
// Runs the body (the benchmark's loop and checks); an exception fails the benchmark.
void guarded(benchmark::State &state, const std::function<void()> &body);
// The program's outcomes for a piece of work, one per iteration or one for all, and its twin's
// check: the twin's must equal the program's over the iterations both ran.
void recordProgram(const std::string &work, const QList<Outcome> &outcomes);
void checkTwin(benchmark::State &state, const std::string &work, const QList<Outcome> &outcomes);

// The bare twins: SQLite's C API only, every column of every row read as the program reads it,
// on a connection configured as the program's (no mutex, write-ahead log with full sync, the
// same cache and busy wait), its statements kept prepared as the program keeps them. Every
// error of SQLite throws.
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
    // Every row of a statement as values (outside the timing: the twin's outcome).
    QList<QVariantList> table(const char *sql, std::initializer_list<QByteArray> values = {});
    // Rows written by the last statement.
    int changes() const;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3_stmt *prepared(const char *sql);
    sqlite3_stmt *bound(const char *sql, std::initializer_list<QByteArray> values);
    [[noreturn]] void failed(const char *sql) const;
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_stmts;
};

// The program as a cashier has it: started, logged in as MANAGER, receipts and drawer off.
void startProgram();
void stopProgram();

// Processes what the event loop has waiting and paints the shown windows now: what a user
// waits for before the screen shows the result.
void settle();
// Shows a report window as its menu does and paints it, outside the timing.
void showReport(KForm *w);

// The resident memory of this process, in megabytes.
double residentMegabytes();

} // namespace Bench
