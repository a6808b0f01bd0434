// Shipments: the list of a day and its search, the editor's new and corrected shipments and
// their numbers beside the counter's, the printed list, and the delivery note and surat jalan
// as texts and as what the printers receive.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/doclines.h"
#include "core/login.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "sales/bayar.h"
#include "sales/notapengiriman.h"
#include "sales/notapengiriman_update.h"
#include "sales/pengiriman.h"
#include "sales/penjualan.h"

#include <QFile>
#include <QPixmap>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

// Printer names handed to KPrinter::useCapture in start(); the delivery note is expected on
// "Kasir" and the surat jalan and printed list on "Laporan", so their order has to match the combo
// indexes picked in settings().
const QStringList Installed{QStringLiteral("Kasir"), QStringLiteral("Laporan")};
// Messages are recorded as "kind|text"; this is the entry expected whenever a user without the
// role opens the editor or saves from it.
const QString Refused = QStringLiteral("Peringatan|Hak akses terbatas untuk user terdaftar");

// Writes a pengiriman row directly, without the program, so it needs no open window; the three
// trailing columns are stored as empty strings, which stored() shows as the closing "|||".
void addShipment(const QString &nokirim, const QString &tnumber, const QVariant &date, const QString &name,
                 const QString &address = QString(), const QString &phone = QString(), const QString &note = QString())
{
    exec("insert into pengiriman values (?,?,?,?,?,?,?,'','','')", {nokirim, tnumber, date, name, address, phone, note});
}

// The delivered sale of the documents: four lines of 1,500 pieces in all, a 50-character
// address, a note; and a sale without shipment.
void insertSale()
{
    // Four goods, all priced 1000 with no discount, so every amount in the documents follows from
    // the quantities alone.
    for (const auto &g : QList<QStringList>{{"A1", "SABUN MANDI WANGI 100G"},
                                            {"B2", "BERAS PANDAN WANGI PREMIUM 5KG"},
                                            {"J1", "JASA ANTAR"},
                                            {"C3", "CABE RAWIT"}})
        exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?,?,1000,0,'','1',0)",
             {g[0], g[1]});
    // Contact 2600003 is the tcust of both sale headers below, which gives the documents a
    // customer row to read.
    exec("insert into contacts values ('2600003','','','BUDI','CV MAJU JAYA','JL. SUKAJADI 5','','022-123456','0812345678','','-')");
    // Both sales are dated 08:00 on 14 March 2026; only 01J0000001 gets a shipment, so 01J0000002
    // stays free for the "sale without shipment" case and for the editor in the role test.
    for (const char *n : {"01J0000001", "01J0000002"})
        exec("insert into transact_hdr (tnumber, tdate, operator, ttype, tdiscount, tpayment, tnotes, status, tcust, tcredits) "
             "values (?,?,'ADMINISTRATOR','TUNAI',0,0,'','','2600003',0)",
             {n, julian(2026, 3, 14, 8, 0)});
    // itemno counts from 1 through the pre-increment; the quantities 125 + 1370 + 4 + 1 make the
    // 1,500 pieces, and only B2 carries a line note.
    int row = 0;
    for (const auto &l : QList<QStringList>{{"A1", "125", ""}, {"B2", "1370", "KARUNG BARU"}, {"J1", "4", ""}, {"C3", "1", ""}})
        exec("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
             "values ('01J0000001',?,?,?,1000,0,?,'',0)",
             {++row, l[0], l[1].toInt(), l[2]});
    exec("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
         "values ('01J0000002',1,'A1',1,1000,0,'','',0)");
    // The address is exactly 50 characters, so under the 20-per-line wrapping checked in
    // deliveryNoteAddress it fills three address lines (20, 20, 10).
    addShipment("01K0000001", "01J0000001", julian(2026, 3, 14, 9, 5), "BUDI SANTOSO",
                "JL. SUKAJADI NO. 5, KOMPLEK GRIYA ASRI BLOK C-17 A", "0812345678", "TITIP DI POS SATPAM");
}

// Fills the settings form that documents and printing read: header lines, surat jalan footer,
// printers, fonts. Raw mode, logo, auto cut, receipt, delivery note and drawer are all switched
// off, so each test turns on only what it checks.
void settings()
{
    TFormAppSeting *s = FormAppSeting;
    s->edCompanyName->setText("TOKO SERBA ADA");
    s->edCompanyAddress->setText("JL. MERDEKA NO. 17, BANDUNG");
    s->edCompanyInfo3->setText("TELP. 022-4201234");
    s->memoSuratJalan->setPlainText("Barang diterima dalam keadaan baik\nKomplain maksimal 1x24 jam\n");
    s->edPrinterFeed->setText("1");
    s->edStationPrefix->setText("1");
    for (QComboBox *c : {s->cbxPrinterStruk, s->cbxPrinter}) {
        c->clear();
        // Both combos get the capture printer list; index 0 becomes the receipt printer and index
        // 1 the report printer.
        c->addItems(Printer().printers());
    }
    s->cbxPrinterStruk->setCurrentIndex(0);
    s->cbxPrinter->setCurrentIndex(1);
    s->listStrukFontName->clear();
    s->listStrukFontName->addItems({"Courier New", "DejaVu Sans Mono"});
    // Index 1 of the font list selects "DejaVu Sans Mono", the family the printed delivery note is
    // checked against; the sizes 9 and 7 below are the delivery note and surat jalan sizes checked
    // in documentsAreDrawnOnTheirPrinters.
    s->lbStrukFontNameIdx->setText("1");
    s->ledStrukFontSize->setText("9");
    s->ledInvoiceFontSize->setText("7");
    s->cbxmodeCetakRAW->setChecked(false);
    s->cbxlogoCetak->setChecked(false);
    s->cbxAutoCutPrinter->setChecked(false);
    s->Image1->setPixmap(QPixmap());
    s->edCustDefault->setText("CASH");
    s->cbxAuto1JualItem->setChecked(false);
    s->cbxKontrolStok->setChecked(false);
    s->cbxCetakStrukBayar->setChecked(false);
    s->cbxCetakSuratJalan->setChecked(false);
    s->cbxBukaLaciUang->setChecked(false);
}

