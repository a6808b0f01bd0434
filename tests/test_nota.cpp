// Receipts and invoices of stored sales: their texts character by character, the log copy,
// and what the receipt and report printers receive, raw or drawn (read from the capture printer).
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/doclines.h"
#include "core/docprint.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "sales/notatransaksi.h"
#include "sales/simpanbayar.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>

using namespace KuvoTest;

namespace {

// The two capture printers: init sets the receipt printer to index 0 and the report printer to
// index 1.
const QStringList Installed{QStringLiteral("Kasir"), QStringLiteral("Laporan")};

void addSale(const QString &number, const QVariant &date, const QString &op, const QString &type, double discount,
             double payment, const QString &notes, const QString &cust, const QVariant &noteinfo)
{
    // Status is stored empty and tcredits as 0 for every test sale.
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype, tdiscount, tpayment, tnotes, status, tcust, tcredits) "
         "values (?,?,?,?,?,?,?,'',?,0)",
         {number, date, op, type, discount, payment, notes, cust});
    // A note row is written only for a valid QVariant, so QVariant() leaves a sale with no stored
    // receipt note.
    if (noteinfo.isValid())
        exec("insert into transact_strknote (tnumber, noteinfo) values (?,?)", {number, noteinfo});
}

void addLine(const QString &number, int row, const QString &code, int qty, double price, int discount, const QString &notes)
{
    // The stored cost price is always 0 here.
    exec("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
         "values (?,?,?,?,?,?,?,'',0)",
         {number, row, code, qty, price, discount, notes});
}

// The worked sales: cash with both discounts, the same on credit with a down payment, and a
// bank sale with a long note, no stored receipt note and a customer with a long address.
void insertSales()
{
    for (const auto &g : QList<QStringList>{{"A1", "SABUN MANDI WANGI 100G", "10000", "1"},
                                            {"J1", "JASA ANTAR", "5000", "0"},
                                            {"B2", "BERAS PANDAN WANGI PREMIUM 5KG", "12500", "1"}})
        exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?,?,?,0,'',?,0)",
             {g[0], g[1], g[2].toDouble(), g[3]});
    // A customer with a short address, used by the credit sale and the sale without lines.
    exec("insert into contacts values ('2600003','','','BUDI','CV MAJU JAYA','JL. SUKAJADI 5','','022-123456','0812345678','','-')");
    // A customer whose address is long enough to wrap on the invoice.
    exec("insert into contacts values ('2600004','','','SITI','PT SUMBER REJEKI ABADI',"
         "'KOMPLEK PERGUDANGAN MARGAHAYU RAYA BLOK C-17 KAV 3','','022','08129999','','-')");
    // Each note line ends in CR LF, including the last one.
    const QString note = QStringLiteral("Terima kasih atas kunjungan Anda\r\nBarang yang sudah dibeli tidak dapat ditukar\r\n");
    // Worked total: 2 x 10,000 less 10% is 18,000, plus 5,000 is 23,000, less the 1,000 extra
    // discount gives 22,000, paid with 25,000.
    addSale("01J0000001", julian(2026, 3, 14, 9, 5), "KASIR", "TUNAI", 1000, 25000, "", "CASH", note);
    // Same lines and discount on credit, with 5,000 paid down.
    addSale("01J0000002", julian(2026, 3, 15, 16, 40), "ADMINISTRATOR", "TERMIN", 1000, 5000, "Tempo 30 hari", "2600003", note);
    for (const char *n : {"01J0000001", "01J0000002"}) {
        addLine(n, 1, "A1", 2, 10000, 10, "");
        addLine(n, 2, "J1", 1, 5000, 0, "Kec. Coblong");
    }
    // Worked total with no extra discount: 20,000 + 23,750 (2 x 12,500 less 5%) + 10,000 = 53,750,
    // paid with 60,000.
    addSale("01J0000003", julian(2026, 3, 16, 8, 0), "KASIR", "BANK", 0, 60000,
            "Dibayar lunas dengan uang pas, terima kasih banyak", "2600004", QVariant());
    addLine("01J0000003", 1, "A1", 2, 10000, 0, "");
    addLine("01J0000003", 2, "B2", 2, 12500, 5, "karung sobek");
    addLine("01J0000003", 3, "J1", 2, 5000, 0, "");
    // Odd ones: no lines; a number unfit for a file name; a customer without contact row.
    addSale("01J0000004", julian(2026, 3, 17, 10, 0), "KASIR", "TUNAI", 0, 0, "", "2600003", QVariant());
    // The leading "../" would point outside the folder if the number were used as it stands in a
    // file name.
    addSale("../01J0000005", julian(2026, 3, 17, 10, 0), "KASIR", "TUNAI", 0, 0, "", "CASH", QVariant());
    // The customer code has no row in contacts.
    addSale("01J0000006", julian(2026, 3, 17, 11, 0), "KASIR", "TUNAI", 0, 5000, "", "2699999", QVariant());
    addLine("01J0000006", 1, "J1", 1, 5000, 0, "");
}

