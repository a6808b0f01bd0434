/*
 * Implements the stateless helpers of TAppGlobal: padding of numbers and text, clean-up of typed
 * or scanned codes, removal of the thousands separator, and three helpers over a QTableWidget
 * whose row 0 holds titles. Those helpers delete a row by shifting the rows below it up, sum a
 * column, and count and select the rows that match a value. A column sum reads plain numbers with
 * std::from_chars and falls back to the running QLocale; a cell that neither can read is refused
 * through Dialogs::InputRefused. The member FileCopy forwards to the free FileCopy, which streams
 * the source into a QSaveFile and commits only after every block is written.
 */
#include "core/global.h"
#include "core/numberentry.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTableWidget>
#include <charconv>
#include <cmath>
#include <stdexcept>

// The one shared instance through which callers reach the helpers; the class has no data members
// to set up.
const TAppGlobal AppGlobal;

// Example: MakeNDigit(42, 5) gives "00042", while 123456 at width 5 comes back whole.
QString TAppGlobal::MakeNDigit(int n, int width) const
{
    QString s = QString::number(n);
    while (s.size() < width)
        s.prepend(QLatin1Char('0'));
    return s;
}

QString TAppGlobal::MakeNDigit_Blank(const QString &text, int width) const
{
    QString s = text;
    while (s.size() < width)
        s.prepend(QLatin1Char(' '));
    return s;
}

QString TAppGlobal::MakeNDigit_Custom(const QString &text, const QString &pad, int mode, int width) const
{
    // k is the number of pad copies and is never negative, so a text longer than width gets none;
    // a pad of several characters adds k copies each, so the result can be wider than width.
    const int k = std::max(0, width - int(text.size()));
    switch (mode) {
    case 1:
        return pad.repeated(k) + text;
    case 2:
        return text + pad.repeated(k);
    case 3: {
        // Centring example: text "AB", pad "-" and width 7 give k = 5, left 2 and right 3, so the
        // odd copy goes right: "--AB---".
        const int right = (k + 1) / 2;
        const int left = k / 2;
        return pad.repeated(left) + text + pad.repeated(right);
    }
    default:
        return QString();
    }
}

