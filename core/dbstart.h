#pragma once
// The database at start: whether the file can serve the shop, and the sentence that says what is
// wrong with it and what to do, in front of the database's own message.
#include <QString>
#include <functional>

class SqliteDb;

namespace DbStart {

// Runs the start-up steps on the database file (connect, schema step, shared lists; the
// connection they open is `db`). First what a killed restore left beside the file goes. A file
// that shows something wrong before it is opened (missing, empty, no SQLite file, cut short,
// read-only, in a read-only folder) is refused before SQLite opens it, so it stays as it was.
// A failure of the steps is rethrown with one Indonesian sentence naming the file, what is wrong
// with it and what to do, followed by the database's own message on the next line. After steps
// that went through, a file that cannot be stored into stops the start in the same way; what
// that check needs of the open file it asks SQLite.
void Open(SqliteDb &db, const QString &path, const std::function<void()> &steps);

// The sentence for the database's message about the file; empty when the message is empty.
QString Diagnose(const QString &path, const QString &message);

} // namespace DbStart