// The raw lines as the printer reads them: double height for the first line only.
QByteArray rawText(const QStringList &lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i)
        out += QByteArray::fromHex(i == 0 ? "1b2110" : "1b2100") + lines.at(i).toLatin1() + "\r\n";
    return out;
}

void writeLogo(const QString &path, int w, int h)
{
    // An all-black RGB32 image; the raw logo bytes expected in rawPrint assume black pixels
    // throughout.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    // qFatal ends the whole run, since a test printing the logo could not mean anything without
    // the file.
    if (!img.save(path))
        qFatal("cannot write the logo");
}

bool runs(const std::function<void()> &f)
{
    // Tests check the result, so a call that RunAction reports as failed fails the test at the
    // call.
    return RunAction(f);
}

} // namespace

// init builds a fresh workspace, inserts the sales before the program starts, then fixes every
// setting the documents read; cleanup takes this down in reverse.
class TestNota : public QObject
{
    Q_OBJECT
private:
    // Made anew in init and reset in cleanup, so no log file or sale carries over between tests.
    std::unique_ptr<Workspace> ws;
    TFormAppSeting *s() { return FormAppSeting; }

private slots:
    void init()
    {
        Paths::setScreenSize(QSize(1366, 768));
        // The second list names printers that refuse jobs; it is empty here, and
        // refusedJobIsReported sets it to the receipt printer.
        KPrinter::useCapture(Installed, {});
        ws = std::make_unique<Workspace>();
        // The sales go in before the program starts.
        insertSales();
        startProgram(*ws);
        s()->edCompanyName->setText("TOKO SERBA ADA");
        s()->edCompanyAddress->setText("JL. MERDEKA NO. 17, BANDUNG");
        s()->edCompanyInfo3->setText("TELP. 022-4201234");
        // The closing text the invoice prints.
        s()->memoTagihanInvoice->setPlainText("Pembayaran ke BCA 123-456-7890 a.n. TOKO SERBA ADA\nBarang dikirim maksimal 3 hari\n");
        // A printer feed of 2, as a number; settingThatIsNoNumberStopsTheDocument sets a value
        // that is no number to check the refusal.
        s()->edPrinterFeed->setText("2");
        // Both printer lists hold the capture printers, in the order Printer() reports them.
        for (QComboBox *c : {s()->cbxPrinterStruk, s()->cbxPrinter}) {
            c->clear();
            c->addItems(Printer().printers());
        }
        s()->cbxPrinterStruk->setCurrentIndex(0);
        s()->cbxPrinter->setCurrentIndex(1);
        s()->listStrukFontName->clear();
        s()->listStrukFontName->addItems({"Courier New", "DejaVu Sans Mono"});
        // Index 1 picks the second font in the list, which drawnPrintPositions expects on every
        // line.
        s()->lbStrukFontNameIdx->setText("1");
        // Receipts are drawn at 9 points and invoices at 7; printerChoice and printButton compare
        // these sizes.
        s()->ledStrukFontSize->setText("9");
        s()->ledInvoiceFontSize->setText("7");
        // Raw mode, logo, cut and picture all start off, so each test turns on only what it
        // checks.
        s()->cbxmodeCetakRAW->setChecked(false);
        s()->cbxlogoCetak->setChecked(false);
        s()->cbxAutoCutPrinter->setChecked(false);
        s()->Image1->setPixmap(QPixmap());
        // Jobs and messages from the startup are dropped.
        Printer().clearJobs();
        Dialogs::Script::clearRecords();
    }
    void cleanup()
    {
        // The program is stopped before its workspace goes away.
        stopProgram();
        ws.reset();
    }

