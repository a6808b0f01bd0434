// Barcode labels: the ESC/POS bytes of each kind, the dialog's copies and spacing on the receipt
// printer, the labels of every listed item, and the hand-off to an outside label program with
// a small script standing in for it; every refusal.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "inventory/itemartikel.h"
#include "inventory/printbarcode.h"
#include "platform/paths.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace KuvoTest;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected byte
// strings only group the bytes for reading and never reach the result.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// Sets up each test the same way: two capture printers, the program started as the given user, the
// second printer chosen for receipts, no label program folder, the barcode code setting at 20, and
// no print jobs or dialog records left over from startup.
void start(const Workspace &ws, const QString &user = QStringLiteral("ADMIN"))
{
    // The report printer is the current one: labels must switch to the receipt printer.
    KPrinter::useCapture({"Laporan", "Struk"});
    startProgram(ws, user);
    // Index 1 is the second captured printer, the one onlyJob accepts.
    FormAppSeting->cbxPrinterStruk->setCurrentIndex(1);
    // With no folder set, no outside label program is looked for, so choosing an item opens the
    // dialog instead.
    FormAppSeting->ledDeBarcode->clear();
    FormAppSeting->ledKodeBarcode->setText("20");
    // Startup may already have printed or asked things; clearing here leaves each test only its
    // own jobs and questions.
    Printer().clearJobs();
    Dialogs::Script::clearRecords();
}

// Sorts the list by code and selects the row whose first column equals the code; if no row
// matches, the selection stays where it was.
void openListAt(const QString &code)
{
    FormItemArtikel->Show();
    FormItemArtikel->MenuUrutKodeClick();
    auto *m = FormItemArtikel->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == code)
            FormItemArtikel->DBGrid1->setCurrentIndex(m->index(r, 0));
}

// The one raw job the capture backend received, on the receipt printer with the title "Kuvo".
QByteArray onlyJob()
{
    const QList<KPrintJob> jobs = Printer().jobs();
    // Returns a readable marker instead of bytes, so a failed QCOMPARE shows how many jobs there
    // were or where a single job went.
    if (jobs.size() != 1)
        return QByteArray("<jobs: ") + QByteArray::number(jobs.size()) + ">";
    const KPrintJob &j = jobs.first();
    if (j.printer != "Struk" || j.title != "Kuvo" || !j.raw)
        return QByteArray("<job on ") + j.printer.toUtf8() + " titled " + j.title.toUtf8() + ">";
    return j.bytes;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A marker stands in for a file that could not be opened, so a comparison fails instead of
    // matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The stand-in label program: records its arguments and the hand-off file it found.
void writeScript(const QString &path)
{
    // The script copies the hand-off file at launch, so seen.txt shows what the program saw. It
    // writes the argument count and arguments to a temporary file and then renames it, so args.txt
    // only ever appears complete, which the tests rely on while polling for it.
    QFile f(path);
    // A failed QVERIFY here only returns from this helper; the test goes on and fails later when
    // the script is missing.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "cp \"$d/debaca.txt\" \"$d/seen.txt\"\n"
            "printf '%s\\n' \"$#\" \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n");
    f.close();
    // Only the owner may execute; the "plain" refusal case later removes that bit.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the code field holds after the text was typed into it emptied.
QString typedCode(const QString &text)
{
    // Clearing first keeps the typed text from being appended to what the field already held.
    FormPrintBarcode->edkode->clear();
    QTest::keyClicks(FormPrintBarcode->edkode, text);
    return FormPrintBarcode->edkode->text();
}

} // namespace

class TestBarcode : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts with the same screen size.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Stops the program after every test, so each test starts it anew through start.
    void cleanup() { stopProgram(); }

    void commandBytes_data();
    void commandBytes();
    void dialogPrintsCopiesWithSpacing_data();
    void dialogPrintsCopiesWithSpacing();
    void dialogRefusals_data();
    void dialogRefusals();
    void selectedItemOpensTheDialog_data();
    void selectedItemOpensTheDialog();
    void allItems();
    void handOffToTheLabelProgram_data();
    void handOffToTheLabelProgram();
    void handOffRefusals_data();
    void handOffRefusals();
};

