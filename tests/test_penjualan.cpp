// The counter driven as a cashier drives it: codes typed into the grid, Enter, quantities,
// the extra discount, the F-keys and the checks before payment.
#include "support/kuvotest.h"

#include "app/main.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

// Catalogue of the fixture: A1 product 10,000 less 10 % costing 7,000 with 100 in stock;
// S3 product 3,333 less 10 %; J1 a service; T1 with tiers 10/20/50 and a group price for
// MEMBER; T2 whose only tier has minimum 0; T3 with tiers only; K3 with 3 in stock; D5 a
// service whose 57 % discount leaves a subtotal that is not exact in binary.
void seed()
{
    // Goods rows are positional: code, name, price, discount percent, an empty value, then a flag
    // that is '0' only for the two rows the catalogue calls services (J1, D5). SabunMandiCair is
    // stored in mixed case so the lookup can be shown to ignore case.
    exec("insert into goods values ('A1','APEL',10000,10,'','1',0),('S3','SABUN',3333,10,'','1',0),"
         "('J1','JASA PASANG',5000,0,'','0',0),('T1','TELUR',1000,0,'','1',0),('T2','TAHU',1000,0,'','1',0),"
         "('T3','TEMPE',1000,0,'','1',0),('K3','KOPI',2000,0,'','1',0),('D5','DODOL',100,57,'','0',0),"
         "('SabunMandiCair','SABUN MANDI CAIR',1500,0,'','1',0)");
    // A1 has two stock rows: row 1 holds 100 at 6500 and row 2 holds 0 at 7000. The unit cost
    // comes from the highest-numbered row, so A1 lines carry 7000 even though that row holds no
    // stock. J1, D5 and SabunMandiCair get no rows, so their cost is 0.
    exec("insert into itemaddstock values (1,'A1',2460000.5,100,6500,'','X',''),(2,'A1',2460001.5,0,7000,'','X',''),"
         "(3,'K3',2460000.5,3,1500,'','X',''),(4,'T1',2460000.5,1000,500,'','X',''),(5,'S3',2460000.5,10,2000,'','X',''),"
         "(6,'T2',2460000.5,1000,500,'','X',''),(7,'T3',2460000.5,1000,500,'','X','')");
    // T1 tiers: from 10 at 900, from 20 at 800, from 50 at 700. A quantity of 25 meets the first
    // two tiers, and the higher minimum wins, giving 800. T2's tier has minimum 0, and T3 has a
    // single tier from 10.
    exec("insert into grosir values ('T1-01','T1',10,900),('T1-02','T1',20,800),('T1-03','T1',50,700),"
         "('T2-01','T2',0,1),('T3-01','T3',10,900)");
    // Group price 850 for T1, which applies only to customers whose group is MEMBER.
    exec("insert into addprice values ('T1','MEMBER',850)");
    // GRP belongs to group MEMBER and has a company name. BUDI has an empty company and group '-',
    // so his contact name stands in for the company.
    exec("insert into contacts values ('GRP','','','ANGGOTA','TOKO ANGGOTA','JL. MAWAR','','','0812','','MEMBER'),"
         "('BUDI','','','BUDI SANTOSO','','JL. MELATI 2','','','0813','','-')");
}

// The program started with a cashier at the counter and a fresh sale on screen.
void openCounter(const Workspace &ws, bool auto1 = true)
{
    // Logs in as KASIR, so the operator field must show that name before any sale is checked.
    startProgram(ws, "KASIR");
    QCOMPARE(FormPenjualan->edtoperator->text(), QStringLiteral("KASIR"));
    // The settings below are set before Show, so the sale on screen starts from them. Printing,
    // the delivery note and the drawer are off, so no test makes printer jobs unless it asks for
    // them.
    FormAppSeting->edCustDefault->setText("CASH");
    FormAppSeting->cbxAuto1JualItem->setChecked(auto1);
    FormAppSeting->cbxAutoCalcItemScanned->setChecked(true);
    FormAppSeting->cbxKontrolStok->setChecked(false);
    FormAppSeting->cbxCetakStrukBayar->setChecked(false);
    FormAppSeting->cbxCetakSuratJalan->setChecked(false);
    FormAppSeting->cbxBukaLaciUang->setChecked(false);
    FormPenjualan->Show();
    // Drops the dialogs recorded during start-up, so later counts of records see only what the
    // test itself caused.
    Dialogs::Script::clearRecords();
}

QTableWidget *grid() { return FormPenjualan->sgridData; }

