/*
 * Keeps one table of per-role settings for named windows and controls, and both applies it to live
 * widgets and answers permission questions from it. Apply walks the table and finds each top-level
 * window by object name and every child with the control's name. It then sets enabled state,
 * visibility or entry text from the role's column. Permits and Check read the same rows, skipping
 * entry rows, so a refused command and its disabled menu item come from one place. The current
 * role and user are read from the login window's fields.
 */
#include "core/roles.h"
#include "core/login.h"
#include "platform/dialogs.h"
#include "platform/named.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace Roles {

namespace {
// Short aliases keep each table row on one line.
constexpr Setting E = Setting::Enabled;
constexpr Setting S = Setting::Shown;
constexpr Setting N = Setting::Entry;

// window, control, setting, KAS, ADM, MAN. Within a window an entry row comes before the
// enabling row of the same control: the entry is chosen first.
const std::vector<Rule> kTable = {
    {"FormMain", "MenuPerangkat", E, "1", "1", "1"},
    {"FormMain", "MenuSetingApp", E, "0", "1", "1"},
    {"FormMain", "MenuBackup", E, "0", "1", "1"},
    {"FormMain", "MenuRestore", E, "0", "0", "1"},
    {"FormMain", "MenuKosongkanData", E, "0", "0", "1"},
    {"FormMain", "MenuGantiPassword", E, "1", "1", "1"},
    {"FormMain", "MenuMengelolaUser", E, "0", "0", "1"},
    {"FormMain", "MenuBukaLaciUang", E, "0", "0", "1"},
    {"FormMain", "MenuData", E, "1", "1", "1"},
    {"FormMain", "MenuStok", E, "1", "1", "1"},
    {"FormMain", "sbtnStok", E, "1", "1", "1"},
    {"FormMain", "MenuPerubahanStok", E, "0", "1", "1"},
    {"FormMain", "MenuBukaNota", E, "1", "1", "1"},
    {"FormMain", "MenuPenjualanHarian", E, "1", "1", "1"},
    {"FormMain", "sbtnRekapHarian", E, "1", "1", "1"},
    {"FormMain", "MenuPenjualanPeriodik", E, "0", "0", "1"},
    {"FormMain", "MenuPerolehanPenjualan", E, "0", "0", "1"},
    {"FormMain", "MenuPeringkatTerlaris", E, "0", "0", "1"},
    {"FormMain", "sbtnRangking", E, "0", "0", "1"},
    {"FormMain", "MenuPenjualanPerPelanggan", E, "0", "0", "1"},
    {"FormMain", "MenuPenjualanPerDetil", E, "0", "0", "1"},
    {"FormMain", "MenuKontak", E, "1", "1", "1"},
    {"FormMain", "sbtnArtikel1", E, "1", "1", "1"},
    {"FormMain", "MenuItemArtikel", E, "1", "1", "1"},
    {"FormMain", "sbtnArtikel", E, "1", "1", "1"},
    {"FormMain", "MenuTambahStok", E, "0", "1", "1"},
    {"FormMain", "MenuPenjualanBaru", E, "1", "1", "1"},
    {"FormMain", "sbtnPenjualanBaru", E, "1", "1", "1"},
    {"FormMain", "MenuDana", E, "1", "1", "1"},
    {"FormMain", "MenuDanaKasTambah", E, "1", "1", "1"},
    {"FormMain", "MenuDanaKasKeluar", E, "1", "1", "1"},
    {"FormMain", "MenuDanaBankMasuk", E, "0", "0", "1"},
    {"FormMain", "MenuDanaBankKeluar", E, "0", "0", "1"},
    {"FormMain", "MenuDanaRekapKasBank", E, "0", "1", "1"},
    {"FormMain", "menuPembukuan", E, "1", "1", "1"},
    {"FormMain", "MenuAkunPembukuan", E, "0", "1", "1"},
    {"FormMain", "MenuAyatJurnal", E, "0", "1", "1"},
    {"FormMain", "menuBukuHutang", E, "0", "0", "1"},
    {"FormMain", "menuBukuPiutang", E, "1", "1", "1"},
    {"FormMain", "MenuBukuKasBank", E, "0", "0", "1"},
    {"FormMain", "menuJurnal", E, "0", "0", "1"},
    {"FormMain", "sbtnJurnal", E, "0", "0", "1"},
    {"FormMain", "menuBukuBesar", E, "0", "0", "1"},
    {"FormMain", "sbtnBukuBesar", E, "0", "0", "1"},
    {"FormMain", "menuLabaRugi", E, "0", "0", "1"},
    {"FormMain", "sbtnRugiLaba", E, "0", "0", "1"},
    {"FormMain", "menuNeraca", E, "0", "0", "1"},
    {"FormMain", "sbtnNeraca", E, "0", "0", "1"},

    {"FormItemArtikel", "MenuData", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuTambah", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuKoreksi", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuPerbaruiStok", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuItemImpor", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuItemEkspor", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuHapus", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuSatuanUnit", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuCetak", E, "0", "1", "1"},
    {"FormItemArtikel", "MenuCetakBarcodeTerpilih", E, "1", "1", "1"},
    {"FormItemArtikel", "MenuCetakBarcodeSemua", E, "1", "1", "1"},

    {"FormItemArtikelUpdate", "bbtnSimpan", E, "0", "1", "1"},
    {"FormLaporanStock", "Panel2", S, "0", "0", "1"},
    {"FormLaporanPenjualan", "MenuBatalkanTransaksi", E, "0", "0", "1"},
    {"FormKontakUpdate", "bbtnUpdateGroupID", S, "0", "0", "1"},
    {"FormDana", "cbxdana", N, "KAS", "KAS", "SEMUA DANA"},
    {"FormDana", "cbxdana", E, "0", "0", "1"},
};

// Picks the row's column for the role. Example: for an unknown role the FormDana entry row gives
// "KAS", while every Enabled or Shown row gives "0".
const char *valueFor(const Rule &r, const QString &role)
{
    if (role == QLatin1String("KAS"))
        return r.kas;
    if (role == QLatin1String("ADM"))
        return r.adm;
    if (role == QLatin1String("MAN"))
        return r.man;
    // Nobody (or an unknown role): every command off, the narrowest entry.
    return r.setting == Setting::Entry ? r.kas : "0";
}

// Linear search over the top-level widgets by object name; the first match wins, and null comes
// back when none has the name.
QWidget *window(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void applyTo(QObject *o, Setting setting, const QString &value)
{
    // Only the exact text "1" turns a command on; any other value counts as off.
    const bool on = value == QLatin1String("1");
    // Menus are tested before the widget branch because a QMenu is also a QWidget, and its menu
    // action must be set as well.
    if (auto *m = qobject_cast<QMenu *>(o)) {
        // A menu of a menu bar is reached through its action.
        if (setting == Setting::Enabled) {
            m->setEnabled(on);
            m->menuAction()->setEnabled(on);
        } else if (setting == Setting::Shown) {
            m->menuAction()->setVisible(on);
        }
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        if (setting == Setting::Enabled)
            a->setEnabled(on);
        else if (setting == Setting::Shown)
            a->setVisible(on);
    } else if (setting == Setting::Entry) {
        // An entry row on a menu or action never reaches here. On a widget other than a combo box,
        // line edit or label, it changes nothing.
        if (auto *c = qobject_cast<QComboBox *>(o)) {
            // A text not in the list goes into an editable combo's edit field; a fixed list with
            // no match keeps its current choice.
            const int i = c->findText(value);
            if (i >= 0)
                c->setCurrentIndex(i);
            else if (c->isEditable())
                c->setEditText(value);
        } else if (auto *e = qobject_cast<QLineEdit *>(o)) {
            e->setText(value);
        } else if (auto *l = qobject_cast<QLabel *>(o)) {
            l->setText(value);
        }
    } else if (auto *w = qobject_cast<QWidget *>(o)) {
        // Any setting reaching this branch other than Enabled is Shown, since Entry rows were
        // taken by the branch above.
        if (setting == Setting::Enabled)
            w->setEnabled(on);
        else
            w->setVisible(on);
    }
}
} // namespace

const std::vector<Rule> &Table()
{
    return kTable;
}

bool IsKnown(const QString &role)
{
    return role == QLatin1String("KAS") || role == QLatin1String("ADM") || role == QLatin1String("MAN");
}

QString Current()
{
    // Empty when the login window does not exist; otherwise whatever its role label shows, which
    // Permits checks against the three known roles.
    return FormLogin ? FormLogin->lbUserAkses->text() : QString();
}

QString CurrentUser()
{
    return FormLogin ? FormLogin->edUsername->text() : QString();
}

void Apply(const QString &role)
{
    // A window or control of the table that cannot be found would stay open to every role:
    // that is reported, never skipped in silence.
    for (const Rule &r : kTable) {
        const QString windowName = QString::fromLatin1(r.window), control = QString::fromLatin1(r.control);
        // A window that cannot be found skips only this rule; the remaining rules are still
        // applied.
        QWidget *w = window(windowName);
        if (!w) {
            Named::reportUnresolved(windowName);
            continue;
        }
        // The control may be the window itself; otherwise every descendant with that name, at any
        // depth, receives the setting.
        const QList<QObject *> found = w->objectName() == control ? QList<QObject *>{w} : w->findChildren<QObject *>(control);
        if (found.isEmpty())
            Named::reportUnresolved(windowName + QLatin1Char('.') + control);
        for (QObject *o : found)
            applyTo(o, r.setting, QString::fromLatin1(valueFor(r, role)));
    }
}

// Only the first Enabled or Shown row for the pair decides; entry rows never do. Example:
// Permits("FormMain", "MenuRestore", "ADM") finds the row whose ADM value is "0" and returns
// false.
bool Permits(const QString &window, const QString &control, const QString &role)
{
    if (!IsKnown(role))
        return false;
    for (const Rule &r : kTable) {
        if (r.setting == Setting::Entry || window != QLatin1String(r.window) || control != QLatin1String(r.control))
            continue;
        return QLatin1String(valueFor(r, role)) == QLatin1String("1");
    }
    return true;
}

bool Check(const QString &window, const QString &control)
{
    // A permitted role is not enough: an empty user name also refuses, whatever the role label
    // holds.
    if (Permits(window, control, Current()) && !CurrentUser().isEmpty())
        return true;
    Dialogs::warning(QStringLiteral("Diperlukan pengaturan akses terbatas"));
    return false;
}

bool ManagerOrAdmin()
{
    const QString role = Current();
    if (role == QLatin1String("MAN") || role == QLatin1String("ADM"))
        return true;
    Dialogs::warning(QStringLiteral("Hak akses terbatas untuk user terdaftar"));
    return false;
}

} // namespace Roles
