#pragma once

// Reading numbers typed into fields and showing numbers in the fixed display
// patterns of the screens. Everything here works on plain C-locale digits with
// ',' as the thousands separator and '.' as the decimal point, whatever the
// locale of the machine.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace num {

// A text is numeric when it reads as a number:
//   [blanks] [+|-] mantissa [exponent] [blanks]
// blanks   spaces or tabs
// mantissa digits, which may be grouped by ',' (each ',' between two digits,
//          group sizes are not checked: "1,5" reads as 15), optionally
//          followed by '.' and decimals; either side of the point may be
//          empty but not both ("5." and ".5" are numeric, "." is not)
// exponent 'e' or 'E', optional sign, at least one digit ("9e9", "1E+3")
// An empty or blank-only text is not numeric, nor is a value beyond the range
// of a double. Only ASCII digits count: full-width digits and a full-width
// space make a text not numeric.
bool isNumeric(const QString& text);

// The value of a numeric text (separators dropped); nullopt when not numeric.
std::optional<double> toDouble(const QString& text);

// The whole-number value used in calculations: the value rounded to the
// nearest whole number, halves to the even neighbour (12.5 -> 12,
// 13.5 -> 14, -2.5 -> -2). nullopt when the text is not numeric or the
// rounded value does not fit the type.
std::optional<qint16> toInt16(const QString& text);
std::optional<qint64> toInt64(const QString& text);

// The same rounding on a value already read (nullopt when out of range or not
// finite), for values computed rather than typed.
std::optional<qint16> roundToInt16(double value);
std::optional<qint64> roundToInt64(double value);

// Reads back an amount as a screen shows it ("1,500" -> 1500).
std::optional<double> amountOf(const QString& shown);

// Amount patterns "###,##0" and "#,###,##0" (both give the same text):
// thousands separators, no decimals, rounded half away from zero
// (1234.5 -> "1,235", -1234 -> "-1,234", 0 -> "0").
QString formatAmount(double value);

// Patterns "##0.00" and "#0.00": at least one digit before the point, exactly
// two after it, rounded half away from zero (55.5556 -> "55.56",
// 100 -> "100.00", 0 -> "0.00").
QString format2(double value);

// A numeric display pattern of '#', '0' and ',' before an optional '.' that is
// followed by '0's only: "###,##0", "#,###,##0", "##0.00", "#0.00" and the like.
// '0' places set the least number of digits before the point, a ',' anywhere
// before the point asks for thousands separators, the '0's after the point
// the number of decimals. Rounding is half away from zero on the value as
// written with 15 significant digits, so 2.675 shows as "2.68". A result that
// rounds to zero has no minus sign. Returns a null QString for a pattern of
// another form or a value that is not finite.
QString formatPattern(double value, const QString& pattern);

} // namespace num