    void receiptText_data();
    void receiptText();
    void invoiceText_data();
    void invoiceText();
    void lineDiscountColumn_data();
    void lineDiscountColumn();
    void creditTotalsOnBothDocuments();
    void receiptOfASaleStoredByTheSaleWriter();
    void invoiceWithoutLinesStopsAfterItsHeading();
    void unknownSaleShowsNothing_data();
    void unknownSaleShowsNothing();
    void reprintByTypedNumber();
    void logCopyNameAndContent();
    void logCopyOfAnUnsafeNumberStaysInTheLogFolder();
    void settingThatIsNoNumberStopsTheDocument();
    void rawPrint_data();
    void rawPrint();
    void unreadableLogoIsLeftOutAndSaidOnce_data();
    void unreadableLogoIsLeftOutAndSaidOnce();
    void refusedJobIsReported();
    void drawnPrintPositions_data();
    void drawnPrintPositions();
    void printerChoice();
    void printButton_data();
    void printButton();
    void codePage_data();
    void codePage();
};

void TestNota::receiptText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("golden");
    QTest::newRow("cash with discounts") << "01J0000001" << "receipt_cash.txt";
    QTest::newRow("credit with down payment") << "01J0000002" << "receipt_credit.txt";
    QTest::newRow("long note, no receipt note") << "01J0000003" << "receipt_longnote.txt";
}

void TestNota::receiptText()
{
    QFETCH(QString, number);
    QFETCH(QString, golden);
    // Mode 0 shows the document without printing it, as the empty job list below confirms.
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota(number, 0)); }));
    // Compared line by line with the stored expected text.
    QCOMPARE(FormNotaTransaksi->Lines(), ::golden(golden));
    QVERIFY(FormNotaTransaksi->isVisible());
    // The receipt window is 330 wide.
    QCOMPARE(FormNotaTransaksi->width(), 330);
    // The label records which document is showing; the print button chooses its printer by it.
    QCOMPARE(FormNotaTransaksi->lbOpenNotaInvoice->text(), QStringLiteral("NOTASTRUK"));
    QCOMPARE(FormNotaTransaksi->NotaNumber(), number);
    QVERIFY(Printer().jobs().isEmpty());
    QVERIFY(messages().isEmpty());
}

void TestNota::invoiceText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("mode");
    QTest::newRow("credit with down payment") << "01J0000002" << "invoice_credit.txt" << 0;
    QTest::newRow("long address and note") << "01J0000003" << "invoice_longaddress.txt" << 0;
    // Mode 2 on an invoice still shows it and, as the check below proves, writes no log folder.
    QTest::newRow("no save mode: shown") << "01J0000002" << "invoice_credit.txt" << 2;
}

void TestNota::invoiceText()
{
    QFETCH(QString, number);
    QFETCH(QString, golden);
    QFETCH(int, mode);
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenInvoice(number, mode)); }));
    QCOMPARE(FormNotaTransaksi->Lines(), ::golden(golden));
    QVERIFY(FormNotaTransaksi->isVisible());
    QCOMPARE(FormNotaTransaksi->width(), 850);
    // Centred on the 1366-wide screen set in init: 683 - 425 = 258.
    QCOMPARE(FormNotaTransaksi->x(), 1366 / 2 - 850 / 2);
    QCOMPARE(FormNotaTransaksi->lbOpenNotaInvoice->text(), QStringLiteral("INVOICE"));
    // Showing an invoice creates no log folder.
    QVERIFY(!QDir(ws->workFile("Log")).exists());
    QVERIFY(messages().isEmpty());
}

// One stored line of 2 x 10,000 at a discount: the receipt's price line and the invoice's item
// row. The discount shows from 1 percent on.
void TestNota::lineDiscountColumn_data()
{
    QTest::addColumn<int>("discount");
    QTest::addColumn<QString>("receiptLine");
    QTest::addColumn<QString>("invoiceRow");
    // With no discount the receipt's discount column is blank and the invoice's is empty.
    QTest::newRow("none") << 0 << "   10,000 x  2            20,000"
                          << "  1 A1            SABUN MANDI WANGI 100G                         2      10,000           20,000";
    // 2 x 10,000 = 20,000, and 1% off leaves 19,800.
    QTest::newRow("1 percent") << 1 << "   10,000 x  2    -1%     19,800"
                               << "  1 A1            SABUN MANDI WANGI 100G                         2      10,000    1      19,800";
    QTest::newRow("5 percent") << 5 << "   10,000 x  2    -5%     19,000"
                               << "  1 A1            SABUN MANDI WANGI 100G                         2      10,000    5      19,000";
    // 10% off 20,000 leaves 18,000; the receipt's discount column widens to fit "-10%"
    // right-aligned.
    QTest::newRow("10 percent") << 10 << "   10,000 x  2   -10%     18,000"
                                << "  1 A1            SABUN MANDI WANGI 100G                         2      10,000   10      18,000";
}

