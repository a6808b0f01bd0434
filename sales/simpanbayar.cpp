/*
 * Turns a sale entered on screen into stored rows and a journal entry. SaleSums derives the goods,
 * services, cost, discount and debt sums and the balance tolerance. WriteSale then holds one
 * WriteGuard and, in a fixed order, recounts the sale number, writes the header, lines, receipt
 * note, optional shipment and salesperson rows, and hands the journal entry and fund row to
 * Posting::Post. The shared dmKuvo queries carry each write, and the numbering helpers count rows
 * through sqAll4.
 */
#include "sales/simpanbayar.h"

#include "accounting/posting.h"
#include "core/datamodule.h"
#include "core/global.h"

#include <cmath>
#include <optional>
#include <stdexcept>

// Amounts with fractions carry binary noise into their sums: allowed as this share of the
// amounts, far above that noise over thousands of lines and far below a rupiah.
static constexpr double kBinaryNoise = 1e-12;

// A stocked line (kind "1") adds qty × price to goods and qty × unit cost to cost; any other kind
// adds to services without cost. Example: qty 3, price 1000, discount 5 gives gross 3000 and a
// rounded discount of 150.
SaleTotals SaleSums(const SaleInput &in)
{
    SaleTotals t;
    // Lines with a non-zero discount plus one for a credit sale; each adds half a rupiah to the
    // tolerance.
    int rounded = 0;
    // Magnitude of every amount summed, so the noise allowance grows with the sale's size.
    Money size = std::fabs(in.extraDiscount) + std::fabs(in.bill) + std::fabs(in.paid);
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
        rounded += l.discount != 0;
        size += std::fabs(gross) + std::fabs(l.cost * double(l.qty));
    }
    t.discounts = in.extraDiscount + t.lineDiscounts;
    if (in.type == QLatin1String("TERMIN")) {
        // Whatever is not paid up front, rounded to whole units: bill 100000 with paid 30000 gives
        // debt 70000.
        t.debt = std::round(std::fabs(in.paid - in.bill));
        ++rounded;
    }
    // Example: one discounted line on a credit sale allows 0.5 × 2 = 1 rupiah plus noise.
    t.rounding = 0.5 * rounded + kBinaryNoise * size;
    return t;
}

int CountRows(TSQLQuery *q, const QString &table, const QString &column)
{
    // Kept by the schema's counters in the same transaction as the rows: no walk over the
    // history on every sale.
    static const QStringList allowed = {QStringLiteral("transact_hdr.tnumber"), QStringLiteral("pengiriman.tnumber")};
    // Only the pair is checked; NumberedRows receives the table alone, and any other pair throws
    // before a query runs.
    if (!allowed.contains(table + QLatin1Char('.') + column))
        throw std::invalid_argument("CountRows: unknown table");
    return dmKuvo->NumberedRows(q, table);
}

QString NextSaleNumber(const QString &station, TSQLQuery *q)
{
    const int n = CountRows(q, QStringLiteral("transact_hdr"), QStringLiteral("tnumber"));
    // With 41 sales counted for station "01", the number is built from "01", "J" and 42 padded to
    // 7 digits.
    return station + QStringLiteral("J") + AppGlobal.MakeNDigit(n + 1, 7);
}

QString NextShipmentNumber(const QString &station)
{
    const int m = CountRows(dmKuvo->sqAll4, QStringLiteral("pengiriman"), QStringLiteral("tnumber"));
    return station + QStringLiteral("K") + AppGlobal.MakeNDigit(m + 1, 7);
}