// Keys reach the cell editor while it is open, else the grid, as the keyboard focus would.
QWidget *target()
{
    // The cell editor lives in the viewport as a QLineEdit. Only a visible one is taken, because
    // closed editors may linger as hidden children.
    for (QLineEdit *e : grid()->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return grid();
}

void press(int key)
{
    // target() is asked again for the release, because the press may open or close the cell editor
    // and the release must reach whatever holds the keys now.
    QTest::keyPress(target(), Qt::Key(key));
    QTest::keyRelease(target(), Qt::Key(key));
}

void type(const QString &text)
{
    // Each character looks up its target anew, so the first one can open the cell editor and the
    // rest land in it. Only Latin-1 characters are sent.
    for (QChar c : text)
        QTest::keyClick(target(), c.toLatin1());
}

// Types a code into the current cell and confirms it; a quantity, when given, is typed over
// the line's quantity and confirmed too.
void scan(const QString &code, const QString &qty = QString())
{
    type(code);
    press(Qt::Key_Return);
    if (qty.isEmpty())
        return;
    // With auto-add on, Enter on a code moves to the next line, so the line just read is one row
    // up. Example: the first code is read on row 1, the cursor moves to row 2, and the quantity
    // goes to row 1. With the cursor still on row 1, the line is row 1 itself.
    const int row = grid()->currentRow() > 1 && FormAppSeting->cbxAuto1JualItem->isChecked() ? grid()->currentRow() - 1
                                                                                           : grid()->currentRow();
    grid()->setCurrentCell(row, P::colJml);
    // The quantity cell is emptied first, so the typed digits replace its value instead of
    // following it.
    FormPenjualan->setCell(row, P::colJml, QString());
    type(qty);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // the note: on to the next line
}

// Reads what the form holds for the cell, which may be a raw value, not only the text shown.
QString cell(int r, int c) { return FormPenjualan->cell(r, c); }

QString messageLine()
{
    // A hidden label counts as no message, so text left in it from an earlier line is not
    // reported.
    return FormPenjualan->lbPesanNoItem->isVisible() ? FormPenjualan->lbPesanNoItem->text() : QString();
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Where the keyboard stands: "grid:<column>" in the sales grid (or a cell being typed in),
// else the field's name.
QString where()
{
    QWidget *w = focused();
    // A cell being typed in is a child of the grid, so ancestry is checked and not only the grid
    // itself.
    if (w && (w == grid() || grid()->isAncestorOf(w)))
        return QStringLiteral("grid:") + QString::number(grid()->currentColumn());
    return w ? w->objectName() : QStringLiteral("nothing");
}

} // namespace

// cleanup runs after every test function and every data row, so each row starts its own program in
// its own Workspace.
class TestPenjualan : public QObject
{
    Q_OBJECT
private slots:
    // Stops the program so that no form or setting carries over into the next row.
    void cleanup() { stopProgram(); }

    void newSaleNumbersAndDefaults();
    void lineEntry_data();
    void lineEntry();
    void stockCheck_data();
    void stockCheck();
    void rescan_data();
    void rescan();
    void keyFilterDropsRefusedCharacters();
    void deleteKeyEdits_data();
    void deleteKeyEdits();
    void totalsWithExtraDiscount();
    void changingCustomerEmptiesLines();
    void deleteLineMovesTheRestUp();
    void checksBeforePayment_data();
    void checksBeforePayment();
    void loginWindowReopenedClearsTheCashier();
    void cashDrawerPulse();
    void pickersGetTheirCallerTag();
    void keyboardWalksTheCounter_data();
    void keyboardWalksTheCounter();
    void creditDeliveredSaleByKeyboardAlone();
    void contactPickerGivesTheGridBack();
    void totalsStandStill_data();
    void totalsStandStill();
    void placement_data();
    void placement();
};

void TestPenjualan::newSaleNumbersAndDefaults()
{
    Workspace ws;
    openCounter(ws);
    // The first sale and the first delivery of an empty workspace both take sequence 1.
    QCOMPARE(FormPenjualan->edtnumber->text(), QStringLiteral("01J0000001"));
    QCOMPARE(FormPenjualan->edNoPengiriman->text(), QStringLiteral("01K0000001"));
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("CASH"));
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("CASH SALE"));
    QCOMPARE(FormPenjualan->edNamaKirim->text(), QStringLiteral("CASH CASH SALE"));
    // Row 0 holds the column titles and row 1 is the first, still empty, line, so an empty sale
    // has two rows.
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(cell(0, P::colKode), QStringLiteral("Kode"));
    QCOMPARE(grid()->currentRow(), 1);
    QVERIFY(FormPenjualan->rbtnCASH->isChecked());
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("0"));
    // A default customer that does not exist shows "ER"; the value reaches SQL bound.
    FormAppSeting->edCustDefault->setText("X' OR '1'='1");
    // Starting a new sale reads the default customer again.
    FormPenjualan->PenjualanBaru();
    // The default customer is looked up as a whole value and matches no contact, so the company
    // field shows "ER" and no error message appears.
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("ER"));
    QVERIFY(messages().isEmpty());
    // Typed or pasted, the quotes are dropped; written into the customer field by the program
    // (as a picker does), the text reaches the customer lookup bound: no contact has that id.
    FormPenjualan->edPelanggan->clear();
    // The clipboard holds quotes, spaces and '=', which the customer field refuses.
    QApplication::clipboard()->setText("X' OR '1'='1");
    // Ctrl+V as the keyboard sends it: its text is the control character, not a letter.
    QTest::sendKeyEvent(QTest::Click, FormPenjualan->edPelanggan, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    // Only letters and digits survive the paste: X, O, R, 1, 1 gives "XOR11".
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("XOR11"));
    // setText bypasses the key filter, so the quotes stay in the field.
    FormPenjualan->edPelanggan->setText("X' OR '1'='1");
    // Runs the customer lookup directly, the way a change in the field would.
    FormPenjualan->edPelangganChange();
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("X' OR '1'='1"));
    // No contact matches, so the company and recipient name are emptied and no "ER" is shown.
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QString());
    QCOMPARE(FormPenjualan->edNamaKirim->text(), QString());
    QVERIFY(messages().isEmpty());
}

