// Writes a large shop's kuvo.sdb to measure the program against: items with tiers, group
// prices and units, contacts, years of sales with their fund rows, shipments and journal
// entries as the counter posts them, and the stock movements behind the stock figures.
// Deterministic from the seed.
#include "core/dates.h"
#include "core/datamodule.h"
#include "core/schema.h"
#include "core/sqlite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

// The defaults are the 50k shop; --shop sets items, lines and contacts together.
struct Options
{
    QString out;
    int items = 50000;
    int contacts = 2000;
    long lines = 1000000;
    int years = 3;
    quint64 seed = 23;
};

// Kept in memory so every sale line reuses the item's price, discount and cost. Cost is 0 for
// services.
struct Item
{
    QString code;
    double price;
    int discount;
    bool service;
    double cost;
};

// Zero-pads on the left, for example pad(42, 5) is "00042". Numbers longer than width are not cut.
QString pad(long n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

const char *kWords[] = {"BERAS", "GULA", "KOPI", "TEH", "SABUN", "SUSU", "MIE", "MINYAK", "GARAM", "TEPUNG",
                        "KECAP", "SAOS", "ROTI", "AIR", "SIKAT", "PASTA", "SHAMPO", "DETERJEN", "BISKUIT", "COKLAT"};
const char *kSizes[] = {"100G", "250G", "500G", "1KG", "5KG", "1L", "2L", "SACHET", "BTL", "PAK"};
const char *kGroups[] = {"GROSIR", "MEMBER", "RESELLER", "KARYAWAN"};

// Exit code 2 marks bad arguments; 1 is kept for failures while writing.
int usage()
{
    std::fprintf(stderr, "usage: kuvo-gen --out FILE [--shop 10k|50k|200k] [--items N] [--contacts N] [--lines N] [--years N] [--seed N]\n"
                         "  --shop 10k: 10,000 items, 200,000 sale lines; 50k (default): 50,000 / 1,000,000;\n"
                         "  200k: 200,000 items, 5,000,000 sale lines, 5,000 contacts; later options override\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    // Options come in pairs and are applied in order, so "--shop 10k --items 5" gives 5 items. An
    // option with no value, an unknown option or an unknown shop size ends in usage.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (i + 1 >= args.size())
            return usage();
        const QString v = args[++i];
        if (a == QLatin1String("--out")) o.out = v;
        else if (a == QLatin1String("--shop") && v == QLatin1String("10k")) { o.items = 10000; o.lines = 200000; o.contacts = 1000; }
        else if (a == QLatin1String("--shop") && v == QLatin1String("50k")) { o.items = 50000; o.lines = 1000000; o.contacts = 2000; }
        else if (a == QLatin1String("--shop") && v == QLatin1String("200k")) { o.items = 200000; o.lines = 5000000; o.contacts = 5000; }
        else if (a == QLatin1String("--items")) o.items = v.toInt();
        else if (a == QLatin1String("--contacts")) o.contacts = v.toInt();
        else if (a == QLatin1String("--lines")) o.lines = v.toLong();
        else if (a == QLatin1String("--years")) o.years = v.toInt();
        else if (a == QLatin1String("--seed")) o.seed = v.toULongLong();
        else return usage();
    }
    // A non-numeric --items or --years becomes 0 and is refused here. Zero contacts and zero lines
    // are accepted.
    if (o.out.isEmpty() || o.items < 1 || o.contacts < 0 || o.lines < 0 || o.years < 1)
        return usage();
    // The folder is made when missing, so the README's commands work on a fresh checkout.
    QDir().mkpath(QFileInfo(o.out).absolutePath());
    // The file and its WAL/SHM companions are removed, so the new database cannot pick up an old
    // journal.
    QFile::remove(o.out);
    QFile::remove(o.out + QStringLiteral("-wal"));
    QFile::remove(o.out + QStringLiteral("-shm"));
    {
        // This only proves the path can be created; the handle is closed at once and the data
        // module opens the file by name.
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(o.out.toLocal8Bit().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "kuvo-gen: cannot create %s\n", qPrintable(o.out));
            return 1;
        }
        sqlite3_close(db);
    }

    try {
        // The schema and default rows are committed through the data module before the raw bulk
        // inserts begin.
        TdmKuvo dm;
        dm.DatabaseName = o.out;
        Schema::CreateBaseTables(&dm);
        Schema::Upgrade(&dm);
        Schema::WriteDefaultRows(&dm, QStringLiteral("908172"));
        dm.SQLTrx.Commit();
        SqliteDb &db = dm.db();
        // Bulk rows without the kept list's and counters' triggers; the schema step below
        // creates and fills them as it does for an older file.
        {
            QStringList triggers;
            // The escape makes the underscore in "kuvo_" literal; in LIKE a bare underscore would
            // match any character.
            SqliteStmt st(db, QStringLiteral("select name from sqlite_master where type='trigger' and name like 'kuvo\\_%' escape '\\'"));
            while (st.step())
                triggers << st.column(0).toString();
            for (const QString &t : std::as_const(triggers))
                db.exec(QStringLiteral("drop trigger ") + t);
        }
        // All bulk rows go into one transaction with journaling and syncing off. WAL and FULL are
        // set back after the commit.
        db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        db.exec(QStringLiteral("BEGIN"));

        // All draws come from this one generator in a fixed order, so a given seed always writes
        // the same file. Adding or moving a draw changes every row after it.
        std::mt19937_64 rng(o.seed);
        auto uni = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

        // The end time is fixed, so dates repeat from run to run too; start lies the chosen number
        // of years before it.
        const QDateTime end(QDate(2026, 11, 30), QTime(21, 0));
        const QDateTime start = end.addYears(-o.years);

        // Items with their seed rows, tiers, group prices and units.
        SqliteStmt goods(db, QStringLiteral("insert into goods values (?,?,?,?,'',?,0)"));
        SqliteStmt seedLine(db, QStringLiteral("insert into transact_item values ('0000000000',?,?,0,0,0,'','',0)"));
        SqliteStmt stock(db, QStringLiteral("insert into itemaddstock (goodsid, sdate, qty, moneyval, notes, operator, status) values (?,?,?,?,?,?,'')"));
        SqliteStmt tier(db, QStringLiteral("insert into grosir values (?,?,?,?)"));
        SqliteStmt group(db, QStringLiteral("insert into addprice values (?,?,?)"));
        SqliteStmt unit(db, QStringLiteral("insert into goodsunt values (?,?,?)"));
        SqliteStmt fund(db, QStringLiteral("insert into danaku (dananame, sdate, debet, kredit, ttype, notes, contactid, trxid) values (?,?,?,?,?,?,?,?)"));
        SqliteStmt jhdr(db, QStringLiteral("insert into journal_hdr values (?,?,'GEN',?,?,?,?,'OK',?,?)"));
        SqliteStmt jitm(db, QStringLiteral("insert into journal_itm values (?,?,?,?,?)"));
        long journalNo = 0;

        // Each prepared statement is reset, rebound and stepped once per row.
        auto run = [](SqliteStmt &st, const QVariantList &v) {
            st.reset();
            st.bindAll(v);
            st.step();
        };
        // Entries are numbered with 11 digits. The header stores the day at midnight and also the
        // full time; item lines are numbered from 1.
        auto journal = [&](const QDateTime &when, const QString &notes, const QString &contact, const QString &ref,
                           const QString &user, const QList<std::tuple<QString, double, double>> &lines) {
            const QString no = pad(++journalNo, 11);
            run(jhdr, {no, Dates::toJulian(QDateTime(when.date(), QTime(0, 0))), notes, contact, ref, user,
                       Dates::toJulian(when), user});
            int n = 0;
            for (const auto &[acc, dr, cr] : lines)
                run(jitm, {no, ++n, acc, dr, cr});
        };

        QList<Item> items;
        items.reserve(o.items);
        for (int i = 0; i < o.items; ++i) {
            Item it;
            // Every third item gets "899" plus 10 digits, for example i = 3 gives "8991000000021".
            // Others get "BRG" plus 6 digits, for example i = 1 gives "BRG000001".
            it.code = (i % 3 == 0) ? QStringLiteral("899") + pad(1000000000L + i * 7L, 10) : QStringLiteral("BRG") + pad(i, 6);
            it.service = chance(0.05);
            // Prices are multiples of 500, from 5,000 to 1,000,000.
            it.price = uni(10, 2000) * 500.0;
            it.discount = chance(0.1) ? uni(1, 20) : 0;
            // Cost is 60–90% of the price rounded to hundreds; for example, 10,000 at 0.75 gives
            // 7,500.
            it.cost = it.service ? 0 : std::round(it.price * (0.6 + 0.3 * std::uniform_real_distribution<double>(0, 1)(rng)) / 100) * 100;
            // The third placeholder takes the item index. The result is cut to 25 characters.
            const QString desc = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kWords[uni(0, 19)]),
                                                               QString::fromLatin1(kSizes[uni(0, 9)])).arg(i).left(25);
            run(goods, {it.code, desc, it.price, it.discount, it.service ? QStringLiteral("0") : QStringLiteral("1")});
            // Each item gets a line numbered i + 1 under the transaction "0000000000".
            run(seedLine, {i + 1, it.code});
            // This first stock row has quantity 0 and stores its date as ISO text; later stock
            // rows use Julian values.
            run(stock, {it.code, start.date().toString(Qt::ISODate), 0, 0, QString(), QStringLiteral("ADMIN")});
            // About one item in five gets tiers: from 12 at 95% of the price, from 48 at 90%, and
            // a third row of zeros.
            if (chance(0.2)) {
                run(tier, {it.code + QStringLiteral("-01"), it.code, 12, std::round(it.price * 0.95)});
                run(tier, {it.code + QStringLiteral("-02"), it.code, 48, std::round(it.price * 0.9)});
                run(tier, {it.code + QStringLiteral("-03"), it.code, 0, 0});
            }
            // About one item in ten gets a price for each of the four groups: 85%, 88%, 91% and
            // 94%.
            if (chance(0.1))
                for (int g = 0; g < 4; ++g)
                    run(group, {it.code, QString::fromLatin1(kGroups[g]), std::round(it.price * (0.85 + 0.03 * g))});
            if (chance(0.05)) {
                run(unit, {it.code, QStringLiteral("PAK"), 10});
                run(unit, {it.code, QStringLiteral("DUS"), 40});
            }
            // Only goods get opening stock (50–400). Its value is debited to 1140 and credited to
            // 3110.
            if (!it.service) {
                const int qty = uni(50, 400);
                run(stock, {it.code, Dates::toJulian(start), qty, it.cost, QStringLiteral("STOK AWAL"), QStringLiteral("ADMIN")});
                journal(start, QStringLiteral("STOK AWAL"), QStringLiteral("1900000"), QStringLiteral("NA"), QStringLiteral("ADMIN"),
                        {{QStringLiteral("1140"), qty * it.cost, 0}, {QStringLiteral("3110"), 0, qty * it.cost}});
            }
            items << it;
        }

        SqliteStmt contact(db, QStringLiteral("insert into contacts values (?,?,'KTP',?,?,?,'-',?,?,'',?)"));
        QStringList contactIds{QStringLiteral("CASH")};
        for (int i = 0; i < o.contacts; ++i) {
            // The id is the start year's last two digits plus a 5-digit number from 3; for
            // example, start in 2023 and i = 0 give "2300003". The list starts with CASH.
            const QString id = QString::number(start.date().year() % 100) + pad(i + 3, 5);
            const QString name = QStringLiteral("PELANGGAN %1").arg(i);
            run(contact, {id, pad(3500000000000000L + i, 16), name, chance(0.3) ? QStringLiteral("CV MAJU %1").arg(i) : QString(),
                          QStringLiteral("JL. MERDEKA NO. %1").arg(i), QStringLiteral("021-%1").arg(pad(i, 6)),
                          QStringLiteral("0812%1").arg(pad(i, 8)),
                          chance(0.2) ? QString::fromLatin1(kGroups[uni(0, 3)]) : QStringLiteral("-")});
            contactIds << id;
        }

        // Sales, spread evenly over the years, with everything the counter posts.
        SqliteStmt hdr(db, QStringLiteral("insert into transact_hdr values (?,?,?,?,?,?,?,'',?,?)"));
        SqliteStmt line(db, QStringLiteral("insert into transact_item values (?,?,?,?,?,?,'','',?)"));
        SqliteStmt note(db, QStringLiteral("insert into transact_strknote values (?,?)"));
        SqliteStmt ship(db, QStringLiteral("insert into pengiriman values (?,?,?,?,?,?,?,'','','')"));
        SqliteStmt sales(db, QStringLiteral("insert into transact_sales values (?,?,'')"));
        const QString users[] = {QStringLiteral("KASIR"), QStringLiteral("ADMIN"), QStringLiteral("MANAGER")};
        // One to nine lines per sale averages five, so lines / 5 is the expected number of sales
        // used to space their times.
        const long saleCount = std::max(1L, o.lines / 5);
        const qint64 spanSecs = start.secsTo(end);
        long written = 0, shipments = 0, restocks = 0;
        for (long s = 0; written < o.lines; ++s) {
            const QDateTime when = start.addSecs(spanSecs * s / saleCount);
            const QString no = QStringLiteral("01J") + pad(s + 1, 7);
            const QString cashier = users[uni(0, 2)];
            const QString cust = chance(0.7) ? QStringLiteral("CASH") : contactIds[uni(0, int(contactIds.size()) - 1)];
            // The last sale is cut short so the total lines written equals the lines asked for
            // exactly.
            const int n = int(std::min<long>(uni(1, 9), o.lines - written));
            // G is goods gross, V is service gross, C is goods cost, L is the rounded line
            // discounts, and bill is what the customer owes.
            double G = 0, V = 0, C = 0, L = 0, bill = 0;
            QList<QVariantList> lineRows;
            for (int k = 1; k <= n; ++k) {
                const Item &it = items[uni(0, int(items.size()) - 1)];
                const int q = uni(1, 6);
                lineRows << QVariantList{no, k, it.code, q, it.price, it.discount, it.cost};
                const double gross = q * it.price;
                (it.service ? V : G) += gross;
                if (!it.service)
                    C += it.cost * q;
                // L is rounded per line but bill is not: a gross of 3,050 at 5% adds 153 to L and
                // 2,897.5 to bill.
                L += std::nearbyint(it.discount / 100.0 * gross);
                bill += gross - gross * it.discount / 100.0;
            }
            // About one sale in ten gets an extra discount of 500 to 2,000.
            const double X = chance(0.1) ? 500.0 * uni(1, 4) : 0;
            bill -= X;
            // TUNAI for 80 of the 100 draws, BANK for 12, TERMIN for 8.
            const int kind = uni(0, 99);
            const QString type = kind < 80 ? QStringLiteral("TUNAI") : kind < 92 ? QStringLiteral("BANK") : QStringLiteral("TERMIN");
            double paid = bill, debt = 0;
            if (type == QLatin1String("TUNAI"))
                paid = std::ceil(bill / 5000.0) * 5000.0;
            else if (type == QLatin1String("TERMIN")) {
                // Half of the TERMIN sales pay half the bill, floored to thousands; the rest pay
                // nothing. A bill of 47,500 gives 23,000 paid and a debt of 24,500.
                paid = chance(0.5) ? std::floor(bill / 2 / 1000) * 1000 : 0;
                debt = std::round(std::fabs(paid - bill));
            }
            run(hdr, {no, Dates::toJulian(when), cashier, type, X, paid, QString(), cust, debt});
            for (const auto &r : lineRows)
                run(line, r);
            run(note, {no, QStringLiteral("Terima kasih\r\n")});
            // An unpaid TERMIN sale gets no fund row. Cash and bank sales post the bill, not the
            // rounded-up cash paid.
            if (type != QLatin1String("TERMIN") || paid > 0)
                run(fund, {type == QLatin1String("BANK") ? QStringLiteral("BANK MASUK") : QStringLiteral("KAS MASUK"),
                           Dates::toJulian(when), type == QLatin1String("TERMIN") ? paid : bill, 0,
                           type == QLatin1String("BANK") ? QStringLiteral("BANK") : QStringLiteral("KAS"),
                           QStringLiteral("Penjualan No.") + no, cust, no});
            // About 3% of sales get a shipment dated the next day.
            if (chance(0.03)) {
                ++shipments;
                run(ship, {QStringLiteral("01K") + pad(shipments, 7), no, Dates::toJulian(when.addDays(1)),
                           QStringLiteral("PENERIMA %1").arg(s), QStringLiteral("JL. KENANGA %1").arg(s % 500),
                           QStringLiteral("0813%1").arg(pad(s % 100000000, 8)), QString()});
            }
            const double D = X + L;
            QString label = G > 0 && V > 0 ? QStringLiteral("PENDAPATAN/PENJUALAN ") : G > 0 ? QStringLiteral("PENJUALAN ")
                          : V > 0 ? QStringLiteral("PENDAPATAN ") : QString();
            label += type == QLatin1String("TERMIN") ? QStringLiteral("TERMIN/KREDIT ") : QStringLiteral("TUNAI ");
            QList<std::tuple<QString, double, double>> jl;
            // Debits go to cash 1110 or bank 1120, or to 1110 for the TERMIN down payment and 1130
            // for its debt, plus discounts to 4310. Credits go to 4110 for goods and 4210 for
            // services.
            if (type == QLatin1String("TUNAI")) jl.append({QStringLiteral("1110"), bill, 0});
            else if (type == QLatin1String("BANK")) jl.append({QStringLiteral("1120"), bill, 0});
            else if (paid > 0) jl.append({QStringLiteral("1110"), paid, 0});
            if (type == QLatin1String("TERMIN")) jl.append({QStringLiteral("1130"), debt, 0});
            if (D > 0) jl.append({QStringLiteral("4310"), D, 0});
            if (G > 0) jl.append({QStringLiteral("4110"), 0, G});
            if (V > 0) jl.append({QStringLiteral("4210"), 0, V});
            // Cost of goods is posted as a debit to 6110 and a credit to 1140 on every sale, even
            // when C is 0.
            jl.append({QStringLiteral("6110"), C, 0});
            jl.append({QStringLiteral("1140"), 0, C});
            journal(when, label, cust, no, cashier, jl);
            run(sales, {no, QString()});
            written += n;

            // Restock now and then, paid from cash, as a stock change posts it.
            if (s % 25 == 0) {
                const Item &it = items[uni(0, int(items.size()) - 1)];
                if (!it.service) {
                    ++restocks;
                    const int q = uni(50, 200);
                    run(stock, {it.code, Dates::toJulian(when), q, it.cost, QStringLiteral("PEMBELIAN"), QStringLiteral("ADMIN")});
                    run(fund, {QStringLiteral("KAS KELUAR"), Dates::toJulian(when), 0, q * it.cost, QStringLiteral("KAS"),
                               QStringLiteral("PEMBELIAN"), QStringLiteral("1900000"), QStringLiteral("NA")});
                    journal(when, QStringLiteral("PEMBELIAN"), QStringLiteral("1900000"), QStringLiteral("NA"), QStringLiteral("ADMIN"),
                            {{QStringLiteral("1140"), q * it.cost, 0}, {QStringLiteral("1110"), 0, q * it.cost}});
                }
            }
        }
        // WAL and FULL are restored only after the bulk transaction ends, before the kept-list
        // steps run.
        db.exec(QStringLiteral("COMMIT"));
        db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        Schema::UpgradeKept(&dm);
        Schema::UpgradeKeptBooks(&dm);
        // ANALYZE gathers statistics over the full data so the query planner sees the large shop's
        // sizes.
        db.exec(QStringLiteral("ANALYZE"));
        // journalNo is also the number of journal entries written.
        std::printf("kuvo-gen: %d items, %d contacts, %ld sale lines, %ld shipments, %ld restocks, %ld journal entries\n",
                    o.items, o.contacts, written, shipments, restocks, journalNo);
        dm.CloseTable();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kuvo-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
