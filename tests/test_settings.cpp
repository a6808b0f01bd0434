// The settings window and its files: the main file line by line, the note files, the logo,
// the font list, the shop file, the handlers and the printer choice.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "app/main.h"
#include "app/program.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdate.h"
#include "platform/paths.h"
#include "platform/printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTextCursor>

using namespace KuvoTest;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList fileLines(const QString &path)
{
    QStringList l = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &l : lines)
        f.write(l.toUtf8() + '\n');
}

// A whole settings file: every check line "1" except lines 1 and 2, which are "0".
QStringList fullFile()
{
    QStringList l;
    for (int k = 1; k <= 38; ++k)
        l << QStringLiteral("1");
    l[0] = l[1] = QStringLiteral("0");
    l[4] = QStringLiteral("3");            // printer feed
    l[5] = QString();                      // background
    l[8] = QStringLiteral("1900001");      // default customer
    // A "$" colour is read with its hex bytes in blue-green-red order. This one gives red 0x12,
    // green 0x34 and blue 0x56, as fullFileIsReadAndWrittenBackLineForLine expects.
    l[10] = QStringLiteral("$00563412");   // colour
    l[14] = QStringLiteral("/opt/label");  // label programs
    l[15] = QStringLiteral("25");          // label code
    l[18] = QStringLiteral("9");           // receipt font size, replaced by line 24
    l[23] = QStringLiteral("12");
    // fullFileIsReadAndWrittenBackLineForLine expects index 2 here to select "Liberation Mono" as
    // the font the documents use.
    l[24] = QStringLiteral("2");           // font position
    l[25] = QStringLiteral("10");          // window font size, never read
    l[26] = QStringLiteral("Laporan");
    l[27] = QStringLiteral("Struk");
    l[30] = QStringLiteral("1");           // item order
    l[31] = QStringLiteral("11");          // tax
    l[32] = QStringLiteral("2");
    l[34] = QStringLiteral("14");          // invoice font size
    // The reading does not need this marker to stop: fullFileIsReadAndWrittenBackLineForLine
    // replaces it with "0" and adds more lines, yet the first 38 are applied as written.
    l << QStringLiteral("#end");
    return l;
}

// Maps a settings line, counted from 1, to the check box it sets, for the three lines
// badFileStopsReadingSilently probes; any other number gives nullptr. fullFile leaves all three
// lines at "1", so a ticked box shows that the reading got as far as its line.
QCheckBox *checkOfLine(int line)
{
    TFormAppSeting *s = FormAppSeting;
    switch (line) {
    case 23: return s->cbxCetakSuratJalan;
    case 29: return s->cbxCetakDanaMasukKeluar;
    case 34: return s->cbxAutoCalcItemScanned;
    }
    return nullptr;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Paths::setScreenSize(QSize(1366, 768));
        KPrinter::useCapture({QStringLiteral("Struk"), QStringLiteral("Laporan"), QStringLiteral("Gudang")});
    }
    // Stops the program after every test, including those that start it with Program::Create
    // instead of startProgram, so each test starts it anew.
    void cleanup() { stopProgram(); }

    void deliveredSettingsSellAtOnce();
    void missingFileIsCreatedWithSixLines();
    void missingFileThatCannotBeCreatedReadsNothing();
    void standarThenSimpanWritesEveryLine();
    void fullFileIsReadAndWrittenBackLineForLine();
    void badFileStopsReadingSilently_data();
    void badFileStopsReadingSilently();
    void lenientLines_data();
    void lenientLines();
    void colourText_data();
    void colourText();
    void fontList_data();
    void fontList();
    void missingNotesAndUnreadableLogoDoNotStopTheStart();
    void unreadableBackgroundShowsTheDefaultPicture();
    void failedSaveKeepsWhatWasWrittenAndLeavesNoTemporaryFile();
    void standarIsForgottenWhenTheWindowOpensAgain();
    void shopIdentityAndPrefixSurviveARestart();
    void mouseUpHandlers_data();
    void mouseUpHandlers();
    void colourDialog_data();
    void colourDialog();
    void defaultCustomerName_data();
    void defaultCustomerName();
    void keyFilters_data();
    void keyFilters();
    void deleteKeyEdits_data();
    void deleteKeyEdits();
    void upDownArrowsStayInRange();
    void pictureAndFolderDialogs();
    void printerChoice_data();
    void printerChoice();
};

