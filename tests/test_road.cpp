// The road of one sale through the whole program, as the shop lives it: a manager adds an item
// and its opening stock from the main menu, a cashier takes over, sells it at the counter, pays
// cash and gets the receipt; the books and the stock follow.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdate.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QRadioButton>
#include <QTableWidget>

using namespace KuvoTest;

class TestRoad : public QObject
{
    Q_OBJECT
private slots:
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup() { stopProgram(); }
    void oneSaleFromItemToReceiptAndBooks();
};

void TestRoad::oneSaleFromItemToReceiptAndBooks()
{
    Workspace ws;
    KPrinter::useCapture({QStringLiteral("STRUK"), QStringLiteral("LAPORAN")});
    startProgram(ws, QStringLiteral("MANAGER"));
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("MAN"));
    // The delivered settings: stock check and receipt printing on, sales to CASH; the manager
    // chooses the receipt printer first, as the shop's first steps say.
    QVERIFY(FormAppSeting->cbxKontrolStok->isChecked());
    QVERIFY(FormAppSeting->cbxCetakStrukBayar->isChecked());
    QCOMPARE(FormAppSeting->edCustDefault->text(), QStringLiteral("CASH"));
    FormAppSeting->cbxPrinterStruk->setCurrentIndex(FormAppSeting->cbxPrinterStruk->findText(QStringLiteral("STRUK")));

    // The manager adds an item from the item list.
    FormMain->MenuItemArtikel->trigger();
    QVERIFY(FormItemArtikel->isVisible());
    FormItemArtikel->MenuTambah->trigger();
    QVERIFY(FormItemArtikelUpdate->isVisible());
    FormItemArtikelUpdate->edgoodsid->setText(QStringLiteral("8991001"));
    FormItemArtikelUpdate->eddescription->setText(QStringLiteral("KOPI BUBUK 100G"));
    FormItemArtikelUpdate->edprice->setText(QStringLiteral("12500"));
    FormItemArtikelUpdate->eddiscount->setText(QStringLiteral("0"));
    FormItemArtikelUpdate->rbtnhppYA->click();
    FormItemArtikelUpdate->bbtnSimpan->click();
    QCOMPARE(scalar("select description from goods where goodsid='8991001'").toString(), QStringLiteral("KOPI BUBUK 100G"));
    FormItemArtikelUpdate->hide();
    FormItemArtikel->hide();

    // Its opening stock through "Perbarui Stok".
    FormMain->MenuTambahStok->trigger();
    auto *stok = FormItemArtikelUpdateStok;
    QVERIFY(stok->isVisible());
    stok->cbxStatus->setCurrentIndex(stok->cbxStatus->findText(QStringLiteral("STOK AWAL")));
    stok->cmbPakaiDana->setCurrentIndex(stok->cmbPakaiDana->findText(QStringLiteral("PERSEDIAAN")));
    stok->edgoodsid->setText(QStringLiteral("8991001"));
    stok->edgoodsidKeyUp(Qt::Key_Return);
    stok->edqty->setText(QStringLiteral("10"));
    stok->edmoneyval->setText(QStringLiteral("9000"));
    Dialogs::Script::answer(true);
    stok->bbtnSimpan->click();
    QCOMPARE(scalar("select sum(qty) from itemaddstock where goodsid='8991001'").toInt(), 10);
    stok->hide();

    // A cashier takes over the counter.
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [](KForm *) { login(QStringLiteral("KASIR")); });
    FormMain->FormKeyUp(Qt::Key_F4);
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("KAS"));
    QVERIFY(!FormMain->MenuSetingApp->isEnabled());
    FormMain->FormKeyUp(Qt::Key_F9);
    QVERIFY(FormPenjualan->isVisible());
    QCOMPARE(FormPenjualan->edtoperator->text(), QStringLiteral("KASIR"));
    const QString number = FormPenjualan->edtnumber->text();
    QCOMPARE(number, QStringLiteral("01J0000001"));

    // Two of the item, scanned and confirmed with Enter.
    QTableWidget *g = FormPenjualan->sgridData;
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colKode, QStringLiteral("8991001"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colJml, QStringLiteral("2"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    QCOMPARE(FormPenjualan->edGrandTotalView->text(), QStringLiteral("25,000"));

    // F8: cash 30,000, confirmed.
    scriptCashPayment(QStringLiteral("30000"));
    Printer().clearJobs();
    FormPenjualan->sgridDataKeyUp(Qt::Key_F8);

    QCOMPARE(Dialogs::Script::lastMessage().text,
             QStringLiteral("Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."));
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000002"));
    QCOMPARE(rows("select operator, ttype, tpayment, tcust from transact_hdr"),
             (QList<QVariantList>{{"KASIR", "TUNAI", 30000, "CASH"}}));
    QCOMPARE(scalar("select debet from danaku where trxid=?", {number}).toInt(), 25000);
    QCOMPARE(rows("select i.acc_no, i.debits, i.credits from journal_itm i join journal_hdr h on h.jog_no=i.jog_no "
                  "where h.docref_no=? order by i.itm_no", {number}),
             (QList<QVariantList>{{"1110", 25000, 0}, {"4110", 0, 25000}, {"6110", 18000, 0}, {"1140", 0, 18000}}));
    QCOMPARE(scalar("select (select sum(qty) from itemaddstock where goodsid='8991001') - "
                    "(select sum(qty) from transact_item where goodsid='8991001')").toInt(), 8);

    // The receipt went to the receipt printer with the sale on it.
    QVERIFY(!Printer().jobs().isEmpty());
    const KPrintJob job = Printer().jobs().first();
    QCOMPARE(job.printer, QStringLiteral("STRUK"));
    QStringList text;
    for (const auto &l : job.lines)
        text << l.text;
    QVERIFY2(text.join('\n').contains(QStringLiteral("KOPI BUBUK 100G")), qPrintable(text.join('\n')));
    QVERIFY2(text.join('\n').contains(number), qPrintable(text.join('\n')));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

QTEST_MAIN(TestRoad)
#include "test_road.moc"
