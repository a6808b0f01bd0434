// Shared text, code, number, grid and file helpers.
#include "support/kuvotest.h"

#include "core/dates.h"
#include "core/global.h"
#include "platform/chartaxis.h"

#include <QCategoryAxis>

#include <QFile>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

// Each private slot is one test; a slot ending in _data fills the rows for the slot of the same
// name, which Qt Test then runs once per row. Several tests change the default locale, so cleanup
// runs after each of them and puts it back.
class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Restores en_US as the default locale so that an Indonesian, Polish, German or Swedish
    // setting from one row cannot change how the next row reads or formats numbers and dates.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void textHelpers_data();
    void textHelpers();
    void deleteRow_data();
    void deleteRow();
    void sumColumn();
    void sumColumnRefusesText();
    void countEqualValues_data();
    void countEqualValues();
    void fileCopy_data();
    void fileCopy();
    void dayMonthText_data();
    void dayMonthText();
    void dayAxis_data();
    void dayAxis();
};

namespace {
QString fill(char c, int n)
{
    // Builds the long expected strings, such as eight blanks or 300 copies of 'y', without writing
    // them out.
    return QString(n, QLatin1Char(c));
}

// A grid with a title row and one text column per list.
QTableWidget *grid(const QList<QStringList> &rows)
{
    // Row 0 is the title row, so there is one more row than there are lists. The column count
    // comes from the first list, or is 1 when there are no lists so the title cell still has a
    // place. The caller owns the returned widget, and the tests hold it in a unique_ptr.
    auto *g = new QTableWidget(int(rows.size()) + 1, rows.isEmpty() ? 1 : int(rows.first().size()));
    // The title sits in row 0 so each grid helper can be checked for skipping it when it deletes,
    // sums or searches.
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("TITLE")));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g->setItem(r + 1, c, new QTableWidgetItem(rows[r][c]));
    return g;
}

QString cell(QTableWidget *g, int r, int c)
{
    QTableWidgetItem *it = g->item(r, c);
    // A missing item reads as an empty string, so a cell emptied by a deletion compares equal to
    // "".
    return it ? it->text() : QString();
}
} // namespace

