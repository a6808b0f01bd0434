// Fund entries and the fund report: the posting of every purpose, the refusals before anything
// is written, the voucher as text and as printed, a printer that fails after the commit, and
// the report's rows and totals over rows written by sales, stock changes and fund entries.
#include "support/kuvotest.h"

#include "accounting/dana.h"
#include "accounting/dana_update.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/main.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "sales/simpanbayar.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

using namespace KuvoTest;

namespace {

const QStringList Installed = {QStringLiteral("Kasir"), QStringLiteral("Laporan")};

// Shorthand for the global settings form; every voucher and printer setting the tests change lives
// on it.
TFormAppSeting *s()
{
    return FormAppSeting;
}

// The program for the user, receipt printer "Kasir", the current printer "Laporan" (so the
// voucher has to switch), every voucher switch off.
void start(const Workspace &ws, const QString &user = QStringLiteral("MANAGER"))
{
    // The capture printer is installed before the program starts, so the list that
    // Printer().printers() returns below holds the two names of Installed.
    KPrinter::useCapture(Installed);
    startProgram(ws, user);
    // Confirms that startProgram logged in as the user that was passed, before any setting is
    // changed under that user.
    QCOMPARE(FormLogin->edUsername->text(), user);
    // The three heading lines are centred to 32 columns by the voucher, and voucherOf() hard-codes
    // their blank counts: 14 characters get 9 blanks each side, 27 get 2 and 3, and 17 get 7 and
    // 8. Changing a heading here means changing those counts.
    s()->edCompanyName->setText("TOKO SERBA ADA");
    s()->edCompanyAddress->setText("JL. MERDEKA NO. 17, BANDUNG");
    s()->edCompanyInfo3->setText("TELP. 022-4201234");
    // The note becomes one centred line, 10 blanks each side of its 12 characters; voucherOf()
    // expects no extra line for the trailing newline.
    s()->memoStrukDana->setPlainText("TERIMA KASIH\n");
    // A feed of 1 gives the single " " line that ends voucherOf(); voucherText shows that a feed
    // of 2 gives two such lines and a feed of 0 gives none.
    s()->edPrinterFeed->setText("1");
    s()->cbxPrinterStruk->clear();
    // The receipt printer list is filled from the capture printers and index 0 is selected; the
    // tests expect the voucher jobs on "Kasir".
    s()->cbxPrinterStruk->addItems(Printer().printers());
    s()->cbxPrinterStruk->setCurrentIndex(0);
    s()->listStrukFontName->clear();
    s()->listStrukFontName->addItems({"Courier New", "DejaVu Sans Mono"});
    // Index "1" picks the second font, "DejaVu Sans Mono", which voucherPrinted checks on each
    // drawn line.
    s()->lbStrukFontNameIdx->setText("1");
    // Size 9 is matched by the setFont call in voucherPrinted, which measures the line step with
    // the same font.
    s()->ledStrukFontSize->setText("9");
    // All five voucher switches start off, so nothing prints unless a test turns a switch on.
    for (QCheckBox *c : {s()->cbxmodeCetakRAW, s()->cbxlogoCetak, s()->cbxAutoCutPrinter, s()->cbxCetakDanaMasukKeluar,
                         s()->cbxCetakDanaHutangPiutang})
        c->setChecked(false);
    // With no logo, drawn voucher lines start at y 0; voucherPrinted adds the logo height only
    // when it sets a pixmap.
    s()->Image1->setPixmap(QPixmap());
    // The current printer differs from the receipt printer, so a job that lands on "Kasir" shows
    // the voucher switched printers; reportRefusalsAndPrint uses the same idea to show the report
    // does not switch.
    Printer().setPrinterName("Laporan");
    // Jobs and dialog records are cleared so later checks see only what the test itself causes.
    Printer().clearJobs();
    Dialogs::Script::clearRecords();
}

// Opens the entry through its main menu command, as the user does.
TFormDanaUpdate *open(const char *handler)
{
    // The handler is called by name through the meta-object system, so it must be a slot or
    // invokable on FormMain; the entry form is then read from its global pointer.
    QMetaObject::invokeMethod(FormMain, handler);
    return FormDanaUpdate;
}

void choose(TFormDanaUpdate *f, const QString &purpose)
{
    const int i = f->cmbJenisDana->findText(purpose);
    // An unknown purpose fails the test and names the purpose, instead of selecting index -1.
    QVERIFY2(i >= 0, qPrintable(purpose));
    f->cmbJenisDana->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, and the form fills the contact from that
    // signal (see contactFollowsPurposeIdAndPicker), so the signal is emitted by hand.
    emit f->cmbJenisDana->activated(i);
}

void save(TFormDanaUpdate *f, bool yes = true)
{
    // The answer is queued before the click so the save's confirmation question takes it; false
    // stops the save at the question.
    Dialogs::Script::answer(yes);
    f->bbtnSimpan->click();
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The voucher of the shop set by start() for an entry of 14-03-2026.
QStringList voucherOf(const QString &purpose, const QString &amount, const QString &notes, const QString &ref,
                      const QString &id, const QString &name)
{
    // Every line is sized for a 32-column receipt. The index-4 line is the purpose, which
    // everyPurposePostsAndPicksItsVoucherSwitch reads from the printed job, and the closing " "
    // line comes from the feed of 1.
    return {blanks(9) + "TOKO SERBA ADA" + blanks(9),
            blanks(2) + "JL. MERDEKA NO. 17, BANDUNG" + blanks(3),
            blanks(7) + "TELP. 022-4201234" + blanks(8),
            "",
            purpose,
            "--------------------------------",
            "Tanggal   : 14-03-2026",
            "Jumlah    : " + amount,
            "Keterangan: " + notes,
            "Nomor Ref.: " + ref,
            " ",
            "Kontak:",
            "Nomor ID   : " + id,
            "Nama       : " + name,
            "--------------------------------",
            blanks(10) + "TERIMA KASIH" + blanks(10),
            " "};
}

QByteArray rawBytes(const QStringList &lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i)
        out += QByteArray::fromHex(i == 0 ? "1b2110" : "1b2100") + lines.at(i).toLatin1() + "\r\n";
    return out;
}

// An entry opened by its menu command and filled in, ready to save.
TFormDanaUpdate *entry(const char *handler, const QDate &day, const QString &purpose, const QString &amount,
                       const QString &notes, const QString &ref)
{
    auto *f = open(handler);
    // The date answer is queued before the double-click so the calendar dialog it opens takes it.
    Dialogs::Script::answer(day);
    f->edsdateDblClick();
    choose(f, purpose);
    typeInto(f->edmoneyval, amount);
    typeInto(f->ednotes, notes);
    // Values are typed in lower case; keyFilters shows the form upper-cases them, which is why
    // later checks expect "MODAL AWAL" and "BKT-01".
    typeInto(f->edtrxid, ref);
    return f;
}

// A cash-in entry of 500,000 for capital, dated 14-03-2026.
TFormDanaUpdate *capitalEntry()
{
    auto *f = entry("MenuDanaKasTambahClick", QDate(2026, 3, 14), "SETORAN MODAL", "500000", "modal awal", "bkt-01");
    // Dropping the records of the calendar answer and the typing leaves only the save's own
    // dialogs for the test to check.
    Dialogs::Script::clearRecords();
    return f;
}

QString gridText(int row, int column)
{
    // Reads the display text of a cell in the report window's grid.
    return FormDana->sgridData->model()->index(row, column).data().toString();
}

QStringList gridRow(int row)
{
    QStringList out;
    // colCount covers every column, the hidden contact column too, so a row has 8 fields in the
    // order that windowShapes checks.
    for (int c = 0; c < TFormDana::colCount; ++c)
        out << gridText(row, c);
    return out;
}

} // namespace