void TestPenjualan::lineEntry_data()
{
    // code typed, quantity typed, customer, then the line: price shown, discount, subtotal
    // shown, subtotal kept, scheme, the message line, and the unit cost (that of the item's
    // stock row with the highest number; 0 without one)
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QStringList>("expected");
    // 2 x 10,000 = 20,000, and 10 % off leaves 18,000. The unit cost comes from A1's stock row 2.
    QTest::newRow("line discount") << "A1" << "2" << "CASH" << QStringList{"10,000", "10", "18,000", "18000", "", "", "7000"};
    QTest::newRow("code in another case") << "a1" << "1" << "CASH" << QStringList{"10,000", "10", "9,000", "9000", "", "", "7000"};
    QTest::newRow("many letters in another case") << "SABUNMANDICAIR" << "2" << "CASH"
                                                  << QStringList{"1,500", "0", "3,000", "3000", "", "", "0"};
    // 3,333 less 10 % is 2,999.7. The grid shows it rounded as 3,000 but keeps 2999.7 unrounded.
    QTest::newRow("unrounded subtotal") << "S3" << "1" << "CASH" << QStringList{"3,333", "10", "3,000", "2999.7", "", "", "2000"};
    QTest::newRow("below first tier") << "T1" << "9" << "CASH" << QStringList{"1,000", "0", "9,000", "9000", "", "", "500"};
    // A quantity of 10 equals the first tier's minimum, so the tier applies: 10 x 900 = 9,000
    // under scheme GROSIR.
    QTest::newRow("first tier at its minimum") << "T1" << "10" << "CASH"
                                               << QStringList{"900", "0", "9,000", "9000", "GROSIR", "", "500"};
    // 25 falls between the minimums 20 and 50, so the tier price is 800: 25 x 800 = 20,000.
    QTest::newRow("second tier") << "T1" << "25" << "CASH" << QStringList{"800", "0", "20,000", "20000", "GROSIR", "", "500"};
    QTest::newRow("third tier") << "T1" << "60" << "CASH" << QStringList{"700", "0", "42,000", "42000", "GROSIR", "", "500"};
    QTest::newRow("tier of minimum 0 never applies") << "T2" << "5" << "CASH"
                                                     << QStringList{"1,000", "0", "5,000", "5000", "", "", "500"};
    // MEMBER's 850 is used even though the 50-unit tier would give 700: 60 x 850 = 51,000.
    QTest::newRow("group price beats the tier") << "T1" << "60" << "GRP"
                                                << QStringList{"850", "0", "51,000", "51000", "MEMBER", "", "500"};
    // A negative quantity takes no tier: -20 x 1,000 = -20,000.
    QTest::newRow("negative quantity takes no tier") << "T1" << "-20" << "CASH"
                                                     << QStringList{"1,000", "0", "-20,000", "-20000", "", "", "500"};
    QTest::newRow("a service without stock rows") << "J1" << "1" << "CASH" << QStringList{"5,000", "0", "5,000", "5000", "", "", "0"};
    // The quantity is left empty, so scan only types the code and presses Enter. The line stays at
    // zero and the message line names the code.
    QTest::newRow("unknown code") << "ZZ9" << "" << "CASH" << QStringList{"0", "0", "0", "0", "", "Tidak ada data dengan kode ZZ9", "0"};
}

void TestPenjualan::lineEntry()
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, customer);
    QFETCH(QStringList, expected);
    Workspace ws;
    seed();
    openCounter(ws);
    // The customer is set before scanning, because changing the customer empties the lines.
    FormPenjualan->edPelanggan->setText(customer);
    scan(code, qty);
    const QStringList got = {cell(1, P::colHarga), cell(1, P::colPot), cell(1, P::colSubTotal), cell(1, P::colSubTotalData),
                             cell(1, P::colSkema), messageLine(), cell(1, P::colHpp)};
    QCOMPARE(got, expected);
    QCOMPARE(cell(1, P::colKode), code); // kept as typed
    // The grand total holds the kept subtotal, unformatted and unrounded, for example "2999.7".
    QCOMPARE(FormPenjualan->edGrandTotal->text(), expected[3]);
    QVERIFY(messages().isEmpty());
}

void TestPenjualan::stockCheck_data()
{
    // code, quantity, stock check on, message line expected, subtotal kept
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("subtotal");
    // K3 holds 3, so 5 is refused and the line keeps a subtotal of 0.
    QTest::newRow("more than in stock") << "K3" << "5" << true << "Stok tidak cukup untuk penjualan sejumlah 5" << "0";
    QTest::newRow("exactly the stock") << "K3" << "3" << true << "" << "6000";
    // With the check off, the quantity above stock is kept: 5 x 2,000 = 10,000.
    QTest::newRow("check off") << "K3" << "5" << false << "" << "10000";
    // J1 is a service, so 50 x 5,000 = 250,000 passes even with the check on.
    QTest::newRow("service never checked") << "J1" << "50" << true << "" << "250000";
    // A negative quantity gives stock back, so it is not checked: -5 x 2,000 = -10,000.
    QTest::newRow("negative quantity never checked") << "K3" << "-5" << true << "" << "-10000";
}

void TestPenjualan::stockCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(bool, check);
    QFETCH(QString, message);
    QFETCH(QString, subtotal);
    Workspace ws;
    seed();
    openCounter(ws);
    // openCounter turns the check off, so the row's setting is applied afterwards.
    FormAppSeting->cbxKontrolStok->setChecked(check);
    scan(code, qty);
    QCOMPARE(messageLine(), message);
    QCOMPARE(cell(1, P::colSubTotalData), subtotal);
}

void TestPenjualan::rescan_data()
{
    // auto-add setting, the code read again, then: first line's quantity, current cell, message line
    QTest::addColumn<bool>("autoAdd");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QPoint>("current"); // (row, column)
    QTest::addColumn<QString>("message");
    // The cursor ends on row 2, column 0, ready for the next code.
    QTest::newRow("adds one") << true << "A1" << "2" << QPoint(2, 0)
                              << "Sudah ada penjualan dengan kode A1, jumlah telah otomatis ditambahkan.";
    QTest::newRow("adds one in another case") << true << "a1" << "2" << QPoint(2, 0)
                                              << "Sudah ada penjualan dengan kode a1, jumlah telah otomatis ditambahkan.";
    // With auto-add off, the quantity stays at 1 and the cursor goes back to row 1, column 3.
    QTest::newRow("moves to the first line") << false << "A1" << "1" << QPoint(1, 3) << "Sudah ada penjualan dengan kode A1";
}

void TestPenjualan::rescan()
{
    QFETCH(bool, autoAdd);
    QFETCH(QString, again);
    QFETCH(QString, qty);
    QFETCH(QPoint, current);
    QFETCH(QString, message);
    Workspace ws;
    seed();
    openCounter(ws);
    // Turns the adding of one to a repeated code on or off.
    FormAppSeting->cbxAutoCalcItemScanned->setChecked(autoAdd);
    scan("A1");
    // Auto-add moved to the next line after the first read.
    QCOMPARE(grid()->currentRow(), 2);
    scan(again);
    QCOMPARE(cell(1, P::colJml), qty);
    QCOMPARE(cell(1, P::colKode), QStringLiteral("A1"));
    QCOMPARE(cell(1, P::colNama), QStringLiteral("APEL"));
    // The repeated code never makes a second line, whether or not one is added.
    QCOMPARE(cell(2, P::colKode), QString());
    QCOMPARE(QPoint(grid()->currentRow(), grid()->currentColumn()), current);
    QCOMPARE(messageLine(), message);
    // Two A1 at 9,000 each make 18,000, and one makes 9,000.
    QCOMPARE(FormPenjualan->edGrandTotal->text(), autoAdd ? QStringLiteral("18000") : QStringLiteral("9000"));
    // The item count is the sum of the quantities, so it equals the first line's quantity.
    QCOMPARE(FormPenjualan->lbTotalItem->text(), qty);
}

