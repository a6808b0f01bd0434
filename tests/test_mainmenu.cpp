// The main menu and toolbar: role refusals, the window openers and what they preset, keys.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/main.h"
#include "accounting/acc_accountchart.h"
#include "accounting/dana_update.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "sales/penjualan.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace KuvoTest;

namespace {
// Recorded messages read as a caption, a bar, then the text; this is the one entry a refused role
// leaves, and the opener, key and cash drawer tests all look for it.
const QString kRefused = QStringLiteral("Peringatan|Diperlukan pengaturan akses terbatas");

// Returns the top-level window with this object name, or null when there is none or it is no
// KForm; callers dereference the result, so each target they name must exist as a top-level
// window.
KForm *form(const QString &name)
{
    // The first match wins, so two top-level windows with one name would hide the second.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return qobject_cast<KForm *>(w);
    return nullptr;
}

// Controls the openers write, made here when the window's owner has not added them yet.
QAction *command(QWidget *w, const char *name)
{
    // findChild searches all descendants, so an action that sits inside a nested menu is found
    // too.
    auto *a = w->findChild<QAction *>(QString::fromLatin1(name));
    if (!a) {
        // Parented to the window, so the window deletes it and later lookups by the same name find
        // this action.
        a = new QAction(w);
        a->setObjectName(QString::fromLatin1(name));
    }
    return a;
}

// Tells whether a named command is enabled, in whichever of three forms it exists.
bool commandOn(QWidget *w, const char *name)
{
    QObject *o = w->findChild<QObject *>(QString::fromLatin1(name));
    // QMenu is itself a QWidget, so it is tested first; the entry a parent menu shows follows the
    // menu's menuAction, not the menu widget.
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->menuAction()->isEnabled();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    return qobject_cast<QWidget *>(o)->isEnabled();
}

// Works like commandOn, but a name the window lacks is first made as an action through command(),
// so a mode can be preset on a window that never built that control.
void setCommand(QWidget *w, const char *name, bool on)
{
    QObject *o = w->findChild<QObject *>(QString::fromLatin1(name));
    if (!o)
        o = command(w, name);
    if (auto *m = qobject_cast<QMenu *>(o))
        m->menuAction()->setEnabled(on);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
    else
        qobject_cast<QWidget *>(o)->setEnabled(on);
}

// Reads the "text" property of a named child; a missing child is made as a hidden QLineEdit under
// that name and an empty string is returned, so the next read or write of the name finds an
// object.
QString text(QWidget *w, const char *name)
{
    QObject *o = w->findChild<QObject *>(QString::fromLatin1(name));
    if (!o) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
        return QString();
    }
    // QLabel, QLineEdit and QAction all carry a "text" property; an object without one yields an
    // invalid QVariant and so an empty string.
    return o->property("text").toString();
}

void setTextOf(QWidget *w, const char *name, const QString &t)
{
    // Making the child here means the findChild on the next line cannot come back empty.
    text(w, name); // made when missing
    w->findChild<QObject *>(QString::fromLatin1(name))->setProperty("text", t);
}

// Counts the recorded modal runs whose caption is this name; the keys test uses it to prove that
// one key press opens the login once.
int modalsOf(const QString &name)
{
    int n = 0;
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == "modal" && r.caption == name)
            ++n;
    return n;
}
} // namespace

// Every slot starts the program in its own Workspace; init runs before and cleanup after each data
// row.
class TestMainMenu : public QObject
{
    Q_OBJECT
private slots:
    // Fixed before every start, so window placement is the same on every row.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Stops the program after each row, so no window or login carries into the next one.
    void cleanup() { stopProgram(); }

    void openers_data();
    void openers();
    void toolbar_data();
    void toolbar();
    void newSaleWaitsForTheLists_data();
    void newSaleWaitsForTheLists();
    void listsWaitForTheSale_data();
    void listsWaitForTheSale();
    void listsOpenInListMode();
    void fundOpeners_data();
    void fundOpeners();
    void stockChangeFromTheMenu();
    void keys_data();
    void keys();
    void about();
    void cashDrawer_data();
    void cashDrawer();
};

