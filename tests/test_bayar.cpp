// Payment and the stored sale: every row the sale writes, the payment refusals, and a sale
// that is whole or absent.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "platform/printer.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"
#include "sales/simpanbayar.h"
#include "core/sqlite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

// A1 and J1 make the worked sale; S3 at 3,333 less 10 % leaves a bill with cents (2,999.7).
void seed()
{
    // A1 sells at 10,000 with 10 % off, J1 at 5,000 with none, and S3 at 3,333 with 10 % off; the
    // stored sales below post J1 apart from A1 and S3.
    exec("insert into goods values ('A1','APEL',10000,10,'','1',0),('J1','JASA PASANG',5000,0,'','0',0),"
         "('S3','SABUN',3333,10,'','1',0)");
    // Only A1 and S3 get a stock row, holding 7,000 and 2,000; those are the pricehpp values the
    // stored items show, while J1, with no row, is stored with 0.
    exec("insert into itemaddstock values (1,'A1',2460000.5,100,7000,'','X',''),(2,'S3',2460000.5,10,2000,'','X','')");
}

// Types into a field of the counter as the cashier would, over what it held.
void openCounter(const Workspace &ws)
{
    // Starts the program logged in as KASIR; every stored header and journal row below is checked
    // against that operator name, so it is confirmed before anything else.
    startProgram(ws, "KASIR");
    QCOMPARE(FormPenjualan->edtoperator->text(), QStringLiteral("KASIR"));
    // Every setting that could print, open the drawer, add a line by itself or check stock is
    // switched off, so each test turns on only what it checks; CASH is the customer every stored
    // row names.
    FormAppSeting->edCustDefault->setText("CASH");
    FormAppSeting->cbxAuto1JualItem->setChecked(false);
    FormAppSeting->cbxKontrolStok->setChecked(false);
    FormAppSeting->cbxCetakStrukBayar->setChecked(false);
    FormAppSeting->cbxCetakSuratJalan->setChecked(false);
    FormAppSeting->cbxBukaLaciUang->setChecked(false);
    // The note is set with bare line feeds; receiptNoteLinesAndSkippedLines expects it stored with
    // carriage return and line feed pairs.
    FormAppSeting->memoNoteStrukBayar->setPlainText("TERIMA KASIH\nBARANG TIDAK DAPAT DITUKAR\n");
    FormPenjualan->Show();
    // Records are cleared after the counter shows, so messages() and the dialog records hold only
    // what the test itself causes.
    Dialogs::Script::clearRecords();
}

// The worked sale: 10,000 x 2 less 10 % costing 7,000, a service of 5,000, extra discount 1,000.
void workedSale()
{
    // Bill traced: 10,000 x 2 = 20,000, less 10 % = 18,000, plus 5,000 for J1 = 23,000, less the
    // 1,000 extra discount = 22,000; the cost is 7,000 x 2 = 14,000, the J1 line costing 0.
    counterLine("A1", 2);
    counterLine("J1", 1);
    // Setting the text alone does not recount; the key-up handler is called by hand so the grand
    // total takes the extra discount.
    FormPenjualan->edTambahanDiskon->setText("1000");
    FormPenjualan->edTambahanDiskonKeyUp(0);
}

// Pays through the payment window: type chosen, amount typed, accepted and confirmed.
void pay(const QString &type, const QString &amount, bool confirm = true)
{
    // The handler runs when FormBayar is shown modally, which happens inside bbtnBayarClick below,
    // so it must be registered before that call.
    Dialogs::Script::onModal("FormBayar", [=](KForm *) {
        // Any type other than BANK or TERMIN picks the cash button, so TUNAI pays in cash.
        QRadioButton *r = type == "BANK" ? FormBayar->rbtnBANK : type == "TERMIN" ? FormBayar->rbtnKredit : FormBayar->rbtnCASH;
        r->click();
        // The field opens holding "0"; clearing it first keeps the typed amount from being added
        // onto that zero.
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, amount);
        // The answer is queued before F8 so the confirmation F8 raises finds it; with confirm
        // false nothing is stored.
        Dialogs::Script::answer(confirm);
        QTest::keyClick(FormBayar->edBayar, Qt::Key_F8);
    });
    FormPenjualan->bbtnBayarClick();
}

// The eight tables a stored sale writes; storedRows and failureAtAnyStepLeavesNothing both go by
// this list, so a table added to the save must be added here for either to notice it.
const QStringList saleTables = {"transact_hdr", "transact_item", "transact_strknote", "danaku", "pengiriman",
                                "journal_hdr", "journal_itm", "transact_sales"};

// Adds up the row count of every sale table; 0 means nothing of a sale was written, and the full
// credit sale with delivery in failureAtAnyStepLeavesNothing gives 15.
int storedRows()
{
    int n = 0;
    for (const QString &t : saleTables)
        n += scalar("select count(*) from " + t).toInt();
    return n;
}

} // namespace

// Apart from the two SaleSums checks, each test builds its own Workspace, seeds the goods, opens
// the counter and drives the modal payment window; the data-driven tests take one row per case
// from their _data companion.
class TestBayar : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function so the next one starts a fresh program instead of inheriting
    // forms, records or an open sale.
    void cleanup() { stopProgram(); }

    void lineDiscountsRoundEachLineHalfToEven_data();
    void lineDiscountsRoundEachLineHalfToEven();
    void debtIsTheRoundedDifference_data();
    void debtIsTheRoundedDifference();
    void storedSale_data();
    void storedSale();
    void receiptNoteLinesAndSkippedLines();
    void twoSalesInARow();
    void shipmentNumberCountedAgainAtSave();
    void saleNumberCountedAgainAtSave();
    void otherStationWritingKeepsTheSaleForARetry();
    void paymentRefusals_data();
    void paymentRefusals();
    void confirmationAnsweredNoWritesNothing();
    void clearedAmountWithF8DoesNothing();
    void amountKeepsOnlyDigitsAndMinus_data();
    void amountKeepsOnlyDigitsAndMinus();
    void amountTypedOverItsZero_data();
    void amountTypedOverItsZero();
    void changeInSightUntilTheNextSale_data();
    void changeInSightUntilTheNextSale();
    void confirmationLeavesTheChangeInSight();
    void failureAtAnyStepLeavesNothing_data();
    void failureAtAnyStepLeavesNothing();
    void printerFailureAfterCommitStillEndsTheSale();
    void noPrinterOneNotePerSale();
    void afterSaveOrder();
    void chosenSaleDayDatesTheSale();
};

