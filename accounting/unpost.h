#pragma once
// Undoing a sale's postings without deleting anything: its journal entry keeps its lines at
// zero and the fund row the sale wrote keeps its place at zero, both carrying the reason. Runs
// only inside the caller's open write, as the posting module does; the caller commits.
#include <QString>

namespace Posting {

struct Unposted
{
    QString journal; // jog_no of the entry zeroed
    qint64 fund = 0; // danaidx of the fund row zeroed; 0 when the sale wrote none
};

// The entry is the earliest with docref_no = the sale number; its header takes the reason as
// notes. The fund row is the one the sale wrote (trxid = number, a money-in kind, notes
// "Penjualan No." + number), or that same row as an earlier cancellation left it; fund entries
// that merely give the sale number as their reference, and their journal entries, stay.
// Whether the sale wrote one is read from its header as saved, so this runs before the header
// is zeroed. Throws when the sale has no journal entry, or when no write of the caller is open.
Unposted UnpostSale(const QString &number, const QString &reason);

} // namespace Posting
