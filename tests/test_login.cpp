// Login, the role table, the users window and the change of one's own password.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/main.h"
#include "core/roles.h"
#include "core/users.h"
#include "platform/paths.h"
#include "sales/penjualan.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QMenu>

using namespace KuvoTest;

namespace {
QString md5(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

// True when the named command of the window is usable (an action, a menu or a widget).
bool on(QWidget *window, const QString &name)
{
    // findChild takes the first descendant with that name. A name that is not there gives null,
    // every cast then fails and the command counts as unusable. QMenu is tried before QWidget
    // because a menu is a widget too, and what counts for a menu is the action that opens it.
    QObject *o = window->findChild<QObject *>(name);
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->menuAction()->isEnabled();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->isEnabled();
    return false;
}

// Looks up an open top-level window by object name. Null means no such window, which roleTable
// then reports as missing controls.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// What a control of the role table shows: "on"/"off" for enabling and showing, the text of
// the chosen entry otherwise. A menu counts by the action that opens it.
QString stateOf(QObject *o, const QString &setting)
{
    // For "entry" a combo box gives its current text and any other object its "text" property. For
    // the other settings the result is "on" or "off", so it compares directly with the cells of
    // kRoleTable.
    if (setting == QLatin1String("entry")) {
        if (auto *c = qobject_cast<QComboBox *>(o))
            return c->currentText();
        return o->property("text").toString();
    }
    // Any setting other than "entry" and "enabled" is read as showing.
    const bool enabled = setting == QLatin1String("enabled");
    bool state = false;
    // For plain widgets, showing uses !isHidden rather than isVisible. A control whose window is
    // closed therefore still counts as shown unless it was hidden itself.
    if (auto *m = qobject_cast<QMenu *>(o))
        state = enabled ? m->menuAction()->isEnabled() : m->menuAction()->isVisible();
    else if (auto *a = qobject_cast<QAction *>(o))
        state = enabled ? a->isEnabled() : a->isVisible();
    else if (auto *w = qobject_cast<QWidget *>(o))
        state = enabled ? w->isEnabled() : !w->isHidden();
    // An object that is none of the three kinds reads "off".
    return state ? QStringLiteral("on") : QStringLiteral("off");
}

void selectUser(const QString &name)
{
    // Walks the user query row by row and makes the grid row with the same index current. When no
    // row matches, the selection stays where it was; with two matches the last one wins.
    TSQLQuery *q = dmKuvo->sqUsers;
    for (int r = 0; r < q->RecordCount(); ++r)
        if (q->Value(r, QStringLiteral("username")).toString() == name)
            FormUsers->DBGrid1->setCurrentIndex(FormUsers->DBGrid1->model()->index(r, 0));
}

QString passwordOf(const QString &user)
{
    // The name is bound as a parameter, so names holding quotes are looked up exactly as stored.
    return scalar("select password from usropr where username=?", {user}).toString();
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts from the same 1366x768 screen size.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // The program is stopped after every test, pass or fail, so each test starts it again in its
    // own workspace.
    void cleanup() { stopProgram(); }

    void login_data();
    void login();
    void enterMovesThroughTheWindowAndLogsIn();
    void roleTable_data();
    void roleTable();
    void oddRoleKeepsTheAlwaysUsableCommands();
    void changingUserLocksEverythingUntilTheNextLogin();
    void addUser_data();
    void addUser();
    void deleteUser_data();
    void deleteUser();
    void resetTouchesOnlyThatUser();
    void changePassword_data();
    void changePassword();
    void changePasswordOfDuplicatedNameKeepsNothing();
};

// name typed, password, field after, role, sales operator, message, window still open.
void TestLogin::login_data()
{
    // Only a login that succeeds shows a role and a sales operator. Whether the window stays open
    // is derived from operatorName in login() rather than kept as a column.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("message");
    // Lowercase typing ends up as uppercase in the field, which the field column checks.
    QTest::newRow("cashier in lower case") << "kasir" << "908172" << "KASIR" << "KAS" << "KASIR" << "";
    QTest::newRow("manager") << "MANAGER" << "908172" << "MANAGER" << "MAN" << "MANAGER" << "";
    QTest::newRow("wrong password") << "ADMIN" << "123" << "ADMIN" << "" << "" << "Peringatan|User atau password tidak valid";
    QTest::newRow("unknown user") << "NOBODY" << "908172" << "NOBODY" << "" << "" << "Peringatan|User tidak dapat diverifikasi";
    // The stored name is lowercase while the field turns the typed name into BUDI. The expected
    // warning is the invalid-password one, not the unknown-user one.
    QTest::newRow("stored in lower case") << "budi" << "908172" << "BUDI" << "" << "" << "Peringatan|User atau password tidak valid";
    QTest::newRow("odd role logs in") << "TAMU" << "908172" << "TAMU" << "XYZ" << "TAMU" << "";
    // An empty name gives no message, no role and leaves the window open.
    QTest::newRow("empty name does nothing") << "" << "908172" << "" << "" << "" << "";
}

void TestLogin::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, field);
    QFETCH(QString, role);
    QFETCH(QString, operatorName);
    QFETCH(QString, message);
    Workspace ws;
    // Both extra users get the hash of 908172, the password the stock users carry too. These rows
    // therefore differ from the stock ones only in how their name and role are stored.
    exec("insert into usropr values ('budi', ?, 'KAS'), ('TAMU', ?, 'XYZ')", {md5("908172"), md5("908172")});
    startProgram(ws);
    QVERIFY(FormLogin->isVisible());
    KuvoTest::login(user, password);
    QCOMPARE(FormLogin->edUsername->text(), field);
    QCOMPARE(FormLogin->lbUserAkses->text(), role);
    QCOMPARE(FormPenjualan->edtoperator->text(), operatorName);
    // Each case expects either no message at all or exactly the one given.
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The window must close exactly when an operator name is expected, so every refused or empty
    // login leaves it open.
    QCOMPARE(FormLogin->isVisible(), operatorName.isEmpty());
}

