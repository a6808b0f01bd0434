// The one door into the books: numbering, the header and its lines as stored, the sums it
// returns, fund rows, that it writes only inside the caller's open write, what it refuses, and
// that a sale is never refused for its own rounding.
#include "support/kuvotest.h"

#include "accounting/posting.h"
#include "accounting/unpost.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/sqlite.h"
#include "inventory/itemartikel_import.h"
#include "inventory/itemartikelupdatestok.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"
#include "sales/simpanbayar.h"

#include <limits>

Q_DECLARE_METATYPE(QVector<Posting::Line>)

using namespace KuvoTest;

namespace {

QString joinedLines(const QList<QVariantList> &rs)
{
    return joined(rs, QLatin1Char('\n'));
}

Posting::Entry entry(const QVector<Posting::Line> &lines)
{
    Posting::Entry e;
    e.date = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    e.notes = QStringLiteral("PEMBELIAN BERAS");
    e.contact = QStringLiteral("SUP01");
    e.docref = QStringLiteral("FAK-77");
    e.user = QStringLiteral("ADMIN");
    e.lines = lines;
    return e;
}

Posting::Fund cashIn(Money amount)
{
    Posting::Fund f;
    f.name = QStringLiteral("KAS MASUK");
    f.date = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    f.debit = amount;
    f.type = QStringLiteral("KAS");
    return f;
}

int bookRows()
{
    return count(QStringLiteral("journal_hdr")) + count(QStringLiteral("journal_itm")) + count(QStringLiteral("danaku"));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

class TestPosting : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void entriesAreNumberedAndStoredLineByLine_data();
    void entriesAreNumberedAndStoredLineByLine();
    void fundRowAndEntryInOneCall();
    void failureRollsBackWithTheCallersTransaction();
    void refusedWithNothingWritten_data();
    void refusedWithNothingWritten();
    void cancellationOnlyInsideAWrite();
    void saleRoundingIsAccepted_data();
    void saleRoundingIsAccepted();
    void counterSaleOfHalvesOnCredit();
    void settingAccountsAreTrimmedAndChecked_data();
    void settingAccountsAreTrimmedAndChecked();
};

// legend: entries already in the books, lines posted, expected number, stored lines
// (itm_no|acc_no|debits|credits), returned debits and credits
void TestPosting::entriesAreNumberedAndStoredLineByLine_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QVector<Posting::Line>>("lines");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("debits");
    QTest::addColumn<double>("credits");

    QTest::newRow("two lines, first entry")
        << 0 << QVector<Posting::Line>{{"1310", 150000, 0}, {"1110", 0, 150000}} << "00000000001"
        << "1|1310|150000|0\n2|1110|0|150000" << 150000.0 << 150000.0;
    QTest::newRow("eight lines")
        << 0
        << QVector<Posting::Line>{{"1110", 9000, 0}, {"1120", 2000, 0}, {"1210", 1000, 0}, {"4120", 333.3, 0},
                                  {"4110", 0, 10000}, {"4210", 0, 2333.3}, {"5110", 4000, 0}, {"1310", 0, 4000}}
        << "00000000001"
        << "1|1110|9000|0\n2|1120|2000|0\n3|1210|1000|0\n4|4120|333.3|0\n5|4110|0|10000\n6|4210|0|2333.3\n"
           "7|5110|4000|0\n8|1310|0|4000"
        << 16333.3 << 16333.3;
    QTest::newRow("after 41 entries")
        << 41 << QVector<Posting::Line>{{"1110", 5000, 0}, {"3110", 0, 5000}} << "00000000042"
        << "1|1110|5000|0\n2|3110|0|5000" << 5000.0 << 5000.0;
    QTest::newRow("a manual line with both sides and one with neither")
        << 0 << QVector<Posting::Line>{{"1110", 5000, 2000}, {"5110", 0, 0}, {"3110", 0, 3000}} << "00000000001"
        << "1|1110|5000|2000\n2|5110|0|0\n3|3110|0|3000" << 5000.0 << 5000.0;
}

