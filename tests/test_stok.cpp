// Stock changes: the movement, its fund row and its posting for every kind; the checks before
// anything is written; the stock guard; the contact shown and stored; the two ways of opening.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/paths.h"

#include <QApplication>
#include <QLocale>

using namespace KuvoTest;

namespace {

// Item code used by most cases; every stored movement, fund row and posting is checked against
// this code.
const QString kItem = QStringLiteral("BRG01");
const QString kItemName = QStringLiteral("SABUN MANDI");

// Inserts an item with a fixed price of 5000 and an empty status, so a typed code or an item-list
// selection can find it by goodsid.
void addItem(const QString &id, const QString &description)
{
    exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values (?, ?, 5000, 0, '', '1', 0)",
         {id, description});
}

// The program on the workspace, logged in; the role decides whether the journal menu is on.
void start(const Workspace &ws, const QString &user = QStringLiteral("ADMIN"))
{
    // Starts the program on the workspace and logs in as the given user, whose role sets the
    // journal menu.
    startProgram(ws, user);
    // Confirms the login form took this user, which later appears as operator, usr_id and pusr_id.
    QCOMPARE(FormLogin->edUsername->text(), user);
    // Drops the dialogs recorded during start-up, so messages() later holds only what the change
    // itself showed.
    Dialogs::Script::clearRecords();
}

// The caller id must be set before Show: "main" keeps the window open and resets it after each
// save, while "daftaritem" takes the item-list record, starts today and closes after saving.
TFormItemArtikelUpdateStok *openFromMain()
{
    auto *f = FormItemArtikelUpdateStok;
    f->lbcallerid->setText(QStringLiteral("main"));
    f->Show();
    return f;
}

// Types the code key by key, so the code filter applies, then presses Return, which looks up the
// name and moves focus to the quantity.
void typeCode(TFormItemArtikelUpdateStok *f, const QString &code)
{
    f->edgoodsid->clear();
    QTest::keyClicks(f->edgoodsid, code);
    QTest::keyClick(f->edgoodsid, Qt::Key_Return);
}

// A complete, valid change of the kind, ready to save.
void fill(TFormItemArtikelUpdateStok *f, int kind, const QString &source, const QString &qty, const QString &value)
{
    // The kind is chosen first because choosing it fills the money-source list and writes its text
    // into the note; a source picked earlier would be lost.
    f->cbxStatus->setCurrentIndex(kind);
    // When the source is not in the list for that kind, findText gives -1 and no source is
    // selected.
    f->cmbPakaiDana->setCurrentIndex(f->cmbPakaiDana->findText(source));
    typeCode(f, kItem);
    // setText skips the key filters, so quantity and value reach the form exactly as given.
    f->edqty->setText(qty);
    // The value editor is hidden behind its formatted view, but setText still sets it.
    f->edmoneyval->setText(value);
}

// The answer is queued before the click because the confirmation question is modal; with No,
// nothing is written and no warning follows.
void saveAnswering(TFormItemArtikelUpdateStok *f, bool yes = true)
{
    Dialogs::Script::answer(yes);
    f->bbtnSimpan->click();
}

} // namespace

// Every slot gets a fresh Workspace and program: init fixes the screen size and cleanup stops the
// program, so no form or table state carries into the next slot.
class TestStok : public QObject
{
    Q_OBJECT
private slots:
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup() { stopProgram(); }

    // Each _data slot feeds named rows to the slot of the same name, which reads them with QFETCH
    // in column order.
    void everyKindWritesItsRows_data();
    void everyKindWritesItsRows();
    void salesReturnKindsAreRefusedOnSelection_data();
    void salesReturnKindsAreRefusedOnSelection();
    void refusalsComeInOrderAndWriteNothing_data();
    void refusalsComeInOrderAndWriteNothing();
    void stockGuard_data();
    void stockGuard();
    void failedPostingLeavesNothingBehind();
    void typedCodeIsCleanedAndLookedUp_data();
    void typedCodeIsCleanedAndLookedUp();
    void keyFiltersDropCharactersOutsideTheirSet();
    void typedContactIsLookedUpAsTyped_data();
    void typedContactIsLookedUpAsTyped();
    void contactPickerWritesBack();
    void missingDefaultContactRefusesUntilPicked();
    void fromMainMenuResetsAndKeepsTheDate();
    void fromItemListStartsTodayWithTheItemAndCloses();
    void valueViewStandsInForTheValue();
    void valueTypedOverItsZero_data();
    void valueTypedOverItsZero();
    void quantityTypedOverItsZero_data();
    void quantityTypedOverItsZero();
    void openedByTheProgramsMenus();
};