void TestLogin::enterMovesThroughTheWindowAndLogsIn()
{
    Workspace ws;
    startProgram(ws);
    FormLogin->activateWindow();
    // The username field upper-cases what is typed, key by key.
    QTest::keyClicks(FormLogin->edUsername, "admin");
    QCOMPARE(FormLogin->edUsername->text(), QStringLiteral("ADMIN"));
    // Return in the name field moves focus to the password and Return there moves it to the login
    // button. Only Return on the button logs in, and each step is checked before the next key.
    QTest::keyClick(FormLogin->edUsername, Qt::Key_Return);
    QCOMPARE(FormLogin->focusWidget(), FormLogin->edPassword);
    QTest::keyClicks(FormLogin->edPassword, "908172");
    QCOMPARE(FormLogin->edPassword->echoMode(), QLineEdit::Password);
    // Six typed characters show as six asterisks.
    QCOMPARE(FormLogin->edPassword->displayText(), QStringLiteral("******"));
    QTest::keyClick(FormLogin->edPassword, Qt::Key_Return);
    QCOMPARE(FormLogin->focusWidget(), FormLogin->bbtnLogin);
    QTest::keyClick(FormLogin->bbtnLogin, Qt::Key_Return);
    QVERIFY(!FormLogin->isVisible());
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("ADM"));
}