// Each slot runs with a fresh program: init fixes the screen before the test and cleanup stops the
// program after it.
class TestDana : public QObject
{
    Q_OBJECT
private slots:
    // The window size checks in windowShapes (at most 1366 wide and 700 high) depend on this
    // screen size.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup() { stopProgram(); }

    void everyPurposePostsAndPicksItsVoucherSwitch_data();
    void everyPurposePostsAndPicksItsVoucherSwitch();
    void refusalsComeInOrderAndWriteNothing_data();
    void refusalsComeInOrderAndWriteNothing();
    void amountsThatDoNotSave_data();
    void amountsThatDoNotSave();
    void purposeListsThePostingsDoNotKnow_data();
    void purposeListsThePostingsDoNotKnow();
    void voucherText();
    void voucherPrinted_data();
    void voucherPrinted();
    void printerFailureAfterTheCommit();
    void failedPostingLeavesNothingBehind();
    void secondEntryKeepsPurposeContactReferenceAndDate();
    void contactFollowsPurposeIdAndPicker();
    void keyFilters();
    void amountTypedOverItsZero_data();
    void amountTypedOverItsZero();
    void windowShapes();

    void reportRowsAndTotals_data();
    void reportRowsAndTotals();
    void reportRefusalsAndPrint();
    void reportForACashierListsCashOnly();
};

// ---- fund entry ----

// Legend: menu command, purpose, contact typed (empty: the purpose's SYSTEM contact), fund row
// (dananame|ttype|debet|kredit), posting (debit account|credit account), whether the voucher
// follows the receivable/payable switch instead of the in/out switch.
void TestDana::everyPurposePostsAndPicksItsVoucherSwitch_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("fund");
    QTest::addColumn<QString>("posting");
    QTest::addColumn<bool>("debtSwitch");

    // The handlers are plain C strings that the QString column converts; the test turns them back
    // into Latin-1 for invokeMethod.
    const char *kasIn = "MenuDanaKasTambahClick", *kasOut = "MenuDanaKasKeluarClick";
    const char *bankIn = "MenuDanaBankMasukClick", *bankOut = "MenuDanaBankKeluarClick";
    // In every money-in row the first posting account follows the menu (1110 for cash, 1120 for
    // bank) and the second follows the purpose; the money-out rows below swap the two.
    QTest::newRow("kas-modal") << kasIn << "SETORAN MODAL" << "" << "KAS MASUK|KAS|500000|0" << "1110|3110" << false;
    QTest::newRow("kas-jasa") << kasIn << "PENDAPATAN JASA" << "" << "KAS MASUK|KAS|500000|0" << "1110|4210" << false;
    QTest::newRow("kas-lain") << kasIn << "PENDAPATAN LAIN-LAIN" << "" << "KAS MASUK|KAS|500000|0" << "1110|4410" << false;
    // Only the receivable and payable rows type a contact ("CASH"), because their purposes leave
    // the contact empty; the other rows keep the purpose's SYSTEM contact.
    QTest::newRow("kas-piutang") << kasIn << "PELUNASAN/CICILAN PIUTANG" << "CASH" << "KAS MASUK|KAS|500000|0" << "1110|1130" << true;
    QTest::newRow("bank-modal") << bankIn << "SETORAN MODAL" << "" << "BANK MASUK|BANK|500000|0" << "1120|3110" << false;
    QTest::newRow("bank-jasa") << bankIn << "PENDAPATAN JASA" << "" << "BANK MASUK|BANK|500000|0" << "1120|4210" << false;
    QTest::newRow("bank-lain") << bankIn << "PENDAPATAN LAIN-LAIN" << "" << "BANK MASUK|BANK|500000|0" << "1120|4410" << false;
    QTest::newRow("bank-piutang") << bankIn << "PELUNASAN/CICILAN PIUTANG" << "CASH" << "BANK MASUK|BANK|500000|0" << "1120|1130" << true;
    QTest::newRow("kas-prive") << kasOut << "PRIVE" << "" << "KAS KELUAR|KAS|0|500000" << "3410|1110" << false;
    QTest::newRow("kas-operasional") << kasOut << "BEBAN OPERASIONAL" << "" << "KAS KELUAR|KAS|0|500000" << "5110|1110" << false;
    QTest::newRow("kas-gaji") << kasOut << "BEBAN GAJI" << "" << "KAS KELUAR|KAS|0|500000" << "5120|1110" << false;
    QTest::newRow("kas-beban-lain") << kasOut << "BEBAN LAIN-LAIN" << "" << "KAS KELUAR|KAS|0|500000" << "5310|1110" << false;
    QTest::newRow("kas-hutang") << kasOut << "PEMBAYARAN HUTANG" << "CASH" << "KAS KELUAR|KAS|0|500000" << "2110|1110" << true;
    QTest::newRow("bank-prive") << bankOut << "PRIVE" << "" << "BANK KELUAR|BANK|0|500000" << "3410|1120" << false;
    QTest::newRow("bank-operasional") << bankOut << "BEBAN OPERASIONAL" << "" << "BANK KELUAR|BANK|0|500000" << "5110|1120" << false;
    QTest::newRow("bank-gaji") << bankOut << "BEBAN GAJI" << "" << "BANK KELUAR|BANK|0|500000" << "5120|1120" << false;
    QTest::newRow("bank-beban-lain") << bankOut << "BEBAN LAIN-LAIN" << "" << "BANK KELUAR|BANK|0|500000" << "5310|1120" << false;
    QTest::newRow("bank-hutang") << bankOut << "PEMBAYARAN HUTANG" << "CASH" << "BANK KELUAR|BANK|0|500000" << "2110|1120" << true;
}

