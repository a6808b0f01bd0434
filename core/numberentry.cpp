/*
 * Reads typed numbers into doubles within fixed limits and words the Indonesian refusal. Read
 * trims the text, tries the plain C form first, then the locale's form with thousands separators
 * removed, and finally checks sign and limit. Require throws and Check warns when Read gives
 * nothing, both with the sentence from Refusal. CheckRange reads a whole number against its own
 * range, and the Field helpers size key filters to the digits each kind allows.
 */
#include "core/numberentry.h"
#include "core/global.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"

#include <QLocale>
#include <cmath>

namespace NumberEntry {

namespace {

double limitOf(Kind kind)
{
    return kind == Amount ? MaxAmount : MaxQuantity;
}

// [-]digits[<point>digits]; the point only for amounts.
bool plainForm(const QString &t, QChar point, bool fraction)
{
    qsizetype i = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('-'))
        ++i;
    const qsizetype firstDigit = i;
    // ASCII digits only; isDigit alone would also pass digits of other scripts.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 0x80)
        ++i;
    if (i == firstDigit)
        return false;
    if (i == t.size())
        return true;
    if (!fraction || t.at(i) != point)
        return false;
    const qsizetype afterPoint = ++i;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 0x80)
        ++i;
    // At least one digit must stand on each side of the point, so ".5" and "5." are refused, as a
    // lone "-" already was.
    return i > afterPoint && i == t.size();
}

} // namespace

std::optional<double> Read(const QString &text, Kind kind, bool negative)
{
    QString t = text.trimmed();
    // Longer than any number within the limits can be written: refused before any conversion.
    if (t.isEmpty() || t.size() > 40)
        return std::nullopt;
    double v = 0;
    bool ok = false;
    // As stored numbers come back (C form), else as the windows show them (the locale's form).
    if (plainForm(t, QLatin1Char('.'), kind == Amount)) {
        v = QLocale::c().toDouble(t, &ok);
    } else {
        const QString sep = Amount::ThousandSeparator();
        // Every separator is removed wherever it stands, so grouping is not checked: with a comma
        // separator "12,34,5" reads as 12345.
        if (!sep.isEmpty())
            t.remove(sep);
        const QLocale loc;
        if (!plainForm(t, loc.decimalPoint().at(0), kind == Amount))
            return std::nullopt;
        QLocale plain = loc;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        v = plain.toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(v) || (!negative && v < 0) || std::fabs(v) > limitOf(kind))
        return std::nullopt;
    // A result of -0 compares equal to 0 and comes back as plain 0.0.
    return v == 0 ? 0.0 : v; // no "-0"
}

bool Within(double value, Kind kind)
{
    return std::isfinite(value) && std::fabs(value) <= limitOf(kind);
}

QString Refusal(const QString &field, Kind kind, bool negative)
{
    const double limit = limitOf(kind);
    const QString from = negative ? QStringLiteral("-") + Amount::Format(limit) : QStringLiteral("0");
    const QString what = kind == Amount ? QStringLiteral("angka") : QStringLiteral("bilangan bulat");
    return QStringLiteral("%1 harus berupa %2 dari %3 sampai %4.").arg(field, what, from, Amount::Format(limit));
}

QString RangeRefusal(const QString &field, qint64 min, qint64 max)
{
    return QStringLiteral("%1 harus berupa angka dari %2 sampai %3.").arg(field).arg(min).arg(max);
}

double Require(const QString &text, const QString &field, Kind kind, bool negative)
{
    const auto v = Read(text, kind, negative);
    if (!v)
        throw Dialogs::InputRefused(Refusal(field, kind, negative).toStdString());
    return *v;
}

bool Check(const QString &text, const QString &field, Kind kind, bool negative, double *value)
{
    const auto v = Read(text, kind, negative);
    if (!v) {
        Dialogs::warning(Refusal(field, kind, negative));
        return false;
    }
    *value = *v;
    return true;
}

bool CheckRange(const QString &text, const QString &field, qint64 min, qint64 max, qint64 *value)
{
    const QString t = text.trimmed();
    // At most 18 characters, sign included, keeps every accepted text inside qint64, so toLongLong
    // cannot overflow; a point is refused.
    bool ok = plainForm(t, QLatin1Char('.'), false) && t.size() <= 18;
    const qint64 v = ok ? t.toLongLong(&ok) : 0;
    if (!ok || v < min || v > max) {
        Dialogs::warning(RangeRefusal(field, min, max));
        return false;
    }
    *value = v;
    return true;
}

} // namespace NumberEntry

namespace Field {

void Amount(QLineEdit *edit, bool minus, int maxLength)
{
    // Length defaults to the kind's digit count plus one for the sign: 13 for an amount that may
    // be negative.
    const int digits = NumberEntry::AmountDigits + (minus ? 1 : 0);
    Apply(edit, {Digits(minus ? QStringLiteral("-") : QString()), maxLength > 0 ? maxLength : digits, {}});
}

void Quantity(QLineEdit *edit, bool minus, int maxLength)
{
    const int digits = NumberEntry::QuantityDigits + (minus ? 1 : 0);
    Apply(edit, {Digits(minus ? QStringLiteral("-") : QString()), maxLength > 0 ? maxLength : digits, {}});
}

} // namespace Field