// The role table as the login must leave it: window, controls, setting, then KAS, ADM, MAN.
struct RoleRow
{
    // controls holds one or more object names separated by spaces, all checked against the same
    // setting. kas, adm and man hold "on" or "off", or, for "entry", the text the control must
    // show.
    const char *window, *controls, *setting, *kas, *adm, *man;
};
// Windows are named by their top-level object name. The two cbxdana rows check the same combo box
// once for its chosen entry and once for being enabled.
const RoleRow kRoleTable[] = {
    {"FormMain", "MenuPerangkat", "enabled", "on", "on", "on"},
    {"FormMain", "MenuSetingApp", "enabled", "off", "on", "on"},
    {"FormMain", "MenuBackup", "enabled", "off", "on", "on"},
    {"FormMain", "MenuRestore", "enabled", "off", "off", "on"},
    {"FormMain", "MenuKosongkanData", "enabled", "off", "off", "on"},
    {"FormMain", "MenuGantiPassword", "enabled", "on", "on", "on"},
    {"FormMain", "MenuMengelolaUser", "enabled", "off", "off", "on"},
    {"FormMain", "MenuBukaLaciUang", "enabled", "off", "off", "on"},
    {"FormMain", "MenuData", "enabled", "on", "on", "on"},
    {"FormMain", "MenuStok sbtnStok", "enabled", "on", "on", "on"},
    {"FormMain", "MenuPerubahanStok", "enabled", "off", "on", "on"},
    {"FormMain", "MenuBukaNota", "enabled", "on", "on", "on"},
    {"FormMain", "MenuPenjualanHarian sbtnRekapHarian", "enabled", "on", "on", "on"},
    {"FormMain", "MenuPenjualanPeriodik", "enabled", "off", "off", "on"},
    {"FormMain", "MenuPerolehanPenjualan", "enabled", "off", "off", "on"},
    {"FormMain", "MenuPeringkatTerlaris sbtnRangking", "enabled", "off", "off", "on"},
    {"FormMain", "MenuPenjualanPerPelanggan", "enabled", "off", "off", "on"},
    {"FormMain", "MenuPenjualanPerDetil", "enabled", "off", "off", "on"},
    {"FormMain", "MenuKontak sbtnArtikel1", "enabled", "on", "on", "on"},
    {"FormMain", "MenuItemArtikel sbtnArtikel", "enabled", "on", "on", "on"},
    {"FormMain", "MenuTambahStok", "enabled", "off", "on", "on"},
    {"FormMain", "MenuPenjualanBaru sbtnPenjualanBaru", "enabled", "on", "on", "on"},
    {"FormMain", "MenuDana", "enabled", "on", "on", "on"},
    {"FormMain", "MenuDanaKasTambah MenuDanaKasKeluar", "enabled", "on", "on", "on"},
    {"FormMain", "MenuDanaBankMasuk MenuDanaBankKeluar", "enabled", "off", "off", "on"},
    {"FormMain", "MenuDanaRekapKasBank", "enabled", "off", "on", "on"},
    {"FormMain", "menuPembukuan", "enabled", "on", "on", "on"},
    {"FormMain", "MenuAkunPembukuan", "enabled", "off", "on", "on"},
    {"FormMain", "MenuAyatJurnal", "enabled", "off", "on", "on"},
    {"FormMain", "menuBukuHutang", "enabled", "off", "off", "on"},
    {"FormMain", "menuBukuPiutang", "enabled", "on", "on", "on"},
    {"FormMain", "MenuBukuKasBank", "enabled", "off", "off", "on"},
    {"FormMain", "menuJurnal sbtnJurnal", "enabled", "off", "off", "on"},
    {"FormMain", "menuBukuBesar sbtnBukuBesar", "enabled", "off", "off", "on"},
    {"FormMain", "menuLabaRugi sbtnRugiLaba", "enabled", "off", "off", "on"},
    {"FormMain", "menuNeraca sbtnNeraca", "enabled", "off", "off", "on"},
    {"FormItemArtikel", "MenuData MenuTambah MenuKoreksi MenuPerbaruiStok MenuItemImpor MenuItemEkspor MenuHapus "
                        "MenuSatuanUnit MenuCetak",
     "enabled", "off", "on", "on"},
    {"FormItemArtikel", "MenuCetakBarcodeTerpilih MenuCetakBarcodeSemua", "enabled", "on", "on", "on"},
    {"FormItemArtikelUpdate", "bbtnSimpan", "enabled", "off", "on", "on"},
    {"FormLaporanStock", "Panel2", "shown", "off", "off", "on"},
    {"FormLaporanPenjualan", "MenuBatalkanTransaksi", "enabled", "off", "off", "on"},
    {"FormKontakUpdate", "bbtnUpdateGroupID", "shown", "off", "off", "on"},
    {"FormDana", "cbxdana", "entry", "KAS", "KAS", "SEMUA DANA"},
    {"FormDana", "cbxdana", "enabled", "off", "off", "on"},
};

