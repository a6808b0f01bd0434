// Sales cut off by a kill at any moment: a child process sells sales of every kind in a loop and
// is killed with SIGKILL at random moments, again and again (about a hundred times; more with
// KUVO_CRASH_KILLS). Afterwards the file is whole, the books are whole (every sale with its lines,
// its note, its salesperson row, its fund row, its shipment and one balanced journal entry; no
// rows without their sale; numbers without gaps), and the program sells the next sale.
// The child is this program run with "--child".
#include "support/kuvotest.h"

#include "app/program.h"
#include "core/appseting.h"
#include "platform/paths.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

// The kinds of sale, by the payment note each carries: type, lines, extra discount, amount
// paid, delivered. Every line discount is exact, so every entry balances to the Rupiah.
struct Kind
{
    // Payment type; the payment window selects the bank radio for "BANK", the credit radio for
    // "TERMIN" and the cash radio for anything else.
    const char *type;
    QList<QPair<QString, int>> lines;
    int extra;
    int paid;
    bool delivered;
    // Expected bill after all discounts; booksProblems uses it as the fund total for non-TERMIN
    // kinds and as bill minus paid for the credit left on TERMIN kinds, e.g. kind 3 leaves 22000 -
    // 5000 = 17000.
    int bill;
};

// The position of each kind is written into its sale's note as K<index> and read back by
// booksProblems to pick the expectations, so the list's order is part of what a stored sale means.
const QList<Kind> &kinds()
{
    static const QList<Kind> k = {
        {"TUNAI", {{"A1", 2}, {"J1", 1}}, 1000, 25000, false, 22000},
        {"BANK", {{"A1", 1}}, 0, 9000, false, 9000},
        {"TERMIN", {{"A1", 3}}, 0, 0, false, 27000},
        {"TERMIN", {{"A1", 2}, {"J1", 1}}, 1000, 5000, false, 22000},
        {"TUNAI", {{"J1", 2}}, 0, 10000, true, 10000},
        {"TERMIN", {{"A1", 1}, {"J1", 1}}, 0, 1000, true, 14000},
    };
    return k;
}

void seed()
{
    // Only the two item codes the kinds use.
    exec("insert into goods values ('A1','APEL',10000,10,'','1',0),('J1','JASA PASANG',5000,0,'','0',0)");
    // A stock row for A1; J1 gets none.
    exec("insert into itemaddstock values (1,'A1',2460000.5,1000000,7000,'','X','')");
}

// One sale of the kind through the counter and the payment window; the number stored or empty.
QString sell(int kindIndex)
{
    // at() asserts the range; callers pass an index taken modulo the list size.
    const Kind &k = kinds().at(kindIndex);
    // Clears scripted handlers and recorded messages, so after a refusal messages() lists only
    // this sale's.
    Dialogs::Script::reset();
    FormPenjualan->PenjualanBaru();
    // Taken before paying, to be compared with the last-note label afterwards.
    const QString number = FormPenjualan->edtnumber->text();
    QTableWidget *g = FormPenjualan->sgridData;
    for (const auto &line : k.lines) {
        // Each line goes into whichever row is current, so the Return presses must leave a fresh
        // row current before the next line.
        const int row = g->currentRow();
        FormPenjualan->setCell(row, P::colKode, line.first);
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
        FormPenjualan->setCell(row, P::colJml, QString::number(line.second));
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    }
    FormPenjualan->edTambahanDiskon->setText(QString::number(k.extra));
    // setText sends no key event, so the handler is called directly to apply the discount.
    FormPenjualan->edTambahanDiskonKeyUp(0);
    FormPenjualan->cbxKirimBarang->setChecked(k.delivered);
    // Salesperson name S<index>, one per kind.
    FormPenjualan->edSales->setText(QStringLiteral("S%1").arg(kindIndex));
    // Registered before bbtnBayarClick, which opens the payment window; the lambda fills that
    // window while it is modal.
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [&](KForm *) {
        QRadioButton *r = QLatin1String(k.type) == QLatin1String("BANK")     ? FormBayar->rbtnBANK
                          : QLatin1String(k.type) == QLatin1String("TERMIN") ? FormBayar->rbtnKredit
                                                                             : FormBayar->rbtnCASH;
        r->click();
        FormBayar->ednotes->setText(QStringLiteral("K%1").arg(kindIndex));
        FormBayar->edBayar->setText(QString::number(k.paid));
        FormBayar->edBayarKeyUp(0);
        // The yes is queued before the pay button is clicked, so any question that click raises is
        // answered.
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
    });
    FormPenjualan->bbtnBayarClick();
    // A sale counts as stored only when the last-note label shows the number captured at the
    // start; any other text gives an empty string, which runChild treats as a refusal.
    return FormPenjualan->lbNotaTerakhir->text() == number ? number : QString();
}

