// Every window as a shop sees it on a 1366 x 768 screen: each window the program creates,
// opened the way the program opens it, lies whole on the screen with its title bar; and the
// Enter that closes a message does not act a second time on the window below.
// With KUVO_SCREENSHOTS=<folder> every window (every tab of a tabbed one) is saved there as PNG.
#include "support/kuvotest.h"

#include "accounting/acc_accountchart.h"
#include "accounting/acc_gl.h"
#include "accounting/posting.h"
#include "app/main.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/kontakupdate.h"
#include "core/login.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikel_import.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/laporanperubahanstok.h"
#include "platform/paths.h"
#include "sales/bayar.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/notapengiriman.h"
#include "sales/pengiriman.h"
#include "sales/penjualan.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

const QRect kScreen(0, 0, 1366, 768);
// Title bar and borders a common desktop puts around a window's client area.
const QMargins kFrame(4, 30, 4, 4);

// Names as long as the fields allow, so clipped text shows on the pictures.
void seed()
{
    exec("insert into goods values ('A1','APEL MALANG SUPER MANIS',10000,10,'','1',0),('8991234567890','KOPI BUBUK 100G',"
         "15000,0,'','1',0),('J1','JASA PASANG',5000,0,'','0',0),('MG25','MINYAK GORENG BIMOLI 2LTR',38000,0,'','1',0)");
    exec("insert into itemaddstock values (1,'A1',2460000.5,100,7000,'','ADMIN','')");
    exec("insert into goodsunt values ('A1','DUS',12)");
    exec("insert into contacts values ('2600001','3201234567890123','KTP','BUDI SANTOSO WIJAYAKUSUMA',"
         "'CV MAJU JAYA SENTOSA ABADI','JL. MELATI 2 NO. 17, KEBAYORAN BARU','','','081234567890','','MEMBER')");
    exec("insert into transact_hdr values ('01J0000001', ?, 'KASIR', 'TUNAI', 0, 20000, '', '', 'CASH', 0)",
         {QDateTime::currentDateTime()});
    exec("insert into transact_item values ('01J0000001', 1, 'A1', 2, 10000, 10, '', '', 7000)");
    exec("insert into pengiriman values ('01K0000001', '01J0000001', ?, 'BUDI SANTOSO', 'JL. MELATI 2', '0812', '', '', '', '')",
         {QDateTime::currentDateTime()});
}

QList<KForm *> windows()
{
    QList<KForm *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<KForm *>(w))
            out << f;
    return out;
}

KForm *window(const QString &name)
{
    for (KForm *f : windows())
        if (f->objectName() == name)
            return f;
    return nullptr;
}

// The main menu's commands; leaving the program is no opener.
QStringList menuCommands()
{
    QStringList names;
    for (QAction *m : FormMain->MainMenu1->actions())
        if (m->menu())
            for (QAction *a : m->menu()->actions())
                if (!a->isSeparator() && a != FormMain->MenuKeluar)
                    names << a->objectName();
    return names;
}

// Windows no command of the main menu shows, opened by the window that opens them.
const QList<QPair<QString, std::function<void()>>> &windowOpeners()
{
    static const QList<QPair<QString, std::function<void()>>> openers = {
        {"item editor", [] { FormItemArtikel->Show(); FormItemArtikel->MenuTambahClick(); }},
        {"item units",
         [] {
             FormItemArtikel->Show();
             FormItemArtikel->DBGrid1->setCurrentIndex(FormItemArtikel->DBGrid1->model()->index(0, 0));
             FormItemArtikel->MenuSatuanUnitClick();
         }},
        {"item import", [] { FormItemArtikel->Show(); FormItemArtikel->MenuItemImporClick(); }},
        {"item list report", [] { FormItemArtikel->Show(); FormItemArtikel->MenuCetakClick(); }},
        {"contact editor", [] { FormKontak->Show(); FormKontak->MenuTambahBaruClick(); }},
        {"customer groups",
         [] {
             FormKontak->Show();
             FormKontak->MenuTambahBaruClick();
             FormKontakUpdate->bbtnUpdateGroupIDClick();
         }},
        {"shipment editor", [] { FormPengiriman->Show(); FormPengiriman->MenuTambahBaruClick(); }},
        {"delivery note", [] { FormNotaPengiriman->OpenNota(QStringLiteral("01J0000001"), 0); }},
        {"account editor", [] { FormDaftarAkun->Show(); FormDaftarAkun->MenuTambahClick(); }},
        {"payment",
         [] {
             FormAppSeting->edCustDefault->setText(QStringLiteral("2600001"));
             FormPenjualan->Show();
             FormPenjualan->setCell(1, P::colKode, QStringLiteral("A1"));
             FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
             FormPenjualan->setCell(1, P::colJml, QStringLiteral("1"));
             FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
             FormPenjualan->bbtnBayarClick();
         }},
    };
    return openers;
}

