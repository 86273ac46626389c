#pragma once

// Figures with one decimal (handicaps, course ratings, differentials) are
// kept as whole tenths, so that sums, factors and comparisons are exact and no
// rounding depends on floating point: 14.4 is held as 144.

#include <QString>

#include <optional>

namespace num {

// The tenths as the screens show them: always one decimal, a minus sign only
// below zero (144 -> "14.4", 0 -> "0.0", 850 -> "85.0", -5 -> "-0.5").
QString formatTenths(qint64 tenths);

// A numeric text (see isNumeric) as whole tenths, rounded half away from zero
// on the value as written ("14.4" -> 144, "36" -> 360, "0.15" -> 2,
// "-2.25" -> -23). nullopt when the text is not numeric or the value does not
// fit an int.
std::optional<int> toTenths(const QString& text);

} // namespace num