// user checked, the user logged in before (whose settings the login must replace), the
// column of the table that holds (empty: an odd role, which enables nothing)
void TestLogin::roleTable_data()
{
    // Every case logs in over a different role, so both directions are covered: what the earlier
    // role switched on must be switched off, and the reverse. An empty role makes roleTable expect
    // "off" everywhere, and the KAS entry for combo boxes.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("role");
    QTest::newRow("KAS after MAN") << "KASIR" << "MANAGER" << "KAS";
    QTest::newRow("ADM after KAS") << "ADMIN" << "KASIR" << "ADM";
    QTest::newRow("MAN after ADM") << "MANAGER" << "ADMIN" << "MAN";
    QTest::newRow("odd role after MAN") << "TAMU" << "MANAGER" << "";
}

void TestLogin::roleTable()
{
    QFETCH(QString, user);
    QFETCH(QString, before);
    QFETCH(QString, role);
    Workspace ws;
    exec("insert into usropr values ('TAMU', ?, 'XYZ')", {md5("908172")});
    // The program starts with the earlier user logged in; Ganti User then reopens the login for
    // the user under check.
    startProgram(ws, before);
    FormMain->MenuGantiUserClick();
    KuvoTest::login(user);
    QVERIFY(!FormLogin->isVisible());

    // Mismatches are collected rather than failing at the first one, so a single run lists every
    // wrong control with what it shows.
    QStringList wrong;
    for (const RoleRow &r : kRoleTable) {
        const QString window = QString::fromLatin1(r.window), setting = QString::fromLatin1(r.setting);
        // An odd role gets every command off; the entry stays the narrowest.
        const char *value = role == "KAS" ? r.kas : role == "ADM" ? r.adm : role == "MAN" ? r.man
                          : setting == "entry" ? r.kas : "off";
        // Each name of the row is checked on its own, under a label such as "FormMain.MenuStok
        // enabled".
        for (const QString &control : QString::fromLatin1(r.controls).split(' ')) {
            const QString name = window + "." + control + " " + setting;
            QWidget *w = topLevel(window);
            // findChildren returns every descendant with the name, and each one must match. A
            // closed window or an absent name is reported as missing, not skipped.
            const QList<QObject *> found = w ? w->findChildren<QObject *>(control) : QList<QObject *>();
            if (found.isEmpty()) {
                wrong << name + ": missing";
                continue;
            }
            for (QObject *o : found)
                if (stateOf(o, setting) != QLatin1String(value))
                    wrong << name + ": " + stateOf(o, setting) + " instead of " + value;
        }
    }
    // The whole list goes into the failure text, separated by semicolons.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

void TestLogin::oddRoleKeepsTheAlwaysUsableCommands()
{
    Workspace ws;
    exec("insert into usropr values ('TAMU', ?, 'XYZ')", {md5("908172")});
    // The user gets the role XYZ, which the role table does not know.
    startProgram(ws, "TAMU");
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("XYZ"));
    // on() also fails for a name that is absent, so each of the five must exist and be enabled.
    for (const char *c : {"MenuGantiUser", "MenuKeluar", "sbtnGantiUser", "sbtnAbout", "MenuAbout"})
        QVERIFY2(on(FormMain, QString::fromLatin1(c)), c);
}