// The working folder as delivered: a new sale goes to CASH, and what is typed is upper case, so
// the item list's search (which compares upper case) finds an item however it was typed.
void TestSettings::deliveredSettingsSellAtOnce()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("MANAGER"));
    TFormAppSeting *s = FormAppSeting;
    QCOMPARE(s->edCustDefault->text(), QStringLiteral("CASH"));
    QVERIFY(s->cbxCapitalEntri->isChecked());
    // The customer name field is checked only after Show, the point at which the test expects it
    // to be filled from the default customer.
    s->Show();
    QCOMPARE(s->edcust_name->text(), QStringLiteral("CASH SALE"));
    s->hide();

    FormItemArtikel->Show();
    FormItemArtikel->MenuTambahClick();
    // Both values are typed in lower case but stored in upper case because cbxCapitalEntri is
    // ticked, as the query on goods shows.
    typeInto(FormItemArtikelUpdate->edgoodsid, QStringLiteral("im01"));
    typeInto(FormItemArtikelUpdate->eddescription, QStringLiteral("Indomie Goreng"));
    FormItemArtikelUpdate->edprice->setText(QStringLiteral("3500"));
    FormItemArtikelUpdate->eddiscount->setText(QStringLiteral("0"));
    FormItemArtikelUpdate->rbtnhppYA->click();
    FormItemArtikelUpdate->bbtnSimpan->click();
    QCOMPARE(table("select goodsid, description from goods"), QStringList{"IM01|INDOMIE GORENG"});
    FormItemArtikelUpdate->hide();
    // Queues the reply to the search prompt that MenuCariClick opens; the lower-case "indomie"
    // still finds the one stored row.
    Dialogs::Script::answer(QStringLiteral("indomie"));
    FormItemArtikel->MenuCariClick();
    QCOMPARE(FormItemArtikel->DBGrid1->model()->rowCount(), 1);
    QVERIFY(messages().filter(QStringLiteral("Error")).isEmpty());
}

void TestSettings::missingFileIsCreatedWithSixLines()
{
    Workspace ws;
    // With no settings file, the program writes six lines, five "1" and an empty sixth, and
    // exactly four check boxes come out ticked. Every other field keeps a built-in value: 13 in
    // ledKodeBarcode, 7 for the receipt font size and 10 for the tax.
    QVERIFY(QFile::remove(ws.workFile("appstg.cfg")));
    startProgram(ws);
    QCOMPARE(readAll(ws.workFile("appstg.cfg")), QByteArray("1\n1\n1\n1\n1\n\n"));
    TFormAppSeting *s = FormAppSeting;
    for (QCheckBox *c : {s->cbxKontrolStok, s->cbxCetakStrukBayar, s->cbxItemArtikelUrutNama, s->cbxCompanyInfo})
        QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
    int ticked = 0;
    for (QCheckBox *c : s->findChildren<QCheckBox *>())
        ticked += c->isChecked();
    QCOMPARE(ticked, 4);
    QCOMPARE(s->edPrinterFeed->text(), QStringLiteral("1"));
    QCOMPARE(s->edImgApp->text(), QString());
    QCOMPARE(s->ledKodeBarcode->text(), QStringLiteral("13"));
    QCOMPARE(s->ledStrukFontSize->text(), QStringLiteral("7"));
    QCOMPARE(s->edPajakTotal->text(), QStringLiteral("10"));
    QCOMPARE(s->cbxPrinter->currentText(), QStringLiteral("Struk"));
    // The font index label stays empty, yet the font in use is "Courier New", the first entry of
    // the built-in list.
    QCOMPARE(s->lbStrukFontNameIdx->text(), QString());
    QCOMPARE(s->StrukFontName(), QStringLiteral("Courier New"));
    // The main window: default picture, shop labels shown.
    QVERIFY(FormMain->imgDefKuvo->isVisibleTo(FormMain));
    QVERIFY(FormMain->lbCompanyInfo1->isVisibleTo(FormMain));
    QVERIFY(messages().isEmpty());
}

void TestSettings::missingFileThatCannotBeCreatedReadsNothing()
{
    Workspace ws;
    // A link into a folder that does not exist: the file is missing and cannot be created.
    QVERIFY(QFile::remove(ws.workFile("appstg.cfg")));
    QVERIFY(QFile::link(ws.workFile("nofolder/appstg.cfg"), ws.workFile("appstg.cfg")));
    // The receipt note file holds a line, yet after this start the note stays empty. With the
    // settings file neither readable nor creatable, the start shows one error, leaves stock
    // control unticked and sets the feed to "0".
    writeLines(ws.programFile("appstgstrk.cfg"), {"TERIMA KASIH"});
    Program::Create(ws.work());
    QCOMPARE(messages(), QStringList{"Error|Terjadi kendala seting.."});
    QVERIFY(!FormAppSeting->cbxKontrolStok->isChecked());
    QCOMPARE(FormAppSeting->edPrinterFeed->text(), QStringLiteral("0"));
    QCOMPARE(FormAppSeting->memoNoteStrukBayar->toPlainText(), QString());
}