// Legend: kind (its position in the list and its text), money source, quantity, unit value,
// journal menu on (ADMIN) or off (KASIR), note typed (empty: the kind text stays);
// expected stored quantity, fund row (dananame|ttype|debet|kredit, or empty), posting
// (debit account|credit account|amount, or empty).
void TestStok::everyKindWritesItsRows_data()
{
    // Column order must match the order in which each newRow streams its values.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<QString>("typedNote");
    QTest::addColumn<int>("storedQty");
    QTest::addColumn<QString>("fund");
    QTest::addColumn<QString>("posting");

    // 3 × 2500 = 7500 leaves the cash fund as KAS KELUAR credited 7500, and the posting debits
    // 1140 and credits 1110 by the same 7500.
    QTest::newRow("pembelian-kas") << 1 << "PEMBELIAN" << "DANA KAS" << "3" << "2500" << true << "" << 3 << "KAS KELUAR|KAS|0|7500" << "1140|1110|7500";
    QTest::newRow("pembelian-bank") << 1 << "PEMBELIAN" << "DANA BANK" << "3" << "2500" << true << "" << 3 << "BANK KELUAR|BANK|0|7500" << "1140|1120|7500";
    // With quantity 0 the total is 0 and the fund row is KAS MASUK rather than KAS KELUAR, but
    // both the fund row and the posting are still written.
    QTest::newRow("pembelian-nol") << 1 << "PEMBELIAN" << "DANA KAS" << "0" << "2500" << true << "" << 0 << "KAS MASUK|KAS|0|0" << "1140|1110|0";
    // A credit purchase writes no fund row even though a source is chosen; 4 × 1000 = 4000 is
    // credited to 2110 instead.
    QTest::newRow("pembelian-kredit") << 2 << "PEMBELIAN KREDIT" << "DANA BANK" << "4" << "1000" << true << "" << 4 << "" << "1140|2110|4000";
    // A purchase return stores the quantity negated (-2) and debits the fund 2 × 1000 = 2000,
    // reversing the purchase posting.
    QTest::newRow("retur-pembelian-kas") << 3 << "RETUR PEMBELIAN" << "DANA KAS" << "2" << "1000" << true << "" << -2 << "KAS MASUK|KAS|2000|0" << "1110|1140|2000";
    QTest::newRow("retur-pembelian-bank") << 3 << "RETUR PEMBELIAN" << "DANA BANK" << "2" << "1000" << true << "" << -2 << "BANK MASUK|BANK|2000|0" << "1120|1140|2000";
    QTest::newRow("retur-pembelian-kredit") << 4 << "RETUR PEMBELIAN KREDIT" << "DANA KAS" << "2" << "1000" << true << "" << -2 << "" << "2110|1140|2000";
    // Kinds on PERSEDIAAN touch no fund; own use stores -1 and posts 1 × 500 from 1146 to 6110.
    QTest::newRow("pemakaian-sendiri") << 7 << "PEMAKAIAN SENDIRI" << "PERSEDIAAN" << "1" << "500" << true << "" << -1 << "" << "6110|1146|500";
    QTest::newRow("stok-hilang") << 8 << "STOK HILANG/RUSAK" << "PERSEDIAAN" << "5" << "1000" << true << "" << -5 << "" << "6110|1145|5000";
    // Surplus stock is the one stock-side kind here that adds: +6, and 6 × 100 = 600 debits 1140
    // against 6110.
    QTest::newRow("stok-lebih") << 9 << "STOK LEBIH/PRODUKSI" << "PERSEDIAAN" << "6" << "100" << true << "" << 6 << "" << "1140|6110|600";
    QTest::newRow("stok-awal") << 10 << "STOK AWAL" << "PERSEDIAAN" << "10" << "750" << true << "" << 10 << "" << "1140|3110|7500";
    // Under KASIR the journal menu is off: the fund row is still written, but no journal rows are.
    QTest::newRow("kasir-pembelian-kas") << 1 << "PEMBELIAN" << "DANA KAS" << "3" << "2500" << false << "" << 3 << "KAS KELUAR|KAS|0|7500" << "";
    QTest::newRow("kasir-stok-hilang") << 8 << "STOK HILANG/RUSAK" << "PERSEDIAAN" << "5" << "1000" << false << "" << -5 << "" << "";
    // A typed note replaces the kind text and is stored upper-cased, commas and parentheses kept,
    // in the stock row, fund row and journal header.
    QTest::newRow("typed-note") << 3 << "RETUR PEMBELIAN" << "DANA BANK" << "1" << "900" << true << "retur (rusak), toko a" << -1 << "BANK MASUK|BANK|900|0" << "1120|1140|900";
}