// handler, user, window it opens, refused.
void TestMainMenu::openers_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("target");
    // True when the role must be refused: the refusal must then be the only message and the target
    // must stay hidden.
    QTest::addColumn<bool>("refused");
    QTest::newRow("general ledger, manager") << "menuBukuBesarClick" << "MANAGER" << "FormAccGL" << false;
    QTest::newRow("general ledger, admin") << "menuBukuBesarClick" << "ADMIN" << "FormAccGL" << true;
    QTest::newRow("general ledger, cashier") << "menuBukuBesarClick" << "KASIR" << "FormAccGL" << true;
    QTest::newRow("earnings, admin") << "MenuPerolehanPenjualanClick" << "ADMIN" << "FormLaporanPerolehanJual" << true;
    QTest::newRow("earnings, manager") << "MenuPerolehanPenjualanClick" << "MANAGER" << "FormLaporanPerolehanJual" << false;
    QTest::newRow("accounts, cashier") << "MenuAkunPembukuanClick" << "KASIR" << "FormDaftarAkun" << true;
    QTest::newRow("manual journal, admin") << "MenuAyatJurnalClick" << "ADMIN" << "FormAccJurnalUpdateAyat" << false;
    QTest::newRow("manual journal, cashier") << "MenuAyatJurnalClick" << "KASIR" << "FormAccJurnalUpdateAyat" << true;
    QTest::newRow("payables, admin") << "menuBukuHutangClick" << "ADMIN" << "FormAccHutang" << true;
    QTest::newRow("payables, manager") << "menuBukuHutangClick" << "MANAGER" << "FormAccHutang" << false;
    QTest::newRow("receivables, cashier") << "menuBukuPiutangClick" << "KASIR" << "FormAccPiutang" << false;
    QTest::newRow("cash-bank book, admin") << "MenuBukuKasBankClick" << "ADMIN" << "FormAccKasBank" << true;
    QTest::newRow("journal list, manager") << "menuJurnalClick" << "MANAGER" << "FormAccJurnal" << false;
    QTest::newRow("profit and loss, admin") << "menuLabaRugiClick" << "ADMIN" << "FormAccLabaRugi" << true;
    QTest::newRow("balance sheet, manager") << "menuNeracaClick" << "MANAGER" << "FormAccBalanceSheet" << false;
    QTest::newRow("current stock, cashier") << "MenuStokClick" << "KASIR" << "FormLaporanStock" << false;
    QTest::newRow("stock changes, admin") << "MenuPerubahanStokClick" << "ADMIN" << "FormLaporanPerubahanStok" << false;
    QTest::newRow("receipt, cashier") << "MenuBukaNotaClick" << "KASIR" << "FormNotaTransaksi" << false;
    QTest::newRow("daily sales, cashier") << "MenuPenjualanHarianClick" << "KASIR" << "FormLaporanPenjualan" << false;
    QTest::newRow("periodic sales, admin") << "MenuPenjualanPeriodikClick" << "ADMIN" << "FormLaporanPenjualanPeriodik" << true;
    QTest::newRow("best sellers, manager") << "MenuPeringkatTerlarisClick" << "MANAGER" << "FormBarangTerlaris" << false;
    QTest::newRow("customer history, manager") << "MenuPenjualanPerPelangganClick" << "MANAGER" << "FormRiwayatPenjualan" << false;
    QTest::newRow("item history, manager") << "MenuPenjualanPerDetilClick" << "MANAGER" << "FormRiwayatPenjualanDetil" << false;
    QTest::newRow("shipments, cashier") << "MenuPengirimanClick" << "KASIR" << "FormPengiriman" << false;
    QTest::newRow("fund report, admin") << "MenuDanaRekapKasBankClick" << "ADMIN" << "FormDana" << false;
    QTest::newRow("fund report, cashier") << "MenuDanaRekapKasBankClick" << "KASIR" << "FormDana" << true;
    QTest::newRow("bank in, admin") << "MenuDanaBankMasukClick" << "ADMIN" << "FormDanaUpdate" << true;
    QTest::newRow("users, manager") << "MenuMengelolaUserClick" << "MANAGER" << "FormUsers" << false;
    QTest::newRow("users, admin") << "MenuMengelolaUserClick" << "ADMIN" << "FormUsers" << true;
    QTest::newRow("settings, admin") << "MenuSetingAppClick" << "ADMIN" << "FormAppSeting" << false;
    QTest::newRow("settings, cashier") << "MenuSetingAppClick" << "KASIR" << "FormAppSeting" << true;
    // An empty target skips the visibility check, since opening the cash drawer shows no window;
    // only the refusal is checked.
    QTest::newRow("cash drawer, admin") << "MenuBukaLaciUangClick" << "ADMIN" << "" << true;
}