void TestSettings::standarThenSimpanWritesEveryLine()
{
    Workspace ws;
    QVERIFY(QFile::remove(ws.workFile("appstg.cfg")));
    startProgram(ws);
    TFormAppSeting *s = FormAppSeting;
    s->Show();
    // BitBtn1 is clicked before the notes are typed, so the saved files hold the values it sets
    // together with the typed notes.
    s->BitBtn1->click();
    s->memoNoteStrukBayar->setPlainText("TERIMA KASIH\nBARANG TIDAK DAPAT DITUKAR");
    s->memoStrukDana->setPlainText("LUNAS");
    s->memoTagihanInvoice->setPlainText("TRANSFER KE REKENING TOKO\n");
    s->memoSuratJalan->setPlainText(QString());
    s->bbtnSimpan->click();

    const QStringList expected = {
        "1", "1", "1", "1", "1", "", "1", "0", "CASH", "0", "clWhite", "1", "1", "1", ws.program(), "20", "0", "0",
        "7", "0", "0", "0", "0", "7", "-1", "", "Struk", "Struk", "0", "0", "0", "10", "0", "0", "7", "0", "0", "0",
        "#end"};
    QCOMPARE(fileLines(ws.workFile("appstg.cfg")), expected);
    // Each note is written with a newline after its last line. The invoice text already ends in
    // one, so its file ends in two, and reading it back gives the typed text with its single
    // newline. An empty note reads back as no bytes.
    QCOMPARE(readAll(ws.programFile("appstgstrk.cfg")), QByteArray("TERIMA KASIH\nBARANG TIDAK DAPAT DITUKAR\n"));
    QCOMPARE(readAll(ws.programFile("appstgstrkdna.cfg")), QByteArray("LUNAS\n"));
    QCOMPARE(readAll(ws.programFile("appstginv.cfg")), QByteArray("TRANSFER KE REKENING TOKO\n\n"));
    QCOMPARE(readAll(ws.programFile("appstgdlvrlist.cfg")), QByteArray());
    const QImage logo(ws.programFile("pic2prn.bmp"));
    QCOMPARE(logo.size(), QSize(128, 48));
    QCOMPARE(logo.depth(), 1); // the delivered monochrome logo stays monochrome
    QCOMPARE(messages(), QStringList{"Informasi|Seting aplikasi telah diterapkan"});
    QVERIFY(!s->isVisible());
    // Read back, the notes are what was typed and the font is the first entry.
    s->Show();
    QCOMPARE(s->memoTagihanInvoice->toPlainText(), QStringLiteral("TRANSFER KE REKENING TOKO\n"));
    QCOMPARE(s->lbStrukFontNameIdx->text(), QStringLiteral("0"));
    QCOMPARE(s->listStrukFontName->currentRow(), 0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestSettings::fullFileIsReadAndWrittenBackLineForLine()
{
    Workspace ws;
    QStringList file = fullFile();
    // The longer file turns "#end" into "0" and adds six more "0" lines: 45 lines with no end
    // marker.
    QStringList longer = file;
    for (int k = 40; k <= 45; ++k)
        longer << QStringLiteral("0");
    longer[38] = QStringLiteral("0"); // "#end" is not needed to stop the reading
    writeLines(ws.workFile("appstg.cfg"), longer);
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    QCOMPARE(s->ledStrukFontSize->text(), QStringLiteral("12"));
    QCOMPARE(s->lbStrukFontNameIdx->text(), QStringLiteral("2"));
    QCOMPARE(s->StrukFontName(), QStringLiteral("Liberation Mono"));
    QCOMPARE(s->cbxPrinter->currentIndex(), 1);
    QCOMPARE(s->cbxPrinterStruk->currentIndex(), 0);
    QCOMPARE(s->companyInfoColor(), QColor(0x12, 0x34, 0x56));
    QVERIFY(s->cbxColorCompanyInfo->isChecked());
    QCOMPARE(s->cmbUrutanData->currentIndex(), 1);
    QCOMPARE(s->cmbCetakIDatauNama->currentIndex(), 2);
    QCOMPARE(s->ledWindowFontSize->text(), QString());
    QVERIFY(s->cbxHargaJualEdit->isChecked());
    QVERIFY(!s->cbxKontrolStok->isChecked());
    QCOMPARE(FormItemArtikel->edUrut->text(), QStringLiteral("description"));

    // The save writes 38 lines and "#end" again. The six extra lines of the longer file are not
    // carried over, so the result differs from fullFile only on the two lines changed below.
    QVERIFY(s->SaveSeting());
    file[18] = QStringLiteral("12"); // one control behind lines 19 and 24
    file[25] = QString();            // never read back
    QCOMPARE(fileLines(ws.workFile("appstg.cfg")), file);
}

void TestSettings::badFileStopsReadingSilently_data()
{
    // bad line (0: the file cannot be read), its text, then whether the check lines 23, 29, 34 were applied
    QTest::addColumn<int>("badLine");
    QTest::addColumn<QString>("badText");
    QTest::addColumn<bool>("line23");
    QTest::addColumn<bool>("line29");
    QTest::addColumn<bool>("line34");
    QTest::newRow("font position not a number") << 25 << "abc" << true << false << false;
    // "4" is one past the list's last index, not a word, and it stops the reading just as "abc"
    // does.
    QTest::newRow("font position past the list") << 25 << "4" << true << false << false;
    QTest::newRow("item order not a number") << 31 << "x" << true << true << false;
    QTest::newRow("colour not a colour") << 11 << "clPink" << false << false << false;
    QTest::newRow("unreadable file") << 0 << "" << false << false << false;
}

void TestSettings::badFileStopsReadingSilently()
{
    QFETCH(int, badLine);
    QFETCH(QString, badText);
    QFETCH(bool, line23);
    QFETCH(bool, line29);
    QFETCH(bool, line34);
    Workspace ws;
    if (badLine > 0) {
        QStringList file = fullFile();
        file[badLine - 1] = badText;
        writeLines(ws.workFile("appstg.cfg"), file);
    } else {
        // A folder stands where the settings file belongs, so the path exists but cannot be read
        // as a file.
        QVERIFY(QFile::remove(ws.workFile("appstg.cfg")));
        QVERIFY(QDir().mkpath(ws.workFile("appstg.cfg")));
    }
    Program::Create(ws.work());
    // Whatever stopped the reading, these two boxes are expected ticked and no message is shown,
    // whereas a full read of fullFile leaves cbxKontrolStok unticked.
    QVERIFY(FormAppSeting->cbxKontrolStok->isChecked());
    QVERIFY(FormAppSeting->cbxCetakStrukBayar->isChecked());
    QCOMPARE(checkOfLine(23)->isChecked(), line23);
    QCOMPARE(checkOfLine(29)->isChecked(), line29);
    QCOMPARE(checkOfLine(34)->isChecked(), line34);
    QVERIFY(messages().isEmpty());
}

// These lines do not stop the reading: a bad value gets a fallback, and the remaining lines are
// still applied. "-1:Lama" is an editable combo with no entry chosen and the old printer name kept
// as its text.
void TestSettings::lenientLines_data()
{
    // line, its text, then the control's value read back
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("tax not a number reads 0") << 32 << "sepuluh" << "edPajakTotal" << "0";
    QTest::newRow("unused list not a number reads 0") << 33 << "x" << "cmbCetakIDatauNama" << "0";
    QTest::newRow("check box other than 1 clears") << 38 << "true" << "cbxHargaJualEdit" << "0";
    QTest::newRow("printer no longer installed keeps its name") << 28 << "Lama" << "cbxPrinterStruk" << "-1:Lama";
    QTest::newRow("no font chosen reads the first") << 25 << "-1" << "lbStrukFontNameIdx" << "0";
}

void TestSettings::lenientLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, control);
    QFETCH(QString, value);
    Workspace ws;
    QStringList file = fullFile();
    file[line - 1] = text;
    writeLines(ws.workFile("appstg.cfg"), file);
    Program::Create(ws.work());
    QWidget *w = FormAppSeting->findChild<QWidget *>(control);
    QVERIFY(w);
    QString got;
    // Turns the control's value into text by its kind. A line edit or label gives its text and a
    // check box gives "1" or "0". A combo gives its index, with ":" and its text added when it is
    // editable.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        got = e->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
        got = l->text();
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        got = c->isChecked() ? "1" : "0";
    else if (auto *cb = qobject_cast<QComboBox *>(w))
        got = cb->isEditable() ? QString::number(cb->currentIndex()) + ":" + cb->currentText()
                               : QString::number(cb->currentIndex());
    QCOMPARE(got, value);
    // The lines after it were still applied.
    QVERIFY(FormAppSeting->cbxHargaJualEdit->isChecked() || line == 38);
    // As after any full read of fullFile, cbxKontrolStok is expected unticked, unlike in
    // badFileStopsReadingSilently.
    QVERIFY(!FormAppSeting->cbxKontrolStok->isChecked());
}