// The screen size is fixed, so the surat jalan window is always centred at 1366/2 - 850/2 = 258.
// Printer jobs and script records are cleared last, so that only what the test itself triggers is
// counted.
void start(const Workspace &ws, const QString &user = QStringLiteral("ADMIN"))
{
    Paths::setScreenSize(QSize(1366, 768));
    KPrinter::useCapture(Installed, {});
    startProgram(ws, user);
    settings();
    Printer().clearJobs();
    Dialogs::Script::clearRecords();
}

// Lists the day picked in the calendar, with the search text.
void listDay(const QDate &day, const QString &search = QString())
{
    // The search text has to be set before the double-click, because the list is loaded straight
    // away with whatever search is current.
    FormPengiriman->edCari->setText(search);
    // The scripted answer is queued first; the calendar that the double-click opens then takes it
    // as the picked day.
    Dialogs::Script::answer(day);
    FormPengiriman->edtgl1DblClick();
}

// Grid row 0 holds the headers (column 1 reads "No. Kirim"), so data starts at row 1; column 0
// holds the sale number.
QStringList listed(int col = 0)
{
    QStringList out;
    for (int r = 1; r < FormPengiriman->sgriddata->rowCount(); ++r)
        out << FormPengiriman->sgriddata->item(r, col)->text();
    return out;
}

void selectShipment(const QString &tnumber)
{
    // The index in listed() is one less than the grid row, which is why the cell set below is row
    // + 1. A failed QVERIFY2 only leaves this helper.
    const int row = int(listed().indexOf(tnumber));
    QVERIFY2(row >= 0, qPrintable(tnumber));
    FormPengiriman->sgriddata->setCurrentCell(row + 1, 0);
}

// Formats tdate through strftime so that julian-day dates compare as text. The where clause is
// pasted into the SQL, and the default 1=1 takes every row; rows come in nokirim order, joined
// with '|'.
QStringList stored(const QString &where = QStringLiteral("1=1"))
{
    QStringList out;
    for (const QVariantList &r : rows("select nokirim, tnumber, strftime('%Y-%m-%d %H:%M:%S', tdate), namakirim, alamatkirim, "
                                      "telpkirim, ketkirim, status, nomobil, namasupir from pengiriman where " + where +
                                      " order by nokirim")) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join('|');
    }
    return out;
}

// One sale of one piece through the counter and the payment window, delivered unless told.
void deliveredSale(const QString &code, bool deliver = true)
{
    // The code and the quantity are each confirmed with Return on the current row, which gives one
    // piece of the goods at 1000.
    QTableWidget *g = FormPenjualan->sgridData;
    FormPenjualan->setCell(g->currentRow(), P::colKode, code);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->setCell(g->currentRow(), P::colJml, "1");
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->cbxKirimBarang->setChecked(deliver);
    // Registered before the pay click: when the payment window opens modally, it is paid exactly
    // 1000, and the true answer is queued for the confirmation that its pay button raises.
    Dialogs::Script::onModal("FormBayar", [](KForm *) {
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, "1000");
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
    });
    FormPenjualan->bbtnBayarClick();
}

// A write made by another window of the program, committed.
void programExec(const QString &sql)
{
    // The WriteGuard is committed inside RunAction, so the change counts as a committed write from
    // elsewhere; this is used to alter shipments while an editor is open.
    QVERIFY(RunAction([&] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll3, sql);
        g.commit();
    }));
}

} // namespace

// Each slot builds its own Workspace and starts the program; cleanup() stops the program after
// every test function, so no forms or printer jobs carry over.
class TestPengiriman : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void listOfTheDay_data();
    void listOfTheDay();
    void printedList();
    void newShipment();
    void correction();
    void onlyManagerAndAdministratorChangeShipments_data();
    void onlyManagerAndAdministratorChangeShipments();
    void saleAndEditorKeepDistinctNumbers();
    void deliveryNoteAddress_data();
    void deliveryNoteAddress();
    void documentTexts_data();
    void documentTexts();
    void suratJalanItemArea_data();
    void suratJalanItemArea();
    void noDocumentWithoutShipmentOrLines_data();
    void noDocumentWithoutShipmentOrLines();
    void deliveredSalePrintsItsDeliveryNote_data();
    void deliveredSalePrintsItsDeliveryNote();
    void documentsAreDrawnOnTheirPrinters_data();
    void documentsAreDrawnOnTheirPrinters();
    void reprintFromTheList();
};

