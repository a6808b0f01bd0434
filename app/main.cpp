/*
 * The main window: a menu bar, a toolbar whose buttons share handler and icon with menu items,
 * three shop labels, and a background that is either a chosen picture or a painted gradient with a
 * drawn emblem. The constructor builds these in a fixed order, menus before the toolbar because
 * each button puts its icon onto an existing menu item. FormShow applies the settings window's
 * choices on the first show only, and StartUp opens the database once, then shows the login. F9,
 * F4 and F10 act on key release through the menu's own actions. FormClose hides the other windows,
 * closes the tables, removes the loaded fonts, optionally backs up the database, disconnects and
 * quits.
 */
#include "app/main.h"
#include "core/appseting.h"
#include "core/backup.h"
#include "core/datamodule.h"
#include "core/dbstart.h"
#include "core/global.h"
#include "core/login.h"
#include "core/roles.h"
#include "core/schema.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

// The single main window, assigned by CreateForms and reset to null by DestroyForms.
TFormMain *FormMain = nullptr;

namespace {
// Rounding of the placement rules: nearest integer, halves to even.
int roundHalfEven(double v)
{
    // std::nearbyint follows the current floating-point rounding mode, which by default is
    // round-to-nearest-even: 2.5 gives 2, 3.5 gives 4, 250.0 stays 250.
    return int(std::nearbyint(v));
}

// The shop's emblem shown when no background picture is chosen: a shopping bag and the name.
QPixmap defaultPicture()
{
    // A transparent 320 by 128 pixmap; only the rounded card inset 6 pixels on every side (308 by
    // 116, alpha 235) is filled, so the corners show what lies behind.
    QPixmap pm(320, 128);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(6, 6, 308, 116), 20, 20);

    // The bag: a body, its fold and two handles.
    const QColor green(0x2e, 0x7d, 0x32);
    p.setBrush(green);
    p.drawRoundedRect(QRectF(26, 46, 64, 60), 8, 8);
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawRect(QRectF(26, 46, 64, 12));
    QPen handle(green, 6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(handle);
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the 36 by 40
    // ellipse, ending at its centre height y=44, just above the bag's top at y=46.
    p.drawArc(QRectF(40, 24, 36, 40), 0, 180 * 16);
    // A white check mark over the body, drawn after the handle with its own 4-pixel pen so it sits
    // on top.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 80), QPointF(54, 90));
    p.drawLine(QPointF(54, 90), QPointF(72, 70));

    // The program's name at 46 pixels bold, then two 15-pixel lines under it; all text starts at
    // x=106 or later, right of the bag, which ends at x=90.
    QFont f = p.font();
    f.setPixelSize(46);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1b, 0x3a, 0x2b));
    p.drawText(QRectF(106, 20, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kuvo"));
    f.setPixelSize(15);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x44, 0x55, 0x4c));
    p.drawText(QRectF(108, 74, 200, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kasir \u00b7 Stok \u00b7 Pembukuan"));
    p.drawText(QRectF(108, 94, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("versi 23.6"));
    return pm;
}

// The window's own background when no picture is chosen: deep enough that the shop's name in
// the default (white) label colour reads well on it.
void paintDefaultBackground(QWidget *w)
{
    // The gradient runs top to bottom in object coordinates (0,0 to 0,1), so it stretches with the
    // widget on every resize without being rebuilt.
    QPalette pal = w->palette();
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x4a));
    g.setColorAt(1, QColor(0x10, 0x2a, 0x33));
    pal.setBrush(QPalette::Window, QBrush(g));
    // Children that set no palette of their own inherit this white text; the shop labels rely on
    // it unless a custom colour is chosen.
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

// Adds a named action to the menu and connects it to a member handler of this window; a shortcut
// is set only when one is given, so an empty sequence leaves the action without one.
QAction *TFormMain::item(QMenu *menu, const char *name, const QString &caption, void (TFormMain::*handler)(),
                         const QKeySequence &shortcut)
{
    auto *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

// Toolbar buttons and their menu items share one picture of the icon theme, by the
// freedesktop name that means the command.
QToolButton *TFormMain::tool(const char *name, const QString &hint, void (TFormMain::*handler)(), QAction *menuItem,
                             const char *iconName)
{
    // Buttons are children of Panel1, so buildToolbar must create the panel before its first call
    // here.
    auto *b = new QToolButton(Panel1);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setText(hint);
    // When the icon theme has no picture for the name, the style's generic file icon is used, and
    // the menu item receives that same fallback.
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName), style()->standardIcon(QStyle::SP_FileIcon));
    b->setIcon(icon);
    // A null menu item is allowed: the button still gets its icon and handler, and no menu entry
    // changes.
    if (menuItem)
        menuItem->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    // 48 pixels fill the 52-pixel panel exactly inside its 2-pixel margins above and below.
    b->setFixedSize(48, 48);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
}