void hideAllButMain()
{
    for (KForm *f : windows())
        if (f != FormMain && f->isVisible())
            f->hide();
    // The user change logs out: the next command is opened by the manager again.
    if (!FormMain->MenuStok->isEnabled())
        login(QStringLiteral("MANAGER"));
    Dialogs::Script::reset();
}

void open(const QString &opener, const QString &name)
{
    const QString how = opener.section(QLatin1Char(':'), 0, 0);
    const QString what = opener.section(QLatin1Char(':'), 1);
    if (how == QLatin1String("menu")) {
        FormMain->findChild<QAction *>(what)->trigger();
    } else if (how == QLatin1String("by")) {
        for (const auto &[label, run] : windowOpeners())
            if (label == what)
                run();
    } else if (how == QLatin1String("shown")) {
        window(name)->Show();
    }
    QApplication::processEvents();
}

void screenshot(KForm *f)
{
    const QString folder = qEnvironmentVariable("KUVO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString base = QDir(folder).filePath(f->objectName());
    f->grab().save(base + QStringLiteral(".png"));
    // The window over the main window as they stand on the screen, with drawn title bars.
    QImage desktop(kScreen.size(), QImage::Format_RGB32);
    desktop.fill(QColor(0x55, 0x60, 0x66));
    QPainter p(&desktop);
    for (KForm *w : {static_cast<KForm *>(FormMain), f}) {
        const QRect g = w->geometry();
        p.fillRect(g.marginsAdded(kFrame), QColor(0x30, 0x30, 0x38));
        p.setPen(Qt::white);
        p.drawText(g.left(), g.top() - kFrame.top(), g.width(), kFrame.top(), Qt::AlignCenter, w->windowTitle());
        p.drawPixmap(g.topLeft(), w->grab());
    }
    p.end();
    desktop.save(base + QStringLiteral("-screen.png"));
    if (auto *tabs = f->findChild<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            f->grab().save(base + QLatin1Char('-') + QString::number(i) + QStringLiteral(".png"));
        }
    }
}

// A text and the room it has, both in pixels.
struct Fit
{
    QString text;
    int needed = 0;
    int room = 0;
};

// Every cell of a table's column: its text and the column's width less the cell's margins.
// The sales grid draws its title row (row 0) in bold.
QList<Fit> columnFits(QTableView *view, int column, bool boldFirstRow = false)
{
    QList<Fit> fits;
    const int width = view->columnWidth(column) - 8;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex i = view->model()->index(r, column);
        QFont font = view->font();
        font.setBold(boldFirstRow && r == 0);
        const QString t = i.data().toString();
        fits << Fit{t, QFontMetrics(font).horizontalAdvance(t), width};
    }
    return fits;
}

// A read-only field's text and the width inside its frame.
Fit fieldFit(QLineEdit *e)
{
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    return {e->text(), e->fontMetrics().horizontalAdvance(e->text()), e->width() - 2 * frame - 4};
}

// A 13-digit barcode as shops scan it.
const QString kCode = QStringLiteral("8991002101234");

// A day of a shop, written today: an item with a 13-digit code and its opening stock, a credit
// sale of it to a customer, delivered, with its journal entry and an instalment, and a credit
// purchase from a supplier. Notes as long as their fields allow.
void seedDay()
{
    const QDateTime now = QDateTime::currentDateTime();
    exec("insert into goods values (?, 'MIE INSTAN GORENG PEDAS', 3500, 0, '', '1', 0)", {kCode});
    exec("insert into itemaddstock values (1, ?, ?, 100, 2800, 'STOK AWAL DARI GUDANG BELAKANG TOKO', 'MANAGER', '')",
         {kCode, now});
    exec("insert into contacts values ('2600001','3201234567890123','KTP','BUDI SANTOSO WIJAYAKUSUMA',"
         "'CV MAJU JAYA SENTOSA ABADI','JL. MELATI 2 NO. 17','','','081234567890','','MEMBER')");
    exec("insert into contacts values ('2600002','','KTP','HADI','UD SUMBER REJEKI MAKMUR','-','-','-','-','','-')");
    exec("insert into transact_hdr values ('01J0000001', ?, 'KASIR', 'TERMIN', 0, 0, 'DIANTAR SORE KE GUDANG BELAKANG', '', "
         "'2600001', 35000)",
         {now});
    exec("insert into transact_item values ('01J0000001', 1, ?, 10, 3500, 0, '', '', 2800)", {kCode});
    exec("insert into transact_sales values ('01J0000001', 'SL01', '')");
    exec("insert into pengiriman values ('01K0000001', '01J0000001', ?, 'BUDI SANTOSO', 'JL. MELATI 2', '0812', "
         "'DIANTAR SORE', '', 'B 1234 XYZ', 'ASEP')",
         {now});
}

