/*
 * Shared helpers for the benchmarks: a fixed cycle of randomly drawn item codes, and the reduction
 * of a window's grid or table to an Outcome (rows, a sum of shown whole amounts, and a first|last
 * key). recordProgram stores each program benchmark's outcomes by work name, and checkTwin later
 * compares the bare twin's outcomes with them, so the program's benchmark must run first. Bare
 * runs SQL through SQLite's C API, keeps its statements prepared by text, and throws on every
 * error, which guarded turns into a failed benchmark. startProgram and stopProgram bracket a
 * scripted program run, and settle and showReport drain the event loop.
 */
#include "benchsupport.h"

#include "core/appseting.h"
#include "core/login.h"
#include "app/program.h"
#include "core/sqlite.h"
#include "platform/dialogs.h"
#include "platform/kform.h"
#include "platform/stringgrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace Bench {

QString g_work;
QStringList g_codes;
// A fixed seed, so every run draws the same cycle.
static std::mt19937 g_rng(7);

// A fixed cycle of codes drawn once: the program and its twin scan the same items, in the
// same order, from the same point of the cycle.
static QStringList g_cycle;
static int g_next = 0;

QString nextCode()
{
    // Drawn once, on the first call: 500 picks, so a code may appear more than once.
    if (g_cycle.isEmpty()) {
        for (int i = 0; i < 500 && !g_codes.isEmpty(); ++i)
            g_cycle << g_codes[std::uniform_int_distribution<int>(0, int(g_codes.size()) - 1)(g_rng)];
    }
    const QString c = g_cycle[g_next];
    // Wraps around, so the 501st call returns the first code again.
    g_next = (g_next + 1) % int(g_cycle.size());
    return c;
}

void restartCodes()
{
    g_next = 0;
}

int codeCycleLength()
{
    // This call only forces the cycle to be drawn; resetting the position means it uses up no
    // code.
    nextCode();
    g_next = 0;
    return int(g_cycle.size());
}

// ---- outcomes and failures ----

std::string Outcome::text() const
{
    // The key is shortened to 60 characters only for the message; == compares the full key.
    const QString shownKey = key.isEmpty() ? QString() : QStringLiteral(", ") + key.left(60);
    return QStringLiteral("%1 rows, sum %2%3").arg(rows).arg(sum).arg(shownKey).toStdString();
}

// Every digit counts and all other characters are skipped, so "1,234-" gives 1234 and then -1234,
// and "" gives 0; a minus sign anywhere makes the value negative.
qint64 shownWhole(const QString &text)
{
    qint64 v = 0;
    for (const QChar c : text)
        if (c.isDigit())
            v = v * 10 + c.digitValue();
    return text.contains(QLatin1Char('-')) ? -v : v;
}

qint64 whole(double v)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(v);
}

qint64 cents(double v)
{
    return std::llround(v * 100);
}

namespace {

Outcome outcomeOf(int first, int count, const std::function<QString(int row, int col)> &cell, std::initializer_list<int> amounts,
                  int keyCol)
{
    Outcome o;
    o.rows = count - first;
    for (int r = first; r < count; ++r)
        for (int c : amounts)
            o.sum += shownWhole(cell(r, c));
    // The key uses the same "first|last" form the twins build.
    if (keyCol >= 0 && count > first)
        o.key = cell(first, keyCol) + QLatin1Char('|') + cell(count - 1, keyCol);
    return o;
}

// Maps a work name to the program's outcomes; a later recordProgram call for the same name
// replaces them.
std::map<std::string, QList<Outcome>> g_program;

} // namespace

Outcome gridOutcome(const KStringGrid *g, std::initializer_list<int> amounts, int keyCol)
{
    // Cells takes the column first, so the lambda swaps the order; row 0 holds the titles.
    return outcomeOf(1, g->RowCount(), [g](int r, int c) { return g->Cells(c, r); }, amounts, keyCol);
}

Outcome tableOutcome(const QTableWidget *t, int firstRow, std::initializer_list<int> amounts, int keyCol)
{
    // A missing item reads as empty, which counts as 0 in the sum.
    return outcomeOf(firstRow, t->rowCount(),
                     [t](int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }, amounts, keyCol);
}

QString rowsText(const QList<QStringList> &rows)
{
    QString out;
    for (const QStringList &r : rows)
        out += r.join(QLatin1Char('|')) + QLatin1Char('\n');
    return out;
}

QString tableText(const QTableWidget *t)
{
    QList<QStringList> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        rows << cells;
    }
    return rowsText(rows);
}

void fail(benchmark::State &state, const std::string &why)
{
    // The reporter in main lists an errored run as failed and makes the process exit with 1.
    state.SkipWithError(why.c_str());
}

bool quiet(benchmark::State &state)
{
    // Only the first message that is not a notice is reported.
    for (const Dialogs::Recorded &m : Dialogs::Script::messages()) {
        if (m.caption != QLatin1String("Informasi")) {
            fail(state, ("the program showed \"" + m.caption + QStringLiteral(": ") + m.text + "\"").toStdString());
            return false;
        }
    }
    return true;
}

void guarded(benchmark::State &state, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        fail(state, e.what());
    }
}

