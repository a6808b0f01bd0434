#pragma once
// The statements of the books, computed from the journal apart from their windows: profit and
// loss, balance sheet, and the receivables and payables ledgers. The windows show the rows,
// the reports print them, the tests read them. Each reads the database through its window's
// query of the data module and writes nothing.
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLQuery;

namespace Statements {

// Date texts as the windows show them (the system's short date format). Parsing a two-digit
// year takes the century within fifty years of today; a text that is no date throws.
QString DateText(const QDate &d);
QDate ParseDateText(const QString &text);

// The debit and credit sums of some journal lines; no lines sum to 0.
struct Sums
{
    Money debits = 0, credits = 0;
};

// ---- profit and loss ----

// What the statement of a period is made of: the five group sums and the expense accounts.
struct ProfitLossFigures
{
    Sums s42, s41, cost, discount, s44; // accounts 42..., 41..., 6110, 43..., 44...
    struct Expense
    {
        QString label;
        Sums sums;
    };
    QList<Expense> expenses; // the chart's expense accounts with lines in the period, in account order
};

struct ProfitLoss
{
    Money s42 = 0, s41 = 0, cost = 0, discount = 0, s44 = 0; // the five sums by account
    Money gross = 0;                                          // G
    Money expenses = 0;                                       // E, the signed sum
    Money beforeTax = 0;                                      // N
    int rate = 0;                                             // tax percent; 0 = no tax rows
    Money tax = 0;
    Money net = 0;                                            // unrounded
    QList<QStringList> rows;                                  // six cells each, as the grid shows them
};

// The statement of the days start..end (both included). taxSetting is the text of the tax
// setting, read as a whole number (anything else is no tax).
ProfitLoss ProfitAndLoss(const QDate &start, const QDate &end, const QString &taxSetting);
// Its figures, read from the totals the books keep per account and day (no line is read).
ProfitLossFigures ProfitLossFiguresOf(const QDate &start, const QDate &end);
// The statement of given figures.
ProfitLoss ProfitAndLossOf(const ProfitLossFigures &f, const QString &taxSetting);

// ---- balance sheet ----

struct BalanceSheet
{
    Money currentAssets = 0, fixedAssets = 0, liabilities = 0, equity = 0; // equity includes the retained result
    Money retained = 0;
    QList<QStringList> rows; // three cells each
};

// Every line up to the balance date counts; the retained result is the profit and loss of the
// first journal entry's day to the balance date.
BalanceSheet Balance(const QDate &date, const QString &taxSetting);

struct Account
{
    QString no, label;
};
// The balance sheet of given figures: the chart's accounts beginning 1, 2 or 3 in account
// order, each account's sums up to the balance date (an account without any counts 0) and the
// retained result.
BalanceSheet BalanceOf(const QList<Account> &chart, const QHash<QString, Sums> &sums, Money retained);

// ---- receivables and payables ----

enum class Ledger { Receivables, Payables };

struct ContactLedger
{
    QList<QStringList> rows; // eight cells each, below the title row
    QString status;          // the receivables' status line (empty for payables and for no rows)
};

// One contact's lines with the running balance (contactId given, compared exactly), or one
// summary line per contact (contactId empty). receivablePrefix is the receivables posting
// account of the settings (its first three characters select the accounts); name is the shown
// name of the contact, for the status line.
ContactLedger ContactLines(Ledger ledger, const QString &contactId, const QString &name, const QString &receivablePrefix,
                           const QDate &today = QDate::currentDate());
// The ledger of an open result with the fields jog_date, docref_no, contact_id, companyname,
// contactname, debits, credits and, for one contact, jog_notes or, for all contacts, total.
ContactLedger ContactLinesOf(TSQLQuery *q, Ledger ledger, const QString &contactId, const QString &name, const QDate &today);

} // namespace Statements