void TestBayar::lineDiscountsRoundEachLineHalfToEven_data()
{
    // lines as price x qty at discount %, then L
    QTest::addColumn<QList<QList<double>>>("lines");
    QTest::addColumn<double>("expected");
    // 5 x 1 at 50 % is 2.5, which half-to-even rounding takes down to 2, while 7 at 50 % is 3.5
    // and goes up to 4.
    QTest::newRow("2.5 rounds to 2") << QList<QList<double>>{{5, 1, 50}} << 2.0;
    QTest::newRow("3.5 rounds to 4") << QList<QList<double>>{{7, 1, 50}} << 4.0;
    // Rounded line by line, the two lines give 2 + 4 = 6.
    QTest::newRow("each line by itself") << QList<QList<double>>{{5, 1, 50}, {7, 1, 50}} << 6.0;
    // 10,000 x 2 at 10 % is 2,000 and the 5,000 line has none, so the line discounts are 2,000,
    // without the counter's 1,000 extra discount.
    QTest::newRow("worked example") << QList<QList<double>>{{10000, 2, 10}, {5000, 1, 0}} << 2000.0;
    // 3,333 at 10 % is 333.3, counted as 333, while the bill of 2,999.7 keeps its cents.
    QTest::newRow("unrounded subtotal") << QList<QList<double>>{{3333, 1, 10}} << 333.0;
}

void TestBayar::lineDiscountsRoundEachLineHalfToEven()
{
    QFETCH(QList<QList<double>>, lines);
    QFETCH(double, expected);
    SaleInput in;
    // An extra discount of 1 makes total discounts differ from line discounts by exactly one, so
    // the last check proves the extra is added once on top of the rounded lines.
    in.extraDiscount = 1;
    for (const auto &l : lines) {
        SaleLine s;
        s.price = l[0];
        s.qty = qint64(l[1]);
        s.discount = int(l[2]);
        s.kind = "1";
        in.lines << s;
    }
    // SaleSums is called without the counter, so these checks test the sums alone.
    const SaleTotals t = SaleSums(in);
    QCOMPARE(t.lineDiscounts, expected);
    QCOMPARE(t.discounts, expected + 1);
}

void TestBayar::debtIsTheRoundedDifference_data()
{
    // bill, down payment, debt
    QTest::addColumn<double>("bill");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("debt");
    QTest::newRow("whole amounts") << 22000.0 << 5000.0 << 17000.0;
    QTest::newRow("no down payment") << 22000.0 << 0.0 << 22000.0;
    // 2,999.7 with nothing paid rounds up to 3,000.
    QTest::newRow("fraction rounds up") << 2999.7 << 0.0 << 3000.0;
    // Unlike the line discounts, the debt rounds a half away from zero: 1,000.5 becomes 1,001, not
    // 1,000.
    QTest::newRow("half rounds away from zero") << 1000.5 << 0.0 << 1001.0;
    // 2,999.2 less 1,000 is 1,999.2, rounded down to 1,999.
    QTest::newRow("fraction rounds down") << 2999.2 << 1000.0 << 1999.0;
}

void TestBayar::debtIsTheRoundedDifference()
{
    QFETCH(double, bill);
    QFETCH(double, paid);
    QFETCH(double, debt);
    SaleInput in;
    in.type = "TERMIN";
    in.bill = bill;
    in.paid = paid;
    QCOMPARE(SaleSums(in).debt, debt);
    // The same bill and payment under TUNAI give no debt at all, whatever is left unpaid.
    in.type = "TUNAI";
    QCOMPARE(SaleSums(in).debt, 0.0);
}

