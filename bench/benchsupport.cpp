#include "benchsupport.h"

#include "core/appseting.h"
#include "core/login.h"
#include "app/program.h"
#include "core/sqlite.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <random>
#include <sqlite3.h>

namespace Bench {

QString g_work;
QStringList g_codes;
static std::mt19937 g_rng(7);

// A fixed cycle of codes drawn once: the program and its twin scan the same items, in the
// same order, from the same point of the cycle.
static QStringList g_cycle;
static int g_next = 0;

QString nextCode()
{
    if (g_cycle.isEmpty()) {
        for (int i = 0; i < 500 && !g_codes.isEmpty(); ++i)
            g_cycle << g_codes[std::uniform_int_distribution<int>(0, int(g_codes.size()) - 1)(g_rng)];
    }
    const QString c = g_cycle[g_next];
    g_next = (g_next + 1) % int(g_cycle.size());
    return c;
}

void restartCodes()
{
    g_next = 0;
}

int codeCycleLength()
{
    nextCode();
    g_next = 0;
    return int(g_cycle.size());
}

Bare::Bare()
{
    sqlite3_open_v2(QDir(g_work).filePath(QStringLiteral("kuvo.sdb")).toUtf8().constData(), &m_db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(m_db, SqliteDb::busyWait());
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
}

Bare::~Bare()
{
    for (auto &[sql, st] : m_stmts)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

void Bare::exec(const char *sql)
{
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

sqlite3_stmt *Bare::prepared(const char *sql)
{
    auto it = m_stmts.find(sql);
    if (it != m_stmts.end())
        return it->second;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
    m_stmts[sql] = st;
    return st;
}

int Bare::query(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = prepared(sql);
    int i = 0;
    for (const QByteArray &v : values)
        sqlite3_bind_text(st, ++i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rows;
}

qint64 Bare::number(const char *sql, std::initializer_list<QByteArray> values)
{
    sqlite3_stmt *st = prepared(sql);
    int i = 0;
    for (const QByteArray &v : values)
        sqlite3_bind_text(st, ++i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return n;
}

void loadCodes()
{
    SqliteDb db;
    db.open(QDir(g_work).filePath(QStringLiteral("kuvo.sdb")));
    SqliteStmt st(db, QStringLiteral("select goodsid from goods where status<>'*' and hppcat='1'"));
    while (st.step())
        g_codes << st.column(0).toString();
}

// The program as a cashier has it: started, logged in as MANAGER, the sales window open.
void startProgram()
{
    Dialogs::Script::reset();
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

} // namespace Bench