void TestMainMenu::openers()
{
    QFETCH(QString, handler);
    QFETCH(QString, user);
    QFETCH(QString, target);
    QFETCH(bool, refused);
    Workspace ws;
    // The second argument names the role the program logs in as.
    startProgram(ws, user);
    // The login must be gone, or the handler would run behind it and the visibility checks would
    // mean nothing.
    QVERIFY(!FormLogin->isVisible());
    // Cleared so that only messages from the handler are counted.
    Dialogs::Script::clearRecords();
    // The handler is called by name through the meta-object system; invokeMethod returns false for
    // a name that is no slot, so a misspelt row fails here.
    QVERIFY(QMetaObject::invokeMethod(FormMain, handler.toLatin1().constData()));
    if (refused)
        QCOMPARE(messages(), QStringList{kRefused});
    else
        QVERIFY(!messages().contains(kRefused));
    // An allowed row needs its target shown, a refused one needs it hidden.
    if (!target.isEmpty())
        QCOMPARE(form(target)->isVisible(), !refused);
}

// button, hint, window it opens (as a manager).
void TestMainMenu::toolbar_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("target");
    // Each row pairs a toolbar button's object name with its tooltip and the window it must open.
    QTest::newRow("item list") << "sbtnArtikel" << "Item Artikel" << "FormItemArtikel";
    QTest::newRow("contacts") << "sbtnArtikel1" << "Kontak" << "FormKontak";
    QTest::newRow("new sale") << "sbtnPenjualanBaru" << "Penjualan Baru" << "FormPenjualan";
    QTest::newRow("current stock") << "sbtnStok" << "Stok Terkini" << "FormLaporanStock";
    QTest::newRow("daily sales") << "sbtnRekapHarian" << "Penjualan Harian" << "FormLaporanPenjualan";
    QTest::newRow("best sellers") << "sbtnRangking" << "Peringkat Terlaris" << "FormBarangTerlaris";
    QTest::newRow("journal") << "sbtnJurnal" << "Jurnal Pembukuan" << "FormAccJurnal";
    QTest::newRow("general ledger") << "sbtnBukuBesar" << "Buku Besar" << "FormAccGL";
    QTest::newRow("profit and loss") << "sbtnRugiLaba" << "Rugi Laba" << "FormAccLabaRugi";
    QTest::newRow("balance sheet") << "sbtnNeraca" << "Neraca" << "FormAccBalanceSheet";
    // The change-user button brings the login window back.
    QTest::newRow("change user") << "sbtnGantiUser" << "Ganti User" << "FormLogin";
}

