/*
 * Turns competition records into a season's standings. Season::add folds each record into the
 * member's Standing, found through byCode, adding the points for its rank, one play, a win for
 * rank exactly 1, any numeric net, and a lower numeric gross. standings() sorts a copy of the
 * members and gives equal rows a shared rank. Points are compared through hundredths() and shown
 * through pointsText(), so that both work on the same two-decimal value.
 */
#include "compe/standings.h"
#include "common/numeric.h"

#include <algorithm>
#include <cmath>

namespace compe {

namespace {

// Points are compared and shown to two decimals, so that sums of values such
// as 0.1 do not differ by the last bit.
qint64 hundredths(double points)
{
    return std::llround(points * 100);
}

QString pointsText(double points)
{
    // Rounds to two decimals, then strips the trailing zeros and any bare point: 7.5 gives "7.50",
    // then "7.5"; 10 gives "10.00", then "10".
    QString text = QString::number(double(hundredths(points)) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// A rank that is a whole number of at least 1.
std::optional<qint64> wholeRank(const QString& rank)
{
    const auto value = num::toDouble(rank);
    // A non-number, anything below 1 or above 1e9, and a fraction are all refused: "3" gives 3,
    // while "2.5", "0" and "DQ" give nullopt.
    if (!value || *value < 1 || *value > 1e9 || std::floor(*value) != *value)
        return std::nullopt;
    return qint64(*value);
}

} // namespace

std::optional<QList<double>> parsePoints(const QString& text)
{
    QList<double> points;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const auto value = num::toDouble(part);
        // Beyond a thousand million the season's sum in hundredths would overflow.
        if (!value || !(std::fabs(*value) <= 1e9))
            return std::nullopt;
        points << *value;
    }
    return points;
}

double pointsForRank(const QList<double>& points, const QString& rank)
{
    const auto r = wholeRank(rank);
    // With the default list of eight values, rank "3" takes points[2] (6). Rank "9" and a rank
    // that is not whole take the last value (1).
    return r && *r <= points.size() ? points.at(*r - 1) : points.last();
}

std::optional<double> Standing::averageNet() const
{
    if (nets == 0)
        return std::nullopt;
    return netSum / nets;
}

QStringList Standing::row() const
{
    const auto average = averageNet();
    const auto bestWhole = best ? num::roundToInt64(*best) : std::nullopt;
    return {QString::number(rank),
            name,
            pointsText(points),
            QString::number(played),
            QString::number(wins),
            average ? num::formatPattern(*average, QStringLiteral("0.0")) : QString(),
            bestWhole ? QString::number(*bestWhole) : QString()};
}

void Season::add(const SeasonRecord& record)
{
    auto it = byCode.constFind(record.memberCode);
    if (it == byCode.constEnd()) {
        // The new member's index is members.size() taken before the append, so byCode points at
        // the slot that the next line fills.
        it = byCode.insert(record.memberCode, members.size());
        Standing s;
        s.memberCode = record.memberCode;
        s.name = record.name;
        members << s;
    }
    Standing& s = members[*it];
    s.points += pointsForRank(points, record.rank);
    ++s.played;
    // A rank that is not a whole number gives nullopt, which never equals 1, so it is never a win.
    if (wholeRank(record.rank) == 1)
        ++s.wins;
    if (const auto net = num::toDouble(record.net)) {
        s.netSum += *net;
        ++s.nets;
    }
    if (const auto gross = num::toDouble(record.gross); gross && (!s.best || *gross < *s.best))
        s.best = gross;
}

QList<Standing> Season::standings() const
{
    // -1: a before b, 0: the same rank, 1: b before a.
    auto compare = [](const Standing& a, const Standing& b) {
        if (hundredths(a.points) != hundredths(b.points))
            return hundredths(a.points) > hundredths(b.points) ? -1 : 1;
        if (a.wins != b.wins)
            return a.wins > b.wins ? -1 : 1;
        const auto na = a.averageNet(), nb = b.averageNet();
        if (na.has_value() != nb.has_value())
            return na ? -1 : 1;
        if (na && *na != *nb)
            return *na < *nb ? -1 : 1;
        return 0;
    };
    QList<Standing> list = members;
    // std::sort is not stable, so members of one rank are ordered by member code; otherwise their
    // order could change from run to run.
    std::sort(list.begin(), list.end(), [&](const Standing& a, const Standing& b) {
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a.memberCode < b.memberCode;
    });
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i].rank = i > 0 && compare(list[i - 1], list[i]) == 0 ? list[i - 1].rank : int(i + 1);
    return list;
}

} // namespace compe