void TestDana::everyPurposePostsAndPicksItsVoucherSwitch()
{
    QFETCH(QString, handler);
    QFETCH(QString, purpose);
    QFETCH(QString, contact);
    QFETCH(QString, fund);
    QFETCH(QString, posting);
    QFETCH(bool, debtSwitch);
    Workspace ws;
    start(ws);
    // The Latin-1 buffer lives until the end of the full expression, which outlasts the
    // invokeMethod call inside open().
    auto *f = open(handler.toLatin1().constData());
    QVERIFY(f->isVisible());
    Dialogs::Script::answer(QDate(2026, 3, 14));
    f->edsdateDblClick();
    choose(f, purpose);
    if (!contact.isEmpty()) {
        // A debt purpose leaves the contact id empty, so the typed id is the only contact the
        // entry gets.
        QCOMPARE(f->edcontactid->text(), QString());
        typeInto(f->edcontactid, contact);
    }
    // The expected id and name are chosen by whether a contact was typed: for example the
    // "kas-jasa" row expects 1900000 and SYSTEM, and the "kas-hutang" row expects CASH and CASH
    // SALE.
    const QString id = contact.isEmpty() ? QStringLiteral("1900000") : contact;
    const QString name = contact.isEmpty() ? QStringLiteral("SYSTEM") : QStringLiteral("CASH SALE");
    QCOMPARE(f->edcontactname->text(), name);
    typeInto(f->ednotes, "catatan");
    typeInto(f->edtrxid, "ref-1");

    // The purpose's own switch on, the other off: the voucher prints on the receipt printer.
    QCheckBox *own = debtSwitch ? s()->cbxCetakDanaHutangPiutang : s()->cbxCetakDanaMasukKeluar;
    QCheckBox *other = debtSwitch ? s()->cbxCetakDanaMasukKeluar : s()->cbxCetakDanaHutangPiutang;
    own->setChecked(true);
    other->setChecked(false);
    // The amount is typed just before the save, because a save sets it back to 0 (see
    // printerFailureAfterTheCommit); the second save at the end retypes it for that reason.
    typeInto(f->edmoneyval, "500000");
    save(f);
    // A single information message and no warning shows that every check passed and the entry was
    // stored.
    QCOMPARE(messages(), QStringList{"Informasi|Perubahan data dana telah disimpan."});
    QCOMPARE(Printer().jobs().size(), 1);
    QCOMPARE(Printer().jobs().first().printer, QStringLiteral("Kasir"));
    QCOMPARE(Printer().jobs().first().title, QStringLiteral("Kuvo - NOTA DANA"));
    QCOMPARE(Printer().jobs().first().lines.at(4).text, purpose);

    // The other way round: stored again, nothing printed.
    own->setChecked(false);
    other->setChecked(true);
    typeInto(f->edmoneyval, "500000");
    save(f);
    // Still one job: with only the other switch on, the second entry is stored but not printed.
    QCOMPARE(Printer().jobs().size(), 1);

    // The second entry carries everything over but the note.
    const QStringList fr = fund.split('|');
    auto fundRow = [&](const QString &notes) {
        // Notes and reference come back upper-cased; the second row's notes are empty because the
        // save cleared the note while the reference stayed.
        return QStringList({fr[0], "2026-03-14", fr[2], fr[3], fr[1], notes, id, "REF-1"}).join('|');
    };
    QCOMPARE(joined(rows("select dananame, date(sdate), debet, kredit, ttype, notes, contactid, trxid from danaku order by danaidx")),
             fundRow("CATATAN") + ';' + fundRow(""));
    auto header = [&](const char *no, const QString &notes) {
        // Journal numbers are 11-digit, zero-padded and sequential, starting from 1 on an empty
        // journal.
        return QStringList({no, "2026-03-14", "GEN", notes, id, "REF-1", "MANAGER", "OK", "MANAGER", "1"}).join('|');
    };
    QCOMPARE(joined(rows("select jog_no, date(jog_date), jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, "
                         "pusr_id, pdatetime is not null from journal_hdr order by jog_no")),
             header("00000000001", purpose + " CATATAN") + ';' + header("00000000002", purpose + " "));
    const QStringList p = posting.split('|');
    QCOMPARE(joined(rows("select itm_no, acc_no, debits, credits from journal_itm where jog_no='00000000001' order by itm_no")),
             QStringLiteral("1|%1|500000|0;2|%2|0|500000").arg(p[0], p[1]));
    // Two entries of two lines each make 4.
    QCOMPARE(count("journal_itm"), 4);
    // The database check has to report "ok" after the two postings.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// Legend: the first check that fails (every later one fails too, so the order shows) and what
// the user is told; "question" answers No, "amount-zero" is silent.
void TestDana::refusalsComeInOrderAndWriteNothing_data()
{
    QTest::addColumn<int>("failFrom");
    QTest::addColumn<QString>("record");
    // Each row breaks its own check and every check after it; the lower a row's number, the
    // earlier the check that must stop the save.
    QTest::newRow("user-changed-to-admin") << 0 << "message|Peringatan|Diperlukan pengaturan akses terbatas";
    QTest::newRow("amount-no-number") << 1 << "message|Peringatan|Nominal harus diisi dengan angka";
    QTest::newRow("amount-zero") << 2 << "";
    QTest::newRow("question") << 3 << "question|Konfirmasi|Akan menyimpan data sekarang?";
    QTest::newRow("prompt-line") << 4 << "message|Peringatan|Silahkan pilih buku pencatatan dana..";
    QTest::newRow("unknown-purpose") << 5
                                     << "message|Peringatan|Jenis dana \"BELI TANAH\" tidak dikenal pembukuan. Silahkan pilih "
                                        "jenis dana yang lain atau periksa daftar jenis dana.";
    QTest::newRow("contact") << 6 << "message|Peringatan|Silahkan pilih kontak";
}

void TestDana::refusalsComeInOrderAndWriteNothing()
{
    QFETCH(int, failFrom);
    QFETCH(QString, record);
    Workspace ws;
    // An edited list: a purpose the postings do not know.
    QFile list(ws.workFile("danaklr.lst"));
    QVERIFY(list.open(QIODevice::Append));
    list.write("BELI TANAH\n");
    list.close();
    start(ws);
    auto *f = open("MenuDanaBankKeluarClick");
    // Rows up to 5 use the unmapped purpose; row 6 uses a known one, so only the contact check
    // fails.
    choose(f, failFrom <= 5 ? "BELI TANAH" : "PEMBAYARAN HUTANG");
    typeInto(f->edcontactid, "CASH");
    typeInto(f->edmoneyval, "1000");
    // Each condition breaks one more check. For failFrom 2 the contact is cleared, the prompt line
    // is selected and the amount is 0, so the silent zero check stops the save first and no dialog
    // appears.
    if (failFrom <= 6)
        f->edcontactid->clear();
    if (failFrom <= 4)
        f->cmbJenisDana->setCurrentIndex(0);
    if (failFrom <= 2)
        typeInto(f->edmoneyval, "0");
    if (failFrom <= 1)
        typeInto(f->edmoneyval, "5-00");
    // The window survives "Ganti User": an administrator may not post to the bank.
    if (failFrom <= 0)
        login("ADMIN");
    QVERIFY(f->isVisible());
    Dialogs::Script::clearRecords();

    // The question is answered Yes only for rows past it; the "question" row answers No.
    save(f, failFrom > 3);
    QStringList seen;
    for (const auto &r : Dialogs::Script::records())
        seen << r.kind + '|' + r.caption + '|' + r.text;
    QStringList expected;
    // The confirmation question comes before any later check, so rows past it expect the question
    // first and then their own warning.
    if (failFrom > 3)
        expected << "question|Konfirmasi|Akan menyimpan data sekarang?";
    // The "question" row's record is the question itself, and amount-zero has none, so neither
    // adds a second entry.
    if (!record.isEmpty() && !expected.contains(record))
        expected << record;
    QCOMPARE(seen, expected);
    // No row writes a fund row, a journal header or a journal line, and none prints.
    for (const char *t : {"danaku", "journal_hdr", "journal_itm"})
        QCOMPARE(count(t), 0);
    QVERIFY(Printer().jobs().isEmpty());
}

// Legend: amount typed; the warning shown (empty: nothing at all, not even the question).
void TestDana::amountsThatDoNotSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("negative") << "-500000" << "";
    QTest::newRow("empty") << "" << "Nominal harus diisi dengan angka";
    QTest::newRow("minus-only") << "-" << "Nominal harus diisi dengan angka";
    QTest::newRow("minus-after-digit") << "5-00" << "Nominal harus diisi dengan angka";
    QTest::newRow("beyond-the-amount-limit") << "1000000000000"
                                             << "Nominal harus berupa angka dari 0 sampai 999,999,999,999.";
}