void TestMainMenu::toolbar()
{
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(QString, target);
    Workspace ws;
    // Run as manager, so no button is refused.
    startProgram(ws, "MANAGER");
    auto *b = FormMain->findChild<QToolButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), hint);
    // Every toolbar button keeps a fixed 48 x 48 size.
    QCOMPARE(b->size(), QSize(48, 48));
    // The target must start hidden, so its being shown afterwards proves the click opened it.
    QVERIFY(!form(target)->isVisible());
    b->click();
    QVERIFY(form(target)->isVisible());
}

// lists showing, warning, window in front (or the sales window opened).
void TestMainMenu::newSaleWaitsForTheLists_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("contacts");
    QTest::addColumn<QString>("message");
    // With both lists open, only the item list is named: one warning per attempt, and the items
    // are asked for first.
    QTest::newRow("both lists name only the items") << true << true << "Peringatan|Silahkan tutup halaman Artikel.";
    QTest::newRow("contacts") << false << true << "Peringatan|Silahkan tutup halaman Kontak.";
    QTest::newRow("none: the sale opens") << false << false << "";
}

void TestMainMenu::newSaleWaitsForTheLists()
{
    QFETCH(bool, items);
    QFETCH(bool, contacts);
    QFETCH(QString, message);
    Workspace ws;
    // A cashier may open a new sale, so any refusal here can only come from the open lists.
    startProgram(ws, "KASIR");
    if (items)
        FormItemArtikel->Show();
    if (contacts)
        FormKontak->Show();
    Dialogs::Script::clearRecords();
    FormMain->MenuPenjualanBaruClick();
    // The sale opens only when no warning is expected.
    QCOMPARE(FormPenjualan->isVisible(), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(messages(), QStringList{message});
    // The warning leaves the lists as they were; it closes neither of them.
    QCOMPARE(FormItemArtikel->isVisible(), items);
    QCOMPARE(FormKontak->isVisible(), contacts);
}

void TestMainMenu::listsWaitForTheSale_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("list");
    QTest::newRow("item list") << "MenuItemArtikelClick" << "FormItemArtikel";
    QTest::newRow("contact list") << "MenuKontakClick" << "FormKontak";
}

void TestMainMenu::listsWaitForTheSale()
{
    QFETCH(QString, handler);
    QFETCH(QString, list);
    Workspace ws;
    startProgram(ws, "KASIR");
    // Read before the sale opens, so the checks below look at the same list window.
    KForm *l = form(list);
    setCommand(l, "MenuPilih", true); // a picker mode left by some caller
    // An open sale is what makes the list openers refuse.
    FormPenjualan->Show();
    Dialogs::Script::clearRecords();
    QMetaObject::invokeMethod(FormMain, handler.toLatin1().constData());
    // The refusal asks to finish the sale first, and it must be the only message.
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan selesaikan transaksi penjualan terlebih dahulu!"});
    QVERIFY(!l->isVisible());
    QVERIFY(commandOn(l, "MenuPilih")); // its mode is left alone
    // The open sale stays where it was.
    QVERIFY(FormPenjualan->isVisible());
}

// Each list starts with the picker on and the data command off, as a caller would leave it;
// opening from the menu must turn the picker off and the data command back on.
void TestMainMenu::listsOpenInListMode()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    for (KForm *l : {static_cast<KForm *>(FormItemArtikel), static_cast<KForm *>(FormKontak), static_cast<KForm *>(FormDaftarAkun)}) {
        setCommand(l, "MenuPilih", true);
        setCommand(l, "MenuData", false);
    }
    // The contact list keeps this caller mark, while the account list's mark is replaced; the
    // checks at the end tell the two apart.
    setTextOf(FormKontak, "edCallerID", "PENJUALAN");
    setTextOf(FormDaftarAkun, "edCallerID", "generalledger");
    // The item and contact lists are closed again after opening, so each list opener runs with no
    // other list showing.
    FormMain->MenuItemArtikelClick();
    FormItemArtikel->Close();
    FormMain->MenuKontakClick();
    FormKontak->Close();
    FormMain->MenuAkunPembukuanClick();
    for (KForm *l : {static_cast<KForm *>(FormItemArtikel), static_cast<KForm *>(FormKontak), static_cast<KForm *>(FormDaftarAkun)}) {
        QVERIFY2(!commandOn(l, "MenuPilih"), qPrintable(l->objectName()));
        QVERIFY2(commandOn(l, "MenuData"), qPrintable(l->objectName()));
    }
    // The account list is opened last and left open.
    QVERIFY(FormDaftarAkun->isVisible());
    QCOMPARE(text(FormKontak, "edCallerID"), QStringLiteral("PENJUALAN")); // left as it was
    // The account opener writes its own caller mark over the one preset above.
    QCOMPARE(text(FormDaftarAkun, "edCallerID"), QStringLiteral("MAIN"));
}