void TestPenjualan::keyFilterDropsRefusedCharacters()
{
    Workspace ws;
    seed();
    openCounter(ws, false);
    // The quote and semicolon are refused by the code cell, leaving "A1".
    type("A'1;");
    press(Qt::Key_Return);
    QCOMPARE(cell(1, P::colKode), QStringLiteral("A1"));
    QCOMPARE(cell(1, P::colNama), QStringLiteral("APEL"));
    QCOMPARE(grid()->currentColumn(), int(P::colJml));
    FormPenjualan->setCell(1, P::colJml, QString());
    // The letter and the dot are refused in the quantity cell, leaving "3": 3 x 9,000 = 27,000.
    type("x3.");
    press(Qt::Key_Return);
    QCOMPARE(cell(1, P::colJml), QStringLiteral("3"));
    QCOMPARE(cell(1, P::colSubTotalData), QStringLiteral("27000"));
    QCOMPARE(grid()->currentColumn(), int(P::colCatatan));
    // Delete in the code column reads the code as Enter does.
    press(Qt::Key_Return);
    // Enter from the note column goes on to the code column of the next line.
    QCOMPARE(QPoint(grid()->currentRow(), grid()->currentColumn()), QPoint(2, 0));
    type("J1");
    press(Qt::Key_Delete);
    QCOMPARE(cell(2, P::colNama), QStringLiteral("JASA PASANG"));
    FormPenjualan->edTambahanDiskon->clear();
    // The letter and the comma are refused, so "1a,5" becomes "15".
    QTest::keyClicks(FormPenjualan->edTambahanDiskon, "1a,5");
    QCOMPARE(FormPenjualan->edTambahanDiskon->text(), QStringLiteral("15"));
    // The quote is dropped and the letter is upper-cased, appended after "CASH".
    QTest::keyClicks(FormPenjualan->edPelanggan, "'b");
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("CASHB"));
}

// Delete as the keyboard sends it: with the control character 0x7f as its text.
static void sendDelete(QWidget *w)
{
    // Built by hand because QTest would not send this text with the key. sendEvent delivers at
    // once, so events on the stack are enough.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void TestPenjualan::deleteKeyEdits_data()
{
    // field ('' = the code cell of the grid, "jml" its quantity cell), text typed, then the text
    // after Delete before its last character
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Removing the X leaves "J1", which is read as a code, so the line fills and the cursor moves
    // on.
    QTest::newRow("code cell, then read") << "" << "J1X" << "J1";
    QTest::newRow("quantity cell") << "jml" << "125" << "12";
    QTest::newRow("customer code") << "edPelanggan" << "BUDIX" << "BUDI";
    QTest::newRow("extra discount") << "edTambahanDiskon" << "159" << "15";
    QTest::newRow("recipient name") << "edNamaKirim" << "ANIX" << "ANI";
}

void TestPenjualan::deleteKeyEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Workspace ws;
    seed();
    openCounter(ws, false);
    // The grid's code cell: Left puts the cursor before the last character, and Delete then
    // removes that character.
    if (field.isEmpty()) {
        type(typed);
        QTest::keyClick(target(), Qt::Key_Left);
        sendDelete(target());
        QCOMPARE(cell(1, P::colKode), expected);
        QCOMPARE(cell(1, P::colNama), QStringLiteral("JASA PASANG"));
        // Delete read the code the way Enter would, moving the cursor to the quantity.
        QCOMPARE(grid()->currentColumn(), int(P::colJml));
        return;
    }
    if (field == "jml") {
        scan("A1");
        QCOMPARE(grid()->currentColumn(), int(P::colJml));
        FormPenjualan->setCell(1, P::colJml, QString());
        type(typed);
        QTest::keyClick(target(), Qt::Key_Left);
        sendDelete(target());
        QCOMPARE(cell(1, P::colJml), expected);
        return;
    }
    // Delivery is ticked so that the recipient field takes part like the other fields.
    FormPenjualan->cbxKirimBarang->setChecked(true);
    // The field is found by its object name, which is the row's field value.
    auto *e = FormPenjualan->findChild<QLineEdit *>(field);
    QVERIFY(e);
    e->setText(typed);
    // Puts the cursor just before the last character, so Delete removes it.
    e->setCursorPosition(typed.size() - 1);
    sendDelete(e);
    QCOMPARE(e->text(), expected);
}

void TestPenjualan::totalsWithExtraDiscount()
{
    Workspace ws;
    seed();
    openCounter(ws);
    // A1 x 2 = 18,000, then J1 adds 5,000, for a total of 23,000.
    scan("A1", "2");
    scan("J1");
    QCOMPARE(FormPenjualan->edTotalBelanja->text(), QStringLiteral("23,000"));
    FormPenjualan->edTambahanDiskon->clear();
    // 23,000 less 1,000 = 22,000, shown plain and formatted, and copied to the payment window.
    QTest::keyClicks(FormPenjualan->edTambahanDiskon, "1000");
    QCOMPARE(FormPenjualan->edTambahanDiskonView2->text(), QStringLiteral("1,000"));
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("22000"));
    QCOMPARE(FormPenjualan->edGrandTotalView->text(), QStringLiteral("22,000"));
    QCOMPARE(FormBayar->edTotal->text(), QStringLiteral("22,000"));
    // Two A1 plus one J1 make 3 items.
    QCOMPARE(FormPenjualan->lbTotalItem->text(), QStringLiteral("3"));
    // An empty extra discount counts 0; a discount above the lines gives a negative bill.
    FormPenjualan->edTambahanDiskon->clear();
    // A key on the grid after the field is emptied. The total then counts the empty discount as 0.
    press(Qt::Key_Right);
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("23000"));
    QTest::keyClicks(FormPenjualan->edTambahanDiskon, "30000");
    // 23,000 - 30,000 = -7,000. The bill is allowed to go below zero.
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("-7000"));
}