void TestPosting::entriesAreNumberedAndStoredLineByLine()
{
    QFETCH(int, before);
    QFETCH(QVector<Posting::Line>, lines);
    QFETCH(QString, number);
    QFETCH(QString, stored);
    QFETCH(double, debits);
    QFETCH(double, credits);

    Workspace ws;
    for (int i = 1; i <= before; ++i)
        exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
             "values (?, 46000, 'GEN', 'LAMA', '', '', 'ADMIN', 'OK')",
             {QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))});
    startProgram(ws, QStringLiteral("ADMIN"));

    Posting::Posted p;
    {
        WriteGuard g;
        p = Posting::Post(entry(lines));
        g.commit();
    }
    QCOMPARE(p.number, number);
    QCOMPARE(p.debits, debits);
    QCOMPARE(p.credits, credits);

    QCOMPARE(joinedLines(rows("select jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, pusr_id, "
                         "date(jog_date), pdatetime is not null from journal_hdr where jog_no=?",
                         {number})),
             "GEN|PEMBELIAN BERAS|SUP01|FAK-77|ADMIN|OK|ADMIN|2026-03-14|1");
    QCOMPARE(joinedLines(rows("select itm_no, acc_no, debits, credits from journal_itm where jog_no=? order by itm_no", {number})),
             stored);
    QCOMPARE(scalar("select count(*) from journal_hdr").toInt(), before + 1);
    QCOMPARE(count("danaku"), 0);
    QCOMPARE(integrityCheck(), "ok");
}

void TestPosting::fundRowAndEntryInOneCall()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    Posting::Fund f;
    f.name = QStringLiteral("BANK KELUAR");
    f.date = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    f.credit = 75000;
    f.type = QStringLiteral("BANK");
    f.notes = QStringLiteral("BAYAR LISTRIK");
    f.contact = QStringLiteral("PLN");
    f.trxid = QStringLiteral("NA");
    Posting::Posted alone, both;
    {
        WriteGuard g;
        // A cashier's cash purchase: the fund row without an entry.
        alone = Posting::Post(std::nullopt, f);
        both = Posting::Post(entry({{"5110", 75000, 0}, {"1120", 0, 75000}}), f);
        g.commit();
    }
    QCOMPARE(alone.number, QString());
    QCOMPARE(both.number, QStringLiteral("00000000001"));
    QCOMPARE(joinedLines(rows("select danaidx, dananame, strftime('%Y-%m-%d %H:%M', sdate), debet, kredit, ttype, notes, "
                              "contactid, trxid from danaku order by danaidx")),
             "1|BANK KELUAR|2026-03-14 09:30|0|75000|BANK|BAYAR LISTRIK|PLN|NA\n"
             "2|BANK KELUAR|2026-03-14 09:30|0|75000|BANK|BAYAR LISTRIK|PLN|NA");
    QCOMPARE(joinedLines(rows("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by itm_no")),
             "00000000001|1|5110|75000|0\n00000000001|2|1120|0|75000");
}

void TestPosting::failureRollsBackWithTheCallersTransaction()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    const bool ok = RunAction([] {
        WriteGuard g;
        Posting::Post(entry({{"1110", 5000, 0}, {"3110", 0, 5000}}), cashIn(5000));
        // The caller's next statement fails before it commits.
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("insert into no_such_table values (1)"));
        g.commit();
    });
    QVERIFY(!ok);
    // Something unrelated is committed afterwards: nothing of the failed entry may ride along.
    {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update usropr set status=status where username='ADMIN'"));
        g.commit();
    }
    QCOMPARE(bookRows(), 0);
    // The next entry takes the first number.
    {
        WriteGuard g;
        QCOMPARE(Posting::Post(entry({{"1110", 1, 0}, {"3110", 0, 1}})).number, "00000000001");
        g.commit();
    }
}