// helper, its arguments, the expected text. StrToNumber's first argument is the locale.
void TestHelpers::textHelpers_data()
{
    // One table serves five helpers. args holds each helper's arguments in call order, and
    // textHelpers unpacks them by position.
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");

    // MakeNDigit pads with leading zeros up to the width and never shortens: 42 at width 7 gives
    // "0000042", and 123 at width 2 stays "123".
    QTest::newRow("zeros: width 0 keeps the number") << "MakeNDigit" << QVariantList{5, 0} << "5";
    QTest::newRow("zeros: never cut") << "MakeNDigit" << QVariantList{123, 2} << "123";
    QTest::newRow("zeros: sale sequence") << "MakeNDigit" << QVariantList{42, 7} << "0000042";
    QTest::newRow("zeros: journal number") << "MakeNDigit" << QVariantList{1, 11} << "00000000001";

    // MakeNDigit_Blank pads on the left with blanks. "1,000" has five characters, so width 13 adds
    // eight blanks. Text longer than the width comes back unchanged.
    QTest::newRow("blanks: empty text") << "MakeNDigit_Blank" << QVariantList{"", 3} << "   ";
    QTest::newRow("blanks: amount column") << "MakeNDigit_Blank" << QVariantList{"1,000", 13} << fill(' ', 8) + "1,000";
    QTest::newRow("blanks: longer text unchanged") << "MakeNDigit_Blank" << QVariantList{fill('x', 20), 13} << fill('x', 20);

    // MakeNDigit_Custom: mode 3 centres, 1 aligns right, 2 aligns left, and the other modes return
    // "". Centring "ABC" in 8 leaves 5 pad characters, 2 on the left and 3 on the right. A width
    // no larger than the text returns the text as it is.
    QTest::newRow("custom: centred, odd pad right") << "MakeNDigit_Custom" << QVariantList{"ABC", "-", 3, 8} << "--ABC---";
    QTest::newRow("custom: centred, even pads") << "MakeNDigit_Custom" << QVariantList{"AB", " ", 3, 6} << "  AB  ";
    QTest::newRow("custom: centred empty text") << "MakeNDigit_Custom" << QVariantList{"", " ", 3, 1} << " ";
    QTest::newRow("custom: right-aligned") << "MakeNDigit_Custom" << QVariantList{"12", " ", 1, 4} << "  12";
    QTest::newRow("custom: left-aligned") << "MakeNDigit_Custom" << QVariantList{"12", " ", 2, 4} << "12  ";
    QTest::newRow("custom: other mode is empty") << "MakeNDigit_Custom" << QVariantList{"ABC", " ", 4, 10} << "";
    QTest::newRow("custom: mode 0 is empty") << "MakeNDigit_Custom" << QVariantList{"ABC", " ", 0, 0} << "";
    QTest::newRow("custom: width 0, mode 1") << "MakeNDigit_Custom" << QVariantList{"ABC", " ", 1, 0} << "ABC";
    QTest::newRow("custom: width 0, mode 2") << "MakeNDigit_Custom" << QVariantList{"ABC", " ", 2, 0} << "ABC";
    QTest::newRow("custom: width 0, mode 3") << "MakeNDigit_Custom" << QVariantList{"ABC", " ", 3, 0} << "ABC";
    QTest::newRow("custom: 300 characters at width 255") << "MakeNDigit_Custom" << QVariantList{fill('y', 300), " ", 3, 255} << fill('y', 300);
    QTest::newRow("custom: exactly the width") << "MakeNDigit_Custom" << QVariantList{fill('y', 32), " ", 3, 32} << fill('y', 32);

    // The three flags are, in order: remove blanks, remove asterisks, remove leading zeros. "*0012
    // 3*" loses its asterisks, giving "0012 3", then its blank, giving "00123", then its leading
    // zeros, giving "123".
    QTest::newRow("code: all three cleanings") << "BarcodeToAppStr" << QVariantList{"*0012 3*", true, true, true} << "123";
    QTest::newRow("code: zeros only become empty") << "BarcodeToAppStr" << QVariantList{"000", false, false, true} << "";
    // Only zeros at the very start are stripped, so a blank in front of them keeps them in place.
    QTest::newRow("code: blank before zeros keeps them") << "BarcodeToAppStr" << QVariantList{" 0012", false, false, true} << " 0012";
    QTest::newRow("code: inner and last zeros stay") << "BarcodeToAppStr" << QVariantList{"00102030", false, false, true} << "102030";
    QTest::newRow("code: no cleaning") << "BarcodeToAppStr" << QVariantList{"*0 1*", false, false, false} << "*0 1*";
    QTest::newRow("code: blanks go before zeros") << "BarcodeToAppStr" << QVariantList{" 0 7", true, false, true} << "7";
    QTest::newRow("code: asterisks only") << "BarcodeToAppStr" << QVariantList{"*A B*", false, true, false} << "A B";

    // The first argument becomes the default locale. That locale's grouping mark is removed and
    // its decimal mark is kept: "1.250,5" in id_ID becomes "1250,5". Empty text reads as "0".
    QTest::newRow("number: empty text") << "StrToNumber" << QVariantList{"en_US", ""} << "0";
    QTest::newRow("number: commas removed") << "StrToNumber" << QVariantList{"en_US", "9,876,543"} << "9876543";
    QTest::newRow("number: dots removed in Indonesian") << "StrToNumber" << QVariantList{"id_ID", "9.876.543"} << "9876543";
    QTest::newRow("number: Indonesian decimal comma stays") << "StrToNumber" << QVariantList{"id_ID", "1.250,5"} << "1250,5";
    // Polish leaves four-digit numbers ungrouped: its digits must survive.
    QTest::newRow("number: ungrouped 1232 keeps its 2s") << "StrToNumber" << QVariantList{"pl_PL", "1232"} << "1232";
    // The input is formatted by QLocale itself, so the row follows whatever grouping the Polish
    // locale data gives 1234567.
    QTest::newRow("number: grouped Polish amount") << "StrToNumber"
                                                 << QVariantList{"pl_PL", QLocale(QStringLiteral("pl_PL")).toString(1234567.0, 'f', 0)}
                                                 << "1234567";
}

