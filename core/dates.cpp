#include "core/dates.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace Dates {

double toJulian(const QDateTime &local)
{
    const QDate d = local.date();
    const double days = double(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    return days + local.time().msecsSinceStartOfDay() / 86400000.0 + 2415018.5;
}

QDateTime fromJulian(double jd)
{
    const double days = jd - 2415018.5;
    const double whole = std::floor(days);
    const QDate d = QDate(1899, 12, 30).addDays(qint64(whole));
    qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
    if (ms >= 86400000)
        ms = 86399999;
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime fromStored(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return fromJulian(v.toDouble());
    const QString s = v.toString().trimmed();
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime t = QDateTime::fromString(s, QString::fromLatin1(fmt));
        if (t.isValid())
            return t;
    }
    bool ok = false;
    const double jd = s.toDouble(&ok);
    return ok ? fromJulian(jd) : QDateTime();
}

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
    while (d.year() < thisYear - 50)
        d = d.addYears(100);
    return d;
}

} // namespace Dates
