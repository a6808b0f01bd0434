// Report engine: templates from the working folder, named objects, the data band fed from a
// query and from an in-memory table, the failures that stop a print, and the preview.
#include "core/datamodule.h"
#include "core/querymodel.h"
#include "inventory/itemartikel.h"
#include "platform/memtable.h"
#include "platform/printer.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "support/kuvotest.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QtTest>

namespace {

// Relative names land in the current directory, where LoadFromFile also looks for templates. A
// failed QVERIFY here records the failure but returns only from this helper, so the caller keeps
// running.
void writeFile(const QString &name, const QString &text)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A small report: shop lines and a title, one row per record, a total after the rows.
const char *const SalesTemplate = R"(
[report]
page=A4
margins=40,40,40,40
font=DejaVu Sans,9
[band:title]
height=80
[band:data]
height=20
[band:summary]
height=80
[text:memo1]
band=title
rect=0,0,700,20
align=center
[text:memo4]
band=title
rect=0,40,700,20
text=JUDUL
[text:memo11]
band=data
rect=0,0,150,20
text=[mdsTanggal]
[text:memo12]
band=data
rect=160,0,300,20
text=No. [mdsNomor] ([mdsKeterangan])
[text:memo18]
band=summary
rect=0,0,700,80
)";

// Rows fed as a query delivers them: typed values, NULL included.
class TypedRows : public KReportDataSource
{
public:
    // One value per row, passed through untouched so that numbers, text and null reach the
    // formatter as they are.
    QList<QVariant> values;
    int rowCount() const override { return int(values.size()); }
    // The one field is "Amount", while the template in numberFormats asks for [amount]. The print
    // still finds it, so field names match regardless of case.
    QStringList fieldNames() const override { return {QStringLiteral("Amount")}; }
    // The field name is ignored because there is only one field.
    QVariant value(int row, const QString &) const override { return values.at(row); }
};

// The preview counts as shown when the dialog script recorded a modal window with the caption
// "ReportPreview".
bool previewShown()
{
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == QLatin1String("modal") && r.caption == QLatin1String("ReportPreview"))
            return true;
    return false;
}