void say(const QByteArray &line)
{
    // Flushed on every line because SIGKILL discards buffered stdout, and the parent counts only
    // the "sold" lines it actually receives.
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: the program on the working folder, a cashier logged in, sales until killed.
int runChild(const QString &work, const QString &program, int first)
{
    Paths::setProgramDir(program);
    QDir::setCurrent(work);
    Dialogs::Script::enable();
    Program::InitApplication();
    // A fixed English locale keeps the plain digit strings typed into amount fields parsing the
    // same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Set up before Start so the login form, when it opens, is answered as KASIR.
    Dialogs::Script::onModal(QStringLiteral("FormLogin"), [](KForm *) { login(QStringLiteral("KASIR")); });
    Program::Start(work);
    // Without the operator set, the parent sees "no login" and fails.
    if (FormPenjualan->edtoperator->text() != QLatin1String("KASIR")) {
        say("no login");
        return 2;
    }
    quietCounter();
    FormPenjualan->Show();
    say("ready");
    // Starting at the child's kill index varies the first kind between children; the loop ends
    // only on a refusal or the kill.
    for (int i = first;; ++i) {
        // E.g. first = 7 with six kinds sells kinds 1, 2, 3, … in turn.
        const QString number = sell(i % int(kinds().size()));
        if (number.isEmpty()) {
            for (const auto &m : Dialogs::Script::messages())
                say(("refused: " + m.caption + '|' + m.text).toUtf8());
            return 3;
        }
        say("sold " + number.toLatin1());
    }
}

// First column of every row, as text.
QStringList column(const QString &sql)
{
    QStringList out;
    for (const QVariantList &r : rows(sql))
        out << r.value(0).toString();
    return out;
}

// Everything that is wrong with the books; empty when they are whole.
QStringList booksProblems()
{
    QStringList problems;
    // Records at most the first five offending values per check.
    auto none = [&](const QString &what, const QString &sql) {
        const QStringList found = column(sql);
        if (!found.isEmpty())
            problems << what + QStringLiteral(": ") + found.mid(0, 5).join(QLatin1Char(','));
    };
    // Numbers without gaps, each kind of number from 1.
    const QStringList sales = column("select tnumber from transact_hdr order by tnumber");
    // Sale numbers must run 01J0000001, 01J0000002, … with seven zero-padded digits, so a number
    // lost or reused across a kill shows here.
    for (int i = 0; i < sales.size(); ++i)
        if (sales.at(i) != QStringLiteral("01J%1").arg(i + 1, 7, 10, QLatin1Char('0')))
            problems << QStringLiteral("sale number %1 is %2").arg(i + 1).arg(sales.at(i));
    const QStringList journals = column("select jog_no from journal_hdr order by jog_no");
    for (int i = 0; i < journals.size(); ++i)
        if (journals.at(i) != QStringLiteral("%1").arg(i + 1, 11, 10, QLatin1Char('0')))
            problems << QStringLiteral("journal number %1 is %2").arg(i + 1).arg(journals.at(i));
    // Exactly one entry per sale.
    if (journals.size() != sales.size())
        problems << QStringLiteral("%1 journal entries for %2 sales").arg(journals.size()).arg(sales.size());
    const QStringList shipments = column("select nokirim from pengiriman order by nokirim");
    for (int i = 0; i < shipments.size(); ++i)
        if (shipments.at(i) != QStringLiteral("01K%1").arg(i + 1, 7, 10, QLatin1Char('0')))
            problems << QStringLiteral("shipment number %1 is %2").arg(i + 1).arg(shipments.at(i));

    // Every sale whole, as its kind says.
    for (const QVariantList &r : rows("select h.tnumber, h.tnotes, h.tcredits, "
                                      "(select count(*) from transact_item i where i.tnumber=h.tnumber), "
                                      "(select count(*) from transact_strknote n where n.tnumber=h.tnumber), "
                                      "(select count(*) from transact_sales s where s.tnumber=h.tnumber), "
                                      "(select count(*) from danaku d where d.trxid=h.tnumber), "
                                      "(select coalesce(sum(d.debet),0) from danaku d where d.trxid=h.tnumber), "
                                      "(select count(*) from pengiriman p where p.tnumber=h.tnumber), "
                                      "(select count(*) from journal_hdr j where j.docref_no=h.tnumber), "
                                      "(select coalesce(sum(i.debits),0) - coalesce(sum(i.credits),0) from journal_hdr j "
                                      " join journal_itm i on i.jog_no=j.jog_no where j.docref_no=h.tnumber), "
                                      "(select count(*) from journal_hdr j join journal_itm i on i.jog_no=j.jog_no "
                                      " where j.docref_no=h.tnumber) "
                                      "from transact_hdr h order by h.tnumber")) {
        const QString n = r[0].toString();
        // "K3" gives 3; a note with no digits after K gives 0 from toInt, which still passes the
        // check below.
        const int kindIndex = r[1].toString().mid(1).toInt();
        if (!r[1].toString().startsWith(QLatin1Char('K')) || kindIndex < 0 || kindIndex >= kinds().size()) {
            problems << n + QStringLiteral(": unknown kind ") + r[1].toString();
            continue;
        }
        const Kind &k = kinds().at(kindIndex);
        const bool termin = QLatin1String(k.type) == QLatin1String("TERMIN");
        // A TERMIN sale with nothing paid has no fund row; every other sale has one, holding the
        // amount paid for TERMIN and the bill otherwise, so kind 0's change from 25000 against
        // 22000 is not in the fund total.
        const int fundRows = termin && k.paid == 0 ? 0 : 1;
        const int fund = termin ? k.paid : k.bill;
        // Same order as found: lines, notes, salespersons, fund rows, fund debit total, shipments,
        // entries, entry imbalance; e.g. kind 0 expects 2 1 1 1 22000 0 1 0.
        const QList<int> expected = {int(k.lines.size()), 1, 1, fundRows, fund, k.delivered ? 1 : 0, 1, 0};
        const QList<int> found = {r[3].toInt(), r[4].toInt(), r[5].toInt(), r[6].toInt(), r[7].toInt(),
                                  r[8].toInt(),  r[9].toInt(), r[10].toInt()};
        // Each entry also needs at least four journal lines, and tcredits must be bill minus paid
        // for TERMIN (kind 5: 14000 - 1000 = 13000) and 0 otherwise.
        if (found != expected || r[11].toInt() < 4 || r[2].toInt() != (termin ? k.bill - k.paid : 0)) {
            QStringList f;
            for (int v : found)
                f << QString::number(v);
            problems << n + QStringLiteral(" (kind %1) not whole: ").arg(kindIndex) + f.join(QLatin1Char(' '));
        }
    }

    // No rows without their sale or entry (the item editor's seed line "0000000000" aside).
    none("lines without sale", "select tnumber from transact_item where tnumber<>'0000000000' "
                               "and tnumber not in (select tnumber from transact_hdr)");
    none("notes without sale", "select tnumber from transact_strknote where tnumber not in (select tnumber from transact_hdr)");
    none("salespersons without sale", "select tnumber from transact_sales where tnumber not in (select tnumber from transact_hdr)");
    none("fund rows without sale", "select trxid from danaku where trxid not in (select tnumber from transact_hdr)");
    none("shipments without sale", "select nokirim from pengiriman where tnumber not in (select tnumber from transact_hdr)");
    none("entries without sale", "select jog_no from journal_hdr where docref_no not in (select tnumber from transact_hdr)");
    none("journal lines without entry", "select jog_no from journal_itm where jog_no not in (select jog_no from journal_hdr)");
    none("entries without lines", "select jog_no from journal_hdr where jog_no not in (select jog_no from journal_itm)");
    return problems;
}

// An unset, unparsable, zero or negative value falls back.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

// cleanup stops the program started in the parent after the test function.
class TestCrash : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }
    void killedSalesLeaveTheBooksWhole();
};