void TestPenjualan::changingCustomerEmptiesLines()
{
    Workspace ws;
    seed();
    openCounter(ws);
    scan("A1");
    FormPenjualan->edTambahanDiskon->clear();
    QTest::keyClicks(FormPenjualan->edTambahanDiskon, "500");
    // The lower-case code still finds GRP.
    FormPenjualan->edPelanggan->setText("grp");
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("TOKO ANGGOTA"));
    QCOMPARE(FormPenjualan->edgroupid->text(), QStringLiteral("MEMBER"));
    QCOMPARE(FormPenjualan->lbPelanggan->text(), QStringLiteral("MEMBER :"));
    QCOMPARE(FormPenjualan->edAlamatKirim->text(), QStringLiteral("JL. MAWAR"));
    // The customer change empties the lines back to a fresh grid, but the extra discount typed
    // earlier stays.
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(cell(1, P::colNama), QString());
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("0"));
    QCOMPARE(FormPenjualan->edTambahanDiskon->text(), QStringLiteral("500"));
    // A short company name gives way to the contact name.
    FormPenjualan->edPelanggan->setText("BUDI");
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("BUDI SANTOSO"));
    QCOMPARE(FormPenjualan->lbPelanggan->text(), QStringLiteral("Pelanggan :"));
    // "BUD" is not a contact, even as the start of one, so the company is emptied.
    FormPenjualan->edPelanggan->setText("BUD");
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QString());
}

void TestPenjualan::deleteLineMovesTheRestUp()
{
    Workspace ws;
    seed();
    openCounter(ws);
    scan("A1");
    scan("T1", "25");
    scan("J1");
    scan("S3");
    // Title row, four lines, and the empty line below them make 6 rows.
    QCOMPARE(grid()->rowCount(), 6);
    // Row 2 holds the T1 line, TELUR.
    grid()->setCurrentCell(2, P::colKode);
    // The Yes is queued before F7 asks its question.
    Dialogs::Script::answer(true);
    press(Qt::Key_F7);
    QCOMPARE(Dialogs::Script::records().last().text, QStringLiteral("Akan menghapus item TELUR dalam transaksi?"));
    QCOMPARE(grid()->rowCount(), 5);
    QCOMPARE(cell(2, P::colKode), QStringLiteral("J1"));
    // The J1 line moved up with its own values, so its cost flag is still 0.
    QCOMPARE(cell(2, P::colAdaHpp), QStringLiteral("0"));
    QCOMPARE(cell(3, P::colKode), QStringLiteral("S3"));
    QCOMPARE(cell(4, P::colKode), QString());
    // What is left: A1 9,000 + J1 5,000 + S3 2,999.7 = 16,999.7.
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("16999.7"));
    // Answered No: nothing moves; the only line is emptied, never removed.
    Dialogs::Script::answer(false);
    // A No leaves every line where it was.
    FormPenjualan->popmenuHapusClick();
    QCOMPARE(grid()->rowCount(), 5);
    FormAppSeting->cbxAuto1JualItem->setChecked(false);
    // With auto-add off and a new sale, the scanned code stays on the only line, row 1.
    FormPenjualan->PenjualanBaru();
    scan("A1");
    Dialogs::Script::answer(true);
    FormPenjualan->sbtnF7Click();
    // The only line is emptied, not removed, so the grid keeps its title row and one line.
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(cell(1, P::colNama), QString());
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("0"));
}

// Each value names one way the sale is spoiled before F8 is pressed.
enum class Spoil { None, InexactSubtotal, NegativeBill, NoCashier, EmptySale, UnknownCustomer, ItemDeleted, NameChanged, PriceChanged, TierForGroup, ShortStock, Retyped };
// Needed so the enum can be a column of test data.
Q_DECLARE_METATYPE(Spoil)

void TestPenjualan::checksBeforePayment_data()
{
    // how the sale is spoiled, then the warning expected ('' = the payment window opens)
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("warning");
    QTest::newRow("all pass") << Spoil::None << "";
    QTest::newRow("negative bill passes") << Spoil::NegativeBill << "";
    QTest::newRow("inexact subtotal passes") << Spoil::InexactSubtotal << "";
    QTest::newRow("no cashier") << Spoil::NoCashier << "Silahkan lakukan login atau registrasi kasir";
    QTest::newRow("empty sale") << Spoil::EmptySale << "Silahkan lakukan entri item penjualan";
    QTest::newRow("unknown customer") << Spoil::UnknownCustomer << "Silahkan pilih pelanggan";
    QTest::newRow("item deleted meanwhile") << Spoil::ItemDeleted
                                           << "Kode item ke-2 tidak ditemukan , silahkan periksa kembali masukan item";
    QTest::newRow("name changed meanwhile") << Spoil::NameChanged
                                           << "Nama item ke-2 tidak sesuai , silahkan periksa kembali masukan item";
    QTest::newRow("price changed meanwhile")
        << Spoil::PriceChanged
        << "Harga/k item ke-2 salah, silahkan periksa kembali masukan item \r\nSkema:  ==> Pelanggan: -\r\nSkema: 2000 ==> Harga: 2500";
    QTest::newRow("tier for a group customer")
        << Spoil::TierForGroup
        << "Skema harga item ke-2 salah, silahkan periksa kembali masukan item\r\nSkema: GROSIR ==> Pelanggan: MEMBER\r\nSkema: 900 ==> Harga: 1000";
    QTest::newRow("short stock line") << Spoil::ShortStock
                                      << "Ada kalkulasi nilai yang salah, silahkan periksa kembali masukan item";
    QTest::newRow("retyped subtotal") << Spoil::Retyped
                                      << "Ada kalkulasi nilai yang salah, silahkan periksa kembali masukan item";
}