void TestNota::lineDiscountColumn()
{
    QFETCH(int, discount);
    QFETCH(QString, receiptLine);
    QFETCH(QString, invoiceRow);
    // A sale of its own, so the other sales' numbers and lines are left alone.
    addSale("01J0000010", julian(2026, 3, 18, 9, 0), "KASIR", "TUNAI", 0, 20000, "", "2600003", QVariant());
    addLine("01J0000010", 1, "A1", 2, 10000, discount, "");
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000010", 0)); }));
    const QStringList receipt = FormNotaTransaksi->Lines();
    QCOMPARE(receipt.at(7), QStringLiteral("SABUN MANDI WANGI 100G"));
    QCOMPARE(receipt.at(8), receiptLine);
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenInvoice("01J0000010", 0)); }));
    const QStringList invoice = FormNotaTransaksi->Lines();
    // The row is found by its prefix, because the number of lines above it depends on the customer
    // block.
    const auto row = std::find_if(invoice.begin(), invoice.end(), [](const QString &l) { return l.startsWith("  1 A1 "); });
    QVERIFY(row != invoice.end());
    QCOMPARE(*row, invoiceRow);
    QVERIFY(messages().isEmpty());
}

// A bill of 900 with 500 paid on credit: 500 paid and a debt shown as -400.
void TestNota::creditTotalsOnBothDocuments()
{
    // Built in memory and passed straight to the line builders, with no database involved.
    DocLines::Sale sale;
    sale.tnumber = "01J0000009";
    sale.ttype = "TERMIN";
    sale.tpayment = 500;
    DocLines::SaleLine l;
    l.qty = 3;
    l.qtyText = "3";
    l.price = 300;
    l.discountText = "0";
    sale.lines << l;
    // Built with an empty first argument and 0 as the last.
    const QStringList receipt = DocLines::Receipt({}, sale, 0);
    QVERIFY(receipt.contains(QStringLiteral("          Bayar/DP  :        500")));
    QVERIFY(receipt.contains(QStringLiteral("          HUTANG    :       -400")));
    // 3 x 300 = 900; the debt shown is 500 paid less 900 billed, so -400.
    QVERIFY(receipt.contains(QStringLiteral("3 item    Total     :        900")));
    const QStringList invoice = DocLines::InvoiceBody(sale, {}, 0);
    // The invoice states the same amounts as the receipt, with wider spacing.
    QVERIFY(invoice.contains(DocLines::R(95, QStringLiteral("Bayar/DP  :            500"))));
    QVERIFY(invoice.contains(DocLines::R(95, QStringLiteral("HUTANG    :           -400"))));
}

// The cash sale as the payment stores it reads back as the same receipt.
void TestNota::receiptOfASaleStoredByTheSaleWriter()
{
    SaleInput in;
    in.type = "TUNAI";
    in.number = "01J0000007";
    in.station = "01";
    in.date = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    in.day = in.date.date();
    in.cashier = "KASIR";
    in.customer = "CASH";
    in.extraDiscount = 1000;
    // 22,000 is the bill worked out for the stored cash sale, so the two receipts can match.
    in.bill = 22000;
    in.paid = 25000;
    // Same lines as the first stored sale.
    in.lines << SaleLine{1, "A1", 2, 10000, 10, "", 7000, "1"} << SaleLine{2, "J1", 1, 5000, 0, "Kec. Coblong", 0, "0"};
    in.receiptNote = QStringList{"Terima kasih atas kunjungan Anda", "Barang yang sudah dibeli tidak dapat ditukar"};
    in.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    // Stored through the sale writer instead of direct inserts.
    QVERIFY(runs([&] { WriteSale(in); }));
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000007", 0)); }));
    QStringList expected = golden("receipt_cash.txt");
    expected[4].replace("01J0000001", "01J0000007");
    QCOMPARE(FormNotaTransaksi->Lines(), expected);
    // Writing the sale leaves the database consistent.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestNota::invoiceWithoutLinesStopsAfterItsHeading()
{
    bool built = true;
    // Starts true, so a false afterwards proves OpenInvoice returned it.
    QVERIFY(runs([&] { built = FormNotaTransaksi->OpenInvoice("01J0000004", 0); }));
    QVERIFY(!built);
    const QStringList lines = FormNotaTransaksi->Lines();
    // 16 heading lines, the last a rule of 95 dashes, and then nothing, because the sale has no
    // lines.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.last(), QString(95, QLatin1Char('-')));
    // A document that stops is not shown.
    QVERIFY(!FormNotaTransaksi->isVisible());
}

void TestNota::unknownSaleShowsNothing_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<int>("mode");
    QTest::newRow("no such sale") << "01J0000099" << false << 0;
    // A number with quotes in it must match no sale at all.
    QTest::newRow("quote in the number") << "01J0000001' or '1'='1" << false << 1;
    // Mode 2, with no sale behind it, must write no log copy.
    QTest::newRow("log copy of no sale") << "01J0000099" << false << 2;
    // The sale exists, but its customer has no contact row, so the invoice is not built.
    QTest::newRow("invoice, customer without contact row") << "01J0000006" << true << 0;
}