void TestStok::everyKindWritesItsRows()
{
    QFETCH(int, kind);
    QFETCH(QString, kindText);
    QFETCH(QString, source);
    QFETCH(QString, qty);
    QFETCH(QString, value);
    QFETCH(bool, journal);
    QFETCH(QString, typedNote);
    QFETCH(int, storedQty);
    QFETCH(QString, fund);
    QFETCH(QString, posting);

    Workspace ws;
    addItem(kItem, kItemName);
    // KASIR stands for a role without the journal menu, ADMIN for one with it.
    const QString user = journal ? QStringLiteral("ADMIN") : QStringLiteral("KASIR");
    start(ws, user);
    // Proves the row runs under the role its journal flag claims before anything is saved.
    QCOMPARE(FormMain->MenuAyatJurnal->isEnabled(), journal);
    // Outflows from an empty stock: the guard has its own table.
    FormAppSeting->cbxKontrolStok->setChecked(false);
    auto *f = openFromMain();
    // The date is queued before the double-click opens the calendar; 2026-03-14 must then appear
    // in every written row.
    Dialogs::Script::answer(QDate(2026, 3, 14));
    f->edDateDblClick();
    fill(f, kind, source, qty, value);
    // Shows the kind index maps to this text and that selecting it copied the text into the note.
    QCOMPARE(f->cbxStatus->currentText(), kindText);
    QCOMPARE(f->ednotes->text(), kindText);
    // The reference number ends up only as docref_no in the journal header.
    f->ednoref->setText(QStringLiteral("PO-7"));
    if (!typedNote.isEmpty()) {
        // Clearing then typing runs the note through its key filter, which upper-cases it.
        f->ednotes->clear();
        QTest::keyClicks(f->ednotes, typedNote);
    }
    saveAnswering(f);

    QCOMPARE(messages().last(), QStringLiteral("Informasi|Stok berhasil diperbarui"));
    // Expected note: the kind text when nothing was typed, otherwise the typed note upper-cased.
    const QString notes = typedNote.isEmpty() ? kindText : typedNote.toUpper();
    // One stock row: signed quantity, the unit value as typed (not the total), the logged-in user
    // as operator and an empty status.
    QCOMPARE(joined(rows("select goodsid, date(sdate), qty, moneyval, notes, operator, status from itemaddstock")),
             QStringList({kItem, "2026-03-14", QString::number(storedQty), value, notes, user, ""}).join('|'));
    // An empty expected fund can only match when danaku has no row, so credit and stock-side kinds
    // prove no fund row is written.
    QCOMPARE(joined(rows("select dananame, ttype, debet, kredit from danaku")), fund);
    if (!fund.isEmpty())
        QCOMPARE(joined(rows("select date(sdate), notes, contactid, trxid from danaku")),
                 QStringList({"2026-03-14", notes, "1900000", "NA"}).join('|'));

    if (posting.isEmpty()) {
        // With the journal menu off, or with no posting, neither header nor item rows may exist.
        QCOMPARE(count("journal_hdr"), 0);
        QCOMPARE(count("journal_itm"), 0);
    } else {
        // The first entry is numbered 00000000001 in category GEN and is already posted (status
        // OK, posting user and time set) by the same user.
        QCOMPARE(joined(rows("select jog_no, date(jog_date), jog_cat_id, jog_notes, contact_id, docref_no, usr_id, "
                             "pstatus, pusr_id, pdatetime is not null from journal_hdr")),
                 QStringList({"00000000001", "2026-03-14", "GEN", notes, "1900000", "PO-7", user, "OK", user, "1"}).join('|'));
        // Splits "debit|credit|amount" so the amount lands as the debit of item 1 and the credit
        // of item 2; for example "1140|1110|7500" gives 1140 7500|0 and 1110 0|7500.
        const QStringList p = posting.split('|');
        QCOMPARE(joined(rows("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by itm_no")),
                 QStringLiteral("00000000001|1|%1|%3|0;00000000001|2|%2|0|%3").arg(p[0], p[1], p[2]));
    }
    // Opened from the main menu the window stays open, ready for the next change.
    QVERIFY(f->isVisible());
    // After a save from the main menu the code is empty and the kind back at 0, ready for the next
    // change.
    QCOMPARE(f->edgoodsid->text(), QString());
    QCOMPARE(f->cbxStatus->currentIndex(), 0);
    // The database must still pass its integrity check after the writes.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestStok::salesReturnKindsAreRefusedOnSelection_data()
{
    QTest::addColumn<int>("kind");
    // List positions 5 and 6 hold the sales-return kinds, which this window refuses.
    QTest::newRow("retur-penjualan") << 5;
    QTest::newRow("retur-penjualan-kredit") << 6;
}

void TestStok::salesReturnKindsAreRefusedOnSelection()
{
    QFETCH(int, kind);
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    auto *f = openFromMain();
    // A purchase is chosen first so the reset is visible: three sources listed and fund writing
    // on.
    f->cbxStatus->setCurrentIndex(1);
    QCOMPARE(f->cmbPakaiDana->count(), 3);
    QVERIFY(f->cbxTulisDana->isChecked());

    // Picking a sales-return kind shows one warning pointing to the daily sales report, then puts
    // the kind back to 0, empties the sources and turns fund writing off.
    f->cbxStatus->setCurrentIndex(kind);
    QCOMPARE(messages(), QStringList({"Perhatian|Untuk melakukan koreksi ataupun retur penjualan, silahkan melakukan pembatalan "
                                      "transaksi dari halaman Laporan Penjualan Harian dengan terlebih dahulu memilih transaksi "
                                      "yang dimaksud."}));
    QCOMPARE(f->cbxStatus->currentIndex(), 0);
    QCOMPARE(f->cmbPakaiDana->count(), 0);
    QVERIFY(!f->cbxTulisDana->isChecked());

    typeCode(f, kItem);
    f->edqty->setText(QStringLiteral("1"));
    // With the kind reset, a save is refused at the very first check and no stock row appears.
    saveAnswering(f);
    QCOMPARE(messages().last(), QStringLiteral("Peringatan|Silahkan pilih status perubahan stok"));
    QCOMPARE(count("itemaddstock"), 0);
}

// Legend: the first check that fails (every later one fails too, so the order shows), and the
// warning expected; "question" answers No after every check passed.
void TestStok::refusalsComeInOrderAndWriteNothing_data()
{
    // failFrom is the first check made to fail; every check after it is broken too.
    QTest::addColumn<int>("failFrom");
    QTest::addColumn<QString>("message");
    QTest::newRow("kind") << 0 << "Silahkan pilih status perubahan stok";
    QTest::newRow("money-source") << 1 << "Silahkan pilih penggunaan dana atau persediaan";
    QTest::newRow("unknown-code") << 2 << "Tidak ada data dengan kode masukan";
    QTest::newRow("name-differs") << 3 << "Deskripsi item tidak sesuai dengan kode masukan";
    QTest::newRow("contact") << 4 << "Silahkan pilih kontak";
    QTest::newRow("empty-quantity") << 5 << "Silahkan isi jumlah dengan angka";
    QTest::newRow("empty-value") << 6 << "Silahkan isi nilai (Rp) dengan angka";
    QTest::newRow("total-too-large") << 7 << "Total nilai melampaui batas";
    QTest::newRow("question") << 8 << "";
}

void TestStok::refusalsComeInOrderAndWriteNothing()
{
    QFETCH(int, failFrom);
    QFETCH(QString, message);
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    auto *f = openFromMain();
    // Starts from a valid purchase, so only the fields broken below can cause a refusal.
    fill(f, 1, QStringLiteral("DANA KAS"), QStringLiteral("2"), QStringLiteral("1000"));
    // Fields are broken from the last check backward; with failFrom 5, for example, value and
    // quantity are empty and the total too large, but the warning must still be the quantity one.
    if (failFrom <= 7) {
        // 9999999 × 9999999999 is close to 10^17, which the total check refuses.
        f->edqty->setText(QStringLiteral("9999999"));
        f->edmoneyval->setText(QStringLiteral("9999999999"));
    }
    if (failFrom <= 6)
        f->edmoneyval->clear();
    if (failFrom <= 5)
        f->edqty->clear();
    // 777 is not an active contact, so the contact check fails.
    if (failFrom <= 4)
        f->edkontak->setText(QStringLiteral("777"));
    // The name no longer matches the code's description, even though the code still exists.
    if (failFrom <= 3)
        f->ednamaitem->setText(QStringLiteral("SABUN CUCI"));
    // setText does not press Return, so no lookup runs; the unknown code is only caught by the
    // check at save.
    if (failFrom <= 2)
        f->edgoodsid->setText(QStringLiteral("TIDAKADA"));
    if (failFrom <= 1)
        f->cmbPakaiDana->setCurrentIndex(0);
    if (failFrom <= 0)
        f->cbxStatus->setCurrentIndex(0);
    // Clears the dialogs from filling the form, so only those from the save are counted.
    Dialogs::Script::clearRecords();

    saveAnswering(f, false);
    const auto records = Dialogs::Script::records();
    if (message.isEmpty()) {
        // With every check passed exactly one dialog appears, the confirmation question, and
        // answering No must write nothing.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].kind, QStringLiteral("question"));
        QCOMPARE(records[0].caption + '|' + records[0].text, QStringLiteral("Konfirmasi|Apakah anda akan memperbarui stok?"));
    } else {
        QCOMPARE(records.size(), 1);
        QCOMPARE(messages(), QStringList({"Peringatan|" + message}));
    }
    // None of the four tables may gain a row, whichever check refused.
    for (const char *t : {"itemaddstock", "danaku", "journal_hdr", "journal_itm"})
        QCOMPARE(count(t), 0);
    QVERIFY(f->isVisible());
}

// Legend: kind, quantity, stock check on; whether the guard refuses. The item stands at -4:
// 2 added, 6 sold; soft-deleted movements and sale lines do not count.
void TestStok::stockGuard_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<bool>("refused");
    // From -4, an opening stock of 3 leaves -1 and is refused, while 4 reaches exactly 0 and is
    // accepted, so the guard allows zero but not below.
    QTest::newRow("stok-awal-3-below-zero") << 10 << "3" << true << true;
    QTest::newRow("stok-awal-4-reaches-zero") << 10 << "4" << true << false;
    // A purchase adds like an opening stock: -4 + 3 = -1 is still refused.
    QTest::newRow("pembelian-3-still-below") << 1 << "3" << true << true;
    // A loss lowers the stock further: -4 - 1 = -5.
    QTest::newRow("hilang-1-further-below") << 8 << "1" << true << true;
    // With the stock check off the same loss goes through.
    QTest::newRow("check-off-accepts") << 8 << "1" << false << false;
}