void TestPenjualan::checksBeforePayment()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, warning);
    Workspace ws;
    seed();
    openCounter(ws);
    if (spoil == Spoil::TierForGroup)
        FormPenjualan->edPelanggan->setText("GRP");
    if (spoil != Spoil::EmptySale) {
        scan("S3");
        // D5's 57 % discount gives an inexact subtotal. T3 is used for the tier case, and K3 for
        // every other case.
        const QString second = spoil == Spoil::TierForGroup ? "T3" : spoil == Spoil::InexactSubtotal ? "D5" : "K3";
        // Only T3 gets a quantity, 10, to reach its tier. The other lines keep the quantity 1
        // given by auto-add.
        scan(second, spoil == Spoil::TierForGroup ? "10" : "");
    }
    auto update = [](const QString &sql) {
        // RunAction reports whether the write succeeded. The change is committed so that the F8
        // checks read it from the database.
        QVERIFY(RunAction([&] {
            WriteGuard g;
            // Every statement binds K3 as its single parameter.
            dmKuvo->ExecQuery(dmKuvo->sqAll, sql, {QStringLiteral("K3")});
            g.commit();
        }));
    };
    switch (spoil) {
    case Spoil::NegativeBill:
        FormPenjualan->edTambahanDiskon->clear();
        // 99,999 exceeds the 5,000 of the lines, so the bill turns negative.
        QTest::keyClicks(FormPenjualan->edTambahanDiskon, "99999");
        QVERIFY(FormPenjualan->edGrandTotal->text().startsWith('-'));
        break;
    case Spoil::NoCashier: FormPenjualan->edtoperator->clear(); break;
    case Spoil::UnknownCustomer: FormPenjualan->edPelanggan->setText("NOPE"); break;
    case Spoil::ItemDeleted: update("update goods set status='*' where goodsid=?"); break;
    case Spoil::NameChanged: update("update goods set description='KOPI BUBUK' where goodsid=?"); break;
    case Spoil::PriceChanged: update("update goods set price=2500 where goodsid=?"); break;
    case Spoil::ShortStock:
        FormAppSeting->cbxKontrolStok->setChecked(true);
        grid()->setCurrentCell(2, P::colJml);
        FormPenjualan->setCell(2, P::colJml, QString());
        type("9");
        press(Qt::Key_Return);
        break;
    // The kept subtotal 1999 differs from 1 x 2,000, so the check refuses it.
    case Spoil::Retyped: FormPenjualan->setCell(2, P::colSubTotalData, "1999"); break;
    default: break;
    }
    bool opened = false;
    // Opens only if every check passes. It confirms the sale number in the title and closes the
    // window without paying.
    Dialogs::Script::onModal("FormBayar", [&](KForm *f) {
        opened = true;
        QCOMPARE(f->windowTitle(), QStringLiteral("Bayar TRX No. 01J0000001"));
        f->hide();
    });
    // Dropped here so that only what F8 brings is compared.
    Dialogs::Script::clearRecords();
    press(Qt::Key_F8);
    QCOMPARE(opened, warning.isEmpty());
    if (warning.isEmpty()) {
        QVERIFY(messages().isEmpty());
    } else {
        QCOMPARE(messages(), QStringList{"Warning|" + warning});
        // The payment handler was never used, so it is still waiting.
        QCOMPARE(Dialogs::Script::pendingModals(), 1);
    }
    // In every case nothing is saved before payment.
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 0);
}

void TestPenjualan::loginWindowReopenedClearsTheCashier()
{
    Workspace ws;
    seed();
    openCounter(ws);
    scan("A1");
    // Closing the login window as shown after start-up keeps the cashier.
    FormLogin->hide();
    QCOMPARE(FormPenjualan->edtoperator->text(), QStringLiteral("KASIR"));
    FormLogin->Show(); // "Ganti User"
    FormLogin->hide(); // closed without logging in
    QCOMPARE(FormPenjualan->edtoperator->text(), QString());
    // With no cashier, payment is refused before the payment window opens.
    FormPenjualan->bbtnBayarClick();
    QCOMPARE(messages(), QStringList{"Warning|Silahkan lakukan login atau registrasi kasir"});
    QCOMPARE(Dialogs::Script::pendingModals(), 0);
}

void TestPenjualan::cashDrawerPulse()
{
    Workspace ws;
    // Jobs sent to the "Struk" printer are captured for inspection instead of being printed.
    KPrinter::useCapture({"Struk"});
    openCounter(ws);
    // Jobs from start-up are dropped, so only the drawer's job is counted.
    Printer().clearJobs();
    FormPenjualan->Buka_LaciUang();
    QCOMPARE(Printer().jobs().size(), 1);
    // The pulse goes to the printer as raw bytes, not as a page.
    QVERIFY(Printer().jobs().first().raw);
    // The length is given because the bytes contain a zero, where a C string would stop.
    QCOMPARE(Printer().jobs().first().bytes, QByteArray("\x1b\x70\x00\x19\xfa", 5));
    QVERIFY(!Printer().printing());
    // F6 before any sale in this run: the warning from the grid.
    press(Qt::Key_F6);
    QCOMPARE(messages(), QStringList{"Peringatan|Belum ada transaksi selama aplikasi ini dijalankan terakhir kali"});
}