void TestBarcode::commandBytes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    // An empty expected value marks a row where PRINTBARCODECOMMAND must throw instead of
    // returning bytes.
    QTest::addColumn<QByteArray>("bytes"); // empty: refused
    // Height 41 appears as the byte 29 (0x29 is 41) after 1d68, width 2 as 02 after 1d77, and the
    // kind byte after 1d6b is 04 for code39, 03 for ean8 and 02 for ean13, followed by the code
    // text and then 00 0a.
    QTest::newRow("code 39") << "code39" << "ABC-12" << "41" << "2"
                             << hex("1b6101 1d6829 1d4832 1d7702 1d6b04") + "ABC-12" + hex("00 0a 1b6100");
    QTest::newRow("ean 8") << "ean8" << "12345670" << "80" << "3"
                           << hex("1b6101 1d6850 1d4832 1d7703 1d6b03") + "12345670" + hex("00 0a 1b6100");
    // 255 is the largest height accepted and is written as the single byte ff.
    QTest::newRow("ean 13") << "ean13" << "8991234567890" << "255" << "1"
                            << hex("1b6101 1d68ff 1d4832 1d7701 1d6b02") + "8991234567890" + hex("00 0a 1b6100");
    // For a kind that is not known, the 1d6b group and the code text are left out, while the
    // surrounding bytes stay.
    QTest::newRow("other kind: no barcode data") << "qr" << "X1" << "1" << "1" << hex("1b6101 1d6801 1d4832 1d7701 00 0a 1b6100");
    // 300 is 0x12C, so keeping only the low byte would give 2C; this row requires a refusal
    // instead.
    QTest::newRow("height 300 is not wrapped to 2C") << "code39" << "A" << "300" << "1" << QByteArray();
    QTest::newRow("height 0") << "code39" << "A" << "0" << "1" << QByteArray();
    QTest::newRow("width 256") << "code39" << "A" << "41" << "256" << QByteArray();
    QTest::newRow("height not a number") << "code39" << "A" << "4x" << "1" << QByteArray();
}

void TestBarcode::commandBytes()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, height);
    QFETCH(QString, width);
    QFETCH(QByteArray, bytes);
    if (bytes.isEmpty())
        QVERIFY_THROWS_EXCEPTION(std::exception, TFormPrintBarcode::PRINTBARCODECOMMAND(kind, code, height, width));
    else
        QCOMPARE(TFormPrintBarcode::PRINTBARCODECOMMAND(kind, code, height, width), bytes);
}

void TestBarcode::dialogPrintsCopiesWithSpacing_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QByteArray>("after"); // after each copy
    // With spacing 3, three CR LF pairs follow each copy, while spacing 1 adds nothing, as the
    // rows show.
    QTest::newRow("spacing 3") << "3" << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("spacing 1 adds none") << "1" << QByteArray();
    // An empty spacing is treated as 0, and the field is then rewritten to "0", which is checked
    // after printing.
    QTest::newRow("empty spacing counts 0") << "" << QByteArray();
}

void TestBarcode::dialogPrintsCopiesWithSpacing()
{
    QFETCH(QString, spacing);
    QFETCH(QByteArray, after);
    Workspace ws;
    start(ws);
    auto *f = FormPrintBarcode;
    f->Show();
    QCOMPARE(f->windowTitle(), QStringLiteral("Cetak Barcode"));
    QCOMPARE(f->cbxtipe->currentText(), QStringLiteral("EAN 13"));
    // The default EAN 13 kind keeps 13 of the 20 typed characters, while the kind at index 2 keeps
    // 15.
    QCOMPARE(typedCode(QString(20, '7')), QString(13, '7'));
    QCOMPARE(f->edtinggi->text(), QStringLiteral("41"));
    QCOMPARE(f->edlebar->text(), QStringLiteral("2"));
    // Index 2 produces the same barcode bytes as the code39 row of commandBytes.
    f->cbxtipe->setCurrentIndex(2);
    QCOMPARE(typedCode(QString(20, '7')), QString(15, '7'));
    f->edkode->setText("ABC-12");
    f->edjudul->setText("SABUN MANDI  Rp5,000");
    f->edjml->setText("2");
    f->edSpasi->setText(spacing);
    f->BitBtn1->click();
    // One copy is the title line between two framing groups, followed by the barcode bytes and the
    // spacing; both copies arrive back to back in a single job.
    const QByteArray copy = hex("1b6101") + "SABUN MANDI  Rp5,000\r\n" + hex("1b6100") + hex("1b6101 1d6829 1d4832 1d7702 1d6b04")
        + "ABC-12" + hex("00 0a 1b6100") + after;
    QCOMPARE(onlyJob(), copy + copy);
    QVERIFY(messages().isEmpty());
    // The dialog stays open after printing, so further labels can be printed.
    QVERIFY(f->isVisible());
    if (spacing.isEmpty())
        QCOMPARE(f->edSpasi->text(), QStringLiteral("0"));
}