void TestStok::stockGuard()
{
    QFETCH(int, kind);
    QFETCH(QString, qty);
    QFETCH(bool, guard);
    QFETCH(bool, refused);
    Workspace ws;
    addItem(kItem, kItemName);
    addItem(QStringLiteral("LAIN"), QStringLiteral("LAIN"));
    // For BRG01 only the 2 counts; the 50 is marked '*' and the 100 belongs to another item.
    exec("insert into itemaddstock (goodsid, sdate, qty, moneyval, notes, operator, status) values "
         "('BRG01', 2461000.5, 2, 100, '', 'X', ''), ('BRG01', 2461000.5, 50, 100, '', 'X', '*'), "
         "('LAIN', 2461000.5, 100, 100, '', 'X', '')");
    // Of the sale lines, 6 counts and the 9 marked '*' does not, giving 2 - 6 = -4.
    exec("insert into transact_item (tnumber, itemno, goodsid, qty, price, status) values "
         "('01J0000001', 1, 'BRG01', 6, 100, ''), ('01J0000002', 1, 'BRG01', 9, 100, '*')");
    start(ws);
    // The stock-check setting is read at save, so it is set after start-up.
    FormAppSeting->cbxKontrolStok->setChecked(guard);
    auto *f = openFromMain();
    // A purchase needs a fund source; every other kind here uses PERSEDIAAN.
    fill(f, kind, kind == 1 ? QStringLiteral("DANA KAS") : QStringLiteral("PERSEDIAAN"), qty, QStringLiteral("100"));
    saveAnswering(f);

    if (refused) {
        QCOMPARE(messages().last(), QStringLiteral("Peringatan|Nilai stok melampaui batas atau tidak sesuai"));
        // Only the three seeded movements remain after the refusal.
        QCOMPARE(count("itemaddstock"), 3);
        QCOMPARE(count("danaku"), 0);
        QCOMPARE(count("journal_hdr"), 0);
        // The same change with a quantity that leaves no shortfall goes through.
        fill(f, 10, QStringLiteral("PERSEDIAAN"), QStringLiteral("4"), QStringLiteral("100"));
        saveAnswering(f);
    }
    QCOMPARE(messages().last(), QStringLiteral("Informasi|Stok berhasil diperbarui"));
    // Three seeded movements plus the one accepted change.
    QCOMPARE(count("itemaddstock"), 4);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestStok::failedPostingLeavesNothingBehind()
{
    Workspace ws;
    addItem(kItem, kItemName);
    // One entry numbered 2: the next number (count + 1) collides with it.
    exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
         "values ('00000000002', 2461000.5, 'GEN', '', '', '', 'X', 'OK')");
    // The program starts only after the colliding header is in place.
    start(ws);
    auto *f = openFromMain();
    fill(f, 1, QStringLiteral("DANA KAS"), QStringLiteral("3"), QStringLiteral("2500"));
    saveAnswering(f);

    // The collision surfaces as an error dialog, not a warning.
    QVERIFY(messages().last().startsWith(QStringLiteral("Error|")));
    // Neither the stock row nor the fund row remains, so the failure undoes the whole change, not
    // just the posting.
    QCOMPARE(count("itemaddstock"), 0);
    QCOMPARE(count("danaku"), 0);
    // Only the seeded header is left, with no item rows.
    QCOMPARE(count("journal_hdr"), 1);
    QCOMPARE(count("journal_itm"), 0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
    // The typed change stays on the window for another try.
    QCOMPARE(f->edgoodsid->text(), kItem);
    QCOMPARE(f->edqty->text(), QStringLiteral("3"));
}

// Legend: code typed, two barcode settings (remove blanks, remove leading zeros); code left in
// the field, name shown. A found item is then saved under its own code.
void TestStok::typedCodeIsCleanedAndLookedUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("exact") << "BRG01" << false << false << "BRG01" << kItemName;
    // The field keeps the lower-case text, yet the lookup finds the item; the save then stores
    // BRG01.
    QTest::newRow("lower-case") << "brg01" << false << false << "brg01" << kItemName;
    // With both settings on, the blank is removed and the leading zeros are stripped, so "00
    // BRG01" becomes BRG01.
    QTest::newRow("blanks-and-zeros") << "00 BRG01" << true << true << "BRG01" << kItemName;
    // With the settings off the zero stays and no item matches, so the name is left empty.
    QTest::newRow("zeros-kept") << "0BRG01" << false << false << "0BRG01" << "";
    // An unknown code is left as typed and shows no name.
    QTest::newRow("unknown") << "ZZZ" << true << true << "ZZZ" << "";
}