// Calls the helper named in the row. A name matching no branch leaves got empty, and the
// comparison then fails for any non-empty expectation.
void TestHelpers::textHelpers()
{
    QFETCH(QString, helper);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);
    QString got;
    if (helper == "MakeNDigit") {
        got = AppGlobal.MakeNDigit(args[0].toInt(), args[1].toInt());
    } else if (helper == "MakeNDigit_Blank") {
        got = AppGlobal.MakeNDigit_Blank(args[0].toString(), args[1].toInt());
    } else if (helper == "MakeNDigit_Custom") {
        got = AppGlobal.MakeNDigit_Custom(args[0].toString(), args[1].toString(), args[2].toInt(), args[3].toInt());
    } else if (helper == "BarcodeToAppStr") {
        got = AppGlobal.BarcodeToAppStr(args[0].toString(), args[1].toBool(), args[2].toBool(), args[3].toBool());
    } else if (helper == "StrToNumber") {
        // The default locale set here stays in force until cleanup restores en_US after the row.
        QLocale::setDefault(QLocale(args[0].toString()));
        got = AppGlobal.StrToNumber(args[1].toString());
    }
    QCOMPARE(got, expected);
}

// rows before, the row deleted, rows after (column 0 of each data row).
void TestHelpers::deleteRow_data()
{
    // The row index counts the title as row 0, so 1 is the first data row and 3 is the last of
    // three.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("middle row") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "C"};
    QTest::newRow("first data row") << QStringList{"A", "B", "C"} << 1 << QStringList{"B", "C"};
    QTest::newRow("last row only drops") << QStringList{"A", "B", "C"} << 3 << QStringList{"A", "B"};
    QTest::newRow("only row") << QStringList{"A"} << 1 << QStringList{};
}

// Each data row gets a second cell holding its first value plus "-2". The test can then see that
// the whole row moved up and not only column 0. The row count must drop by one, and the title must
// stay put.
void TestHelpers::deleteRow()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(QStringList, after);
    QList<QStringList> rows;
    for (const QString &s : before)
        rows << QStringList{s, s + "-2"};
    std::unique_ptr<QTableWidget> g(grid(rows));
    AppGlobal.DeleteRowInStringGrid(g.get(), row);
    QCOMPARE(g->rowCount(), int(after.size()) + 1);
    QCOMPARE(cell(g.get(), 0, 0), QStringLiteral("TITLE"));
    for (int r = 0; r < after.size(); ++r) {
        QCOMPARE(cell(g.get(), r + 1, 0), after[r]);
        QCOMPARE(cell(g.get(), r + 1, 1), after[r] + "-2"); // every column moves
    }
}

// Column 1 holds "1,000", "250" and an empty cell. With "," removed this adds up to 1250, so the
// empty cell adds nothing. Setting the title cell to "999" would raise the total if row 0 were
// counted.
void TestHelpers::sumColumn()
{
    std::unique_ptr<QTableWidget> g(grid({{"x", "1,000"}, {"y", "250"}, {"z", ""}}));
    g->item(0, 0)->setText("999"); // the title row never counts
    QCOMPARE(AppGlobal.CalculateColInStringGrid(g.get(), 1, ","), 1250.0);

    // With the Indonesian default locale and "." passed as the mark to remove, "1.000,5" counts as
    // 1000.5 and "2,5" as 2.5, giving 1003.
    QLocale::setDefault(QLocale(QStringLiteral("id_ID")));
    std::unique_ptr<QTableWidget> id(grid({{"1.000,5"}, {"2,5"}}));
    QCOMPARE(AppGlobal.CalculateColInStringGrid(id.get(), 0, "."), 1003.0);
}