void TestBayar::storedSale_data()
{
    // payment type, amount typed, the lines (the worked sale, services only, or a bill with
    // cents), delivered; then every stored row as text
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<bool>("delivered");
    // tdiscount holds only the extra discount: 1,000 in the worked sale although its lines carry
    // 2,000 more.
    QTest::addColumn<QString>("header");   // tdiscount|tpayment|tcredits|ttype|tnotes
    QTest::addColumn<QStringList>("fund"); // dananame|ttype|debet|kredit|notes|contactid|trxid
    QTest::addColumn<QString>("notes");    // jog_notes
    QTest::addColumn<QStringList>("journal"); // itm_no|acc_no|debits|credits
    const QStringList tail = {"5|1140|0|14000", "4|6110|14000|0"};
    // Cash of 25,000 on 22,000: tpayment keeps the 25,000 typed, but the fund row and first
    // journal line take the 22,000 bill; 4310 takes both discounts, 3,000, 4110 the 20,000 of A1,
    // 4210 the 5,000 of J1, and 6110 and 1140 the 14,000 cost, so debits and credits both total
    // 39,000.
    QTest::newRow("cash") << "TUNAI" << "25000" << "worked" << false << "1000|25000|0|TUNAI|BAYAR"
                          << QStringList{"KAS MASUK|KAS|22000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                          << "PENDAPATAN/PENJUALAN TUNAI BAYAR"
                          << QStringList{"1|1110|22000|0", "2|4310|3000|0", "3|4110|0|20000", "4|4210|0|5000",
                                         "5|6110|14000|0", "6|1140|0|14000"};
    // A 5,000 down payment on 22,000 leaves 17,000 in tcredits and as a 1130 debit beside 5,000 on
    // 1110, which makes seven journal lines.
    QTest::newRow("credit with down payment") << "TERMIN" << "5000" << "worked" << false << "1000|5000|17000|TERMIN|BAYAR"
                                              << QStringList{"KAS MASUK|KAS|5000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                                              << "PENDAPATAN/PENJUALAN TERMIN/KREDIT BAYAR"
                                              << QStringList{"1|1110|5000|0", "2|1130|17000|0", "3|4310|3000|0",
                                                             "4|4110|0|20000", "5|4210|0|5000", "6|6110|14000|0",
                                                             "7|1140|0|14000"};
    // With nothing paid no fund row is written, and the whole 22,000 goes to 1130.
    QTest::newRow("credit without down payment") << "TERMIN" << "0" << "worked" << false << "1000|0|22000|TERMIN|BAYAR"
                                                 << QStringList{} << "PENDAPATAN/PENJUALAN TERMIN/KREDIT BAYAR"
                                                 << QStringList{"1|1130|22000|0", "2|4310|3000|0", "3|4110|0|20000",
                                                                "4|4210|0|5000", "5|6110|14000|0", "6|1140|0|14000"};
    // Bank puts the money on 1120 with a BANK MASUK fund row, yet the journal note reads the same
    // as for cash.
    QTest::newRow("bank") << "BANK" << "22000" << "worked" << false << "1000|22000|0|BANK|BAYAR"
                          << QStringList{"BANK MASUK|BANK|22000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                          << "PENDAPATAN/PENJUALAN TUNAI BAYAR"
                          << QStringList{"1|1120|22000|0", "2|4310|3000|0", "3|4110|0|20000", "4|4210|0|5000",
                                         "5|6110|14000|0", "6|1140|0|14000"};
    // J1 x 2 = 10,000 with no goods: the note drops PENJUALAN, no 4310 or 4110 line is written,
    // and the cost lines are still stored at 0.
    QTest::newRow("services only") << "TUNAI" << "10000" << "services" << false << "0|10000|0|TUNAI|BAYAR"
                                   << QStringList{"KAS MASUK|KAS|10000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                                   << "PENDAPATAN TUNAI BAYAR"
                                   << QStringList{"1|1110|10000|0", "2|4210|0|10000", "3|6110|0|0", "4|1140|0|0"};
    // Bill 2,999.7 less 1,000 down: the change shows -2,000, so the debt is 2,000 in the
    // header and on the receivables line alike; the line discount 333.3 counts 333.
    QTest::newRow("credit, bill with cents") << "TERMIN" << "1000" << "cents" << false << "0|1000|2000|TERMIN|BAYAR"
                                             << QStringList{"KAS MASUK|KAS|1000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                                             << "PENJUALAN TERMIN/KREDIT BAYAR"
                                             << QStringList{"1|1110|1000|0", "2|1130|2000|0", "3|4310|333|0", "4|4110|0|3333",
                                                            "5|6110|2000|0", "6|1140|0|2000"};
    // Delivery changes no header, fund or journal row; it only adds the pengiriman row checked
    // further down.
    QTest::newRow("delivered") << "TUNAI" << "22000" << "worked" << true << "1000|22000|0|TUNAI|BAYAR"
                               << QStringList{"KAS MASUK|KAS|22000|0|Penjualan No.01J0000001|CASH|01J0000001"}
                               << "PENDAPATAN/PENJUALAN TUNAI BAYAR"
                               << QStringList{"1|1110|22000|0", "2|4310|3000|0", "3|4110|0|20000", "4|4210|0|5000",
                                              "5|6110|14000|0", "6|1140|0|14000"};
}

void TestBayar::storedSale()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, sale);
    QFETCH(bool, delivered);
    QFETCH(QString, header);
    QFETCH(QStringList, fund);
    QFETCH(QString, notes);
    QFETCH(QStringList, journal);
    // Each row starts from a fresh workspace, so the expected rows can name the first sale,
    // journal and shipment numbers.
    Workspace ws;
    seed();
    openCounter(ws);
    if (sale == "services")
        counterLine("J1", 2);
    else if (sale == "cents")
        counterLine("S3", 1);
    else
        workedSale();
    // The salesperson goes only to transact_sales, with an empty salesnotes.
    FormPenjualan->edSales->setText("ANI");
    if (delivered) {
        FormPenjualan->cbxKirimBarang->setChecked(true);
        typeInto(FormPenjualan->edAlamatKirim, "JL. MAWAR 5");
        typeInto(FormPenjualan->edTelpKirim, "0812-555");
        typeInto(FormPenjualan->edKetKirim, "SORE");
    }
    Dialogs::Script::onModal("FormBayar", [=](KForm *) {
        QRadioButton *r = type == "BANK" ? FormBayar->rbtnBANK : type == "TERMIN" ? FormBayar->rbtnKredit : FormBayar->rbtnCASH;
        r->click();
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, amount);
        // The note typed here, BAYAR, ends both tnotes and the journal note.
        QTest::keyClicks(FormBayar->ednotes, "BAYAR");
        Dialogs::Script::answer(true);
        // This test accepts with the button, while pay() accepts with F8, so both ways of saving
        // are driven.
        FormBayar->bbtnBayar->click();
    });
    FormPenjualan->bbtnBayarClick();

    QCOMPARE(table("select tdiscount, tpayment, tcredits, ttype, tnotes from transact_hdr"), QStringList{header});
    QCOMPARE(table("select tnumber, operator, tcust, status from transact_hdr"), QStringList{"01J0000001|KASIR|CASH|"});
    // Without a chosen day the header is dated today; chosenSaleDayDatesTheSale covers a chosen
    // one.
    QCOMPARE(scalar("select date(tdate) from transact_hdr").toString(), QDate::currentDate().toString(Qt::ISODate));
    // Item rows are numbered from 1 in grid order; pricehpp comes from the seeded stock, 0 for J1.
    const QMap<QString, QStringList> items = {{"worked", {"1|A1|2|10000|10|||7000", "2|J1|1|5000|0|||0"}},
                                              {"services", {"1|J1|2|5000|0|||0"}},
                                              {"cents", {"1|S3|1|3333|10|||2000"}}};
    QCOMPARE(table("select itemno, goodsid, qty, price, discount, notes, status, pricehpp from transact_item order by itemno"),
             items.value(sale));
    QCOMPARE(table("select dananame, ttype, debet, kredit, notes, contactid, trxid from danaku"), fund);
    // The journal header carries the sale number as docref_no and the first journal number,
    // 00000000001, which the item query below filters on.
    QCOMPARE(table("select jog_notes, jog_cat_id, contact_id, docref_no, usr_id, pstatus, pusr_id, jog_no from journal_hdr"),
             QStringList{notes + "|GEN|CASH|01J0000001|KASIR|OK|KASIR|00000000001"});
    QCOMPARE(scalar("select date(jog_date) from journal_hdr").toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(table("select itm_no, acc_no, debits, credits from journal_itm where jog_no='00000000001' order by itm_no"), journal);
    QCOMPARE(table("select tnumber, salesid, salesnotes from transact_sales"), QStringList{"01J0000001|ANI|"});
    // quote() tells an empty string from NULL, so status, nomobil and namasupir must be stored as
    // empty strings.
    QCOMPARE(table("select nokirim, tnumber, date(tdate), namakirim, alamatkirim, telpkirim, ketkirim, "
                   "quote(status), quote(nomobil), quote(namasupir) from pengiriman"),
             delivered ? QStringList{"01K0000001|01J0000001|" + QDate::currentDate().toString(Qt::ISODate)
                                     + "|CASH CASH SALE|JL. MAWAR 5|0812-555|SORE|''|''|''"}
                       : QStringList{});
    // Exactly one message: the success notice, with a carriage return and line feed between its
    // sentences.
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
    QVERIFY(!FormBayar->isVisible());
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QStringLiteral("01J0000001"));
    // integrityCheck runs last to confirm the database file is sound after the write.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestBayar::receiptNoteLinesAndSkippedLines()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    counterLine("J1", 1);
    // Line 2 read again as an unknown code: no description, so it is not stored.
    FormPenjualan->sgridData->setCurrentCell(2, P::colKode);
    // Setting the code and sending Return is how a line is read; an unknown code leaves the name
    // empty.
    FormPenjualan->setCell(2, P::colKode, "NOPE");
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    QCOMPARE(FormPenjualan->cell(2, P::colNama), QString());
    // The cursor moves past the rejected line so the next J1 goes to the following row.
    FormPenjualan->sgridData->setCurrentCell(3, P::colKode);
    counterLine("J1", 1);
    pay("TUNAI", "14000");
    // Item numbers keep the grid row, so 1 and 3 are stored with no 2.
    QCOMPARE(table("select itemno, goodsid from transact_item order by itemno"), (QStringList{"1|A1", "3|J1"}));
    QCOMPARE(scalar("select noteinfo from transact_strknote").toString(),
             QStringLiteral("TERIMA KASIH\r\nBARANG TIDAK DAPAT DITUKAR\r\n"));
}

void TestBayar::twoSalesInARow()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    // A1 x 1 at 10 % off is 9,000, paid exactly.
    pay("TUNAI", "9000");
    // After a save the counter moves to the next number, a grid of two rows and a total of 0.
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormPenjualan->sgridData->rowCount(), 2);
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("0"));
    // J1 x 3 = 15,000, paid by bank.
    counterLine("J1", 3);
    pay("BANK", "15000");
    QCOMPARE(table("select tnumber from transact_hdr order by tnumber"), (QStringList{"01J0000001", "01J0000002"}));
    // Each sale gets its own journal number, in the same order as the sale numbers.
    QCOMPARE(table("select jog_no, docref_no from journal_hdr order by jog_no"),
             (QStringList{"00000000001|01J0000001", "00000000002|01J0000002"}));
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000003"));
    // F8 in the amount asks once per payment.
    int asked = 0;
    for (const auto &r : Dialogs::Script::records())
        asked += r.caption == QLatin1String("Konfirmasi Bayar");
    QCOMPARE(asked, 2);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestBayar::shipmentNumberCountedAgainAtSave()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    FormPenjualan->cbxKirimBarang->setChecked(true);
    // Ticking delivery shows the next shipment number at once, in its field and in the box's
    // caption.
    QCOMPARE(FormPenjualan->edNoPengiriman->text(), QStringLiteral("01K0000001"));
    QCOMPARE(FormPenjualan->cbxKirimBarang->text(), QStringLiteral("Terbitkan Surat Jalan Pengiriman (01K0000001)"));
    // A shipment stored meanwhile by another window takes the number shown.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into pengiriman (nokirim, tnumber, tdate) values (?, ?, ?)",
                          {"01K0000001", "LAIN", QDateTime::currentDateTime()});
        g.commit();
    }));
    pay("TUNAI", "9000");
    // The save counts the number again rather than keeping the one shown, so the sale's shipment
    // takes 01K0000002 and the save succeeds.
    QCOMPARE(table("select nokirim from pengiriman where tnumber='01J0000001'"), QStringList{"01K0000002"});
    // Exactly one header: the sale stored once, beside the other window's shipment, which has
    // none.
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 1);
}

