#pragma once
// The one door into the books: every journal entry and every fund row is written here, inside
// the caller's open write (the caller commits or rolls back). Nothing else inserts into
// journal_hdr, journal_itm or danaku. The rules live here too: before anything is written the
// door refuses an account the chart does not hold, an amount that is not a finite number, and
// debits and credits further apart than the writer says its own rounding can put them.
#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

class QLineEdit;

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
    // How far debits may stand from credits. Every writer balances exactly but the sale, whose
    // lines' discounts and credit debt are rounded each by itself; it states that rounding here.
    Money tolerance = 0;
};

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

struct Posted
{
    QString number;                  // jog_no, eleven digits; empty when no entry was given
    Money debits = 0;
    Money credits = 0;
};

// A posting the door would not write; its text is the sentence the caller shows.
class Refused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes what one writer books at once: its fund row, then its entry (numbered entries so far
// + 1), either of them absent where the writer has none (a cashier's cash purchase moves money
// but leaves the books alone). Throws Refused, having written nothing, when no write of the
// caller is open or a rule above is broken.
Posted Post(const std::optional<Entry> &entry, const std::optional<Fund> &fund = std::nullopt);

// The account a posting setting names: its text trimmed, as the chart holds numbers. A blank
// setting gives an empty text, which the door refuses.
QString SettingAccount(const QLineEdit *setting);

// Throws Refused unless the caller's write is open: nothing changes the books outside one.
void RequireOpenWrite();

} // namespace Posting