void TestPengiriman::listOfTheDay_data()
{
    // the search text, then the sale numbers listed for 14 March 2026
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    // Shipment 11 (23:59:30) and shipment 12 (00:00) fall on the 14th; 13 is on the 15th and 14
    // sits at 23:59:59 on the 13th, just outside the day.
    const QStringList day{"01J0000011", "01J0000012"};
    QTest::newRow("the day only") << "" << day;
    // "hijau" matches the note "PAGAR HIJAU" despite the case and adds shipment 13 from another
    // day.
    QTest::newRow("note of another day, other case") << "hijau" << QStringList{"01J0000011", "01J0000012", "01J0000013"};
    // "0813" is part of shipment 14's phone "08131" but not of shipment 11's "0812".
    QTest::newRow("phone") << "0813" << QStringList{"01J0000011", "01J0000012", "01J0000014"};
    QTest::newRow("shipment number") << "K0000013" << QStringList{"01J0000011", "01J0000012", "01J0000013"};
    // The quote and the comment marker are matched as plain text, find nothing and leave the day's
    // rows unchanged.
    QTest::newRow("quote and comment stay text") << "' or 1=1 --" << day;
    QTest::newRow("nothing matches") << "ZZZ" << day;
}

// The day runs from 00:00:00 to 23:59:59; a search adds matches of any day.
void TestPengiriman::listOfTheDay()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    Workspace ws;
    addShipment("01K0000011", "01J0000011", julian(2026, 3, 14, 23, 59, 30), "BUDI", "JL. SUKAJADI 5", "0812", "");
    addShipment("01K0000012", "01J0000012", julian(2026, 3, 14, 0, 0), "SITI", "", "", "");
    addShipment("01K0000013", "01J0000013", julian(2026, 3, 15, 10, 0), "ANDI", "", "", "PAGAR HIJAU");
    addShipment("01K0000014", "01J0000014", julian(2026, 3, 13, 23, 59, 59), "RINA", "", "08131", "");
    start(ws);
    // Before any listing, the date field shows today in M/d/yyyy.
    QCOMPARE(FormPengiriman->edtgl1->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    listDay(QDate(2026, 3, 14), search);
    QCOMPARE(FormPengiriman->edtgl1->text(), QDate(2026, 3, 14).toString(QStringLiteral("M/d/yyyy")));
    QCOMPARE(listed(), expected);
    QStringList first;
    // The first seven columns are sale number, shipment number, date without time, name, address,
    // phone and note.
    for (int c = 0; c < 7; ++c)
        first << FormPengiriman->sgriddata->item(1, c)->text();
    QCOMPARE(first, (QStringList{"01J0000011", "01K0000011", QDate(2026, 3, 14).toString(QStringLiteral("M/d/yyyy")),
                                 "BUDI", "JL. SUKAJADI 5", "0812", ""}));
    QCOMPARE(FormPengiriman->sgriddata->item(0, 1)->text(), QStringLiteral("No. Kirim"));
    // A cancelled calendar changes nothing.
    Dialogs::Script::answer(QVariant());
    // Given an empty answer, the calendar counts as cancelled; the listing and the date stay as
    // they were, and no message is shown.
    FormPengiriman->edtgl1DblClick();
    QCOMPARE(listed(), expected);
    QVERIFY(messages().isEmpty());
}

void TestPengiriman::printedList()
{
    Workspace ws;
    addShipment("01K0000011", "01J0000011", julian(2026, 3, 14, 23, 59, 30), "BUDI", "JL. SUKAJADI 5", "0812", "SORE");
    addShipment("01K0000013", "01J0000013", julian(2026, 3, 15, 10, 0), "ANDI", "", "", "PAGAR HIJAU");
    start(ws);
    // Nothing has been loaded yet, so printing only warns and creates no report.
    FormPengiriman->Cetak_DataList();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
    QVERIFY(!FormPengiriman->frReport1);

    const QString day = QDate(2026, 3, 14).toString(QStringLiteral("M/d/yyyy"));
    listDay(QDate(2026, 3, 14));
    // Kasir is chosen beforehand; after the preview the current printer is Laporan, which shows
    // that the list picks its own printer.
    Printer().setPrinterName("Kasir");
    FormPengiriman->MenuItemPraCetak->trigger();
    QVERIFY(FormPengiriman->frReport1);
    const KReportDocument &doc = FormPengiriman->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO SERBA ADA"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA NO. 17, BANDUNG"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP. 022-4201234"));
    QCOMPARE(doc.text("memo23"), "DAFTAR PENGIRIMAN BARANG, Tanggal " + day);
    QCOMPARE(doc.column("memo11"), QStringList{"01J0000011"});
    // The printed list shows dates as dd-MM-yyyy, unlike the grid's M/d/yyyy.
    QCOMPARE(doc.column("memo13"), QStringList{"14-03-2026"});
    QCOMPARE(doc.column("memo17"), QStringList{"SORE"});
    // The list goes to the report printer.
    QCOMPARE(Printer().printerName(), QStringLiteral("Laporan"));

    // With a search, the title names both the day and the text, and the rows take in shipment 13
    // from the 15th.
    listDay(QDate(2026, 3, 14), "hijau");
    FormPengiriman->MenuPraCetak->trigger();
    QCOMPARE(FormPengiriman->frReport1->document().text("memo23"),
             "DAFTAR PENGIRIMAN BARANG, Filter Tgl. \"" + day + "\" & Data \"hijau\"");
    QCOMPARE(FormPengiriman->frReport1->document().column("memo11"), (QStringList{"01J0000011", "01J0000013"}));
    // Only the first warning is on record; both loaded previews printed without a message.
    QVERIFY(messages().size() == 1);

    // A commit elsewhere closes the loaded result: the list must be loaded again.
    QVERIFY(RunAction([] {
        // An empty committed write is enough to close the loaded result.
        WriteGuard g;
        g.commit();
    }));
    FormPengiriman->Cetak_DataList();
    QCOMPARE(messages().last(), QStringLiteral("Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"));
}