// Order of construction matters: the background labels come first so they stack beneath every
// later child, the menus precede the toolbar because tool() copies icons onto their items, and
// paintBackground needs the menu bar and panel to exist.
TFormMain::TFormMain(QWidget *parent)
    : KForm(QStringLiteral("FormMain"), parent)
{
    setWindowTitle(QStringLiteral("Kuvo 23.6"));
    resize(800, 500);
    setFocusPolicy(Qt::StrongFocus);
    buildBackground();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    lay->setMenuBar(MainMenu1);
    buildFileMenu();
    buildRecapMenu();
    buildFundMenu();
    buildBooksMenu();
    buildDeviceMenu();
    buildHelpMenu();
    lay->addWidget(buildToolbar());
    addShopLabels(lay);
    paintBackground();

    // FormCreate
    Image1->setGeometry(0, 0, width(), height());
    // Image1 is kept out of the layout, so its geometry is set by hand here and again in
    // FormResize; lowering it keeps the picture beneath every sibling.
    Image1->lower();
    // Fonts are registered while the window is built and removed in FormClose through the ids kept
    // here.
    LoadFonts();
}

// Neither label joins the layout: Image1 is sized to the whole window, while imgDefKuvo keeps its
// pixmap's size and is moved by placeDefaultPicture.
void TFormMain::buildBackground()
{
    // Background picture area, under everything else.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created right after Image1 and before every other child, so it stacks above the picture and
    // below the menu, toolbar and labels.
    imgDefKuvo = new QLabel(this);
    imgDefKuvo->setObjectName(QStringLiteral("imgDefKuvo"));
    imgDefKuvo->setPixmap(defaultPicture());
    imgDefKuvo->adjustSize();
}

// The menu and its menu-bar action get distinct object names, the action's with the suffix Action,
// so each can be found by name without clashing.
QMenu *TFormMain::menu(const char *name, const QString &caption)
{
    auto *m = MainMenu1->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    return m;
}

void TFormMain::buildFileMenu()
{
    MenuFile = menu("MenuFile", QStringLiteral("&File"));
    MenuKontak = item(MenuFile, "MenuKontak", QStringLiteral("Kontak"), &TFormMain::MenuKontakClick);
    MenuItemArtikel = item(MenuFile, "MenuItemArtikel", QStringLiteral("Item &Artikel"), &TFormMain::MenuItemArtikelClick);
    MenuTambahStok = item(MenuFile, "MenuTambahStok", QStringLiteral("Perbarui &Stok"), &TFormMain::MenuTambahStokClick);
    MenuFile->addSeparator();
    // F9 here, F4 below and F10 in the recap menu are also mapped by FormKeyUp, which triggers
    // these same actions on release.
    MenuPenjualanBaru = item(MenuFile, "MenuPenjualanBaru", QStringLiteral("&Penjualan Baru"), &TFormMain::MenuPenjualanBaruClick,
                             QKeySequence(Qt::Key_F9));
    MenuFile->addSeparator();
    MenuGantiUser = item(MenuFile, "MenuGantiUser", QStringLiteral("Ganti &User"), &TFormMain::MenuGantiUserClick,
                         QKeySequence(Qt::Key_F4));
    MenuFile->addSeparator();
    MenuKeluar = item(MenuFile, "MenuKeluar", QStringLiteral("&Keluar"), &TFormMain::MenuKeluarClick);
}

