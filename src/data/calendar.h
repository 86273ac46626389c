#pragma once
// Dates are stored as the text the date field showed: yyyy-mm-dd, or a full
// date typed with slashes (yyyy/mm/dd), which the date rule keeps as typed.
// Records of one day are found by their calendar day, whichever separator
// the date was typed with.

#include <QString>

namespace db {

// The calendar day of a stored date as "yyyy-mm-dd": year, month and day taken
// from their places whatever stands between them ("2001/05/03" -> "2001-05-03").
QString calendarDay(const QString& date);

// The same in SQL on a column (or any expression giving a stored date text),
// to compare with a bound calendarDay(): calendarDaySql("SC_DATE") + " = ?".
QString calendarDaySql(const QString& column);

} // namespace db