// Another station with the same prefix stored a sale after this one began: the number shown
// is taken, and the save stores (and shows) the next one instead of failing on the key.
void TestBayar::saleNumberCountedAgainAtSave()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000001"));
    // Written straight into the file, past the counter, with the number the counter shows.
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype) values ('01J0000001', '2026-01-01', 'LAIN', 'TUNAI')");
    pay("TUNAI", "9000");
    QVERIFY2(messages().size() == 1 && messages().first().startsWith("Informasi|Transaksi berhasil disimpan"),
             qPrintable(messages().join('\n')));
    QCOMPARE(table("select tnumber, operator from transact_hdr order by tnumber"),
             (QStringList{"01J0000001|LAIN", "01J0000002|KASIR"}));
    // Rows under '0000000000' are left out, so only rows carrying a real sale number are compared.
    QCOMPARE(table("select distinct tnumber from transact_item where tnumber<>'0000000000'"), QStringList{"01J0000002"});
    QCOMPARE(table("select docref_no from journal_hdr"), QStringList{"01J0000002"});
    QCOMPARE(table("select trxid from danaku"), QStringList{"01J0000002"});
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000003"));
}

// Another station holds the write lock longer than the busy wait: the cashier is told in
// Indonesian, nothing is stored, and the sale stays on screen to pay again.
void TestBayar::otherStationWritingKeepsTheSaleForARetry()
{
    Workspace ws;
    seed();
    openCounter(ws);
    // The busy wait is shortened from the 5000 restored below, so the lock held by the other
    // connection outlasts it quickly.
    SqliteDb::setBusyWait(200);
    // A second connection to the same database file stands for the other station.
    SqliteDb other;
    other.open(ws.workFile("kuvo.sdb"));
    workedSale();
    // BEGIN IMMEDIATE takes the write lock at once; the insert keeps it held until the COMMIT
    // further down.
    other.exec("BEGIN IMMEDIATE");
    other.exec("insert into goodsunt values ('A1', 'DUS', 12)");
    bool stayed = false;
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        FormBayar->rbtnCASH->click();
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, "25000");
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
        // Read before hiding: the window still showing means the failed save left the cashier in
        // it.
        stayed = FormBayar->isVisible();
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    // Restored before any check, since a failing QVERIFY returns from the test and would leave the
    // short wait for the tests after it.
    SqliteDb::setBusyWait(5000);
    QVERIFY(stayed);
    QCOMPARE(messages(), QStringList{"Peringatan|Database sedang dipakai stasiun lain. Data belum tersimpan, silahkan coba lagi."});
    // The lock is released before the retry, which then stores the sale under the same number.
    other.exec("COMMIT");
    QCOMPARE(storedRows(), 0);
    // The sale is still on the counter at 22,000 and no last receipt is shown.
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("22000"));
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QString());
    pay("TUNAI", "25000");
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QStringLiteral("01J0000001"));
    QCOMPARE(scalar("select count(*) from transact_item where tnumber='01J0000001'").toInt(), 2);
}

