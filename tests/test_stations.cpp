// Stations sharing one database: each station is a process of its own running the whole
// program (this test program started again in a station mode), as two counters of one shop.
#include "support/kuvotest.h"

#include "accounting/posting.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "core/sqlite.h"
#include "app/main.h"
#include "app/program.h"
#include "platform/paths.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/types.h>
#include <thread>

using namespace KuvoTest;

namespace {

const QStringList kCodes = {"A1", "A2", "A3", "A4", "A5"};

// ---- inside a station process ----

void startStation(const QString &prefix, const QString &user = QStringLiteral("KASIR"))
{
    Paths::setProgramDir(qEnvironmentVariable("KUVO_TEST_PROGRAM"));
    QDir::setCurrent(qEnvironmentVariable("KUVO_TEST_WORK"));
    Dialogs::Script::enable();
    Dialogs::Script::reset();
    Program::InitApplication();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [user](KForm *) {
        FormLogin->edUsername->setText(user);
        FormLogin->edPassword->setText(QStringLiteral("908172"));
        FormLogin->bbtnLogin->click();
    });
    Program::Start(QDir::currentPath());
    FormAppSeting->edStationPrefix->setText(prefix);
    quietCounter();
    FormPenjualan->Show();
}

// One cash sale of a random item, typed and paid as a cashier does. Returns the number when the
// cashier was told it was stored; the other messages shown go to `shown`.
QString sellOne(QRandomGenerator &rng, QStringList *shown)
{
    Dialogs::Script::clearRecords();
    const QString code = kCodes[rng.bounded(int(kCodes.size()))];
    counterLine(code, 1 + rng.bounded(3));
    const QString bill = FormPenjualan->edGrandTotal->text();
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [bill](KForm *) {
        payCash(bill);
        FormBayar->hide();
    });
    FormPenjualan->bbtnBayarClick();
    bool stored = false;
    for (const auto &m : Dialogs::Script::messages()) {
        if (m.text.startsWith(QLatin1String("Transaksi berhasil disimpan")))
            stored = true;
        else
            *shown << m.caption + QLatin1Char('|') + m.text;
    }
    // A sale that was not stored is dropped, as a cashier would start again.
    if (FormPenjualan->sgridData->rowCount() != 2)
        FormPenjualan->PenjualanBaru();
    return stored ? FormPenjualan->lbNotaTerakhir->text() : QString();
}

// Sales with a short pause after each; prints the messages other than "stored" that the
// cashier saw. Exit code: how many there were.
int runStation()
{
    startStation(qEnvironmentVariable("KUVO_TEST_STATION"));
    const int sales = qEnvironmentVariableIntValue("KUVO_TEST_SALES");
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    int refusals = 0;
    for (int s = 0; s < sales; ++s) {
        QStringList shown;
        sellOne(rng, &shown);
        refusals += int(shown.size());
        for (const QString &m : std::as_const(shown))
            std::printf("%s\n", qPrintable(m));
        QThread::usleep(rng.bounded(4000));
    }
    std::fflush(stdout);
    Program::Stop();
    return refusals;
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The real file picker shown on the working folder, closed once its list has described the
// database's three files (their kind and icon), as a user glancing at the folder would leave it.
void showPickerOnWorkingFolder()
{
    const QDir work = QDir::current();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *files = dlg ? dlg->findChild<QFileSystemModel *>() : nullptr;
        if (!files)
            return;
        for (const char *name : {"kuvo.sdb", "kuvo.sdb-wal", "kuvo.sdb-shm"}) {
            const QModelIndex i = files->index(work.filePath(QLatin1String(name)));
            if (!i.isValid() || files->type(i).isEmpty() || files->data(i, Qt::DecorationRole).isNull())
                return;
        }
        dlg->reject();
    });
    poll.start(20);
    Dialogs::Script::disable();
    Dialogs::openFile(QStringLiteral("Pilih File"), QString(), work.path());
    Dialogs::Script::enable();
}