void TestLogin::changingUserLocksEverythingUntilTheNextLogin()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("MAN"));
    QVERIFY(on(FormMain, "MenuMengelolaUser"));
    QTest::keyClick(FormMain, Qt::Key_F4);
    QVERIFY(FormLogin->isVisible());
    // Opening the login clears the name, the role and the sales operator at once, before anyone
    // logs in again.
    QCOMPARE(FormLogin->edUsername->text(), QString());
    QCOMPARE(FormLogin->lbUserAkses->text(), QString());
    QCOMPARE(FormPenjualan->edtoperator->text(), QString());
    FormLogin->Close(); // dismissed without logging in
    // With the login dismissed, the trade commands stay off while changing user and leaving remain
    // usable.
    QVERIFY(!on(FormMain, "MenuPerangkat"));
    QVERIFY(!on(FormMain, "MenuPenjualanBaru"));
    QVERIFY(on(FormMain, "MenuGantiUser"));
    QVERIFY(on(FormMain, "MenuKeluar"));
    Dialogs::Script::clearRecords();

    // KASIR's hash is kept to prove later that the refused reset did not touch it.
    const QString before = passwordOf("KASIR");
    // These two text answers and the two confirmations below are queued for prompts the locked
    // commands might raise. The count of pending answers afterwards shows that all four went
    // unused.
    Dialogs::Script::answer("x");
    Dialogs::Script::answer("x");
    FormMain->MenuGantiPasswordClick();
    FormMain->MenuMengelolaUserClick();
    FormMain->MenuSetingAppClick();
    FormMain->menuBukuBesarClick();
    FormMain->MenuPenjualanBaruClick();
    // The user window's reset and delete are called directly even though opening that window was
    // refused, and they must change nothing either.
    selectUser("KASIR");
    Dialogs::Script::answer(true);
    FormUsers->MenuResetClick();
    Dialogs::Script::answer(true);
    FormUsers->MenuHapusClick();
    QTest::keyClick(FormMain, Qt::Key_F9);
    const QString refused = "Peringatan|Diperlukan pengaturan akses terbatas";
    // Every message must be this same refusal, and none of the windows may open.
    QCOMPARE(messages(), QStringList(7, refused));
    QCOMPARE(Dialogs::Script::pendingAnswers(), 4); // nothing was even asked
    QVERIFY(!FormUsers->isVisible());
    QVERIFY(!FormAppSeting->isVisible());
    QVERIFY(!FormPenjualan->isVisible());
    QCOMPARE(passwordOf("KASIR"), before);
    // The three rows are the stock users, so the refused delete removed nothing.
    QCOMPARE(scalar("select count(*) from usropr").toInt(), 3);

    // "Ganti User" still works and the next login unlocks again.
    Dialogs::Script::reset();
    // The toolbar button is used here rather than the menu.
    FormMain->sbtnGantiUser->click();
    QVERIFY(FormLogin->isVisible());
    // A fresh login restores the commands, as the operator name and the new-sale command show.
    KuvoTest::login("kasir");
    QCOMPARE(FormPenjualan->edtoperator->text(), QStringLiteral("KASIR"));
    QVERIFY(on(FormMain, "MenuPenjualanBaru"));
}

// name typed, role button, expected messages, users after.
void TestLogin::addUser_data()
{
    // The message column is a prefix, because addUser compares it with startsWith; the duplicate
    // case matches any text beginning with "Error". Three users exist before each case, so 4 means
    // one was added.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("users");
    QTest::newRow("cashier") << "budi" << "rbtnKasir" << "" << 4;
    QTest::newRow("manager with a quote") << "o'neil" << "rbtnManager" << "" << 4;
    // A name made only of spaces counts as no name.
    QTest::newRow("no name") << "  " << "rbtnAdmin" << "Peringatan|Silahkan masukkan user.." << 3;
    QTest::newRow("no role") << "budi" << "" << "Peringatan|Silahkan pilih status.." << 3;
    // "admin" clashes with the stock ADMIN once it is upper-cased.
    QTest::newRow("duplicate") << "admin" << "rbtnAdmin" << "Error" << 3;
}