void TestNota::unknownSaleShowsNothing()
{
    QFETCH(QString, number);
    QFETCH(bool, invoice);
    QFETCH(int, mode);
    // A real receipt is opened first, so the empty lines checked below prove that the failed call
    // cleared them.
    QVERIFY(runs([&] { FormNotaTransaksi->OpenNota("01J0000001", 0); }));
    // Hidden so that the failed call would have to show the window itself to break the check
    // below.
    FormNotaTransaksi->hide();
    QVERIFY(runs([&] {
        QVERIFY(!(invoice ? FormNotaTransaksi->OpenInvoice(number, mode) : FormNotaTransaksi->OpenNota(number, mode)));
    }));
    QVERIFY(FormNotaTransaksi->Lines().isEmpty());
    QVERIFY(!FormNotaTransaksi->isVisible());
    QVERIFY(Printer().jobs().isEmpty());
    // No log folder, even for the mode 2 row.
    QVERIFY(!QDir(ws->workFile("Log")).exists());
    QVERIFY(messages().isEmpty());
}

void TestNota::reprintByTypedNumber()
{
    FormNotaTransaksi->Show();
    // Typed as keys: the lower-case letter comes out upper case and "#" and "/" are dropped,
    // leaving 01J0000001.
    QTest::keyClicks(FormNotaTransaksi->edtNumber, "01j0000#0/01");
    QCOMPARE(FormNotaTransaksi->edtNumber->text(), QStringLiteral("01J0000001"));
    // Return opens the typed number as a receipt.
    QTest::keyClick(FormNotaTransaksi->edtNumber, Qt::Key_Return);
    QCOMPARE(FormNotaTransaksi->Lines(), golden("receipt_cash.txt"));
    QVERIFY(messages().isEmpty());
}

void TestNota::logCopyNameAndContent()
{
    // One second earlier, because the stamp in the file name has no fraction of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000002", 2)); }));
    const QDir log(ws->workFile("Log"));
    const QStringList files = log.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // The name is the number, a dash, a 14-digit stamp and ".log".
    const QRegularExpressionMatch m = QRegularExpression("^01J0000002-(\\d{14})\\.log$").match(files.first());
    QVERIFY2(m.hasMatch(), qPrintable(files.first()));
    // The stamp must fall between the start of the test and now.
    const QDateTime stamp = QDateTime::fromString(m.captured(1), "yyyyMMddHHmmss");
    QVERIFY(stamp >= before && stamp <= QDateTime::currentDateTime());
    QFile f(log.filePath(files.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds the receipt's lines, each ended by CR LF, in UTF-8.
    QCOMPARE(f.readAll(), (golden("receipt_credit.txt").join("\r\n") + "\r\n").toUtf8());
    // A log copy is not shown, but it keeps the lines and sends no job.
    QVERIFY(!FormNotaTransaksi->isVisible());
    QCOMPARE(FormNotaTransaksi->Lines(), golden("receipt_credit.txt"));
    QVERIFY(Printer().jobs().isEmpty());
}

// A number that could leave the log folder is refused before any file is made.
void TestNota::logCopyOfAnUnsafeNumberStaysInTheLogFolder()
{
    // Named by the number's letters and digits: one plain file in "Log", nothing beside it.
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("../01J0000005", 2)); }));
    // AllEntries also counts folders, so a subfolder made from the number would fail the check.
    const QStringList files = QDir(ws->workFile("Log")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression("^01J0000005-\\d{14}\\.log$").match(files.first()).hasMatch(), qPrintable(files.first()));
    // Nothing is written beside the log folder.
    QVERIFY(QDir(ws->work()).entryList({"*.log"}, QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(ws->workFile("01J0000005") + ".log"));
}

