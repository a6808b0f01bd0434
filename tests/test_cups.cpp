// Printing through a real CUPS scheduler of the test's own: raw receipts, the cut and the drawer
// pulse arrive byte for byte as the capture backend records them; drawn invoices and reports
// arrive as one-page PDFs with their titles; a stopped queue keeps its jobs; a queue that
// refuses jobs is reported to the cashier with the scheduler's reason while the sale stays stored.
#include "support/kuvotest.h"

#include "app/main.h"
#include "core/appseting.h"
#include "core/login.h"
#include "inventory/itemartikel.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "sales/bayar.h"
#include "sales/notatransaksi.h"
#include "sales/penjualan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace KuvoTest;

namespace {

// A scheduler listening on a domain socket in a temporary folder, with two raw queues whose
// backend appends every job unchanged to a file (and its title to a second file).
class Scheduler
{
public:
    // The scheduler process is stopped before the temporary folder holding its socket and files is
    // removed.
    ~Scheduler() { stop(); }

    // Returns false with a reason in *why. initTestCase keeps that reason, and each test skips
    // with it.
    bool start(QString *why)
    {
        // findExecutable with a path list searches only those folders, not PATH.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
            *why = QStringLiteral("cupsd or lpadmin is not installed");
            return false;
        }
        // Checked before anything is written, so a machine without it skips with a plain reason.
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/daemon/cups-exec"))) {
            *why = QStringLiteral("/usr/lib/cups/daemon/cups-exec is missing");
            return false;
        }
        const QString d = m_dir.path();
        // Creates every folder that the configuration below refers to, all inside the temporary
        // folder.
        for (const char *sub : {"root", "bin/backend", "spool", "tmp", "log", "out"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        // The backend may run as another user than the test: its output folder is open to it.
        QFile::setPermissions(d + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
        // ServerBin is the private bin folder. These links make the installed daemon and filter
        // folders reachable beside the private backend folder.
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), d + QStringLiteral("/bin/daemon"));
        QFile::link(QStringLiteral("/usr/lib/cups/filter"), d + QStringLiteral("/bin/filter"));
        // A Listen line that names a path makes the scheduler listen on a local domain socket
        // rather than a network port.
        m_socket = d + QStringLiteral("/cups.sock");

        // As root, the scheduler runs as lp. Otherwise it runs as the current user and group, with
        // "nobody" and "nogroup" used when a lookup returns null.
        const bool root = geteuid() == 0;
        const passwd *pw = getpwuid(geteuid());
        const group *gr = getgrgid(getegid());
        const QString user = root ? QStringLiteral("lp") : QString::fromLocal8Bit(pw ? pw->pw_name : "nobody");
        const QString grp = root ? QStringLiteral("lp") : QString::fromLocal8Bit(gr ? gr->gr_name : "nogroup");
        // Every location and every operation is allowed without authentication, so lpadmin,
        // cupsdisable and the program's jobs need no credentials.
        write(QStringLiteral("root/cupsd.conf"),
              QStringLiteral("Listen %1\nBrowsing Off\nLogLevel info\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
                  .arg(m_socket));
        // Spool, temporary, state, cache and log files all go under the temporary folder.
        // SystemGroup is root when running as root, and the user's group otherwise.
        write(QStringLiteral("root/cups-files.conf"),
              QStringLiteral("ServerRoot %1/root\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                             "DocumentRoot /usr/share/cups/doc-root\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "CacheDir %1/tmp\nStateDir %1/tmp\nPrintcap %1/tmp/printcap\n"
                             "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                             "User %2\nGroup %3\nSystemGroup %4\n")
                  .arg(d, user, grp, root ? QStringLiteral("root") : grp));
        const QString backend = d + QStringLiteral("/bin/backend/kuvocopy");
        // With no arguments, the backend prints its device line for discovery. For a job, it takes
        // the output path from the device URI after "kuvocopy:", reads the file argument ($6) or
        // standard input, and appends the title ($3).
        write(QStringLiteral("bin/backend/kuvocopy"),
              QStringLiteral("#!/bin/sh\n"
                             "# Appends each job unchanged to the file of the device address, its title to .titles.\n"
                             "if [ $# -eq 0 ]; then echo 'direct kuvocopy \"Unknown\" \"Kuvo test copy\"'; exit 0; fi\n"
                             "out=\"${DEVICE_URI#kuvocopy:}\"\n"
                             "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n"
                             "printf '%s\\n' \"$3\" >> \"$out.titles\"\n"
                             "exit 0\n"));
        // Makes the backend readable, writable and executable by its owner only.
        QFile::setPermissions(backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // Merged channels let one readAll collect both the output and the errors for the failure
        // reason.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground as a child of this process, so waitForStarted, state()
        // and terminate() act on it. -c and -s name the two configuration files.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/root/cupsd.conf"),
                              QStringLiteral("-s"), d + QStringLiteral("/root/cups-files.conf")});
        if (!m_cupsd.waitForStarted(5000)) {
            *why = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
            return false;
        }
        // The environment variable reaches the commands started later, and cupsSetServer points
        // this process's own libcups calls at the same socket.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        cupsSetServer(m_socket.toLocal8Bit().constData());
        QElapsedTimer t;
        t.start();
        // Polls lpstat -r every 50 ms until it reports the scheduler running. It fails after 10 s,
        // or at once if cupsd exits.
        while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) || !m_lastOutput.contains(QLatin1String("scheduler is running"))) {
            if (m_cupsd.state() != QProcess::Running || t.elapsed() > 10000) {
                *why = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + log();
                return false;
            }
            QTest::qWait(50);
        }
        // Creates the queues RECEIPT and REPORT. -E enables them and makes them accept jobs, -m
        // raw passes jobs unfiltered, and the device URI names each queue's output file.
        for (const char *q : {"RECEIPT", "REPORT"}) {
            const QString name = QString::fromLatin1(q);
            if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-h"), m_socket, QStringLiteral("-p"), name, QStringLiteral("-v"),
                                                 QStringLiteral("kuvocopy:") + out(name), QStringLiteral("-E"), QStringLiteral("-m"),
                                                 QStringLiteral("raw")})) {
                *why = QStringLiteral("lpadmin could not make the queue ") + name + QStringLiteral(": ") + m_lastOutput + log();
                return false;
            }
        }
        return true;
    }

    // terminate() is tried first, and kill() follows if cupsd has not finished within 5 s.
    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }

    // Runs a CUPS command against this scheduler; true when it succeeded.
    bool run(const QString &program, const QStringList &args)
    {
        // The socket is set explicitly in each child's environment, so every command talks to this
        // scheduler.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(10000))
            return false;
        m_lastOutput = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString lastOutput() const { return m_lastOutput; }

    // The queue name is lowercased: RECEIPT writes to <folder>/out/receipt.bin, and its titles go
    // to receipt.bin.titles.
    QString out(const QString &queue) const { return m_dir.path() + QStringLiteral("/out/") + queue.toLower() + QStringLiteral(".bin"); }
    // Empty until the backend has appended a first job.
    QByteArray bytes(const QString &queue) const
    {
        QFile f(out(queue));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The backend writes one title per job, so the list holds one entry per printed job, in order.
    QStringList titles(const QString &queue) const
    {
        QFile f(out(queue) + QStringLiteral(".titles"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // Jobs are printed by the scheduler in its own time: wait until it has none left.
    bool idle(int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (run(QStringLiteral("lpstat"), {QStringLiteral("-o")}) && m_lastOutput.trimmed().isEmpty())
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    // lpstat -o prints one line per pending job of the queue, so the line count is the job count.
    int queuedJobs(const QString &queue)
    {
        run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        return int(m_lastOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }
    // The last 2000 bytes of the error log, led by a newline, for appending to failure reasons.
    QString log() const
    {
        QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    // Writes one configuration or backend file, replacing any earlier content.
    void write(const QString &rel, const QString &text)
    {
        QFile f(m_dir.path() + QLatin1Char('/') + rel);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }

    // Holds the configuration, spool, logs, socket and output files. All of them go when the
    // Scheduler is destroyed.
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_cupsd;
    QString m_lastOutput;
};

// Pages of a PDF as pdfinfo counts them; -1 when it cannot.
int pdfPages(const QByteArray &pdf)
{
    // The PDF is written to a temporary file because pdfinfo reads a path. A line such as "Pages:
    // 1" gives 1.
    QTemporaryFile f;
    if (!f.open())
        return -1;
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {f.fileName()});
    if (!p.waitForFinished(10000))
        return -1;
    for (const QString &line : QString::fromLocal8Bit(p.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// One item priced 12,500, with an opening stock of 50 at a cost of 9,000.
void addItem()
{
    exec("insert into goods (goodsid, description, price, discount, status, hppcat, discountrp) values "
         "('8991001', 'KOPI BUBUK 100G', 12500, 0, '', '1', 0)");
    exec("insert into itemaddstock (goodsid, sdate, qty, moneyval, notes, operator, status) values "
         "('8991001', 46000, 50, 9000, 'STOK AWAL', 'ADMIN', '')");
}

// One cash sale of two coffees through the counter; returns its number.
QString sellTwo()
{
    // The number is read before saving, so it is the number of the sale that F8 stores. Two items
    // at 12,500 come to 25,000, and the queued payment is 30,000.
    FormPenjualan->Show();
    const QString number = FormPenjualan->edtnumber->text();
    QTableWidget *g = FormPenjualan->sgridData;
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colKode, QStringLiteral("8991001"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->setCell(g->currentRow(), TFormPenjualan::colJml, QStringLiteral("2"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    scriptCashPayment(QStringLiteral("30000"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_F8);
    return number;
}

void receiptSettings()
{
    // Turns on the printed receipt at payment, raw mode, the logo, the cut and the drawer. It
    // sends receipts to RECEIPT and drawn prints to REPORT.
    FormAppSeting->edCustDefault->setText(QStringLiteral("CASH"));
    FormAppSeting->cbxCetakStrukBayar->setChecked(true);
    FormAppSeting->cbxmodeCetakRAW->setChecked(true);
    FormAppSeting->cbxlogoCetak->setChecked(true);
    FormAppSeting->cbxAutoCutPrinter->setChecked(true);
    FormAppSeting->cbxBukaLaciUang->setChecked(true);
    FormAppSeting->cbxPrinterStruk->setCurrentIndex(FormAppSeting->cbxPrinterStruk->findText(QStringLiteral("RECEIPT")));
    FormAppSeting->cbxPrinter->setCurrentIndex(FormAppSeting->cbxPrinter->findText(QStringLiteral("REPORT")));
}

// The raw bytes the capture backend recorded for a printer, jobs in order.
QByteArray capturedRaw(const QString &printer)
{
    // Joins only the raw jobs for the named printer, in order, to match what the CUPS backend
    // appends.
    QByteArray out;
    for (const KPrintJob &j : Printer().jobs())
        if (j.raw && j.printer == printer)
            out += j.bytes;
    return out;
}

} // namespace

class TestCups : public QObject
{
    Q_OBJECT
private slots:
    // The scheduler starts once for the whole run. m_ready and m_why record the outcome for every
    // test.
    void initTestCase();
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    void cleanup()
    {
        // Stopping the program, then resetting printing to capture with no printers, keeps one
        // test's printing from reaching the next.
        stopProgram();
        KPrinter::useCapture({});
    }
    // Stops cupsd once all tests have run.
    void cleanupTestCase() { m_cups.stop(); }

    void receiptsDrawerInvoiceAndReportReachTheQueues();
    void stoppedQueueKeepsItsJobs();
    void refusingQueueIsReportedAndTheSaleStays();
    void printerAddedLaterIsFound();

private:
    Scheduler m_cups;
    // Stays false unless start() succeeded, and each test then skips.
    bool m_ready = false;
    QString m_why;
};

void TestCups::initTestCase()
{
    m_ready = m_cups.start(&m_why);
}

void TestCups::receiptsDrawerInvoiceAndReportReachTheQueues()
{
    if (!m_ready)
        QSKIP(qPrintable(QStringLiteral("no private CUPS scheduler: ") + m_why));
    Workspace ws;
    addItem();
    // Printing now goes through libcups to the private scheduler.
    KPrinter::useSystem();
    // Exactly the two queues that start() created are listed.
    QCOMPARE(Printer().printers(), (QStringList{QStringLiteral("RECEIPT"), QStringLiteral("REPORT")}));
    startProgram(ws, QStringLiteral("MANAGER"));
    receiptSettings();

    // The sale: receipt (raw, logo), cut and drawer pulse on the receipt queue.
    const QString number = sellTwo();
    QCOMPARE(Dialogs::Script::lastMessage().text,
             QStringLiteral("Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."));
    // The jobs are printed asynchronously, so the file is read only after the queue drains. A
    // failure shows lpstat's output and the log.
    QVERIFY2(m_cups.idle(), qPrintable(m_cups.lastOutput() + m_cups.log()));
    const QByteArray sold = m_cups.bytes(QStringLiteral("RECEIPT"));

    // The same sale's receipt again, and the drawer: as the capture backend records them.
    FormNotaTransaksi->OpenNota(number, 1);
    FormPenjualan->Buka_LaciUang();
    QVERIFY(m_cups.idle());
    // Only the bytes appended after the sale belong to the reprint and the pulse.
    const QByteArray reprint = m_cups.bytes(QStringLiteral("RECEIPT")).mid(sold.size());

    // The same two actions again, now recorded by the capture backend instead of sent to CUPS.
    KPrinter::useCapture({QStringLiteral("RECEIPT"), QStringLiteral("REPORT")});
    FormNotaTransaksi->OpenNota(number, 1);
    FormPenjualan->Buka_LaciUang();
    const QByteArray captured = capturedRaw(QStringLiteral("RECEIPT"));
    QVERIFY(!captured.isEmpty());
    QVERIFY(captured.contains("KOPI BUBUK 100G"));
    QVERIFY(captured.contains(QByteArray("\x1d\x56\x42\x00", 4))); // cut
    QCOMPARE(reprint, captured);
    // The sale printed the receipt, the cut and the pulse exactly once each, in that order.
    QCOMPARE(sold, captured);
    // The first job's title names the sale's number.
    QCOMPARE(m_cups.titles(QStringLiteral("RECEIPT")).first(), QStringLiteral("Kuvo - NOTA ") + number);

    // A drawn invoice on the report queue: one PDF page with its title.
    KPrinter::useSystem();
    // With raw mode, cut and logo off, the invoice is drawn and reaches the queue as a PDF.
    FormAppSeting->cbxmodeCetakRAW->setChecked(false);
    FormAppSeting->cbxAutoCutPrinter->setChecked(false);
    FormAppSeting->cbxlogoCetak->setChecked(false);
    Dialogs::Script::clearRecords();
    // OpenInvoice returns true when the invoice was sent to print.
    QVERIFY(FormNotaTransaksi->OpenInvoice(number, 1));
    QVERIFY(m_cups.idle());
    QVERIFY2(Dialogs::Script::messages().isEmpty(), qPrintable(messages().join('\n')));
    const QByteArray invoice = m_cups.bytes(QStringLiteral("REPORT"));
    QVERIFY(invoice.startsWith("%PDF-"));
    QCOMPARE(pdfPages(invoice), 1);
    QVERIFY(m_cups.titles(QStringLiteral("REPORT")).first().contains(number));

    // The item-list report printed from its preview.
    FormItemArtikel->Show();
    FormItemArtikel->MenuCetakClick();
    QVERIFY(FormItemArtikel->frReport1 && FormItemArtikel->frReport1->preview());
    // The preview's print button sends the report to the REPORT queue set in the settings.
    FormItemArtikel->frReport1->preview()->btnPrintClick();
    QVERIFY(m_cups.idle());
    const QByteArray both = m_cups.bytes(QStringLiteral("REPORT"));
    // The report's bytes are those after the invoice, which was already on the REPORT queue.
    const QByteArray report = both.mid(invoice.size());
    QVERIFY(report.startsWith("%PDF-"));
    QCOMPARE(pdfPages(report), 1);
    QCOMPARE(m_cups.titles(QStringLiteral("REPORT")).size(), 2);
    // The item-list report's job carries the title "Kuvo", unlike the invoice's title, which names
    // the sale.
    QCOMPARE(m_cups.titles(QStringLiteral("REPORT")).last(), QStringLiteral("Kuvo"));
}

void TestCups::stoppedQueueKeepsItsJobs()
{
    if (!m_ready)
        QSKIP(qPrintable(QStringLiteral("no private CUPS scheduler: ") + m_why));
    Workspace ws;
    addItem();
    KPrinter::useSystem();
    startProgram(ws, QStringLiteral("MANAGER"));
    receiptSettings();
    // cupsdisable stops the queue but still accepts jobs, so they wait in the spool. The reason is
    // the text the scheduler shows for the stop.
    QVERIFY(m_cups.run(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("Ganti kertas"), QStringLiteral("RECEIPT")}));
    const QByteArray before = m_cups.bytes(QStringLiteral("RECEIPT"));
    const QString number = sellTwo();
    QCOMPARE(Dialogs::Script::lastMessage().text,
             QStringLiteral("Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."));
    QCOMPARE(m_cups.queuedJobs(QStringLiteral("RECEIPT")), 3); // receipt, cut, drawer
    // Nothing has reached the output file while the queue is stopped.
    QCOMPARE(m_cups.bytes(QStringLiteral("RECEIPT")), before);

    // Re-enabling the queue releases the held jobs, and idle() waits for them to print.
    QVERIFY(m_cups.run(QStringLiteral("cupsenable"), {QStringLiteral("RECEIPT")}));
    QVERIFY(m_cups.idle());
    // The released jobs must match what a reprint and a pulse produce through the capture backend.
    const QByteArray printed = m_cups.bytes(QStringLiteral("RECEIPT")).mid(before.size());
    KPrinter::useCapture({QStringLiteral("RECEIPT"), QStringLiteral("REPORT")});
    FormNotaTransaksi->OpenNota(number, 1);
    FormPenjualan->Buka_LaciUang();
    QCOMPARE(printed, capturedRaw(QStringLiteral("RECEIPT")));
}

void TestCups::refusingQueueIsReportedAndTheSaleStays()
{
    if (!m_ready)
        QSKIP(qPrintable(QStringLiteral("no private CUPS scheduler: ") + m_why));
    Workspace ws;
    addItem();
    KPrinter::useSystem();
    startProgram(ws, QStringLiteral("MANAGER"));
    receiptSettings();
    // cupsreject makes the queue refuse new jobs with the given reason, while it stays enabled.
    QVERIFY(m_cups.run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("Kertas habis"), QStringLiteral("RECEIPT")}));
    const QString number = sellTwo();
    // The queue accepts jobs again only after the sale, so later steps are not refused.
    QVERIFY(m_cups.run(QStringLiteral("cupsaccept"), {QStringLiteral("RECEIPT")}));

    // One note for the sale: the receipt and the drawer, each with the scheduler's reason.
    QCOMPARE(messages().first(), QStringLiteral("Peringatan|Struk tidak tercetak: printer \"RECEIPT\" menolak pekerjaan cetak: "
                                                "Kertas habis\nLaci uang tidak terbuka: printer \"RECEIPT\" menolak "
                                                "pekerjaan cetak: Kertas habis"));
    QCOMPARE(messages().size(), 2);
    // The sale and its journal entry are each stored once despite the refused prints.
    QCOMPARE(scalar("select count(*) from transact_hdr where tnumber=?", {number}).toInt(), 1);
    QCOMPARE(scalar("select count(*) from journal_hdr where docref_no=?", {number}).toInt(), 1);

    // A drawn job to a refusing report queue is reported too, never lost in silence: the
    // invoice alone (no cut job after it to meet the refusal) and a report from its preview.
    QVERIFY(m_cups.run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("Tinta habis"), QStringLiteral("REPORT")}));
    // The expected message for a refused drawn job, naming the queue and the scheduler's reason.
    const QString refused = QStringLiteral("Error|Printer \"REPORT\" menolak pekerjaan cetak: Tinta habis");
    const QByteArray before = m_cups.bytes(QStringLiteral("REPORT"));
    FormAppSeting->cbxmodeCetakRAW->setChecked(false);
    FormAppSeting->cbxAutoCutPrinter->setChecked(false);
    Dialogs::Script::clearRecords();
    // OpenInvoice returns false when the queue refuses the job.
    QVERIFY(!FormNotaTransaksi->OpenInvoice(number, 1));
    QCOMPARE(messages(), QStringList{refused});
    FormItemArtikel->Show();
    FormItemArtikel->MenuCetakClick();
    QVERIFY(FormItemArtikel->frReport1 && FormItemArtikel->frReport1->preview());
    Dialogs::Script::clearRecords();
    FormItemArtikel->frReport1->preview()->btnPrintClick();
    // The preview's print reports the same refusal.
    QCOMPARE(messages(), QStringList{refused});
    QVERIFY(m_cups.run(QStringLiteral("cupsaccept"), {QStringLiteral("REPORT")}));
    QVERIFY(m_cups.idle());
    // After the queue accepts jobs again, nothing arrives, so refused jobs are dropped rather than
    // held.
    QCOMPARE(m_cups.bytes(QStringLiteral("REPORT")), before);
}

void TestCups::printerAddedLaterIsFound()
{
    if (!m_ready)
        QSKIP(qPrintable(QStringLiteral("no private CUPS scheduler: ") + m_why));
    Workspace ws;
    KPrinter::useSystem();
    startProgram(ws, QStringLiteral("MANAGER"));
    // LABEL does not exist when the program starts.
    QVERIFY(!Printer().printers().contains(QStringLiteral("LABEL")));
    // No -h is passed here; run() sets CUPS_SERVER, so lpadmin still reaches the private
    // scheduler.
    QVERIFY(m_cups.run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("LABEL"), QStringLiteral("-v"),
                                                   QStringLiteral("kuvocopy:") + m_cups.out(QStringLiteral("LABEL")),
                                                   QStringLiteral("-E"), QStringLiteral("-m"), QStringLiteral("raw")}));
    // The settings window lists it when shown; a print to it finds it.
    FormAppSeting->Show();
    QVERIFY(FormAppSeting->cbxPrinterStruk->findText(QStringLiteral("LABEL")) >= 0);
    FormAppSeting->hide();
    KPrinter::useSystem(); // the list as read at start, before the printer existed ...
    // LABEL is removed and re-added around useSystem, so the list that was read lacks it.
    QVERIFY(m_cups.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("LABEL")}));
    KPrinter::useSystem();
    QVERIFY(m_cups.run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("LABEL"), QStringLiteral("-v"),
                                                   QStringLiteral("kuvocopy:") + m_cups.out(QStringLiteral("LABEL")),
                                                   QStringLiteral("-E"), QStringLiteral("-m"), QStringLiteral("raw")}));
    // setPrinterName finds LABEL even though the list that was read lacks it, and returns true.
    QVERIFY(Printer().setPrinterName(QStringLiteral("LABEL"))); // ... is read again when a print asks for it
    // Raw mode sends the written bytes unchanged, so the queue's file must hold exactly "LABEL-1".
    Printer().setRawMode(true);
    QVERIFY(Printer().beginDoc());
    QVERIFY(Printer().write("LABEL-1"));
    QVERIFY(Printer().endDoc());
    QVERIFY(m_cups.idle());
    QCOMPARE(m_cups.bytes(QStringLiteral("LABEL")), QByteArray("LABEL-1"));
}

QTEST_MAIN(TestCups)
#include "test_cups.moc"
