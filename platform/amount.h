#pragma once
// Amounts as the windows show them, in the running locale.
#include <QString>

namespace Amount {
// The locale's thousands separator as it shows in a formatted amount; empty when the locale
// groups no digits.
QString ThousandSeparator();
// "#,##0": whole number with thousands separators (halves away from zero).
QString Format(double v);
// "#,###": as Format, but zero is the empty text.
QString FormatBlankZero(double v);
// Plain number text: shortest general form, the locale's decimal separator, no grouping.
QString Plain(double v);
// Reads a plain or shown amount (separators removed); false in ok for a text that is no number.
double Parse(const QString &text, bool *ok = nullptr);
}
