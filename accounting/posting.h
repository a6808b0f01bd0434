#pragma once
// The one door into the books: every journal entry and every fund row is written here, inside
// the caller's transaction (the caller commits or rolls back). Nothing else inserts into
// journal_hdr, journal_itm or danaku.
#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace Posting {

struct Line
{
    QString account;
    Money debit = 0;
    Money credit = 0;
};

struct Entry
{
    QDateTime date;                  // jog_date; a day is its start of day
    QString category = QStringLiteral("GEN");
    QString notes;
    QString contact;
    QString docref;
    QString user;                    // usr_id and pusr_id
    QVector<Line> lines;             // written as itm_no 1, 2, ... in this order
};

struct Posted
{
    QString number;                  // jog_no, eleven digits
    Money debits = 0;
    Money credits = 0;
    bool balanced() const { return debits == credits; }
};

// Numbers the entry (entries so far + 1) and writes its header and lines.
Posted PostJournal(const Entry &e);

struct Fund
{
    QString name;                    // dananame: "KAS MASUK", "BANK KELUAR", ...
    QDateTime date;
    Money debit = 0;
    Money credit = 0;
    QString type;                    // ttype: "KAS" or "BANK"
    QString notes;
    QString contact;
    QString trxid;
};

void PostFund(const Fund &f);

} // namespace Posting