void TestStok::typedCodeIsCleanedAndLookedUp()
{
    QFETCH(QString, typed);
    QFETCH(bool, space);
    QFETCH(bool, zero);
    QFETCH(QString, code);
    QFETCH(QString, name);
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    FormAppSeting->cbxBarcodeRemoveSpace->setChecked(space);
    FormAppSeting->cbxBarcodeRemoveZero->setChecked(zero);
    auto *f = openFromMain();
    // Surplus stock with the first source in its list; index 0 is the empty choice that the source
    // check refuses.
    f->cbxStatus->setCurrentIndex(9);
    f->cmbPakaiDana->setCurrentIndex(1);
    typeCode(f, typed);
    QCOMPARE(f->edgoodsid->text(), code);
    QCOMPARE(f->ednamaitem->text(), name);
    // A code that finds nothing has no item to save against.
    if (name.isEmpty())
        return;
    // The value stays 0; a zero value is still accepted.
    f->edqty->setText(QStringLiteral("1"));
    saveAnswering(f);
    // Stored under the item's own code, so the item's stock counts it.
    QCOMPARE(scalar("select goodsid from itemaddstock").toString(), kItem);
}

void TestStok::keyFiltersDropCharactersOutsideTheirSet()
{
    Workspace ws;
    start(ws);
    auto *f = openFromMain();
    f->edgoodsid->clear();
    // The code filter keeps letters, digits, '-' and '.'; '*', the quote and ';' are dropped.
    QTest::keyClicks(f->edgoodsid, QStringLiteral("ab*c'1-.;x"));
    QCOMPARE(f->edgoodsid->text(), QStringLiteral("abc1-.x"));
    f->edqty->clear();
    // The quantity takes digits only: letters, signs and the decimal point are dropped.
    QTest::keyClicks(f->edqty, QStringLiteral("1a2-3.4"));
    QCOMPARE(f->edqty->text(), QStringLiteral("1234"));
    f->ednotes->clear();
    // The note is upper-cased as typed; ';' and the quote are dropped, while spaces and
    // parentheses stay.
    QTest::keyClicks(f->ednotes, QStringLiteral("beli (toko a); ok'"));
    QCOMPARE(f->ednotes->text(), QStringLiteral("BELI (TOKO A) OK"));
    // The value editor is hidden behind its view until entered, so it is shown to receive keys.
    f->edmoneyval->show();
    f->edmoneyval->clear();
    // Twelve digits are typed, but the value field keeps only the first ten.
    QTest::keyClicks(f->edmoneyval, QStringLiteral("123456789012"));
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("1234567890"));
}