void TestPengiriman::newShipment()
{
    Workspace ws;
    // Twelve shipments are already stored, so the next number is 01K0000013, counted from the
    // stored rows.
    for (int i = 1; i <= 12; ++i)
        addShipment(QString("01K%1").arg(i, 7, 10, QChar('0')), QString("01J%1").arg(i, 7, 10, QChar('0')),
                    julian(2026, 3, 1, 10, 0), "X");
    start(ws);
    TFormPengirimanUpdate *e = FormPengirimanUpdate;
    QString number, note, caption;
    bool editable = false;
    // Runs while the editor is modal. The values are captured here because the editor has closed
    // by the time the trigger returns.
    Dialogs::Script::onModal("FormPengirimanUpdate", [&](KForm *) {
        caption = e->windowTitle();
        number = e->edNoPengiriman->text();
        note = e->lbnotakirim->text();
        editable = !e->edtnumber->isReadOnly();
        QCOMPARE(e->edTglKirim->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
        // Typed in lower case, the sale number and the name are stored upper-cased (01J0000099,
        // PAK RUDI).
        QTest::keyClicks(e->edtnumber, "01j0000099");
        QTest::keyClicks(e->edNamaKirim, "pak rudi");
        e->edAlamatKirim->setText("JL. ASIA AFRIKA 8");
        e->edTelpKirim->setText("0813");
        e->edKetKirim->setText("PAGI");
        // The picked day, 20 March, is stored as 00:00:00 of that day.
        Dialogs::Script::answer(QDate(2026, 3, 20));
        e->edTglKirimDblClick();
        e->bbtnSimpan->click();
    });
    listDay(QDate(2026, 3, 20));
    FormPengiriman->MenuTambahBaru->trigger();
    QCOMPARE(caption, QStringLiteral("Kiriman - Baru"));
    QCOMPARE(number, QStringLiteral("01K0000013"));
    QCOMPARE(note, QStringLiteral("Nota Kirim No. 01K0000013"));
    QVERIFY(editable);
    // edOP still reads "new" after the save, the mode in which the editor was opened.
    QCOMPARE(e->edOP->text(), QStringLiteral("new"));
    QCOMPARE(stored("tnumber='01J0000099'"),
             QStringList{"01K0000013|01J0000099|2026-03-20 00:00:00|PAK RUDI|JL. ASIA AFRIKA 8|0813|PAGI|||"});
    QVERIFY(!e->isVisible());
    QVERIFY(messages().isEmpty());
    QCOMPARE(listed(), QStringList{"01J0000099"}); // the list was loaded again

    // A second shipment for the same sale is refused; the editor stays open.
    bool stayed = false;
    Dialogs::Script::onModal("FormPengirimanUpdate", [&](KForm *) {
        // Thirteen rows are now stored, so the editor offers 01K0000014.
        QCOMPARE(e->edNoPengiriman->text(), QStringLiteral("01K0000014"));
        e->edtnumber->setText("01J0000099");
        e->bbtnSimpan->click();
        stayed = e->isVisible();
        // After the duplicate is refused the editor is still open, so a second save with an empty
        // sale number can be tried in the same window.
        e->edtnumber->clear(); // an empty sale number is refused too
        e->bbtnSimpan->click();
        e->Close();
    });
    FormPengiriman->MenuTambahBaru->trigger();
    QVERIFY(stayed);
    QCOMPARE(messages(), (QStringList{"Peringatan|Sudah ada data dengan no.trx 01J0000099", "Peringatan|Silahkan masukkan No. Trx."}));
    // Neither refused save stored a row.
    QCOMPARE(scalar("select count(*) from pengiriman").toInt(), 13);
}

void TestPengiriman::correction()
{
    Workspace ws;
    insertSale();
    start(ws);
    TFormPengirimanUpdate *e = FormPengirimanUpdate;
    listDay(QDate(2026, 3, 14));
    selectShipment("01J0000001");
    QStringList shown;
    bool readOnly = false;
    Dialogs::Script::onModal("FormPengirimanUpdate", [&](KForm *) {
        // Collected before any change, so the comparison below shows what the editor loads from
        // the selected shipment.
        shown << e->windowTitle() << e->lbnotakirim->text() << e->edtnumber->text() << e->edNoPengiriman->text()
              << e->edTglKirim->text() << e->edNamaKirim->text() << e->edAlamatKirim->text() << e->edTelpKirim->text()
              << e->edKetKirim->text();
        readOnly = e->edtnumber->isReadOnly();
        // The calendar starts at the shipment's stored day.
        QCOMPARE(e->CalendarDialog1, QDate(2026, 3, 14));
        // Saved as shown: the shipping time becomes 00:00 of the day shown.
        e->edNamaKirim->setText("BUDI S");
        e->bbtnSimpan->click();
        // After a correction the editor stays open, unlike after a new shipment.
        QVERIFY(e->isVisible());
        // Saving without touching the date drops the stored 09:05, because only the day shown is
        // written back.
        QCOMPARE(stored(), QStringList{"01K0000001|01J0000001|2026-03-14 00:00:00|BUDI S|"
                                       "JL. SUKAJADI NO. 5, KOMPLEK GRIYA ASRI BLOK C-17 A|0812345678|TITIP DI POS SATPAM|||"});
        // Another day picked; the shipment is then no longer one of the day listed.
        Dialogs::Script::answer(QDate(2026, 3, 20));
        e->edTglKirimDblClick();
        e->bbtnSimpan->click();
        // The editor saves and reloads the 14th, where the shipment moved to the 20th no longer
        // appears.
        QCOMPARE(listed(), QStringList());
        // The shipment gone meanwhile: nothing to correct.
        programExec("delete from pengiriman");
        // With the row deleted the update finds nothing and warns instead of reporting success.
        e->bbtnSimpan->click();
        e->Close();
    });
    FormPengiriman->MenuKoreksi->trigger();
    QCOMPARE(shown, (QStringList{"Kiriman - Koreksi", "Nota Kirim No. 01K0000001", "01J0000001", "01K0000001",
                                 QDate(2026, 3, 14).toString(QStringLiteral("M/d/yyyy")), "BUDI SANTOSO",
                                 "JL. SUKAJADI NO. 5, KOMPLEK GRIYA ASRI BLOK C-17 A", "0812345678", "TITIP DI POS SATPAM"}));
    QVERIFY(readOnly);
    QCOMPARE(messages(), (QStringList{"Informasi|Berhasil memperbarui data no.trx 01J0000001",
                                      "Informasi|Berhasil memperbarui data no.trx 01J0000001",
                                      "Peringatan|Tidak ada data dengan no.trx 01J0000001"}));
    QCOMPARE(stored(), QStringList());

    // Nothing listed: nothing to correct.
    Dialogs::Script::clearRecords();
    FormPengiriman->MenuKoreksi->trigger();
    QVERIFY(!opened("FormPengirimanUpdate"));
}

void TestPengiriman::onlyManagerAndAdministratorChangeShipments_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("allowed");
    // Only the cashier is refused; the other two roles open the editor.
    QTest::newRow("cashier") << "KASIR" << false;
    QTest::newRow("administrator") << "ADMIN" << true;
    QTest::newRow("manager") << "MANAGER" << true;
}