void TestBayar::paymentRefusals_data()
{
    // type, bill (plain), amount typed (none: never typed), then the warning ('' = accepted)
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("warning");
    // Two refusals go opposite ways: credit must stay below the bill, cash and bank must reach it.
    const QString smaller = "Silahkan masukkan nilai bayar lebih kecil dari nilai tagihan";
    const QString larger = "Silahkan masukkan nilai bayar lebih besar atau sama dengan nilai tagihan";
    QTest::newRow("cash equal to the bill") << "TUNAI" << "9000" << "";
    QTest::newRow("cash with change") << "TUNAI" << "10000" << "";
    QTest::newRow("cash below the bill") << "TUNAI" << "8999" << larger;
    QTest::newRow("bank below the bill") << "BANK" << "5000" << larger;
    // An amount never typed is refused under credit although the field shows "0", while typing 0
    // is accepted as a sale with no down payment.
    QTest::newRow("credit never typed") << "TERMIN" << "" << smaller;
    QTest::newRow("credit of 0") << "TERMIN" << "0" << "";
    // The bill is 9,000 (A1 x 1 at 10 % off), so credit of exactly 9,000 is refused like any
    // amount above it.
    QTest::newRow("credit equal to the bill") << "TERMIN" << "9000" << smaller;
    QTest::newRow("credit above the bill") << "TERMIN" << "12000" << smaller;
    // A negative amount gets its own warning under credit and cash alike.
    QTest::newRow("negative down payment") << "TERMIN" << "-5000" << "Nilai bayar tidak boleh lebih kecil dari 0";
    QTest::newRow("negative cash") << "TUNAI" << "-1" << "Nilai bayar tidak boleh lebih kecil dari 0";
}

void TestBayar::paymentRefusals()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, warning);
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    bool stayed = false;
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        QRadioButton *r = type == "BANK" ? FormBayar->rbtnBANK : type == "TERMIN" ? FormBayar->rbtnKredit : FormBayar->rbtnCASH;
        r->click();
        // Whatever type is chosen, the field holds "0" before any key.
        QCOMPARE(FormBayar->edBayar->text(), QStringLiteral("0"));
        if (!amount.isEmpty()) {
            FormBayar->edBayar->clear();
            QTest::keyClicks(FormBayar->edBayar, amount);
        }
        // Only accepted cases queue a yes; a refused case expects its single Warning and no stored
        // row.
        if (warning.isEmpty())
            Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
        stayed = FormBayar->isVisible();
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    if (warning.isEmpty()) {
        QVERIFY(!stayed);
        // An accepted payment stores exactly one header and ends with the Informasi notice.
        QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 1);
        QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Informasi"));
    } else {
        QVERIFY(stayed);
        QCOMPARE(messages(), QStringList{"Warning|" + warning});
        QCOMPARE(storedRows(), 0);
    }
}

