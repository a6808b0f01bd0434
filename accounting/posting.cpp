/*
 * Checks a posting and writes it in one place. Post first checks the optional fund row for finite
 * amounts. It then checks the optional journal entry: finite line amounts, debit and credit totals
 * within the entry's tolerance, and every account present in the chart. Only after every check has
 * passed does it write the fund row, then the entry's header and items, all through the data
 * module's scratch query. A broken rule throws Refused before any row is appended. The caller must
 * already hold an open write transaction and keeps the commit or rollback.
 */
#include "accounting/posting.h"

#include "core/datamodule.h"
#include "core/global.h"

#include <QLineEdit>
#include <QSet>
#include <cmath>

namespace Posting {

namespace {

// Every refusal passes through here, so each message carries the same prefix; the text becomes a
// std::string because std::runtime_error takes one.
[[noreturn]] void refuse(const QString &why)
{
    throw Refused((QStringLiteral("Pembukuan ditolak: ") + why).toStdString());
}

// std::isfinite rejects NaN and both infinities.
void requireFinite(Money amount, const QString &where)
{
    if (!std::isfinite(amount))
        refuse(QStringLiteral("nilai %1 bukan angka yang sah.").arg(where));
}

// Only the two amounts are checked; the fund's text fields are written as given.
void checkFund(const Fund &f)
{
    const QString where = QStringLiteral("catatan dana \"%1\"").arg(f.name);
    requireFinite(f.debit, where);
    requireFinite(f.credit, where);
}

// The entry's sums, once every amount is known to be a number and the two sides agree.
Posted checkBalance(const Entry &e)
{
    Posted p;
    for (const Line &l : e.lines) {
        const QString where = QStringLiteral("pada akun \"%1\"").arg(l.account);
        requireFinite(l.debit, where);
        requireFinite(l.credit, where);
        p.debits += l.debit;
        p.credits += l.credit;
    }
    // Finite lines can still add up to infinity (two lines of 1e308 sum to inf), so the totals are
    // checked again.
    requireFinite(p.debits, QStringLiteral("jumlah debet"));
    requireFinite(p.credits, QStringLiteral("jumlah kredit"));
    // Written so that a tolerance that is no number refuses too.
    if (!(std::fabs(p.debits - p.credits) <= e.tolerance))
        refuse(QStringLiteral("debet %1 dan kredit %2 tidak seimbang (selisih %3).")
                   .arg(Amount::Plain(p.debits), Amount::Plain(p.credits), Amount::Plain(p.debits - p.credits)));
    // Only the sums are filled here; Post sets the number after the entry is written.
    return p;
}

// Each distinct account is looked up once: an entry with ten lines on two accounts runs two
// queries. An empty account is never put into known, so it is refused the first time it is met.
void checkAccounts(const Entry &e, TSQLQuery *q)
{
    QSet<QString> known;
    for (const Line &l : e.lines) {
        if (known.contains(l.account))
            continue;
        if (l.account.isEmpty())
            refuse(QStringLiteral("sebuah baris jurnal tidak memiliki nomor akun; periksa akun pembukuan pada pengaturan."));
        // The lookup reuses q, replacing whatever result it held.
        dmKuvo->OpenQuery(q, QStringLiteral("select acc_no from accounts_chart where acc_no=?"), {l.account});
        if (q->IsEmpty())
            refuse(QStringLiteral("akun \"%1\" tidak ada dalam daftar akun.").arg(l.account));
        known.insert(l.account);
    }
}

// The "limit 0,1" open gives a dataset with the table's columns to append to; Post writes the new
// row.
void writeFund(const Fund &f, TSQLQuery *q)
{
    dmKuvo->OpenQuery(q, QStringLiteral("select * from danaku limit 0,1"));
    q->Append();
    q->SetField(QStringLiteral("dananame"), f.name);
    q->SetField(QStringLiteral("sdate"), f.date);
    q->SetField(QStringLiteral("debet"), f.debit);
    q->SetField(QStringLiteral("kredit"), f.credit);
    q->SetField(QStringLiteral("ttype"), f.type);
    q->SetField(QStringLiteral("notes"), f.notes);
    q->SetField(QStringLiteral("contactid"), f.contact);
    q->SetField(QStringLiteral("trxid"), f.trxid);
    q->Post();
}

QString writeEntry(const Entry &e, TSQLQuery *q)
{
    // Jurnal_GetLastNo is given q as well, so the number is read before q is reopened on
    // journal_hdr.
    const QString number = AppGlobal.MakeNDigit(dmKuvo->Jurnal_GetLastNo(q), 11);

    dmKuvo->OpenQuery(q, QStringLiteral("select * from journal_hdr limit 0,1"));
    q->Append();
    q->SetField(QStringLiteral("jog_no"), number);
    q->SetField(QStringLiteral("jog_date"), e.date);
    q->SetField(QStringLiteral("jog_cat_id"), e.category);
    q->SetField(QStringLiteral("jog_notes"), e.notes);
    q->SetField(QStringLiteral("contact_id"), e.contact);
    q->SetField(QStringLiteral("docref_no"), e.docref);
    q->SetField(QStringLiteral("usr_id"), e.user);
    // The entry is stored as already posted, by the same user who wrote it.
    q->SetField(QStringLiteral("pstatus"), QStringLiteral("OK"));
    q->SetField(QStringLiteral("pdatetime"), QDateTime::currentDateTime());
    q->SetField(QStringLiteral("pusr_id"), e.user);
    q->Post();

    // Items are numbered from 1 in the order of e.lines and share the header's number. An entry
    // without lines sums to 0 and passes any tolerance of 0 or more, so it gets a header with no
    // items.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from journal_itm limit 0,1"));
    int itm = 0;
    for (const Line &l : e.lines) {
        q->Append();
        q->SetField(QStringLiteral("jog_no"), number);
        q->SetField(QStringLiteral("itm_no"), ++itm);
        q->SetField(QStringLiteral("acc_no"), l.account);
        q->SetField(QStringLiteral("debits"), l.debit);
        q->SetField(QStringLiteral("credits"), l.credit);
        q->Post();
    }
    return number;
}

} // namespace

// The conditions are tested left to right, so a null module is never dereferenced.
void RequireOpenWrite()
{
    if (!dmKuvo || !dmKuvo->Connected() || !dmKuvo->db().inWriteTransaction())
        refuse(QStringLiteral("tidak ada penyimpanan yang sedang berjalan."));
}

// Fund checks run before entry checks, and every check runs before either write, so a refusal
// leaves the books untouched. With no entry, p keeps an empty number and zero sums; with neither
// argument nothing is written.
Posted Post(const std::optional<Entry> &entry, const std::optional<Fund> &fund)
{
    RequireOpenWrite();
    // sqAll4 is the posting's scratch query: callers keep their own results in the others.
    TSQLQuery *q = dmKuvo->sqAll4;
    if (fund)
        checkFund(*fund);
    Posted p;
    if (entry) {
        p = checkBalance(*entry);
        checkAccounts(*entry, q);
    }

    if (fund)
        writeFund(*fund, q);
    if (entry)
        p.number = writeEntry(*entry, q);
    return p;
}

// setting is dereferenced, so it must not be null; only surrounding whitespace is removed.
QString SettingAccount(const QLineEdit *setting)
{
    return setting->text().trimmed();
}

} // namespace Posting
