// Printer layer: choosing printers, raw jobs that keep every byte, drawn jobs at the positions
// asked, and failures that are reported instead of lost. Read back from the capture backend.
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QApplication>
#include <QtTest>

namespace {
// Printer names handed to the capture backend before every test. Their order matters: the first
// name is current until another is chosen, and choosing by position counts from 0, so "Gudang" is
// position 2.
const QStringList Installed{QStringLiteral("Kasir"), QStringLiteral("Laporan"), QStringLiteral("Gudang")};
}

class TestPrinter : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole run. Error messages then go to the dialog script instead of the
    // screen, where each test can count and read them.
    void initTestCase() { Dialogs::Script::enable(); }
    // Runs before every test function and every data row, so each starts with no recorded messages
    // and a fresh capture backend.
    void init()
    {
        Dialogs::Script::reset();
        // "Gudang" is given again as the second argument. The unreachable-printer test shows that
        // jobs sent to it fail at endDoc, even though it can still be chosen.
        KPrinter::useCapture(Installed, {QStringLiteral("Gudang")});
    }

    void choosesInstalledPrinters_data()
    {
        // how the printer is chosen, by name or by position; whether it is taken; current afterwards
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("current");
        QTest::newRow("by name") << "Laporan" << -1 << true << "Laporan";
        QTest::newRow("by position") << QString() << 2 << true << "Gudang";
        QTest::newRow("name not installed") << "Epson TM-U220" << -1 << false << "Kasir";
        QTest::newRow("empty name") << "" << -1 << false << "Kasir";
        // Three printers fill positions 0 to 2, so position 3 is refused and "Kasir" stays current
        // at position 0.
        QTest::newRow("position past the list") << QString() << 3 << false << "Kasir";
    }
    void choosesInstalledPrinters()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, taken);
        QFETCH(QString, current);
        // Printer() is called afresh on every line, yet the chosen printer carries from one call
        // to the next, so every call reaches the same printer state.
        QCOMPARE(Printer().printers(), Installed);
        QCOMPARE(Printer().printerIndex(), 0);
        // A null name means "choose by position". The "empty name" row streams "" into the column,
        // which gives an empty but non-null QString, so that row goes through setPrinterName.
        const bool ok = name.isNull() ? Printer().setPrinterIndex(index) : Printer().setPrinterName(name);
        QCOMPARE(ok, taken);
        QCOMPARE(Printer().printerName(), current);
        // The position follows whatever name is current, e.g. "Gudang" gives Installed.indexOf =
        // 2.
        QCOMPARE(Printer().printerIndex(), Installed.indexOf(current));
        // A refused choice records exactly one error message; an accepted one records none.
        QCOMPARE(Dialogs::Script::messages().size(), taken ? 0 : 1);
        if (!taken) {
            QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
            // Only name rows can check that the message quotes the name; position rows have no
            // name to look for.
            if (!name.isNull())
                QVERIFY(Dialogs::Script::lastMessage().text.contains(QLatin1Char('"') + name + QLatin1Char('"')));
        }
    }

    void rawJobKeepsEveryByte()
    {
        QByteArray all;
        // Every byte value from 0 to 255, zero included, so the test can prove nothing is dropped
        // or translated.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        Printer().setPrinterName(QStringLiteral("Laporan"));
        Printer().setTitle(QStringLiteral("Kuvo - NOTA 01J0000001"));
        Printer().setRawMode(true);
        QVERIFY(Printer().beginDoc());
        QVERIFY(Printer().write(all.left(10)));
        // A zero-length write still succeeds and must not split or mark the job.
        QVERIFY(Printer().write(QByteArray()));
        QVERIFY(Printer().write(all.mid(10)));
        QVERIFY(Printer().endDoc());
        // The mode stays raw for the next job, which goes to the printer chosen last.
        QVERIFY(Printer().rawMode());
        QVERIFY(Printer().beginDoc());
        QVERIFY(Printer().write(QByteArray::fromHex("1d564200")));
        QVERIFY(Printer().endDoc());

        // jobs() lists the finished jobs in the order they ended.
        const QList<KPrintJob> jobs = Printer().jobs();
        QCOMPARE(jobs.size(), 2);
        QVERIFY(jobs.at(0).raw);
        QCOMPARE(jobs.at(0).bytes, all);
        QCOMPARE(jobs.at(0).printer, QStringLiteral("Laporan"));
        QCOMPARE(jobs.at(0).title, QStringLiteral("Kuvo - NOTA 01J0000001"));
        // A raw job carries only bytes, never drawn lines.
        QVERIFY(jobs.at(0).lines.isEmpty());
        QCOMPARE(jobs.at(1).bytes, QByteArray::fromHex("1d564200"));
        QCOMPARE(jobs.at(1).printer, QStringLiteral("Laporan"));
        QVERIFY(Dialogs::Script::messages().isEmpty());
    }

    void drawnJobKeepsPositions_data()
    {
        // font, size, text, position asked
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("origin") << "DejaVu Sans Mono" << 10 << "TOKO MAJU" << QPoint(0, 0);
        QTest::newRow("under a logo") << "DejaVu Sans Mono" << 10 << "01J0000001" << QPoint(0, 120);
        QTest::newRow("indented, bigger") << "DejaVu Sans" << 14 << "Total  Rp 12.500" << QPoint(35, 480);
        QTest::newRow("blank line") << "DejaVu Sans Mono" << 8 << "" << QPoint(0, 57);
    }
    void drawnJobKeepsPositions()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(QPoint, pos);
        // A 200 by 120 black image stands in for a logo drawn at the top left.
        QImage logo(200, 120, QImage::Format_RGB32);
        logo.fill(Qt::black);
        // Set explicitly because the mode carries over from job to job, as the raw test shows.
        Printer().setRawMode(false);
        Printer().setTitle(QStringLiteral("Kuvo - NOTA 01J0000002"));
        QVERIFY(Printer().beginDoc());
        // In drawn mode raw bytes are refused, but the job stays open and endDoc still succeeds.
        QVERIFY(!Printer().write("raw bytes"));
        Printer().drawPicture(QRect(0, 0, 200, 120), logo);
        Printer().setFont(family, size);
        Printer().textOut(pos.x(), pos.y(), text);
        // The same line is drawn on two pages, so the job should report two pages and one line for
        // each, with page indexes 0 and 1.
        Printer().newPage();
        Printer().textOut(pos.x(), pos.y(), text);
        QVERIFY(Printer().endDoc());

        QCOMPARE(Printer().jobs().size(), 1);
        const KPrintJob job = Printer().jobs().first();
        QVERIFY(!job.raw);
        QVERIFY(job.bytes.isEmpty());
        // No printer was chosen in this test, so the job goes to the first installed printer.
        QCOMPARE(job.printer, QStringLiteral("Kasir"));
        QCOMPARE(job.title, QStringLiteral("Kuvo - NOTA 01J0000002"));
        QCOMPARE(job.pages, 2);
        QCOMPARE(job.pictures.size(), 1);
        QCOMPARE(job.pictures.first().rect, QRect(0, 0, 200, 120));
        QCOMPARE(job.pictures.first().image, logo);
        QCOMPARE(job.lines.size(), 2);
        for (int page = 0; page < 2; ++page) {
            const KPrintedLine &line = job.lines.at(page);
            QCOMPARE(line.page, page);
            // Positions are kept exactly as asked, e.g. (35, 480) stays (35, 480). The blank-line
            // row shows that empty text is still recorded as a line.
            QCOMPARE(line.pos, pos);
            QCOMPARE(line.text, text);
            QCOMPARE(line.font.family(), family);
            QCOMPARE(line.font.pointSize(), size);
        }
    }

    void sampleTextHeightFollowsTheFont()
    {
        Printer().setFont(QStringLiteral("DejaVu Sans Mono"), 10);
        // textHeight measures with whatever font was set last.
        const int small = Printer().textHeight(QStringLiteral("I"));
        Printer().setFont(QStringLiteral("DejaVu Sans Mono"), 20);
        const int big = Printer().textHeight(QStringLiteral("I"));
        // A 10-point line at 300 dots per inch is about 42 dots high.
        QVERIFY2(small > 30 && small < 60, qPrintable(QString::number(small)));
        // Doubling the size must more than add half again: with small = 42, 42 * 3 / 2 = 63, so
        // big must be at least 64.
        QVERIFY2(big > small * 3 / 2, qPrintable(QString::number(big)));
    }

    void unreachablePrinterIsReported_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::newRow("raw") << true;
        QTest::newRow("drawn") << false;
    }
    void unreachablePrinterIsReported()
    {
        QFETCH(bool, raw);
        // Choosing the unreachable printer succeeds; its failure only shows at endDoc.
        QVERIFY(Printer().setPrinterName(QStringLiteral("Gudang")));
        Printer().setRawMode(raw);
        QVERIFY(Printer().beginDoc());
        // Return values are ignored here. One of these two calls is refused by the mode in each
        // row; the test only cares that endDoc fails.
        Printer().write("\x1b@");
        Printer().textOut(0, 0, QStringLiteral("x"));
        QVERIFY(!Printer().endDoc());
        QVERIFY(!Printer().printing());
        // A failed endDoc leaves no job open and records no job.
        QVERIFY(Printer().jobs().isEmpty());
        QCOMPARE(Dialogs::Script::messages().size(), 1);
        QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
        QVERIFY(Dialogs::Script::lastMessage().text.contains(QStringLiteral("\"Gudang\"")));
        // The layer is usable again at once.
        QVERIFY(Printer().setPrinterName(QStringLiteral("Kasir")));
        QVERIFY(Printer().beginDoc());
        QVERIFY(Printer().endDoc());
        QCOMPARE(Printer().jobs().size(), 1);
    }

    void noPrinterRefusesTheJob()
    {
        // An empty printer list leaves nothing current, so the position is -1.
        KPrinter::useCapture({});
        QCOMPARE(Printer().printerIndex(), -1);
        QVERIFY(!Printer().setPrinterName(QStringLiteral("Kasir")));
        QVERIFY(!Printer().beginDoc());
        QVERIFY(!Printer().printing());
        QVERIFY(!Printer().endDoc());
        QVERIFY(Printer().jobs().isEmpty());
        // Three calls fail here, yet only two messages are recorded.
        QCOMPARE(Dialogs::Script::messages().size(), 2);
    }

    void abortedJobPrintsNothing()
    {
        Printer().setRawMode(true);
        QVERIFY(Printer().beginDoc());
        Printer().write("half a receipt");
        // abort drops the open job without recording it, so a later endDoc has nothing to end.
        Printer().abort();
        QVERIFY(!Printer().printing());
        QVERIFY(!Printer().endDoc());
        QVERIFY(Printer().jobs().isEmpty());
    }

    void systemPrintersRefuseUnknownName()
    {
        // Switches to the real printers of the machine. The next init puts the capture backend
        // back.
        KPrinter::useSystem();
        const QString name = QStringLiteral("kuvo-test-no-such-printer");
        QVERIFY(!Printer().printers().contains(name));
        QVERIFY(!Printer().setPrinterName(name));
        QVERIFY(Dialogs::Script::lastMessage().text.contains(name));
        QVERIFY(!KPrinter::capturing());
    }
};

// Builds the application object and runs the private slots in declaration order, each with its
// data rows.
QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
