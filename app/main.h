#pragma once
// The main window: menus and toolbar into every other window, the shop identity, start-up
// of the database and the login, and the confirmation and automatic backup at exit.
#include "platform/kform.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

class QVBoxLayout;

class TFormMain : public KForm
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QWidget *Panel1; // toolbar strip
    QLabel *Image1;
    QLabel *imgDefKuvo;
    QLabel *lbCompanyInfo1, *lbCompanyInfo2, *lbCompanyInfo3;

    QMenu *MenuFile, *MenuData, *MenuDana, *menuPembukuan, *MenuPerangkat, *MenuItem1;
    QAction *MenuKontak, *MenuItemArtikel, *MenuTambahStok, *MenuPenjualanBaru, *MenuGantiUser, *MenuKeluar;
    QAction *MenuStok, *MenuPerubahanStok, *MenuBukaNota, *MenuPenjualanHarian, *MenuPenjualanPeriodik,
        *MenuPerolehanPenjualan, *MenuPeringkatTerlaris, *MenuPenjualanPerPelanggan, *MenuPenjualanPerDetil,
        *MenuPengiriman;
    QAction *MenuDanaKasTambah, *MenuDanaKasKeluar, *MenuDanaBankMasuk, *MenuDanaBankKeluar, *MenuDanaRekapKasBank;
    QAction *MenuAkunPembukuan, *MenuAyatJurnal, *menuBukuHutang, *menuBukuPiutang, *MenuBukuKasBank, *menuJurnal,
        *menuBukuBesar, *menuLabaRugi, *menuNeraca;
    QAction *MenuSetingApp, *MenuBackup, *MenuRestore, *MenuKosongkanData, *MenuGantiPassword, *MenuMengelolaUser,
        *MenuBukaLaciUang;
    QAction *MenuAbout;
    QToolButton *sbtnArtikel, *sbtnArtikel1, *sbtnPenjualanBaru, *sbtnStok, *sbtnRekapHarian, *sbtnRangking,
        *sbtnJurnal, *sbtnBukuBesar, *sbtnRugiLaba, *sbtnNeraca, *sbtnGantiUser, *sbtnAbout;

    // True once the start-up reached the login (false after a schema error).
    bool StartupDone() const { return m_startupDone; }
    // Opens the database, runs the schema step and opens the login over the shown window; once.
    void StartUp();

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

public slots:
    void LoadFonts();
    void RemoveFonts();
    void FormKeyUp(int key);
    void FormResize();

    void MenuKontakClick();
    void MenuItemArtikelClick();
    void MenuTambahStokClick();
    void MenuPenjualanBaruClick();
    void MenuGantiUserClick();
    void MenuKeluarClick();
    void MenuStokClick();
    void MenuPerubahanStokClick();
    void MenuBukaNotaClick();
    void MenuPenjualanHarianClick();
    void MenuPenjualanPeriodikClick();
    void MenuPerolehanPenjualanClick();
    void MenuPeringkatTerlarisClick();
    void MenuPenjualanPerPelangganClick();
    void MenuPenjualanPerDetilClick();
    void MenuPengirimanClick();
    void MenuDanaKasTambahClick();
    void MenuDanaKasKeluarClick();
    void MenuDanaBankMasukClick();
    void MenuDanaBankKeluarClick();
    void MenuDanaRekapKasBankClick();
    void MenuAkunPembukuanClick();
    void MenuAyatJurnalClick();
    void menuBukuHutangClick();
    void menuBukuPiutangClick();
    void MenuBukuKasBankClick();
    void menuJurnalClick();
    void menuBukuBesarClick();
    void menuLabaRugiClick();
    void menuNeracaClick();
    void MenuSetingAppClick();
    void MenuBackupClick();
    void MenuRestoreClick();
    void MenuKosongkanDataClick();
    void MenuGantiPasswordClick();
    void MenuMengelolaUserClick();
    void MenuBukaLaciUangClick();
    void MenuAboutClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // The window as built, part by part.
    void buildBackground();
    void buildFileMenu();
    void buildRecapMenu();
    void buildFundMenu();
    void buildBooksMenu();
    void buildDeviceMenu();
    void buildHelpMenu();
    QWidget *buildToolbar();
    void addShopLabels(QVBoxLayout *lay);
    void paintBackground();
    QMenu *menu(const char *name, const QString &caption);
    QAction *item(QMenu *menu, const char *name, const QString &caption, void (TFormMain::*handler)(),
                  const QKeySequence &shortcut = QKeySequence());
    QToolButton *tool(const char *name, const QString &hint, void (TFormMain::*handler)(), QAction *menuItem,
                      const char *iconName);
    void placeDefaultPicture();
    bool m_shownOnce = false;
    bool m_startupTried = false;
    bool m_startupDone = false;
    QList<int> m_fontIds;
    // Key whose press reached the window itself; a press taken by a menu shortcut never does,
    // so its release does not run the command a second time.
    int m_pressedKey = 0;
};

extern TFormMain *FormMain;