void TestPengiriman::onlyManagerAndAdministratorChangeShipments()
{
    QFETCH(QString, user);
    QFETCH(bool, allowed);
    Workspace ws;
    insertSale();
    start(ws, user);
    listDay(QDate(2026, 3, 14));
    selectShipment("01J0000001");
    // Both new and correct are gated; records are cleared on each pass, so each action's messages
    // are checked alone.
    for (QAction *a : {FormPengiriman->MenuTambahBaru, FormPengiriman->MenuKoreksi}) {
        Dialogs::Script::clearRecords();
        if (allowed)
            Dialogs::Script::onModal("FormPengirimanUpdate", [](KForm *f) { f->Close(); });
        a->trigger();
        QCOMPARE(opened("FormPengirimanUpdate"), allowed);
        QCOMPARE(messages(), allowed ? QStringList() : QStringList{Refused});
    }
    if (!allowed)
        return;
    // The role is checked again when the editor saves.
    Dialogs::Script::clearRecords();
    Dialogs::Script::onModal("FormPengirimanUpdate", [](KForm *f) {
        FormPengirimanUpdate->edtnumber->setText("01J0000002");
        // The role is changed while the editor is open, so only a check made at save time can
        // refuse it; the count stays at insertSale's single shipment.
        FormLogin->lbUserAkses->setText("KAS");
        FormPengirimanUpdate->bbtnSimpan->click();
        f->Close();
    });
    FormPengiriman->MenuTambahBaru->trigger();
    QCOMPARE(messages(), QStringList{Refused});
    QCOMPARE(scalar("select count(*) from pengiriman").toInt(), 1);
}

