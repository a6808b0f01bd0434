#pragma once
// The database at start: whether the file can serve the shop, and the sentence that says what is
// wrong with it and what to do, in front of the database's own message.
#include <QString>
#include <functional>

namespace DbStart {

// Runs the start-up steps on the database file (connect, schema step, shared lists). A failure
// is rethrown with one Indonesian sentence naming the file, what is wrong with it and what to do,
// followed by the database's own message on the next line. After steps that went through, a
// file that cannot be stored into (a read-only file or folder, a file cut short) stops the
// start in the same way, before anyone sells.
void Open(const QString &path, const std::function<void()> &steps);

// The sentence for the file as it stands and the database's message; empty when the file shows
// nothing wrong and the message names nothing known.
QString Diagnose(const QString &path, const QString &message = QString());

} // namespace DbStart
