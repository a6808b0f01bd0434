/*
 * Converts local date-times to and from the Julian day numbers the database stores: whole days are
 * counted from 1899-12-30, which is Julian day 2415018.5, and the time of day is added as a
 * fraction. fromStored also reads dates stored as text.
 */
#include "core/dates.h"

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
    // A fraction just under 1 can round to a full day. It is held at the last millisecond so that
    // the date stays the one floor chose.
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

} // namespace Dates
