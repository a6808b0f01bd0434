/*
 * Handlers behind the main window's menu items and toolbar buttons. Most first ask the role table,
 * under the window name and the action's object name, whether the current user may run the
 * command, and do nothing when refused. Most then show one of the program's global windows. The
 * contact and item lists open in list mode and are refused while the sales window is open, just as
 * the sales window is refused while either list is open. The fund entries prefill the entry window
 * by control name. Backup, restore, clearing and password changes run inside RunAction and report
 * their outcome in a dialog.
 */
#include "app/main.h"
#include "core/appseting.h"
#include "core/backup.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/login.h"
#include "core/roles.h"
#include "core/users.h"
#include "accounting/acc_accountchart.h"
#include "accounting/acc_balancesheet.h"
#include "accounting/acc_gl.h"
#include "accounting/acc_hutang.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "accounting/acc_kasbank.h"
#include "accounting/acc_labarugi.h"
#include "accounting/acc_piutang.h"
#include "accounting/dana.h"
#include "accounting/dana_update.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/laporanperubahanstok.h"
#include "inventory/laporanstock.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/laporan_perolehanjual.h"
#include "sales/laporanbarangterlaris.h"
#include "sales/laporanpenjualan.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/notatransaksi.h"
#include "sales/penjualan.h"
#include "sales/pengiriman.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

// Openers of the main menu and toolbar. Target windows are reached by the names of their
// controls, so an opener works whatever widget kind the window's owner chose for them.

namespace {

// Window name that every command in this file is looked up under in the role table.
const QString kMain = QStringLiteral("FormMain");

// The command is open to the current user (the table of roles), else refused.
bool allowed(QAction *command)
{
    // The key is the action's objectName, not its caption, so renaming an action's object changes
    // which role entry it is checked against.
    return Roles::Check(kMain, command->objectName());
}

void setText(QWidget *form, const char *name, const QString &text)
{
    Named::setText(form, QString::fromLatin1(name), text);
}

void setEnabled(QWidget *form, const char *name, bool on)
{
    // findChild searches the whole tree and takes the first match; when no child has the name,
    // every cast below fails and nothing changes.
    QObject *o = form->findChild<QObject *>(QString::fromLatin1(name));
    // QMenu is tested before QWidget because a QMenu is also a QWidget; disabling its menuAction
    // as well greys the entry that opens it, not only the popup.
    if (auto *m = qobject_cast<QMenu *>(o)) {
        m->setEnabled(on);
        m->menuAction()->setEnabled(on);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        // A QAction is not a QWidget, so it needs its own branch.
        a->setEnabled(on);
    } else if (auto *w = qobject_cast<QWidget *>(o)) {
        w->setEnabled(on);
    }
}

// The sales window and the two lists are never open together.
bool salesShowing()
{
    // Returns true only when the caller must stop: the sales window is showing, has been raised
    // and the user has been warned.
    if (!FormPenjualan->Showing())
        return false;
    Dialogs::warning(QStringLiteral("Silahkan selesaikan transaksi penjualan terlebih dahulu!"));
    FormPenjualan->BringToFront();
    return true;
}

void showListMode(KForm *list)
{
    // Both children are set before Show, so the list appears with its pick command greyed and its
    // data menu usable.
    setEnabled(list, "MenuPilih", false);
    setEnabled(list, "MenuData", true);
    list->Show();
}

// Role check, then show: the whole body of the one-line handlers below.
void open(QAction *command, KForm *target)
{
    if (allowed(command))
        target->Show();
}

void openFund(QAction *command, const QString &danaName, const QString &type)
{
    // With the command refused, a fund entry that is already open is left untouched.
    if (!allowed(command))
        return;
    // A running entry is closed first; when it refuses to close, it keeps what it holds.
    if (FormDanaUpdate->Showing() && !FormDanaUpdate->Close())
        return;
    // The window's heading is the action's caption, so the menu text and the entry's title match.
    setText(FormDanaUpdate, "lblJudul", command->text());
    // For example, MenuDanaBankMasuk gives eddananame "BANK MASUK" and edttype "BANK".
    setText(FormDanaUpdate, "eddananame", danaName);
    setText(FormDanaUpdate, "edttype", type);
    // The contact fields are emptied on each opening, so a contact chosen in an earlier entry does
    // not carry over.
    setText(FormDanaUpdate, "edcontactid", QString());
    setText(FormDanaUpdate, "edcontactname", QString());
    FormDanaUpdate->Show();
}

} // namespace

void TFormMain::MenuKontakClick()
{
    // Because of the short-circuit, only a user who may open contacts sees the "finish the sale"
    // warning.
    if (!allowed(MenuKontak) || salesShowing())
        return;
    showListMode(FormKontak);
}

void TFormMain::MenuItemArtikelClick()
{
    if (!allowed(MenuItemArtikel) || salesShowing())
        return;
    showListMode(FormItemArtikel);
}

