#include "core/dbstart.h"
#include "core/backup.h"
#include "core/datamodule.h"
#include "core/sqlite.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace DbStart {

namespace {

const QString kRestore = QStringLiteral("pulihkan database dari file cadangan di folder BackDb");

quint32 bigEndian(const QByteArray &b, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

bool writable(const QString &path)
{
    // The owner's bit as well as this user's access: a file marked read-only is reported even
    // to a user the system would let write it.
    const QFile::Permissions p = QFile::permissions(path);
    return (p & QFile::WriteUser) && (p & QFile::WriteOwner);
}

// What the name shows (stat opens nothing): missing or empty.
QString nameProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("File database \"%1\" tidak ditemukan; %2.").arg(path, kRestore);
    if (info.size() == 0)
        return QStringLiteral("File database \"%1\" kosong (0 byte); %2.").arg(path, kRestore);
    return QString();
}

// What the first 100 bytes and the size show: no SQLite file, or cut short.
QString headerProblem(const QString &path, const QByteArray &head, qint64 size)
{
    if (head.size() < 100 || !head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return QStringLiteral("File \"%1\" bukan file database (isinya bukan database SQLite); %2.").arg(path, kRestore);
    // The page count in the header holds while the write counter agrees with it.
    quint64 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint64 pages = bigEndian(head, 28, 4);
    if (bigEndian(head, 24, 4) == bigEndian(head, 92, 4) && pages > 0 && quint64(size) < pageSize * pages)
        return QStringLiteral("File database \"%1\" rusak karena terpotong (%2 dari %3 byte); %4.")
            .arg(path)
            .arg(size)
            .arg(pageSize * pages)
            .arg(kRestore);
    return QString();
}

// Whether anything can be stored: the file's and its folder's permissions (stat).
QString accessProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!writable(path))
        return QStringLiteral("File database \"%1\" hanya dapat dibaca (read-only), sehingga transaksi tidak dapat "
                              "disimpan; perbaiki hak akses file itu agar dapat ditulis.")
            .arg(path);
    if (!writable(info.absolutePath()))
        return QStringLiteral("Folder \"%1\" tempat file database %2 hanya dapat dibaca (read-only), sehingga transaksi "
                              "tidak dapat disimpan; perbaiki hak akses folder itu agar dapat ditulis.")
            .arg(info.absolutePath(), info.fileName());
    return QString();
}

// Before SQLite opens the file: its first page is read and the descriptor closed again.
QString beforeOpen(const QString &path)
{
    if (const QString found = nameProblem(path); !found.isEmpty())
        return found;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray head = f.read(100);
        const qint64 size = f.size();
        f.close();
        if (const QString found = headerProblem(path, head, size); !found.isEmpty())
            return found;
    }
    return accessProblem(path);
}

// The same with the connection open: the first page is read through SQLite's own file handle,
// since a descriptor of ours would drop the connection's locks when closed.
QString whileOpen(SqliteDb &db, const QString &path)
{
    if (const QString found = nameProblem(path); !found.isEmpty())
        return found;
    sqlite3_file *file = nullptr;
    if (db.isOpen() && sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
        && file->pMethods) {
        sqlite3_int64 size = 0;
        QByteArray head(100, '\0');
        const int rc = file->pMethods->xRead(file, head.data(), int(head.size()), 0);
        if ((rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) && file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
            if (size < head.size())
                head.truncate(int(size));
            if (const QString found = headerProblem(path, head, size); !found.isEmpty())
                return found;
        }
    }
    return accessProblem(path);
}

} // namespace

QString Diagnose(const QString &path, const QString &message)
{
    if (message.isEmpty())
        return QString();
    const QString m = message.toLower();
    if (m.contains(QLatin1String("not in effect")))
        return QStringLiteral("File database \"%1\" tidak dapat dipakai dengan aman: SQLite tidak dapat memasang log WAL "
                              "dengan sinkronisasi penuh pada file itu, sehingga penjualan yang tersimpan dapat hilang dan "
                              "stasiun lain tidak melihatnya; letakkan database di disk lokal komputer ini, lalu jalankan "
                              "Kuvo lagi.")
            .arg(path);
    if (m.contains(QLatin1String("locked")) || m.contains(QLatin1String("busy")))
        return QStringLiteral("File database \"%1\" sedang dikunci oleh program lain; tutup program lain yang memakai "
                              "database ini, lalu jalankan Kuvo lagi.")
            .arg(path);
    if (m.contains(QLatin1String("malformed")) || m.contains(QLatin1String("corrupt")))
        return QStringLiteral("File database \"%1\" rusak; %2.").arg(path, kRestore);
    if (m.contains(QLatin1String("not a database")))
        return QStringLiteral("File \"%1\" bukan file database; %2.").arg(path, kRestore);
    if (m.contains(QLatin1String("no such table")) || m.contains(QLatin1String("no such column")))
        return QStringLiteral("File database \"%1\" tidak berisi tabel Kuvo yang diperlukan; %2.").arg(path, kRestore);
    if (m.contains(QLatin1String("readonly")) || m.contains(QLatin1String("read-only")))
        return QStringLiteral("File database \"%1\" hanya dapat dibaca (read-only); perbaiki hak akses file dan "
                              "foldernya agar dapat ditulis.")
            .arg(path);
    if (m.contains(QLatin1String("unable to open")))
        return QStringLiteral("File database \"%1\" tidak dapat dibuka; periksa hak akses file dan foldernya.").arg(path);
    return QStringLiteral("File database \"%1\" tidak dapat dipakai; %2.").arg(path, kRestore);
}

void Open(SqliteDb &db, const QString &path, const std::function<void()> &steps)
{
    Backup::RemoveLeftovers(QFileInfo(path).absolutePath());
    // From now on no file picker hands out the database's own files: an export written onto
    // one, or an import read from one, would replace the file or drop the connection's locks.
    Dialogs::setReservedFiles([path](const QString &chosen) { return TdmKuvo::IsDatabaseFile(path, chosen); });
    // Opening a file already writes to it (an empty one becomes a database): a file that shows
    // anything wrong is refused as it is.
    if (const QString found = beforeOpen(path); !found.isEmpty())
        throw std::runtime_error(found.toStdString());
    try {
        steps();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        QString sentence = db.isOpen() ? whileOpen(db, path) : QString();
        if (sentence.isEmpty())
            sentence = Diagnose(path, message);
        throw std::runtime_error((sentence + QLatin1Char('\n') + message).toStdString());
    }
    // Opened and read, but nothing could be stored, or a later read would find pages missing.
    if (const QString found = whileOpen(db, path); !found.isEmpty())
        throw std::runtime_error(found.toStdString());
}

} // namespace DbStart