// Legend: id typed; name shown; whether a save goes through (and stores that id).
void TestStok::typedContactIsLookedUpAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    // The contact id is looked up exactly as typed; CASH finds CASH SALE.
    QTest::newRow("cash") << "CASH" << "CASH SALE" << true;
    QTest::newRow("system") << "1900000" << "SYSTEM" << true;
    // The lookup is case-sensitive: "cash" finds nothing, so the name shows ER and the save is
    // refused.
    QTest::newRow("other-case") << "cash" << "ER" << false;
    QTest::newRow("unknown") << "12345" << "ER" << false;
    // 00007 exists but is marked '*', so it counts as missing.
    QTest::newRow("deleted") << "00007" << "ER" << false;
    QTest::newRow("empty") << "" << "ER" << false;
}

void TestStok::typedContactIsLookedUpAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    Workspace ws;
    addItem(kItem, kItemName);
    // The contact row's tenth column is its status; '*' marks it as deleted.
    exec("insert into contacts values ('00007', '', 'KTP', 'TOKO LAMA', 'TOKO LAMA', '', '', '', '', '*', '-')");
    start(ws);
    auto *f = openFromMain();
    fill(f, 1, QStringLiteral("DANA KAS"), QStringLiteral("1"), QStringLiteral("1000"));
    f->edkontak->clear();
    // Typed key by key, so the name lookup runs as the id changes.
    QTest::keyClicks(f->edkontak, typed);
    QCOMPARE(f->ednamakontak->text(), name);
    saveAnswering(f);
    if (saved) {
        // A found contact is stored as typed in both the fund row and the journal header.
        QCOMPARE(scalar("select contactid from danaku").toString(), typed);
        QCOMPARE(scalar("select contact_id from journal_hdr").toString(), typed);
    } else {
        QCOMPARE(messages().last(), QStringLiteral("Peringatan|Silahkan pilih kontak"));
        QCOMPARE(count("itemaddstock"), 0);
    }
}

void TestStok::contactPickerWritesBack()
{
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    auto *f = openFromMain();
    bool asked = false;
    // The handler runs while the contact list is open modally and checks that it was opened for
    // picking: the caller id is PERBARUISTOK, the pick menu on and the data menu off.
    Dialogs::Script::onModal(QStringLiteral("FormKontak"), [&](KForm *) {
        asked = FormKontak->edCallerID->text() == QLatin1String("PERBARUISTOK") && FormKontak->MenuPilih->isEnabled()
                && !FormKontak->MenuData->isEnabled();
        QVERIFY(FormKontak->GotoContact(QStringLiteral("CASH")));
        // Picking closes the list and writes the chosen id and name back into the window.
        FormKontak->MenuPilihClick();
    });
    // A double-click on the contact id is what opens the picker.
    QTest::mouseDClick(f->edkontak, Qt::LeftButton);
    QVERIFY(asked);
    QVERIFY(!FormKontak->isVisible());
    QCOMPARE(f->edkontak->text(), QStringLiteral("CASH"));
    QCOMPARE(f->ednamakontak->text(), QStringLiteral("CASH SALE"));
}

void TestStok::missingDefaultContactRefusesUntilPicked()
{
    Workspace ws;
    addItem(kItem, kItemName);
    // Marks the default contact as deleted, so it no longer counts as an active contact.
    exec("update contacts set status='*' where contactid='1900000'");
    start(ws);
    auto *f = openFromMain();
    // The window still shows the default id, but its name lookup fails and shows ER.
    QCOMPARE(f->edkontak->text(), QStringLiteral("1900000"));
    QCOMPARE(f->ednamakontak->text(), QStringLiteral("ER"));
    fill(f, 9, QStringLiteral("PERSEDIAAN"), QStringLiteral("1"), QStringLiteral("100"));
    saveAnswering(f);
    QCOMPARE(messages().last(), QStringLiteral("Peringatan|Silahkan pilih kontak"));

    // A name written beside an id that no active contact has is still refused.
    f->ednamakontak->setText(QStringLiteral("SYSTEM"));
    saveAnswering(f);
    QCOMPARE(messages().last(), QStringLiteral("Peringatan|Silahkan pilih kontak"));
    QCOMPARE(count("itemaddstock"), 0);

    // Picking another contact through the list is what lets the same change through.
    Dialogs::Script::onModal(QStringLiteral("FormKontak"), [](KForm *) {
        FormKontak->GotoContact(QStringLiteral("1900001"));
        FormKontak->MenuPilihClick();
    });
    // Calls the double-click handler directly; the queued handler picks 1900001.
    f->edkontakDblClick();
    saveAnswering(f);
    QCOMPARE(messages().last(), QStringLiteral("Informasi|Stok berhasil diperbarui"));
    QCOMPARE(scalar("select count(*) from itemaddstock").toInt(), 1);
}