void TestSettings::colourText_data()
{
    // line 11 as read, the colour it gives, line 11 as written back
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("written");
    QTest::newRow("standard identifier") << "clWhite" << QColor(255, 255, 255) << "clWhite";
    QTest::newRow("blue-green-red number") << "$00563412" << QColor(0x12, 0x34, 0x56) << "$00563412";
    QTest::newRow("number of a standard colour") << "$000000FF" << QColor(255, 0, 0) << "clRed";
    QTest::newRow("identifier in any case, alias") << "clltgray" << QColor(192, 192, 192) << "clSilver";
    QTest::newRow("decimal number") << "32768" << QColor(0, 128, 0) << "clGreen";
    QTest::newRow("lower-case hex digits") << "$00abcdef" << QColor(0xef, 0xcd, 0xab) << "$00ABCDEF";
}

void TestSettings::colourText()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QString, written);
    Workspace ws;
    writeLines(ws.workFile("appstg.cfg"), {"1", "1", "1", "1", "1", "", "0", "0", "", "0", text});
    Program::Create(ws.work());
    QCOMPARE(FormAppSeting->companyInfoColor(), colour);
    QVERIFY(FormAppSeting->cbxColorCompanyInfo->isChecked());
    QVERIFY(FormAppSeting->SaveSeting());
    QCOMPARE(fileLines(ws.workFile("appstg.cfg")).value(10), written);
}

void TestSettings::fontList_data()
{
    // content of appfont.txt (absent: no file), line 25, then the list and the font the documents use
    QTest::addColumn<QString>("fontFile");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("font");
    const QStringList builtIn = {"Courier New", "DejaVu Sans Mono", "Liberation Mono", "Lucida Console"};
    QTest::newRow("no font list") << "absent" << "3" << builtIn << "Lucida Console";
    QTest::newRow("font list replaces, blank lines skipped") << "Mono A\n\nMono B\n" << "1"
                                                           << QStringList{"Mono A", "Mono B"} << "Mono B";
    QTest::newRow("empty font list keeps the built-in one") << "" << "0" << builtIn << "Courier New";
}

