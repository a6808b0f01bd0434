// Stations sharing one database: each station is a process of its own running the whole
// program (this test program started again in a station mode), as two counters of one shop.
#include "support/kuvotest.h"

#include "accounting/posting.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/program.h"
#include "platform/paths.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace KuvoTest;

namespace {

const QStringList kCodes = {"A1", "A2", "A3", "A4", "A5"};

// ---- inside a station process ----

void startStation(const QString &prefix)
{
    Paths::setProgramDir(qEnvironmentVariable("KUVO_TEST_PROGRAM"));
    QDir::setCurrent(qEnvironmentVariable("KUVO_TEST_WORK"));
    Dialogs::Script::enable();
    Dialogs::Script::reset();
    Program::InitApplication();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [](KForm *) {
        FormLogin->edUsername->setText(QStringLiteral("KASIR"));
        FormLogin->edPassword->setText(QStringLiteral("908172"));
        FormLogin->bbtnLogin->click();
    });
    Program::Start(QDir::currentPath());
    FormAppSeting->edStationPrefix->setText(prefix);
    quietCounter();
    FormPenjualan->Show();
}

// Sales typed and paid in cash as a cashier does, with a short pause after each; prints the
// messages other than "stored" that the cashier saw. Exit code: how many there were.
int runStation()
{
    startStation(qEnvironmentVariable("KUVO_TEST_STATION"));
    const int sales = qEnvironmentVariableIntValue("KUVO_TEST_SALES");
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    int refusals = 0;
    for (int s = 0; s < sales; ++s) {
        Dialogs::Script::clearRecords();
        const QString code = kCodes[rng.bounded(int(kCodes.size()))];
        counterLine(code, 1 + rng.bounded(3));
        const QString bill = FormPenjualan->edGrandTotal->text();
        Dialogs::Script::onModal(QStringLiteral("FormBayar"), [bill](KForm *) {
            payCash(bill);
            FormBayar->hide();
        });
        FormPenjualan->bbtnBayarClick();
        for (const auto &m : Dialogs::Script::messages()) {
            if (!m.text.startsWith(QLatin1String("Transaksi berhasil disimpan"))) {
                ++refusals;
                std::printf("%s|%s\n", qPrintable(m.caption), qPrintable(m.text));
            }
        }
        // A sale that was not stored is dropped, as a cashier would start again.
        if (FormPenjualan->sgridData->rowCount() != 2)
            FormPenjualan->PenjualanBaru();
        QThread::usleep(rng.bounded(4000));
    }
    std::fflush(stdout);
    Program::Stop();
    return refusals;
}

// Dies between the writes of a sale: the header with its journal entry written, no commit.
int crashInsideASale()
{
    startStation(QStringLiteral("09"));
    WriteGuard g;
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->ExecQuery(q, QStringLiteral("insert into transact_hdr (tnumber, tdate, operator, ttype) values ('09J0000004', ?, 'X', 'TUNAI')"),
                      {QDateTime::currentDateTime()});
    Posting::Entry e;
    e.date = QDateTime::currentDateTime();
    e.docref = QStringLiteral("09J0000004");
    e.user = QStringLiteral("X");
    e.lines.append({QStringLiteral("1110"), 1000, 0});
    e.lines.append({QStringLiteral("4110"), 0, 1000});
    Posting::Post(e);
    std::fflush(nullptr);
    std::_Exit(3);
}

