#pragma once
// Charts of whole numbers (days as YYMMDD or MMDD, quantities, thousands of Rupiah): ticks on
// whole steps of 1, 2, 5, 10, 20, ..., so no label repeats a rounded value; and a bottom axis of
// days that names its points' days as dates, whatever number the points carry.
#include <QList>
#include <QPair>
#include <QString>

class QCategoryAxis;
class QValueAxis;

// margin: room left beyond the lowest and the highest value.
void FitWholeAxis(QValueAxis *axis, double lo, double hi, double margin = 1);

// The points' x values are days written as numbers; a given day (x, its label) gets its label at
// its x, at most `maxLabels` of them spread over the axis, so labels never crowd. The axis
// reaches a little beyond the first and the last day, so a single day stands in the middle.
void FitDayAxis(QCategoryAxis *axis, QList<QPair<double, QString>> days, int maxLabels = 12);