void TestBarcode::dialogRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("message");
    // A missing kind is reported with the caption "Warning". Numbers out of range use
    // "Peringatan", and empty or non-numeric fields use "Error". A 20-digit width counts as out of
    // range, not as non-numeric.
    QTest::newRow("no kind") << -1 << "41" << "2" << "1" << "Warning|Tipe barcode tidak valid";
    QTest::newRow("height 300") << 2 << "300" << "2" << "1" << "Peringatan|Tinggi harus berupa angka dari 1 sampai 255.";
    QTest::newRow("height 0") << 2 << "0" << "2" << "1" << "Peringatan|Tinggi harus berupa angka dari 1 sampai 255.";
    QTest::newRow("height empty") << 2 << "" << "2" << "1" << "Error|Tinggi harus berupa angka dari 1 sampai 255.";
    QTest::newRow("width 256") << 2 << "41" << "256" << "1" << "Peringatan|Lebar harus berupa angka dari 1 sampai 255.";
    QTest::newRow("width not a number") << 2 << "41" << "2x" << "1" << "Error|Lebar harus berupa angka dari 1 sampai 255.";
    QTest::newRow("width 20 digits") << 2 << "41" << "99999999999999999999" << "1"
                                     << "Peringatan|Lebar harus berupa angka dari 1 sampai 255.";
    QTest::newRow("no copies") << 2 << "41" << "2" << "0" << "Peringatan|Jumlah harus berupa angka dari 1 sampai 999.";
    QTest::newRow("copies empty") << 2 << "41" << "2" << "" << "Error|Jumlah harus berupa angka dari 1 sampai 999.";
}

void TestBarcode::dialogRefusals()
{
    QFETCH(int, kind);
    QFETCH(QString, height);
    QFETCH(QString, width);
    QFETCH(QString, copies);
    QFETCH(QString, message);
    Workspace ws;
    start(ws);
    auto *f = FormPrintBarcode;
    f->Show();
    f->cbxtipe->setCurrentIndex(kind);
    f->edkode->setText("ABC");
    f->edtinggi->setText(height);
    f->edlebar->setText(width);
    f->edjml->setText(copies);
    f->BitBtn1->click();
    QCOMPARE(messages(), QStringList{message});
    // A refused click sends nothing to the printer.
    QVERIFY(Printer().jobs().isEmpty());
    // Typed keys: digits only in height, copies and spacing, at most three, three and two.
    f->edtinggi->clear();
    // The letter is dropped; digits are the only keys accepted.
    QTest::keyClicks(f->edtinggi, "4a1");
    QCOMPARE(f->edtinggi->text(), QStringLiteral("41"));
    // Only "2" is added, because the field holds at most three characters.
    QTest::keyClicks(f->edtinggi, "23");
    QCOMPARE(f->edtinggi->text(), QStringLiteral("412"));
    f->edjml->clear();
    QTest::keyClicks(f->edjml, "12345");
    QCOMPARE(f->edjml->text(), QStringLiteral("123"));
    f->edSpasi->clear();
    QTest::keyClicks(f->edSpasi, "123");
    QCOMPARE(f->edSpasi->text(), QStringLiteral("12"));
}

