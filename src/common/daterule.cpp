#include "common/daterule.h"

#include <optional>

namespace {

// The value of a part of the entry that must be all ASCII digits.
std::optional<int> digitsValue(QStringView part)
{
    if (part.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool between(QStringView s, QStringView low, QStringView high)
{
    return s.compare(low) >= 0 && s.compare(high) <= 0;
}

DateResult rejected(const QString& text)
{
    return {DateResult::Rejected, text, QString()};
}

} // namespace

QString weekdayKanji(const QDate& date)
{
    static const QString names = QStringLiteral("日月火水木金土");
    if (!date.isValid())
        return QString();
    return names.at(date.dayOfWeek() % 7); // dayOfWeek: Monday 1 .. Sunday 7
}

DateResult applyDateRule(const QString& entry, const QDate& today)
{
    if (entry.isEmpty())
        return {DateResult::Empty, entry, QString()};

    const int yy = today.year() % 100;
    const QString thisYear = (yy > 97 ? QStringLiteral("19") : QStringLiteral("20"))
        + QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
    const QString thisMonth = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    const QLatin1Char dash('-');

    QString text;
    switch (entry.size()) {
    case 2:
        text = thisYear + dash + thisMonth + dash + entry;
        break;
    case 4:
        text = thisYear + dash + entry.left(2) + dash + entry.mid(2, 2);
        break;
    case 6: {
        // The century depends on the two-digit year, which must therefore be
        // a number; anything else cannot be expanded.
        const auto year = digitsValue(QStringView(entry).left(2));
        if (!year)
            return rejected(entry);
        const QString century = *year > 80 ? QStringLiteral("19") : QStringLiteral("20");
        text = century + entry.left(2) + dash + entry.mid(2, 2) + dash + entry.mid(4, 2);
        break;
    }
    case 8:
        text = entry.left(4) + dash + entry.mid(4, 2) + dash + entry.mid(6, 2);
        break;
    case 10:
        text = entry;
        break;
    default:
        return rejected(entry);
    }

    if (text.size() != 10)
        return rejected(text);
    const QStringView view(text);
    const QStringView yearPart = view.left(4);
    const QStringView monthPart = view.mid(5, 2);
    const QStringView dayPart = view.right(2);
    if (!(yearPart.compare(u"1900") > 0 && yearPart.compare(u"2100") < 0)
        || !between(monthPart, u"01", u"12") || !between(dayPart, u"01", u"31"))
        return rejected(text);

    // The text comparisons let through parts such as "19a5" or "0a"; those
    // have no value and are refused like any other invalid date.
    const auto year = digitsValue(yearPart);
    const auto month = digitsValue(monthPart);
    const auto day = digitsValue(dayPart);
    if (!year || !month || !day)
        return rejected(text);

    const QDate date = QDate(*year, *month, 1).addDays(*day - 1);
    return {DateResult::Accepted, text, weekdayKanji(date)};
}
