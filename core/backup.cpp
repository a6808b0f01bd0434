#include "core/backup.h"
#include "core/datamodule.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryFile>
#include <functional>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace Backup {

namespace {

const QString kNotBackup = QStringLiteral("File yang dipilih bukan file backup database Kuvo.");
const QString kUnreadable = QStringLiteral("File yang dipilih tidak dapat dibaca.");
const QString kDamaged = QStringLiteral("File backup yang dipilih rusak atau tidak lengkap.");
const QString kLive = QStringLiteral("File yang dipilih adalah database yang sedang dipakai. Silahkan pilih file backup.");
const QString kStation = QStringLiteral("Database sedang dipakai stasiun lain. Tutup aplikasi di stasiun lain, lalu ulangi restore.");

// The tables a database of the program holds before its schema step (the later ones it creates).
const char *const kExpected[] = {"goods", "itemaddstock", "transact_hdr", "transact_item",
                                 "transact_strknote", "pengiriman", "usropr", "contacts"};

// Emptied by the clearing, in this order.
const char *const kCleared[] = {"goods", "addprice", "transact_hdr", "transact_item", "transact_strknote",
                                "transact_sales", "itemaddstock", "danaku", "grosir", "contacts", "pengiriman",
                                "accounts_chart", "journal_hdr", "journal_itm", "goodsunt", "usropr"};

bool failed(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A station waits this long for the file to itself before a restore is refused: a station that
// has the file open keeps it open, so waiting longer does not help.
constexpr int kAloneWaitMs = 1000;

// The temporary files of a restore and of a copy carry this machine and process in their name,
// so a start can tell those left by a process killed half-way from those still in use.
QString owner()
{
    QString host = QSysInfo::machineHostName();
    for (QChar &c : host)
        if (!(c.unicode() < 128 && c.isLetterOrNumber()) && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return (host.isEmpty() ? QStringLiteral("_") : host) + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

bool running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Moves a finished copy onto its name only while nothing has that name.
bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
#ifdef __linux__
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return failed(error, errno == EEXIST ? QStringLiteral("file sudah ada") : QString::fromLocal8Bit(std::strerror(errno)));
#endif
    // A file system without that rename (a FAT stick): look first.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return failed(error, QStringLiteral("file sudah ada"));
    if (std::rename(f.constData(), t.constData()) != 0)
        return failed(error, QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// What the first page says about the file, without SQLite: empty when it may be a whole database.
QString headerProblem(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return kUnreadable;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16)))
        return kNotBackup;
    auto number = [&h](int at, int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(h[at + i]);
        return qint64(v);
    };
    const qint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return kNotBackup;
    // A copy cut short: part of a page, or fewer pages than the header counts (when it is current).
    const qint64 size = f.size();
    if (size % pageSize != 0 || (number(92, 4) == number(96, 4) && size < number(28, 4) * pageSize))
        return kDamaged;
    return {};
}

enum class Fill { Ok, Unreadable, Unwritable };

Fill copyBytes(const QString &from, const QString &to, QString *error)
{
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return Fill::Unreadable;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = out.errorString();
        return Fill::Unwritable;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return Fill::Unreadable;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return Fill::Unwritable;
        }
    }
    if (!out.flush()) {
        *error = out.errorString();
        return Fill::Unwritable;
    }
    return Fill::Ok;
}

