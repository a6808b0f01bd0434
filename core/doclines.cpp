/*
 * Builds each printed document as a list of text lines. Fixed-width fields come from L, R and C,
 * which pad through AppGlobal.MakeNDigit_Custom, and from first, which cuts. The 32-column receipt
 * and delivery note start from shopLines32. The 95-column invoice and surat jalan share leftRight
 * for long addresses, fillItemArea for the ten-row item area and closing for notes, signatures and
 * feed. Amounts come from the unrounded SaleLine::subtotal and Sale::total and are formatted only
 * when printed, by money.
 */
#include "core/doclines.h"
#include "core/global.h"

namespace DocLines {

namespace {
const QString Blank = QStringLiteral(" ");

// mode picks the side as L, R and C pass it: 2 pads on the right, 1 on the left and 3 centres,
// always with blanks.
QString pad(int mode, int n, const QString &x)
{
    return AppGlobal.MakeNDigit_Custom(x, Blank, mode, n);
}

// A customer line of the 95-column documents: a on the left, k on the right; an a of 62
// characters or more goes on with its remainder on a second line under the value column.
void leftRight(QStringList &out, const QString &a, const QString &k)
{
    if (a.size() <= 61) {
        // Here a fits in 61 columns, so k, right-aligned in the rest, ends at column 95 when it is
        // no wider. An address of 40 characters gets k padded to 55.
        out << a + R(95 - a.size(), k);
    } else {
        // The first 62 characters and a blank form the left part. The remainder goes on a second
        // line indented 16 columns, the width of labels such as "Alamat        : ", so it sits
        // under the value. With an a of 70 characters, the second line holds the last 8.
        out << first(62, a) + Blank + R(95 - a.size(), k);
        out << QString(16, QLatin1Char(' ')) + a.mid(62);
    }
}

// The item area of the 95-column documents holds at least 10 rows.
void fillItemArea(QStringList &out, int rows)
{
    // rows is the number of item rows already written: 3 items add 7 blank lines, and 10 or more
    // add none.
    for (; rows < 10; ++rows)
        out << Blank;
}

// Note lines, signatures and feed that close the 95-column documents.
void closing(QStringList &out, const QStringList &note, const QString &operatorName, int feed)
{
    for (const QString &line : note)
        out << L(95, line);
    out << Blank << Blank << Blank;
    // "Hormat Kami," is centred in the first 25 columns, and the 30-column "Penerima," block is
    // right-aligned in the remaining 70, so it ends at column 95.
    out << C(25, QStringLiteral("Hormat Kami,")) + R(70, C(30, QStringLiteral("Penerima,")));
    out << Blank << Blank << Blank << Blank;
    out << C(22, QStringLiteral("(                    )")) + R(73, C(30, QStringLiteral("(                    )")));
    // The operator name is cut to 10 characters, so this text is at most 13 + 10 + 32 = 55
    // characters. That leaves 40 columns for the 30-column caption.
    const QString a = QStringLiteral("dientri oleh ") + first(10, operatorName) + QStringLiteral(" & dicetak otomatis oleh sistim.");
    out << a + R(95 - a.size(), C(30, QStringLiteral("nama, stempel, dan ttd")));
    for (int i = 0; i < feed; ++i)
        out << Blank;
}

QStringList shopLines32(const Shop &shop)
{
    // The shop name, address and extra line are each cut to 32 and centred, then an empty line
    // separates them from the document's own lines.
    return {C(32, first(32, shop.name)), C(32, first(32, shop.address)), C(32, first(32, shop.extra)), QString()};
}
} // namespace

QString L(int n, const QString &x) { return pad(2, n, x); }
QString R(int n, const QString &x) { return pad(1, n, x); }
QString C(int n, const QString &x) { return pad(3, n, x); }

QString first(int n, const QString &x)
{
    return x.left(n);
}

QString money(double v)
{
    return Amount::Format(v);
}

QString date(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
}

QStringList splitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    // CRLF is replaced before a lone CR, otherwise "a\r\nb" would give an empty line between a and
    // b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // Only one trailing break is dropped: "a\n" gives ["a"], while "a\n\n" gives ["a", ""].
    if (t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

double SaleLine::subtotal() const
{
    // The discount is a percent of the line: qty 2, price 10000 and discount 5 give 20000 - 1000 =
    // 19000. Nothing is rounded here.
    return qty * price - qty * price * discount / 100;
}

double Sale::total() const
{
    double s = 0;
    for (const SaleLine &l : lines)
        s += l.subtotal();
    return s;
}

double Sale::quantity() const
{
    double q = 0;
    for (const SaleLine &l : lines)
        q += l.qty;
    return q;
}

QStringList Receipt(const Shop &shop, const Sale &sale, int feed)
{
    const QString rule(32, QLatin1Char('-'));
    const double S = sale.total();
    // 'g' with precision 15 prints whole quantities without decimals: 3 gives "3 item" and 1.5
    // gives "1.5 item".
    const QString count = QString::number(sale.quantity(), 'g', 15) + QStringLiteral(" item");

    QStringList out = shopLines32(shop);
    out << QStringLiteral("NO.:") + L(10, sale.tnumber) + QStringLiteral("  ") + L(16, date(sale.tdate));
    out << QStringLiteral("OPR:") + L(10, first(10, sale.operatorName)) + QStringLiteral("  ") + L(16, first(16, sale.tcust));
    out << rule;
    for (const SaleLine &l : sale.lines) {
        out << first(32, l.description);
        if (!l.notes.isEmpty())
            out << first(32, l.notes);
        // R(4) plus "% " is six columns, the same as the blanks used for a discount under 1. With
        // a discount text of up to 3 characters, the item line is 9 + 2 + 3 + 2 + 6 + 10 = 32
        // columns.
        const QString d = l.discount >= 1 ? R(4, QStringLiteral("-") + l.discountText) + QStringLiteral("% ")
                                          : QString(6, QLatin1Char(' '));
        out << R(9, money(l.price)) + QStringLiteral(" x") + R(3, l.qtyText) + QStringLiteral("  ") + d
                   + R(10, money(l.subtotal()));
    }
    out << rule;
    if (sale.tdiscount > 0) {
        out << L(9, count) + QStringLiteral(" Sub Total :") + R(11, money(S));
        out << QStringLiteral("          Diskon    :") + R(11, money(sale.tdiscount));
        out << QStringLiteral("          Total     :") + R(11, money(S - sale.tdiscount));
    } else {
        out << L(9, count) + QStringLiteral(" Total     :") + R(11, money(S));
    }
    out << QStringLiteral("          Pembayaran:") + C(11, sale.ttype);
    // The change is the payment less the discounted total. For TERMIN the same figure is printed
    // as HUTANG, negative when the down payment falls short: S 50000, discount 5000 and payment
    // 20000 give -25000.
    const QString change = R(11, money(sale.tpayment - (S - sale.tdiscount)));
    if (sale.ttype != QLatin1String("TERMIN")) {
        out << QStringLiteral("          Bayar     :") + R(11, money(sale.tpayment));
        out << QStringLiteral("          Kembali   :") + change;
    } else {
        out << QStringLiteral("          Bayar/DP  :") + R(11, money(sale.tpayment));
        out << QStringLiteral("          HUTANG    :") + change;
    }
    if (!sale.tnotes.isEmpty())
        out << Blank << C(32, sale.tnotes);
    out << Blank << Blank;
    QStringList note = splitLines(sale.noteinfo);
    // An empty note still yields one centred empty line, so the lines after the totals keep the
    // same count.
    if (note.isEmpty())
        note << QString();
    for (const QString &line : note)
        out << C(32, first(32, line));
    for (int i = 0; i < feed; ++i)
        out << Blank;
    return out;
}

QStringList InvoiceHead(const Shop &shop, const Sale &sale, const Customer &c)
{
    QStringList out;
    out << shop.name << shop.address << shop.extra << QString();
    out << R(95, QStringLiteral("INVOICE                         "));
    out << R(95, QStringLiteral("Nomor     : ") + sale.tnumber + QStringLiteral("          "));
    out << R(95, QStringLiteral("Tanggal   : ") + date(sale.tdate) + QStringLiteral("    "));
    out << QStringLiteral("KEPADA YTH.");
    QString a = QStringLiteral("Kode Pelanggan: ") + sale.tcust;
    // The customer value starts at column 1, and the payment field, padded to 32, ends at column
    // 95 when the value is short enough.
    out << a + R(95 - a.size(), L(32, QStringLiteral("Pembayaran: ") + sale.ttype));
    a = QStringLiteral("Nama          : ") + c.companyname;
    out << a + R(95 - a.size(), L(32, QStringLiteral("Ket./Tempo: ") + sale.tnotes));
    leftRight(out, QStringLiteral("Alamat        : ") + c.address1, L(32, QStringLiteral("Kontak    : ") + c.contactname));
    // A phone counts only when it is longer than 4 characters. With neither phone, no Telp. line
    // is printed.
    const bool office = c.ofcphone.size() > 4, cell = c.cellphone.size() > 4;
    if (office && cell)
        out << QStringLiteral("Telp.         : ") + c.ofcphone + QStringLiteral(" / ") + c.cellphone;
    else if (office)
        out << QStringLiteral("Telp.         : ") + c.ofcphone;
    else if (cell)
        out << QStringLiteral("Telp.         : ") + c.cellphone;
    out << QString(95, QLatin1Char('='));
    out << QStringLiteral("NO. KODE          ") + L(39, QStringLiteral("NAMA BARANG")) + QStringLiteral("KUANTITAS ")
               + QStringLiteral("      HARGA ") + QStringLiteral("POT. ") + QStringLiteral("     JUMLAH");
    // The 67 blanks cover NO. KODE, NAMA BARANG and KUANTITAS, so the units fall under HARGA, POT.
    // and JUMLAH.
    out << QString(18 + 39 + 10, QLatin1Char(' ')) + QStringLiteral("       (Rp) ") + QStringLiteral(" (%) ")
               + QStringLiteral("       (Rp)");
    out << QString(95, QLatin1Char('-'));
    return out;
}

QStringList InvoiceBody(const Sale &sale, const QStringList &invoiceNote, int feed)
{
    QStringList out;
    int row = 0;
    for (const SaleLine &l : sale.lines) {
        ++row;
        const QString t = l.notes.isEmpty() ? l.description : l.description + QStringLiteral(" (") + l.notes + QStringLiteral(")");
        const QString p = l.discount >= 1 ? l.discountText : Blank;
        // The widths 3+1+13+1+39+9+1+11+1+4+1+11 add up to 95. The description, with its notes in
        // parentheses, is padded and then cut to exactly 39.
        out << R(3, QString::number(row)) + Blank + L(13, l.goodsid) + Blank + first(39, L(39, t)) + R(9, l.qtyText) + Blank
                   + R(11, money(l.price)) + Blank + R(4, p) + Blank + R(11, money(l.subtotal()));
    }
    fillItemArea(out, row);
    out << QString(95, QLatin1Char('='));
    const double S = sale.total();
    if (sale.tdiscount > 0) {
        out << R(95, QStringLiteral("Sub Total :") + R(15, money(S)));
        out << R(95, QStringLiteral("Diskon    :") + R(15, money(sale.tdiscount)));
        out << R(95, QStringLiteral("Total     :") + R(15, money(S - sale.tdiscount)));
    } else {
        out << R(95, QStringLiteral("Total     :") + R(15, money(S)));
    }
    if (sale.ttype == QLatin1String("TERMIN")) {
        out << R(95, QStringLiteral("Bayar/DP  :") + R(15, money(sale.tpayment)));
        // Only TERMIN sales show the down payment and the remaining debt, computed as on the
        // receipt.
        out << R(95, QStringLiteral("HUTANG    :") + R(15, money(sale.tpayment - (S - sale.tdiscount))));
    }
    closing(out, invoiceNote, sale.operatorName, feed);
    return out;
}

QStringList DeliveryNote(const Shop &shop, const Shipment &k, int feed)
{
    const QString rule(32, QLatin1Char('-'));
    QStringList out = shopLines32(shop);
    out << QStringLiteral("NOTA PENGIRIMAN BARANG");
    out << QStringLiteral("NOMOR    : ") + k.nokirim;
    out << QStringLiteral("NO. TRX  : ") + k.tnumber;
    out << QStringLiteral("TGL.KIRIM: ") + (k.tdate.isValid() ? k.tdate.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    out << Blank;
    out << QStringLiteral("DIKIRIM KEPADA");
    out << QStringLiteral("NAMA     : ") + k.namakirim;
    // The address in chunks of 20 under one another; what lies beyond five chunks is not printed.
    for (int i = 0; i < 5 && i * 20 < k.alamatkirim.size(); ++i)
        out << (i == 0 ? QStringLiteral("ALAMAT   : ") : QString(11, QLatin1Char(' '))) + k.alamatkirim.mid(i * 20, 20);
    out << QStringLiteral("TELEPON  : ") + k.telpkirim;
    out << Blank;
    out << QStringLiteral("DAFTAR BARANG SBB.");
    out << rule;
    for (const SaleLine &l : k.lines) {
        // The quantity padded to 3 and the description cut to 29 fill the 32 columns. Notes go on
        // their own line, indented under the description.
        out << L(3, l.qtyText) + first(29, l.description);
        if (!l.notes.isEmpty())
            out << QStringLiteral("   ") + first(29, l.notes);
    }
    out << rule;
    if (!k.ketkirim.isEmpty())
        out << Blank << QStringLiteral("Keterangan:") << L(32, k.ketkirim);
    out << Blank << Blank;
    for (int i = 0; i < feed; ++i)
        out << Blank;
    return out;
}

QStringList SuratJalan(const Shop &shop, const Shipment &k, const QStringList &note, int feed)
{
    QStringList out;
    out << shop.name << shop.address << shop.extra << QString();
    out << R(95, QStringLiteral("SURAT JALAN") + QString(21, QLatin1Char(' ')));
    out << R(95, QStringLiteral("Nomor     : ") + k.nokirim + QString(10, QLatin1Char(' ')));
    out << R(95, QStringLiteral("Tgl. Kirim: ") + date(k.tdate) + QString(4, QLatin1Char(' ')));
    out << QStringLiteral("KEPADA YTH.");
    QString a = QStringLiteral("Kode Pelanggan: ") + k.tcust;
    out << a + R(95 - a.size(), L(32, QStringLiteral("Nomor INV.: ") + k.tnumber));
    a = QStringLiteral("Nama          : ") + k.companyname;
    out << a + R(95 - a.size(), L(32, QStringLiteral("Ket. Kirim: ") + k.ketkirim));
    leftRight(out, QStringLiteral("Alamat Kirim  : ") + k.alamatkirim, L(32, QStringLiteral("Ket. Telp.: ") + k.telpkirim));
    out << QStringLiteral("Nama Penerima : ") + k.namakirim;
    out << QString(95, QLatin1Char('='));
    out << QStringLiteral("NO. KODE          ") + L(68, QStringLiteral("NAMA BARANG")) + QStringLiteral("KUANTITAS");
    out << QString(95, QLatin1Char('-'));
    int row = 0;
    double total = 0;
    for (const SaleLine &l : k.lines) {
        ++row;
        // The total adds the parsed quantities, not the qtyText each row prints, and money formats
        // it as an amount.
        total += l.qty;
        const QString t = l.notes.isEmpty() ? l.description : l.description + QStringLiteral(" (") + l.notes + QStringLiteral(")");
        out << R(3, QString::number(row)) + Blank + L(13, l.goodsid) + Blank + first(68, L(68, t)) + R(9, l.qtyText) + Blank;
    }
    fillItemArea(out, row);
    out << QString(95, QLatin1Char('='));
    out << R(95, QStringLiteral("Total Kuantitas :") + R(10, money(total)));
    closing(out, note, k.operatorName, feed);
    return out;
}

} // namespace DocLines
