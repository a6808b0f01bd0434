// Writes the database file delivered with the program: the eight base tables, the schema
// step's tables and the rows of a cleared database.
#include "core/datamodule.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kuvo-mkdb FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(path)) {
        std::fprintf(stderr, "kuvo-mkdb: %s exists\n", argv[1]);
        return 1;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kuvo-mkdb: cannot create %s\n", argv[1]);
        return 1;
    }
    sqlite3_close(db);
    try {
        TdmKuvo dm;
        dm.DatabaseName = path;
        Schema::CreateBaseTables(&dm);
        Schema::Upgrade(&dm);
        Schema::WriteDefaultRows(&dm, QStringLiteral("908172"));
        dm.SQLTrx.Commit();
        dm.CloseTable();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kuvo-mkdb: %s\n", e.what());
        QFile::remove(path);
        return 1;
    }
    return 0;
}