void TFormMain::buildRecapMenu()
{
    MenuData = menu("MenuData", QStringLiteral("&Rekapitulasi"));
    MenuStok = item(MenuData, "MenuStok", QStringLiteral("&Stok Terkini"), &TFormMain::MenuStokClick, QKeySequence(Qt::Key_F10));
    MenuPerubahanStok = item(MenuData, "MenuPerubahanStok", QStringLiteral("&Perubahan (Tambahan) Stok"), &TFormMain::MenuPerubahanStokClick);
    MenuData->addSeparator();
    MenuBukaNota = item(MenuData, "MenuBukaNota", QStringLiteral("Buka &Nota"), &TFormMain::MenuBukaNotaClick);
    MenuPenjualanHarian = item(MenuData, "MenuPenjualanHarian", QStringLiteral("Penjualan &Harian"), &TFormMain::MenuPenjualanHarianClick);
    MenuPenjualanPeriodik = item(MenuData, "MenuPenjualanPeriodik", QStringLiteral("&Penjualan Periodik"), &TFormMain::MenuPenjualanPeriodikClick);
    MenuPerolehanPenjualan = item(MenuData, "MenuPerolehanPenjualan", QStringLiteral("Per&olehan Penjualan"), &TFormMain::MenuPerolehanPenjualanClick);
    MenuData->addSeparator();
    MenuPeringkatTerlaris = item(MenuData, "MenuPeringkatTerlaris", QStringLiteral("Peringkat &Terlaris"), &TFormMain::MenuPeringkatTerlarisClick);
    MenuData->addSeparator();
    MenuPenjualanPerPelanggan = item(MenuData, "MenuPenjualanPerPelanggan", QStringLiteral("Riwayat Penjualan (Pelanggan)"),
                                     &TFormMain::MenuPenjualanPerPelangganClick);
    MenuPenjualanPerDetil = item(MenuData, "MenuPenjualanPerDetil", QStringLiteral("Riwayat Penjualan (Detil)"),
                                 &TFormMain::MenuPenjualanPerDetilClick);
    MenuPengiriman = item(MenuData, "MenuPengiriman", QStringLiteral("Pengiriman"), &TFormMain::MenuPengirimanClick);
}

void TFormMain::buildFundMenu()
{
    MenuDana = menu("MenuDana", QStringLiteral("Dana"));
    MenuDanaKasTambah = item(MenuDana, "MenuDanaKasTambah", QStringLiteral("Tambah Kas"), &TFormMain::MenuDanaKasTambahClick);
    MenuDanaKasKeluar = item(MenuDana, "MenuDanaKasKeluar", QStringLiteral("Pengeluaran Kas"), &TFormMain::MenuDanaKasKeluarClick);
    MenuDanaBankMasuk = item(MenuDana, "MenuDanaBankMasuk", QStringLiteral("Tambah Dana Bank"), &TFormMain::MenuDanaBankMasukClick);
    MenuDanaBankKeluar = item(MenuDana, "MenuDanaBankKeluar", QStringLiteral("Pengeluaran Dana Bank"), &TFormMain::MenuDanaBankKeluarClick);
    MenuDana->addSeparator();
    MenuDanaRekapKasBank = item(MenuDana, "MenuDanaRekapKasBank", QStringLiteral("Laporan Kas/Bank"), &TFormMain::MenuDanaRekapKasBankClick);
}

// Four items of this menu are handed to toolbar buttons, so this must run before buildToolbar.
void TFormMain::buildBooksMenu()
{
    menuPembukuan = menu("menuPembukuan", QStringLiteral("Pembukuan"));
    MenuAkunPembukuan = item(menuPembukuan, "MenuAkunPembukuan", QStringLiteral("Akun"), &TFormMain::MenuAkunPembukuanClick);
    MenuAyatJurnal = item(menuPembukuan, "MenuAyatJurnal", QStringLiteral("Ayat Jurnal"), &TFormMain::MenuAyatJurnalClick);
    menuPembukuan->addSeparator();
    menuBukuHutang = item(menuPembukuan, "menuBukuHutang", QStringLiteral("Buku Hutang"), &TFormMain::menuBukuHutangClick);
    menuBukuPiutang = item(menuPembukuan, "menuBukuPiutang", QStringLiteral("Buku Piutang"), &TFormMain::menuBukuPiutangClick);
    MenuBukuKasBank = item(menuPembukuan, "MenuBukuKasBank", QStringLiteral("Buku Kas Bank"), &TFormMain::MenuBukuKasBankClick);
    menuPembukuan->addSeparator();
    menuJurnal = item(menuPembukuan, "menuJurnal", QStringLiteral("Jurnal"), &TFormMain::menuJurnalClick);
    menuBukuBesar = item(menuPembukuan, "menuBukuBesar", QStringLiteral("Buku Besar"), &TFormMain::menuBukuBesarClick);
    menuLabaRugi = item(menuPembukuan, "menuLabaRugi", QStringLiteral("Laporan Laba Rugi"), &TFormMain::menuLabaRugiClick);
    menuNeraca = item(menuPembukuan, "menuNeraca", QStringLiteral("Neraca"), &TFormMain::menuNeracaClick);
}