void TestNota::settingThatIsNoNumberStopsTheDocument()
{
    // A printer feed that is no number at all.
    s()->edPrinterFeed->setText("x");
    FormNotaTransaksi->edtNumber->setText("01J0000001");
    // The window's button opens the typed number.
    FormNotaTransaksi->Button1->click();
    // Refused by the setting's name, not with the conversion's English text.
    QCOMPARE(messages(), QStringList{"Peringatan|Printer Feed harus berupa angka dari 0 sampai 999."});
    QVERIFY(!FormNotaTransaksi->isVisible());
    // The document is stopped before any line is built.
    QVERIFY(FormNotaTransaksi->Lines().isEmpty());

    // The feed is valid again, so the empty font size is the only fault left.
    s()->edPrinterFeed->setText("2");
    s()->ledStrukFontSize->setText("");
    Dialogs::Script::clearRecords();
    // runs gives false here, because the document is refused.
    QVERIFY(!runs([&] { FormNotaTransaksi->OpenNota("01J0000001", 1); }));
    // The receipt font size must lie between 7 and 16.
    QCOMPARE(messages(), QStringList{"Peringatan|Ukuran huruf struk harus berupa angka dari 7 sampai 16."});
    QVERIFY(Printer().jobs().isEmpty());
}

void TestNota::rawPrint_data()
{
    // logo ticked; cut ticked
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("cut");
    QTest::newRow("text only") << false << false;
    QTest::newRow("logo") << true << false;
    QTest::newRow("text and cut") << false << true;
    QTest::newRow("logo and cut") << true << true;
}

void TestNota::rawPrint()
{
    QFETCH(bool, logo);
    QFETCH(bool, cut);
    // A 16 x 30 logo under the name the raw print reads from the program folder.
    writeLogo(ws->programFile("pic2prn.bmp"), 16, 30);
    s()->cbxmodeCetakRAW->setChecked(true);
    s()->cbxlogoCetak->setChecked(logo);
    s()->cbxAutoCutPrinter->setChecked(cut);
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000001", 1)); }));

    const QList<KPrintJob> jobs = Printer().jobs();
    // The cut is sent as a second raw job after the document.
    QCOMPARE(jobs.size(), cut ? 2 : 1);
    const KPrintJob &doc = jobs.first();
    QVERIFY(doc.raw);
    QCOMPARE(doc.printer, QStringLiteral("Kasir"));
    // The job title ends with the sale's number.
    QCOMPARE(doc.title, QStringLiteral("Kuvo - NOTA 01J0000001"));
    QByteArray expected;
    if (logo) {
        // The 16 x 30 black logo: a band of 24 black rows, then one of 6 black rows over 18 white.
        expected = QByteArray::fromHex("1b40") + QByteArray::fromHex("1b3318");
        // One pass for each band, each band sending its column bytes for all 16 pixel columns.
        for (const char *column : {"ffffff", "fc0000"}) {
            expected += QByteArray::fromHex("1b2a211000");
            for (int x = 0; x < 16; ++x)
                expected += QByteArray::fromHex(column);
            expected += "\r\n";
        }
        expected += QByteArray::fromHex("1b331e");
    }
    // The receipt text follows the logo, or comes alone when no logo is ticked.
    expected += rawText(golden("receipt_cash.txt"));
    QCOMPARE(doc.bytes, expected);
    if (cut) {
        QVERIFY(jobs.at(1).raw);
        // The cut job goes to the same receipt printer.
        QCOMPARE(jobs.at(1).bytes, QByteArray::fromHex("1d564200"));
        QCOMPARE(jobs.at(1).printer, QStringLiteral("Kasir"));
    }
    // Printing leaves the window hidden and shows no message.
    QVERIFY(!FormNotaTransaksi->isVisible());
    QVERIFY(messages().isEmpty());
}

// legend: what stands in pic2prn.bmp (null: no file)
void TestNota::unreadableLogoIsLeftOutAndSaidOnce_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("random bytes") << QByteArray::fromHex("424d00ff13a7c0de0000ffee0102");
    QTest::newRow("text") << QByteArray("bukan gambar\n");
}

