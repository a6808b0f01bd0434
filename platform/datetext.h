#pragma once
// Dates on screen: the running locale's short format, its year always in four digits, so a
// date read back is never taken for one a century away.
#include <QDate>
#include <QString>

namespace Dates {
QString ShortFormat();
QString ShortText(const QDate &d);
// A day without its year, in the running locale's order (dd/MM in Indonesian), as charts name days.
QString DayMonthText(const QDate &d);
// Reads a date shown on screen (also one whose year was typed in two digits: the year within
// fifty years of today); invalid when the text is no date.
QDate FromShortText(const QString &text);
}