void TFormMain::buildDeviceMenu()
{
    MenuPerangkat = menu("MenuPerangkat", QStringLiteral("&Perangkat"));
    MenuSetingApp = item(MenuPerangkat, "MenuSetingApp", QStringLiteral("&Seting Aplikasi"), &TFormMain::MenuSetingAppClick);
    MenuPerangkat->addSeparator();
    MenuBackup = item(MenuPerangkat, "MenuBackup", QStringLiteral("&Backup Data"), &TFormMain::MenuBackupClick);
    MenuRestore = item(MenuPerangkat, "MenuRestore", QStringLiteral("&Restore Data"), &TFormMain::MenuRestoreClick);
    MenuKosongkanData = item(MenuPerangkat, "MenuKosongkanData", QStringLiteral("&Kosongkan Data"), &TFormMain::MenuKosongkanDataClick);
    MenuPerangkat->addSeparator();
    MenuGantiPassword = item(MenuPerangkat, "MenuGantiPassword", QStringLiteral("&Ganti Password"), &TFormMain::MenuGantiPasswordClick);
    MenuMengelolaUser = item(MenuPerangkat, "MenuMengelolaUser", QStringLiteral("Mengelola &User"), &TFormMain::MenuMengelolaUserClick);
    MenuPerangkat->addSeparator();
    MenuBukaLaciUang = item(MenuPerangkat, "MenuBukaLaciUang", QStringLiteral("Buka Laci Uang"), &TFormMain::MenuBukaLaciUangClick);
}

void TFormMain::buildHelpMenu()
{
    MenuItem1 = menu("MenuItem1", QStringLiteral("&Bantuan"));
    MenuAbout = item(MenuItem1, "MenuAbout", QStringLiteral("Tentang &Kuvo"), &TFormMain::MenuAboutClick);
}