void TestBayar::confirmationAnsweredNoWritesNothing()
{
    Workspace ws;
    seed();
    openCounter(ws);
    workedSale();
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, "100000");
        // 100,000 on the 22,000 bill shows 78,000 change; the view and the change use thousands
        // separators while edBayar keeps plain digits.
        QCOMPARE(FormBayar->edBayarView->text(), QStringLiteral("100,000"));
        QCOMPARE(FormBayar->edKembali->text(), QStringLiteral("78,000"));
        QCOMPARE(FormBayar->edTotal->text(), QStringLiteral("22,000"));
        // Answering no leaves the window open with the amount as typed.
        Dialogs::Script::answer(false);
        FormBayar->bbtnBayar->click();
        QVERIFY(FormBayar->isVisible());
        QCOMPARE(FormBayar->edBayar->text(), QStringLiteral("100000"));
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    const auto q = Dialogs::Script::records();
    QCOMPARE(q.last().caption, QStringLiteral("Konfirmasi Bayar"));
    // The question names the sale number and the date exactly as the counter's date field shows
    // it.
    QCOMPARE(q.last().text, "Transaksi yang sudah dibayar tidak dapat dibatalkan dan diubah. Siap melakukan penerimaan "
                            "pembayaran TRX No. 01J0000001 Tertanggal " + FormPenjualan->edtdate->text() + " ?");
    QCOMPARE(storedRows(), 0);
    // The sale keeps its number and total, ready to be paid again.
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000001"));
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("22000"));
}

void TestBayar::clearedAmountWithF8DoesNothing()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        QTest::keyClicks(FormBayar->edBayar, "5");
        // Typing over the opening "0" gives 5, so the change is 5 - 9,000 = -8,995.
        QCOMPARE(FormBayar->edKembali->text(), QStringLiteral("-8,995"));
        FormBayar->edBayar->clear();
        // F8 with an empty amount puts "0" back and zeroes the change without asking anything.
        QTest::keyClick(FormBayar->edBayar, Qt::Key_F8);
        QCOMPARE(FormBayar->edBayar->text(), QStringLiteral("0"));
        QCOMPARE(FormBayar->edKembali->text(), QStringLiteral("0"));
        QVERIFY(FormBayar->isVisible());
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    // The last record is the payment window itself, so neither a confirmation nor a message came
    // after F8.
    QVERIFY(Dialogs::Script::records().last().kind == QLatin1String("modal"));
    QCOMPARE(storedRows(), 0);
}

void TestBayar::amountKeepsOnlyDigitsAndMinus_data()
{
    // characters typed one by one into the amount (0x7f: Delete, acting on the character after
    // the cursor, which stands before the last one), then the amount left
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters and separators dropped") << "1a2.,3" << "123";
    QTest::newRow("minus kept") << "-5" << "-5";
    QTest::newRow("digits of another script dropped") << QString::fromUtf8("4\u0663\u06f55") << "45";
    QTest::newRow("delete removes a character") << QString("789") + QChar(0x7f) << "78";
}

void TestBayar::amountKeepsOnlyDigitsAndMinus()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    QString amount;
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        FormBayar->edBayar->clear();
        for (QChar c : typed) {
            // Each character goes in as the event's text with key code 0, so the field judges the
            // text alone; only 0x7f becomes Qt::Key_Delete.
            const int key = c.unicode() == 0x7f ? int(Qt::Key_Delete) : 0;
            if (key)
                FormBayar->edBayar->setCursorPosition(FormBayar->edBayar->text().size() - 1);
            // Press and release are sent straight to the field, so characters with no key of their
            // own reach it too.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(FormBayar->edBayar, &press);
            QApplication::sendEvent(FormBayar->edBayar, &release);
        }
        amount = FormBayar->edBayar->text();
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    QCOMPARE(amount, expected);
    // The window was hidden without paying, so nothing is stored.
    QCOMPARE(storedRows(), 0);
}

void TestBayar::amountTypedOverItsZero_data()
{
    // keys that bring the cashier to the amount once the window shows; typing over its "0"
    // gives the amount typed, not "0" and the amount
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("as the window opens") << QStringList{};
    QTest::newRow("back from the note") << QStringList{"Shift+Tab", "Tab"};
    QTest::newRow("after clearing it") << QStringList{"Backspace"};
}

void TestBayar::amountTypedOverItsZero()
{
    QFETCH(QStringList, keys);
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    QString amount, change;
    Dialogs::Script::onModal("FormBayar", [&](KForm *f) {
        // activate gives the window focus first so the keys go where a cashier's would.
        activate(f);
        pressKeys(keys);
        // Whatever keys came before, 250,000 must replace the 0: change 250,000 - 9,000 = 241,000.
        pressKeys({"type:250000"});
        amount = FormBayar->edBayar->text();
        change = FormBayar->edKembali->text();
        f->hide();
    });
    FormPenjualan->bbtnBayarClick();
    QCOMPARE(amount, QStringLiteral("250000"));
    QCOMPARE(change, QStringLiteral("241,000"));
}

void TestBayar::changeInSightUntilTheNextSale_data()
{
    // the worked sale (bill 22,000) paid by type and amount; what the counter shows of it after
    // the save
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    // 25,000 - 22,000 = 3,000 change.
    QTest::newRow("cash with change") << "TUNAI" << "25000" << "Kembali (01J0000001) : 3,000";
    QTest::newRow("bank, exact") << "BANK" << "22000" << "Kembali (01J0000001) : 0";
    // Under credit the label reads Hutang and shows 5,000 - 22,000 = -17,000.
    QTest::newRow("credit with down payment") << "TERMIN" << "5000" << "Hutang (01J0000001) : -17,000";
}