void TestPenjualan::pickersGetTheirCallerTag()
{
    Workspace ws;
    seed();
    openCounter(ws);
    QStringList seen;
    // Records the caller tag the picker received and whether choosing is enabled in it.
    Dialogs::Script::onModal("FormItemArtikel", [&](KForm *f) {
        seen << f->findChild<QObject *>("edcaller")->property("text").toString();
        seen << (f->findChild<QObject *>("MenuPilih")->property("enabled").toBool() ? "Pilih" : "-");
        f->hide();
    });
    // F2 on column 0 of the line opens the item picker.
    press(Qt::Key_F2); // column 0 of the line
    Dialogs::Script::onModal("FormKontak", [&](KForm *f) {
        seen << f->findChild<QObject *>("edCallerID")->property("text").toString();
        seen << (f->findChild<QObject *>("MenuPilih")->property("enabled").toBool() ? "Pilih" : "-");
        // The contact picker opened from the sale allows choosing but not the data menu.
        seen << (f->findChild<QObject *>("MenuData")->property("enabled").toBool() ? "Data" : "-");
        f->hide();
    });
    QTest::keyClick(FormPenjualan->edPelanggan, Qt::Key_F2);
    QCOMPARE(seen, (QStringList{"PENJUALAN", "Pilih", "PENJUALAN", "Pilih", "-"}));
    // Outside column 0 the item picker stays closed.
    scan("A1");
    grid()->setCurrentCell(1, P::colJml);
    // Outside column 0, F2 opens nothing, so no picker runs.
    FormPenjualan->sbtnF2Click();
    QCOMPARE(Dialogs::Script::pendingModals(), 0);
    int modals = 0;
    for (const auto &r : Dialogs::Script::records())
        modals += r.kind == QLatin1String("modal");
    QCOMPARE(modals, 2);
}

void TestPenjualan::keyboardWalksTheCounter_data()
{
    // where the keyboard starts ("grid:<column>" on line 1, else a field), the keys, where it
    // ends, and what the starting cell holds then ('' for a field)
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("cellText");
    QTest::newRow("Tab steps along the line") << "grid:0" << QStringList{"Tab"} << "grid:1" << "";
    // Column 10 is the line's last cell, so Tab leaves the grid for the customer field.
    QTest::newRow("Tab past the line's last cell") << "grid:10" << QStringList{"Tab"} << "edPelanggan" << "";
    QTest::newRow("Shift+Tab before its first") << "grid:0" << QStringList{"Shift+Tab"} << "edtdate" << "";
    QTest::newRow("Ctrl+Tab from any cell") << "grid:3" << QStringList{"Ctrl+Tab"} << "edPelanggan" << "";
    QTest::newRow("Ctrl+Shift+Tab from any cell") << "grid:3" << QStringList{"Ctrl+Shift+Tab"} << "edtdate" << "";
    QTest::newRow("a typed note goes along") << "grid:10" << QStringList{"type:GROSIR", "Tab"} << "edPelanggan"
                                             << "GROSIR";
    QTest::newRow("a typed code goes along") << "grid:0" << QStringList{"type:A1", "Ctrl+Tab"} << "edPelanggan" << "A1";
    QTest::newRow("the fields, round to the grid") << "edPelanggan" << QStringList{"Tab", "Tab", "Tab", "Tab", "Tab"}
                                                   << "grid:0" << "";
    QTest::newRow("delivery fields join the round")
        << "cbxKirimBarang" << QStringList{"Space", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"} << "edtdate" << "";
    QTest::newRow("back from the customer") << "edPelanggan" << QStringList{"Shift+Tab"} << "grid:0" << "";
    QTest::newRow("Esc from a field") << "edSales" << QStringList{"Esc"} << "grid:0" << "";
    QTest::newRow("Esc from the shipping date") << "cbxKirimBarang" << QStringList{"Space", "Shift+Tab", "Shift+Tab", "Esc"}
                                                << "grid:0" << "";
    QTest::newRow("the extra discount through its view")
        << "edTambahanDiskon" << QStringList{"Tab", "Shift+Tab"} << "edTambahanDiskon" << "";
}

void TestPenjualan::keyboardWalksTheCounter()
{
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, end);
    QFETCH(QString, cellText);
    Workspace ws;
    seed();
    openCounter(ws, false);
    // The form must be active for setFocus and keys to work.
    activate(FormPenjualan);
    if (start.startsWith(QLatin1String("grid:"))) {
        // The text after "grid:" is the column number.
        grid()->setCurrentCell(1, start.mid(5).toInt());
        grid()->setFocus();
    } else {
        FormPenjualan->findChild<QWidget *>(start)->setFocus();
    }
    QCOMPARE(where(), start);
    pressKeys(keys);
    QCOMPARE(where(), end);
    if (!cellText.isEmpty())
        QCOMPARE(cell(1, start.mid(5).toInt()), cellText);
}

// A credit sale to a customer, with an extra discount and a delivery, from the keyboard alone:
// the grid, the customer and salesperson, the extra discount, the delivery and its fields, back
// to the grid for the lines, F8, and in the payment window the type, a note and the down payment.
void TestPenjualan::creditDeliveredSaleByKeyboardAlone()
{
    Workspace ws;
    seed();
    openCounter(ws);
    activate(FormPenjualan);
    // The active form starts in the code column of the grid.
    QCOMPARE(where(), QStringLiteral("grid:0"));
    // Two days ahead, so the delivery date differs from the sale date.
    const QDate shipDay = QDate::currentDate().addDays(2);

    // Ctrl+Tab leaves the grid for the customer; then the salesperson, the extra discount, and
    // Space ticks delivery.
    pressKeys({"Ctrl+Tab", "type:BUDI", "Tab", "type:ANI", "Tab", "type:1000", "Tab", "Space"});
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("BUDI SANTOSO"));
    // The extra discount's "0" was replaced, not followed.
    QCOMPARE(FormPenjualan->edTambahanDiskon->text(), QStringLiteral("1000"));
    QVERIFY(FormPenjualan->cbxKirimBarang->isChecked());
    // Past two fields, then the address, phone and note, arriving at the shipping date.
    pressKeys({"Tab", "Tab", "type:JL. MAWAR 5", "Tab", "type:0812-555", "Tab", "type:SORE", "Tab"});
    QCOMPARE(where(), QStringLiteral("edTglKirim"));
    // The date is queued for the picker that F2 opens.
    Dialogs::Script::answer(shipDay);
    // Esc leaves the field for the grid.
    pressKeys({"F2", "Esc"});
    QCOMPARE(where(), QStringLiteral("grid:0"));
    // A1 read twice adds one to its line; then J1.
    pressKeys({"type:A1", "Return", "type:A1", "Return", "type:J1", "Return"});
    // Two A1 at 9,000 plus J1 at 5,000 make 23,000, less 1,000 is 22,000.
    QCOMPARE(FormPenjualan->edGrandTotal->text(), QStringLiteral("22000"));

    QString payWindow;
    Dialogs::Script::onModal("FormBayar", [&](KForm *f) {
        activate(f);
        payWindow = where();
        // Back to the type (TERMIN), a note, then the down payment over the "0".
        pressKeys({"Shift+Tab", "Shift+Tab", "Space", "Tab", "type:DP", "Tab", "type:5000"});
        QCOMPARE(FormBayar->edBayar->text(), QStringLiteral("5000"));
        // The Yes is queued for the question F8 asks before saving.
        Dialogs::Script::answer(true);
        pressKeys({"F8"});
    });
    pressKeys({"F8"});
    QCOMPARE(payWindow, QStringLiteral("edBayar"));
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
    QCOMPARE(table("select tnumber, ttype, tcust, tdiscount, tpayment, tcredits, tnotes from transact_hdr"),
             QStringList{"01J0000001|TERMIN|BUDI|1000|5000|17000|DP"});
    QCOMPARE(table("select itemno, goodsid, qty from transact_item order by itemno"), (QStringList{"1|A1|2", "2|J1|1"}));
    QCOMPARE(table("select salesid from transact_sales"), QStringList{"ANI"});
    QCOMPARE(table("select nokirim, tnumber, date(tdate), namakirim, alamatkirim, telpkirim, ketkirim from pengiriman"),
             QStringList{"01K0000001|01J0000001|" + shipDay.toString(Qt::ISODate) + "|BUDI SANTOSO|JL. MAWAR 5|0812-555|SORE"});
    QCOMPARE(table("select acc_no, debits from journal_itm where itm_no<=2 order by itm_no"),
             (QStringList{"1110|5000", "1130|17000"}));
}

