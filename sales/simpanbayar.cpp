#include "sales/simpanbayar.h"

#include "accounting/posting.h"
#include "core/datamodule.h"
#include "core/global.h"

#include <cmath>
#include <stdexcept>

SaleTotals SaleSums(const SaleInput &in)
{
    SaleTotals t;
    for (const SaleLine &l : in.lines) {
        const double gross = double(l.qty) * l.price;
        if (l.kind == QLatin1String("1")) {
            t.goods += gross;
            t.cost += l.cost * double(l.qty);
        } else {
            t.services += gross;
        }
        // nearbyint follows the default rounding mode: halves to even.
        t.lineDiscounts += std::nearbyint((l.discount / 100.0) * gross);
    }
    t.discounts = in.extraDiscount + t.lineDiscounts;
    if (in.type == QLatin1String("TERMIN"))
        t.debt = std::round(std::fabs(in.paid - in.bill));
    return t;
}

int CountRows(TSQLQuery *q, const QString &table, const QString &column)
{
    // Kept by the schema's counters in the same transaction as the rows: no walk over the
    // history on every sale.
    static const QStringList allowed = {QStringLiteral("transact_hdr.tnumber"), QStringLiteral("pengiriman.tnumber")};
    if (!allowed.contains(table + QLatin1Char('.') + column))
        throw std::invalid_argument("CountRows: unknown table");
    return dmKuvo->NumberedRows(q, table);
}

QString NextSaleNumber(const QString &station, TSQLQuery *q)
{
    const int n = CountRows(q, QStringLiteral("transact_hdr"), QStringLiteral("tnumber"));
    return station + QStringLiteral("J") + AppGlobal.MakeNDigit(n + 1, 7);
}

QString NextShipmentNumber(const QString &station)
{
    const int m = CountRows(dmKuvo->sqAll4, QStringLiteral("pengiriman"), QStringLiteral("tnumber"));
    return station + QStringLiteral("K") + AppGlobal.MakeNDigit(m + 1, 7);
}

static void openForAppend(TSQLQuery *q, const QString &table)
{
    dmKuvo->OpenQuery(q, QStringLiteral("select * from %1 limit 0,1").arg(table));
    q->Append();
}