// Runs a statement from a second thread: the connection belongs to the first.
int statementFromAnotherThread()
{
    startStation(QStringLiteral("09"));
    std::thread t([] { dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select count(*) from goods")); });
    t.join();
    return 0;
}

// ---- the test side ----

void seedShop()
{
    for (int i = 0; i < kCodes.size(); ++i) {
        exec("insert into goods values (?, ?, ?, 0, '', '1', 0)", {kCodes[i], QStringLiteral("BARANG %1").arg(i), 1000 * (i + 1)});
        exec("insert into itemaddstock values (?, ?, '2026-01-01', 10000, ?, 'STOK AWAL', 'X', '')", {i + 1, kCodes[i], 500 * (i + 1)});
    }
}

QProcess *station(const Workspace &ws, const QString &mode, const QString &value, int sales = 0)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(mode, value);
    env.insert(QStringLiteral("KUVO_TEST_SALES"), QString::number(sales));
    env.insert(QStringLiteral("KUVO_TEST_WORK"), ws.work());
    env.insert(QStringLiteral("KUVO_TEST_PROGRAM"), ws.program());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->start();
    return p;
}

QList<int> numbersOf(const QString &sql, int from)
{
    QList<int> out;
    for (const QVariantList &r : rows(sql))
        out << r[0].toString().mid(from).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

QList<int> oneTo(int n)
{
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}

} // namespace

class TestStations : public QObject
{
    Q_OBJECT
private slots:
    void twoStationsStoreEverySale_data();
    void twoStationsStoreEverySale();
    void crashBetweenWritesKeepsCountersAndRowsAgreeing();
    void connectionRefusesAnotherThread();
};

void TestStations::twoStationsStoreEverySale_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sales");
    QTest::newRow("prefixes 01 and 02") << "02" << 300;
    QTest::newRow("both 01") << "01" << 150;
}

// Every sale of both stations is stored with no refusal shown, sale and journal numbers taken
// once each and in a row, and the counters agreeing with the rows.
void TestStations::twoStationsStoreEverySale()
{
    QFETCH(QString, second);
    QFETCH(int, sales);
    Workspace ws;
    seedShop();
    QProcess *a = station(ws, "KUVO_TEST_STATION", "01", sales);
    QProcess *b = station(ws, "KUVO_TEST_STATION", second, sales);
    for (QProcess *p : {a, b}) {
        QVERIFY(p->waitForFinished(240000));
        const QByteArray shown = p->readAllStandardOutput();
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 (shown + p->readAllStandardError()).constData());
        delete p;
    }
    const int total = 2 * sales;
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), total);
    QCOMPARE(numbersOf("select tnumber from transact_hdr", 3), oneTo(total));
    QCOMPARE(numbersOf("select jog_no from journal_hdr", 0), oneTo(total));
    QCOMPARE(scalar("select count(*) from transact_hdr h where (select count(*) from journal_hdr j where j.docref_no=h.tnumber)=1 "
                    "and (select count(*) from danaku d where d.trxid=h.tnumber)=1 "
                    "and (select count(*) from transact_item i where i.tnumber=h.tnumber)=1")
                 .toInt(),
             total);
    QCOMPARE(scalar("select value from kuvo_counter where name='transact_hdr'").toInt(), total);
    QCOMPARE(scalar("select value from kuvo_counter where name='journal_hdr'").toInt(), total);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestStations::crashBetweenWritesKeepsCountersAndRowsAgreeing()
{
    Workspace ws;
    seedShop();
    exec("insert into transact_hdr (tnumber, tdate, operator, ttype) values ('01J0000001', '2026-01-01', 'X', 'TUNAI'),"
         "('01J0000002', '2026-01-01', 'X', 'TUNAI'), ('01J0000003', '2026-01-01', 'X', 'TUNAI')");
    QProcess *p = station(ws, "KUVO_TEST_CRASH", "1");
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 3);
    delete p;
    QCOMPARE(scalar("select count(*) from transact_hdr").toInt(), 3);
    QCOMPARE(scalar("select count(*) from journal_hdr").toInt(), 0);
    QCOMPARE(scalar("select value from kuvo_counter where name='transact_hdr'").toInt(), 3);
    QCOMPARE(scalar("select value from kuvo_counter where name='journal_hdr'").toInt(), 0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestStations::connectionRefusesAnotherThread()
{
    Workspace ws;
    QProcess *p = station(ws, "KUVO_TEST_THREAD", "1");
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    QVERIFY2(p->readAllStandardError().contains("thread other than the one that opened it"), "no message");
    delete p;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KUVO_TEST_STATION"))
        return runStation();
    if (qEnvironmentVariableIsSet("KUVO_TEST_CRASH"))
        return crashInsideASale();
    if (qEnvironmentVariableIsSet("KUVO_TEST_THREAD"))
        return statementFromAnotherThread();
    TestStations t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_stations.moc"