void TestDana::amountsThatDoNotSave()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    Workspace ws;
    start(ws);
    auto *f = capitalEntry();
    typeInto(f->edmoneyval, typed);
    // The key filter keeps digits and minus signs, so every typed value reaches the save as typed.
    QCOMPARE(f->edmoneyval->text(), typed);
    // The click handler is called directly with no answer queued: the zero and negative rows must
    // stop before the question, or a question record would show.
    f->bbtnSimpanClick();
    // A refused amount gives exactly one warning; zero and negative amounts give no dialog at all.
    QCOMPARE(Dialogs::Script::records().size(), warning.isEmpty() ? 0 : 1);
    QCOMPARE(messages(), warning.isEmpty() ? QStringList() : QStringList{"Peringatan|" + warning});
    QCOMPARE(count("danaku"), 0);
    // Leaving the amount shows what it holds; what is no amount (no number, or one beyond the
    // limit, as in the stock change) shows nothing.
    f->edmoneyvalExit();
    // Worked examples: "-500000" shows as "-500,000" and "0" as "0", while "", "-", "5-00" and the
    // value past the limit leave the view empty.
    QCOMPARE(f->edmoneyvalview->text(), typed == "0" ? QStringLiteral("0")
                                         : typed == "-500000" ? QStringLiteral("-500,000")
                                                              : QString());
}

// Legend: content of the money-out list file (absent: the file is missing); the error shown
// when the window opens.
void TestDana::purposeListsThePostingsDoNotKnow_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    // Three lists with no purpose to choose: no file, an empty file, and a file holding only a
    // prompt line.
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    QTest::newRow("prompt-only") << true << QByteArray("PILIH..\n");
}

void TestDana::purposeListsThePostingsDoNotKnow()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    Workspace ws;
    // The work copy is removed first, so the "missing" row really has no file and the others start
    // from nothing.
    QFile::remove(ws.workFile("danaklr.lst"));
    if (present) {
        QFile f(ws.workFile("danaklr.lst"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile closes when its block ends, so the content is on disk before start() reads the
        // list.
        f.write(content);
    }
    start(ws);
    auto *f = open("MenuDanaKasKeluarClick");
    QVERIFY(f->isVisible());
    if (!present) {
        QCOMPARE(messages().size(), 1);
        // A missing list shows one error when the window opens, and the error names the file.
        QVERIFY2(messages().first().startsWith("Error|") && messages().first().contains("danaklr.lst"), qPrintable(messages().first()));
    }
    // An empty list gives an empty purpose box; the prompt-only list gives one item, the prompt.
    QCOMPARE(f->cmbJenisDana->count(), content.isEmpty() ? 0 : 1);
    typeInto(f->edcontactid, "CASH");
    typeInto(f->edmoneyval, "1000");
    Dialogs::Script::clearRecords();
    save(f);
    QCOMPARE(messages().size(), 1);
    // An empty box makes the save fail on an unknown purpose with an empty name; the prompt-only
    // box fails on the prompt check instead.
    QVERIFY2(messages().first().startsWith(content.isEmpty() ? "Peringatan|Jenis dana \"\" tidak dikenal pembukuan"
                                                             : "Peringatan|Silahkan pilih buku pencatatan dana.."),
             qPrintable(messages().first()));
    // Neither case writes a fund row or a journal header.
    QCOMPARE(count("danaku") + count("journal_hdr"), 0);
}

void TestDana::voucherText()
{
    Dana::Voucher v;
    // A shop name over 32 characters is cut to 32, and an empty shop line becomes 32 blanks.
    v.shop = {"TOKO SERBA ADA SEJAHTERA SENTOSA ABADI", "JL. MERDEKA 17", ""};
    v.purpose = "PELUNASAN/CICILAN PIUTANG DARI PELANGGAN LAMA";
    v.date = QDate(2026, 6, 9);
    v.amountShown = "1,250,000";
    v.notes = "CICILAN KE 3 DARI 12 (DUA BELAS) BULAN";
    v.ref = "INV-0042";
    v.contactId = "2600001";
    v.contactName = "PT SUMBER REJEKI MAKMUR SEJAHTERA";
    v.noteLines = {"0123456789", "TERIMA KASIH!", "SIMPAN BUKTI INI SEBAGAI TANDA PEMBAYARAN"};
    v.feed = 2;
    // Odd leftovers put the extra blank on the right: "TERIMA KASIH!" has 13 characters, so it
    // gets 9 blanks left and 10 right. Purpose, notes and contact name are kept whole even past
    // 32, while a note line is cut to 32 characters.
    const QStringList expected = {
        "TOKO SERBA ADA SEJAHTERA SENTOSA",
        blanks(9) + "JL. MERDEKA 17" + blanks(9),
        blanks(32),
        "",
        "PELUNASAN/CICILAN PIUTANG DARI PELANGGAN LAMA",
        "--------------------------------",
        "Tanggal   : 09-06-2026",
        "Jumlah    : 1,250,000",
        "Keterangan: CICILAN KE 3 DARI 12 (DUA BELAS) BULAN",
        "Nomor Ref.: INV-0042",
        " ",
        "Kontak:",
        "Nomor ID   : 2600001",
        "Nama       : PT SUMBER REJEKI MAKMUR SEJAHTERA",
        "--------------------------------",
        blanks(11) + "0123456789" + blanks(11),
        blanks(9) + "TERIMA KASIH!" + blanks(10),
        "SIMPAN BUKTI INI SEBAGAI TANDA P",
        " ",
        " ",
    };
    // With a feed of 2, the voucher ends with two " " lines after the note lines.
    QCOMPARE(Dana::VoucherLines(v), expected);
    v.feed = 0;
    v.noteLines.clear();
    // With no note lines and no feed, the voucher ends at the second dashed line, which gives its
    // first 15 lines.
    QCOMPARE(Dana::VoucherLines(v), expected.mid(0, 15));
}

// Legend: raw mode, cut, logo height (0: no logo).
void TestDana::voucherPrinted_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("logoHeight");
    QTest::newRow("raw") << true << false << 0;
    QTest::newRow("raw-cut") << true << true << 0;
    QTest::newRow("drawn") << false << false << 0;
    QTest::newRow("drawn-logo-cut") << false << true << 120;
}