// The receipt prints without the logo, the cut follows, and the logo is reported once.
void TestNota::unreadableLogoIsLeftOutAndSaidOnce()
{
    QFETCH(QByteArray, contents);
    const QString logo = ws->programFile("pic2prn.bmp");
    // Removed first, so the "missing" row finds no file at all.
    QFile::remove(logo);
    if (!contents.isNull()) {
        QFile f(logo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    s()->cbxmodeCetakRAW->setChecked(true);
    s()->cbxlogoCetak->setChecked(true);
    s()->cbxAutoCutPrinter->setChecked(true);
    const QString said = "Peringatan|Logo struk \"" + logo + "\" tidak dapat dibaca; dokumen dicetak tanpa logo.";
    // Run twice: each pass adds the receipt and the cut, while the message list keeps one entry,
    // so the warning is said only once.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000001", 1)); }));
        QCOMPARE(Printer().jobs().size(), 2 * (i + 1));
        // The receipt is sent without the logo bytes.
        QCOMPARE(Printer().jobs().at(2 * i).bytes, rawText(golden("receipt_cash.txt")));
        QCOMPARE(Printer().jobs().at(2 * i + 1).bytes, QByteArray::fromHex("1d564200"));
        QCOMPARE(messages(), QStringList{said});
    }
    // No job is left printing afterwards.
    QVERIFY(!Printer().printing());
    // Drawn, the logo the settings could not load is left out the same way, without a second word.
    s()->cbxmodeCetakRAW->setChecked(false);
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000001", 1)); }));
    // Job 4 is the drawn receipt after two raw passes of two jobs each; it carries no picture.
    QVERIFY(Printer().jobs().at(4).pictures.isEmpty());
    QCOMPARE(messages(), QStringList{said});
}

void TestNota::refusedJobIsReported()
{
    // The receipt printer now refuses every job.
    KPrinter::useCapture(Installed, {QStringLiteral("Kasir")});
    s()->cbxmodeCetakRAW->setChecked(true);
    s()->cbxAutoCutPrinter->setChecked(true);
    bool printed = true;
    QVERIFY(runs([&] { printed = FormNotaTransaksi->OpenNota("01J0000001", 1); }));
    // A refused job makes OpenNota return false.
    QVERIFY(!printed);
    QCOMPARE(messages().size(), 1);
    // The error names the printer that refused.
    QVERIFY(messages().first().startsWith("Error|Printer \"Kasir\""));
    QVERIFY(Printer().jobs().isEmpty());
    // Both stored lines of the sale are still there after the failed print.
    QCOMPARE(scalar("select count(*) from transact_item where tnumber='01J0000001'").toInt(), 2);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestNota::drawnPrintPositions_data()
{
    QTest::addColumn<int>("logoHeight"); // 0: no logo ticked
    QTest::newRow("without logo") << 0;
    QTest::newRow("logo 120 pixels high") << 120;
}

void TestNota::drawnPrintPositions()
{
    QFETCH(int, logoHeight);
    if (logoHeight > 0) {
        // A 200-wide black picture set as the logo in the settings.
        QPixmap pm(200, logoHeight);
        pm.fill(Qt::black);
        s()->Image1->setPixmap(pm);
        s()->cbxlogoCetak->setChecked(true);
    }
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000001", 1)); }));
    QCOMPARE(Printer().jobs().size(), 1);
    const KPrintJob job = Printer().jobs().first();
    QVERIFY(!job.raw);
    QCOMPARE(job.title, QStringLiteral("Kuvo - NOTA 01J0000001"));
    // Exactly one picture when a logo is set, none otherwise.
    QCOMPARE(job.pictures.size(), logoHeight > 0 ? 1 : 0);
    if (logoHeight > 0)
        QCOMPARE(job.pictures.first().rect, QRect(0, 0, 200, logoHeight));
    const QStringList lines = golden("receipt_cash.txt");
    QCOMPARE(job.lines.size(), lines.size());
    // The same font as the job, so the measured height matches the one used for the lines.
    Printer().setFont("DejaVu Sans Mono", 9);
    const int step = qRound(Printer().textHeight("I") * 1.2);
    QVERIFY(step > 0);
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(job.lines.at(i).text, lines.at(i));
        // Every line starts at the left edge, below the logo.
        QCOMPARE(job.lines.at(i).pos, QPoint(0, logoHeight + i * step));
        QCOMPARE(job.lines.at(i).font.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(job.lines.at(i).font.pointSize(), 9);
    }
}

// Receipts go to the receipt printer and invoices to the report printer; the choice stays.
void TestNota::printerChoice()
{
    // Preset to the report printer, so the switch below has to happen.
    Printer().setPrinterName("Laporan");
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenNota("01J0000001", 1)); }));
    // Printing a receipt selects the receipt printer, and the selection stays after the job.
    QCOMPARE(Printer().printerName(), QStringLiteral("Kasir"));
    QVERIFY(runs([&] { QVERIFY(FormNotaTransaksi->OpenInvoice("01J0000002", 1)); }));
    QCOMPARE(Printer().printerName(), QStringLiteral("Laporan"));
    const QList<KPrintJob> jobs = Printer().jobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(0).printer, QStringLiteral("Kasir"));
    // 9 points from the receipt font size setting.
    QCOMPARE(jobs.at(0).lines.first().font.pointSize(), 9);
    QCOMPARE(jobs.at(1).printer, QStringLiteral("Laporan"));
    QCOMPARE(jobs.at(1).title, QStringLiteral("Kuvo - NOTA 01J0000002"));
    // 7 points from the invoice font size setting.
    QCOMPARE(jobs.at(1).lines.first().font.pointSize(), 7);
    QCOMPARE(jobs.at(1).lines.size(), golden("invoice_credit.txt").size());

    // A receipt printer that is no longer installed: refused, nothing printed.
    s()->cbxPrinterStruk->setCurrentIndex(-1);
    // A printer name typed in that is not in the list, with no item selected.
    s()->cbxPrinterStruk->setEditText("Epson TM-U220");
    QCOMPARE(s()->cbxPrinterStruk->currentIndex(), -1);
    bool printed = true;
    QVERIFY(runs([&] { printed = FormNotaTransaksi->OpenNota("01J0000001", 1); }));
    QVERIFY(!printed);
    // Still the two earlier jobs: nothing new is printed.
    QCOMPARE(Printer().jobs().size(), 2);
    QCOMPARE(messages().size(), 1);
    // The refusal names the printer that was typed in.
    QVERIFY(messages().first().contains("Epson TM-U220"));
}