void TestBarcode::selectedItemOpensTheDialog_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    // The title is the description cut to 30 characters, so KALENG (31 characters) becomes KALEN,
    // then two spaces, "Rp" and the price with a thousands comma; a price of 0 leaves "Rp" alone.
    // Codes of 13 and 8 characters select EAN 13 and EAN 8, while the 12- and 20-character codes
    // select Code 39.
    QTest::newRow("13 characters") << "8991234567890" << "SUSU KENTAL MANIS COKLAT KALENG" << 12500 << "EAN 13"
                                   << "SUSU KENTAL MANIS COKLAT KALEN  Rp12,500";
    QTest::newRow("8 characters, price 0") << "12345670" << "GULA PASIR" << 0 << "EAN 8" << "GULA PASIR  Rp";
    QTest::newRow("12 characters") << "ABCDEFGHIJKL" << "TEH" << 3000 << "Code 39" << "TEH  Rp3,000";
    // The two literals join into one 20-character code, which reaches the field whole even though
    // typing would stop at 15 characters.
    QTest::newRow("20 characters kept whole") << "KODE-PANJANG-20-CHR" "X" << "KOPI" << 1000 << "Code 39" << "KOPI  Rp1,000";
}

void TestBarcode::selectedItemOpensTheDialog()
{
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(int, price);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    Workspace ws;
    exec("insert into goods values (?, ?, ?, 0, '', '1', 0)", {code, description, price});
    // A label program in the working folder is never looked for while no folder is set.
    writeScript(ws.workFile("tagforge.exe"));
    start(ws, "KASIR");
    openListAt(code);
    QString shownKind, shownCode, shownTitle;
    // The hook reads the fields while the modal dialog is showing and then closes it; a pending
    // count of 0 shows that the hook ran.
    Dialogs::Script::onModal("FormPrintBarcode", [&](KForm *form) {
        shownKind = FormPrintBarcode->cbxtipe->currentText();
        shownCode = FormPrintBarcode->edkode->text();
        shownTitle = FormPrintBarcode->edjudul->text();
        form->Close();
    });
    FormItemArtikel->MenuCetakBarcodeTerpilih->trigger();
    QCOMPARE(Dialogs::Script::pendingModals(), 0);
    QCOMPARE(shownKind, kind);
    QCOMPARE(shownCode, code);
    QCOMPARE(shownTitle, title);
    QVERIFY(!QFile::exists(ws.workFile("debaca.txt")));
    QVERIFY(messages().isEmpty());
}

void TestBarcode::allItems()
{
    Workspace ws;
    // X9 carries '*' in the fifth column and gets no label, as the expected job shows.
    exec("insert into goods values ('A1','APEL',10000,0,'','1',0), ('B2','BUKU',0,0,'','1',0), ('X9','HAPUS',1,0,'*','1',0)");
    start(ws, "KASIR");
    openListAt("A1");
    // The labels of this menu join the description and the price with one space and no "Rp", and
    // use the code39 bytes with width 1.
    auto label = [](const QByteArray &title, const QByteArray &code) {
        return hex("1b6101") + title + "\r\n" + hex("1b6100") + hex("1b6101 1d6829 1d4832 1d7701 1d6b04") + code + hex("00 0a 1b6100");
    };

    // Answers are used in the order the questions come: the first confirms printing, the second
    // says yes to the price.
    Dialogs::Script::answer(true);
    Dialogs::Script::answer(true); // with the price; a price of 0 shows as nothing
    FormItemArtikel->MenuCetakBarcodeSemua->trigger();
    QCOMPARE(onlyJob(), label("APEL 10,000", "A1") + label("BUKU ", "B2"));
    const QList<Dialogs::Recorded> asked = Dialogs::Script::records();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).caption + "|" + asked.at(0).text, QStringLiteral("Konfirmasi|Apakah akan mencetak semua data ke barcode?"));
    QCOMPARE(asked.at(1).caption + "|" + asked.at(1).text, QStringLiteral("Konfirmasi|Apakah akan mencetak harga setelah deskripsi?"));

    // Without the price, and only the items a search left in the list.
    Printer().clearJobs();
    // This text answers the search prompt, leaving only BUKU in the list.
    Dialogs::Script::answer(QString("BUKU"));
    FormItemArtikel->MenuCariClick();
    Dialogs::Script::answer(true);
    // Without the price, the title has no trailing space, unlike "BUKU " above where a price of 0
    // showed as nothing.
    Dialogs::Script::answer(false);
    FormItemArtikel->MenuCetakBarcodeSemuaClick();
    QCOMPARE(onlyJob(), label("BUKU", "B2"));

    // No: nothing more is asked or printed; an empty list stops silently after the first question.
    Printer().clearJobs();
    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(false);
    FormItemArtikel->MenuCetakBarcodeSemuaClick();
    Dialogs::Script::answer(QString("TIDAK ADA"));
    FormItemArtikel->MenuCariClick();
    Dialogs::Script::answer(true);
    FormItemArtikel->MenuCetakBarcodeSemuaClick();
    // Three records: the refused confirmation, the search prompt, and the one confirmation asked
    // before the empty list stopped the menu.
    QCOMPARE(Dialogs::Script::records().size(), 3);
    QVERIFY(Printer().jobs().isEmpty());
    QVERIFY(messages().isEmpty());

    // Without a receipt printer that is said first, and nothing is asked.
    Dialogs::Script::clearRecords();
    // Index -1 means no receipt printer is chosen.
    FormAppSeting->cbxPrinterStruk->setCurrentIndex(-1);
    FormItemArtikel->MenuCetakBarcodeSemuaClick();
    // Exactly one dialog is recorded, and it carries the error message; no confirmation comes
    // before it.
    QCOMPARE(Dialogs::Script::records().size(), 1);
    QCOMPARE(messages(), QStringList{"Error|Printer struk belum dipilih di Seting Aplikasi."});
    QVERIFY(Printer().jobs().isEmpty());
}