void TestLogin::addUser()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, message);
    QFETCH(int, users);
    Workspace ws;
    startProgram(ws, "MANAGER");
    // The default password is set in the settings window before the user is added, and the new row
    // must carry its hash.
    FormAppSeting->edDefaultPassword->setText("4455");
    FormMain->MenuMengelolaUserClick();
    QVERIFY(FormUsers->isVisible());
    FormUsers->MenuTambahClick();
    QVERIFY(FormUsers->PanelUser->isVisible());
    // The name is typed key by key, so the field's upper-casing applies and the stored name is
    // expected in upper case, e.g. "o'neil" as "O'NEIL".
    QTest::keyClicks(FormUsers->edusername, name);
    if (!role.isEmpty())
        FormUsers->findChild<QRadioButton *>(role)->setChecked(true);
    FormUsers->bbtnSimpan->click();
    QCOMPARE(scalar("select count(*) from usropr").toInt(), users);
    if (message.isEmpty()) {
        QVERIFY(messages().isEmpty());
        const QString stored = name.toUpper();
        QCOMPARE(passwordOf(stored), md5("4455"));
        // Only the two successful rows reach here, with rbtnKasir and rbtnManager, so a two-way
        // choice covers them.
        QCOMPARE(scalar("select status from usropr where username=?", {stored}).toString(),
                 role == "rbtnKasir" ? QStringLiteral("KAS") : QStringLiteral("MAN"));
        QVERIFY(!FormUsers->PanelUser->isVisible());
        // The new user is left selected in the list.
        QCOMPARE(FormUsers->SelectedUser(), stored);
        // The new user logs in with the default password.
        FormMain->MenuGantiUserClick();
        KuvoTest::login(stored, "4455");
        QVERIFY(!FormLogin->isVisible());
    } else {
        // Exactly one message must appear, and the joined list is printed on failure.
        QVERIFY2(messages().size() == 1 && messages().first().startsWith(message), qPrintable(messages().join(';')));
    }
    // After each case, refused or not, integrityCheck must report "ok".
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// user selected, answer to the question, message, user still there.
void TestLogin::deleteUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept");
    // Built-in users are refused even when the answer is yes. BUDI is an added user, so for him
    // only the answer decides.
    QTest::newRow("built-in manager refused") << "MANAGER" << true << "Peringatan|Tidak bisa menghapus user sistim?" << true;
    QTest::newRow("built-in cashier refused") << "KASIR" << true << "Peringatan|Tidak bisa menghapus user sistim?" << true;
    QTest::newRow("answered no") << "BUDI" << false << "" << true;
    QTest::newRow("answered yes") << "BUDI" << true << "" << false;
}