// legend: how the caller's write stands ("open", "none", or "read": a transaction that has
// only read), lines, the tolerance the writer states, the fund row's amount (0: no fund row),
// the refusal shown to the user
void TestPosting::refusedWithNothingWritten_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QVector<Posting::Line>>("lines");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("fund");
    QTest::addColumn<QString>("refusal");

    const QVector<Posting::Line> balanced{{"1110", 5000, 0}, {"3110", 0, 5000}};
    QTest::newRow("no open write") << "none" << balanced << 0.0 << 5000.0
                                   << "Pembukuan ditolak: tidak ada penyimpanan yang sedang berjalan.";
    QTest::newRow("a transaction that only read") << "read" << balanced << 0.0 << 0.0
                                                  << "Pembukuan ditolak: tidak ada penyimpanan yang sedang berjalan.";
    QTest::newRow("unknown account") << "open" << QVector<Posting::Line>{{"1110", 5000, 0}, {"9999", 0, 5000}} << 0.0 << 0.0
                                     << "Pembukuan ditolak: akun \"9999\" tidak ada dalam daftar akun.";
    QTest::newRow("account with a blank around it")
        << "open" << QVector<Posting::Line>{{"1110 ", 5000, 0}, {"3110", 0, 5000}} << 0.0 << 0.0
        << "Pembukuan ditolak: akun \"1110 \" tidak ada dalam daftar akun.";
    QTest::newRow("account in other letters") << "open" << QVector<Posting::Line>{{"1110", 5000, 0}, {"abc", 0, 5000}}
                                              << 0.0 << 0.0 << "Pembukuan ditolak: akun \"abc\" tidak ada dalam daftar akun.";
    QTest::newRow("no account") << "open" << QVector<Posting::Line>{{"1110", 5000, 0}, {"", 0, 5000}} << 0.0 << 0.0
                                << "Pembukuan ditolak: sebuah baris jurnal tidak memiliki nomor akun; periksa akun "
                                   "pembukuan pada pengaturan.";
    QTest::newRow("NaN debit") << "open" << QVector<Posting::Line>{{"1110", kNaN, 0}, {"3110", 0, 5000}} << 0.0 << 0.0
                               << "Pembukuan ditolak: nilai pada akun \"1110\" bukan angka yang sah.";
    QTest::newRow("NaN on both sides") << "open" << QVector<Posting::Line>{{"1110", kNaN, 0}, {"3110", 0, kNaN}} << 1.0 << 0.0
                                       << "Pembukuan ditolak: nilai pada akun \"1110\" bukan angka yang sah.";
    // An opening stock of HPP 1e308: inventory Dr Inf against capital Cr Inf.
    QTest::newRow("infinite on both sides") << "open" << QVector<Posting::Line>{{"1140", kInf, 0}, {"3110", 0, kInf}}
                                            << 0.0 << 0.0 << "Pembukuan ditolak: nilai pada akun \"1140\" bukan angka yang sah.";
    QTest::newRow("minus infinity credit") << "open" << QVector<Posting::Line>{{"1110", 0, 0}, {"3110", 0, -kInf}} << 0.0
                                           << 0.0 << "Pembukuan ditolak: nilai pada akun \"3110\" bukan angka yang sah.";
    QTest::newRow("sums beyond a number")
        << "open" << QVector<Posting::Line>{{"1110", 1e308, 0}, {"1120", 1e308, 0}, {"3110", 0, 1e308}, {"3410", 0, 1e308}}
        << 0.0 << 0.0 << "Pembukuan ditolak: nilai jumlah debet bukan angka yang sah.";
    QTest::newRow("NaN fund row") << "open" << balanced << 0.0 << kNaN
                                  << "Pembukuan ditolak: nilai catatan dana \"KAS MASUK\" bukan angka yang sah.";
    QTest::newRow("infinite fund row") << "open" << balanced << 0.0 << kInf
                                       << "Pembukuan ditolak: nilai catatan dana \"KAS MASUK\" bukan angka yang sah.";
    QTest::newRow("one rupiah apart, exact writer")
        << "open" << QVector<Posting::Line>{{"1110", 5000, 0}, {"4110", 0, 4999}} << 0.0 << 0.0
        << "Pembukuan ditolak: debet 5000 dan kredit 4999 tidak seimbang (selisih 1).";
    QTest::newRow("a missing line") << "open" << QVector<Posting::Line>{{"1110", 22000, 0}, {"4110", 0, 20000}} << 0.0 << 0.0
                                    << "Pembukuan ditolak: debet 22000 dan kredit 20000 tidak seimbang (selisih 2000).";
    QTest::newRow("half a rupiah, exact writer")
        << "open" << QVector<Posting::Line>{{"1110", 5000.5, 0}, {"4110", 0, 5000}} << 0.0 << 0.0
        << "Pembukuan ditolak: debet 5000.5 dan kredit 5000 tidak seimbang (selisih 0.5).";
    QTest::newRow("beyond the stated tolerance")
        << "open" << QVector<Posting::Line>{{"1110", 3.5, 0}, {"4310", 2, 0}, {"4110", 0, 4}} << 1.0 << 0.0
        << "Pembukuan ditolak: debet 5.5 dan kredit 4 tidak seimbang (selisih 1.5).";
    QTest::newRow("credits above debits") << "open" << QVector<Posting::Line>{{"1110", 4999, 0}, {"4110", 0, 5000}} << 0.5
                                          << 0.0 << "Pembukuan ditolak: debet 4999 dan kredit 5000 tidak seimbang (selisih -1).";
    QTest::newRow("a tolerance that is no number")
        << "open" << QVector<Posting::Line>{{"1110", 5000, 0}, {"4110", 0, 5000}} << kNaN << 0.0
        << "Pembukuan ditolak: debet 5000 dan kredit 5000 tidak seimbang (selisih 0).";
}