void TestSettings::fontList()
{
    QFETCH(QString, fontFile);
    QFETCH(QString, position);
    QFETCH(QStringList, list);
    QFETCH(QString, font);
    Workspace ws;
    // The file is removed first so the "absent" row really has none; the other rows write their
    // text exactly, with no newline added.
    QFile::remove(ws.programFile("appfont.txt"));
    if (fontFile != "absent") {
        QFile f(ws.programFile("appfont.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fontFile.toUtf8());
    }
    QStringList file = fullFile();
    file[24] = position;
    writeLines(ws.workFile("appstg.cfg"), file);
    Program::Create(ws.work());
    QStringList got;
    for (int i = 0; i < FormAppSeting->listStrukFontName->count(); ++i)
        got << FormAppSeting->listStrukFontName->item(i)->text();
    QCOMPARE(got, list);
    QCOMPARE(FormAppSeting->StrukFontName(), font);
    QVERIFY(!FormAppSeting->cbxKontrolStok->isChecked()); // read without error
}

void TestSettings::missingNotesAndUnreadableLogoDoNotStopTheStart()
{
    Workspace ws;
    // The four note files are removed and the logo bitmap holds text instead of a picture. The
    // start must still finish without a message, with a null logo and empty notes.
    for (const char *f : {"appstgstrk.cfg", "appstgstrkdna.cfg", "appstginv.cfg", "appstgdlvrlist.cfg"})
        QFile::remove(ws.programFile(f));
    writeLines(ws.programFile("pic2prn.bmp"), {"not a picture"});
    startProgram(ws);
    QVERIFY(FormMain->StartupDone());
    QVERIFY(FormAppSeting->Logo().isNull());
    QCOMPARE(FormAppSeting->memoNoteStrukBayar->toPlainText(), QString());
    QVERIFY(messages().isEmpty());
    // Saving writes the notes; with no picture the logo file is left as it was.
    QVERIFY(FormAppSeting->SaveSeting());
    QVERIFY(QFile::exists(ws.programFile("appstginv.cfg")));
    // The bytes are compared with what writeLines put there, its added newline included.
    QCOMPARE(readAll(ws.programFile("pic2prn.bmp")), QByteArray("not a picture\n"));
}

void TestSettings::unreadableBackgroundShowsTheDefaultPicture()
{
    Workspace ws;
    writeLines(ws.workFile("bg.png"), {"not a picture"});
    writeLines(ws.workFile("appstg.cfg"), {"1", "1", "1", "1", "1", ws.workFile("bg.png")});
    startProgram(ws);
    QVERIFY(FormMain->StartupDone());
    QCOMPARE(FormAppSeting->edImgApp->text(), ws.workFile("bg.png"));
    QVERIFY(FormMain->imgDefKuvo->isVisibleTo(FormMain));
}

void TestSettings::failedSaveKeepsWhatWasWrittenAndLeavesNoTemporaryFile()
{
    Workspace ws;
    // The delivery-list note starts as "LAMA" so the test can tell whether the failed save
    // overwrote it.
    writeLines(ws.programFile("appstgdlvrlist.cfg"), {"LAMA"});
    startProgram(ws);
    TFormAppSeting *s = FormAppSeting;
    // The invoice note cannot be written: a folder stands where the file belongs.
    QVERIFY(QFile::remove(ws.programFile("appstginv.cfg")));
    QVERIFY(QDir().mkpath(ws.programFile("appstginv.cfg")));
    s->Show();
    s->cbxAutoBackup->setChecked(true);
    s->memoNoteStrukBayar->setPlainText("BARU");
    s->memoSuratJalan->setPlainText("BARU");
    s->bbtnSimpan->click();
    QCOMPARE(messages(), QStringList{"Error|Terjadi kegagalan saat menerapkan seting, silahkan coba lagi."});
    QVERIFY(s->isVisible());
    QCOMPARE(fileLines(ws.workFile("appstg.cfg")).value(6), QStringLiteral("1"));
    QCOMPARE(readAll(ws.programFile("appstgstrk.cfg")), QByteArray("BARU\n"));
    QCOMPARE(readAll(ws.programFile("appstgdlvrlist.cfg")), QByteArray("LAMA\n"));
    // The program folder holds just these six entries, hidden ones included, and the work folder
    // just one settings file and one shop file. The failed save leaves no temporary copy behind.
    const QStringList expected = {"appfont.txt", "appstgdlvrlist.cfg", "appstginv.cfg", "appstgstrk.cfg",
                                  "appstgstrkdna.cfg", "pic2prn.bmp"};
    QCOMPARE(QDir(ws.program()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
    QCOMPARE(QDir(ws.work()).entryList({"appstg*", "appshop*"}, QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"appshop.cfg", "appstg.cfg"}));
}

void TestSettings::standarIsForgottenWhenTheWindowOpensAgain()
{
    Workspace ws;
    writeLines(ws.workFile("appstg.cfg"), fullFile());
    startProgram(ws);
    TFormAppSeting *s = FormAppSeting;
    s->Show();
    // BitBtn1 changes the controls, and Close keeps them as they are; only the next Show reloads
    // them from the file.
    s->BitBtn1->click();
    QCOMPARE(s->edCustDefault->text(), QStringLiteral("CASH"));
    QCOMPARE(s->edcust_name->text(), QStringLiteral("CASH SALE"));
    QVERIFY(s->cbxKontrolStok->isChecked());
    QVERIFY(s->Close());
    QVERIFY(s->cbxKontrolStok->isChecked()); // in force until the window opens again
    s->Show();
    QCOMPARE(s->edCustDefault->text(), QStringLiteral("1900001"));
    QCOMPARE(s->edPrinterFeed->text(), QStringLiteral("3"));
    QVERIFY(!s->cbxKontrolStok->isChecked());
    QCOMPARE(s->companyInfoColor(), QColor(0x12, 0x34, 0x56));
}

void TestSettings::shopIdentityAndPrefixSurviveARestart()
{
    {
        // The braces end this workspace before the fresh one is made. The shop's name, address,
        // third info line, station prefix and default password are saved, then read back after a
        // restart of the program on the same workspace.
        Workspace ws;
        startProgram(ws);
        TFormAppSeting *s = FormAppSeting;
        s->Show();
        s->edCompanyName->setText("TOKO MAJU");
        s->edCompanyAddress->setText("JL. MERDEKA 1");
        s->edCompanyInfo3->setText("TELP 0812");
        s->edStationPrefix->setText("7");
        s->edDefaultPassword->setText("112233");
        s->bbtnSimpan->click();
        // A one-digit prefix is padded to two digits when saved: "7" becomes "07" in the field at
        // once.
        QCOMPARE(s->edStationPrefix->text(), QStringLiteral("07"));
        stopProgram();

        startProgram(ws);
        s = FormAppSeting;
        QCOMPARE(s->edCompanyName->text(), QStringLiteral("TOKO MAJU"));
        QCOMPARE(s->edCompanyAddress->text(), QStringLiteral("JL. MERDEKA 1"));
        QCOMPARE(s->edCompanyInfo3->text(), QStringLiteral("TELP 0812"));
        QCOMPARE(s->StationPrefix(), QStringLiteral("07"));
        QCOMPARE(s->edDefaultPassword->text(), QStringLiteral("112233"));
        // The main window's title joins the shop's name, address and third info line with spaces
        // after the program's name.
        QCOMPARE(FormMain->windowTitle(), QStringLiteral("Kuvo 23.6 - TOKO MAJU JL. MERDEKA 1 TELP 0812"));
        QCOMPARE(FormMain->lbCompanyInfo2->text(), QStringLiteral("JL. MERDEKA 1"));
    }
    // Without a shop file: no identity, prefix 01.
    Workspace fresh;
    stopProgram();
    startProgram(fresh);
    QCOMPARE(FormAppSeting->edCompanyName->text(), QString());
    QCOMPARE(FormAppSeting->StationPrefix(), QStringLiteral("01"));
    QCOMPARE(FormAppSeting->edDefaultPassword->text(), QStringLiteral("908172"));
}

// Ticking either screen box by mouse clears the other one.
void TestSettings::mouseUpHandlers_data()
{
    // the box clicked, the box it clears
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("cleared");
    QTest::newRow("full screen clears centred") << "cbxFullScreen" << "cbxCenterScreen";
    QTest::newRow("centred clears full screen") << "cbxCenterScreen" << "cbxFullScreen";
}

void TestSettings::mouseUpHandlers()
{
    QFETCH(QString, clicked);
    QFETCH(QString, cleared);
    Workspace ws;
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    s->Show();
    auto *a = s->findChild<QCheckBox *>(clicked);
    auto *b = s->findChild<QCheckBox *>(cleared);
    // The other box and cbxBlokView start ticked, and cbxBlokView must be left as it is. Tab 0 of
    // PageControl1 is shown so that the clicked box is visible and takes the mouse.
    b->setChecked(true);
    s->cbxBlokView->setChecked(true);
    s->PageControl1->setCurrentIndex(0);
    // A real click 5 pixels in from the box's left edge, halfway down.
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, a->height() / 2));
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    QVERIFY(s->cbxBlokView->isChecked());
    // Unticking leaves the other as it is; setting by program is no click.
    b->setChecked(true);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, a->height() / 2));
    QVERIFY(!a->isChecked());
    QVERIFY(b->isChecked());
    a->setChecked(true);
    QVERIFY(b->isChecked());
}