// Collects a page's printed strings in page order, so tests can check which bands landed on which
// page.
QStringList texts(const KReportPage &page)
{
    QStringList r;
    for (const KReportText &t : page.texts)
        r.append(t.text);
    return r;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixes the default locale so that number formatting does not change with the machine
        // running the tests.
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        // Each test starts with "Struk" current. The failure and printer-switch tests check that
        // it is still current afterwards.
        KPrinter::useCapture({QStringLiteral("Struk"), QStringLiteral("Laporan")});
    }

    void itemListFromQuery_data()
    {
        // role layout of the item list: cost column shown, description width
        QTest::addColumn<bool>("costShown");
        QTest::addColumn<double>("descriptionWidth");
        // The cashier layout hides the cost objects and gives the description the freed width.
        QTest::newRow("cashier") << false << 328.0;
        QTest::newRow("manager") << true << 240.0;
    }
    void itemListFromQuery()
    {
        QFETCH(bool, costShown);
        QFETCH(double, descriptionWidth);
        KuvoTest::Workspace ws;
        // "C3" gets no stock movement, which is why its cost is printed empty.
        KuvoTest::exec(QStringLiteral("insert into goods (goodsid, description, price, discount) values "
                                      "('B-2', 'Beras 5kg', 72500, 0), ('A.1', 'Apel Malang', 1250000, 5), "
                                      "('C3', 'Cabe', 0, 10)"));
        // "A.1" has two movements and the later one counts, so its cost is its moneyval of
        // 1,000,000, not the sum and not moneyval divided by qty.
        KuvoTest::exec(QStringLiteral("insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval) values "
                                      "(1, 'A.1', '2024-01-02', 10, 900000), (2, 'A.1', '2024-01-03', 5, 1000000), "
                                      "(3, 'B-2', '2024-01-03', 5, 65000)"));
        TdmKuvo dm;
        dm.DatabaseName = ws.workFile(QStringLiteral("kuvo.sdb"));
        dm.Connect();
        // The shared item list as the program opens it (in code order here), with the statement
        // the item list window gives it.
        QObject owner;
        TdmKuvo::RegisterList(QStringLiteral("sqArtikel"), &owner, [] { return ItemListSql(QStringLiteral("goodsid")); });
        // Registration comes first, so OpenTable opens sqArtikel with the item list statement. The
        // expected columns come out sorted by code: A.1, B-2, C3.
        dm.OpenTable();

        KReport r;
        // The title is carried into the prepared document.
        r.Title = QStringLiteral("Kuvo");
        QVERIFY(r.LoadFromFile(QStringLiteral("itrpt.lrf")));
        // setText returns true only when the template holds an object of that name.
        QVERIFY(r.setText(QStringLiteral("memo1"), QStringLiteral("Toko Maju")));
        QVERIFY(r.setText(QStringLiteral("memo2"), QStringLiteral("Jl. Merdeka 1")));
        QVERIFY(r.setText(QStringLiteral("memo3"), QStringLiteral("Telp. 0274")));
        QVERIFY(r.setText(QStringLiteral("memo4"), QStringLiteral("DAFTAR ITEM ARTIKEL")));
        for (const char *name : {"memo18", "memo19"})
            QVERIFY(r.setVisible(QString::fromLatin1(name), costShown));
        for (const char *name : {"memo7", "memo12"})
            QVERIFY(r.setWidth(QString::fromLatin1(name), descriptionWidth));
        // The query wrapper is handed over as a unique_ptr. The stack datasets in later tests are
        // passed by pointer and stay alive until the print is done.
        r.setDataSource(std::make_unique<QueryRows>(dm.sqArtikel));
        QVERIFY(r.ShowReport());

        const KReportDocument &doc = r.document();
        QCOMPARE(doc.title, QStringLiteral("Kuvo"));
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.text(QStringLiteral("memo1")), QStringLiteral("Toko Maju"));
        QCOMPARE(doc.text(QStringLiteral("memo2")), QStringLiteral("Jl. Merdeka 1"));
        QCOMPARE(doc.text(QStringLiteral("memo3")), QStringLiteral("Telp. 0274"));
        QCOMPARE(doc.text(QStringLiteral("memo4")), QStringLiteral("DAFTAR ITEM ARTIKEL"));
        QCOMPARE(doc.column(QStringLiteral("memo11")), QStringList({"A.1", "B-2", "C3"}));
        QCOMPARE(doc.column(QStringLiteral("memo12")), QStringList({"Apel Malang", "Beras 5kg", "Cabe"}));
        // Prices are grouped by thousands, and a zero price still prints "0".
        QCOMPARE(doc.column(QStringLiteral("memo13")), QStringList({"1,250,000", "72,500", "0"}));
        QCOMPARE(doc.column(QStringLiteral("memo14")), QStringList({"5", "0", "10"}));
        // The cost is the unit value of the latest stock movement; no movement prints nothing.
        QCOMPARE(doc.column(QStringLiteral("memo19")),
                 costShown ? QStringList({"1,000,000", "65,000", ""}) : QStringList());
        // A hidden object prints nothing, so its text reads back as a null QString.
        QCOMPARE(doc.text(QStringLiteral("memo18")), costShown ? QStringLiteral("Perolehan") : QString());
        // The width set in code applies to every line the two objects print, on every row.
        for (const KReportText &t : doc.lines(QStringLiteral("memo7")) + doc.lines(QStringLiteral("memo12")))
            QCOMPARE(t.rect.width(), descriptionWidth);
        QVERIFY(previewShown());
        QVERIFY(Dialogs::Script::messages().isEmpty());
        QVERIFY(Printer().jobs().isEmpty());
    }

    void bandFromMemTable()
    {
        KuvoTest::Workspace ws(false);
        writeFile(QStringLiteral("sales.lrf"), QString::fromUtf8(SalesTemplate));
        KMemDataset mem;
        // Sizes are in characters: 11, 20 and 5.
        mem.addField(QStringLiteral("mdsTanggal"), 11);
        mem.addField(QStringLiteral("mdsNomor"), 20);
        mem.addField(QStringLiteral("mdsKeterangan"), 5);
        mem.appendRow({QStringLiteral("01-06-2024"), QStringLiteral("01J0000001"), QStringLiteral("TUNAI")});
        // Append adds an empty row and makes it current; setField then writes into it. mdsTanggal
        // is never set on that row, so it prints empty.
        mem.Append();
        mem.setField(QStringLiteral("mdsNomor"), QStringLiteral("01J0000002"));
        mem.setField(QStringLiteral("mdsKeterangan"), QStringLiteral("TERMIN"));

        KReport r;
        QVERIFY(r.LoadFromFile(QStringLiteral("sales.lrf")));
        QVERIFY(r.setText(QStringLiteral("memo1"), QStringLiteral("Toko Maju")));
        QVERIFY(r.setText(QStringLiteral("memo18"), QStringLiteral("JUMLAH ITEM: 3\r\nTUNAI: Rp10,000\r\nBANK: Rp0")));
        r.setDataSource(&mem);
        QVERIFY(r.ShowReport());

        const KReportDocument &doc = r.document();
        QCOMPARE(doc.text(QStringLiteral("memo4")), QStringLiteral("JUDUL"));
        QCOMPARE(doc.column(QStringLiteral("memo11")), QStringList({"01-06-2024", ""}));
        // "TERMIN" is cut to the field's 5 characters.
        QCOMPARE(doc.column(QStringLiteral("memo12")),
                 QStringList({"No. 01J0000001 (TUNAI)", "No. 01J0000002 (TERMI)"}));
        // Each line of a multi-line text is its own line, one under the other, after the rows.
        const QList<KReportText> summary = doc.lines(QStringLiteral("memo18"));
        QCOMPARE(summary.size(), 3);
        QCOMPARE(doc.text(QStringLiteral("memo18")), QStringLiteral("JUMLAH ITEM: 3\nTUNAI: Rp10,000\nBANK: Rp0"));
        QVERIFY(summary.at(1).rect.top() > summary.at(0).rect.top());
        // The summary band starts no higher than the bottom of the last data row.
        QVERIFY(summary.at(0).rect.top() >= doc.lines(QStringLiteral("memo12")).last().rect.bottom());
    }

    void memTableCutsToSize_data()
    {
        // field size, value written, value kept
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        QTest::newRow("shorter") << 11 << "01-06-2024" << "01-06-2024";
        QTest::newRow("exact") << 5 << "TUNAI" << "TUNAI";
        // Leading blanks are kept and count toward the size: 7 blanks plus 40 letters, cut to 40,
        // leaves 7 blanks and 33 letters.
        QTest::newRow("longer") << 40 << QString(7, QLatin1Char(' ')) + QString(40, QLatin1Char('K'))
                                << QString(7, QLatin1Char(' ')) + QString(33, QLatin1Char('K'));
        QTest::newRow("empty") << 13 << "" << "";
    }
    void memTableCutsToSize()
    {
        QFETCH(int, size);
        QFETCH(QString, value);
        QFETCH(QString, kept);
        KMemDataset mem;
        mem.addField(QStringLiteral("a"), size);
        mem.addField(QStringLiteral("b"), size);
        // A row given fewer values than fields leaves the rest empty, which is why row 1's "a"
        // reads back empty.
        mem.appendRow({value});
        mem.Append();
        // "B" reaches field "b", so field names match regardless of case.
        mem.setField(QStringLiteral("B"), value);
        QCOMPARE(mem.rowCount(), 2);
        QCOMPARE(mem.text(0, QStringLiteral("a")), kept);
        QCOMPARE(mem.text(1, QStringLiteral("b")), kept);
        QCOMPARE(mem.text(1, QStringLiteral("a")), QString());
        // Clear removes the rows but keeps the fields.
        mem.Clear();
        QCOMPARE(mem.rowCount(), 0);
        QCOMPARE(mem.fieldNames(), QStringList({"a", "b"}));
        // With no current row, setField throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, mem.setField(QStringLiteral("a"), value));
        mem.Append();
        // A name that is no field throws even when a current row exists.
        QVERIFY_THROWS_EXCEPTION(std::exception, mem.setField(QStringLiteral("c"), value));
    }

    void numberFormats_data()
    {
        // value as the data source gives it, format of the object, printed text
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        QTest::newRow("integer") << QVariant(qlonglong(1234567)) << "#,##0" << "1,234,567";
        QTest::newRow("zero") << QVariant(0) << "#,##0" << "0";
        // With "#,###" a zero prints as nothing, while "#,##0" prints it as "0".
        QTest::newRow("zero empty") << QVariant(0.0) << "#,###" << "";
        // Halves round away from zero: 2.5 gives 3.
        QTest::newRow("half up") << QVariant(2.5) << "#,##0" << "3";
        QTest::newRow("negative") << QVariant(-1234.4) << "#,##0" << "-1,234";
        QTest::newRow("null") << QVariant() << "#,##0" << "";
        // Text is not parsed as a number, so "1.250" prints as given even with a format.
        QTest::newRow("text stays") << QVariant(QStringLiteral("1.250")) << "#,##0" << "1.250";
        // Without a format, 72500.0 prints as "72500", with no grouping and no decimals.
        QTest::newRow("no format") << QVariant(72500.0) << "" << "72500";
    }
    void numberFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        KuvoTest::Workspace ws(false);
        // A one-band template whose only object prints the field. The format key is written only
        // when the row has one, so the "no format" row has no format line at all.
        writeFile(QStringLiteral("n.lrf"),
                  QStringLiteral("[band:data]\nheight=20\n[text:memo1]\nband=data\nrect=0,0,200,20\ntext=[amount]\n")
                      + (format.isEmpty() ? QString() : QStringLiteral("format=") + format + QLatin1Char('\n')));
        TypedRows rows;
        rows.values = {value};
        KReport r;
        QVERIFY(r.LoadFromFile(QStringLiteral("n.lrf")));
        r.setDataSource(&rows);
        // PrepareReport builds the document without opening the preview.
        QVERIFY(r.PrepareReport());
        QCOMPARE(r.document().column(QStringLiteral("memo1")), QStringList({printed}));
    }

    void textLines_data()
    {
        // text of the object, its height in lines, lines printed
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("heightLines");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("fits") << "ALPHA" << 1 << QStringList({"ALPHA"});
        QTest::newRow("wraps at blank") << "ALPHA BETA GAMMA" << 3 << QStringList({"ALPHA", "BETA", "GAMMA"});
        QTest::newRow("cut at height") << "ALPHA BETA GAMMA" << 2 << QStringList({"ALPHA", "BETA"});
        QTest::newRow("line breaks") << "A\r\nB\nC" << 3 << QStringList({"A", "B", "C"});
        // A zero-height object still prints its first line.
        QTest::newRow("one line at least") << "ALPHA BETA" << 0 << QStringList({"ALPHA"});
    }
    void textLines()
    {
        QFETCH(QString, text);
        QFETCH(int, heightLines);
        QFETCH(QStringList, printed);
        KuvoTest::Workspace ws(false);
        // Wide enough for "GAMMA" but not for two words.
        QImage dev(1, 1, QImage::Format_RGB32);
        dev.setDotsPerMeterX(qRound(96 / 0.0254));
        dev.setDotsPerMeterY(qRound(96 / 0.0254));
        const QFontMetricsF fm(QFont(QStringLiteral("DejaVu Sans"), 9), &dev);
        // One unit narrower than "ALPHA BETA", so no two words fit on one line but each single
        // word does.
        const double width = fm.horizontalAdvance(QStringLiteral("ALPHA BETA")) - 1;
        // The extra half unit keeps rounding from dropping the last whole line, e.g. 2 lines give
        // 2 * height + 0.5.
        const double height = heightLines * fm.height() + 0.5;
        writeFile(QStringLiteral("t.lrf"), QStringLiteral("[report]\nfont=DejaVu Sans,9\n[band:title]\nheight=200\n"
                                                          "[text:memo1]\nband=title\nrect=0,0,%1,%2\n")
                                               .arg(width)
                                               .arg(height));
        KReport r;
        QVERIFY(r.LoadFromFile(QStringLiteral("t.lrf")));
        QVERIFY(r.setText(QStringLiteral("memo1"), text));
        QVERIFY(r.PrepareReport());
        // Printed lines are joined with \n, so splitting on \n gives one entry per line.
        QCOMPARE(r.document().text(QStringLiteral("memo1")).split(QLatin1Char('\n')), printed);
    }

    void rowsContinueOnNewPages()
    {
        KuvoTest::Workspace ws(false);
        writeFile(QStringLiteral("sales.lrf"), QString::fromUtf8(SalesTemplate));
        KMemDataset mem;
        mem.addField(QStringLiteral("mdsTanggal"), 11);
        mem.addField(QStringLiteral("mdsNomor"), 20);
        mem.addField(QStringLiteral("mdsKeterangan"), 20);
        QStringList numbers;
        for (int i = 1; i <= 120; ++i) {
            numbers.append(QStringLiteral("No. %1 ()").arg(i));
            // Only two values per row leave mdsKeterangan empty, so each number prints as "No. i
            // ()".
            mem.appendRow({QString(), QString::number(i)});
        }
        KReport r;
        QVERIFY(r.LoadFromFile(QStringLiteral("sales.lrf")));
        QVERIFY(r.setText(QStringLiteral("memo18"), QStringLiteral("TOTAL")));
        r.setDataSource(&mem);
        QVERIFY(r.PrepareReport());
        const KReportDocument &doc = r.document();
        // 120 rows of 20 units take 2400 units, more than two A4 pages hold once margins and the
        // title band are taken off.
        QVERIFY(doc.pages.size() >= 3);
        QCOMPARE(doc.column(QStringLiteral("memo12")), numbers);
        QVERIFY(texts(doc.pages.first()).contains(QStringLiteral("JUDUL")));
        // The title band prints only on the first page.
        for (int p = 1; p < doc.pages.size(); ++p)
            QVERIFY(!texts(doc.pages.at(p)).contains(QStringLiteral("JUDUL")));
        QVERIFY(texts(doc.pages.last()).contains(QStringLiteral("TOTAL")));
        // Every band stays inside the margins of its page.
        for (const KReportPage &page : doc.pages)
            for (const KReportText &t : page.texts)
                QVERIFY2(t.rect.top() >= 40 && t.rect.bottom() <= doc.pageSize.height() - 40, qPrintable(t.text));
    }

    void failuresStopThePrint_data()
    {
        // template text (null: no file), the object the print writes, words the one error message holds
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("says");
        const QString sales = QString::fromUtf8(SalesTemplate);
        // A null content means no file is written at all.
        QTest::newRow("missing template") << QString() << "setText" << "memo4"
                                          << QStringList({"Tidak dapat membuka template", "r.lrf"});
        // A directory named r.lrf exists but cannot be read as a template.
        QTest::newRow("unreadable template") << "dir" << "setText" << "memo4"
                                             << QStringList({"Tidak dapat membuka template", "r.lrf"});
        QTest::newRow("text object missing") << sales << "setText" << "memo23"
                                             << QStringList({"\"memo23\"", "\"r.lrf\""});
        QTest::newRow("hidden object missing") << sales << "setVisible" << "memo19"
                                               << QStringList({"\"memo19\"", "\"r.lrf\""});
        QTest::newRow("resized object missing") << sales << "setWidth" << "memo7"
                                                << QStringList({"\"memo7\"", "\"r.lrf\""});
        // The template now asks for a field the dataset does not have.
        QTest::newRow("field missing") << QString(sales).replace(QStringLiteral("[mdsNomor]"), QStringLiteral("[mdsNoTrx]"))
                                       << "setText" << "memo4" << QStringList({"\"mdsNoTrx\"", "\"r.lrf\""});
        // An unknown key is appended to the last section; the message names the file and contains
        // "baris".
        QTest::newRow("unknown line") << sales + QStringLiteral("colour=red\n") << "setText" << "memo4"
                                      << QStringList({"\"r.lrf\"", "baris"});
        // The new object names a band the template never defines.
        QTest::newRow("unknown band") << sales + QStringLiteral("[text:memo30]\nband=footer\nrect=0,0,1,1\n")
                                      << "setText" << "memo4" << QStringList({"\"r.lrf\"", "footer"});
    }
    void failuresStopThePrint()
    {
        QFETCH(QString, content);
        QFETCH(QString, call);
        QFETCH(QString, object);
        QFETCH(QStringList, says);
        KuvoTest::Workspace ws(false);
        if (content == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(QStringLiteral("r.lrf")));
        else if (!content.isNull())
            writeFile(QStringLiteral("r.lrf"), content);
        KMemDataset mem;
        for (const char *f : {"mdsTanggal", "mdsNomor", "mdsKeterangan"})
            mem.addField(QString::fromLatin1(f), 20);
        mem.appendRow({QStringLiteral("01-06-2024"), QStringLiteral("1"), QStringLiteral("x")});

        KReport r;
        r.Title = QStringLiteral("Kuvo");
        // Return values are ignored on purpose: the whole sequence, failure included, must end in
        // exactly one message.
        r.LoadFromFile(QStringLiteral("r.lrf"));
        r.setText(QStringLiteral("memo1"), QStringLiteral("Toko"));
        if (call == QLatin1String("setText"))
            r.setText(object, QStringLiteral("JUDUL"));
        else if (call == QLatin1String("setVisible"))
            r.setVisible(object, false);
        else
            r.setWidth(object, 328);
        r.setDataSource(&mem);
        r.selectPrinter(QStringLiteral("Laporan"));
        QVERIFY(!r.ShowReport());

        const QList<Dialogs::Recorded> messages = Dialogs::Script::messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().caption, QStringLiteral("Error"));
        for (const QString &word : says)
            QVERIFY2(messages.first().text.contains(word), qPrintable(messages.first().text));
        // After a failure the report says so, and it keeps no half-built document.
        QVERIFY(r.failed());
        QVERIFY(r.document().isEmpty());
        QVERIFY(!previewShown());
        QVERIFY(Printer().jobs().isEmpty());
        // The print stopped before the printer switch.
        QCOMPARE(Printer().printerName(), QStringLiteral("Struk"));
    }

    void templateIsReadAtEveryPrint()
    {
        KuvoTest::Workspace ws(false);
        const QString sales = QString::fromUtf8(SalesTemplate);
        KReport r;
        auto print = [&r] {
            r.LoadFromFile(QStringLiteral("r.lrf"));
            r.setText(QStringLiteral("memo4"), QStringLiteral("LAPORAN"));
            return r.PrepareReport();
        };
        writeFile(QStringLiteral("r.lrf"), sales);
        QVERIFY(print());
        // A top is the top margin plus the object's own offset: 40 + 40 = 80 here, and 40 + 60 =
        // 100 after the edit.
        QCOMPARE(r.document().lines(QStringLiteral("memo4")).first().rect.top(), 40.0 + 40.0);
        writeFile(QStringLiteral("r.lrf"), QString(sales).replace(QStringLiteral("rect=0,40,700,20"),
                                                                  QStringLiteral("rect=0,60,700,20")));
        QVERIFY(print());
        QCOMPARE(r.document().lines(QStringLiteral("memo4")).first().rect.top(), 40.0 + 60.0);
        writeFile(QStringLiteral("r.lrf"), QString(sales).replace(QStringLiteral("[text:memo4]"),
                                                                  QStringLiteral("[text:memo5]")));
        // Renaming memo4 makes setText fail, so the print fails.
        QVERIFY(!print());
        writeFile(QStringLiteral("r.lrf"), sales);
        // Restoring the file makes the next print work again, so one failure does not stick to the
        // next load. The whole sequence records one message.
        QVERIFY(print());
        QCOMPARE(r.document().text(QStringLiteral("memo4")), QStringLiteral("LAPORAN"));
        QCOMPARE(Dialogs::Script::messages().size(), 1);
    }

    void switchesToReportPrinter_data()
    {
        // printer asked for, printer current after the print, whether the preview opened
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("shown");
        QTest::newRow("installed") << "Laporan" << "Laporan" << true;
        // A printer that is not installed stops the print with a message naming it. No preview
        // opens and "Struk" stays current.
        QTest::newRow("not installed") << "Epson LX" << "Struk" << false;
    }
    void switchesToReportPrinter()
    {
        QFETCH(QString, asked);
        QFETCH(QString, current);
        QFETCH(bool, shown);
        KuvoTest::Workspace ws(false);
        KReport r;
        QVERIFY(r.LoadFromFile(QStringLiteral("itrpt.lrf")));
        r.selectPrinter(asked);
        QCOMPARE(r.ShowReport(), shown);
        QCOMPARE(previewShown(), shown);
        QCOMPARE(Printer().printerName(), current);
        QCOMPARE(Dialogs::Script::messages().isEmpty(), shown);
        if (!shown)
            QVERIFY(Dialogs::Script::lastMessage().text.contains(asked));
    }

    // legend: the caption of the report's window, the file name saving proposes on 12 December 2026
    void proposedPdfName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Peringkat Terlaris" << "Peringkat Terlaris 20261212.pdf";
        QTest::newRow("brackets stay") << "Perubahan (Tambahan) Stok" << "Perubahan (Tambahan) Stok 20261212.pdf";
        // The '#' sign is dropped but the code is kept.
        QTest::newRow("an item's code") << "Perubahan Detil Stok #8991234567890" << "Perubahan Detil Stok 8991234567890 20261212.pdf";
        // ':', '/' and '.' are dropped, so "1110/../x" becomes "1110x".
        QTest::newRow("no path signs") << "Buku Besar: 1110/../x" << "Buku Besar 1110x 20261212.pdf";
        QTest::newRow("no caption") << "" << "Laporan 20261212.pdf";
        // A caption that is empty, or empty once signs are dropped, falls back to "Laporan".
        QTest::newRow("signs only") << "#/:*" << "Laporan 20261212.pdf";
    }
    void proposedPdfName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // The date is passed in, so the expected names do not depend on the day the test runs.
        QCOMPARE(KReportPreview::ProposedName(caption, QDate(2026, 12, 12)), name);
    }

    void previewFindsSavesLoadsAndPrints()
    {
        KuvoTest::Workspace ws(false);
        writeFile(QStringLiteral("sales.lrf"), QString::fromUtf8(SalesTemplate));
        KMemDataset mem;
        for (const char *f : {"mdsTanggal", "mdsNomor", "mdsKeterangan"})
            mem.addField(QString::fromLatin1(f), 20);
        mem.appendRow({QStringLiteral("01-06-2024"), QStringLiteral("1"), QStringLiteral("Apel")});
        mem.appendRow({QStringLiteral("02-06-2024"), QStringLiteral("2"), QStringLiteral("Jeruk")});
        // Two rows hold "apel" in different case; the one between them does not.
        mem.appendRow({QStringLiteral("03-06-2024"), QStringLiteral("3"), QStringLiteral("apel hijau")});
        KReport r;
        r.Title = QStringLiteral("Kuvo");
        QVERIFY(r.LoadFromFile(QStringLiteral("sales.lrf")));
        r.setDataSource(&mem);
        QVERIFY(r.ShowReport());
        KReportPreview *preview = r.preview();
        QVERIFY(preview && preview->isVisible());
        const KReportDocument &doc = preview->document();

        // Find goes from one line holding the text to the next, ignoring case, then starts over.
        auto foundText = [&] {
            const KReportPlace p = preview->currentFind();
            return doc.pages.at(p.page).texts.at(p.line).text;
        };
        QVERIFY(preview->findText(QStringLiteral("APEL")));
        QCOMPARE(foundText(), QStringLiteral("No. 1 (Apel)"));
        QVERIFY(preview->findText(QStringLiteral("APEL")));
        QCOMPARE(foundText(), QStringLiteral("No. 3 (apel hijau)"));
        // The third search wraps around to the first match.
        QVERIFY(preview->findText(QStringLiteral("APEL")));
        QCOMPARE(foundText(), QStringLiteral("No. 1 (Apel)"));
        // Queues the answer for the next input dialog, which btnFindClick opens to ask what to
        // find.
        Dialogs::Script::answer(QStringLiteral("Mangga"));
        preview->btnFindClick();
        QCOMPARE(Dialogs::Script::lastMessage().text, QStringLiteral("Teks \"Mangga\" tidak ditemukan."));

        // Saved as PDF, or in the engine's own file that loads back into a preview. Shown from no
        // window, the report is proposed as "Laporan" of the day in the working folder.
        Dialogs::Script::answer(ws.workFile(QStringLiteral("laporan.pdf")));
        // The proposed name is an absolute path in the current directory, stamped with today's
        // date.
        preview->btnSaveClick();
        QCOMPARE(Dialogs::Script::records().last().proposed,
                 QDir::current().absoluteFilePath(QStringLiteral("Laporan %1.pdf").arg(QDate::currentDate().toString("yyyyMMdd"))));
        QFile pdf(ws.workFile(QStringLiteral("laporan.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A written PDF file starts with "%PDF-".
        QVERIFY(pdf.read(5) == "%PDF-");
        Dialogs::Script::answer(ws.workFile(QStringLiteral("laporan.kpr")));
        preview->btnSaveClick();
        KReportPreview other;
        Dialogs::Script::answer(ws.workFile(QStringLiteral("laporan.kpr")));
        // The engine's own file loads into a separate preview with the same title, texts and
        // positions.
        other.btnLoadClick();
        QCOMPARE(other.document().title, QStringLiteral("Kuvo"));
        QCOMPARE(other.document().column(QStringLiteral("memo12")), doc.column(QStringLiteral("memo12")));
        QCOMPARE(other.document().lines(QStringLiteral("memo11")).last().rect,
                 doc.lines(QStringLiteral("memo11")).last().rect);
        Dialogs::Script::answer(ws.workFile(QStringLiteral("laporan.pdf")));
        other.btnLoadClick();
        // A PDF is refused as a report file with a message. Together with the failed search, that
        // makes two messages.
        QVERIFY(Dialogs::Script::lastMessage().text.contains(QStringLiteral("bukan laporan Kuvo")));
        QCOMPARE(Dialogs::Script::messages().size(), 2);

        // Printing draws every line on the current printer, at its place at printer resolution.
        preview->btnPrintClick();
        QCOMPARE(Printer().jobs().size(), 1);
        const KPrintJob job = Printer().jobs().first();
        QCOMPARE(job.title, QStringLiteral("Kuvo"));
        // No report printer was selected, so printing uses the current printer, "Struk".
        QCOMPARE(job.printer, QStringLiteral("Struk"));
        QVERIFY(!job.raw);
        // The document has one page here, so the job holds exactly that page's lines.
        QCOMPARE(job.lines.size(), doc.pages.first().texts.size());
        // Report positions are in 96ths of an inch. k turns them into printer dots, e.g. at 300
        // dpi k = 3.125 and a top of 100 lands at qRound(312.5) = 313.
        const double k = Printer().resolution() / 96.0;
        for (const KReportText &t : doc.lines(QStringLiteral("memo11"))) {
            const auto it = std::find_if(job.lines.begin(), job.lines.end(),
                                         [&](const KPrintedLine &l) { return l.text == t.text; });
            QVERIFY(it != job.lines.end());
            QCOMPARE(it->pos, QPoint(qRound(t.rect.left() * k), qRound(t.rect.top() * k)));
            // Printed lines keep the template's font family.
            QCOMPARE(it->font.family(), QStringLiteral("DejaVu Sans"));
        }

        preview->btnExitClick();
        // Exit hides the preview window.
        QVERIFY(!preview->isVisible());
    }
};

// Builds the application object and runs the private slots in declaration order, each with its
// data rows.
QTEST_MAIN(TestReport)
#include "test_report.moc"