void TestPosting::refusedWithNothingWritten()
{
    QFETCH(QString, write);
    QFETCH(QVector<Posting::Line>, lines);
    QFETCH(double, tolerance);
    QFETCH(double, fund);
    QFETCH(QString, refusal);

    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    Posting::Entry e = entry(lines);
    e.tolerance = tolerance;
    const std::optional<Posting::Fund> f = fund != 0.0 ? std::optional(cashIn(fund)) : std::nullopt;
    QString thrown;
    int seenInside = -1;
    const bool ok = RunAction([&] {
        std::optional<WriteGuard> g;
        if (write == QLatin1String("open"))
            g.emplace();
        if (write == QLatin1String("read")) {
            dmKuvo->db().exec(QStringLiteral("BEGIN"));
            dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select count(*) from journal_hdr"));
        }
        try {
            Posting::Post(e, f);
        } catch (const Posting::Refused &r) {
            thrown = QString::fromUtf8(r.what());
        }
        // Refused before anything was written, as the caller's own write sees it.
        dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select (select count(*) from journal_hdr) + "
                                                        "(select count(*) from journal_itm) + (select count(*) from danaku) as n"));
        seenInside = int(dmKuvo->sqAll->FieldByName(QStringLiteral("n")).AsInteger());
        if (write == QLatin1String("read"))
            dmKuvo->db().exec(QStringLiteral("ROLLBACK"));
        if (g)
            g->commit();
    });
    QVERIFY(ok);
    QCOMPARE(thrown, refusal);
    QCOMPARE(seenInside, 0);
    QCOMPARE(bookRows(), 0);
    QVERIFY(!dmKuvo->SQLTrx.Active());
    QCOMPARE(integrityCheck(), "ok");
}

// The cancellation changes the books through the same rule: inside the caller's write or not at all.
void TestPosting::cancellationOnlyInsideAWrite()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("MANAGER"));
    SaleInput in;
    in.type = QStringLiteral("TUNAI");
    in.station = QStringLiteral("01");
    in.date = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
    in.day = in.date.date();
    in.cashier = QStringLiteral("KASIR");
    in.customer = QStringLiteral("CASH");
    in.bill = in.paid = 5000;
    in.lines << SaleLine{1, QStringLiteral("A1"), 1, 5000, 0, QString(), 3000, QStringLiteral("1")};
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    QVERIFY(RunAction([&] { WriteSale(in); }));
    const QStringList stored = {"1110|5000|0", "4110|0|5000", "6110|3000|0", "1140|0|3000"};
    const auto lines = [] { return table("select acc_no, debits, credits from journal_itm order by itm_no"); };
    QCOMPARE(lines(), stored);

    QString thrown;
    QVERIFY(RunAction([&] {
        try {
            Posting::UnpostSale(QStringLiteral("01J0000001"), QStringLiteral("SALAH KETIK"));
        } catch (const Posting::Refused &r) {
            thrown = QString::fromUtf8(r.what());
        }
    }));
    QCOMPARE(thrown, QStringLiteral("Pembukuan ditolak: tidak ada penyimpanan yang sedang berjalan."));
    QCOMPARE(lines(), stored);
    QCOMPARE(table("select debet, notes from danaku"), QStringList{"5000|Penjualan No.01J0000001"});

    QVERIFY(RunAction([&] {
        WriteGuard g;
        Posting::UnpostSale(QStringLiteral("01J0000001"), QStringLiteral("SALAH KETIK"));
        g.commit();
    }));
    QCOMPARE(lines(), QStringList({"1110|0|0", "4110|0|0", "6110|0|0", "1140|0|0"}));
    QCOMPARE(table("select debet, notes from danaku"), QStringList{"0|SALAH KETIK"});
}

