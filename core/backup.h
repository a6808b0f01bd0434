#pragma once
// The maintenance commands' work on the database file: a backup the user names, the restore of
// one (after a safety copy of the file it replaces) and the clearing of all data.
#include <QDateTime>
#include <QString>

class TdmKuvo;

namespace Backup {

// Filter of the save and open dialogs.
QString Filter();
// A name typed without extension gets ".backup".
QString WithBackupSuffix(const QString &path);

// "YYYYMMDDHHNNSS": taken once per copy, so the message names the file the copy wrote.
QString Stamp(const QDateTime &at = QDateTime::currentDateTime());
// The automatic copies, relative to the working folder: "BackDb/kuvo<stamp>-beforestore.backup"
// and "BackDb/kuvo<stamp>onclose.backup".
QString BeforeRestoreName(const QString &stamp);
QString OnCloseName(const QString &stamp);
// A relative name as the messages show it ("BackDb\kuvo...").
QString Shown(const QString &relativeName);

// A consistent copy of the live database (what is still in another station's log included) to
// the target, written beside it under a temporary name and moved onto the name only when no file
// of that name exists: an existing file, and the live database's own files, are never replaced.
// Returns false with the reason, an Indonesian sentence.
bool CopyNew(const QString &liveFile, const QString &target, QString *error = nullptr);

// The backup command: closes the shared queries and the connection, copies, reopens them.
bool Save(TdmKuvo *dm, const QString &target, QString *error = nullptr);

enum class RestoreStep {
    Refused,          // the chosen file cannot replace the database (reason says why); nothing changed
    SafetyCopyFailed, // the copy of the database in use could not be written; nothing replaced
    CopyFailed,       // the chosen file could not be put in place; the database in use stays
    Restored,
};

struct RestoreResult
{
    RestoreStep step = RestoreStep::CopyFailed;
    QString reason;     // refusal for the user (Indonesian), or the error of a failed copy
    QString safetyCopy; // relative name of the automatic copy, written or attempted
};

// The restore command after the file was chosen. The chosen file is only read: it is copied to a
// temporary file beside the database and checked there (an SQLite file that is whole, holds the
// program's tables and takes the schema step). Then the connection is closed and the file taken
// for this station alone (refused while another station has it open), the database in use is
// copied to the automatic copy of the stamp (never replacing one), the checked copy replaces the
// database's content in one transaction, the schema step runs and the shared queries are
// reopened. On every outcome the connection is open again.
RestoreResult Restore(TdmKuvo *dm, const QString &chosen, const QString &stamp);

// Removes what a restore or a copy killed half-way left in the folder and its BackDb: the
// temporary files of processes of this machine that no longer run.
void RemoveLeftovers(const QString &folder);

// Empties every table and writes the reserved contacts, the built-in users (with the default
// password given) and the default chart, in one transaction: a failure leaves every row as it was.
void ClearAll(TdmKuvo *dm, const QString &defaultPassword);

} // namespace Backup