QString WriteSale(const SaleInput &saleOnScreen, QString *storedNumber)
{
    SaleInput in = saleOnScreen;
    const SaleTotals t = SaleSums(in);
    const bool termin = in.type == QLatin1String("TERMIN");
    TSQLQuery *q = dmKuvo->sqAll;
    QString shipNo;

    WriteGuard g;
    // Counted again under the write lock: a sale stored meanwhile by another station (with the
    // same prefix) has taken the number shown when this sale began.
    in.number = NextSaleNumber(in.station, dmKuvo->sqAll4);

    openForAppend(q, QStringLiteral("transact_hdr"));
    q->SetField(QStringLiteral("tnumber"), in.number);
    q->SetField(QStringLiteral("tdate"), in.date);
    q->SetField(QStringLiteral("operator"), in.cashier);
    q->SetField(QStringLiteral("ttype"), in.type);
    q->SetField(QStringLiteral("tdiscount"), in.extraDiscount);
    q->SetField(QStringLiteral("tpayment"), in.paid);
    q->SetField(QStringLiteral("tnotes"), in.note);
    q->SetField(QStringLiteral("status"), QString());
    q->SetField(QStringLiteral("tcust"), in.customer);
    q->SetField(QStringLiteral("tcredits"), termin ? t.debt : 0.0);
    q->Post();

    TSQLQuery *qi = dmKuvo->sqTransact_itm;
    dmKuvo->OpenQuery(qi, QStringLiteral("select * from transact_item limit 0,1"));
    for (const SaleLine &l : in.lines) {
        qi->Append();
        qi->SetField(QStringLiteral("tnumber"), in.number);
        qi->SetField(QStringLiteral("itemno"), l.itemno);
        qi->SetField(QStringLiteral("goodsid"), l.code);
        qi->SetField(QStringLiteral("qty"), l.qty);
        qi->SetField(QStringLiteral("price"), l.price);
        qi->SetField(QStringLiteral("discount"), l.discount);
        qi->SetField(QStringLiteral("notes"), l.note);
        qi->SetField(QStringLiteral("status"), QString());
        qi->SetField(QStringLiteral("pricehpp"), l.cost);
        qi->Post();
    }

    TSQLQuery *qn = dmKuvo->sqTransact_strknote;
    openForAppend(qn, QStringLiteral("transact_strknote"));
    QString noteinfo;
    for (const QString &line : in.receiptNote)
        noteinfo += line + QStringLiteral("\r\n");
    qn->SetField(QStringLiteral("tnumber"), in.number);
    qn->SetField(QStringLiteral("noteinfo"), noteinfo);
    qn->Post();

    Posting::Fund fund;
    auto fundIn = [&](const char *name, const char *type, Money amount) {
        fund.name = QString::fromLatin1(name);
        fund.type = QString::fromLatin1(type);
        fund.debit = amount;
    };
    if (in.type == QLatin1String("TUNAI"))
        fundIn("KAS MASUK", "KAS", in.bill);
    else if (in.type == QLatin1String("BANK"))
        fundIn("BANK MASUK", "BANK", in.bill);
    else if (in.paid > 0)
        fundIn("KAS MASUK", "KAS", in.paid);
    if (!fund.name.isEmpty()) {
        fund.date = in.date;
        fund.notes = QStringLiteral("Penjualan No.") + in.number;
        fund.contact = in.customer;
        fund.trxid = in.number;
        Posting::PostFund(fund);
    }

    if (in.delivered) {
        // Counted inside the transaction: a shipment stored meanwhile cannot collide with this one.
        shipNo = NextShipmentNumber(in.station);
        openForAppend(q, QStringLiteral("pengiriman"));
        q->SetField(QStringLiteral("nokirim"), shipNo);
        q->SetField(QStringLiteral("tnumber"), in.number);
        q->SetField(QStringLiteral("tdate"), in.shipDate);
        q->SetField(QStringLiteral("namakirim"), in.shipName);
        q->SetField(QStringLiteral("alamatkirim"), in.shipAddress);
        q->SetField(QStringLiteral("telpkirim"), in.shipPhone);
        q->SetField(QStringLiteral("ketkirim"), in.shipNote);
        q->SetField(QStringLiteral("status"), QString());
        q->SetField(QStringLiteral("nomobil"), QString());
        q->SetField(QStringLiteral("namasupir"), QString());
        q->Post();
    }

    QString label;
    if (t.goods > 0 && t.services > 0)
        label = QStringLiteral("PENDAPATAN/PENJUALAN ");
    else if (t.goods > 0)
        label = QStringLiteral("PENJUALAN ");
    else if (t.services > 0)
        label = QStringLiteral("PENDAPATAN ");
    const QString kind = termin ? QStringLiteral("TERMIN/KREDIT ") : QStringLiteral("TUNAI ");
    Posting::Entry e;
    e.date = in.day.startOfDay();
    e.notes = label + kind + in.note;
    e.contact = in.customer;
    e.docref = in.number;
    e.user = in.cashier;
    auto line = [&](const QString &acc, Money debit, Money credit) { e.lines.append({acc, debit, credit}); };
    const SaleAccounts &a = in.accounts;
    if (in.type == QLatin1String("TUNAI"))
        line(a.cash, in.bill, 0);
    else if (in.type == QLatin1String("BANK"))
        line(a.bank, in.bill, 0);
    else if (in.paid > 0)
        line(a.cash, in.paid, 0);
    if (termin)
        line(a.receivable, t.debt, 0);
    // Written whenever not zero, with its sign: a negative quantity, price or discount still
    // posts an entry whose debits equal its credits.
    if (t.discounts != 0)
        line(a.discount, t.discounts, 0);
    if (t.goods != 0)
        line(a.sales, 0, t.goods);
    if (t.services != 0)
        line(a.service, 0, t.services);
    line(a.cogs, t.cost, 0);
    line(a.inventory, 0, t.cost);
    Posting::PostJournal(e);

    openForAppend(q, QStringLiteral("transact_sales"));
    q->SetField(QStringLiteral("tnumber"), in.number);
    q->SetField(QStringLiteral("salesid"), in.salesperson);
    q->SetField(QStringLiteral("salesnotes"), QString());
    q->Post();

    g.commit();
    if (storedNumber)
        *storedNumber = in.number;
    return shipNo;
}