// A cell that reads as no number makes the sum throw something derived from std::exception,
// instead of counting as zero.
void TestHelpers::sumColumnRefusesText()
{
    std::unique_ptr<QTableWidget> g(grid({{"100"}, {"abc"}}));
    QVERIFY_THROWS_EXCEPTION(std::exception, AppGlobal.CalculateColInStringGrid(g.get(), 0, ","));
}

// cells of column 0, the value sought, the count and the current row afterwards.
void TestHelpers::countEqualValues_data()
{
    // current is the grid's current row after the search. "ABC" in row 1 and "Abc" in row 3 both
    // match "abc", so the count is 2 and row 3 becomes current. Row 0 holds "TITLE", which would
    // match "title" without regard to case, yet the count is 0.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::newRow("any letter case, last match current") << QStringList{"ABC", "X", "Abc", "Y"} << "abc" << 2 << 3;
    QTest::newRow("no match keeps the current row") << QStringList{"A", "B"} << "C" << 0 << 1;
    QTest::newRow("title row never examined") << QStringList{"Q"} << "title" << 0 << 1;
}

void TestHelpers::countEqualValues()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, value);
    QFETCH(int, count);
    QFETCH(int, current);
    QList<QStringList> rows;
    for (const QString &s : cells)
        rows << QStringList{s};
    std::unique_ptr<QTableWidget> g(grid(rows));
    // Fixes row 1 as the starting current row, so the no-match rows have a known row to keep.
    g->setCurrentCell(1, 0);
    QCOMPARE(AppGlobal.FindColInStringGridMore1SameVal(g.get(), 0, value), count);
    QCOMPARE(g->currentRow(), current);
}

// target existing beforehand, overwrite, source present, target folder present, result, target text after.
void TestHelpers::fileCopy_data()
{
    // A false result must leave the target as it was. When the target's folder does not exist,
    // nothing can be read back, so the expected text is "".
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("targetAfter");
    QTest::newRow("new target") << false << false << true << true << true << "SOURCE";
    QTest::newRow("existing target kept without overwrite") << true << false << true << true << false << "OLD";
    QTest::newRow("existing target replaced") << true << true << true << true << true << "SOURCE";
    QTest::newRow("missing source leaves target") << true << true << false << true << false << "OLD";
    QTest::newRow("missing folder") << false << true << true << false << false << "";
}

void TestHelpers::fileCopy()
{
    QFETCH(bool, targetExists);
    QFETCH(bool, overwrite);
    QFETCH(bool, sourceExists);
    QFETCH(bool, folderExists);
    QFETCH(bool, result);
    QFETCH(QString, targetAfter);
    // Each row works in a fresh temporary folder that is deleted at the end of the row.
    QTemporaryDir dir;
    const QString source = dir.filePath("kuvo.sdb");
    // "nope" is never created, so this target's folder is missing.
    const QString target = folderExists ? dir.filePath("copy.backup") : dir.filePath("nope/copy.backup");
    auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    if (sourceExists)
        write(source, "SOURCE");
    if (targetExists)
        write(target, "OLD");
    QCOMPARE(AppGlobal.FileCopy(source, target, overwrite), result);
    QFile t(target);
    QString after;
    // A target that was never created fails to open, and after stays empty to match "".
    if (t.open(QIODevice::ReadOnly))
        after = QString::fromLatin1(t.readAll());
    QCOMPARE(after, targetAfter);
}