void TestBarcode::handOffToTheLabelProgram_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QString>("codeSetting");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("handOff");
    // The tagforge file holds the code and then the code setting, each ending in CR LF.
    QTest::newRow("tagforge") << QStringList{"tagforge.exe"} << "20" << "8991234567890" << QByteArray("8991234567890\r\n20\r\n");
    // When both programs are present, tagforge is the one launched (args.txt names
    // programs.last()) and its file format is used.
    QTest::newRow("tagforge preferred") << QStringList{"tagpress.exe", "tagforge.exe"} << "7" << "ABC" << QByteArray("ABC\r\n7\r\n");
    // The tagpress file holds ULANG, then the same block twice (kind, code, height, two 1s,
    // description), then two 0s. With a setting above 20, the height line carries the setting
    // (25); otherwise it is 41. The description is written as UTF-8.
    QTest::newRow("tagpress, setting above 20")
        << QStringList{"tagpress.exe"} << "25" << "12345670"
        << QByteArray("ULANG\r\nEAN 8\r\n12345670\r\n25\r\n1\r\n1\r\nGULA \xc3\x89" "CLAIR\r\n"
                      "EAN 8\r\n12345670\r\n25\r\n1\r\n1\r\nGULA \xc3\x89" "CLAIR\r\n0\r\n0\r\n");
    QTest::newRow("tagpress, setting 20 or below")
        << QStringList{"tagpress.exe"} << "20" << "ABC"
        << QByteArray("ULANG\r\nCode 39\r\nABC\r\n41\r\n1\r\n1\r\nGULA \xc3\x89" "CLAIR\r\n"
                      "Code 39\r\nABC\r\n41\r\n1\r\n1\r\nGULA \xc3\x89" "CLAIR\r\n0\r\n0\r\n");
}

void TestBarcode::handOffToTheLabelProgram()
{
    QFETCH(QStringList, programs);
    QFETCH(QString, codeSetting);
    QFETCH(QString, code);
    QFETCH(QByteArray, handOff);
    Workspace ws;
    exec("insert into goods values (?, 'GULA ÉCLAIR', 1000, 0, '', '1', 0)", {code});
    QTemporaryDir tmp;
    // Blanks and quotes in the path reach the program as one argument: no shell in between.
    const QString folder = tmp.filePath("Label 'Kuvo' $HOME");
    QVERIFY(QDir().mkpath(folder));
    for (const QString &p : programs)
        writeScript(folder + "/" + p);
    start(ws);
    // Set after start, which empties the folder setting.
    FormAppSeting->ledDeBarcode->setText(folder);
    FormAppSeting->ledKodeBarcode->setText(codeSetting);
    openListAt(code);
    FormItemArtikel->MenuCetakBarcodeTerpilihClick();
    // The hand-off file already exists when the click returns; the program runs on its own, so its
    // output is polled for up to 10 seconds.
    QCOMPARE(readFile(folder + "/debaca.txt"), handOff);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/args.txt"), 10000);
    const QString program = folder + "/" + programs.last();
    // The script received exactly one argument, its own full path.
    QCOMPARE(readFile(folder + "/args.txt"), "1\n" + program.toUtf8() + "\n");
    QCOMPARE(readFile(folder + "/seen.txt"), handOff);
    QVERIFY(messages().isEmpty());
    // Handing off replaces the dialog; it is never shown.
    QVERIFY(!FormPrintBarcode->isVisible());
}