QString TAppGlobal::BarcodeToAppStr(const QString &code, bool removeSpace, bool removeAsterisk, bool removeZero) const
{
    QString s = code;
    if (removeSpace)
        s.remove(QLatin1Char(' '));
    if (removeAsterisk)
        s.remove(QLatin1Char('*'));
    // Only leading zeros go, after blanks and asterisks are removed, so " *007" ends as "7"; a
    // code made only of zeros becomes empty.
    if (removeZero) {
        int i = 0;
        while (i < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        s = s.mid(i);
    }
    return s;
}

QString TAppGlobal::StrToNumber(const QString &text) const
{
    if (text.isEmpty())
        return QStringLiteral("0");
    const QString sep = Amount::ThousandSeparator();
    if (sep.isEmpty())
        return text;
    QString s = text;
    s.remove(sep);
    return s;
}

void TAppGlobal::DeleteRowInStringGrid(QTableWidget *grid, int row) const
{
    const int rows = grid->rowCount();
    const int cols = grid->columnCount();
    // A row outside the grid changes nothing.
    if (row < 0 || row >= rows)
        return;
    // Each cell takes the text of the cell below it; a missing cell below counts as empty, and a
    // missing cell here is created, so the last row is left as a copy that setRowCount then drops.
    for (int r = row; r < rows - 1; ++r) {
        for (int c = 0; c < cols; ++c) {
            QTableWidgetItem *below = grid->item(r + 1, c);
            const QString t = below ? below->text() : QString();
            if (QTableWidgetItem *it = grid->item(r, c))
                it->setText(t);
            else
                grid->setItem(r, c, new QTableWidgetItem(t));
        }
    }
    grid->setRowCount(rows - 1);
}

// Totals are summed on every key of the counter: a cell in plain form is read directly and
// the locale is asked once per sum, not once per cell.
double TAppGlobal::CalculateColInStringGrid(QTableWidget *grid, int column, const QString &separator) const
{
    // The default-constructed locale, so number formats follow the running application.
    const QLocale loc;
    // -1 means not yet checked, 0 means the locale reads differently from the plain form, 1 means
    // from_chars gives the same value the locale would.
    int plain = -1; // unknown until the first cell needs it
    double sum = 0;
    // Row 0 holds the titles, so summing starts at row 1; blank cells add nothing.
    for (int r = 1; r < grid->rowCount(); ++r) {
        QTableWidgetItem *it = grid->item(r, column);
        QString t = it ? it->text() : QString();
        if (!separator.isEmpty())
            t.remove(separator);
        if (t.trimmed().isEmpty())
            continue;
        // Plain form: [-]digits[.digits], no leading zero, as Amount::Plain writes numbers.
        const qsizetype n = t.size();
        // The 24-character limit guarantees that the copy into buf below fits.
        bool simple = n <= 24;
        bool dot = false, neg = false;
        for (qsizetype i = 0; simple && i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c >= u'0' && c <= u'9')
                continue;
            // A minus is accepted only as the first character of a longer text; a dot only once,
            // after at least one digit and before at least one more. Example: "-12.5" passes,
            // "12." and ".5" do not.
            if (c == u'-' && i == 0 && n > 1)
                neg = true;
            else if (c == u'.' && !dot && i > (neg ? 1 : 0) && i + 1 < n)
                dot = true;
            else
                simple = false;
        }
        const qsizetype lead = neg ? 1 : 0;
        // A leading zero is allowed only alone or before the dot: "0", "-0" and "0.5" pass, while
        // "007" goes to the locale.
        if (simple && t[lead] == u'0' && lead + 1 < n && t[lead + 1] != u'.')
            simple = false;
        if (simple) {
            // The locale is checked only once, when the first plain cell appears: its zero,
            // decimal point and minus must match the plain form, its group separator must not be
            // the dot, and trailing zeros after the dot must not be rejected.
            if (plain < 0)
                plain = loc.zeroDigit() == QLatin1String("0") && loc.decimalPoint() == QLatin1String(".")
                        && loc.negativeSign() == QLatin1String("-") && loc.groupSeparator() != QLatin1String(".")
                        && !(loc.numberOptions() & QLocale::RejectTrailingZeroesAfterDot);
            simple = plain == 1;
        }
        if (simple) {
            char buf[32];
            for (qsizetype i = 0; i < n; ++i)
                buf[i] = char(t[i].unicode());
            double v = 0;
            // from_chars must consume every character; otherwise the cell falls through to the
            // locale's reading.
            const auto res = std::from_chars(buf, buf + n, v);
            if (res.ec == std::errc() && res.ptr == buf + n) {
                sum += v;
                continue;
            }
        }
        bool ok = false;
        // The locale reads grouped or local forms that the plain path refused.
        const double v = loc.toDouble(t, &ok);
        if (!ok) {
            // Named by the column's title and the line, as the user sees them; never the text itself.
            const QTableWidgetItem *title = grid->item(0, column);
            // Example: row 3 of a column titled "Jumlah" is named "Jumlah item ke-3"; the column
            // number is used when there is no title.
            const QString field = (title ? title->text() : QString::number(column)) + QStringLiteral(" item ke-")
                                  + QString::number(r);
            throw Dialogs::InputRefused(NumberEntry::Refusal(field, NumberEntry::Amount, true).toStdString());
        }
        sum += v;
    }
    return sum;
}

// Upper case of ASCII letters only, as item codes are compared.
static QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Counts the rows from 1 whose cell equals value, ignoring ASCII case. The current cell moves to
// each match in turn, so the last match is left current. The current column is kept, or column is
// used when none is set.
int TAppGlobal::FindColInStringGridMore1SameVal(QTableWidget *grid, int column, const QString &value) const
{
    int count = 0;
    const QString key = asciiUpper(value);
    for (int r = 1; r < grid->rowCount(); ++r) {
        QTableWidgetItem *it = grid->item(r, column);
        if (asciiUpper(it ? it->text() : QString()) == key) {
            ++count;
            grid->setCurrentCell(r, grid->currentColumn() < 0 ? column : grid->currentColumn());
        }
    }
    return count;
}

bool TAppGlobal::FileCopy(const QString &source, const QString &target, bool overwrite) const
{
    return ::FileCopy(source, target, overwrite);
}

bool FileCopy(const QString &source, const QString &target, bool overwrite)
{
    // Without overwrite, an existing target fails the call before the source is even opened.
    if (!overwrite && QFileInfo::exists(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The 64 KiB buffer lives on the stack.
    char buf[1 << 16];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        // On a read error or a short write, cancelWriting discards the partial file and leaves any
        // existing target as it was.
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    // commit moves the finished file over the target; its result is the call's result.
    return out.commit();
}
