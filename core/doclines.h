#pragma once
// Receipt and delivery note (32 columns), invoice and surat jalan (95 columns) of a stored sale,
// built line by line from plain values, so the documents are tested as text apart from the
// database and the printer.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace DocLines {

// Padding as the documents use it; none of them cuts a longer text.
QString L(int n, const QString &x); // padded on the right
QString R(int n, const QString &x); // padded on the left
QString C(int n, const QString &x); // centred, the odd blank on the right
QString first(int n, const QString &x);
QString money(double v);            // "#,##0"
QString date(const QDateTime &d);   // "DD-MM-YYYY HH:NN"
// Lines of a note as a text list holds them: a final line break adds no empty line.
QStringList splitLines(const QString &text);

struct Shop
{
    QString name, address, extra;
};

struct SaleLine
{
    QString goodsid, description, notes;
    QString qtyText;      // the quantity as stored, printed as it is
    double qty = 0;
    double price = 0;
    double discount = 0;  // percent
    QString discountText;
    double subtotal() const; // unrounded
};

struct Sale
{
    QString tnumber, operatorName, ttype, tnotes, tcust;
    QDateTime tdate;
    double tdiscount = 0, tpayment = 0;
    QString noteinfo;     // the receipt note stored with the sale
    QList<SaleLine> lines;
    double total() const; // S: sum of the unrounded line subtotals
    double quantity() const; // Q: sum of the quantities
};

struct Customer
{
    QString companyname, contactname, address1, ofcphone, cellphone;
};

// The receipt; feed = number of blank lines at the end.
QStringList Receipt(const Shop &shop, const Sale &sale, int feed);

// The heading lines of the invoice (up to the rule under the column titles).
QStringList InvoiceHead(const Shop &shop, const Sale &sale, const Customer &customer);
// Item rows and closing lines; invoiceNote = the invoice note of the settings.
QStringList InvoiceBody(const Sale &sale, const QStringList &invoiceNote, int feed);

// A sale's shipment with what its two documents print beside it.
struct Shipment
{
    QString nokirim, tnumber, namakirim, alamatkirim, telpkirim, ketkirim;
    QDateTime tdate;                   // shipping date
    QString tcust, operatorName;       // the sale header (surat jalan only)
    QString companyname;               // the customer (surat jalan only)
    QList<SaleLine> lines;             // goodsid, description, notes and the stored quantity
};

// The delivery note for the receipt printer; no prices.
QStringList DeliveryNote(const Shop &shop, const Shipment &shipment, int feed);
// The surat jalan for the report printer; note = the surat jalan note of the settings.
QStringList SuratJalan(const Shop &shop, const Shipment &shipment, const QStringList &note, int feed);

} // namespace DocLines