void TestBarcode::handOffRefusals_data()
{
    QTest::addColumn<QString>("setup");
    // Rows containing %1 have it replaced by the temporary folder before comparing.
    QTest::addColumn<QString>("message"); // "%1": the folder
    QTest::newRow("relative folder") << "relative"
                                     << "Peringatan|Lokasi aplikasi Cetak Barcode \"label\" bukan folder lengkap. "
                                        "Silahkan pilih foldernya pada Seting.";
    QTest::newRow("program is a folder") << "folder"
                                         << "Peringatan|Aplikasi cetak barcode \"%1/tagforge.exe\" bukan program yang dapat dijalankan.";
    QTest::newRow("program not executable") << "plain"
                                            << "Peringatan|Aplikasi cetak barcode \"%1/tagforge.exe\" bukan program yang dapat dijalankan.";
    QTest::newRow("code setting not a number") << "setting" << "Error|Kode barcode pada seting \"dua puluh\" bukan angka.";
    QTest::newRow("hand-off file cannot be written") << "unwritable" << "Error|File \"%1/debaca.txt\" tidak dapat ditulis";
}

void TestBarcode::handOffRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    Workspace ws;
    exec("insert into goods values ('A1', 'APEL', 1000, 0, '', '1', 0)");
    QTemporaryDir tmp;
    const QString folder = tmp.path();
    start(ws);
    FormAppSeting->ledDeBarcode->setText(folder);
    if (setup == "relative") {
        // The relative folder exists and holds a runnable script, yet it is still refused because
        // the path is not complete.
        QDir(ws.work()).mkdir("label");
        writeScript(ws.workFile("label/tagforge.exe"));
        FormAppSeting->ledDeBarcode->setText("label");
    } else if (setup == "folder") {
        // A folder bearing the program's name exists but cannot be run.
        QDir(folder).mkdir("tagforge.exe");
    } else if (setup == "plain") {
        writeScript(folder + "/tagforge.exe");
        // The script without its execute bit.
        QFile::setPermissions(folder + "/tagforge.exe", QFile::ReadOwner | QFile::WriteOwner);
    } else if (setup == "setting") {
        writeScript(folder + "/tagpress.exe");
        FormAppSeting->ledKodeBarcode->setText("dua puluh");
    } else if (setup == "unwritable") {
        // A folder in the file's place: writing fails whoever runs the test.
        writeScript(folder + "/tagforge.exe");
        // A folder in place of the hand-off file makes the write fail whatever the permissions of
        // the user running the test.
        QDir(folder).mkdir("debaca.txt");
    }
    openListAt("A1");
    FormItemArtikel->MenuCetakBarcodeTerpilihClick();
    QCOMPARE(messages().size(), 1);
    const QString expected = message.contains("%1") ? message.arg(folder) : message;
    // Only the start is compared, so text added after the expected message does not fail the row.
    QVERIFY2(messages().first().startsWith(expected), qPrintable(messages().first()));
    // Nothing handed off, nothing started, no dialog instead.
    QVERIFY(!QFileInfo(folder + "/debaca.txt").isFile());
    QVERIFY(!QFile::exists(ws.workFile("label/debaca.txt")));
    // Gives a program that was wrongly started time to write args.txt before its absence is
    // checked.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(folder + "/args.txt") && !QFile::exists(ws.workFile("label/args.txt")));
    QVERIFY(!FormPrintBarcode->isVisible());
}

QTEST_MAIN(TestBarcode)
#include "test_barcode.moc"
