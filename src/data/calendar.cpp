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

} // namespace db