namespace {

void openForAppend(TSQLQuery *q, const QString &table)
{
    // At most one row is fetched, giving the query the table's columns before Append starts a
    // blank record.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from %1 limit 0,1").arg(table));
    q->Append();
}

bool isCredit(const SaleInput &in)
{
    return in.type == QLatin1String("TERMIN");
}

void writeHeader(const SaleInput &in, const SaleTotals &t)
{
    TSQLQuery *q = dmKuvo->sqAll;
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
    // Only a credit sale records its debt on the header; other types store 0.
    q->SetField(QStringLiteral("tcredits"), isCredit(in) ? t.debt : 0.0);
    q->Post();
}

void writeLines(const SaleInput &in)
{
    TSQLQuery *q = dmKuvo->sqTransact_itm;
    // Opened once, then one Append/Post pair per line, each keyed by the sale's number.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from transact_item limit 0,1"));
    for (const SaleLine &l : in.lines) {
        q->Append();
        q->SetField(QStringLiteral("tnumber"), in.number);
        q->SetField(QStringLiteral("itemno"), l.itemno);
        q->SetField(QStringLiteral("goodsid"), l.code);
        q->SetField(QStringLiteral("qty"), l.qty);
        q->SetField(QStringLiteral("price"), l.price);
        q->SetField(QStringLiteral("discount"), l.discount);
        q->SetField(QStringLiteral("notes"), l.note);
        q->SetField(QStringLiteral("status"), QString());
        q->SetField(QStringLiteral("pricehpp"), l.cost);
        q->Post();
    }
}

void writeReceiptNote(const SaleInput &in)
{
    TSQLQuery *q = dmKuvo->sqTransact_strknote;
    openForAppend(q, QStringLiteral("transact_strknote"));
    QString noteinfo;
    for (const QString &line : in.receiptNote)
        noteinfo += line + QStringLiteral("\r\n");
    q->SetField(QStringLiteral("tnumber"), in.number);
    q->SetField(QStringLiteral("noteinfo"), noteinfo);
    q->Post();
}

// Returns the shipment's number, counted inside the write: a shipment stored meanwhile cannot
// collide with this one.
QString writeShipment(const SaleInput &in)
{
    // Counted through sqAll4 while the row itself is written through sqAll.
    const QString number = NextShipmentNumber(in.station);
    TSQLQuery *q = dmKuvo->sqAll;
    openForAppend(q, QStringLiteral("pengiriman"));
    q->SetField(QStringLiteral("nokirim"), number);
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
    return number;
}

// The money received: the bill in cash or by bank, a credit sale's down payment in cash, and
// nothing for a credit sale without one.
std::optional<Posting::Fund> saleFund(const SaleInput &in)
{
    const bool bank = in.type == QLatin1String("BANK");
    Posting::Fund f;
    if (bank || in.type == QLatin1String("TUNAI"))
        f.debit = in.bill;
    else if (in.paid > 0)
        f.debit = in.paid;
    else
        return std::nullopt;
    f.name = bank ? QStringLiteral("BANK MASUK") : QStringLiteral("KAS MASUK");
    f.type = bank ? QStringLiteral("BANK") : QStringLiteral("KAS");
    f.date = in.date;
    f.notes = QStringLiteral("Penjualan No.") + in.number;
    f.contact = in.customer;
    f.trxid = in.number;
    return f;
}

QString journalNotes(const SaleInput &in, const SaleTotals &t)
{
    QString label;
    // Neither goods nor services above zero leaves the label empty. Example: both present, credit,
    // note "X" gives "PENDAPATAN/PENJUALAN TERMIN/KREDIT X".
    if (t.goods > 0 && t.services > 0)
        label = QStringLiteral("PENDAPATAN/PENJUALAN ");
    else if (t.goods > 0)
        label = QStringLiteral("PENJUALAN ");
    else if (t.services > 0)
        label = QStringLiteral("PENDAPATAN ");
    const QString kind = isCredit(in) ? QStringLiteral("TERMIN/KREDIT ") : QStringLiteral("TUNAI ");
    return label + kind + in.note;
}

Posting::Entry saleEntry(const SaleInput &in, const SaleTotals &t)
{
    Posting::Entry e;
    e.date = in.day.startOfDay();
    e.notes = journalNotes(in, t);
    e.contact = in.customer;
    e.docref = in.number;
    e.user = in.cashier;
    // The tolerance from SaleSums lets Posting accept the rounding gap between debits and credits.
    e.tolerance = t.rounding;
    auto line = [&](const QString &acc, Money debit, Money credit) { e.lines.append({acc, debit, credit}); };
    const SaleAccounts &a = in.accounts;
    if (in.type == QLatin1String("TUNAI"))
        line(a.cash, in.bill, 0);
    else if (in.type == QLatin1String("BANK"))
        line(a.bank, in.bill, 0);
    else if (in.paid > 0)
        line(a.cash, in.paid, 0);
    // Credit sale with down payment: cash debit paid plus receivable debit debt, against sales and
    // service credits.
    if (isCredit(in))
        line(a.receivable, t.debt, 0);
    // Written whenever not zero, with its sign: a negative quantity, price or discount still
    // posts an entry whose debits equal its credits.
    if (t.discounts != 0)
        line(a.discount, t.discounts, 0);
    if (t.goods != 0)
        line(a.sales, 0, t.goods);
    if (t.services != 0)
        line(a.service, 0, t.services);
    // Cost of goods and inventory are written even when cost is zero, always as an equal pair.
    line(a.cogs, t.cost, 0);
    line(a.inventory, 0, t.cost);
    return e;
}

void writeSalesperson(const SaleInput &in)
{
    TSQLQuery *q = dmKuvo->sqAll;
    openForAppend(q, QStringLiteral("transact_sales"));
    q->SetField(QStringLiteral("tnumber"), in.number);
    q->SetField(QStringLiteral("salesid"), in.salesperson);
    q->SetField(QStringLiteral("salesnotes"), QString());
    q->Post();
}

} // namespace

QString WriteSale(const SaleInput &saleOnScreen, QString *storedNumber)
{
    // A copy, so the recounted number can replace the one shown without touching the caller's
    // input.
    SaleInput in = saleOnScreen;
    // The sums come from the screen's lines, before the lock is taken.
    const SaleTotals t = SaleSums(in);

    WriteGuard g;
    // Counted again under the write lock: a sale stored meanwhile by another station (with the
    // same prefix) has taken the number shown when this sale began.
    in.number = NextSaleNumber(in.station, dmKuvo->sqAll4);
    writeHeader(in, t);
    writeLines(in);
    writeReceiptNote(in);
    const QString shipNo = in.delivered ? writeShipment(in) : QString();
    // Entry and fund both take in.number, so the journal names the number just stored.
    Posting::Post(saleEntry(in, t), saleFund(in));
    writeSalesperson(in);
    g.commit();

    // Set only after commit, so a write that throws leaves the caller's text as it was.
    if (storedNumber)
        *storedNumber = in.number;
    return shipNo;
}
