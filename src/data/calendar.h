#pragma once
// Dates are stored as the text the date field showed: yyyy-mm-dd, or a full
// date typed with slashes (yyyy/mm/dd), which the date rule keeps as typed.
// Records of one day are found by their calendar day, whichever separator
// the date was typed with.

#include <QDate>
#include <QString>

namespace db {

// The calendar day of a stored date as "yyyy-mm-dd": year, month and day taken
// from their places whatever stands between them ("2001/05/03" -> "2001-05-03").
QString calendarDay(const QString& date);

// The same in SQL on a column (or any expression giving a stored date text),
// to compare with a bound calendarDay(): calendarDaySql("SC_DATE") + " = ?".
QString calendarDaySql(const QString& column);

// The day a stored date stands for: a day beyond the end of its month counts
// on into the next (February 30 is March 1 or 2), as the date rule weighs it.
// An invalid QDate when its year, month or day is not a number in range.
QDate calendarDate(const QString& date);

} // namespace db
