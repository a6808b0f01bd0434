#pragma once
// The database layout: the step run at every start, the base tables of a new file and the
// rows that clearing all data writes.
#include <QString>

class TdmKuvo;

namespace Schema {
// The start-up step: adds the two later columns and creates the later tables, committing twice.
void Upgrade(TdmKuvo *dm);
// Creates the eight tables the program expects in a delivered file (only when missing).
void CreateBaseTables(TdmKuvo *dm);
// Writes the reserved contacts, the built-in users and the default chart (tables assumed empty).
void WriteDefaultRows(TdmKuvo *dm, const QString &defaultPassword);
QString Md5Hex(const QString &text);
}
