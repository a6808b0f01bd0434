#include "accounting/posting.h"

#include "core/datamodule.h"
#include "core/global.h"

namespace Posting {

Posted PostJournal(const Entry &e)
{
    // sqAll4 is the posting's scratch query: callers keep their own results in the others.
    TSQLQuery *q = dmKuvo->sqAll4;
    Posted p;
    p.number = AppGlobal.MakeNDigit(dmKuvo->Jurnal_GetLastNo(q), 11);

    dmKuvo->OpenQuery(q, QStringLiteral("select * from journal_hdr limit 0,1"));
    q->Append();
    q->SetField(QStringLiteral("jog_no"), p.number);
    q->SetField(QStringLiteral("jog_date"), e.date);
    q->SetField(QStringLiteral("jog_cat_id"), e.category);
    q->SetField(QStringLiteral("jog_notes"), e.notes);
    q->SetField(QStringLiteral("contact_id"), e.contact);
    q->SetField(QStringLiteral("docref_no"), e.docref);
    q->SetField(QStringLiteral("usr_id"), e.user);
    q->SetField(QStringLiteral("pstatus"), QStringLiteral("OK"));
    q->SetField(QStringLiteral("pdatetime"), QDateTime::currentDateTime());
    q->SetField(QStringLiteral("pusr_id"), e.user);
    q->Post();

    dmKuvo->OpenQuery(q, QStringLiteral("select * from journal_itm limit 0,1"));
    int itm = 0;
    for (const Line &l : e.lines) {
        q->Append();
        q->SetField(QStringLiteral("jog_no"), p.number);
        q->SetField(QStringLiteral("itm_no"), ++itm);
        q->SetField(QStringLiteral("acc_no"), l.account);
        q->SetField(QStringLiteral("debits"), l.debit);
        q->SetField(QStringLiteral("credits"), l.credit);
        q->Post();
        p.debits += l.debit;
        p.credits += l.credit;
    }
    return p;
}

void PostFund(const Fund &f)
{
    TSQLQuery *q = dmKuvo->sqAll4;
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

} // namespace Posting
