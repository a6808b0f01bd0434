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
#include "core/login.h"
#include "platform/paths.h"
#include "sales/penjualan.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

using namespace KuvoTest;

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup()
    {
        stopProgram();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void loginOpensOverTheShownMainWindow();
    void exitTakesEveryWindowAndTheDatabase();
    void standardButtonsSpeakIndonesian();
    void freshMachineRunsIndonesian_data();
    void freshMachineRunsIndonesian();
    void titlesAreTheCaptions();
    void toolbarAndMenuShareThemePictures();
};

void TestShell::loginOpensOverTheShownMainWindow()
{
    Workspace ws;
    bool mainShown = false, mainExposed = false;
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [&](KForm *) {
        mainShown = FormMain->isVisible();
        mainExposed = FormMain->windowHandle() && FormMain->windowHandle()->isExposed();
        login(QStringLiteral("KASIR"));
    });
    Program::Start(ws.work());
    QVERIFY(mainShown);
    QVERIFY(mainExposed);
    QCOMPARE(FormLogin->lbUserAkses->text(), QStringLiteral("KAS"));
}

void TestShell::exitTakesEveryWindowAndTheDatabase()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("KASIR"));
    FormAppSeting->cbxAutoBackup->setChecked(true);
    FormMain->FormKeyUp(Qt::Key_F9);
    QVERIFY(FormPenjualan->isVisible());

    // "No" keeps everything as it was.
    Dialogs::Script::answer(false);
    QVERIFY(!FormMain->close());
    QVERIFY(FormPenjualan->isVisible());
    QVERIFY(dmKuvo->Connected());

    Dialogs::Script::answer(true);
    QVERIFY(FormMain->close());
    QCOMPARE(Dialogs::Script::records().last().text, QStringLiteral("Akan keluar dari aplikasi?"));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!dmKuvo->Connected());
    QCOMPARE(QDir(ws.workFile(QStringLiteral("BackDb"))).entryList(QDir::Files).size(), 1);
}

void TestShell::standardButtonsSpeakIndonesian()
{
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

// legend: the system's locale, 3500 and 12 December 2026 as the program shows them
void TestShell::freshMachineRunsIndonesian_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::newRow("C") << QLocale::c() << "3.500" << "12/12/2026";
    QTest::newRow("Indonesian") << QLocale(QLocale::Indonesian, QLocale::Indonesia) << "3.500" << "12/12/2026";
    QTest::newRow("the user's own choice stays") << QLocale(QLocale::English, QLocale::UnitedStates) << "3,500" << "12/12/2026";
    QTest::newRow("German stays") << QLocale(QLocale::German, QLocale::Germany) << "3.500" << "12.12.2026";
}

void TestShell::freshMachineRunsIndonesian()
{
    QFETCH(QLocale, system);
    QFETCH(QString, amount);
    QFETCH(QString, date);
    QLocale::setDefault(Program::ChooseLocale(system));
    QCOMPARE(Amount::Format(3500), amount);
    QCOMPARE(Dates::ShortText(QDate(2026, 12, 12)), date);
    QCOMPARE(Dates::FromShortText(date), QDate(2026, 12, 12));
}

void TestShell::titlesAreTheCaptions()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("MANAGER"));
    QVERIFY(QGuiApplication::applicationDisplayName() == QGuiApplication::applicationName()
            || QGuiApplication::applicationDisplayName().isEmpty());
    FormPenjualan->Show();
    QCOMPARE(FormPenjualan->windowTitle(), QStringLiteral("Penjualan"));
    QCOMPARE(FormMain->windowTitle().left(10), QStringLiteral("Kuvo 23.6 "));
    QVERIFY(!FormMain->windowTitle().contains(QStringLiteral("\u2014")));
}

void TestShell::toolbarAndMenuShareThemePictures()
{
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
        QVERIFY2(!button->icon().name().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(action->icon().name(), button->icon().name());
        QVERIFY(button->icon().availableSizes().contains(QSize(32, 32)));
        QVERIFY2(!names.contains(button->icon().name()), qPrintable(button->icon().name()));
        names << button->icon().name();
    }
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
