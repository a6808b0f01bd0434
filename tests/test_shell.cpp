// The program as a shop meets it: the main window first and the login over it, the exit that
// takes every window with it, Indonesian on the standard buttons, the locale of a fresh machine,
// window titles that are exactly their captions, and the toolbar's pictures from one theme.
#include "support/kuvotest.h"

#include "app/main.h"
#include "app/program.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/login.h"
#include "core/users.h"
#include "accounting/acc_accountchart.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "platform/paths.h"
#include "sales/laporanpenjualan.h"
#include "sales/penjualan.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QSettings>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QWindow>

using namespace KuvoTest;

namespace {

// Makes current the first row of the list that shows the text in one of its cells.
void selectRowWith(QTableView *view, const QString &text)
{
    // The scan goes row by row and, within a row, column by column, so the first match in reading
    // order wins. QFAIL marks the running test as failed and returns from this helper only.
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == text) {
                // The matched cell becomes current, and with it its row.
                view->setCurrentIndex(m->index(r, c));
                return;
            }
    // The message names the text that was looked for, so a failing row shows which fixture was
    // absent.
    QFAIL(qPrintable(QStringLiteral("not listed: ") + text));
}

// Each question of the program that destroys or replaces data, asked the way a shop asks it.
const QHash<QString, std::function<void()>> &destructiveQuestions()
{
    // Built once, on the first call. Its keys are the data tags of
    // destructiveQuestionsDefaultToNo_data, which the test looks up through currentDataTag. Each
    // tag there therefore needs an entry here, because an empty std::function throws when called.
    static const QHash<QString, std::function<void()>> asks = {
        {"Kosongkan Data", [] { FormMain->MenuKosongkanDataClick(); }},
        {"cancelling a sale",
         [] {
             // The daily sales list is opened to find the sale made in the test's setup by its
             // number.
             FormMain->MenuPenjualanHarianClick();
             selectRowWith(FormLaporanPenjualan->sgridData, QStringLiteral("01J0000001"));
             // The text answer is scripted before the click that cancels. Only the question the
             // click records is checked afterwards.
             Dialogs::Script::answer(QStringLiteral("SALAH INPUT"));
             FormLaporanPenjualan->MenuBatalkanTransaksiClick();
         }},
        {"a line of the sale",
         [] {
             // A fresh sale with one line of A1 gives the delete a line to ask about, named APEL
             // in the expected question.
             FormMain->MenuPenjualanBaruClick();
             counterLine(QStringLiteral("A1"), 1);
             FormPenjualan->sgridData->setCurrentCell(1, TFormPenjualan::colKode);
             FormPenjualan->popmenuHapusClick();
         }},
        {"an item",
         [] {
             // Items, units, contacts, users and accounts are each reached the same way: open the
             // list, make the fixture's row current, then pick the menu entry.
             FormMain->MenuItemArtikelClick();
             selectRowWith(FormItemArtikel->DBGrid1, QStringLiteral("A1"));
             FormItemArtikel->MenuHapusClick();
         }},
        {"a unit of an item",
         [] {
             FormMain->MenuItemArtikelClick();
             selectRowWith(FormItemArtikel->DBGrid1, QStringLiteral("A1"));
             FormItemArtikel->MenuSatuanUnitClick();
             // The unit list of A1 holds the DUS unit of 12 that the test inserts, which the
             // question is expected to name as DUS/12.
             FormItemArtikelUpdateUnitQty->sgriddata->setCurrentCell(1, 0);
             FormItemArtikelUpdateUnitQty->bbtnHapusClick();
         }},
        {"a contact",
         [] {
             FormMain->MenuKontakClick();
             selectRowWith(FormKontak->DBGrid1, QStringLiteral("2600001"));
             FormKontak->MenuHapusClick();
         }},
        {"a user",
         [] {
             FormMain->MenuMengelolaUserClick();
             selectRowWith(FormUsers->DBGrid1, QStringLiteral("BUDI"));
             FormUsers->MenuHapusClick();
         }},
        {"a user's password",
         [] {
             FormMain->MenuMengelolaUserClick();
             selectRowWith(FormUsers->DBGrid1, QStringLiteral("BUDI"));
             FormUsers->MenuResetClick();
         }},
        {"an account",
         [] {
             FormMain->MenuAkunPembukuanClick();
             selectRowWith(FormDaftarAkun->DBGrid1, QStringLiteral("5999"));
             FormDaftarAkun->MenuHapusClick();
         }},
        {"leaving the program", [] { FormMain->close(); }},
    };
    // A reference to the single static table is returned, so the lambdas are built only once per
    // run.
    return asks;
}

} // namespace