void TestCrash::killedSalesLeaveTheBooksWhole()
{
    Workspace ws;
    seed();
    const int kills = envInt("KUVO_CRASH_KILLS", 100);
    // A random seed in [1, 2^30) unless the variable gives one; it is logged so a failing run can
    // be repeated.
    const quint32 seedValue = quint32(envInt("KUVO_CRASH_SEED", int(QRandomGenerator::global()->bounded(1, 1 << 30))));
    qInfo("%d kills, seed %u (KUVO_CRASH_SEED repeats it)", kills, seedValue);
    QRandomGenerator random(seedValue);

    int sold = 0, killedBeforeReady = 0;
    // Running estimate of milliseconds per sale, used to spread kills over the next few sales.
    qint64 saleMs = 20; // measured from the first children
    QElapsedTimer total;
    total.start();
    for (int k = 0; k < kills; ++k) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        // The child receives the working folder, the program folder and k as its first kind.
        child.setArguments({QStringLiteral("--child"), ws.work(), ws.program(), QString::number(k)});
        child.start();
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        // Now and then the kill comes during the start-up, while the schema step commits.
        const bool early = random.bounded(10) == 0;
        QElapsedTimer t;
        t.start();
        if (early) {
            // 1 to 149 ms after start-up begins.
            QThread::msleep(random.bounded(1, 150));
            ++killedBeforeReady;
        } else {
            QByteArray out;
            // Waits in 100 ms steps, for up to 30 s, while the child runs.
            while (!out.contains("ready") && child.state() == QProcess::Running && t.elapsed() < 30000) {
                child.waitForReadyRead(100);
                out += child.readAllStandardOutput();
            }
            QVERIFY2(out.contains("ready"), qPrintable(out + child.readAllStandardError()));
            // Restarted at "ready" so elapsed time measures selling only.
            t.restart();
            // Anywhere within the next few sales.
            QThread::msleep(random.bounded(quint32(1), quint32(qMax<qint64>(4, 3 * saleMs))));
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(!out.contains("refused") && !out.contains("no login"), qPrintable(out.right(2000)));
        const int n = int(out.count("sold "));
        if (!early && n > 0)
            saleMs = qMax<qint64>(4, (saleMs * 3 + t.elapsed() / n) / 4);
        sold += n;
    }
    qInfo("%d sales reported stored in %lld ms; %d kills during the start-up", sold, qint64(total.elapsed()),
          killedBeforeReady);

    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
    const int stored = scalar("select count(*) from transact_hdr").toInt();
    // A sale reported stored is stored; one more may have been committed just before its report.
    QVERIFY2(stored >= sold && stored <= sold + kills, qPrintable(QStringLiteral("%1 stored, %2 reported").arg(stored).arg(sold)));
    QVERIFY(stored > 0);
    QStringList problems = booksProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 10).join(QLatin1Char('\n'))));

    // The program starts on the file and sells the next sale.
    startProgram(ws, "KASIR");
    quietCounter();
    FormPenjualan->Show();
    // With 57 sales stored, the next sale is kind 57 % 6 = 3 and must be numbered 01J0000058.
    QCOMPARE(sell(stored % int(kinds().size())), QStringLiteral("01J%1").arg(stored + 1, 7, 10, QLatin1Char('0')));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
    problems = booksProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 10).join(QLatin1Char('\n'))));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Child mode is chosen before the test runner, with the folders and the first kind index taken
    // from the arguments.
    if (argc >= 5 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    // The 96 DPI attribute is set only for the test run, not for children.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_crash.moc"
