// Every window as a shop sees it on a 1366 x 768 screen: each window the program creates,
// opened the way the program opens it, lies whole on the screen with its title bar; and the
// Enter that closes a message does not act a second time on the window below.
// With KUVO_SCREENSHOTS=<folder> every window (every tab of a tabbed one) is saved there as PNG.
#include "support/kuvotest.h"

#include "accounting/acc_accountchart.h"
#include "app/main.h"
#include "core/appseting.h"
#include "core/kontak.h"
#include "core/kontakupdate.h"
#include "core/login.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdatestok.h"
#include "platform/paths.h"
#include "sales/bayar.h"
#include "sales/notapengiriman.h"
#include "sales/pengiriman.h"
#include "sales/penjualan.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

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

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