// legend: payment type, the sale's lines (price, quantity, discount %, how many such lines),
// the bill as the counter shows it, the amount paid (credit: the down payment); the stored
// journal lines (acc_no|debits|credits) and how far debits stand above credits: half a rupiah
// at most for each discounted line, and half for a credit sale's debt
void TestPosting::saleRoundingIsAccepted_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<QList<double>>>("lines");
    QTest::addColumn<double>("bill");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<double>("apart");

    using Lines = QList<QList<double>>;
    const QStringList noCost = {"6110|0|0", "1140|0|0"};
    // 5 less 50 %: 2.5 off, rounded to 2 (halves to even).
    QTest::newRow("forty halves rounded down") << "TUNAI" << Lines{{5, 1, 50, 40}} << 100.0 << 100.0
                                               << QStringList{"1110|100|0", "4310|80|0", "4110|0|200"} + noCost << -20.0;
    // 7 less 50 %: 3.5 off, rounded to 4.
    QTest::newRow("forty halves rounded up") << "BANK" << Lines{{7, 1, 50, 40}} << 140.0 << 140.0
                                             << QStringList{"1120|140|0", "4310|160|0", "4110|0|280"} + noCost << 20.0;
    // The bill 31.5 less 10 down leaves 21.5, a debt of 22: nine halves and the debt, all up.
    QTest::newRow("credit: halves and the debt rounded up")
        << "TERMIN" << Lines{{7, 1, 50, 9}} << 31.5 << 10.0
        << QStringList{"1110|10|0", "1130|22|0", "4310|36|0", "4110|0|63"} + noCost << 5.0;
    QTest::newRow("credit without down payment, halves and the debt up")
        << "TERMIN" << Lines{{7, 1, 50, 1}} << 3.5 << 0.0 << QStringList{"1130|4|0", "4310|4|0", "4110|0|7"} + noCost << 1.0;
    // 5.10 less 50 %: 2.55 off counts 3; the bill 2.55 less 1 down leaves a debt of 1.55, counted 2.
    QTest::newRow("credit with cents") << "TERMIN" << Lines{{5.1, 1, 50, 1}} << 2.55 << 1.0
                                       << QStringList{"1110|1|0", "1130|2|0", "4310|3|0", "4110|0|5.1"} + noCost << 0.9;
    // Twenty-five times 5.1 sums to a hair below 127.5 in binary, stored as summed.
    QTest::newRow("credit with cents, many lines")
        << "TERMIN" << Lines{{5.1, 1, 50, 25}} << 63.75 << 0.0
        << QStringList{"1130|64|0", "4310|75|0", "4110|0|127.49999999999994"} + noCost << 11.5;
    // That hair below puts one half a hair beyond half a rupiah.
    QTest::newRow("a half beside cents summed in binary")
        << "TUNAI" << Lines{{5.1, 1, 0, 25}, {7, 1, 50, 1}} << 131.0 << 131.0
        << QStringList{"1110|131|0", "4310|4|0", "4110|0|134.49999999999994"} + noCost << 0.5;
    // 50 less 7 %: 3.5000000000000004 off in binary, rounded to 4.
    QTest::newRow("percent not exact in binary") << "TUNAI" << Lines{{50, 1, 7, 30}} << 1395.0 << 1395.0
                                                 << QStringList{"1110|1395|0", "4310|120|0", "4110|0|1500"} + noCost
                                                 << 15.0;
    QTest::newRow("negative quantity, halves") << "TUNAI" << Lines{{7, -1, 50, 10}} << -35.0 << 0.0
                                               << QStringList{"1110|-35|0", "4310|-40|0", "4110|0|-70"} + noCost << -5.0;
}

void TestPosting::saleRoundingIsAccepted()
{
    QFETCH(QString, type);
    QFETCH(QList<QList<double>>, lines);
    QFETCH(double, bill);
    QFETCH(double, paid);
    QFETCH(QStringList, journal);
    QFETCH(double, apart);

    Workspace ws;
    startProgram(ws, QStringLiteral("KASIR"));
    SaleInput in;
    in.type = type;
    in.station = QStringLiteral("01");
    in.date = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
    in.day = in.date.date();
    in.cashier = QStringLiteral("KASIR");
    in.customer = QStringLiteral("CASH");
    in.bill = bill;
    in.paid = paid;
    for (const QList<double> &line : lines) {
        for (int i = 0; i < int(line[3]); ++i) {
            SaleLine l;
            l.itemno = int(in.lines.size()) + 1;
            l.code = QStringLiteral("H%1").arg(l.itemno);
            l.price = line[0];
            l.qty = qint64(line[1]);
            l.discount = int(line[2]);
            l.kind = QStringLiteral("1");
            in.lines << l;
        }
    }
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    QVERIFY(RunAction([&] { WriteSale(in); }));

    QCOMPARE(table("select acc_no, debits, credits from journal_itm order by itm_no"), journal);
    QCOMPARE(scalar("select sum(debits) - sum(credits) from journal_itm").toDouble(), apart);
    QCOMPARE(count("transact_item"), int(in.lines.size()));
    QCOMPARE(messages(), QStringList());
}

