/*
 * Builds every window of the program as a global pointer, creating the data module dmKuvo fourth,
 * right after the sale window, and calls WireForms once all of them exist. DestroyForms deletes
 * the same globals in exactly the reverse order of creation and sets each back to null, so a
 * following CreateForms in the same process starts from empty pointers. A window added to the
 * program needs its include above, a creation line here and a deletion at the mirrored place
 * below.
 */
#include "app/forms.h"
#include "app/wiring.h"
#include "core/datamodule.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "sales/penjualan.h"
#include "inventory/itemartikelupdate.h"
#include "core/login.h"
#include "sales/bayar.h"
#include "sales/laporanpenjualan.h"
#include "sales/notatransaksi.h"
#include "sales/laporanpenjualanperiodik.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/laporanstock.h"
#include "core/appseting.h"
#include "core/users.h"
#include "sales/laporanbarangterlaris.h"
#include "inventory/laporanperubahanstok.h"
#include "sales/laporan_perolehanjual.h"
#include "accounting/dana_update.h"
#include "accounting/dana.h"
#include "inventory/printbarcode.h"
#include "core/kontak.h"
#include "core/kontakupdate.h"
#include "sales/pengiriman.h"
#include "sales/notapengiriman.h"
#include "sales/notapengiriman_update.h"
#include "accounting/acc_accountchart.h"
#include "accounting/acc_accountchartupdate.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "accounting/acc_gl.h"
#include "accounting/acc_labarugi.h"
#include "accounting/acc_balancesheet.h"
#include "accounting/acc_piutang.h"
#include "accounting/acc_hutang.h"
#include "inventory/itemartikel_import.h"
#include "accounting/acc_kasbank.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/laporan_penjualandetil.h"
#include "core/kontakkategori.h"

// The order is the program's: a window's creation handler may read windows created before it.
void CreateForms()
{
    FormMain = new TFormMain();
    FormItemArtikel = new TFormItemArtikel();
    FormPenjualan = new TFormPenjualan();
    // The data module comes after the first three windows, so their constructors run before dmKuvo
    // is assigned; every window created from here on can reach it while being built.
    dmKuvo = new TdmKuvo();
    FormItemArtikelUpdate = new TFormItemArtikelUpdate();
    FormLogin = new TFormLogin();
    FormBayar = new TFormBayar();
    FormLaporanPenjualan = new TFormLaporanPenjualan();
    FormNotaTransaksi = new TFormNotaTransaksi();
    FormLaporanPenjualanPeriodik = new TFormLaporanPenjualanPeriodik();
    FormItemArtikelUpdateStok = new TFormItemArtikelUpdateStok();
    FormLaporanStock = new TFormLaporanStock();
    FormAppSeting = new TFormAppSeting();
    FormUsers = new TFormUsers();
    FormBarangTerlaris = new TFormBarangTerlaris();
    FormLaporanPerubahanStok = new TFormLaporanPerubahanStok();
    FormLaporanPerolehanJual = new TFormLaporanPerolehanJual();
    FormDanaUpdate = new TFormDanaUpdate();
    FormDana = new TFormDana();
    FormPrintBarcode = new TFormPrintBarcode();
    FormKontak = new TFormKontak();
    FormKontakUpdate = new TFormKontakUpdate();
    FormPengiriman = new TFormPengiriman();
    FormNotaPengiriman = new TFormNotaPengiriman();
    FormPengirimanUpdate = new TFormPengirimanUpdate();
    FormDaftarAkun = new TFormDaftarAkun();
    FormDaftarAkunUpdate = new TFormDaftarAkunUpdate();
    FormAccJurnal = new TFormAccJurnal();
    FormAccJurnalUpdateAyat = new TFormAccJurnalUpdateAyat();
    FormAccGL = new TFormAccGL();
    FormAccLabaRugi = new TFormAccLabaRugi();
    FormAccBalanceSheet = new TFormAccBalanceSheet();
    FormAccPiutang = new TFormAccPiutang();
    FormAccHutang = new TFormAccHutang();
    FormItemArtikel_Import = new TFormItemArtikel_Import();
    FormAccKasBank = new TFormAccKasBank();
    FormItemArtikelUpdateUnitQty = new TFormItemArtikelUpdateUnitQty();
    FormRiwayatPenjualan = new TFormRiwayatPenjualan();
    FormRiwayatPenjualanDetil = new TFormRiwayatPenjualanDetil();
    FormKontakKategori = new TFormKontakKategori();
    // Wiring runs only after the last window exists, so any window can be connected to any other
    // there regardless of creation order.
    WireForms();
}