// QtTest runs each private slot as a test function, with init before it and cleanup after it. For
// a data-driven test this happens once per row.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    // A fixed 1366×768 screen size, set before every test and every data row, keeps window sizes
    // the same on every machine.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup()
    {
        // QLocale::setDefault is process-wide. Resetting it here keeps the locale chosen by one
        // test from reaching the next.
        stopProgram();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void loginOpensOverTheShownMainWindow();
    void exitTakesEveryWindowAndTheDatabase();
    void standardButtonsSpeakIndonesian();
    // Each _data slot fills the table that QtTest runs its namesake with, one run per row, with
    // the row's name as the data tag.
    void destructiveQuestionsDefaultToNo_data();
    void destructiveQuestionsDefaultToNo();
    void enterOnKosongkanDataKeepsTheData();
    void plainMessageIsWideEnoughForItsTitle();
    void qtOwnTextsSpeakIndonesian_data();
    void qtOwnTextsSpeakIndonesian();
    void fileDialogShowsNamesSizesAndDatesTheShopsWay();
    void freshMachineRunsIndonesian_data();
    void freshMachineRunsIndonesian();
    void titlesAreTheCaptions();
    void toolbarAndMenuShareThemePictures();
};

void TestShell::loginOpensOverTheShownMainWindow()
{
    Workspace ws;
    bool mainShown = false, mainExposed = false;
    // The callback is registered before the start, so it runs at the moment the login is shown
    // modally. It records what the main window looked like then, and only then logs in.
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [&](KForm *) {
        mainShown = FormMain->isVisible();
        // Exposed means the window system is actually showing the window, not merely that Qt has
        // it marked visible.
        mainExposed = FormMain->windowHandle() && FormMain->windowHandle()->isExposed();
        login(QStringLiteral("KASIR"));
    });
    Program::Start(ws.work());
    QVERIFY(mainShown);
    QVERIFY(mainExposed);
    // Logging in as KASIR shows the access level KAS on the login window.
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("KAS"));
}

void TestShell::exitTakesEveryWindowAndTheDatabase()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("KASIR"));
    // Auto backup is switched on so that the exit leaves one backup file, counted at the end.
    FormAppSeting->cbxAutoBackup->setChecked(true);
    // F9 on the main window opens the sale window, which the exit must also take down.
    FormMain->FormKeyUp(Qt::Key_F9);
    QVERIFY(FormPenjualan->isVisible());

    // "No" keeps everything as it was.
    Dialogs::Script::answer(false);
    QVERIFY(!FormMain->close());
    QVERIFY(FormPenjualan->isVisible());
    QVERIFY(dmKuvo->Connected());

    Dialogs::Script::answer(true);
    QVERIFY(FormMain->close());
    // The question is checked by its recorded text, the last dialog of the run.
    QCOMPARE(Dialogs::Script::records().last().text, QStringLiteral("Akan keluar dari aplikasi?"));
    // Every top-level widget must be hidden afterwards. A failure prints the object name of the
    // one still shown.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!dmKuvo->Connected());
    // Exactly one file in BackDb: the single backup made by the accepted exit.
    QCOMPARE(QDir(ws.workFile(QStringLiteral("BackDb"))).entryList(QDir::Files).size(), 1);
}

void TestShell::standardButtonsSpeakIndonesian()
{
    // All four standard buttons are asked for, so each gets its own translation. OK is expected to
    // stay OK.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Konfirmasi"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    Dialogs::localize(box);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("Ya"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("Tidak"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Batal"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    Dialogs::localize(buttons);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Batal"));
}

