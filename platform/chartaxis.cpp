#include "platform/chartaxis.h"

#include <QCategoryAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

void FitWholeAxis(QValueAxis *axis, double lo, double hi, double margin)
{
    lo -= margin;
    hi = std::max(hi + margin, lo + 1);
    double step = 1;
    for (int i = 0; (hi - lo) / step > 8; ++i)
        step *= i % 3 == 1 ? 2.5 : 2;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(std::floor(lo / step) * step, std::ceil(hi / step) * step);
}

void FitDayAxis(QCategoryAxis *axis, QList<QPair<double, QString>> days, int maxLabels)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
               days.end());
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (days.isEmpty()) {
        axis->setRange(0, 1);
        return;
    }
    const double first = days.first().first, last = days.last().first;
    const double room = std::max(1.0, (last - first) * 0.04);
    axis->setStartValue(first - room);
    axis->setRange(first - room, last + room);
    // Labels at least a twelfth of the axis apart: days that crowd together (the numbers jump at
    // a month's or a year's end) name only the first of them.
    const double gap = (last - first + 2 * room) / std::max(1, maxLabels);
    double previous = 0;
    for (qsizetype i = 0; i < days.size(); ++i) {
        const auto &[x, label] = days[i];
        // A label stands once on an axis: a day of another year with the same text is left out.
        if ((i > 0 && x - previous < gap) || axis->categoriesLabels().contains(label))
            continue;
        axis->append(label, x);
        previous = x;
    }
}