// A station run by commands on its input, one a line: "sell N" (prints "sold <number>" for each
// sale told stored, "shown <caption|text>" for every other message), "restore <file>" (prints
// the messages shown), "picker" (showPickerOnWorkingFolder), "quit". Each command's output ends with "done".
int runDrivenStation()
{
    startStation(qEnvironmentVariable("KUVO_TEST_DRIVEN"), qEnvironmentVariable("KUVO_TEST_USER"));
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    say(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("sell "))) {
            for (int n = command.mid(5).toInt(); n > 0; --n) {
                QStringList shown;
                const QString number = sellOne(rng, &shown);
                if (!number.isEmpty())
                    say(QStringLiteral("sold ") + number);
                for (const QString &m : std::as_const(shown))
                    say(QStringLiteral("shown ") + m);
            }
        } else if (command.startsWith(QLatin1String("restore "))) {
            Dialogs::Script::clearRecords();
            Dialogs::Script::answer(command.mid(8));
            FormMain->MenuRestoreClick();
            for (const auto &m : Dialogs::Script::messages())
                say(QStringLiteral("shown ") + m.caption + QLatin1Char('|') + m.text);
        } else if (command == QLatin1String("picker")) {
            showPickerOnWorkingFolder();
        } else if (command == QLatin1String("quit")) {
            Program::Stop();
            say(QStringLiteral("done"));
            return 0;
        }
        say(QStringLiteral("done"));
    }
    return 1;
}

// What another process does to the file and ends: reads through a read-only connection, stores
// one row, or copies the file with SQLite's backup.
int runOther()
{
    const QString what = qEnvironmentVariable("KUVO_TEST_OTHER");
    const QByteArray file = QDir(qEnvironmentVariable("KUVO_TEST_WORK")).filePath(QStringLiteral("kuvo.sdb")).toUtf8();
    sqlite3 *db = nullptr;
    const int flags = what == QLatin1String("read") ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 5000);
    int rc = SQLITE_OK;
    if (what == QLatin1String("read")) {
        rc = sqlite3_exec(db, "select count(*) from usropr", nullptr, nullptr, nullptr);
    } else if (what == QLatin1String("write")) {
        rc = sqlite3_exec(db, "insert into goodsunt values ('A1', 'LAIN', 2)", nullptr, nullptr, nullptr);
    } else if (what == QLatin1String("backup")) {
        sqlite3 *copy = nullptr;
        const QByteArray target = QDir(qEnvironmentVariable("KUVO_TEST_WORK")).filePath(QStringLiteral("lain.backup")).toUtf8();
        rc = sqlite3_open(target.constData(), &copy);
        if (sqlite3_backup *b = sqlite3_backup_init(copy, "main", db, "main")) {
            rc = sqlite3_backup_step(b, -1) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            sqlite3_backup_finish(b);
        } else {
            rc = SQLITE_ERROR;
        }
        sqlite3_close(copy);
    }
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 3;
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

QProcess *station(const Workspace &ws, const QString &mode, const QString &value, int sales = 0,
                  const QString &user = QStringLiteral("KASIR"))
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(mode, value);
    env.insert(QStringLiteral("KUVO_TEST_SALES"), QString::number(sales));
    env.insert(QStringLiteral("KUVO_TEST_USER"), user);
    env.insert(QStringLiteral("KUVO_TEST_WORK"), ws.work());
    env.insert(QStringLiteral("KUVO_TEST_PROGRAM"), ws.program());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->start();
    return p;
}

// A station process run by commands (runDrivenStation).
class Driven
{
public:
    Driven(const Workspace &ws, const QString &prefix, const QString &user = QStringLiteral("KASIR"))
        : m_p(station(ws, QStringLiteral("KUVO_TEST_DRIVEN"), prefix, 0, user))
    {
        m_ready = until("ready").contains(QStringLiteral("ready"));
    }
    ~Driven()
    {
        kill();
        delete m_p;
    }
    bool ready() const { return m_ready; }
    void send(const QString &command)
    {
        m_p->write((command + QLatin1Char('\n')).toUtf8());
        m_p->waitForBytesWritten(10000);
    }
    // The lines a command printed, up to its "done".
    QStringList run(const QString &command)
    {
        send(command);
        QStringList out = until("done");
        out.removeAll(QStringLiteral("done"));
        return out;
    }
    // The numbers of the sales told stored; any other message is kept in shown().
    QStringList sell(int n)
    {
        QStringList numbers;
        for (const QString &l : run(QStringLiteral("sell %1").arg(n))) {
            if (l.startsWith(QLatin1String("sold ")))
                numbers << l.mid(5);
            else
                m_shown << l;
        }
        return numbers;
    }
    QStringList shown() const { return m_shown; }
    bool quit()
    {
        run(QStringLiteral("quit"));
        return m_p->waitForFinished(30000) && m_p->exitCode() == 0;
    }
    // A power cut: no clean close.
    void kill()
    {
        if (m_p->state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_p->processId()), SIGKILL);
        m_p->waitForFinished(10000);
    }
    QByteArray errors() { return m_p->readAllStandardError(); }