void TestDana::voucherPrinted()
{
    QFETCH(bool, raw);
    QFETCH(bool, cut);
    QFETCH(int, logoHeight);
    Workspace ws;
    start(ws);
    s()->cbxCetakDanaMasukKeluar->setChecked(true);
    s()->cbxmodeCetakRAW->setChecked(raw);
    s()->cbxAutoCutPrinter->setChecked(cut);
    // A logo of 200 by logoHeight is set and its switch turned on, which pushes every drawn line
    // down by the logo's height.
    if (logoHeight > 0) {
        QPixmap pm(200, logoHeight);
        pm.fill(Qt::black);
        s()->Image1->setPixmap(pm);
        s()->cbxlogoCetak->setChecked(true);
    }
    auto *f = capitalEntry();
    save(f);

    const QStringList lines = voucherOf("SETORAN MODAL", "500,000", "MODAL AWAL", "BKT-01", "1900000", "SYSTEM");
    // The form's hidden memo holds the voucher text, blank lines included, as one string per line.
    QCOMPARE(f->MemoData->toPlainText().split('\n'), lines);
    const QList<KPrintJob> jobs = Printer().jobs();
    // Turning on the cut adds a second job after the voucher.
    QCOMPARE(jobs.size(), cut ? 2 : 1);
    const KPrintJob &doc = jobs.first();
    QCOMPARE(doc.printer, QStringLiteral("Kasir"));
    QCOMPARE(doc.title, QStringLiteral("Kuvo - NOTA DANA"));
    QCOMPARE(doc.raw, raw);
    if (raw) {
        QCOMPARE(doc.bytes, rawBytes(lines));
    } else {
        QCOMPARE(doc.pictures.size(), logoHeight > 0 ? 1 : 0);
        if (logoHeight > 0)
            QCOMPARE(doc.pictures.first().rect, QRect(0, 0, 200, logoHeight));
        Printer().setFont("DejaVu Sans Mono", 9);
        const int step = qRound(Printer().textHeight("I") * 1.2);
        QCOMPARE(doc.lines.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(doc.lines.at(i).text, lines.at(i));
            QCOMPARE(doc.lines.at(i).pos, QPoint(0, logoHeight + i * step));
            QCOMPARE(doc.lines.at(i).font.family(), QStringLiteral("DejaVu Sans Mono"));
        }
    }
    if (cut) {
        // The cut goes to the receipt printer as its own raw job holding a fixed 4-byte sequence.
        QVERIFY(jobs.at(1).raw);
        QCOMPARE(jobs.at(1).printer, QStringLiteral("Kasir"));
        QCOMPARE(jobs.at(1).bytes, QByteArray::fromHex("1d564200"));
    }
    QCOMPARE(messages(), QStringList{"Informasi|Perubahan data dana telah disimpan."});
}

void TestDana::printerFailureAfterTheCommit()
{
    Workspace ws;
    start(ws);
    // The receipt printer's spooler cannot be reached.
    KPrinter::useCapture(Installed, {QStringLiteral("Kasir")});
    s()->cbxCetakDanaMasukKeluar->setChecked(true);
    s()->cbxAutoCutPrinter->setChecked(true);
    auto *f = capitalEntry();
    save(f);
    const QStringList m = messages();
    // The print error comes first and the save is still confirmed, because the entry was committed
    // before the voucher printed.
    QCOMPARE(m.size(), 2);
    QVERIFY2(m[0].startsWith("Error|"), qPrintable(m[0]));
    QCOMPARE(m[1], QStringLiteral("Informasi|Perubahan data dana telah disimpan."));
    QCOMPARE(count("danaku"), 1);
    QCOMPARE(count("journal_hdr"), 1);
    // The save ended as saved: the amount is back to 0, so "Simpan" again posts nothing.
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("0"));
    QCOMPARE(f->ednotes->text(), QString());
    Dialogs::Script::clearRecords();
    save(f);
    QVERIFY(Dialogs::Script::records().isEmpty());
    QCOMPARE(count("danaku"), 1);
    // No print is left in progress after the failed job.
    QVERIFY(!Printer().printing());
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestDana::failedPostingLeavesNothingBehind()
{
    Workspace ws;
    // One entry numbered 2: the next number (count + 1) collides with it.
    exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
         "values ('00000000002', 2461000.5, 'GEN', '', '', '', 'X', 'OK')");
    start(ws);
    s()->cbxCetakDanaMasukKeluar->setChecked(true);
    auto *f = capitalEntry();
    save(f);
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().startsWith(QStringLiteral("Error|")));
    // The failed save leaves no fund row and no journal line, the existing header is the only one,
    // and nothing prints.
    QCOMPARE(count("danaku"), 0);
    QCOMPARE(count("journal_hdr"), 1);
    QCOMPARE(count("journal_itm"), 0);
    QVERIFY(Printer().jobs().isEmpty());
    // What was typed stays for another try.
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("500000"));
    QCOMPARE(f->ednotes->text(), QStringLiteral("MODAL AWAL"));
}

void TestDana::secondEntryKeepsPurposeContactReferenceAndDate()
{
    Workspace ws;
    start(ws);
    auto *f = capitalEntry();
    save(f);
    // Only the amount is retyped: the note was cleared by the first save, so the second fund row
    // has no note and its header ends in "SETORAN MODAL ".
    typeInto(f->edmoneyval, "250000");
    save(f);
    QCOMPARE(joined(rows("select date(sdate), debet, notes, contactid, trxid from danaku order by danaidx")),
             QStringLiteral("2026-03-14|500000|MODAL AWAL|1900000|BKT-01;2026-03-14|250000||1900000|BKT-01"));
    QCOMPARE(joined(rows("select jog_notes from journal_hdr order by jog_no")),
             QStringLiteral("SETORAN MODAL MODAL AWAL;SETORAN MODAL "));

    // Another menu entry: the amount, note and reference start afresh on the other list's
    // prompt, the contact is emptied by the opener; the date stays.
    f = open("MenuDanaKasKeluarClick");
    QCOMPARE(f->lblJudul->text(), QStringLiteral("Pengeluaran Kas"));
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("0"));
    QCOMPARE(f->edmoneyvalview->text(), QStringLiteral("0"));
    QVERIFY(f->edmoneyval->isVisible());
    QVERIFY(!f->edmoneyvalview->isVisible());
    QCOMPARE(f->edtrxid->text(), QString());
    QCOMPARE(f->ednotes->text(), QString());
    // Index 0 is the prompt line of the money-out list; its first real purpose is at index 1.
    QCOMPARE(f->cmbJenisDana->currentIndex(), 0);
    QCOMPARE(f->cmbJenisDana->itemText(1), QStringLiteral("PRIVE"));
    QCOMPARE(f->edcontactid->text(), QString());
    QCOMPARE(f->edcontactname->text(), QString());
    QCOMPARE(f->CalendarDialog1.date(), QDate(2026, 3, 14));
    // The date field shows the kept date in M/d/yyyy form.
    QCOMPARE(f->edsdate->text(), QDate(2026, 3, 14).toString(QStringLiteral("M/d/yyyy")));
    // Batal keeps the date.
    Dialogs::Script::answer(QVariant());
    f->edsdateDblClick();
    QCOMPARE(f->CalendarDialog1.date(), QDate(2026, 3, 14));
}