void TestNota::printButton_data()
{
    // document shown before the click; printer and font size of the job ("" = refused)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("size");
    // With nothing shown, the print button refuses.
    QTest::newRow("nothing shown") << "" << "" << 0;
    QTest::newRow("receipt") << "NOTASTRUK" << "Kasir" << 9;
    QTest::newRow("invoice") << "INVOICE" << "Laporan" << 7;
}

void TestNota::printButton()
{
    QFETCH(QString, shown);
    QFETCH(QString, printer);
    QFETCH(int, size);
    if (shown == "NOTASTRUK")
        QVERIFY(runs([&] { FormNotaTransaksi->OpenNota("01J0000003", 0); }));
    else if (shown == "INVOICE")
        QVERIFY(runs([&] { FormNotaTransaksi->OpenInvoice("01J0000003", 0); }));
    // A later commit closes the scratch queries; the window still knows its sale.
    QVERIFY(runs([] {
        // Runs a query and a commit through the shared data module, as other code would, before
        // the print button is pressed.
        dmKuvo->OpenQuery(dmKuvo->sqAll, "select * from transact_hdr where tnumber=?", {"01J0000001"});
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll2, "update goods set price=price where goodsid=?", {"A1"});
        g.commit();
    }));
    FormNotaTransaksi->bbtnCetak->click();
    const QList<KPrintJob> jobs = Printer().jobs();
    // An empty printer marks the row where printing must be refused.
    if (printer.isEmpty()) {
        QCOMPARE(messages(), QStringList{"Peringatan|Tidak ada data untuk dicetak"});
        QVERIFY(jobs.isEmpty());
        return;
    }
    QVERIFY(messages().isEmpty());
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().printer, printer);
    QCOMPARE(jobs.first().title, QStringLiteral("Kuvo - NOTA 01J0000003"));
    QCOMPARE(jobs.first().lines.first().font.pointSize(), size);
    // The job carries exactly the lines the window shows.
    QCOMPARE(jobs.first().lines.size(), FormNotaTransaksi->Lines().size());
}

void TestNota::codePage_data()
{
    // text -> bytes the receipt printer gets
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "Total : 1,000" << QByteArray("Total : 1,000");
    QTest::newRow("latin letters") << QString::fromUtf8("CAFÉ Ñ ü") << QByteArray("CAF\xc9 \xd1 \xfc");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€5 “ok” –") << QByteArray("\x80" "5 \x93ok\x94 \x96");
    // Characters the code page lacks become "?", one for each.
    QTest::newRow("outside the code page") << QString::fromUtf8("中 Ω") << QByteArray("? ?");
    // A surrogate pair counts as one character and gives one "?".
    QTest::newRow("one sign for a pair of surrogates") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    // Control bytes in a text become "?", so a text cannot carry printer commands.
    QTest::newRow("printer commands in a text") << QString::fromUtf8("A\x1b@B\x1d") << QByteArray("A?@B?");
}

void TestNota::codePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(DocPrint::ToCodePage(text), bytes);
    // RawLines puts the same two prefixes as the rawText helper before the lines, and ends each
    // line with CR LF.
    QCOMPARE(DocPrint::RawLines({text, text}),
             QByteArray::fromHex("1b2110") + bytes + "\r\n" + QByteArray::fromHex("1b2100") + bytes + "\r\n");
}

QTEST_MAIN(TestNota)
#include "test_nota.moc"