// legend: what the question is about, how it begins, its default button
void TestShell::destructiveQuestionsDefaultToNo_data()
{
    // Each row's name is its data tag, which also selects the action in destructiveQuestions.
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("Kosongkan Data") << "Seluruh data akan dihapus" << "Tidak";
    QTest::newRow("cancelling a sale") << "Apakah akan membatalkan transaksi nomor 01J0000001?" << "Tidak";
    QTest::newRow("a line of the sale") << "Akan menghapus item APEL dalam transaksi?" << "Tidak";
    QTest::newRow("an item") << "Yakin akan menghapus data A1?" << "Tidak";
    QTest::newRow("a unit of an item") << "Apakah akan menghapus satuan DUS/12?" << "Tidak";
    QTest::newRow("a contact") << "Yakin akan menghapus data 2600001?" << "Tidak";
    QTest::newRow("a user") << "Akan menghapus user?" << "Tidak";
    QTest::newRow("a user's password") << "Akan me-reset password user BUDI?" << "Tidak";
    // Only the beginning of the text is compared, so a longer question still passes.
    QTest::newRow("an account") << "Setelah data dihapus kode tidak dapat digunakan kembali." << "Tidak";
    // A question that destroys nothing keeps Yes, so Enter still confirms it.
    QTest::newRow("leaving the program") << "Akan keluar dari aplikasi?" << "Ya";
}

void TestShell::destructiveQuestionsDefaultToNo()
{
    QFETCH(QString, begins);
    QFETCH(QString, defaultButton);
    // Each fixture row is one of the things some action deletes: item A1 (APEL, 10000), its DUS
    // unit of 12, contact 2600001, user BUDI and account 5999.
    Workspace ws;
    exec("insert into goods values ('A1','APEL',10000,0,'','1',0)");
    exec("insert into goodsunt values ('A1','DUS',12)");
    exec("insert into contacts values ('2600001','','KTP','BUDI','TOKO BUDI','-','-','-','-','','-')");
    exec("insert into usropr values ('BUDI', 'x', 'KAS')");
    exec("insert into accounts_chart values ('5999', 'BIAYA', 'BIAYA', 'Yes', '')");
    startProgram(ws, QStringLiteral("MANAGER"));
    quietCounter();
    FormMain->MenuPenjualanBaruClick();
    // The cash payment of 10000 is scripted ahead of the line of one A1 at 10000, so F8 can finish
    // the sale. The count of transact_hdr confirms that one sale was stored.
    scriptCashPayment(QStringLiteral("10000"));
    counterLine(QStringLiteral("A1"), 1);
    FormPenjualan->sgridDataKeyUp(Qt::Key_F8);
    FormPenjualan->hide();
    QCOMPARE(count(QStringLiteral("transact_hdr")), 1);
    // Clearing the records drops the dialogs of the setup, so only those raised by the action
    // below are counted.
    Dialogs::Script::reset();

    // The action for the current row is looked up by its data tag and run.
    destructiveQuestions().value(QString::fromLatin1(QTest::currentDataTag()))();
    QList<Dialogs::Recorded> asked;
    // Only records of kind "question" are kept. Plain messages the action may show do not count
    // toward the single question expected.
    for (const Dialogs::Recorded &r : Dialogs::Script::records())
        if (r.kind == QLatin1String("question"))
            asked << r;
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.startsWith(begins), qPrintable(asked.first().text));
    // The default button is compared by its shown text: Tidak, or Ya for leaving.
    QCOMPARE(asked.first().defaultButton, defaultButton);
}

// The real question box: an Enter pressed at once answers No, and nothing is emptied.
void TestShell::enterOnKosongkanDataKeepsTheData()
{
    Workspace ws;
    exec("insert into goods values ('A1','APEL',10000,0,'','1',0)");
    startProgram(ws, QStringLiteral("MANAGER"));
    // Every box that comes up gets its Enter; the first one's focused button is noted.
    QStringList focused;
    QTimer enter;
    enter.setInterval(20);
    connect(&enter, &QTimer::timeout, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            // A focused widget that is not a push button is noted as an empty string, so the
            // comparison fails rather than skipping the box.
            auto *b = qobject_cast<QPushButton *>(box->focusWidget());
            focused << (b ? b->text() : QString());
            // Return goes to the focused widget when there is one, the way a key from the keyboard
            // would.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        }
    });
    enter.start();
    // Scripting is turned off so that the real question box comes up, and turned back on before
    // any check.
    Dialogs::Script::disable();
    FormMain->MenuKosongkanDataClick();
    Dialogs::Script::enable();
    enter.stop();
    // One entry means exactly one box came up and got exactly one Enter, on the Tidak button.
    QCOMPARE(focused, QStringList{"Tidak"});
    QVERIFY(!QApplication::activeModalWidget());
    // The single goods row survives, and no follow-up message was recorded.
    QCOMPARE(count(QStringLiteral("goods")), 1);
    QVERIFY(messages().isEmpty());
}

