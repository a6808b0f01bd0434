/*
 * Turns dates into on-screen text and back in the running locale's short format, forcing a
 * four-digit year. DayMonthText drops the year together with the separator beside it.
 * FromShortText tries the four-digit format first, then the two-digit one, moving a year read from
 * two digits forward a century at a time.
 */
#include "platform/datetext.h"

#include <QLocale>
#include <QRegularExpression>

namespace Dates {

QString ShortFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return f;
}

QString ShortText(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, ShortFormat()) : QString();
}

QString DayMonthText(const QDate &d)
{
    // The year and the separator beside it go, at either end of the format.
    QString f = ShortFormat();
    f.remove(QRegularExpression(QStringLiteral("^y+[^dM]*|[^dM]*y+$")));
    return d.isValid() ? QLocale().toString(d, f) : QString();
}

QDate FromShortText(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QLocale().toDate(t, ShortFormat());
    if (d.isValid())
        return d;
    QString twoDigits = ShortFormat();
    twoDigits.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    d = QLocale().toDate(t, twoDigits);
    if (!d.isValid())
        return d;
    const int thisYear = QDate::currentDate().year();
    // A year more than fifty years before the current one gains 100 years, repeatedly, until it
    // falls within that window.
    while (d.year() < thisYear - 50)
        d = d.addYears(100);
    return d;
}

} // namespace Dates