// The panel is fixed at 52 pixels high; sunken vertical lines separate the button groups, and the
// final stretch keeps the buttons packed to the left.
QWidget *TFormMain::buildToolbar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(52);
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    // Each call appends a new separator at the bar's current end, so its position depends only on
    // where it is called among the addWidget calls.
    auto bevel = [this, bar] {
        auto *f = new QFrame(Panel1);
        f->setFrameShape(QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        bar->addWidget(f);
    };
    // Each button reuses the handler of a menu item and gives that item its icon; these items must
    // already exist, or the menu entry simply stays without an icon.
    sbtnArtikel = tool("sbtnArtikel", QStringLiteral("Item Artikel"), &TFormMain::MenuItemArtikelClick, MenuItemArtikel, "package-x-generic");
    sbtnArtikel1 = tool("sbtnArtikel1", QStringLiteral("Kontak"), &TFormMain::MenuKontakClick, MenuKontak, "x-office-address-book");
    sbtnPenjualanBaru = tool("sbtnPenjualanBaru", QStringLiteral("Penjualan Baru"), &TFormMain::MenuPenjualanBaruClick, MenuPenjualanBaru, "document-new");
    sbtnStok = tool("sbtnStok", QStringLiteral("Stok Terkini"), &TFormMain::MenuStokClick, MenuStok, "x-office-spreadsheet");
    sbtnRekapHarian = tool("sbtnRekapHarian", QStringLiteral("Penjualan Harian"), &TFormMain::MenuPenjualanHarianClick, MenuPenjualanHarian, "x-office-calendar");
    sbtnRangking = tool("sbtnRangking", QStringLiteral("Peringkat Terlaris"), &TFormMain::MenuPeringkatTerlarisClick, MenuPeringkatTerlaris, "emblem-favorite");
    sbtnJurnal = tool("sbtnJurnal", QStringLiteral("Jurnal Pembukuan"), &TFormMain::menuJurnalClick, menuJurnal, "x-office-document");
    sbtnBukuBesar = tool("sbtnBukuBesar", QStringLiteral("Buku Besar"), &TFormMain::menuBukuBesarClick, menuBukuBesar, "applications-office");
    sbtnRugiLaba = tool("sbtnRugiLaba", QStringLiteral("Rugi Laba"), &TFormMain::menuLabaRugiClick, menuLabaRugi, "x-office-presentation");
    sbtnNeraca = tool("sbtnNeraca", QStringLiteral("Neraca"), &TFormMain::menuNeracaClick, menuNeraca, "accessories-calculator");
    sbtnGantiUser = tool("sbtnGantiUser", QStringLiteral("Ganti User"), &TFormMain::MenuGantiUserClick, MenuGantiUser, "system-users");
    sbtnAbout = tool("sbtnAbout", QStringLiteral("Tentang Kuvo"), &TFormMain::MenuAboutClick, MenuAbout, "help-browser");
    bar->addWidget(sbtnArtikel);
    bar->addWidget(sbtnArtikel1);
    bevel();
    bar->addWidget(sbtnPenjualanBaru);
    bevel();
    bar->addWidget(sbtnStok);
    bar->addWidget(sbtnRekapHarian);
    bar->addWidget(sbtnRangking);
    bevel();
    bar->addWidget(sbtnJurnal);
    bar->addWidget(sbtnBukuBesar);
    bar->addWidget(sbtnRugiLaba);
    bar->addWidget(sbtnNeraca);
    bevel();
    bar->addWidget(sbtnGantiUser);
    bevel();
    bar->addWidget(sbtnAbout);
    bar->addStretch();
    return Panel1;
}

// Three centred 20-pixel labels under the toolbar; the stretch after them takes the remaining
// height, so they stay at the top. Their text and visibility are set in FormShow.
void TFormMain::addShopLabels(QVBoxLayout *lay)
{
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(20);
        l->setFont(f);
        return l;
    };
    lbCompanyInfo1 = label("lbCompanyInfo1");
    lbCompanyInfo2 = label("lbCompanyInfo2");
    lbCompanyInfo3 = label("lbCompanyInfo3");
    lay->addWidget(lbCompanyInfo1);
    lay->addWidget(lbCompanyInfo2);
    lay->addWidget(lbCompanyInfo3);
    lay->addStretch();
}

void TFormMain::paintBackground()
{
    // The menu and the toolbar keep the usual colours over the window's own background.
    paintDefaultBackground(this);
    // Only the menu bar and the toolbar panel get the usual palette; the shop labels keep the
    // window's white text.
    for (QWidget *w : {static_cast<QWidget *>(MainMenu1), Panel1}) {
        QPalette usual = QApplication::palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
            usual.setBrush(role, usual.brush(role)); // set, not inherited from the window
        w->setPalette(usual);
        // Without auto-fill the bars would stay transparent and show the gradient through the
        // explicit palette.
        w->setAutoFillBackground(true);
    }
}