void TestStok::fromMainMenuResetsAndKeepsTheDate()
{
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    auto *f = openFromMain();
    const QDate chosen(2026, 1, 5);
    Dialogs::Script::answer(chosen);
    f->edDateDblClick();
    // The chosen date is shown as M/d/yyyy, here 1/5/2026.
    QCOMPARE(f->edDate->text(), chosen.toString(QStringLiteral("M/d/yyyy")));
    // Batal keeps the date.
    Dialogs::Script::answer(QVariant());
    f->edDateDblClick();
    QCOMPARE(f->CalendarDialog1.date(), chosen);
    f->Close();

    // Reopening from the main menu keeps the date chosen before the window was closed.
    f = openFromMain();
    QCOMPARE(f->CalendarDialog1.date(), chosen);
    fill(f, 10, QStringLiteral("PERSEDIAAN"), QStringLiteral("2"), QStringLiteral("300"));
    f->ednoref->setText(QStringLiteral("X1"));
    // The total updates as the fields change: 2 × 300 gives Total Rp600.
    QCOMPARE(f->lbTotal->text(), QStringLiteral("Total Rp600"));
    saveAnswering(f);
    // The window reset after the first save, so the second change is filled in again without
    // reopening.
    fill(f, 9, QStringLiteral("PERSEDIAAN"), QStringLiteral("1"), QStringLiteral("300"));
    saveAnswering(f);

    QVERIFY(f->isVisible());
    QCOMPARE(f->edgoodsid->text(), QString());
    QCOMPARE(f->ednamaitem->text(), QString());
    // After each save the quantity and value return to "0", the other fields empty, the sources
    // clear and the default contact comes back.
    QCOMPARE(f->edqty->text(), QStringLiteral("0"));
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("0"));
    QCOMPARE(f->ednotes->text(), QString());
    QCOMPARE(f->ednoref->text(), QString());
    QCOMPARE(f->cbxStatus->currentIndex(), 0);
    QCOMPARE(f->cmbPakaiDana->count(), 0);
    QCOMPARE(f->edkontak->text(), QStringLiteral("1900000"));
    QCOMPARE(f->ednamakontak->text(), QStringLiteral("SYSTEM"));
    QCOMPARE(f->CalendarDialog1.date(), chosen);
    // Both movements carry the kept date, in the order they were saved.
    QCOMPARE(joined(rows("select date(sdate), qty from itemaddstock order by stockidx")),
             QStringLiteral("2026-01-05|2;2026-01-05|1"));
    // Each save posts its own entry, numbered one after the other.
    QCOMPARE(joined(rows("select jog_no from journal_hdr order by jog_no")), QStringLiteral("00000000001;00000000002"));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestStok::fromItemListStartsTodayWithTheItemAndCloses()
{
    Workspace ws;
    addItem(QStringLiteral("AAA"), QStringLiteral("PERTAMA"));
    addItem(kItem, kItemName);
    start(ws);
    // An earlier change from the main menu chose another day.
    auto *f = openFromMain();
    Dialogs::Script::answer(QDate(2025, 6, 1));
    f->edDateDblClick();
    f->Close();

    // The item list points at BRG01, not at the first item AAA, so the window must take the list's
    // current record.
    QVERIFY(dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), kItem));
    f->lbcallerid->setText(QStringLiteral("daftaritem"));
    QString shownCode, shownName;
    QDateTime shownDate;
    // The handler runs while the window is open modally: it records what the window opened with,
    // then completes and saves a change.
    Dialogs::Script::onModal(QStringLiteral("FormItemArtikelUpdateStok"), [&](KForm *) {
        shownCode = f->edgoodsid->text();
        shownName = f->ednamaitem->text();
        // Reads the calendar's value as a QDateTime so it can be compared with today at midnight.
        shownDate = f->CalendarDialog1;
        f->cbxStatus->setCurrentIndex(9);
        f->cmbPakaiDana->setCurrentIndex(1);
        f->edqty->setText(QStringLiteral("7"));
        saveAnswering(f);
    });
    // ShowModal returns only once the window closes after the save.
    f->ShowModal();

    QCOMPARE(shownCode, kItem);
    QCOMPARE(shownName, kItemName);
    // Opened from the item list the window starts today, ignoring the date chosen earlier from the
    // main menu.
    QCOMPARE(shownDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(!f->isVisible());
    // The movement is stored under today's local date.
    QCOMPARE(joined(rows("select goodsid, qty, date(sdate) = date('now', 'localtime') from itemaddstock")),
             QStringLiteral("BRG01|7|1"));
    // The item list stays on the item.
    QCOMPARE(dmKuvo->sqArtikel->FieldByName(QStringLiteral("goodsid")).AsString(), kItem);
}

void TestStok::valueViewStandsInForTheValue()
{
    Workspace ws;
    start(ws);
    auto *f = openFromMain();
    // Nothing edited yet: the total is still empty as created.
    QCOMPARE(f->lbTotal->text(), QString());
    // On opening, the formatted view is shown and the value editor hidden.
    QVERIFY(f->edmoneyvalview->isVisible());
    QVERIFY(!f->edmoneyval->isVisible());
    // Entering the view swaps it for the editor.
    f->edmoneyvalviewEnter();
    QVERIFY(f->edmoneyval->isVisible());
    QVERIFY(!f->edmoneyvalview->isVisible());
    f->edmoneyval->setText(QStringLiteral("1250000"));
    f->edqty->setText(QStringLiteral("3"));
    // 3 × 1,250,000 = 3,750,000, shown with thousands separators.
    QCOMPARE(f->lbTotal->text(), QStringLiteral("Total Rp3,750,000"));
    // Leaving the editor shows the formatted value again and hides the editor.
    f->edmoneyvalExit();
    QCOMPARE(f->edmoneyvalview->text(), QStringLiteral("1,250,000"));
    QVERIFY(f->edmoneyvalview->isVisible());
    QVERIFY(!f->edmoneyval->isVisible());
}

void TestStok::valueTypedOverItsZero_data()
{
    // the field the keyboard starts in and the key that reaches the value (shown by its view
    // until then); typing over its "0" gives the value typed
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("key");
    // The key names are passed as written to pressKeys.
    QTest::newRow("Tab from the quantity") << "edqty" << "Tab";
    QTest::newRow("Shift+Tab from the note") << "ednotes" << "Shift+Tab";
}