// A short plain message ("Backup telah selesai.") under the application's title: the box leaves
// the title bar room for the whole title beside the window manager's buttons.
void TestShell::plainMessageIsWideEnoughForItsTitle()
{
    // Only the application is set up here, without a workspace, because the message needs just the
    // title and the font.
    Program::InitApplication();
    int width = 0;
    QString title;
    // The zero-delay timer is posted before the message and runs inside the box's own loop. A
    // failing QVERIFY there leaves only the lambda.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        width = box->width();
        title = box->windowTitle();
        box->close();
    });
    Dialogs::Script::disable();
    // A plain message is used, the case where the text alone would make the box narrow.
    Dialogs::showMessage(QStringLiteral("Backup telah selesai."));
    Dialogs::Script::enable();
    QCOMPARE(title, QStringLiteral("Kuvo 23.6"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // A common title bar draws the title in a larger bold font than the program's, beside an
    // icon, minimise, maximise and close (about 110 pixels).
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) * 3 / 2 + 110, qPrintable(QString::number(width)));
}

// legend: where Qt shows its own text, the text it shows
void TestShell::qtOwnTextsSpeakIndonesian_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("file list: Name") << "Nama";
    QTest::newRow("file list: Size") << "Ukuran";
    QTest::newRow("file list: Type") << "Jenis";
    QTest::newRow("file list: Date Modified") << "Tanggal Diubah";
    QTest::newRow("file dialog: Look in") << "Lihat di:";
    QTest::newRow("file dialog: New Folder") << "Buat Folder Baru";
    QTest::newRow("file dialog: replace an existing file") << "%1 sudah ada.\nAkan diganti?";
    QTest::newRow("edit field menu") << "&Urungkan|U&langi|&Potong|&Salin|&Tempel|Hapus|Pilih Semua";
    QTest::newRow("note field menu") << "&Urungkan|U&langi|&Potong|&Salin|&Tempel|Hapus|Pilih Semua";
    QTest::newRow("calendar's year: spin menu") << "&Urungkan|U&langi|&Potong|&Salin|&Tempel|Hapus|&Pilih Semua|&Naik satu|&Turun satu";
    QTest::newRow("colour dialog") << "Pilih Warna";
    QTest::newRow("scroll bar menu") << "Gulir ke sini";
}

void TestShell::qtOwnTextsSpeakIndonesian()
{
    QFETCH(QString, shown);
    Workspace ws; // starts the application as the program does
    const QString where = QString::fromLatin1(QTest::currentDataTag());
    // The menu's entries without their shortcuts, the separators left out.
    const auto entries = [](const QMenu *menu) {
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text().section(QLatin1Char('\t'), 0, 0);
        return texts.join(QLatin1Char('|'));
    };
    QString text;
    if (where.startsWith(QLatin1String("file list"))) {
        const QFileSystemModel files;
        // The part of the tag after ": " picks the column: "file list: Date Modified" gives "Date
        // Modified", index 3.
        const int column = QStringList{"Name", "Size", "Type", "Date Modified"}.indexOf(where.section(QStringLiteral(": "), 1));
        text = files.headerData(column, Qt::Horizontal).toString();
    } else if (where == QLatin1String("file dialog: Look in")) {
        // Texts that appear only in certain states are read straight from the installed
        // translation, under Qt's own context.
        text = QCoreApplication::translate("QFileDialog", "Look in:");
    } else if (where == QLatin1String("file dialog: New Folder")) {
        QFileDialog dlg;
        // The non-native dialog is forced so that Qt's own widgets, and so its own texts, exist to
        // be found.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        text = dlg.findChild<QToolButton *>(QStringLiteral("newFolderButton"))->toolTip();
    } else if (where == QLatin1String("file dialog: replace an existing file")) {
        text = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    } else if (where == QLatin1String("edit field menu")) {
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        text = entries(menu.get());
    } else if (where == QLatin1String("note field menu")) {
        QPlainTextEdit memo;
        const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        text = entries(menu.get());
    } else if (where == QLatin1String("calendar's year: spin menu")) {
        QSpinBox year;
        // A value halfway to the maximum keeps the spin box away from both of its limits when the
        // menu is built.
        year.setValue(year.maximum() / 2);
        // The spin box builds its menu only on the event; it is read while it shows.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                text = entries(menu);
                menu->close();
            }
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(&year, &e);
    } else if (where == QLatin1String("colour dialog")) {
        QColorDialog dlg;
        text = dlg.windowTitle();
    } else {
        text = QCoreApplication::translate("QScrollBar", "Scroll here");
    }
    QCOMPARE(text, shown);
}