void TestSettings::colourDialog_data()
{
    // the dialog's answer (invalid: cancelled), the colour afterwards
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("colour chosen") << QVariant(QColor(10, 20, 30)) << QColor(10, 20, 30);
    QTest::newRow("cancelled") << QVariant() << QColor(255, 255, 255);
}

// The box is ticked first, so the click unticks it, and that opens the colour dialog, which is
// offered black as its record shows. A chosen colour is taken. A cancel keeps the default white.
// Either way pnColorCompanyInfo's Window colour matches the result.
void TestSettings::colourDialog()
{
    QFETCH(QVariant, answer);
    QFETCH(QColor, colour);
    Workspace ws;
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    s->Show();
    s->cbxColorCompanyInfo->setChecked(true);
    Dialogs::Script::answer(answer);
    s->cbxColorCompanyInfo->click(); // unticks, then the handler ticks it again
    QCOMPARE(Dialogs::Script::records().last().kind, QStringLiteral("color"));
    QCOMPARE(Dialogs::Script::records().last().text, QColor(Qt::black).name());
    QVERIFY(s->cbxColorCompanyInfo->isChecked());
    QCOMPARE(s->companyInfoColor(), colour);
    QCOMPARE(s->pnColorCompanyInfo->palette().color(QPalette::Window), colour);
}