void TFormMain::MenuTambahStokClick()
{
    if (!allowed(MenuTambahStok))
        return;
    setText(FormItemArtikelUpdateStok, "lbcallerid", QStringLiteral("main"));
    FormItemArtikelUpdateStok->Show();
}

// The mirror of salesShowing: a sale cannot start while the item or contact list is open. The item
// list is tested first, so when both are open only the item list is raised.
void TFormMain::MenuPenjualanBaruClick()
{
    if (!allowed(MenuPenjualanBaru))
        return;
    if (FormItemArtikel->Showing()) {
        Dialogs::warning(QStringLiteral("Silahkan tutup halaman Artikel."));
        FormItemArtikel->BringToFront();
        return;
    }
    if (FormKontak->Showing()) {
        Dialogs::warning(QStringLiteral("Silahkan tutup halaman Kontak."));
        FormKontak->BringToFront();
        return;
    }
    FormPenjualan->Show();
}

void TFormMain::MenuGantiUserClick()
{
    // No role check here: any user can reach the login to switch.
    FormLogin->ShowModal();
}

void TFormMain::MenuKeluarClick()
{
    // Closes through the window's ordinary close handling rather than ending the process directly.
    close();
}

void TFormMain::MenuStokClick() { open(MenuStok, FormLaporanStock); }
void TFormMain::MenuPerubahanStokClick() { open(MenuPerubahanStok, FormLaporanPerubahanStok); }
void TFormMain::MenuBukaNotaClick() { open(MenuBukaNota, FormNotaTransaksi); }
void TFormMain::MenuPenjualanHarianClick() { open(MenuPenjualanHarian, FormLaporanPenjualan); }
void TFormMain::MenuPenjualanPeriodikClick() { open(MenuPenjualanPeriodik, FormLaporanPenjualanPeriodik); }
void TFormMain::MenuPerolehanPenjualanClick() { open(MenuPerolehanPenjualan, FormLaporanPerolehanJual); }
void TFormMain::MenuPeringkatTerlarisClick() { open(MenuPeringkatTerlaris, FormBarangTerlaris); }
void TFormMain::MenuPenjualanPerPelangganClick() { open(MenuPenjualanPerPelanggan, FormRiwayatPenjualan); }
void TFormMain::MenuPenjualanPerDetilClick() { open(MenuPenjualanPerDetil, FormRiwayatPenjualanDetil); }
void TFormMain::MenuPengirimanClick() { open(MenuPengiriman, FormPengiriman); }

void TFormMain::MenuDanaKasTambahClick()
{
    // Cash funds use type "KAS" and bank funds use "BANK"; the fund name states the direction.
    openFund(MenuDanaKasTambah, QStringLiteral("KAS MASUK"), QStringLiteral("KAS"));
}

void TFormMain::MenuDanaKasKeluarClick()
{
    openFund(MenuDanaKasKeluar, QStringLiteral("KAS KELUAR"), QStringLiteral("KAS"));
}

void TFormMain::MenuDanaBankMasukClick()
{
    openFund(MenuDanaBankMasuk, QStringLiteral("BANK MASUK"), QStringLiteral("BANK"));
}

void TFormMain::MenuDanaBankKeluarClick()
{
    openFund(MenuDanaBankKeluar, QStringLiteral("BANK KELUAR"), QStringLiteral("BANK"));
}

void TFormMain::MenuDanaRekapKasBankClick() { open(MenuDanaRekapKasBank, FormDana); }

void TFormMain::MenuAkunPembukuanClick()
{
    if (!allowed(MenuAkunPembukuan))
        return;
    // The account list gets the caller tag "MAIN" in upper case, while the stock window gets
    // "main".
    setText(FormDaftarAkun, "edCallerID", QStringLiteral("MAIN"));
    showListMode(FormDaftarAkun);
}

void TFormMain::MenuAyatJurnalClick() { open(MenuAyatJurnal, FormAccJurnalUpdateAyat); }
void TFormMain::menuBukuHutangClick() { open(menuBukuHutang, FormAccHutang); }
void TFormMain::menuBukuPiutangClick() { open(menuBukuPiutang, FormAccPiutang); }
void TFormMain::MenuBukuKasBankClick() { open(MenuBukuKasBank, FormAccKasBank); }
void TFormMain::menuJurnalClick() { open(menuJurnal, FormAccJurnal); }
void TFormMain::menuBukuBesarClick() { open(menuBukuBesar, FormAccGL); }
void TFormMain::menuLabaRugiClick() { open(menuLabaRugi, FormAccLabaRugi); }
void TFormMain::menuNeracaClick() { open(menuNeraca, FormAccBalanceSheet); }

void TFormMain::MenuSetingAppClick()
{
    if (allowed(MenuSetingApp))
        FormAppSeting->ShowModal();
}