// legend: the locale, 5 January 2027 on a chart's axis
void TestHelpers::dayMonthText_data()
{
    // The expected text for 5 January 2027 keeps the day and month of the locale's short date, in
    // that locale's order and with its separator, and drops the year. Swedish puts the year first,
    // so what is left reads month then day, "01-05".
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("Indonesian") << "id_ID" << "05/01";
    QTest::newRow("English") << "en_US" << "1/5";
    QTest::newRow("German") << "de_DE" << "05.01";
    QTest::newRow("year first") << "sv_SE" << "01-05";
}

void TestHelpers::dayMonthText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Dates::DayMonthText(QDate(2027, 1, 5)), text);
}

// legend: the days of the points (x and label), the labels the axis shows at their x, its range
void TestHelpers::dayAxis_data()
{
    using Days = QList<QPair<double, QString>>;
    // Each point pairs an x value with its day label. labels lists "label@x" for each category the
    // axis ends up with. range is min..max with trailing zeros removed.
    QTest::addColumn<Days>("days");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("range");
    // The margin is the larger of 1 and 4% of the span. A single day has span 0, so it gets 1 on
    // each side: 261211..261213.
    QTest::newRow("one day in the middle") << Days{{261212, "12/12"}} << "12/12@261212" << "261211..261213";
    // A day that appears for several points gets one label. The span 1212..1213 is below 25, so
    // the range is 1211..1214.
    QTest::newRow("days of several points once")
        << Days{{1212, "12/12"}, {1212, "12/12"}, {1213, "13/12"}} << "12/12@1212 13/12@1213" << "1211..1214";
    // The span is 6, and 4% of it is 0.24, so the margin stays 1: 1206..1214.
    QTest::newRow("a week") << Days{{1207, "07/12"}, {1208, "08/12"}, {1209, "09/12"}, {1213, "13/12"}}
                            << "07/12@1207 08/12@1208 09/12@1209 13/12@1213" << "1206..1214";
    // Across the year's end the numbers jump: the days of December crowd at one end.
    QTest::newRow("year's end: crowding days named once")
        << Days{{261229, "29/12/2026"}, {261230, "30/12/2026"}, {261231, "31/12/2026"}, {270101, "01/01/2027"}}
        << "29/12/2026@261229 01/01/2027@270101" << "260874.12..270455.88";
    // A label already on the axis is not added a second time. The span 1..100 is 99, and 4% of it
    // is 3.96, giving -2.96..103.96.
    QTest::newRow("the same label twice stands once")
        << Days{{1, "01/01"}, {100, "01/01"}} << "01/01@1" << "-2.96..103.96";
    // With no points, no label is left and the range is 0..1.
    QTest::newRow("nothing") << Days{} << "" << "0..1";
}

void TestHelpers::dayAxis()
{
    using Days = QList<QPair<double, QString>>;
    QFETCH(Days, days);
    QFETCH(QString, labels);
    QFETCH(QString, range);
    // The axis starts with a stray "left over" category, so an empty expected label list also
    // shows that FitDayAxis removes the categories that were there before.
    QCategoryAxis axis;
    axis.append(QStringLiteral("left over"), 5);
    FitDayAxis(&axis, days);
    QStringList shown;
    // endValue is the x at which each category ends. With labels placed on the value, that is the
    // day the label names.
    for (const QString &l : axis.categoriesLabels())
        shown << l + QLatin1Char('@') + QString::number(axis.endValue(l), 'f', 0);
    QCOMPARE(shown.join(QLatin1Char(' ')), labels);
    // Each end is formatted with two decimals, and then any trailing zeros and the dot are
    // stripped: "261211.00" becomes "261211", while "260874.12" stays as it is.
    QCOMPARE(QString::number(axis.min(), 'f', 2).remove(QRegularExpression("\\.?0+$")) + ".."
                 + QString::number(axis.max(), 'f', 2).remove(QRegularExpression("\\.?0+$")),
             range);
    QCOMPARE(axis.labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
}

// The moc output is included here because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHelpers)
#include "test_helpers.moc"