void TestSettings::defaultCustomerName_data()
{
    // id typed, name shown
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    // The name comes from the contacts table. It is the company name when that is long enough,
    // else the contact's name: "PT" is too short, so C2 gives "BUDI". C3 carries "*" in its tenth
    // field and gives no name, nor do unknown or empty ids. CASH in any letter case gives the
    // reserved name.
    QTest::newRow("reserved cash contact") << "CASH" << "CASH SALE";
    QTest::newRow("letter case ignored") << "cash" << "CASH SALE";
    QTest::newRow("company name long enough") << "C1" << "PT ABADI";
    QTest::newRow("short company name gives contact name") << "C2" << "BUDI";
    QTest::newRow("no such contact") << "NOPE" << "";
    QTest::newRow("deleted contact") << "C3" << "";
    QTest::newRow("empty id") << "" << "";
}

void TestSettings::defaultCustomerName()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    Workspace ws;
    exec("insert into contacts values ('C1','','','ANI','PT ABADI','','','','','','-'),"
         "('C2','','','BUDI','PT','','','','','','-'),('C3','','','CICI','CV CICI','','','','','*','-')");
    startProgram(ws);
    // edcust_name starts as "old", so a lookup that finds nothing must clear it. The id goes
    // through "X" first, so that the last setText is a change of text even for the empty id.
    FormAppSeting->edcust_name->setText("old");
    FormAppSeting->edCustDefault->setText("X");
    FormAppSeting->edCustDefault->setText(id);
    QCOMPARE(FormAppSeting->edcust_name->text(), name);
}

void TestSettings::keyFilters_data()
{
    // control, keys typed, text kept
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The customer id keeps letters, digits, "-" and "." in the case typed, and drops "*", "/",
    // space and "_". The tax and size fields keep digits only. The receipt note drops "!", "/" and
    // "?", and the invoice note drops "#".
    QTest::newRow("customer id") << "edCustDefault" << "ab-1.*/ _Z" << "ab-1.Z";
    QTest::newRow("tax") << "edPajakTotal" << "1a,2" << "12";
    QTest::newRow("receipt font size") << "ledStrukFontSize" << "x9" << "9";
    QTest::newRow("invoice font size") << "ledInvoiceFontSize" << "1-2" << "12";
    QTest::newRow("station prefix") << "edStationPrefix" << "a3b" << "3";
    QTest::newRow("receipt note") << "memoNoteStrukBayar" << "Rp 5,000 (50%) & \"ok\"!/?" << "Rp 5,000 (50%) & \"ok\"";
    QTest::newRow("invoice note") << "memoTagihanInvoice" << "a*b#c" << "a*bc";
}

void TestSettings::keyFilters()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Workspace ws;
    Program::Create(ws.work());
    QWidget *w = FormAppSeting->findChild<QWidget *>(control);
    QVERIFY(w);
    // For a line edit, Backspace must still pass the filter and remove the last kept character.
    // For a memo, Return must still start a new line.
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->clear();
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), kept);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), kept.chopped(1));
    } else {
        auto *m = qobject_cast<QPlainTextEdit *>(w);
        QVERIFY(m);
        m->clear();
        QTest::keyClicks(m, typed);
        QTest::keyClick(m, Qt::Key_Return);
        QTest::keyClicks(m, "x");
        QCOMPARE(m->toPlainText(), kept + "\nx");
    }
}

void TestSettings::deleteKeyEdits_data()
{
    // control, its text, then the text after Delete before the last character
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("customer id") << "edCustDefault" << "CASHX" << "CASH";
    QTest::newRow("tax") << "edPajakTotal" << "105" << "10";
    QTest::newRow("receipt font size") << "ledStrukFontSize" << "12" << "1";
    QTest::newRow("receipt note") << "memoNoteStrukBayar" << "LUNASX" << "LUNAS";
}

void TestSettings::deleteKeyEdits()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Workspace ws;
    Program::Create(ws.work());
    QWidget *w = FormAppSeting->findChild<QWidget *>(control);
    QVERIFY(w);
    auto *e = qobject_cast<QLineEdit *>(w);
    auto *m = qobject_cast<QPlainTextEdit *>(w);
    // The cursor is placed before the last character, so Delete must remove that character:
    // "CASHX" becomes "CASH" and "105" becomes "10". The key is neither dropped by the filter nor
    // inserted as a character.
    if (e) {
        e->setText(text);
        e->setCursorPosition(text.size() - 1);
    } else {
        QVERIFY(m);
        m->setPlainText(text);
        QTextCursor c = m->textCursor();
        c.setPosition(text.size() - 1);
        m->setTextCursor(c);
    }
    // Delete as the keyboard sends it: with the control character 0x7f as its text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QCOMPARE(e ? e->text() : m->toPlainText(), kept);
}

void TestSettings::upDownArrowsStayInRange()
{
    Workspace ws;
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    // The arrows stop at the ends of their ranges. Three steps up take the receipt font size from
    // 15 to no more than 16, and three down take the invoice font size from 8 to no less than 7.
    // The printer feed goes from 1 to 0 and stays there, then back up to 1.
    s->ledStrukFontSize->setText("15");
    for (int i = 0; i < 3; ++i)
        s->udStrukFontSize->btnUp->click();
    QCOMPARE(s->ledStrukFontSize->text(), QStringLiteral("16"));
    s->ledInvoiceFontSize->setText("8");
    for (int i = 0; i < 3; ++i)
        s->udInvoiceFontSize->btnDown->click();
    QCOMPARE(s->ledInvoiceFontSize->text(), QStringLiteral("7"));
    s->edPrinterFeed->setText("1");
    s->udPrinterFeed->btnDown->click();
    s->udPrinterFeed->btnDown->click();
    QCOMPARE(s->edPrinterFeed->text(), QStringLiteral("0"));
    s->udPrinterFeed->btnUp->click();
    QCOMPARE(s->edPrinterFeed->text(), QStringLiteral("1"));
}

