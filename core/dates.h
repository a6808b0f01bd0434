#pragma once
// Dates as the database holds them: bound values are Julian day numbers of the local time.
#include <QDateTime>
#include <QVariant>

namespace Dates {
double toJulian(const QDateTime &local);
QDateTime fromJulian(double jd);
// Reads a stored date: a Julian number or a "YYYY-MM-DD[ hh:mm[:ss]]" text.
QDateTime fromStored(const QVariant &v);

// Dates on screen: the running locale's short format, its year always in four digits, so a
// date read back is never taken for one a century away.
QString ShortFormat();
QString ShortText(const QDate &d);
// A day without its year, in the running locale's order (dd/MM in Indonesian), as charts name days.
QString DayMonthText(const QDate &d);
// Reads a date shown on screen (also one whose year was typed in two digits: the year within
// fifty years of today); invalid when the text is no date.
QDate FromShortText(const QString &text);
}