// The private copy of a chosen file: checked, upgraded and put in place from here, so the chosen
// file is never opened by SQLite (which would give it a log, or a new journal mode).
class Staged
{
public:
    explicit Staged(const QDir &dir)
    {
        QTemporaryFile f(dir.filePath(QStringLiteral("kuvo-restore-") + owner() + QStringLiteral("-XXXXXX.sdb")));
        f.setAutoRemove(false);
        if (f.open())
            m_path = f.fileName();
    }
    ~Staged()
    {
        if (m_path.isEmpty())
            return;
        for (const char *suffix : {"", "-wal", "-shm", "-journal", ".part"})
            QFile::remove(m_path + QString::fromLatin1(suffix));
    }
    Staged(const Staged &) = delete;
    Staged &operator=(const Staged &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// Empty when the copy is a whole database of the program that takes the schema step.
QString checkCopy(const QString &path)
{
    try {
        TdmKuvo probe;
        probe.DatabaseName = path;
        probe.Connect();
        TSQLQuery *q = probe.sqAll;
        probe.OpenQuery(q, QStringLiteral("pragma quick_check"));
        if (q->RecordCount() != 1 || q->Value(0, 0).toString() != QStringLiteral("ok"))
            return kDamaged;
        QStringList marks;
        QVariantList names;
        for (const char *t : kExpected) {
            marks << QStringLiteral("?");
            names << QString::fromLatin1(t);
        }
        probe.OpenQuery(q, QStringLiteral("select count(*) as n from sqlite_master where type='table' and name in (%1)").arg(marks.join(',')),
                        names);
        if (q->FieldByName(QStringLiteral("n")).AsInteger() != qlonglong(std::size(kExpected)))
            return kNotBackup;
        Schema::Upgrade(&probe);
        probe.CloseTable();
        return {};
    } catch (const std::exception &) {
        // Whatever stops the check (a page SQLite cannot read, a schema step the file refuses),
        // the chosen file cannot serve as it is: refused, and the database in use stays.
        return kDamaged;
    }
}

} // namespace

QString Filter()
{
    return QStringLiteral("Database Backup File (*.backup)");
}

QString WithBackupSuffix(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".backup") : path;
}

QString Stamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString BeforeRestoreName(const QString &stamp)
{
    return QStringLiteral("BackDb/kuvo") + stamp + QStringLiteral("-beforestore.backup");
}

QString OnCloseName(const QString &stamp)
{
    return QStringLiteral("BackDb/kuvo") + stamp + QStringLiteral("onclose.backup");
}

