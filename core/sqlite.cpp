/*
 * Wraps SQLite connections and statements. SqliteDb opens a file either shared (WAL log, full
 * sync) or alone (exclusive lock, delete journal), reading back each setting to confirm it took
 * effect. Its failures become DbBusy or DbError. SqliteStmt prepares SQL, binds QVariants and
 * reads cells. With the cache on, a destroyed statement is reset and returned to its connection's
 * cache of up to 48, then reused when the same SQL text is prepared again. Execution and
 * preparation go through checkThread against the thread recorded at open.
 */
#include "core/sqlite.h"
#include "core/dates.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {
// Busy wait in milliseconds for open(); openHandle applies it when opening, so setBusyWait affects
// only later opens.
int g_busyWaitMs = 5000;
}

int SqliteDb::busyWait()
{
    return g_busyWaitMs;
}

void SqliteDb::setBusyWait(int ms)
{
    g_busyWaitMs = ms;
}

SqliteDb::~SqliteDb()
{
    close();
}

void SqliteDb::openHandle(const QString &path, int waitMs)
{
    // Reopening first closes the old handle and finalizes its cached statements.
    close();
    const QByteArray p = path.toUtf8();
    sqlite3 *db = nullptr;
    // Each connection is used by one thread only: no lock around every call that reads a cell.
    const int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle, which must be closed; a null handle means
        // allocation failed.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DbError(QStringLiteral("%1: %2").arg(path, msg).toStdString());
    }
    m_db = db;
    m_thread = std::this_thread::get_id();
    sqlite3_busy_timeout(m_db, waitMs);
    // Extended result codes are why isBusy masks the low byte.
    sqlite3_extended_result_codes(m_db, 1);
}

void SqliteDb::require(const char *set, const char *read, const QString &expected)
{
    QString found;
    try {
        // A setting SQLite refuses can leave the old value without an error, so it is read back.
        // Any failure closes the connection and rethrows with the setting named, keeping busy
        // apart from other errors.
        exec(QString::fromLatin1(set));
        SqliteStmt st(*this, QString::fromLatin1(read));
        if (st.step())
            found = st.column(0).toString().toLower();
    } catch (const DbBusy &e) {
        close();
        throw DbBusy(QStringLiteral("%1: %2").arg(QLatin1String(set), QString::fromUtf8(e.what())).toStdString());
    } catch (const DbError &e) {
        close();
        throw DbError(QStringLiteral("%1: %2").arg(QLatin1String(set), QString::fromUtf8(e.what())).toStdString());
    }
    if (found != expected) {
        close();
        throw DbError(QStringLiteral("%1 not in effect: %2 is %3").arg(QLatin1String(set), QLatin1String(read + 7), found).toStdString());
    }
}

void SqliteDb::open(const QString &path)
{
    openHandle(path, g_busyWaitMs);
    // The log keeps every committed sale once its sync returned, also when the power goes right
    // after; the mode stays in the file. Other stations see a commit at once only through the
    // log, and a restore knows another station is open only while it is the mode.
    require("PRAGMA journal_mode=WAL", "PRAGMA journal_mode", QStringLiteral("wal"));
    // FULL reads back as the number 2.
    require("PRAGMA synchronous=FULL", "PRAGMA synchronous", QStringLiteral("2"));
    // Years of sales make a file of hundreds of megabytes; a larger page cache keeps the shared
    // lists and reports from rereading it from disk. The mapping stays small: every mapped page
    // a long list touches counts in the program's memory, up to the whole mapping, and beyond a
    // few dozen megabytes it bought no speed. Speed only: a size refused leaves SQLite's own,
    // which is slower and as safe, so the results are not checked.
    sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA mmap_size=67108864", nullptr, nullptr, nullptr);
}

void SqliteDb::openAlone(const QString &path, int waitMs)
{
    openHandle(path, waitMs);
    // Exclusive first: the file's log is then opened, and closed, under an exclusive lock that
    // no other connection's shared lock lets it take.
    require("PRAGMA locking_mode=EXCLUSIVE", "PRAGMA locking_mode", QStringLiteral("exclusive"));
    require("PRAGMA journal_mode=DELETE", "PRAGMA journal_mode", QStringLiteral("delete"));
    try {
        // In exclusive locking mode the lock is kept after COMMIT. This empty transaction takes it
        // now, so a file another connection holds fails here rather than at the first write.
        exec(QStringLiteral("BEGIN EXCLUSIVE"));
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError &) {
        close();
        throw;
    }
}

void SqliteDb::wrongThread() const
{
    qFatal("SQLite connection used from a thread other than the one that opened it");
}

static bool isBusy(int rc)
{
    // Extended codes such as SQLITE_BUSY_SNAPSHOT keep SQLITE_BUSY in their low byte.
    return (rc & 0xff) == SQLITE_BUSY;
}

