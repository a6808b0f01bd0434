#pragma once
// What a number field may hold, stated once: the limits of amounts and quantities, how a typed
// number is read, and the Indonesian refusal that names the field.
//
//   double paid = 0;
//   if (!NumberEntry::Check(edBayar->text(), QStringLiteral("Bayar"), NumberEntry::Amount, true, &paid))
//       return;                       // the refusal was shown as a warning
//   const double q = NumberEntry::Require(text, QStringLiteral("Jml. item ke-1"), NumberEntry::Quantity, true);
//                                     // throws Dialogs::InputRefused, which RunAction shows as a warning
#include <QString>
#include <optional>

class QLineEdit;

namespace NumberEntry {

// Amounts a shop handles: up to Rp 999.999.999.999. Such an amount, and the sum of thousands of
// them, is a whole number a double holds exactly.
inline constexpr double MaxAmount = 999999999999.0;
inline constexpr int AmountDigits = 12;
// Quantities: up to 9.999.999 (999 packs of 9.999 pieces from the unit window fit).
inline constexpr double MaxQuantity = 9999999.0;
inline constexpr int QuantityDigits = 7;

enum Kind
{
    Amount,   // Rupiah; a decimal part is allowed
    Quantity, // whole numbers
};

// Reads a number as the program writes and shows it: a "-" in front (only when negative is
// true), digits, for amounts a decimal part; the locale's thousands separators may stand between
// the digits. Nothing comes back for an empty text, exponents, "inf", "NaN", other characters, or
// a value beyond the limit of its kind.
std::optional<double> Read(const QString &text, Kind kind, bool negative = false);
// True when a computed value (a subtotal, a bill) stays within the limit of its kind.
bool Within(double value, Kind kind);

// "<field> harus berupa angka 0 sampai 999,999,999,999." (limits in the locale's form).
QString Refusal(const QString &field, Kind kind, bool negative = false);
// The same sentence for a field with its own range (a font size of 7 to 16).
QString RangeRefusal(const QString &field, qint64 min, qint64 max);

// Read, or throw Dialogs::InputRefused with the refusal.
double Require(const QString &text, const QString &field, Kind kind, bool negative = false);
// Read, or show the refusal as a warning and return false.
bool Check(const QString &text, const QString &field, Kind kind, bool negative, double *value);
// A whole number within [min, max], or the range refusal as a warning and false.
bool CheckRange(const QString &text, const QString &field, qint64 min, qint64 max, qint64 *value);

} // namespace NumberEntry

namespace Field {
// The key filters of number fields (platform/keyfilter.h): digits (and "-" when minus is true),
// as long as the limit of their kind allows unless maxLength says otherwise.
void Amount(QLineEdit *edit, bool minus = false, int maxLength = 0);
void Quantity(QLineEdit *edit, bool minus = false, int maxLength = 0);
} // namespace Field