void TFormMain::MenuBackupClick()
{
    if (!allowed(MenuBackup))
        return;
    const auto chosen =
        Dialogs::saveFile(QStringLiteral("Backup Data"), Backup::Filter(), Backup::ProposedName(Backup::Stamp()));
    if (!chosen)
        return;
    bool done = false;
    QString why;
    // If the save never runs to completion inside RunAction, done stays false and the failure
    // message is shown.
    RunAction([&] { done = Backup::Save(dmKuvo, Backup::WithBackupSuffix(*chosen), &why); });
    // The reason on its own line: a file of that name, a missing folder, a full disk.
    Dialogs::showMessage(done ? QStringLiteral("Backup telah selesai.")
                              : QStringLiteral("Gagal melakukan backup, periksa kesamaan file backup yang sudah ada..")
                                    + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
}

void TFormMain::MenuRestoreClick()
{
    if (!allowed(MenuRestore))
        return;
    const auto chosen = Dialogs::openFile(QStringLiteral("Restore Data"), Backup::Filter());
    if (!chosen)
        return;
    QString file = *chosen;
    // A name typed without the backup suffix still restores when only the suffixed file exists:
    // for a missing "data", an existing WithBackupSuffix("data") is used instead.
    if (!QFileInfo::exists(file) && QFileInfo::exists(Backup::WithBackupSuffix(file)))
        file = Backup::WithBackupSuffix(file);
    Backup::RestoreResult r;
    // When RunAction reports failure, this handler shows no restore message of its own.
    if (!RunAction([&] { r = Backup::Restore(dmKuvo, file, Backup::Stamp()); }))
        return;
    // The reason of a failed copy on its own line, as the backup's: a missing folder, a file of
    // that name, a full disk.
    const QString why = r.reason.isEmpty() ? QString() : QLatin1Char('\n') + r.reason;
    // Refused and SafetyCopyFailed each show their own dialog first; the general failure message
    // below then follows for every step except Restored.
    switch (r.step) {
    case Backup::RestoreStep::Refused:
        Dialogs::warning(r.reason);
        break;
    case Backup::RestoreStep::SafetyCopyFailed:
        // Nothing is replaced without the copy of what it replaces.
        Dialogs::showMessage(QStringLiteral("Gagal melakukan auto backup file ") + Backup::Shown(r.safetyCopy) + why);
        break;
    case Backup::RestoreStep::CopyFailed:
    case Backup::RestoreStep::Restored:
        break;
    }
    // The copy's reason is appended only for CopyFailed; the other failures have already shown
    // theirs above.
    if (r.step == Backup::RestoreStep::Restored)
        Dialogs::showMessage(QStringLiteral("Restore telah selesai."));
    else
        Dialogs::showMessage(QStringLiteral("Gagal melakukan restore data..")
                             + (r.step == Backup::RestoreStep::CopyFailed ? why : QString()));
}

void TFormMain::MenuKosongkanDataClick()
{
    if (!allowed(MenuKosongkanData))
        return;
    if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                 QStringLiteral("Seluruh data akan dihapus dan tidak dapat dikembalikan, termasuk "
                                                "daftar user/password. Akan melanjutkan proses ini?")))
        return;
    // The restart notice appears only when RunAction reports success. The users are reset with
    // Users::DefaultPassword().
    if (RunAction([] { Backup::ClearAll(dmKuvo, Users::DefaultPassword()); }))
        Dialogs::info(QStringLiteral("Database telah dikosongkan, silahkan restart aplikasi."));
}

void TFormMain::MenuGantiPasswordClick()
{
    if (!allowed(MenuGantiPassword))
        return;
    const auto first = Dialogs::password(QStringLiteral("Reset Password"),
                                         QStringLiteral("Masukkan password baru anda, password tidak boleh kosong"));
    // A cancelled or empty first entry ends the change without any message.
    if (!first || first->isEmpty())
        return;
    // A cancelled second prompt becomes an empty string. It can never equal the non-empty first
    // entry, so it shows the mismatch warning.
    const QString second = Dialogs::password(QStringLiteral("Reset Password"), QStringLiteral("Masukkan ulang password baru anda"))
                               .value_or(QString());
    if (second != *first) {
        Dialogs::warning(QStringLiteral("Password tidak sama"));
        return;
    }
    RunAction([&] {
        // The change applies to Roles::CurrentUser(), the user logged in at the moment.
        if (Users::ChangePassword(Roles::CurrentUser(), *first))
            Dialogs::info(QStringLiteral("Password baru sudah diterapkan"));
        else
            Dialogs::warning(QStringLiteral("User tidak dapat diverifikasi"));
    });
}

void TFormMain::MenuMengelolaUserClick()
{
    open(MenuMengelolaUser, FormUsers);
}

void TFormMain::MenuBukaLaciUangClick()
{
    // The drawer is opened through the sales window without checking whether that window is
    // showing.
    if (allowed(MenuBukaLaciUang))
        FormPenjualan->Buka_LaciUang();
}

void TFormMain::MenuAboutClick()
{
    // No role check: every user can see this.
    Dialogs::info(QStringLiteral("Kuvo 23.6\nMembantu pekerjaan pengelolaan toko"));
}