void SqliteDb::close()
{
    // Cached statements are finalized first; otherwise sqlite3_close_v2 would leave the connection
    // open until they were.
    clearCache();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDb::inTransaction() const
{
    // Autocommit off means a BEGIN is open, even one that has not yet read or written.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteDb::inWriteTransaction() const
{
    // Only a transaction holding the write lock counts; a deferred BEGIN that has only read does
    // not.
    return m_db && sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE;
}

void SqliteDb::exec(const QString &sql)
{
    if (!m_db)
        throw DbError("Database connection is not open");
    checkThread();
    char *err = nullptr;
    const QByteArray s = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, s.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        if (isBusy(rc))
            throw DbBusy(msg.toStdString());
        throw DbError(msg.toStdString());
    }
}

void SqliteDb::enableStatementCache(bool on)
{
    m_cacheOn = on;
    if (!on)
        clearCache();
}

namespace {
constexpr size_t kCacheSize = 48;
}

sqlite3_stmt *SqliteDb::takeCached(const QByteArray &sql) const
{
    // Searched from the newest entry. A found statement is removed, so each cached statement goes
    // to one SqliteStmt at a time.
    for (size_t i = m_cache.size(); i-- > 0;) {
        if (m_cache[i].sql == sql) {
            sqlite3_stmt *st = m_cache[i].stmt;
            m_cache.erase(m_cache.begin() + ptrdiff_t(i));
            return st;
        }
    }
    return nullptr;
}

bool SqliteDb::putCached(const QByteArray &sql, sqlite3_stmt *stmt) const
{
    // False tells the destructor to finalize the statement itself.
    if (!m_cacheOn || !m_db)
        return false;
    // At 48 entries the oldest is finalized to make room, e.g. the 49th put drops the first.
    if (m_cache.size() >= kCacheSize) {
        sqlite3_finalize(m_cache.front().stmt);
        m_cache.erase(m_cache.begin());
    }
    m_cache.push_back({sql, stmt});
    return true;
}

void SqliteDb::clearCache() const
{
    for (const Cached &c : m_cache)
        sqlite3_finalize(c.stmt);
    m_cache.clear();
}

void SqliteDb::fail(const QString &context) const
{
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("database not open");
    if (!context.isEmpty())
        msg = context + QStringLiteral(": ") + msg;
    // The extended code is tested, so busy variants also become DbBusy.
    if (m_db && isBusy(sqlite3_extended_errcode(m_db)))
        throw DbBusy(msg.toStdString());
    throw DbError(msg.toStdString());
}

SqliteStmt::SqliteStmt(const SqliteDb &db, const QString &sql)
    : m_db(db)
{
    if (!db.isOpen())
        throw DbError("Database connection is not open");
    db.checkThread();
    m_sql = sql.toUtf8();
    // The handle is recorded so that a statement outliving a reopen is finalized instead of being
    // cached into the new connection.
    m_owner = db.handle();
    if (db.m_cacheOn) {
        m_stmt = db.takeCached(m_sql);
        if (m_stmt)
            return;
    }
    // fail always throws, so a failed prepare never yields an object.
    if (sqlite3_prepare_v2(db.handle(), m_sql.constData(), int(m_sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        db.fail(QString());
}

SqliteStmt::~SqliteStmt()
{
    if (!m_stmt)
        return;
    if (m_db.m_cacheOn && m_db.handle() == m_owner) {
        // A finished statement holds no lock once reset; the next run binds afresh.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (m_db.putCached(m_sql, m_stmt))
            return;
    }
    sqlite3_finalize(m_stmt);
}

void SqliteStmt::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // Both an invalid and a null variant bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QDateTime:
            // Date-times are stored as Julian day numbers in a REAL; a QDate binds its midnight.
            rc = sqlite3_bind_double(m_stmt, index, Dates::toJulian(value.toDateTime()));
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_double(m_stmt, index, Dates::toJulian(value.toDate().startOfDay()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is freed when the case ends.
            rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type, QString included, binds as its text form.
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_db.fail(QStringLiteral("bind"));
}

void SqliteStmt::bindAll(const QVariantList &values)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // SQLite counts the placeholders, so a list of the wrong length fails before any bind, e.g. 3
    // placeholders with 2 values throws.
    if (expected != values.size())
        throw DbError(QStringLiteral("Statement expects %1 values, %2 given").arg(expected).arg(values.size()).toStdString());
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool SqliteStmt::step()
{
    m_db.checkThread();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail always throws, so the function never falls off its end.
    m_db.fail(QString());
}

void SqliteStmt::reset()
{
    sqlite3_reset(m_stmt);
    // Clearing the bindings makes the next run start with every parameter NULL until bound.
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStmt::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStmt::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant SqliteStmt::column(int i) const
{
    // Mapped by each cell's stored type, not the column's declared type, so one column can give
    // different variant types from row to row.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        return QVariant();
    }
}

bool SqliteStmt::isNull(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

bool SqliteStmt::isNumber(int i) const
{
    const int t = sqlite3_column_type(m_stmt, i);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

qint64 SqliteStmt::int64(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

double SqliteStmt::real(int i) const
{
    return sqlite3_column_double(m_stmt, i);
}

QByteArrayView SqliteStmt::utf8(int i) const
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    // A NULL cell gives an empty view. The bytes stay valid only until the next step, reset, or
    // conversion of that cell.
    return t ? QByteArrayView(t, sqlite3_column_bytes(m_stmt, i)) : QByteArrayView();
}