// handler, title, fund name, fund book.
void TestMainMenu::fundOpeners_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("dananame");
    // The fund book each opener writes, next to the fund name.
    QTest::addColumn<QString>("ttype");
    QTest::newRow("cash in") << "MenuDanaKasTambahClick" << "Tambah Kas" << "KAS MASUK" << "KAS";
    QTest::newRow("cash out") << "MenuDanaKasKeluarClick" << "Pengeluaran Kas" << "KAS KELUAR" << "KAS";
    QTest::newRow("bank in") << "MenuDanaBankMasukClick" << "Tambah Dana Bank" << "BANK MASUK" << "BANK";
    QTest::newRow("bank out") << "MenuDanaBankKeluarClick" << "Pengeluaran Dana Bank" << "BANK KELUAR" << "BANK";
}

void TestMainMenu::fundOpeners()
{
    QFETCH(QString, handler);
    QFETCH(QString, title);
    QFETCH(QString, dananame);
    QFETCH(QString, ttype);
    Workspace ws;
    startProgram(ws, "MANAGER");
    // Makes hidden edits for any field the entry window lacks, so the opener can write into them
    // and the test can read them back.
    for (const char *n : {"eddananame", "edttype", "edcontactid", "edcontactname"})
        text(FormDanaUpdate, n);
    // The title is read through its "text" property, so a plain label under that name is enough.
    if (!FormDanaUpdate->findChild<QObject *>("lblJudul")) {
        auto *l = new QLabel(FormDanaUpdate);
        l->setObjectName("lblJudul");
    }
    // An entry already open for another fund, with a contact chosen.
    FormMain->MenuDanaBankKeluarClick();
    QVERIFY(FormDanaUpdate->isVisible());
    // A chosen contact that the next opener must clear.
    setTextOf(FormDanaUpdate, "edcontactid", "2600001");
    setTextOf(FormDanaUpdate, "edcontactname", "TOKO X");
    int hides = 0;
    // Counts each time the entry window hides.
    connect(FormDanaUpdate, &KForm::hidden, this, [&hides] { ++hides; });
    QMetaObject::invokeMethod(FormMain, handler.toLatin1().constData());
    // Exactly one hide: the open entry is closed once before it shows again, even when the same
    // opener runs twice.
    QCOMPARE(hides, 1); // closed first, then opened again
    QVERIFY(FormDanaUpdate->isVisible());
    QCOMPARE(text(FormDanaUpdate, "lblJudul"), title);
    QCOMPARE(text(FormDanaUpdate, "eddananame"), dananame);
    QCOMPARE(text(FormDanaUpdate, "edttype"), ttype);
    // Both contact fields come back empty, whatever fund was open before.
    QCOMPARE(text(FormDanaUpdate, "edcontactid"), QString());
    QCOMPARE(text(FormDanaUpdate, "edcontactname"), QString());
}

void TestMainMenu::stockChangeFromTheMenu()
{
    Workspace ws;
    startProgram(ws, "ADMIN");
    // A caller mark left by the item list; the menu opener must replace it.
    setTextOf(FormItemArtikelUpdateStok, "lbcallerid", "daftaritem");
    FormMain->MenuTambahStokClick();
    QVERIFY(FormItemArtikelUpdateStok->isVisible());
    // Opening from the menu marks the main window as the caller.
    QCOMPARE(text(FormItemArtikelUpdateStok, "lbcallerid"), QStringLiteral("main"));
}