void TestLogin::deleteUser()
{
    QFETCH(QString, user);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    Workspace ws;
    // Two extra users on top of the three stock ones give five rows, and deleting one leaves four.
    exec("insert into usropr values ('BUDI', ?, 'KAS'), ('CICI', ?, 'KAS')", {md5("1"), md5("2")});
    startProgram(ws, "MANAGER");
    FormMain->MenuMengelolaUserClick();
    selectUser(user);
    // The answer is queued before the delete asks for it.
    Dialogs::Script::answer(answer);
    FormUsers->MenuHapusClick();
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(scalar("select count(*) from usropr where username=?", {user}).toInt(), kept ? 1 : 0);
    QCOMPARE(scalar("select count(*) from usropr").toInt(), kept ? 5 : 4);
    // The user list in memory must be reloaded so its count matches the table.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), kept ? 5 : 4);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestLogin::resetTouchesOnlyThatUser()
{
    Workspace ws;
    // The name carries quotes and a tail that would make a quoted SQL condition true for every row
    // if it were pasted into the text.
    const QString crafted = "X' OR '1'='1";
    // Here the name itself is bound as a parameter, so it is stored exactly as written.
    exec("insert into usropr values ('BUDI', ?, 'KAS'), (?, ?, 'KAS')", {md5("aaa"), crafted, md5("bbb")});
    startProgram(ws, "MANAGER");
    FormMain->MenuMengelolaUserClick();
    selectUser(crafted);
    Dialogs::Script::answer(true);
    FormUsers->MenuResetClick();
    // The last recorded dialog is the confirmation, whose text must hold the name unchanged.
    const auto question = Dialogs::Script::records().last();
    QCOMPARE(question.caption, QStringLiteral("Konfirmasi"));
    QCOMPARE(question.text, "Akan me-reset password user " + crafted + "?");
    // The edit field shows the name upper-cased, while the selection keeps the stored case.
    QCOMPARE(FormUsers->edusername->text(), crafted.toUpper());
    // The reset writes the hash of 908172 to that row only, and BUDI keeps his own.
    QCOMPARE(passwordOf(crafted), md5("908172"));
    QCOMPARE(passwordOf("BUDI"), md5("aaa"));
    QCOMPARE(FormUsers->SelectedUser(), crafted);
    // Worked count: the three stock users already carry this hash and the reset row makes four,
    // while BUDI with "aaa" stays out.
    QCOMPARE(scalar("select count(*) from usropr where password=?", {md5("908172")}).toInt(), 4);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// first and second answers (invalid = cancelled), message, password changed.
void TestLogin::changePassword_data()
{
    // An invalid QVariant answers as a cancelled prompt. prompts is how many "Reset Password"
    // prompts must appear.
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("prompts");
    QTest::newRow("equal") << QVariant("rahasia") << QVariant("rahasia") << "Informasi|Password baru sudah diterapkan" << true << 2;
    QTest::newRow("different") << QVariant("rahasia") << QVariant("rahasib") << "Peringatan|Password tidak sama" << false << 2;
    // A cancelled second prompt is reported the same way as a mismatch.
    QTest::newRow("second cancelled") << QVariant("rahasia") << QVariant() << "Peringatan|Password tidak sama" << false << 2;
    // An empty first answer ends after one prompt, with no message and no change, just like a
    // cancelled one.
    QTest::newRow("empty first") << QVariant("") << QVariant("") << "" << false << 1;
    QTest::newRow("first cancelled") << QVariant() << QVariant() << "" << false << 1;
}

void TestLogin::changePassword()
{
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(QString, message);
    QFETCH(bool, changed);
    QFETCH(int, prompts);
    Workspace ws;
    startProgram(ws, "KASIR");
    // Dialogs recorded while starting and logging in are cleared, so only this change is counted.
    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(first);
    Dialogs::Script::answer(second);
    FormMain->MenuGantiPasswordClick();
    int asked = 0;
    // Prompts are counted by kind and caption, so the closing message is not counted.
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == "password" && r.caption == "Reset Password")
            ++asked;
    QCOMPARE(asked, prompts);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Unchanged means the row still holds the hash of 908172.
    QCOMPARE(passwordOf("KASIR"), changed ? md5("rahasia") : md5("908172"));
    // The change reaches only the logged-in user.
    QCOMPARE(passwordOf("ADMIN"), md5("908172"));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestLogin::changePasswordOfDuplicatedNameKeepsNothing()
{
    // An old file whose user table has no key: two rows carry the same name. The change would
    // touch both, so it is not reported as done and neither row keeps it.
    Workspace ws;
    // These four statements rebuild the user table without a key and copy the stock rows over, so
    // a second KASIR row can be inserted.
    exec("alter table usropr rename to usropr_old");
    exec("create table usropr (username varchar(35), password varchar(32), status varchar(3))");
    exec("insert into usropr select * from usropr_old");
    exec("drop table usropr_old");
    exec("insert into usropr values ('KASIR', ?, 'KAS')", {md5("908172")});
    startProgram(ws, "KASIR");
    Dialogs::Script::answer("rahasia");
    Dialogs::Script::answer("rahasia");
    FormMain->MenuGantiPasswordClick();
    // Two rows would be touched, so the change is refused with this warning.
    QCOMPARE(messages(), QStringList{"Peringatan|User tidak dapat diverifikasi"});
    // The program goes on: the lists were reopened after the rollback.
    QCOMPARE(dmKuvo->sqUsers->RecordCount(), 4);
    // Something unrelated is committed afterwards: the refused change must not ride along.
    QVERIFY(RunAction([] { Users::Add("BUDI", "KAS"); }));
    // No row carries the refused password after the unrelated commit.
    QCOMPARE(scalar("select count(*) from usropr where password=?", {md5("rahasia")}).toInt(), 0);
    QCOMPARE(scalar("select count(*) from usropr where username='KASIR'").toInt(), 2);
    // Worked count: the three stock rows, the extra KASIR and BUDI make five.
    QCOMPARE(scalar("select count(*) from usropr").toInt(), 5);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

QTEST_MAIN(TestLogin)
#include "test_login.moc"
