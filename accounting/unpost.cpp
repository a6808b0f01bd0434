#include "accounting/unpost.h"

#include "accounting/posting.h"
#include "core/datamodule.h"

#include <stdexcept>

namespace Posting {

Unposted UnpostSale(const QString &number, const QString &reason)
{
    RequireOpenWrite();
    // sqAll4 is the posting module's scratch query, as in posting.cpp.
    TSQLQuery *q = dmKuvo->sqAll4;
    Unposted u;

    // Numbers are zero-filled to one width, but a number of another width still sorts by value.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select jog_no from journal_hdr where docref_no=? "
                                     "order by cast(jog_no as integer), jog_no limit 1"),
                      {number});
    if (q->IsEmpty())
        throw std::runtime_error(
            QStringLiteral("Transaksi %1 tidak memiliki catatan pembukuan.").arg(number).toStdString());
    u.journal = q->FieldByName(QStringLiteral("jog_no")).AsString();

    // A sale writes at most one fund row, before any fund entry can refer to it: the earliest
    // match is its own, when it wrote one (cash and bank always, credit only with a down
    // payment; an instalment may carry the same note). A zeroed row can only be the sale's own
    // (fund entries are never 0).
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select min(d.danaidx) as danaidx from danaku d where d.trxid=?1 "
                                     "and d.dananame in ('KAS MASUK','BANK MASUK') "
                                     "and ((d.debet=0 and d.kredit=0) or (d.notes=?2 and exists "
                                     "(select 1 from transact_hdr h where h.tnumber=?1 "
                                     "and (h.ttype<>'TERMIN' or h.tpayment>0))))"),
                      {number, QStringLiteral("Penjualan No.") + number});
    u.fund = q->FieldByName(QStringLiteral("danaidx")).AsInteger();

    if (u.fund > 0)
        dmKuvo->ExecQuery(q, QStringLiteral("update danaku set debet=0, kredit=0, notes=? where danaidx=?"),
                          {reason, u.fund});
    dmKuvo->ExecQuery(q, QStringLiteral("update journal_hdr set jog_notes=? where jog_no=?"), {reason, u.journal});
    dmKuvo->ExecQuery(q, QStringLiteral("update journal_itm set debits=0, credits=0 where jog_no=?"), {u.journal});
    return u;
}

} // namespace Posting