// key, user logged in (empty: nobody yet), window opened (empty: none), its shortcut's action.
void TestMainMenu::keys_data()
{
    // Stored as an int, because QTest data columns need a registered type and the key is cast back
    // to Qt::Key when used.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("target");
    // Before anyone logs in, the shortcut keys open nothing and show no refusal.
    QTest::newRow("F9 before any login") << int(Qt::Key_F9) << "" << "";
    QTest::newRow("F10 before any login") << int(Qt::Key_F10) << "" << "";
    QTest::newRow("F9 new sale") << int(Qt::Key_F9) << "KASIR" << "FormPenjualan";
    QTest::newRow("F10 current stock") << int(Qt::Key_F10) << "KASIR" << "FormLaporanStock";
    QTest::newRow("F4 change user") << int(Qt::Key_F4) << "KASIR" << "FormLogin";
}

void TestMainMenu::keys()
{
    QFETCH(int, key);
    QFETCH(QString, user);
    QFETCH(QString, target);
    Workspace ws;
    startProgram(ws, user);
    // With no user, the login window is closed without logging in, so the main window is
    // reachable.
    if (user.isEmpty())
        FormLogin->Close();
    // The three shortcuts are checked first, so a row that opens nothing still proves the keys are
    // bound.
    QCOMPARE(FormMain->MenuPenjualanBaru->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(FormMain->MenuGantiUser->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(FormMain->MenuStok->shortcut(), QKeySequence(Qt::Key_F10));
    Dialogs::Script::clearRecords();
    // With the main window active its menu shortcuts take the key press as well.
    FormMain->activateWindow();
    // The key press goes to the active window, so the test waits until the main window really is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    QTest::keyClick(FormMain, Qt::Key(key));
    // Each of the three windows is shown only when it is this row's target.
    for (const char *w : {"FormPenjualan", "FormLaporanStock", "FormLogin"})
        QCOMPARE(form(w)->isVisible(), target == w);
    QCOMPARE(modalsOf("FormLogin"), target == "FormLogin" ? 1 : 0); // one key, one opening
    // No refusal on any row, including the rows before a login.
    QVERIFY(!messages().contains(kRefused));
}

void TestMainMenu::about()
{
    Workspace ws;
    // No role is given here; the About button is tested with startProgram's default.
    startProgram(ws);
    FormMain->sbtnAbout->click();
    // The box's caption and text are read from the last recorded message.
    const auto m = Dialogs::Script::lastMessage();
    QCOMPARE(m.caption, QStringLiteral("Informasi"));
    // The text must carry the version and the program's one-line description.
    QVERIFY(m.text.contains("Kuvo 23.6"));
    QVERIFY(m.text.contains("Membantu pekerjaan pengelolaan toko"));
}

// user, pulses sent.
void TestMainMenu::cashDrawer_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("pulses");
    QTest::newRow("manager") << "MANAGER" << 1;
    QTest::newRow("admin refused") << "ADMIN" << 0;
}

void TestMainMenu::cashDrawer()
{
    QFETCH(QString, user);
    QFETCH(int, pulses);
    // The capture printer is set up before the program starts, so the program finds a receipt
    // printer.
    KPrinter::useCapture({"Struk"});
    Workspace ws;
    startProgram(ws, user);
    // Cleared so that only the jobs from the menu command are counted.
    Printer().clearJobs();
    FormMain->MenuBukaLaciUangClick();
    // One job per opening; none when the role is refused.
    QCOMPARE(int(Printer().jobs().size()), pulses);
    // A refusal is shown exactly when nothing was sent.
    QCOMPARE(messages().contains(kRefused), pulses == 0);
}

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
