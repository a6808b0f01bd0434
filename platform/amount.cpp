#include "platform/amount.h"

#include <QLocale>
#include <cmath>

namespace Amount {

QString ThousandSeparator()
{
    // The first mark between digits of a grouped number. A locale that groups no digits gives
    // none, so nothing is removed (taking a fixed position would then remove a digit). A large
    // number is used because some locales leave four-digit numbers ungrouped.
    const QString f = Format(1234567.0);
    for (int i = 0; i < f.size(); ++i) {
        if (f[i].isDigit())
            continue;
        int end = i;
        while (end < f.size() && !f[end].isDigit())
            ++end;
        return f.mid(i, end - i);
    }
    return QString();
}

QString Format(double v)
{
    const double r = std::round(v);
    QLocale loc;
    loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
    return loc.toString(r == 0 ? 0.0 : r, 'f', 0);
}

QString FormatBlankZero(double v)
{
    if (std::round(v) == 0)
        return QString();
    return Format(v);
}

QString Plain(double v)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', 15);
}

double Parse(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    const QString sep = ThousandSeparator();
    if (!sep.isEmpty())
        t.remove(sep);
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    bool good = false;
    const double v = loc.toDouble(t, &good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

} // namespace Amount