// Looks for each font beside the program; a missing file is skipped without a message, and only
// non-negative ids from successful registrations are kept, so RemoveFonts never receives a failed
// id.
void TFormMain::LoadFonts()
{
    for (const char *name : {"ean-13.ttf", "Monoid-Regular.ttf"}) {
        const QString path = Paths::programFile(QString::fromLatin1(name));
        if (!QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            m_fontIds << id;
    }
}

// Clearing the list makes a second call do nothing.
void TFormMain::RemoveFonts()
{
    for (int id : std::as_const(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
    m_fontIds.clear();
}

// Right edge flush with the window, vertically 20 pixels below centre; for an 800 by 500 window
// and the 320 by 128 emblem: x = 800 - 320 = 480, y = 250 - 64 + 20 = 206.
void TFormMain::placeDefaultPicture()
{
    imgDefKuvo->move(width() - imgDefKuvo->width(),
                     roundHalfEven(height() / 2.0) - roundHalfEven(imgDefKuvo->height() / 2.0) + 20);
}

// The body runs on the first call only, so later shows keep the title, placement, background and
// labels as first set even if the settings changed. It reads the settings window's widgets as they
// stand, so their values must be loaded before the first show.
void TFormMain::FormShow()
{
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    TFormAppSeting *s = FormAppSeting;

    // 1. Title
    setWindowTitle(QStringLiteral("Kuvo 23.6 - ") + s->edCompanyName->text() + QLatin1Char(' ')
                   + s->edCompanyAddress->text() + QLatin1Char(' ') + s->edCompanyInfo3->text());

    // 2. Placement
    const QSize screen = Paths::screenSize();
    // The first checked of block view, full screen and centre wins, in that order. Block view and
    // full screen leave 16 pixels of width, full screen also 64 of height. With none checked, the
    // window goes to a fifth of the screen: 1920 by 1080 gives (384, 216).
    if (s->cbxBlokView->isChecked()) {
        move(0, 0);
        resize(screen.width() - 16, 170);
    } else if (s->cbxFullScreen->isChecked()) {
        move(0, 0);
        resize(screen.width() - 16, screen.height() - 64);
    } else if (s->cbxCenterScreen->isChecked()) {
        // Uses the current size, 800 by 500 from the constructor unless changed: on 1920 by 1080
        // that is ((1920-800)/2, (1080-500)/2) = (560, 290), with integer division.
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    } else {
        move(roundHalfEven(screen.width() / 5.0), roundHalfEven(screen.height() / 5.0));
    }

    // 3. Background; a picture that exists but cannot be read falls back to the default one.
    const QString img = s->edImgApp->text();
    // A chosen path hides the emblem first; a path to a file that does not exist leaves the emblem
    // hidden and no picture set, so only the gradient shows.
    if (!img.isEmpty()) {
        imgDefKuvo->hide();
        if (QFileInfo::exists(img)) {
            QPixmap pm;
            if (pm.load(img))
                Image1->setPixmap(pm);
            else
                imgDefKuvo->show();
        }
    } else {
        imgDefKuvo->show();
        // In block view the emblem is placed again for the 170-pixel height set above.
        if (s->cbxBlokView->isChecked())
            placeDefaultPicture();
    }

    // 4. Item order of the item list
    if (s->cmbUrutanData->currentIndex() == 0) {
        FormItemArtikel->edUrut->setText(QStringLiteral("goodsid"));
        if (auto *a = FormItemArtikel->findChild<QAction *>(QStringLiteral("MenuUrutKode")))
            a->setChecked(true);
        if (auto *a = FormItemArtikel->findChild<QAction *>(QStringLiteral("MenuUrutNama")))
            a->setChecked(false);
    } else {
        FormItemArtikel->edUrut->setText(QStringLiteral("description"));
        if (auto *a = FormItemArtikel->findChild<QAction *>(QStringLiteral("MenuUrutKode")))
            a->setChecked(false);
        if (auto *a = FormItemArtikel->findChild<QAction *>(QStringLiteral("MenuUrutNama")))
            a->setChecked(true);
    }

    // 5. Shop labels
    if (s->cbxCompanyInfo->isChecked()) {
        lbCompanyInfo1->setText(s->edCompanyName->text());
        lbCompanyInfo2->setText(s->edCompanyAddress->text());
        lbCompanyInfo3->setText(s->edCompanyInfo3->text());
        for (QLabel *l : {lbCompanyInfo1, lbCompanyInfo2, lbCompanyInfo3}) {
            l->show();
            // The custom colour is set per label over the inherited white; without the colour
            // option the labels keep the palette they already had.
            if (s->cbxColorCompanyInfo->isChecked()) {
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, s->companyInfoColor());
                l->setPalette(p);
            }
        }
    } else {
        lbCompanyInfo1->hide();
        lbCompanyInfo2->hide();
        lbCompanyInfo3->hide();
    }

    // Nothing is usable until a login, also when the start-up stops before it.
    Roles::Apply(QString());
}

// Tried once even when it fails: after an error m_startupDone stays false, no login is shown, and
// every later call returns at once.
void TFormMain::StartUp()
{
    if (m_startupTried)
        return;
    m_startupTried = true;
    // 6.-8. Database, schema step, shared lists; an error stops the start-up before the login.
    const bool ok = RunAction([] {
        // The path is set before opening so the data module and DbStart use the same file;
        // connecting, upgrading the schema and opening the tables are passed in that order, so
        // tables open only on an upgraded schema.
        dmKuvo->DatabaseName = Paths::workFile(QStringLiteral("kuvo.sdb"));
        // A file that cannot serve is named with what is wrong and what to do, before its own message.
        DbStart::Open(dmKuvo->db(), dmKuvo->DatabaseName, [] {
            dmKuvo->Connect();
            Schema::Upgrade(dmKuvo);
            dmKuvo->OpenTable();
        });
    });
    if (!ok)
        return;
    // Marked done before the login, so it records the database step alone, not whether anyone
    // logged in.
    m_startupDone = true;
    // 9. Login
    FormLogin->ShowModal();
}

void TFormMain::keyPressEvent(QKeyEvent *e)
{
    // Remembers the key of the last real press; auto-repeats of a held key neither overwrite it
    // nor trigger anything.
    if (!e->isAutoRepeat())
        m_pressedKey = e->key();
    KForm::keyPressEvent(e);
}

void TFormMain::keyReleaseEvent(QKeyEvent *e)
{
    // A release acts only for the key pressed last, and once: press F9, press F4, release F9 does
    // nothing; releasing F4 then switches user. Clearing the key stops a repeated release from
    // firing again.
    if (!e->isAutoRepeat() && e->key() == m_pressedKey) {
        m_pressedKey = 0;
        FormKeyUp(e->key());
    }
    KForm::keyReleaseEvent(e);
}

void TFormMain::FormKeyUp(int key)
{
    QAction *a = nullptr;
    // Only F9, F4 and F10 map to actions; any other key is ignored, and triggering runs the same
    // handler as the menu item and toolbar button.
    switch (key) {
    case Qt::Key_F9: a = MenuPenjualanBaru; break;
    case Qt::Key_F4: a = MenuGantiUser; break;
    case Qt::Key_F10: a = MenuStok; break;
    default: break;
    }
    // A disabled item does nothing.
    if (a && a->isEnabled())
        a->trigger();
}

void TFormMain::resizeEvent(QResizeEvent *e)
{
    // Base handling first, then the picture label and the emblem follow the new size.
    KForm::resizeEvent(e);
    FormResize();
}

void TFormMain::FormResize()
{
    Image1->setGeometry(0, 0, width(), height());
    placeDefaultPicture();
}

bool TFormMain::FormCloseQuery()
{
    // Returns whether the user confirmed the question about leaving.
    return Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Akan keluar dari aplikasi?"));
}

// Steps run in a fixed order: other windows hidden, tables closed, fonts removed, the optional
// backup copied, then the connection dropped and the event loop told to quit, after which main
// runs Program::Stop.
void TFormMain::FormClose()
{
    // Leaving the program closes every window with it: nothing can be sold after the exit.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    dmKuvo->CloseTable();
    RemoveFonts();
    if (FormAppSeting->cbxAutoBackup->isChecked()) {
        // One stamp: the message names the file the copy tried to write.
        const QString name = Backup::OnCloseName(Backup::Stamp());
        // The copy goes into the current working directory, not beside the database file, under
        // the name built from the stamp.
        const QString target = QDir::current().filePath(name);
        // Made as the menu's backup is: the folder is never created and no file is replaced; the
        // reason stands on its own line.
        QString why;
        // A failed copy is only reported; the exit still disconnects and quits.
        if (!Backup::CopyNew(dmKuvo->DatabaseName, target, &why))
            Dialogs::showMessage(QStringLiteral("Gagal melakukan backup file ") + Backup::Shown(name) + QStringLiteral(" ")
                                 + QLatin1Char('\n') + why);
    }
    // Disconnected after the backup attempt, whether it succeeded or not.
    dmKuvo->Disconnect();
    QCoreApplication::quit();
}
