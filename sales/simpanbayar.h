#pragma once
// Storing one paid sale: header, lines, receipt note, shipment, the fund row with the journal
// (handed to the posting door together) and salesperson, all in one transaction. Kept apart
// from the windows so it can be tested alone.
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct SaleLine
{
    int itemno = 0; // grid row number
    QString code;
    qint64 qty = 0;
    Money price = 0;
    int discount = 0; // whole percent
    QString note;
    Money cost = 0;   // unit cost
    QString kind;     // "1" stocked product, otherwise a service
};

struct SaleAccounts
{
    QString cash, bank, receivable, discount, sales, service, cogs, inventory;
};

struct SaleInput
{
    QString type;            // "TUNAI", "BANK" or "TERMIN"
    QString number;
    QString station;         // prefix of shipment numbers ("01")
    QDateTime date;          // sale date and time
    QDate day;               // dates the journal
    QString cashier;
    QString customer;
    Money extraDiscount = 0;
    Money bill = 0;
    Money paid = 0;          // TERMIN: the down payment
    QString note;
    QString salesperson;
    bool delivered = false;
    QDate shipDate;
    QString shipName, shipAddress, shipPhone, shipNote;
    QList<SaleLine> lines;
    QStringList receiptNote;
    SaleAccounts accounts;
};

struct SaleTotals
{
    Money goods = 0;     // G: gross stocked products
    Money services = 0;  // V: gross services
    Money cost = 0;      // C
    Money lineDiscounts = 0; // L: each line rounded by itself, halves to even
    Money discounts = 0; // D = X + L
    Money debt = 0;      // TERMIN only
    // How far the journal may stand from balance: half a rupiah for each line whose discount is
    // rounded, half for a credit sale's debt, and the binary noise of amounts with fractions.
    Money rounding = 0;
};

// The sums the journal is built from.
SaleTotals SaleSums(const SaleInput &in);

class TSQLQuery;

// count(column) of one of the numbered tables (sales, shipments, journal entries).
int CountRows(TSQLQuery *q, const QString &table, const QString &column);

// The shipment number the next stored shipment gets, from the rows stored now.
QString NextShipmentNumber(const QString &station);
// The sale number the next stored sale of the station gets: prefix, "J", count + 1 in 7 digits.
QString NextSaleNumber(const QString &station, TSQLQuery *q);

// Writes the whole sale and commits once; any failure (the posting door's refusal included)
// rolls all of it back and rethrows.
// The sale number is counted again inside the write (in.number is the one shown while the
// sale was entered); the number stored is given back in storedNumber.
// Returns the shipment number written (empty when not delivered).
QString WriteSale(const SaleInput &in, QString *storedNumber = nullptr);