void TestDana::contactFollowsPurposeIdAndPicker()
{
    Workspace ws;
    // P2's company has 3 or more characters, so its id shows the company; P1's company has 2, so
    // its id shows the person's name.
    exec("insert into contacts values ('P1', '', 'KTP', 'PUTRI', 'PT', '', '', '', '', '', '-'), "
         "('P2', '', 'KTP', 'BUDI', 'CV MAJU', '', '', '', '', '', '-')");
    start(ws);
    auto *f = open("MenuDanaKasTambahClick");
    // The purpose chooses the contact: SYSTEM, or none for a receivable.
    choose(f, "PENDAPATAN JASA");
    // A plain income purpose fills in the SYSTEM contact; a receivable empties both fields.
    QCOMPARE(f->edcontactid->text() + '|' + f->edcontactname->text(), QStringLiteral("1900000|SYSTEM"));
    choose(f, "PELUNASAN/CICILAN PIUTANG");
    QCOMPARE(f->edcontactid->text() + '|' + f->edcontactname->text(), QStringLiteral("|"));

    // A typed id shows its company from 3 characters on, else its name; any case; unknown: nothing.
    const QList<QPair<QString, QString>> typed = {
        {"p2", "CV MAJU"}, {"P1", "PUTRI"}, {"CASH", "CASH SALE"}, {"NOBODY", ""}};
    // Each typed id runs the lookup on its own: "p2" matches in any case, and an unknown id
    // empties the name.
    for (const auto &[id, name] : typed) {
        typeInto(f->edcontactid, id);
        QCOMPARE(f->edcontactname->text(), name);
    }

    // The picker: tagged "DANA", in picker mode; its id runs the lookup, then its own name stays.
    bool asked = false;
    // The callback runs when the contact window opens as a modal dialog. It checks the "DANA"
    // caller tag and picker mode, selects P1 and picks it, which closes the dialog.
    Dialogs::Script::onModal(QStringLiteral("FormKontak"), [&](KForm *) {
        asked = FormKontak->edCallerID->text() == QLatin1String("DANA") && FormKontak->MenuPilih->isEnabled()
                && !FormKontak->MenuData->isEnabled();
        QVERIFY(FormKontak->GotoContact(QStringLiteral("P1")));
        FormKontak->MenuPilihClick();
    });
    QTest::mouseDClick(f->edcontactid, Qt::LeftButton);
    QVERIFY(asked);
    // The picker hands back the company field as the name, so "PT" is shown without running the
    // lookup.
    QCOMPARE(f->edcontactid->text() + '|' + f->edcontactname->text(), QStringLiteral("P1|PT"));
    // "PT" is too short a name to save with.
    typeInto(f->edmoneyval, "1000");
    Dialogs::Script::clearRecords();
    // A 2-character name fails the contact check, so the save stops with the contact warning.
    save(f);
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan pilih kontak"});
    // Retyping the id runs the lookup, which gives P1 its longer name, and the save goes through.
    typeInto(f->edcontactid, "P1");
    save(f);
    QCOMPARE(joined(rows("select contactid, debet from danaku")), QStringLiteral("P1|1000"));
    // The chosen contact reaches both the fund row and the journal header.
    QCOMPARE(scalar("select contact_id from journal_hdr").toString(), QStringLiteral("P1"));
}

void TestDana::keyFilters()
{
    Workspace ws;
    start(ws);
    auto *f = open("MenuDanaKasTambahClick");
    typeInto(f->edmoneyval, "12a-3.4 5");
    // The amount keeps only digits and minus signs: "12a-3.4 5" becomes "12-345".
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("12-345"));
    typeInto(f->ednotes, "bayar (toko a) & co, 5-6.7; ok'/");
    // The note is upper-cased and loses ";", "'" and "/", while brackets, "&", commas, dots and
    // minus signs stay.
    QCOMPARE(f->ednotes->text(), QStringLiteral("BAYAR (TOKO A) & CO, 5-6.7 OK"));
    typeInto(f->edcontactid, "ab/c 1,2.x;'*");
    // The contact id keeps "/", spaces, commas and dots, and drops ";", "'" and "*".
    QCOMPARE(f->edcontactid->text(), QStringLiteral("AB/C 1,2.X"));
    // The reference is stored as typed, in upper case; nothing is dropped from it.
    typeInto(f->edtrxid, "inv'; drop*");
    QCOMPARE(f->edtrxid->text(), QStringLiteral("INV'; DROP*"));
    choose(f, "SETORAN MODAL");
    typeInto(f->edmoneyval, "700");
    save(f);
    // The reference reaches the fund row and the journal header unchanged, quote and semicolon
    // included.
    QCOMPARE(scalar("select trxid from danaku").toString(), QStringLiteral("INV'; DROP*"));
    QCOMPARE(scalar("select docref_no from journal_hdr").toString(), QStringLiteral("INV'; DROP*"));
    // The amount view stands in for the amount while it is not edited.
    f->edmoneyvalviewEnter();
    typeInto(f->edmoneyval, "1250000");
    f->edmoneyvalExit();
    QCOMPARE(f->edmoneyvalview->text(), QStringLiteral("1,250,000"));
    QVERIFY(f->edmoneyvalview->isVisible());
    QVERIFY(!f->edmoneyval->isVisible());
}

void TestDana::amountTypedOverItsZero_data()
{
    // keys that bring the keyboard back to the amount once the window shows; typing over its
    // "0" gives the amount typed
    QTest::addColumn<QStringList>("keys");
    // Both rows must leave the keyboard on the amount field with its "0" selected, so typing
    // replaces it.
    QTest::newRow("as the window opens") << QStringList{};
    QTest::newRow("left and entered again through its view") << QStringList{"Tab", "Shift+Tab"};
}

void TestDana::amountTypedOverItsZero()
{
    QFETCH(QStringList, keys);
    Workspace ws;
    start(ws);
    auto *f = open("MenuDanaKasTambahClick");
    // The window has to be active for the key presses below to reach it.
    activate(f);
    pressKeys(keys);
    QCOMPARE(QApplication::focusWidget(), f->edmoneyval);
    pressKeys({"type:250000"});
    // "250000" and not "0250000" proves the typed digits replaced the zero instead of following
    // it.
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("250000"));
}