void TestBayar::changeInSightUntilTheNextSale()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    Workspace ws;
    seed();
    openCounter(ws);
    workedSale();
    pay(type, amount);
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormPenjualan->lbKembaliTerakhir->text(), shown);
    // The label stays on the counter after the payment window closes.
    QVERIFY(FormPenjualan->lbKembaliTerakhir->isVisible());
    // The next sale begins with its first code: that change has been handed out.
    counterLine("J1", 1);
    QCOMPARE(FormPenjualan->lbKembaliTerakhir->text(), QString());
}

// The confirmation as a real question box over the payment window: the change stays outside
// it, allowing for the title bar and borders a desktop adds.
void TestBayar::confirmationLeavesTheChangeInSight()
{
    Workspace ws;
    seed();
    openCounter(ws);
    workedSale();
    QRect box, change;
    QString question;
    Dialogs::Script::onModal("FormBayar", [&](KForm *f) {
        typeInto(FormBayar->edBayar, "25000");
        // A zero timer fires only once the question box's own event loop runs, so the box can be
        // measured and closed from inside it.
        QTimer::singleShot(0, [&] {
            QWidget *b = QApplication::activeModalWidget();
            QVERIFY(b);
            question = b->windowTitle();
            // geometry() leaves out the window frame, so the box is widened by 4 on each side and
            // 30 on top before comparing.
            box = b->geometry().marginsAdded(QMargins(4, 30, 4, 4));
            // The change field's rectangle in screen coordinates, comparable with the box's.
            change = QRect(FormBayar->edKembali->mapToGlobal(QPoint(0, 0)), FormBayar->edKembali->size());
            // Escape closes the box without a yes, so nothing is stored.
            QTest::keyClick(b, Qt::Key_Escape);
        });
        // Scripting is switched off so bbtnBayarClick raises a real box, and switched on again
        // before the window is hidden.
        Dialogs::Script::disable();
        FormBayar->bbtnBayarClick();
        Dialogs::Script::enable();
        f->hide();
    });
    FormPenjualan->bbtnBayarClick();
    QCOMPARE(question, QStringLiteral("Konfirmasi Bayar"));
    QVERIFY2(!box.intersects(change), qPrintable(QStringLiteral("box %1,%2 %3x%4, change at %5,%6")
                                                     .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                     .arg(change.x()).arg(change.y())));
    QCOMPARE(storedRows(), 0);
}

void TestBayar::failureAtAnyStepLeavesNothing_data()
{
    QTest::addColumn<QString>("table");
    for (const QString &t : saleTables)
        QTest::newRow(qPrintable(t)) << t;
}

void TestBayar::failureAtAnyStepLeavesNothing()
{
    QFETCH(QString, table);
    Workspace ws;
    seed();
    // The trigger aborts any insert into the chosen table with 'disk full', so each data row makes
    // the save fail at a different table.
    exec("create trigger fail_here before insert on " + table + " begin select raise(abort, 'disk full'); end");
    openCounter(ws);
    workedSale();
    // Delivery and a credit with 5,000 down make the sale write all eight tables, so every trigger
    // is reached.
    FormPenjualan->cbxKirimBarang->setChecked(true);
    bool stayed = false;
    Dialogs::Script::onModal("FormBayar", [&](KForm *) {
        FormBayar->rbtnKredit->click();
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, "5000");
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
        stayed = FormBayar->isVisible();
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    QVERIFY(stayed);
    const auto m = Dialogs::Script::lastMessage();
    QCOMPARE(m.caption, QStringLiteral("Error"));
    // The error shown carries the trigger's message.
    QVERIFY2(m.text.contains("disk full"), qPrintable(m.text));
    // Whichever table failed, the rows written before it are gone too.
    QCOMPARE(storedRows(), 0);
    // The sale is still on screen and can be paid once the fault is gone.
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000001"));
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("22000"));
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QString());
    // The trigger is dropped through dmKuvo under a WriteGuard, the same way the shipment test
    // writes.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "drop trigger fail_here");
        g.commit();
    }));
    pay("TERMIN", "5000");
    // 15 rows: a header, two items, the receipt note, one fund row, one shipment, one journal
    // header, seven journal lines and one sales row.
    QCOMPARE(storedRows(), 1 + 2 + 1 + 1 + 1 + 1 + 7 + 1);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestBayar::printerFailureAfterCommitStillEndsTheSale()
{
    Workspace ws;
    seed();
    // With "Struk" named in both lists, the drawer warning below shows it as unreachable.
    KPrinter::useCapture({"Struk"}, {"Struk"});
    openCounter(ws);
    // Only the drawer is on; receipts stay off from openCounter.
    FormAppSeting->cbxBukaLaciUang->setChecked(true);
    counterLine("A1", 1);
    pay("TUNAI", "9000");
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 1);
    const QStringList m = messages();
    // The drawer warning comes first and the success notice after it, the sale already stored.
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0], QStringLiteral("Peringatan|Laci uang tidak terbuka: printer \"Struk\" tidak dapat dihubungi."));
    QCOMPARE(m[1], QStringLiteral("Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."));
    QVERIFY(!FormBayar->isVisible());
    // The counter has moved on as after any save.
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(FormPenjualan->lbNotaTerakhir->text(), QStringLiteral("01J0000001"));
}