void recordProgram(const std::string &work, const QList<Outcome> &outcomes)
{
    g_program[work] = outcomes;
}

void checkTwin(benchmark::State &state, const std::string &work, const QList<Outcome> &outcomes)
{
    const auto program = g_program.find(work);
    if (program == g_program.end()) {
        state.SetLabel("not compared: the program did not run");
        return;
    }
    // Only as many outcomes as both sides have are compared; an empty list on either side fails
    // the benchmark.
    const qsizetype n = std::min(program->second.size(), outcomes.size());
    if (n == 0) {
        fail(state, "no outcome to compare");
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!(program->second[i] == outcomes[i])) {
            fail(state, "the twin differs from the program at " + std::to_string(i + 1) + ": " + outcomes[i].text() + " against "
                            + program->second[i].text());
            return;
        }
    }
    state.counters["checked"] = double(n);
}

// ---- the bare twin ----

Bare::Bare()
{
    // Without SQLITE_OPEN_CREATE, a missing kuvo.sdb fails here instead of creating an empty file.
    if (sqlite3_open_v2(QDir(g_work).filePath(QStringLiteral("kuvo.sdb")).toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        failed("open");
    // These settings match the program's: the same busy wait, a negative cache_size meaning KiB
    // (-65536 is 64 MiB), and a 64 MiB memory map.
    sqlite3_busy_timeout(m_db, SqliteDb::busyWait());
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA cache_size=-65536");
    exec("PRAGMA mmap_size=67108864");
}

Bare::~Bare()
{
    // Statements must be finalized before closing, or sqlite3_close returns SQLITE_BUSY.
    for (auto &[sql, st] : m_stmts)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

void Bare::failed(const char *sql) const
{
    throw std::runtime_error(std::string("bare SQL: ") + sqlite3_errmsg(m_db) + " in: " + std::string(sql).substr(0, 80));
}

void Bare::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failed(sql);
}

sqlite3_stmt *Bare::prepared(const char *sql)
{
    // The cache is keyed by the SQL text, so two pointers with equal text share one prepared
    // statement.
    auto it = m_stmts.find(sql);
    if (it != m_stmts.end())
        return it->second;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
        failed(sql);
    m_stmts[sql] = st;
    return st;
}

sqlite3_stmt *Bare::bound(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = prepared(sql);
    int i = 0;
    for (const QByteArray &v : values)
        sqlite3_bind_text(st, ++i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    return st;
}

int Bare::query(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = bound(sql, values);
    int rows = 0, rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        // Every cell is fetched so the cost matches a reader that uses it; DoNotOptimize keeps the
        // reads from being dropped.
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        }
    }
    // The statement is reset and unbound before rc is checked, so it stays reusable even when
    // failed throws.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE)
        failed(sql);
    return rows;
}

qint64 Bare::number(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = bound(sql, values);
    const int rc = sqlite3_step(st);
    // With no row the result is 0.
    const qint64 n = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(sql);
    return n;
}

QList<QVariantList> Bare::table(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = bound(sql, values);
    QList<QVariantList> out;
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: row << QVariant(); break;
            // Text and blob columns both land here and are read as UTF-8.
            default: row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            }
        }
        out << row;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE)
        failed(sql);
    return out;
}

int Bare::changes() const
{
    return sqlite3_changes(m_db);
}

void loadCodes()
{
    SqliteDb db;
    db.open(QDir(g_work).filePath(QStringLiteral("kuvo.sdb")));
    // The program's own SqliteDb wrapper selects goods not marked '*' whose hppcat is '1'.
    SqliteStmt st(db, QStringLiteral("select goodsid from goods where status<>'*' and hppcat='1'"));
    while (st.step())
        g_codes << st.column(0).toString();
}

// The program as a cashier has it: started, logged in as MANAGER, the sales window open.
void startProgram()
{
    Dialogs::Script::reset();
    // The modal login form is answered by this script when Program::Start opens it.
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [](KForm *) {
        FormLogin->edUsername->setText(QStringLiteral("MANAGER"));
        FormLogin->edPassword->setText(QStringLiteral("908172"));
        FormLogin->bbtnLogin->click();
    });
    Program::Start(g_work);
    FormAppSeting->cbxCetakStrukBayar->setChecked(false);
    FormAppSeting->cbxBukaLaciUang->setChecked(false);
    FormAppSeting->cbxKontrolStok->setChecked(true);
    FormAppSeting->cbxAuto1JualItem->setChecked(true);
    FormAppSeting->edCustDefault->setText(QStringLiteral("CASH"));
    // Dialogs recorded during the start are dropped, so quiet judges only the benchmark's own
    // messages.
    Dialogs::Script::clearRecords();
}

void stopProgram()
{
    Program::Stop();
    Dialogs::Script::reset();
}

void settle()
{
    // Twice: the first round's paints may post more (layouts settling after a reset).
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void showReport(KForm *w)
{
    w->Show();
    settle();
    // Messages shown while the report opens are cleared too, so quiet does not count them.
    Dialogs::Script::clearRecords();
}

double residentMegabytes()
{
    // Only Linux has this file; anywhere else, or without a VmRSS line, the result is 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace Bench