// Shipment numbers count the stored shipments when each is saved, whoever stores it.
void TestPengiriman::saleAndEditorKeepDistinctNumbers()
{
    Workspace ws;
    // The goods row is written positionally with seven values, in the column order used in
    // insertSale.
    exec("insert into goods values ('A1','APEL',1000,0,'','1',0)");
    start(ws);
    FormPenjualan->Show();
    // The first sale takes 01K0000001, and the counter then shows 01K0000002 for its next sale.
    deliveredSale("A1");
    QCOMPARE(FormPenjualan->edNoPengiriman->text(), QStringLiteral("01K0000002"));
    // The counter's next sale shows 01K0000002, which the editor now takes.
    Dialogs::Script::onModal("FormPengirimanUpdate", [](KForm *) {
        // The editor stores 01K0000002 first, so the second sale can no longer use the number the
        // counter showed.
        FormPengirimanUpdate->edtnumber->setText("LAIN-1");
        FormPengirimanUpdate->bbtnSimpan->click();
    });
    FormPengiriman->MenuTambahBaruClick();
    // This sale is saved with 01K0000003, the count of stored rows at its save, not the 01K0000002
    // shown earlier.
    deliveredSale("A1");
    // A shipment stored while the editor is open takes the number it shows.
    Dialogs::Script::onModal("FormPengirimanUpdate", [](KForm *) {
        QCOMPARE(FormPengirimanUpdate->edNoPengiriman->text(), QStringLiteral("01K0000004"));
        programExec("insert into pengiriman values ('01K0000004','LAIN-2',0,'','','','','','','')");
        FormPengirimanUpdate->edtnumber->setText("LAIN-3");
        // The editor's save then takes 01K0000005, counted again from the four stored rows instead
        // of the number it displayed.
        FormPengirimanUpdate->bbtnSimpan->click();
    });
    FormPengiriman->MenuTambahBaruClick();
    QList<QStringList> numbers;
    for (const QVariantList &r : rows("select nokirim, tnumber from pengiriman order by nokirim"))
        numbers << QStringList{r[0].toString(), r[1].toString()};
    QCOMPARE(numbers, (QList<QStringList>{{"01K0000001", "01J0000001"},
                                          {"01K0000002", "LAIN-1"},
                                          {"01K0000003", "01J0000002"},
                                          {"01K0000004", "LAIN-2"},
                                          {"01K0000005", "LAIN-3"}}));
    // One success message per sale; the editor's new shipments add no message.
    QCOMPARE(messages(), (QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya.",
                                      "Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."}));
}

void TestPengiriman::deliveryNoteAddress_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("expected");
    // The two 20-letter blocks differ in case, so each wrapped line shows which part of the
    // address it holds.
    const QString a = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString b = QStringLiteral("abcdefghijklmnopqrst");
    // Eleven spaces, the width of "ALAMAT   : ", so continuation lines line up under the first.
    const QString pad(11, ' ');
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("20 on one line") << 20 << QStringList{"ALAMAT   : " + a};
    // Wrapping at 20: characters 0–19, 20–39 and 40–44.
    QTest::newRow("45: 20 + 20 + 5") << 45 << QStringList{"ALAMAT   : " + a, pad + b, pad + "ABCDE"};
    // Past 100 characters the rest is not shown: 130 characters still give five lines.
    QTest::newRow("130: the first 100 on five lines")
        << 130 << QStringList{"ALAMAT   : " + a, pad + b, pad + a, pad + b, pad + a};
}

void TestPengiriman::deliveryNoteAddress()
{
    QFETCH(int, length);
    QFETCH(QStringList, expected);
    DocLines::Shipment k;
    for (int i = 0; i < length; ++i)
        k.alamatkirim += QChar((i / 20) % 2 ? 'a' + i % 20 : 'A' + i % 20);
    const QStringList text = DocLines::DeliveryNote({}, k, 0);
    // Name and phone are empty, so their lines are just the labels; the address lines sit between
    // them.
    const int from = int(text.indexOf("NAMA     : ")) + 1;
    const int to = int(text.indexOf("TELEPON  : "));
    QCOMPARE(text.mid(from, to - from), expected);
}

void TestPengiriman::documentTexts_data()
{
    QTest::addColumn<bool>("suratJalan");
    QTest::addColumn<QString>("golden");
    QTest::newRow("delivery note") << false << "delivery_note.txt";
    QTest::newRow("surat jalan") << true << "surat_jalan.txt";
}

void TestPengiriman::documentTexts()
{
    QFETCH(bool, suratJalan);
    QFETCH(QString, golden);
    Workspace ws;
    insertSale();
    start(ws);
    TFormNotaPengiriman *f = FormNotaPengiriman;
    QVERIFY(RunAction([&] {
        // Mode 0 shows the document without printing, which is why the job list must stay empty.
        QVERIFY(suratJalan ? f->OpenSuratJalan("01J0000001", 0) : f->OpenNota("01J0000001", 0));
    }));
    QCOMPARE(f->Lines(), ::golden(golden));
    QVERIFY(f->isVisible());
    QCOMPARE(f->width(), suratJalan ? 850 : 330);
    if (suratJalan)
        QCOMPARE(f->x(), 1366 / 2 - 850 / 2);
    QCOMPARE(f->lbOpenNotaSuratJalan->text(), suratJalan ? QStringLiteral("SURATJALAN") : QStringLiteral("NOTAKIRIM"));
    QVERIFY(Printer().jobs().isEmpty());
    QVERIFY(messages().isEmpty());
}

void TestPengiriman::suratJalanItemArea_data()
{
    // lines of 125 pieces; blank rows before the closing rule; the total shown
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("total");
    // The item area holds ten rows: 4 lines are padded with 6 blank rows, while 12 lines are all
    // printed and padded with none.
    QTest::newRow("4 lines") << 4 << 6 << "500";
    // The totals are 125 times the line count with a thousands separator: 10 lines give 1,250.
    QTest::newRow("10 lines") << 10 << 0 << "1,250";
    QTest::newRow("12 lines") << 12 << 0 << "1,500";
}