void TestStok::valueTypedOverItsZero()
{
    QFETCH(QString, from);
    QFETCH(QString, key);
    Workspace ws;
    start(ws);
    auto *f = openFromMain();
    // The window is made active so the key presses reach it.
    activate(f);
    f->findChild<QWidget *>(from)->setFocus();
    // From either side, the focus key must skip the view and land in the value editor.
    pressKeys({key});
    QCOMPARE(QApplication::focusWidget(), f->edmoneyval);
    // Typing replaces the "0" instead of appending to it, so the field reads 2500, not 02500.
    pressKeys({"type:2500"});
    QCOMPARE(f->edmoneyval->text(), QStringLiteral("2500"));
    // Tab leaves the editor, and the view shows the value formatted.
    pressKeys({"Tab"});
    QCOMPARE(f->edmoneyvalview->text(), QStringLiteral("2,500"));
}

void TestStok::quantityTypedOverItsZero_data()
{
    // how the keyboard reaches the quantity: after the code typed and confirmed with Enter in
    // the window of the main menu, or as the window opens from the item list on its item; a
    // quantity of the most digits typed over its "0" stays whole
    QTest::addColumn<bool>("fromList");
    QTest::newRow("the code confirmed with Enter") << false;
    QTest::newRow("opened from the item list") << true;
}

void TestStok::quantityTypedOverItsZero()
{
    QFETCH(bool, fromList);
    Workspace ws;
    addItem(kItem, kItemName);
    start(ws);
    auto *f = FormItemArtikelUpdateStok;
    QString typed;
    // Shared by both openings; it runs inside the modal window when opened from the item list.
    auto typeQuantity = [&] {
        activate(f);
        if (!fromList) {
            f->edgoodsid->setFocus();
            // Return after the code looks it up and moves focus to the quantity.
            pressKeys({"type:" + kItem, "Return"});
        }
        // Opened from the item list, the focus must already be on the quantity.
        QCOMPARE(QApplication::focusWidget(), f->edqty);
        // Seven nines must replace the "0" and stay whole.
        pressKeys({"type:9999999"});
        typed = f->edqty->text();
        // Closing also ends the modal loop when opened from the item list.
        f->Close();
    };
    if (fromList) {
        QVERIFY(dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), kItem));
        f->lbcallerid->setText(QStringLiteral("daftaritem"));
        Dialogs::Script::onModal(QStringLiteral("FormItemArtikelUpdateStok"), [&](KForm *) { typeQuantity(); });
        f->ShowModal();
    } else {
        openFromMain();
        typeQuantity();
    }
    // The quantity holds exactly what was typed, with no leading 0 and nothing cut off.
    QCOMPARE(typed, QStringLiteral("9999999"));
}

void TestStok::openedByTheProgramsMenus()
{
    Workspace ws;
    addItem(QStringLiteral("AAA"), QStringLiteral("PERTAMA"));
    addItem(kItem, kItemName);
    // Uses startProgram directly, so the dialogs recorded during start-up are not cleared.
    startProgram(ws, QStringLiteral("ADMIN"));
    // BRG01 has no stock and the first change is a loss, so the stock check is turned off.
    FormAppSeting->cbxKontrolStok->setChecked(false);
    auto *f = FormItemArtikelUpdateStok;

    // The main menu entry opens the window with caller id main.
    FormMain->MenuTambahStok->trigger();
    QVERIFY(f->isVisible());
    QCOMPARE(f->lbcallerid->text(), QStringLiteral("main"));
    // A loss of 2 at 400 each, 800 in all.
    fill(f, 8, QStringLiteral("PERSEDIAAN"), QStringLiteral("2"), QStringLiteral("400"));
    saveAnswering(f);
    // Opened from the main menu the window stays open after saving.
    QVERIFY(f->isVisible());
    f->Close();

    FormMain->MenuItemArtikel->trigger();
    QVERIFY(FormItemArtikel->isVisible());
    QVERIFY(dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), kItem));
    // f is captured by value, since the handler runs inside ShowModal.
    Dialogs::Script::onModal(QStringLiteral("FormItemArtikelUpdateStok"), [f](KForm *) {
        f->cbxStatus->setCurrentIndex(10);
        f->cmbPakaiDana->setCurrentIndex(1);
        f->edqty->setText(QStringLiteral("9"));
        f->edmoneyval->setText(QStringLiteral("100"));
        saveAnswering(f);
    });
    // The item list's update-stock menu opens the window modally with caller id daftaritem.
    FormItemArtikel->MenuPerbaruiStok->trigger();
    QCOMPARE(f->lbcallerid->text(), QStringLiteral("daftaritem"));
    // The window has closed after its save.
    QVERIFY(!f->isVisible());

    // The administrator may see the journal: both changes are posted under that user.
    QCOMPARE(joined(rows("select goodsid, qty, operator from itemaddstock order by stockidx")),
             QStringLiteral("BRG01|-2|ADMIN;BRG01|9|ADMIN"));
    // The loss debits 6110 and credits 1145 by 800; the opening stock debits 1140 and credits 3110
    // by 9 × 100 = 900.
    QCOMPARE(joined(rows("select acc_no, debits, credits from journal_itm order by jog_no, itm_no")),
             QStringLiteral("6110|800|0;1145|0|800;1140|900|0;3110|0|900"));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestStok)
#include "test_stok.moc"