// The same halves through the counter and the payment window, as a cashier sells them.
void TestPosting::counterSaleOfHalvesOnCredit()
{
    Workspace ws;
    for (int i = 1; i <= 9; ++i)
        exec("insert into goods values (?, ?, 7, 50, '', '1', 0)", {QStringLiteral("H%1").arg(i), QStringLiteral("HALF %1").arg(i)});
    startProgram(ws, QStringLiteral("KASIR"));
    quietCounter();
    FormPenjualan->Show();
    for (int i = 1; i <= 9; ++i)
        counterLine(QStringLiteral("H%1").arg(i), 1);
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("31.5"));
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [](KForm *) {
        FormBayar->rbtnKredit->click();
        FormBayar->edBayar->setText(QStringLiteral("10"));
        FormBayar->edBayarKeyUp(0);
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayarClick();
    });
    Dialogs::Script::clearRecords();
    FormPenjualan->bbtnBayarClick();

    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
    QCOMPARE(table("select tpayment, tcredits from transact_hdr"), QStringList{"10|22"});
    QCOMPARE(table("select itm_no, acc_no, debits, credits from journal_itm order by itm_no"),
             QStringList({"1|1110|10|0", "2|1130|22|0", "3|4310|36|0", "4|4110|0|63", "5|6110|0|0", "6|1140|0|0"}));
}

// legend: the writer (the stock change's opening stock, or the import's opening-stock journal),
// the capital setting's text, the account stored on the credit line, or the refusal shown
void TestPosting::settingAccountsAreTrimmedAndChecked_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");

    const QString blank = "Pembukuan ditolak: sebuah baris jurnal tidak memiliki nomor akun; periksa akun pembukuan pada "
                          "pengaturan.";
    for (const QString writer : {"stock", "import"}) {
        QTest::addRow("%s, as set", qPrintable(writer)) << writer << "3110" << "3110" << "";
        QTest::addRow("%s, blanks around", qPrintable(writer)) << writer << "  3110 " << "3110" << "";
        QTest::addRow("%s, tab and line break", qPrintable(writer)) << writer << "\t3110\n" << "3110" << "";
        QTest::addRow("%s, empty", qPrintable(writer)) << writer << "" << "" << blank;
        QTest::addRow("%s, only blanks", qPrintable(writer)) << writer << "   " << "" << blank;
        QTest::addRow("%s, not in the chart", qPrintable(writer))
            << writer << "3999" << "" << "Pembukuan ditolak: akun \"3999\" tidak ada dalam daftar akun.";
    }
}

void TestPosting::settingAccountsAreTrimmedAndChecked()
{
    QFETCH(QString, writer);
    QFETCH(QString, setting);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);

    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    FormAppSeting->ledAccModal->setText(setting);
    FormAppSeting->ledAccInvStock->setText(QStringLiteral(" 1140"));
    const QDateTime date(QDate(2026, 3, 14), QTime(8, 0));
    const bool ok = RunAction([&] {
        WriteGuard g;
        if (writer == QLatin1String("stock")) {
            TStockChange c;
            c.kind = skStokAwal;
            c.source = QStringLiteral("PERSEDIAAN");
            c.goodsid = QStringLiteral("A1");
            c.date = date;
            c.qty = 10;
            c.unitValue = 750;
            c.notes = QStringLiteral("STOK AWAL");
            c.contactid = QStringLiteral("1900000");
            c.user = QStringLiteral("ADMIN");
            c.writeJournal = true;
            StockChange::Write(c);
        } else {
            ItemCsv::Import(ItemCsv::Parse(QStringLiteral("1,A1,APEL,750,1000,10,PRODUK,0\n")), date, QStringLiteral("ADMIN"));
        }
        g.commit();
    });
    QCOMPARE(ok, refusal.isEmpty());
    if (ok) {
        QCOMPARE(table("select acc_no, debits, credits from journal_itm order by itm_no"),
                 QStringList({"1140|7500|0", stored + "|0|7500"}));
    } else {
        QCOMPARE(messages().last(), "Error|" + refusal);
        // The whole change is taken back: no movement and no item without its journal.
        QCOMPARE(count("itemaddstock") + count("goods") + bookRows(), 0);
    }
}

QTEST_MAIN(TestPosting)
#include "test_posting.moc"