// Mirrors CreateForms from its end: the last window made is the first deleted, and each pointer is
// nulled right after its delete so none is left pointing at a destroyed window.
void DestroyForms()
{
    delete FormKontakKategori;
    FormKontakKategori = nullptr;
    delete FormRiwayatPenjualanDetil;
    FormRiwayatPenjualanDetil = nullptr;
    delete FormRiwayatPenjualan;
    FormRiwayatPenjualan = nullptr;
    delete FormItemArtikelUpdateUnitQty;
    FormItemArtikelUpdateUnitQty = nullptr;
    delete FormAccKasBank;
    FormAccKasBank = nullptr;
    delete FormItemArtikel_Import;
    FormItemArtikel_Import = nullptr;
    delete FormAccHutang;
    FormAccHutang = nullptr;
    delete FormAccPiutang;
    FormAccPiutang = nullptr;
    delete FormAccBalanceSheet;
    FormAccBalanceSheet = nullptr;
    delete FormAccLabaRugi;
    FormAccLabaRugi = nullptr;
    delete FormAccGL;
    FormAccGL = nullptr;
    delete FormAccJurnalUpdateAyat;
    FormAccJurnalUpdateAyat = nullptr;
    delete FormAccJurnal;
    FormAccJurnal = nullptr;
    delete FormDaftarAkunUpdate;
    FormDaftarAkunUpdate = nullptr;
    delete FormDaftarAkun;
    FormDaftarAkun = nullptr;
    delete FormPengirimanUpdate;
    FormPengirimanUpdate = nullptr;
    delete FormNotaPengiriman;
    FormNotaPengiriman = nullptr;
    delete FormPengiriman;
    FormPengiriman = nullptr;
    delete FormKontakUpdate;
    FormKontakUpdate = nullptr;
    delete FormKontak;
    FormKontak = nullptr;
    delete FormPrintBarcode;
    FormPrintBarcode = nullptr;
    delete FormDana;
    FormDana = nullptr;
    delete FormDanaUpdate;
    FormDanaUpdate = nullptr;
    delete FormLaporanPerolehanJual;
    FormLaporanPerolehanJual = nullptr;
    delete FormLaporanPerubahanStok;
    FormLaporanPerubahanStok = nullptr;
    delete FormBarangTerlaris;
    FormBarangTerlaris = nullptr;
    delete FormUsers;
    FormUsers = nullptr;
    delete FormAppSeting;
    FormAppSeting = nullptr;
    delete FormLaporanStock;
    FormLaporanStock = nullptr;
    delete FormItemArtikelUpdateStok;
    FormItemArtikelUpdateStok = nullptr;
    delete FormLaporanPenjualanPeriodik;
    FormLaporanPenjualanPeriodik = nullptr;
    delete FormNotaTransaksi;
    FormNotaTransaksi = nullptr;
    delete FormLaporanPenjualan;
    FormLaporanPenjualan = nullptr;
    delete FormBayar;
    FormBayar = nullptr;
    delete FormLogin;
    FormLogin = nullptr;
    delete FormItemArtikelUpdate;
    FormItemArtikelUpdate = nullptr;
    // The data module is deleted at its mirrored position: after every window created later than
    // it and before the three created ahead of it.
    delete dmKuvo;
    dmKuvo = nullptr;
    delete FormPenjualan;
    FormPenjualan = nullptr;
    delete FormItemArtikel;
    FormItemArtikel = nullptr;
    // The main window, created first, is deleted last.
    delete FormMain;
    FormMain = nullptr;
}