// The sale's books, written through the program's own door once it runs.
void postDay()
{
    const QDateTime now = QDateTime::currentDateTime();
    WriteGuard g;
    Posting::Post(Posting::Entry{now, QStringLiteral("GEN"), QStringLiteral("PENJUALAN TERMIN/KREDIT"), QStringLiteral("2600001"),
                          QStringLiteral("01J0000001"), QStringLiteral("KASIR"),
                          {{QStringLiteral("1130"), 35000, 0}, {QStringLiteral("4110"), 0, 35000}}});
    Posting::Post(Posting::Entry{now, QStringLiteral("GEN"), QStringLiteral("PELUNASAN/CICILAN PIUTANG CICILAN PERTAMA"),
                                 QStringLiteral("2600001"), QStringLiteral("KW-01"), QStringLiteral("MANAGER"),
                                 {{QStringLiteral("1110"), 10000, 0}, {QStringLiteral("1130"), 0, 10000}}},
                  Posting::Fund{QStringLiteral("KAS MASUK"), now, 10000, 0, QStringLiteral("KAS"),
                                QStringLiteral("PELUNASAN/CICILAN PIUTANG CICILAN PERTAMA"), QStringLiteral("2600001"),
                                QStringLiteral("KW-01")});
    Posting::Post(Posting::Entry{now, QStringLiteral("GEN"), QStringLiteral("PEMBELIAN KREDIT MIE INSTAN SATU DUS BESAR"),
                          QStringLiteral("2600002"), QStringLiteral("PO-7"), QStringLiteral("MANAGER"),
                          {{QStringLiteral("1140"), 280000, 0}, {QStringLiteral("2110"), 0, 280000}}});
    g.commit();
}

// What a grid must show whole: a 13-digit code and a day dd/MM/yyyy (with or without its time).
const QList<QPair<QString, QRegularExpression>> &wholeKinds()
{
    static const QList<QPair<QString, QRegularExpression>> kinds = {
        {QStringLiteral("code"), QRegularExpression(QStringLiteral("^\\d{13}$"))},
        {QStringLiteral("date"), QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}( \\d\\d[:.]\\d\\d(:\\d\\d)?)?$"))},
    };
    return kinds;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void init() { Paths::setScreenSize(kScreen.size()); }
    void cleanup() { stopProgram(); }

    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
    void enterOnTheSuccessNoticeLeavesTheNewSaleClean();
    void textsAreWhole_data();
    void textsAreWhole();
    void gridsShowCodesAndDatesWhole_data();
    void gridsShowCodesAndDatesWhole();
    void elidedCellShowsItsWholeTextAsTip();
};

// One row per window found in the running program; its opener is the first main-menu command
// that shows it, else the window that opens it, else (a window nothing opens yet) its own Show.
void TestScreens::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<QString>("opener");
    Paths::setScreenSize(kScreen.size());
    Workspace ws;
    seed();
    startProgram(ws, QStringLiteral("MANAGER"));
    QHash<QString, QString> openers;
    openers.insert(QStringLiteral("FormMain"), QStringLiteral("start"));
    auto note = [&](const QString &opener) {
        for (KForm *f : windows())
            if (f->isVisible() && !openers.contains(f->objectName()))
                openers.insert(f->objectName(), opener);
        hideAllButMain();
    };
    for (const QString &command : menuCommands()) {
        open(QStringLiteral("menu:") + command, QString());
        note(QStringLiteral("menu:") + command);
    }
    for (const auto &opener : windowOpeners()) {
        open(QStringLiteral("by:") + opener.first, QString());
        note(QStringLiteral("by:") + opener.first);
    }
    QStringList names;
    for (KForm *f : windows()) {
        names << f->objectName();
        if (!openers.contains(f->objectName()))
            openers.insert(f->objectName(), QStringLiteral("shown"));
    }
    stopProgram();
    names.sort();
    // The 39 windows made at start and the report preview made by the first report.
    QVERIFY2(names.size() >= 40, qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &name : std::as_const(names))
        QTest::newRow(qPrintable(name)) << openers.value(name);
}