private:
    QStringList until(const QString &last)
    {
        QStringList lines;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120000) {
            while (m_p->canReadLine()) {
                lines << QString::fromUtf8(m_p->readLine()).trimmed();
                if (lines.last() == last)
                    return lines;
            }
            if (m_p->state() == QProcess::NotRunning)
                break;
            m_p->waitForReadyRead(100);
        }
        return lines;
    }
    QProcess *m_p;
    bool m_ready = false;
    QStringList m_shown;
};

// Another process that does one thing to the file and ends (runOther, or a whole station that
// starts and exits); true when it went through.
bool otherProcess(const Workspace &ws, const QString &what)
{
    std::unique_ptr<QProcess> p(what == QLatin1String("program") ? station(ws, QStringLiteral("KUVO_TEST_STATION"), QStringLiteral("03"))
                                                               : station(ws, QStringLiteral("KUVO_TEST_OTHER"), what));
    return p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

// The sales of the list that this process (a third one) finds in the file, in the list's order.
QStringList storedOf(const QStringList &numbers)
{
    QStringList found;
    for (const QVariantList &r : rows("select tnumber from transact_hdr"))
        if (numbers.contains(r[0].toString()))
            found << r[0].toString();
    std::sort(found.begin(), found.end(), [&](const QString &x, const QString &y) { return numbers.indexOf(x) < numbers.indexOf(y); });
    return found;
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
    void storedSalesOutliveOtherProcesses_data();
    void storedSalesOutliveOtherProcesses();
    void restoreRefusedWhileAnotherStationIsOpen_data();
    void restoreRefusedWhileAnotherStationIsOpen();
    void killedRestoreLeavesNothingBehind();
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

// Legend: what another process does to the file while a station sells.
void TestStations::storedSalesOutliveOtherProcesses_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("a reader opens and closes the file read-only") << "read";
    QTest::newRow("a writer stores one row and exits") << "write";
    QTest::newRow("a station starts and exits") << "program";
    QTest::newRow("a backup tool copies the file through SQLite") << "backup";
    QTest::newRow("the station's file picker lists its folder, then a station starts and exits") << "picker";
}

// Every sale the cashier was told was stored is in the file at once, for any other process to
// read, and stays there when the station then loses its power. The start-up's checks keep
// SQLite's locks: the other process closing the file leaves the station's log in place.
void TestStations::storedSalesOutliveOtherProcesses()
{
    QFETCH(QString, other);
    Workspace ws;
    seedShop();
    Driven a(ws, QStringLiteral("01"));
    QVERIFY2(a.ready(), a.errors().constData());
    QStringList sold = a.sell(3);
    if (other == "picker")
        a.run(QStringLiteral("picker"));
    QVERIFY(otherProcess(ws, other == "picker" ? QStringLiteral("program") : other));
    const bool logKept = QFileInfo::exists(ws.workFile("kuvo.sdb-wal"));
    sold += a.sell(6);
    const QStringList whileRunning = storedOf(sold);
    a.kill();
    const QStringList afterKill = storedOf(sold);
    qInfo("%d sales told stored; %lld of them lost while the station ran, %lld after the kill; log %s",
          int(sold.size()), qint64(sold.size() - whileRunning.size()), qint64(sold.size() - afterKill.size()),
          logKept ? "kept" : "gone");
    QCOMPARE(a.shown(), QStringList());
    QCOMPARE(sold.size(), 9);
    QCOMPARE(whileRunning, sold);
    QCOMPARE(afterKill, sold);
    QVERIFY(logKept);
    if (other == "write")
        QCOMPARE(scalar("select count(*) from goodsunt where unit='LAIN'").toInt(), 1);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// Legend: what happened after both stations opened the file, before the restore.
void TestStations::restoreRefusedWhileAnotherStationIsOpen_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("the other station only sold") << "";
    QTest::newRow("a reader opened and closed the file read-only") << "read";
    QTest::newRow("a writer stored one row and exited") << "write";
    QTest::newRow("a third station started and exited") << "program";
    QTest::newRow("a backup tool copied the file through SQLite") << "backup";
    QTest::newRow("the other station exited and came back") << "again";
}

// A restore on one station while another has the file open is refused, and neither station
// loses a sale told stored, before or after it.
void TestStations::restoreRefusedWhileAnotherStationIsOpen()
{
    QFETCH(QString, before);
    Workspace ws;
    seedShop();
    const QString backup = ws.workFile("lama.backup");
    QVERIFY(QFile::copy(ws.workFile("kuvo.sdb"), backup)); // no connection is open yet
    auto b = std::make_unique<Driven>(ws, QStringLiteral("02"));
    QVERIFY2(b->ready(), b->errors().constData());
    QStringList soldB = b->sell(2);
    Driven a(ws, QStringLiteral("01"), QStringLiteral("MANAGER"));
    QVERIFY2(a.ready(), a.errors().constData());
    QStringList soldA = a.sell(1);
    if (before == "again") {
        QVERIFY(b->quit());
        b = std::make_unique<Driven>(ws, QStringLiteral("02"));
        QVERIFY(b->ready());
        soldB += b->sell(1);
    } else if (!before.isEmpty()) {
        QVERIFY(otherProcess(ws, before));
    }
    const QStringList restore = a.run("restore " + backup);
    soldA += a.sell(1);
    soldB += b->sell(3);
    const QStringList all = soldA + soldB;
    const QStringList whileRunning = storedOf(all);
    a.kill();
    b->kill();
    const QStringList afterKill = storedOf(all);
    const bool refused = restore == QStringList{"shown Peringatan|Database sedang dipakai stasiun lain. Tutup aplikasi di stasiun "
                                                "lain, lalu ulangi restore.",
                                                "shown Kuvo 23.6|Gagal melakukan restore data.."};
    qInfo("restore %s; %d sales told stored; %lld of them lost while the stations ran, %lld after the kill",
          refused ? "refused" : "let through", int(all.size()), qint64(all.size() - whileRunning.size()),
          qint64(all.size() - afterKill.size()));
    QVERIFY2(refused, qPrintable(restore.join('\n')));
    QCOMPARE(soldA.size(), 2);
    QCOMPARE(soldB.size(), before == "again" ? 6 : 5);
    QCOMPARE(whileRunning, all);
    QCOMPARE(afterKill, all);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// A restore killed at any moment leaves the file whole, holding the data before or the data
// restored and never a mix, and the next start leaves none of the restore's temporary files.
void TestStations::killedRestoreLeavesNothingBehind()
{
    Workspace ws;
    seedShop();
    // A backup large enough for the kill to land inside the restore, told apart by one row.
    const QString backup = ws.workFile("besar.backup");
    QVERIFY(QFile::copy(ws.workFile("kuvo.sdb"), backup));
    {
        SqliteDb db;
        db.open(backup);
        db.exec("create table isian (b)");
        db.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 800) "
                "insert into isian select randomblob(10000) from n");
        db.exec("insert into goodsunt values ('A1', 'BESAR', 1)");
    }
    auto leftovers = [&] {
        QStringList found;
        for (const QString &dir : {ws.work(), ws.workFile("BackDb")})
            for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
                if (name.startsWith("kuvo-restore-") || name.startsWith("kuvo-backup-") || name.endsWith(".part"))
                    found << QDir(dir).filePath(name);
        return found;
    };
    const int kills = qMax(1, qEnvironmentVariableIntValue("KUVO_RESTORE_KILLS") ?: 20);
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    qint64 restoreMs = 0;
    int leftByKills = 0, leftAfterStart = 0;
    for (int k = 0; k <= kills; ++k) {
        Driven a(ws, QStringLiteral("01"), QStringLiteral("MANAGER"));
        QVERIFY2(a.ready(), a.errors().constData());
        QElapsedTimer t;
        t.start();
        if (k == 0) {
            // One whole restore first, to time the kills within it.
            QCOMPARE(a.run("restore " + backup).last(), QStringLiteral("shown Kuvo 23.6|Restore telah selesai."));
            restoreMs = t.elapsed();
            continue;
        }
        a.send("restore " + backup);
        QThread::msleep(random.bounded(quint32(restoreMs + 1)));
        a.kill();
        if (!leftovers().isEmpty())
            ++leftByKills;
        QVERIFY(otherProcess(ws, QStringLiteral("program")));
        // Counted and taken away, so that each kill counts by itself.
        const QStringList left = leftovers();
        if (!left.isEmpty())
            ++leftAfterStart;
        for (const QString &f : left)
            QFile::remove(f);
        QCOMPARE(integrityCheck(), QStringLiteral("ok"));
        QCOMPARE(scalar("select count(*) from sqlite_master where name='isian'").toInt(),
                 scalar("select count(*) from goodsunt where unit='BESAR'").toInt());
    }
    qInfo("a restore takes %lld ms; %d of %d kills left temporary files, %d of them still there after the next start",
          restoreMs, leftByKills, kills, leftAfterStart);
    QCOMPARE(leftAfterStart, 0);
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
    if (qEnvironmentVariableIsSet("KUVO_TEST_DRIVEN"))
        return runDrivenStation();
    if (qEnvironmentVariableIsSet("KUVO_TEST_OTHER"))
        return runOther();
    if (qEnvironmentVariableIsSet("KUVO_TEST_THREAD"))
        return statementFromAnotherThread();
    TestStations t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_stations.moc"
