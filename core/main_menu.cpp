/*
 * Slots behind the main menu and toolbar items of TFormMain; the exit item closes the main window.
 */
#include "core/main.h"

// Openers of the main menu and toolbar.

void TFormMain::MenuKontakClick() {}
void TFormMain::MenuItemArtikelClick() {}
void TFormMain::MenuTambahStokClick() {}
void TFormMain::MenuPenjualanBaruClick() {}
void TFormMain::MenuGantiUserClick() {}
// close() delivers a close event to the window first and closes it only if that event is accepted,
// so a closeEvent handler of TFormMain can keep it open.
void TFormMain::MenuKeluarClick() { close(); }
void TFormMain::MenuStokClick() {}
void TFormMain::MenuPerubahanStokClick() {}
void TFormMain::MenuBukaNotaClick() {}
void TFormMain::MenuPenjualanHarianClick() {}
void TFormMain::MenuPenjualanPeriodikClick() {}
void TFormMain::MenuPerolehanPenjualanClick() {}
void TFormMain::MenuPeringkatTerlarisClick() {}
void TFormMain::MenuPenjualanPerPelangganClick() {}
void TFormMain::MenuPenjualanPerDetilClick() {}
void TFormMain::MenuPengirimanClick() {}
void TFormMain::MenuDanaKasTambahClick() {}
void TFormMain::MenuDanaKasKeluarClick() {}
void TFormMain::MenuDanaBankMasukClick() {}
void TFormMain::MenuDanaBankKeluarClick() {}
void TFormMain::MenuDanaRekapKasBankClick() {}
void TFormMain::MenuAkunPembukuanClick() {}
void TFormMain::MenuAyatJurnalClick() {}
void TFormMain::menuBukuHutangClick() {}
void TFormMain::menuBukuPiutangClick() {}
void TFormMain::MenuBukuKasBankClick() {}
void TFormMain::menuJurnalClick() {}
void TFormMain::menuBukuBesarClick() {}
void TFormMain::menuLabaRugiClick() {}
void TFormMain::menuNeracaClick() {}
void TFormMain::MenuSetingAppClick() {}
void TFormMain::MenuBackupClick() {}
void TFormMain::MenuRestoreClick() {}
void TFormMain::MenuKosongkanDataClick() {}
void TFormMain::MenuGantiPasswordClick() {}
void TFormMain::MenuMengelolaUserClick() {}
void TFormMain::MenuBukaLaciUangClick() {}
void TFormMain::MenuAboutClick() {}