// The file dialog lists a file with its size and date as the program's other windows show them
// (dd/MM/yyyy), under Indonesian titles, and proposes the name given.
void TestShell::fileDialogShowsNamesSizesAndDatesTheShopsWay()
{
    Workspace ws;
    // The locale chosen for a machine reporting C is made the default, the same choice the
    // freshMachine test covers.
    QLocale::setDefault(Program::ChooseLocale(QLocale::c()));
    QDir().mkpath(ws.workFile("arsip"));
    QFile f(ws.workFile("arsip/kuvo20261211093000onclose.backup"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 2048 bytes are 2.00 KiB. The expected "2,00 KiB" takes its decimal comma from the chosen
    // locale.
    f.write(QByteArray(2048, 'x'));
    f.flush();
    // The modification time of 11 December 2026, 09:30, is set after the write. It is expected
    // back as "11/12/2026 09:30".
    f.setFileTime(QDateTime(QDate(2026, 12, 11), QTime(9, 30)), QFileDevice::FileModificationTime);
    f.close();

    // The width the dialog keeps for its places (Qt's own setting) left narrow, as a user may
    // leave it: the places still show whole.
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    const QVariant keptWidth = qt.value(QStringLiteral("FileDialog/sidebarWidth"));
    qt.setValue(QStringLiteral("FileDialog/sidebarWidth"), 40);
    qt.sync();
    QStringList row, titles;
    QString name;
    bool placesWhole = false;
    QTimer poll;
    poll.setInterval(20);
    // The dialog fills its list in the background, so the poll waits for a first row. Once read,
    // it rejects the dialog, and later ticks find no modal widget.
    connect(&poll, &QTimer::timeout, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *details = dlg ? dlg->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (!details || details->model()->rowCount(details->rootIndex()) == 0)
            return;
        const QModelIndex first = details->model()->index(0, 0, details->rootIndex());
        // The four columns are read with their titles. The type column's value is read but not
        // compared.
        for (int c = 0; c < 4; ++c) {
            row << first.siblingAtColumn(c).data().toString();
            titles << details->model()->headerData(c, Qt::Horizontal).toString();
        }
        name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        auto *places = dlg->findChild<QListView *>(QStringLiteral("sidebar"));
        // The places are whole when the widest entry's size hint fits inside the visible width of
        // the list.
        placesWhole = places && places->sizeHintForColumn(0) <= places->viewport()->width();
        dlg->reject();
    });
    poll.start();
    Dialogs::Script::disable();
    // The proposed path lies in the same folder as the only file written there. The name field is
    // expected to hold just its file name.
    const auto chosen = Dialogs::saveFile(QStringLiteral("Backup Data"), QStringLiteral("Database Backup File (*.backup)"),
                                          ws.workFile("arsip/kuvo20261212080000.backup"));
    Dialogs::Script::enable();
    poll.stop();
    keptWidth.isValid() ? qt.setValue(QStringLiteral("FileDialog/sidebarWidth"), keptWidth)
                        : qt.remove(QStringLiteral("FileDialog/sidebarWidth"));
    qt.sync();
    // A rejected dialog gives no chosen file.
    QVERIFY(!chosen);
    QCOMPARE(titles, (QStringList{"Nama", "Ukuran", "Jenis", "Tanggal Diubah"}));
    QCOMPARE(row.value(0), QStringLiteral("kuvo20261211093000onclose.backup"));
    QCOMPARE(row.value(1), QStringLiteral("2,00 KiB"));
    QCOMPARE(row.value(3), QStringLiteral("11/12/2026 09:30"));
    QCOMPARE(name, QStringLiteral("kuvo20261212080000.backup"));
    QVERIFY2(placesWhole, "a place beside the list (\"Komputer\") is cut");
}

// legend: the system's locale, 3500 and 12 December 2026 as the program shows them
void TestShell::freshMachineRunsIndonesian_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    // A C system and an Indonesian one both end up with a dot for thousands and day/month/year.
    QTest::newRow("C") << QLocale::c() << "3.500" << "12/12/2026";
    QTest::newRow("Indonesian") << QLocale(QLocale::Indonesian, QLocale::Indonesia) << "3.500" << "12/12/2026";
    // A system set to another language keeps its own separators: 3,500 for US English, dots in the
    // German date.
    QTest::newRow("the user's own choice stays") << QLocale(QLocale::English, QLocale::UnitedStates) << "3,500" << "12/12/2026";
    QTest::newRow("German stays") << QLocale(QLocale::German, QLocale::Germany) << "3.500" << "12.12.2026";
}