void TestDana::windowShapes()
{
    Workspace ws;
    start(ws);
    auto *f = open("MenuDanaBankMasukClick");
    QCOMPARE(f->windowTitle(), QStringLiteral("Kelola Dana"));
    QCOMPARE(f->lblJudul->text(), QStringLiteral("Tambah Dana Bank"));
    // The fund name, type and voucher memo are filled by the form but not shown to the user.
    QVERIFY(!f->eddananame->isVisible() && !f->edttype->isVisible() && !f->MemoData->isVisible());
    QVERIFY(f->height() <= 700 && f->width() <= 1366);
    QCOMPARE(f->cmbJenisDana->itemText(0), QStringLiteral("PILIH JENIS DANA MASUK.."));
    // The report opens through its menu action, like the entry forms.
    FormMain->MenuDanaRekapKasBank->trigger();
    QVERIFY(FormDana->isVisible());
    QCOMPARE(FormDana->windowTitle(), QStringLiteral("Dana KAS/BANK"));
    QVERIFY(FormDana->height() <= 700 && FormDana->width() <= 1366);
    QStringList titles;
    for (int c = 0; c < TFormDana::colCount; ++c)
        titles << FormDana->sgridData->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"No.", "Tanggal", "Nama", "Keterangan", "Debet", "Kredit", "Ref.", "Kontak ID"}));
    // The contact id column is part of the model but hidden from view.
    QVERIFY(FormDana->sgridData->isColumnHidden(TFormDana::colKontak));
    QCOMPARE(FormDana->sgridData->model()->rowCount(), 0);
    QCOMPARE(FormDana->lbrekap->text(), QString());
    // A new report window starts on today's date, shows no rows and no totals, and has a fixed
    // list that is set to every book.
    QCOMPARE(FormDana->edtgl1->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    QCOMPARE(FormDana->cbxdana->currentText(), QStringLiteral("SEMUA DANA"));
    QVERIFY(FormDana->cbxdana->isEnabled());
    QVERIFY(!FormDana->cbxdana->isEditable());
}

// ---- fund report ----

namespace {

// Rows of 9 and 10 June 2026 written by a sale, a stock purchase and two fund entries, with a
// row on each side of the period.
void reportFixture(const Workspace &ws)
{
    // These two rows fall just outside the period, one a minute before its first day and one at
    // midnight after its last day; their amounts of 1 and 2 would change the totals if either were
    // loaded.
    exec("insert into danaku (dananame, sdate, debet, kredit, ttype, notes, contactid, trxid) values "
         "('KAS MASUK', julianday('2026-06-08 23:59:00'), 1, 0, 'KAS', 'KEMARIN', '1900000', 'X1'), "
         "('BANK MASUK', julianday('2026-06-11 00:00:00'), 2, 0, 'BANK', 'BESOK', '1900000', 'X2')");
    // The program starts after the raw insert, so it opens with those rows already present.
    start(ws);

    SaleInput sale;
    sale.type = "TUNAI";
    sale.number = "01J0000001";
    sale.station = "01";
    sale.date = QDateTime(QDate(2026, 6, 9), QTime(9, 0));
    sale.day = sale.date.date();
    sale.cashier = "MANAGER";
    sale.customer = "CASH";
    sale.bill = 250000;
    sale.paid = 250000;
    sale.lines = {{1, "A1", 1, 250000, 0, "", 150000, "1"}};
    sale.accounts = {"1110", "1120", "1130", "4310", "4110", "4210", "6110", "1140"};
    // A cash sale of 250,000 under number 01J0000001; the report lists it with the sale number as
    // both note and reference.
    QVERIFY(RunAction([&] { WriteSale(sale); }));

    // A purchase of 4 at 100,000 writes a fund row of 400,000 credit with the note "PEMBELIAN",
    // because writeJournal is set and the source is "DANA KAS".
    TStockChange buy;
    buy.kind = skPembelian;
    buy.source = "DANA KAS";
    buy.goodsid = "A1";
    buy.date = QDateTime(QDate(2026, 6, 9), QTime(11, 0));
    buy.qty = 4;
    buy.unitValue = 100000;
    buy.notes = "PEMBELIAN";
    buy.contactid = "1900000";
    buy.user = "MANAGER";
    buy.writeJournal = true;
    // The stock change is written inside a WriteGuard that is committed before the action ends.
    QVERIFY(RunAction([&] {
        WriteGuard g;
        StockChange::Write(buy);
        g.commit();
    }));

    // Two entries through the real form: 500,000 into cash on the first day and 600,000 out of the
    // bank on the second.
    auto *f = entry("MenuDanaKasTambahClick", QDate(2026, 6, 9), "SETORAN MODAL", "500000", "modal awal", "bkt-01");
    save(f);
    f = entry("MenuDanaBankKeluarClick", QDate(2026, 6, 10), "BEBAN GAJI", "600000", "gaji juni", "trf-9");
    save(f);
    f->Close();
    // Six rows: the two outside the period, the sale, the purchase and the two entries.
    QCOMPARE(count("danaku"), 6);
    Dialogs::Script::clearRecords();
}

// Loads 9 to 10 June 2026: the end day picked with its calendar, which loads.
void loadPeriod(const QString &book)
{
    FormDana->Show();
    FormDana->cbxdana->setCurrentIndex(FormDana->cbxdana->findText(book));
    // The start date is set directly; only the end date goes through its calendar, and picking it
    // loads the grid.
    FormDana->CalendarDialog1 = QDate(2026, 6, 9);
    Dialogs::Script::answer(QDate(2026, 6, 10));
    FormDana->edtgl2DblClick();
}

} // namespace

// Legend: fund book; the grid rows "No.|Tanggal|Nama|Keterangan|Debet|Kredit|Ref.|Kontak ID"
// with D1 and D2 standing for the two days as the grid shows them; the totals line.
void TestDana::reportRowsAndTotals_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QString>("totals");
    const QString sale = "KAS MASUK|Penjualan No.01J0000001|250,000|0|01J0000001|CASH";
    const QString buy = "KAS KELUAR|PEMBELIAN|0|400,000|NA|1900000";
    const QString capital = "KAS MASUK|MODAL AWAL|500,000|0|BKT-01|1900000";
    const QString salary = "BANK KELUAR|GAJI JUNI|0|600,000|TRF-9|1900000";
    // Worked totals: debet 250,000 + 500,000 = 750,000, kredit 400,000 + 600,000 = 1,000,000,
    // difference -250,000. The date shows only on a day's first row.
    QTest::newRow("every-book") << "SEMUA DANA"
                                << QStringList{"1|D1|" + sale, "2||" + buy, "3||" + capital, "4|D2|" + salary}
                                << "Total    debet Rp750,000    kredit Rp1,000,000    selisih debet-kredit Rp-250,000";
    // Cash alone: 750,000 less 400,000 gives 350,000; the bank book holds only the salary row.
    QTest::newRow("cash") << "KAS" << QStringList{"1|D1|" + sale, "2||" + buy, "3||" + capital}
                          << "Total    debet Rp750,000    kredit Rp400,000    selisih debet-kredit Rp350,000";
    QTest::newRow("bank") << "BANK" << QStringList{"1|D2|" + salary}
                          << "Total    debet Rp0    kredit Rp600,000    selisih debet-kredit Rp-600,000";
}

