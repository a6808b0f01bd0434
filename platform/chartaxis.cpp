#include "platform/chartaxis.h"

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
