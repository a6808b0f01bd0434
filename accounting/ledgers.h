#pragma once
// The rows of the journal list, the general ledger and the cash-bank book, computed apart from
// their windows. Each runs its statements on the report query of its window (sqAccJurnalEntri,
// sqAccGL, sqAccKasBank), which counts as read until a commit; the lines go straight from the
// statement into compact rows (years of them), amounts as numbers shown "#,###".
#include "platform/stringgrid.h"

#include <QDate>
#include <QString>

namespace Ledgers {

enum JournalColumn { jcTanggal, jcNomor, jcDeskripsi, jcRef, jcDebet, jcKredit };
enum LedgerColumn { glTanggal, glKeterangan, glNoJurnal, glNoRef, glDebet, glKredit };
enum CashBankColumn { kbTanggal, kbRef, kbAkun, kbKontak, kbKeterangan, kbDebet, kbKredit, kbTotal };

// Entries of the days from start to end, each a header row and its line rows; the filter
// (when not empty) keeps the entries whose number, reference or description holds it.
KGridRows JournalList(const QDate &start, const QDate &end, const QString &filter);

// The account's "SALDO AWAL" before start, its lines from start to end, and "SALDO AKHIR"
// when there was at least one line.
KGridRows GeneralLedger(const QString &account, const QDate &start, const QDate &end);

// Lines of the cash (111...) and bank (112...) accounts whose entry's contact is in the
// contacts, after a "SALDO AWAL" row, with their running balance.
KGridRows CashBankBook(const QDate &start, const QDate &end);

// A day as the regional short date the windows show.
QString DayText(const QDate &day);

} // namespace Ledgers
