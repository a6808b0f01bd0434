#pragma once
// Dates as the database holds them: bound values are Julian day numbers of the local time.
// Dates on screen (Dates::ShortText and its kin) come with them.
#include "platform/datetext.h"

#include <QDateTime>
#include <QVariant>

namespace Dates {
double toJulian(const QDateTime &local);
QDateTime fromJulian(double jd);
// Reads a stored date: a Julian number or a "YYYY-MM-DD[ hh:mm[:ss]]" text.
QDateTime fromStored(const QVariant &v);
}