void TestShell::freshMachineRunsIndonesian()
{
    QFETCH(QLocale, system);
    QFETCH(QString, amount);
    QFETCH(QString, date);
    // The test uses the chosen locale as the default, the way the program would, before
    // formatting.
    QLocale::setDefault(Program::ChooseLocale(system));
    QCOMPARE(Amount::Format(3500), amount);
    QCOMPARE(Dates::ShortText(QDate(2026, 12, 12)), date);
    // Parsing the expected text must give back the same date, so the short form works both ways.
    QCOMPARE(Dates::FromShortText(date), QDate(2026, 12, 12));
}

void TestShell::titlesAreTheCaptions()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("MANAGER"));
    // Qt adds the display name to window titles when it is set and differs from the application
    // name. Either case keeps the titles bare.
    QVERIFY(QGuiApplication::applicationDisplayName() == QGuiApplication::applicationName()
            || QGuiApplication::applicationDisplayName().isEmpty());
    FormPenjualan->Show();
    QCOMPARE(FormPenjualan->windowTitle(), QStringLiteral("Penjualan"));
    // Ten characters, ending in a space, show that something follows the name and version.
    QCOMPARE(FormMain->windowTitle().left(10), QStringLiteral("Kuvo 23.6 "));
    // No em dash, the separator Qt puts before an added display name.
    QVERIFY(!FormMain->windowTitle().contains(QStringLiteral("\u2014")));
}

void TestShell::toolbarAndMenuShareThemePictures()
{
    // Without the theme no icon would have a name, so the test is skipped instead of failing.
    if (!QIcon::hasThemeIcon(QStringLiteral("document-new")))
        QSKIP("the Tango icon theme is not installed");
    Workspace ws;
    startProgram(ws, QStringLiteral("MANAGER"));
    const QList<QPair<QToolButton *, QAction *>> pairs = {
        {FormMain->sbtnArtikel, FormMain->MenuItemArtikel},   {FormMain->sbtnArtikel1, FormMain->MenuKontak},
        {FormMain->sbtnPenjualanBaru, FormMain->MenuPenjualanBaru}, {FormMain->sbtnStok, FormMain->MenuStok},
        {FormMain->sbtnRekapHarian, FormMain->MenuPenjualanHarian}, {FormMain->sbtnRangking, FormMain->MenuPeringkatTerlaris},
        {FormMain->sbtnJurnal, FormMain->menuJurnal},         {FormMain->sbtnBukuBesar, FormMain->menuBukuBesar},
        {FormMain->sbtnRugiLaba, FormMain->menuLabaRugi},     {FormMain->sbtnNeraca, FormMain->menuNeraca},
        {FormMain->sbtnGantiUser, FormMain->MenuGantiUser},   {FormMain->sbtnAbout, FormMain->MenuAbout}};
    QStringList names;
    for (const auto &[button, action] : pairs) {
        // QIcon::name is set for icons taken from a theme, so an empty name means the picture did
        // not come from the theme.
        QVERIFY2(!button->icon().name().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(action->icon().name(), button->icon().name());
        // Each picture must be offered at 32×32.
        QVERIFY(button->icon().availableSizes().contains(QSize(32, 32)));
        // Names are collected as they go, so no two buttons may share a picture.
        QVERIFY2(!names.contains(button->icon().name()), qPrintable(button->icon().name()));
        names << button->icon().name();
    }
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