QString Shown(const QString &relativeName)
{
    return QString(relativeName).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

namespace {

// The copy written beside the target under a temporary name and moved onto the name only while
// nothing has it; the reason of a failure in Indonesian.
bool copyNew(const QString &target, const std::function<bool(const QString &, QString *)> &copy, QString *error)
{
    const QFileInfo t(target);
    if (t.exists() || t.isSymLink())
        return failed(error, QStringLiteral("File \"%1\" sudah ada.").arg(target));
    if (!t.absoluteDir().exists())
        return failed(error, QStringLiteral("Folder \"%1\" tidak ada.").arg(t.absolutePath()));
    QTemporaryFile staging(t.absoluteDir().filePath(QStringLiteral("kuvo-backup-") + owner() + QStringLiteral("-XXXXXX.tmp")));
    staging.setAutoRemove(false);
    if (!staging.open())
        return failed(error, QStringLiteral("File tidak dapat dibuat di folder \"%1\": %2").arg(t.absolutePath(), staging.errorString()));
    const QString name = staging.fileName();
    staging.close();
    const auto cleanup = qScopeGuard([&name] { QFile::remove(name); });
    QString why;
    if (!copy(name, &why))
        return failed(error, QStringLiteral("Database tidak dapat disalin: ") + why);
    if (!renameNoReplace(name, target, &why))
        return failed(error, why == QStringLiteral("file sudah ada") ? QStringLiteral("File \"%1\" sudah ada.").arg(target)
                                                                      : QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(target, why));
    return true;
}

} // namespace

bool CopyNew(const QString &liveFile, const QString &target, QString *error)
{
    if (TdmKuvo::IsDatabaseFile(liveFile, target))
        return failed(error, QStringLiteral("Nama \"%1\" dipakai oleh database yang sedang berjalan; pilih nama lain.").arg(target));
    return copyNew(target, [&](const QString &to, QString *why) { return TdmKuvo::CopyDatabase(liveFile, to, why); }, error);
}

bool Save(TdmKuvo *dm, const QString &target, QString *error)
{
    dm->CloseTable();
    const bool done = CopyNew(dm->DatabaseName, target, error);
    dm->OpenTable();
    return done;
}

RestoreResult Restore(TdmKuvo *dm, const QString &chosen, const QString &stamp)
{
    RestoreResult r;
    r.safetyCopy = BeforeRestoreName(stamp);
    const QString live = QFileInfo(dm->DatabaseName).absoluteFilePath();
    const QDir home = QFileInfo(live).absoluteDir();
    auto refused = [&r](const QString &why) {
        r.step = RestoreStep::Refused;
        r.reason = why;
        return r;
    };
    if (TdmKuvo::IsDatabaseFile(live, chosen))
        return refused(kLive);
    if (const QString why = headerProblem(chosen); !why.isEmpty())
        return refused(why);

    RemoveLeftovers(home.path());
    Staged copy(home);
    if (copy.path().isEmpty()) {
        r.reason = QStringLiteral("file sementara tidak dapat dibuat");
        return r;
    }
    switch (copyBytes(chosen, copy.path(), &r.reason)) {
    case Fill::Unreadable:
        return refused(kUnreadable);
    case Fill::Unwritable:
        return r;
    case Fill::Ok:
        break;
    }
    // A log beside the chosen file holds its last commits; SQLite reads it with the copy.
    const QString chosenLog = chosen + QStringLiteral("-wal");
    if (QFileInfo(chosenLog).size() > 0 && copyBytes(chosenLog, copy.path() + QStringLiteral("-wal"), &r.reason) != Fill::Ok)
        return r;
    if (const QString why = checkCopy(copy.path()); !why.isEmpty())
        return refused(why);

    dm->CloseTable();
    try {
        SqliteDb source;
        source.open(copy.path());
        // The file to this station alone, locked until the copy is in: another station that has
        // it open refuses the restore (replacing the file under it would have it go on writing
        // where nobody reads), and none opens it meanwhile. What is replaced is copied through
        // the same connection, and the chosen copy goes in as one transaction: cut off half-way,
        // the file keeps what it held.
        SqliteDb alone;
        alone.openAlone(live, kAloneWaitMs);
        QString error;
        if (!copyNew(home.filePath(r.safetyCopy), [&](const QString &to, QString *why) { return TdmKuvo::CopyDatabase(alone, to, why); },
                     &error)) {
            r.step = RestoreStep::SafetyCopyFailed;
            r.reason = error;
        } else if (!TdmKuvo::CopyInto(source, alone, &error)) {
            r.reason = error;
        } else {
            r.step = RestoreStep::Restored;
        }
    } catch (const DbBusy &) {
        refused(kStation);
    } catch (const std::exception &e) {
        r.reason = QString::fromUtf8(e.what());
    }
    if (r.step == RestoreStep::Restored) {
        // An older backup gains the later columns and tables now, not at the next start.
        dm->Connect();
        Schema::Upgrade(dm);
    }
    dm->OpenTable();
    return r;
}

void RemoveLeftovers(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral(
        "^kuvo-(?:restore|backup)-(?:([A-Za-z0-9._]+)-(\\d+)-)?[A-Za-z0-9]{6}\\.(?:sdb|tmp)(?:\\.part)?(?:-wal|-shm|-journal)?$"));
    const QString self = owner();
    const QString host = self.left(self.lastIndexOf(QLatin1Char('-')));
    for (const QString &path : {folder, QDir(folder).filePath(QStringLiteral("BackDb"))}) {
        const QDir dir(path);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const auto m = leftover.match(name);
            if (!m.hasMatch())
                continue;
            // A name without its owner comes from an older program; one of another machine may
            // still be in use there.
            if (m.captured(1).isEmpty() || (m.captured(1) == host && !running(m.captured(2).toLongLong())))
                QFile::remove(dir.filePath(name));
        }
    }
}

void ClearAll(TdmKuvo *dm, const QString &defaultPassword)
{
    WriteGuard g(dm);
    TSQLQuery *q = dm->sqAll;
    for (const char *table : kCleared)
        dm->ExecQuery(q, QStringLiteral("delete from ") + QString::fromLatin1(table));
    // Every counted key starts from 1 again, as in a new file.
    dm->ExecQuery(q, QStringLiteral("delete from sqlite_sequence"));
    Schema::WriteDefaultRows(dm, defaultPassword);
    g.commit();
}

} // namespace Backup