void TestPengiriman::suratJalanItemArea()
{
    QFETCH(int, lines);
    QFETCH(int, blanks);
    QFETCH(QString, total);
    DocLines::Shipment k;
    for (int i = 0; i < lines; ++i) {
        DocLines::SaleLine l;
        l.goodsid = "X";
        l.description = "BARANG";
        l.qtyText = "125";
        l.qty = 125;
        k.lines << l;
    }
    const QStringList text = DocLines::SuratJalan({}, k, {}, 0);
    // The dashed rule opens the item area and the last '=' rule closes it; both are 95 wide.
    const int rule = int(text.indexOf(QString(95, '-')));
    const int close = int(text.lastIndexOf(QString(95, '=')));
    QCOMPARE(close - rule - 1, lines + blanks);
    // Padding rows are a single space, not empty strings.
    QCOMPARE(text.mid(rule + 1 + lines, blanks), QStringList(blanks, " "));
    // 68 spaces, the 17-character label and the total right-aligned in 10 columns make up 95:
    // "500" gets 7 spaces.
    QCOMPARE(text.at(close + 1), QString(95 - 27, ' ') + "Total Kuantitas :" + QString(10 - total.size(), ' ') + total);
}

void TestPengiriman::noDocumentWithoutShipmentOrLines_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("suratJalan");
    QTest::newRow("sale without shipment") << "01J0000002" << false;
    QTest::newRow("shipment without lines") << "01J0000003" << false;
    // The header names customer 2699999, which has no contacts row; this case only builds the
    // surat jalan.
    QTest::newRow("surat jalan, customer without contact row") << "01J0000004" << true;
    QTest::newRow("surat jalan, no such sale") << "NOPE" << true;
}

void TestPengiriman::noDocumentWithoutShipmentOrLines()
{
    QFETCH(QString, number);
    QFETCH(bool, suratJalan);
    Workspace ws;
    insertSale();
    addShipment("01K0000003", "01J0000003", julian(2026, 3, 14, 9, 0), "X");
    exec("insert into transact_hdr values ('01J0000004',0,'KASIR','TUNAI',0,0,'','','2699999',0)");
    exec("insert into transact_item values ('01J0000004',1,'A1',1,1000,0,'','',0)");
    addShipment("01K0000004", "01J0000004", julian(2026, 3, 14, 9, 0), "X");
    start(ws);
    TFormNotaPengiriman *f = FormNotaPengiriman;
    // A valid note is opened first, so the checks below prove that a failed open also clears text
    // left over from an earlier document.
    QVERIFY(RunAction([&] { QVERIFY(f->OpenNota("01J0000001", 0)); }));
    f->hide();
    bool built = true;
    // Mode 1 would print, so an empty job list shows that nothing is printed once the build fails.
    QVERIFY(RunAction([&] { built = suratJalan ? f->OpenSuratJalan(number, 1) : f->OpenNota(number, 1); }));
    QVERIFY(!built);
    QCOMPARE(f->Lines(), QStringList());
    QVERIFY(!f->isVisible());
    QVERIFY(Printer().jobs().isEmpty());
    QVERIFY(messages().isEmpty());
    // The print button then has nothing to print.
    f->bbtnCetak->click();
    QCOMPARE(messages(), QStringList{"Peringatan|Tidak ada data untuk dicetak"});
}

void TestPengiriman::deliveredSalePrintsItsDeliveryNote_data()
{
    // delivered, the delivery-note setting; then whether the delivery note is printed
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("printed");
    QTest::newRow("delivered, setting on") << true << true << true;
    QTest::newRow("delivered, setting off") << true << false << false;
    QTest::newRow("not delivered") << false << true << false;
}

