#pragma once
// The database layout: the step run at every start, the base tables of a new file and the
// rows that clearing all data writes.
#include <QString>

class TdmKuvo;

namespace Schema {
// The start-up step: adds the two later columns and creates the later tables (a chart it
// creates gets the default accounts), committing twice.
void Upgrade(TdmKuvo *dm);
// Part of Upgrade: the item list kept by triggers (kuvo_goodslist: goods with its last stock
// row, covering indexes for both orders) and the counters of the numbered tables
// (kuvo_counter). Created and filled only when something is missing, in one transaction.
void UpgradeKept(TdmKuvo *dm);
// Creates the eight tables the program expects in a delivered file (only when missing).
void CreateBaseTables(TdmKuvo *dm);
// Writes the reserved contacts, the built-in users and, into an empty chart, the default accounts
// (the other tables assumed empty).
void WriteDefaultRows(TdmKuvo *dm, const QString &defaultPassword);
QString Md5Hex(const QString &text);
}