void TestScreens::everyWindowFitsTheScreen()
{
    QFETCH(QString, opener);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Workspace ws;
    seed();
    startProgram(ws, QStringLiteral("MANAGER"));
    open(opener, name);
    KForm *f = window(name);
    QVERIFY2(f && f->isVisible(), qPrintable(opener + QStringLiteral(" does not show ") + name));
    const QRect frame = f->geometry().marginsAdded(kFrame);
    QVERIFY2(kScreen.contains(frame), qPrintable(name + QStringLiteral(" by ") + opener + QStringLiteral(": frame ") + text(frame)));
    screenshot(f);
}

// The cashier closes "Transaksi berhasil disimpan" with Enter: the key comes up over the new
// sale's grid, which must not read the empty code line ("Tidak ada data dengan kode").
void TestScreens::enterOnTheSuccessNoticeLeavesTheNewSaleClean()
{
    Workspace ws;
    seed();
    startProgram(ws, QStringLiteral("KASIR"));
    FormAppSeting->edCustDefault->setText(QStringLiteral("CASH"));
    FormAppSeting->cbxAuto1JualItem->setChecked(false);
    FormAppSeting->cbxKontrolStok->setChecked(false);
    FormAppSeting->cbxCetakStrukBayar->setChecked(false);
    FormAppSeting->cbxBukaLaciUang->setChecked(false);
    FormPenjualan->Show();
    FormPenjualan->setCell(1, P::colKode, QStringLiteral("A1"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->setCell(1, P::colJml, QStringLiteral("1"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormBayar->rbtnCASH->click();
    FormBayar->edBayar->setText(QStringLiteral("10000"));

    // The notice is a real message box here, and Enter goes down in it.
    QString notice;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        notice = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    Dialogs::Script::disable();
    FormPenjualan->SimpanBayar();
    Dialogs::Script::enable();
    QVERIFY2(notice.startsWith(QStringLiteral("Transaksi berhasil disimpan.")), qPrintable(notice));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 2);

    // The key comes up where the new sale waits for its first code.
    QCOMPARE(FormPenjualan->sgridData->currentColumn(), int(P::colKode));
    QTest::keyRelease(FormPenjualan->sgridData, Qt::Key_Return);
    QVERIFY(FormPenjualan->lbPesanNoItem->isHidden());
    QCOMPARE(FormPenjualan->sgridData->rowCount(), 2);
    for (int c = 0; c < P::colCount; ++c)
        QVERIFY2(FormPenjualan->cell(1, c).isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(FormPenjualan->edGrandTotalView->text(), QStringLiteral("0"));

    // Enter pressed and released at the counter itself still reads the code.
    FormPenjualan->setCell(1, P::colKode, QStringLiteral("A1"));
    QTest::keyClick(FormPenjualan->sgridData, Qt::Key_Return);
    QCOMPARE(FormPenjualan->cell(1, P::colNama), QStringLiteral("APEL MALANG SUPER MANIS"));
}

// The texts a shop saw cut: whole at the windows' own sizes (a caption may take two lines).
void TestScreens::textsAreWhole_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("contact list: Nomor") << "kontak:0";
    QTest::newRow("contact list: No. Kartu ID") << "kontak:1";
    QTest::newRow("stock change: the item's name") << "stok";
    QTest::newRow("sales grid: every title, Pot.% included") << "penjualan:titles";
    QTest::newRow("sales strip: F-key captions on two lines at most") << "penjualan:keys";
}

void TestScreens::textsAreWhole()
{
    QFETCH(QString, where);
    Workspace ws;
    seed();
    startProgram(ws, QStringLiteral("MANAGER"));
    QList<Fit> fits;
    if (where.startsWith(QLatin1String("kontak"))) {
        FormMain->MenuKontakClick();
        QApplication::processEvents();
        fits = columnFits(FormKontak->DBGrid1, where.section(QLatin1Char(':'), 1).toInt());
        QCOMPARE(fits.size(), 4);
    } else if (where == QLatin1String("stok")) {
        FormMain->MenuTambahStokClick();
        auto *f = FormItemArtikelUpdateStok;
        f->edgoodsid->setText(QStringLiteral("MG25"));
        f->edgoodsidKeyUp(Qt::Key_Return);
        QCOMPARE(f->ednamaitem->text(), QStringLiteral("MINYAK GORENG BIMOLI 2LTR"));
        fits << fieldFit(f->ednamaitem);
    } else if (where == QLatin1String("penjualan:titles")) {
        FormMain->MenuPenjualanBaruClick();
        QApplication::processEvents();
        QTableWidget *g = FormPenjualan->sgridData;
        for (int c = 0; c < P::colCount; ++c)
            if (!g->isColumnHidden(c))
                fits << columnFits(g, c, true).first();
    } else {
        FormMain->MenuPenjualanBaruClick();
        QApplication::processEvents();
        for (QPushButton *key : {FormPenjualan->sbtnF2, FormPenjualan->sbtnF3, FormPenjualan->sbtnF4, FormPenjualan->sbtnF5,
                                 FormPenjualan->sbtnF6, FormPenjualan->sbtnF7, FormPenjualan->sbtnF8}) {
            // The caption stands right of its key in the strip.
            QLabel *caption = nullptr;
            for (QLabel *l : FormPenjualan->findChildren<QLabel *>())
                if (l->isVisible() && l->geometry().left() > key->geometry().right()
                    && (!caption || l->geometry().left() < caption->geometry().left())
                    && qAbs(l->geometry().center().y() - key->geometry().center().y()) < 10)
                    caption = l;
            QVERIFY2(caption, qPrintable(key->text()));
            const int lines = caption->heightForWidth(caption->width()) / caption->fontMetrics().lineSpacing();
            fits << Fit{caption->text(), lines, 2};
        }
    }
    for (const Fit &f : std::as_const(fits))
        QVERIFY2(f.needed <= f.room, qPrintable(QStringLiteral("\"%1\" needs %2, has %3").arg(f.text).arg(f.needed).arg(f.room)));
}

// legend: the window, the main-menu command that opens it, what its grid must show whole
void TestScreens::gridsShowCodesAndDatesWhole_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("FormItemArtikel") << "MenuItemArtikel" << QStringList{"code"};
    QTest::newRow("FormItemArtikel_Import") << "MenuItemArtikel" << QStringList{"code"};
    QTest::newRow("FormLaporanStock") << "MenuStok" << QStringList{"code"};
    QTest::newRow("FormLaporanPerubahanStok") << "MenuPerubahanStok" << QStringList{"code", "date"};
    QTest::newRow("FormPenjualan") << "MenuPenjualanBaru" << QStringList{"code"};
    QTest::newRow("FormLaporanPenjualan") << "MenuPenjualanHarian" << QStringList{};
    QTest::newRow("FormLaporanPenjualanPeriodik") << "MenuPenjualanPeriodik" << QStringList{"date"};
    QTest::newRow("FormBarangTerlaris") << "MenuPeringkatTerlaris" << QStringList{"code"};
    QTest::newRow("FormLaporanPerolehanJual") << "MenuPerolehanPenjualan" << QStringList{"code", "date"};
    QTest::newRow("FormRiwayatPenjualan") << "MenuPenjualanPerPelanggan" << QStringList{"date"};
    QTest::newRow("FormRiwayatPenjualanDetil") << "MenuPenjualanPerDetil" << QStringList{"code", "date"};
    QTest::newRow("FormPengiriman") << "MenuPengiriman" << QStringList{"date"};
    QTest::newRow("FormDana") << "MenuDanaRekapKasBank" << QStringList{"date"};
    QTest::newRow("FormAccJurnal") << "menuJurnal" << QStringList{"date"};
    QTest::newRow("FormAccGL") << "menuBukuBesar" << QStringList{"date"};
    QTest::newRow("FormAccKasBank") << "MenuBukuKasBank" << QStringList{"date"};
    QTest::newRow("FormAccPiutang") << "menuBukuPiutang" << QStringList{"date"};
    QTest::newRow("FormAccHutang") << "menuBukuHutang" << QStringList{"date"};
}

// Each window opened from the main menu as a shop opens it and loaded with the day's rows; in its
// list every code and every date lies whole inside its column, and the column inside the window.
void TestScreens::gridsShowCodesAndDatesWhole()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, kinds);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Workspace ws;
    // Days as the shop sees them: dd/MM/yyyy.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    seedDay();
    startProgram(ws, QStringLiteral("MANAGER"));
    postDay();
    quietCounter();
    open(QStringLiteral("menu:") + menu, name);
    KForm *f = window(name);
    if (name == QLatin1String("FormItemArtikel_Import")) {
        QFile csv(ws.workFile(QStringLiteral("impor.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %\r\n1," + kCode.toLatin1()
                  + ",MIE INSTAN GORENG PEDAS,2800,3500,100,Produk,0\r\n");
        csv.close();
        FormItemArtikel->MenuItemImporClick();
        f = FormItemArtikel_Import;
        Dialogs::Script::answer(csv.fileName());
        FormItemArtikel_Import->BitBtn1Click();
    } else if (name == QLatin1String("FormPenjualan")) {
        counterLine(kCode, 1);
    } else if (name == QLatin1String("FormLaporanPerubahanStok")) {
        // One item with its sales: every row carries its date.
        FormLaporanPerubahanStok->edArtikel->setText(kCode);
        FormLaporanPerubahanStok->CheckBox1->setEnabled(true);
        FormLaporanPerubahanStok->CheckBox1->setChecked(true);
    } else if (name == QLatin1String("FormRiwayatPenjualan")) {
        FormRiwayatPenjualan->leCari->setText(QStringLiteral("2600001"));
    } else if (name == QLatin1String("FormRiwayatPenjualanDetil")) {
        FormRiwayatPenjualanDetil->leCari->setText(kCode);
    } else if (name == QLatin1String("FormAccGL")) {
        FormAccGL->edacc_no->setText(QStringLiteral("1130"));
    }
    QVERIFY2(f && f->isVisible(), qPrintable(name));
    if (f->metaObject()->indexOfSlot("bbtnBukaClick()") >= 0)
        QMetaObject::invokeMethod(f, "bbtnBukaClick");
    QApplication::processEvents();
    QVERIFY2(Dialogs::Script::messages().isEmpty(), qPrintable(messages().join(QLatin1Char('\n'))));
    screenshot(f);

    QStringList found, cut;
    for (QTableView *grid : f->findChildren<QTableView *>()) {
        if (!grid->isVisible())
            continue;
        const QAbstractItemModel *m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0)
                continue;
            const QList<Fit> fits = columnFits(grid, c, name == QLatin1String("FormPenjualan"));
            const int right = grid->columnViewportPosition(c) + grid->columnWidth(c);
            for (const Fit &fit : fits)
                for (const auto &[kind, pattern] : wholeKinds())
                    if (pattern.match(fit.text).hasMatch()) {
                        found << kind;
                        if (fit.needed > fit.room || right > grid->viewport()->width())
                            cut << QStringLiteral("%1 \"%2\" needs %3, has %4 (column ends at %5 of %6)")
                                       .arg(m->headerData(c, Qt::Horizontal).toString(), fit.text)
                                       .arg(fit.needed)
                                       .arg(fit.room)
                                       .arg(right)
                                       .arg(grid->viewport()->width());
                    }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    for (const QString &kind : std::as_const(kinds))
        QVERIFY2(found.contains(kind), qPrintable(QStringLiteral("no %1 listed").arg(kind)));
}

// A description too long for its column is elided; resting the pointer on it shows it whole.
void TestScreens::elidedCellShowsItsWholeTextAsTip()
{
    Workspace ws;
    seedDay();
    startProgram(ws, QStringLiteral("MANAGER"));
    FormMain->MenuPerubahanStokClick();
    FormLaporanPerubahanStok->bbtnBukaClick();
    QTableView *grid = FormLaporanPerubahanStok->sgridData;
    grid->setColumnWidth(5, 60);
    // A code that fits is given no tip.
    const auto rest = [&](const QModelIndex &index) {
        const QPoint at = grid->visualRect(index).center();
        QHelpEvent tip(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &tip);
    };
    rest(grid->model()->index(0, 1));
    QVERIFY(!QToolTip::isVisible());
    const QModelIndex note = grid->model()->index(0, 5);
    QCOMPARE(note.data().toString(), QStringLiteral("STOK AWAL DARI GUDANG BELAKANG TOKO"));
    rest(note);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), note.data().toString());
    QToolTip::hideText();
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
