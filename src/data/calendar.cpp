/*
 * Reads the stored date texts by fixed places (year 1–4, month 6–7, day 9–10). It gives their
 * calendar day as text, as an SQL expression for use in queries, or as a QDate.
 */
#include "data/calendar.h"

namespace db {

QString calendarDay(const QString& date)
{
    return date.mid(0, 4) + QLatin1Char('-') + date.mid(5, 2) + QLatin1Char('-') + date.mid(8, 2);
}

QString calendarDaySql(const QString& column)
{
    return QStringLiteral("(substr(%1, 1, 4) || '-' || substr(%1, 6, 2) || '-' || substr(%1, 9, 2))").arg(column);
}

QDate calendarDate(const QString& date)
{
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = date.mid(0, 4).toInt(&yearOk);
    const int month = date.mid(5, 2).toInt(&monthOk);
    const int day = date.mid(8, 2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || date.size() != 10 || day < 1 || day > 31)
        return {};
    // Only the year and month are checked, through day 1, and the day is then added on:
    // "2001-02-30" gives 2001-03-02.
    const QDate first(year, month, 1);
    return first.isValid() ? first.addDays(day - 1) : QDate();
}

} // namespace db