void TestSettings::pictureAndFolderDialogs()
{
    Workspace ws;
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    s->Show();
    QImage pic(40, 20, QImage::Format_RGB32);
    pic.fill(Qt::black);
    QVERIFY(pic.save(ws.workFile("logo.png")));
    writeLines(ws.workFile("broken.png"), {"xx"});

    // A double click on edImgApp opens a file dialog whose filter offers png, jpg and jpeg. The
    // answered path is taken as it is, although bg.jpg is never created.
    Dialogs::Script::answer(ws.workFile("bg.jpg"));
    QTest::mouseDClick(s->edImgApp, Qt::LeftButton);
    QCOMPARE(s->edImgApp->text(), ws.workFile("bg.jpg"));
    QVERIFY(Dialogs::Script::records().last().text.contains("*.png *.jpg *.jpeg"));

    Dialogs::Script::answer(ws.workFile("logo.png"));
    // A click on Image1 loads a logo: the good picture gives 40 x 20. A broken file shows an Error
    // and keeps that logo, and a cancelled dialog, shown by an invalid answer, keeps it too.
    QTest::mouseClick(s->Image1, Qt::LeftButton);
    QCOMPARE(s->Logo().size(), QSize(40, 20));
    Dialogs::Script::answer(ws.workFile("broken.png"));
    QTest::mouseClick(s->Image1, Qt::LeftButton);
    QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
    QCOMPARE(s->Logo().size(), QSize(40, 20));
    Dialogs::Script::answer(QVariant());
    QTest::mouseClick(s->Image1, Qt::LeftButton);
    QCOMPARE(s->Logo().size(), QSize(40, 20));

    Dialogs::Script::answer(ws.work());
    // A click on ledDeBarcode opens a folder choice, and the answer becomes its text.
    QTest::mouseClick(s->ledDeBarcode, Qt::LeftButton);
    QCOMPARE(s->ledDeBarcode->text(), ws.work());

    // The chosen logo becomes the bitmap at the next save.
    Dialogs::Script::clearRecords();
    // SaveSeting writes what Image1 shows as a BMP. With the 40 x 20 logo loaded the bitmap is 40
    // x 20, and after a 10 x 12 pixmap is set directly, the next save writes 10 x 12.
    QVERIFY(s->SaveSeting());
    const QImage saved(ws.programFile("pic2prn.bmp"), "BMP");
    QCOMPARE(saved.size(), QSize(40, 20));
    // Whatever picture Image1 shows is the one saved.
    QPixmap other(10, 12);
    other.fill(Qt::white);
    s->Image1->setPixmap(other);
    QVERIFY(s->SaveSeting());
    QCOMPARE(QImage(ws.programFile("pic2prn.bmp"), "BMP").size(), QSize(10, 12));
}

void TestSettings::printerChoice_data()
{
    // saved report and receipt printer names, then the printer in use after each choice
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("receipt");
    QTest::addColumn<QString>("afterReceipt"); // empty: refused
    QTest::addColumn<QString>("afterReport");
    QTest::newRow("both installed") << "Gudang" << "Laporan" << "Laporan" << "Gudang";
    QTest::newRow("receipt printer no longer installed") << "Gudang" << "Lama" << "" << "Gudang";
}

void TestSettings::printerChoice()
{
    QFETCH(QString, report);
    QFETCH(QString, receipt);
    QFETCH(QString, afterReceipt);
    QFETCH(QString, afterReport);
    Workspace ws;
    QStringList file = fullFile();
    file[26] = report;
    file[27] = receipt;
    writeLines(ws.workFile("appstg.cfg"), file);
    Program::Create(ws.work());
    TFormAppSeting *s = FormAppSeting;
    QStringList listed;
    for (int i = 0; i < s->cbxPrinter->count(); ++i)
        listed << s->cbxPrinter->itemText(i);
    // cbxPrinter lists exactly the installed printers, and after the start the printer in use is
    // "Struk", whatever the two lines say.
    QCOMPARE(listed, Printer().printers());
    QCOMPARE(Printer().printerName(), QStringLiteral("Struk"));
    QCOMPARE(s->SelectReceiptPrinter(), !afterReceipt.isEmpty());
    if (afterReceipt.isEmpty()) {
        QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
        QCOMPARE(Printer().printerName(), QStringLiteral("Struk"));
    } else {
        QCOMPARE(Printer().printerName(), afterReceipt);
    }
    QVERIFY(s->SelectReportPrinter());
    QCOMPARE(Printer().printerName(), afterReport);
    QCOMPARE(s->ReportPrinterName(), afterReport);
    // Already in use: no switch, no message.
    Dialogs::Script::clearRecords();
    // Selecting the report printer again, when it is already in use, still returns true and shows
    // no message.
    QVERIFY(s->SelectReportPrinter());
    QVERIFY(messages().isEmpty());
}

// Builds the test program's main function, which creates the application and runs every private
// slot of TestSettings as a test, with init before and cleanup after each.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