void TestPenjualan::contactPickerGivesTheGridBack()
{
    Workspace ws;
    seed();
    openCounter(ws);
    activate(FormPenjualan);
    FormPenjualan->edPelanggan->setFocus();
    Dialogs::Script::onModal("FormKontak", [](KForm *) {
        // Chooses BUDI inside the picker, which closes it and fills the customer field.
        QVERIFY(FormKontak->GotoContact(QStringLiteral("BUDI")));
        FormKontak->MenuPilihClick();
    });
    pressKeys({"F2"});
    QCOMPARE(Dialogs::Script::pendingModals(), 0);
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("BUDI"));
    // Once a contact is chosen, focus goes back to the grid.
    QCOMPARE(FormPenjualan->focusWidget(), grid());
}

void TestPenjualan::totalsStandStill_data()
{
    // what shows below the grid; the grid and the totals keep their places
    QTest::addColumn<QString>("change");
    QTest::newRow("delivery ticked") << "delivery";
    QTest::newRow("message line shown") << "message";
    QTest::newRow("the largest change shown") << "change";
}

void TestPenjualan::totalsStandStill()
{
    QFETCH(QString, change);
    Workspace ws;
    seed();
    openCounter(ws);
    // Positions are mapped into the form's own coordinates, so a shift anywhere inside the form
    // shows.
    auto places = [] {
        QList<QRect> r;
        for (QWidget *w : std::initializer_list<QWidget *>{grid(), FormPenjualan->lbTotalItem, FormPenjualan->edTotalBelanja,
                                                          FormPenjualan->edTambahanDiskon, FormPenjualan->edGrandTotalView,
                                                          FormPenjualan->bbtnBayar})
            r << QRect(w->mapTo(FormPenjualan, QPoint(0, 0)), w->size());
        return r;
    };
    // Lays the form out now, so the first measure is not taken before layout.
    FormPenjualan->layout()->activate();
    const QList<QRect> before = places();
    if (change == QLatin1String("delivery")) {
        FormPenjualan->cbxKirimBarang->setChecked(true);
        QVERIFY(FormPenjualan->edTglKirim->isVisible());
    } else if (change == QLatin1String("message")) {
        scan("ZZ9");
        QVERIFY(!messageLine().isEmpty());
    } else {
        // A long text for the last change, the largest this label is made to show.
        FormPenjualan->lbKembaliTerakhir->setText(QStringLiteral("Kembali (01J0000001) : -999,999,999,999"));
    }
    // Lays out again, so that the change has had its effect on geometry.
    FormPenjualan->layout()->activate();
    QCOMPARE(places(), before);
}

void TestPenjualan::placement_data()
{
    // block view setting, then the window's geometry on a 1366 x 768 screen
    QTest::addColumn<bool>("blok");
    QTest::addColumn<QRect>("expected");
    // centred across the screen, its height is checked against the main window's toolbar
    QTest::newRow("centred below the main toolbar") << false << QRect(186, 0, 993, 487);
    QTest::newRow("block view strip") << true << QRect(5, 210, 1350, 478);
}

void TestPenjualan::placement()
{
    QFETCH(bool, blok);
    QFETCH(QRect, expected);
    // The screen size is set before the program starts, so every placement uses it.
    Paths::setScreenSize(QSize(1366, 768));
    Workspace ws;
    startProgram(ws, "KASIR");
    // The block view setting is set after start-up, so it takes effect when Show places the
    // window.
    FormAppSeting->cbxBlokView->setChecked(blok);
    FormPenjualan->Show();
    if (blok) {
        QCOMPARE(QRect(FormPenjualan->pos(), FormPenjualan->size()), expected);
        return;
    }
    // The title bar (30 pixels on a common desktop) stays under the main window's menu and
    // toolbar, and the frame's bottom on the screen.
    const QRect client = FormPenjualan->geometry();
    QCOMPARE(client.x(), expected.x());
    QCOMPARE(client.size(), expected.size());
    const QWidget *bar = FormMain->Panel1;
    // On failure, the message gives the top that was found.
    QVERIFY2(client.top() - 30 >= bar->mapToGlobal(QPoint(0, bar->height())).y(), qPrintable(QString::number(client.top())));
    QVERIFY(client.bottom() + 4 < 768);
}

// Creates the QApplication the widgets need and runs every slot.
QTEST_MAIN(TestPenjualan)
#include "test_penjualan.moc"