void TestDana::reportRowsAndTotals()
{
    QFETCH(QString, book);
    QFETCH(QStringList, grid);
    QFETCH(QString, totals);
    Workspace ws;
    reportFixture(ws);
    loadPeriod(book);
    QVERIFY(messages().isEmpty());
    const QString d1 = QDate(2026, 6, 9).toString(QStringLiteral("M/d/yyyy"));
    const QString d2 = QDate(2026, 6, 10).toString(QStringLiteral("M/d/yyyy"));
    QStringList shown;
    for (int r = 0; r < FormDana->sgridData->model()->rowCount(); ++r)
        shown << gridRow(r).join('|');
    // replaceInStrings edits grid in place; its size, used again below, stays the same.
    QCOMPARE(shown, grid.replaceInStrings("D1", d1).replaceInStrings("D2", d2));
    QCOMPARE(FormDana->lbrekap->text(), totals);
    const auto align = [](int c) {
        return Qt::Alignment(FormDana->sgridData->model()->index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    // Amounts align right and the note aligns left; row 0 stands for the whole column.
    QCOMPARE(align(TFormDana::colDebet), Qt::AlignRight);
    QCOMPARE(align(TFormDana::colKredit), Qt::AlignRight);
    QCOMPARE(align(TFormDana::colKeterangan), Qt::AlignLeft);

    // The plain rows, without the window: a cancelled sale's row (0 and 0) is still listed.
    QVERIFY(RunAction([&] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update danaku set debet=0, kredit=0 where trxid=?", {QStringLiteral("01J0000001")});
        g.commit();
    }));
    QVERIFY(RunAction([&] {
        // The report query is run without the window, and its row count still includes the zeroed
        // row.
        const DanaReport::Totals t = DanaReport::Load(dmKuvo->sqLapDana, QDate(2026, 6, 9), QDate(2026, 6, 10), book);
        QCOMPARE(t.rows, grid.size());
        const DanaReport::Row first = DanaReport::RowAt(dmKuvo->sqLapDana, 0);
        QCOMPARE(first.day, book == "BANK" ? QDate(2026, 6, 10) : QDate(2026, 6, 9));
        QVERIFY(first.firstOfDay);
        if (book != "BANK") {
            QCOMPARE(first.ref, QStringLiteral("01J0000001"));
            QCOMPARE(first.debet + first.kredit, 0.0);
            // With the sale at 0, the debet total is 500,000, the capital entry alone.
            QCOMPARE(t.debet, 500000.0);
        }
    }));
}

void TestDana::reportRefusalsAndPrint()
{
    Workspace ws;
    reportFixture(ws);
    FormMain->MenuDanaRekapKasBank->trigger();
    // Nothing loaded yet: nothing to print.
    FormDana->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
    Dialogs::Script::clearRecords();

    // A start after the end is refused and loads nothing.
    FormDana->CalendarDialog1 = QDate(2023, 6, 10);
    FormDana->CalendarDialog2 = QDate(2023, 6, 9);
    FormDana->bbtnBukaClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Tanggal awal harus lebih kecil dari tanggal akhir"});
    QCOMPARE(FormDana->sgridData->model()->rowCount(), 0);
    Dialogs::Script::clearRecords();

    loadPeriod("SEMUA DANA");
    // The title is built from what was loaded, before the filter is changed.
    const QString title = "LAPORAN DANA SEMUA DANA, Tanggal " + FormDana->edtgl1->text() + " s/d " + FormDana->edtgl2->text();
    // A filter changed after the load does not change what the report says it holds.
    FormDana->cbxdana->setCurrentIndex(2);
    // The current printer is set so the check after printing can see whether the report changed
    // it.
    Printer().setPrinterName("Kasir");
    FormDana->bbtnCetakClick();
    QVERIFY(messages().isEmpty());
    bool previewed = false;
    for (const auto &r : Dialogs::Script::records())
        previewed = previewed || (r.kind == "modal" && r.caption == "ReportPreview");
    QVERIFY(previewed);
    const KReportDocument &doc = FormDana->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO SERBA ADA"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA NO. 17, BANDUNG"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP. 022-4201234"));
    QCOMPARE(doc.text("memo4"), title);
    QCOMPARE(doc.text("memo12"), QStringLiteral("Total    debet Rp750,000    kredit Rp1,000,000    selisih debet-kredit Rp-250,000"));
    // Unlike the grid, the printed report repeats the date on every row.
    QCOMPARE(doc.column("memo13"), QStringList({"09-06-2026", "09-06-2026", "09-06-2026", "10-06-2026"}));
    QCOMPARE(doc.column("memo15"), QStringList({"Penjualan No.01J0000001", "PEMBELIAN", "MODAL AWAL", "GAJI JUNI"}));
    QCOMPARE(doc.column("memo16"), QStringList({"250,000", "0", "500,000", "0"}));
    QCOMPARE(doc.column("memo17"), QStringList({"0", "400,000", "0", "600,000"}));
    QCOMPARE(doc.column("memo18"), QStringList({"01J0000001", "NA", "BKT-01", "TRF-9"}));
    // The report does not switch printers.
    QCOMPARE(Printer().printerName(), QStringLiteral("Kasir"));
    Dialogs::Script::clearRecords();

    // A commit elsewhere: the grid keeps its rows, the report asks for a new load.
    auto *f = capitalEntry();
    save(f);
    QCOMPARE(count("danaku"), 7);
    QCOMPARE(FormDana->sgridData->model()->rowCount(), 4);
    QCOMPARE(gridText(3, TFormDana::colKeterangan), QStringLiteral("GAJI JUNI"));
    Dialogs::Script::clearRecords();
    FormDana->bbtnCetakClick();
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan tekan tombol \"Buka\" untuk memuat data"});
}

void TestDana::reportForACashierListsCashOnly()
{
    Workspace ws;
    reportFixture(ws);
    loadPeriod("SEMUA DANA");
    QCOMPARE(FormDana->sgridData->model()->rowCount(), 4);
    // The window stays open across "Ganti User".
    login("KASIR");
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("KAS"));
    QCOMPARE(FormDana->cbxdana->currentText(), QStringLiteral("KAS"));
    QVERIFY(!FormDana->cbxdana->isEnabled());
    // Even a filter set behind the role's back lists cash rows only.
    FormDana->cbxdana->setCurrentIndex(0);
    FormDana->bbtnBukaClick();
    QCOMPARE(FormDana->sgridData->model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        QVERIFY(gridText(r, TFormDana::colNama).startsWith(QStringLiteral("KAS ")));
    QVERIFY(FormDana->lbrekap->text().startsWith(QStringLiteral("Total    debet Rp750,000    kredit Rp400,000")));
}

// QTEST_MAIN creates the application object and runs each private slot, with init and cleanup
// around it.
QTEST_MAIN(TestDana)
#include "test_dana.moc"