// Receipt, then the delivery note (drawn although raw mode is on), then the drawer pulse.
void TestPengiriman::deliveredSalePrintsItsDeliveryNote()
{
    QFETCH(bool, delivered);
    QFETCH(bool, setting);
    QFETCH(bool, printed);
    Workspace ws;
    exec("insert into goods values ('A1','APEL',1000,0,'','1',0)");
    start(ws);
    // Raw mode is on, which the receipt follows while the delivery note is still drawn.
    FormAppSeting->cbxmodeCetakRAW->setChecked(true);
    FormAppSeting->cbxCetakStrukBayar->setChecked(true);
    FormAppSeting->cbxCetakSuratJalan->setChecked(setting);
    FormAppSeting->cbxBukaLaciUang->setChecked(true);
    FormPenjualan->Show();
    deliveredSale("A1", delivered);
    const QList<KPrintJob> jobs = Printer().jobs();
    // Receipt and drawer jobs are always sent; the delivery note, when printed, comes between
    // them.
    QCOMPARE(jobs.size(), printed ? 3 : 2);
    QVERIFY(jobs.first().raw);
    QVERIFY(jobs.first().bytes.contains("NO.:01J0000001"));
    // The drawer job must be exactly these five bytes, the embedded zero included, hence the
    // explicit length.
    QCOMPARE(jobs.last().bytes, QByteArray("\x1b\x70\x00\x19\xfa", 5));
    if (printed) {
        const KPrintJob &note = jobs.at(1);
        QCOMPARE(note.title, QStringLiteral("Kuvo - NOTA 01J0000001"));
        QCOMPARE(note.printer, QStringLiteral("Kasir"));
        QVERIFY(!note.raw);
        QStringList drawn;
        for (const KPrintedLine &l : note.lines)
            drawn << l.text;
        QCOMPARE(drawn.value(4), QStringLiteral("NOTA PENGIRIMAN BARANG"));
        QCOMPARE(drawn.value(5), QStringLiteral("NOMOR    : 01K0000001"));
        QCOMPARE(drawn.value(6), QStringLiteral("NO. TRX  : 01J0000001"));
        // The drawn lines equal the window's text, so the printed note is exactly what the window
        // shows.
        QCOMPARE(drawn, FormNotaPengiriman->Lines());
        QCOMPARE(note.lines.first().font.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(note.lines.first().font.pointSize(), 9);
    }
    // A shipment row is stored only for a delivered sale, whatever the setting.
    QCOMPARE(scalar("select count(*) from pengiriman").toInt(), delivered ? 1 : 0);
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
}

void TestPengiriman::documentsAreDrawnOnTheirPrinters_data()
{
    // the document, how it is printed; then the printer and the font size of the drawn job
    QTest::addColumn<bool>("suratJalan");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("size");
    QTest::newRow("delivery note, mode 1") << false << false << "Kasir" << 9;
    QTest::newRow("surat jalan, mode 1") << true << false << "Laporan" << 7;
    QTest::newRow("delivery note, print button") << false << true << "Kasir" << 9;
    QTest::newRow("surat jalan, print button") << true << true << "Laporan" << 7;
}

// Drawn whatever the raw-mode setting says; the cut job follows on the same printer.
void TestPengiriman::documentsAreDrawnOnTheirPrinters()
{
    QFETCH(bool, suratJalan);
    QFETCH(bool, button);
    QFETCH(QString, printer);
    QFETCH(int, size);
    Workspace ws;
    insertSale();
    start(ws);
    FormAppSeting->cbxmodeCetakRAW->setChecked(true);
    FormAppSeting->cbxAutoCutPrinter->setChecked(true);
    TFormNotaPengiriman *f = FormNotaPengiriman;
    // The printer chosen last is the other one.
    Printer().setPrinterName(printer == "Kasir" ? "Laporan" : "Kasir");
    // Mode 1 prints while opening; mode 0 only shows, and printing then waits for the button.
    const int mode = button ? 0 : 1;
    QVERIFY(RunAction([&] { QVERIFY(suratJalan ? f->OpenSuratJalan("01J0000001", mode) : f->OpenNota("01J0000001", mode)); }));
    if (button) {
        QVERIFY(Printer().jobs().isEmpty());
        f->bbtnCetak->click();
    }
    const QList<KPrintJob> jobs = Printer().jobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].printer, printer);
    QCOMPARE(jobs[0].title, QStringLiteral("Kuvo - NOTA 01J0000001"));
    QVERIFY(!jobs[0].raw);
    // One drawn line per text line, the first at the page origin.
    QCOMPARE(jobs[0].lines.size(), f->Lines().size());
    QCOMPARE(jobs[0].lines.first().pos, QPoint(0, 0));
    QCOMPARE(jobs[0].lines.first().font.pointSize(), size);
    QCOMPARE(jobs[1].printer, printer);
    QVERIFY(jobs[1].raw);
    // With auto cut on, these raw bytes follow on the same printer as the document.
    QCOMPARE(jobs[1].bytes, QByteArray::fromHex("1d564200"));
    QVERIFY(messages().isEmpty());
}

void TestPengiriman::reprintFromTheList()
{
    Workspace ws;
    insertSale();
    start(ws);
    TFormNotaPengiriman *f = FormNotaPengiriman;
    listDay(QDate(2026, 3, 14));
    selectShipment("01J0000001");
    // Double-clicking the selected row opens that sale's delivery note in the document window.
    emit FormPengiriman->sgriddata->cellDoubleClicked(1, 0);
    QVERIFY(f->isVisible());
    QCOMPARE(f->edtNumber->text(), QStringLiteral("01J0000001"));
    QCOMPARE(f->lbOpenNotaSuratJalan->text(), QStringLiteral("NOTAKIRIM"));
    QCOMPARE(f->Lines().value(4), QStringLiteral("NOTA PENGIRIMAN BARANG"));
    QCOMPARE(f->width(), 330);

    // The surat jalan menu works on the same selected row and switches the window to the 850-wide
    // surat jalan.
    FormPengiriman->MenuItemCetakDokumenSJ->trigger();
    QCOMPARE(f->lbOpenNotaSuratJalan->text(), QStringLiteral("SURATJALAN"));
    QCOMPARE(f->Lines().value(4).trimmed(), QStringLiteral("SURAT JALAN"));
    QCOMPARE(f->width(), 850);

    // A row without a shipment number opens nothing.
    f->hide();
    f->MemoData->clear();
    // The shipment-number cell of the row is blanked, so the menu finds no shipment to open.
    FormPengiriman->sgriddata->item(1, 1)->setText(QString());
    FormPengiriman->MenuItemCetakNotaKirim->trigger();
    QVERIFY(!f->isVisible());
    QCOMPARE(f->Lines(), QStringList());
    // A number typed into the window shows its delivery note.
    f->edtNumber->clear();
    // The field shows the typed text upper-cased and without the '?'.
    QTest::keyClicks(f->edtNumber, "01j0000001?");
    QCOMPARE(f->edtNumber->text(), QStringLiteral("01J0000001"));
    // Return opens the delivery note for the typed number; its text matches the golden file used
    // in documentTexts.
    QTest::keyClick(f->edtNumber, Qt::Key_Return);
    QCOMPARE(f->lbOpenNotaSuratJalan->text(), QStringLiteral("NOTAKIRIM"));
    QCOMPARE(f->Lines(), ::golden("delivery_note.txt"));
    QVERIFY(messages().isEmpty());
}

QTEST_MAIN(TestPengiriman)
#include "test_pengiriman.moc"