// A fresh machine without printers, receipts and the drawer on: one note says what did not
// happen and where to choose the printer; F6 says the same for the reprint.
void TestBayar::noPrinterOneNotePerSale()
{
    Workspace ws;
    seed();
    // An empty list means no printer is installed at all.
    KPrinter::useCapture({});
    openCounter(ws);
    FormAppSeting->cbxCetakStrukBayar->setChecked(true);
    FormAppSeting->cbxBukaLaciUang->setChecked(true);
    counterLine("A1", 1);
    pay("TUNAI", "9000");
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 1);
    // Both failures share one warning, joined by a line feed, ahead of the notice.
    QCOMPARE(messages(), (QStringList{"Peringatan|Struk tidak tercetak: printer struk belum dipilih di Seting Aplikasi.\n"
                                      "Laci uang tidak terbuka: tidak ada printer yang terpasang di komputer ini; pasang printer, "
                                      "lalu pilih di Seting Aplikasi.",
                                      "Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."}));
    Dialogs::Script::clearRecords();
    // With no receipt printer chosen, the reprint gives only the receipt half of the warning.
    FormPenjualan->FormKeyUp(FormPenjualan->edPelanggan, Qt::Key_F6);
    QCOMPARE(messages(), QStringList{"Peringatan|Struk tidak tercetak: printer struk belum dipilih di Seting Aplikasi."});
}

void TestBayar::afterSaveOrder()
{
    Workspace ws;
    seed();
    KPrinter::useCapture({"Struk"});
    openCounter(ws);
    // Struk becomes the only receipt printer, with raw mode on and the logo and cutter off.
    FormAppSeting->cbxPrinterStruk->clear();
    FormAppSeting->cbxPrinterStruk->addItem("Struk");
    FormAppSeting->cbxmodeCetakRAW->setChecked(true);
    FormAppSeting->cbxlogoCetak->setChecked(false);
    FormAppSeting->cbxAutoCutPrinter->setChecked(false);
    FormAppSeting->cbxCetakStrukBayar->setChecked(true);
    FormAppSeting->cbxCetakSuratJalan->setChecked(true);
    FormAppSeting->cbxBukaLaciUang->setChecked(true);
    counterLine("A1", 1);
    FormPenjualan->cbxKirimBarang->setChecked(true);
    typeInto(FormPenjualan->edAlamatKirim, "JL. MAWAR 5");
    typeInto(FormPenjualan->edTelpKirim, "0812-555");
    // Jobs from before the sale are dropped so the three checked below are the sale's.
    Printer().clearJobs();
    pay("TUNAI", "9000");
    // The receipt of the stored sale (raw), its delivery note (always drawn), the drawer pulse,
    // all on the receipt printer; then the notice.
    const QList<KPrintJob> jobs = Printer().jobs();
    QCOMPARE(jobs.size(), 3);
    for (const KPrintJob &j : jobs)
        QCOMPARE(j.printer, QStringLiteral("Struk"));
    QVERIFY(jobs[0].raw);
    QCOMPARE(jobs[0].title, QStringLiteral("Kuvo - NOTA 01J0000001"));
    // The raw receipt must hold the sale number line.
    QVERIFY(jobs[0].bytes.contains("\x1b\x21\x00NO.:01J0000001  "));
    QVERIFY(!jobs[1].raw);
    QCOMPARE(jobs[1].title, QStringLiteral("Kuvo - NOTA 01J0000001"));
    QStringList note;
    for (const KPrintedLine &l : jobs[1].lines)
        note << l.text;
    // Ten lines of the drawn note from its fifth on: shipment and sale numbers, today as
    // dd-MM-yyyy, then the address and phone typed above.
    QCOMPARE(note.mid(4, 10), (QStringList{"NOTA PENGIRIMAN BARANG", "NOMOR    : 01K0000001", "NO. TRX  : 01J0000001",
                                           "TGL.KIRIM: " + QDate::currentDate().toString("dd-MM-yyyy"), " ",
                                           "DIKIRIM KEPADA", "NAMA     : CASH CASH SALE", "ALAMAT   : JL. MAWAR 5",
                                           "TELEPON  : 0812-555", " "}));
    QVERIFY(jobs[2].raw);
    // The drawer job is exactly these five raw bytes.
    QCOMPARE(jobs[2].bytes, QByteArray("\x1b\x70\x00\x19\xfa", 5));
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
}

void TestBayar::chosenSaleDayDatesTheSale()
{
    Workspace ws;
    seed();
    openCounter(ws);
    counterLine("A1", 1);
    FormPenjualan->cbxKirimBarang->setChecked(true);
    // The queued date is what the date dialog returns on the next double-click.
    Dialogs::Script::answer(QDate(2026, 3, 14));
    FormPenjualan->edtdateDblClick();
    // The delivery date follows the sale date when that changes.
    QCOMPARE(FormPenjualan->edtdate->text(), QStringLiteral("3/14/2026"));
    QCOMPARE(FormPenjualan->edTglKirim->text(), FormPenjualan->edtdate->text());
    // The delivery day can then be set apart from the sale day.
    Dialogs::Script::answer(QDate(2026, 3, 16));
    FormPenjualan->edTglKirimDblClick();
    Dialogs::Script::answer(QVariant()); // cancelled: both days stay
    FormPenjualan->edtdateDblClick();
    pay("TUNAI", "9000");
    // The stored time is midnight of the chosen day, not the current time.
    QCOMPARE(table("select strftime('%Y-%m-%d %H:%M', tdate) from transact_hdr"), QStringList{"2026-03-14 00:00"});
    QCOMPARE(table("select date(jog_date) from journal_hdr"), QStringList{"2026-03-14"});
    QCOMPARE(table("select date(sdate) from danaku"), QStringList{"2026-03-14"});
    // Only the shipment takes the delivery day; header, journal and fund take the sale day.
    QCOMPARE(table("select date(tdate) from pengiriman"), QStringList{"2026-03-16"});
    // The next sale is dated now again.
    QCOMPARE(FormPenjualan->DialogTDate, QDate::currentDate());
}

QTEST_MAIN(TestBayar)
#include "test_bayar.moc"
