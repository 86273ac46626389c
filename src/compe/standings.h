#pragma once
// A season's standings from the members' competition records: points by each
// record's rank from a point list, the number of competitions played and won,
// the average net and the best gross, and the ranking that follows from them.
// Everything here is a function of its inputs; the screen reads the records.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace compe {

inline const QString kDefaultPoints = QStringLiteral("10,8,6,5,4,3,2,1");

// The points for rank 1, 2, 3 ... as typed: numbers separated by commas
// (blanks around each allowed). nullopt for an empty list, an empty place
// ("10,,8"), anything that is not a number, or a value beyond a thousand million
// either way.
std::optional<QList<double>> parsePoints(const QString& text);

// One competition record of a member, its columns as stored.
struct SeasonRecord {
    QString memberCode;
    QString name;      // the member's name, or the code when the member is unknown
    QString rank;      // CP_JUN
    QString net;       // CP_NET
    QString gross;     // CP_GROSS
};

struct Standing {
    int rank = 0;            // equal on points, wins and average net: the same rank
    QString memberCode;
    QString name;
    double points = 0;
    int played = 0;
    int wins = 0;
    double netSum = 0;
    int nets = 0;            // records with a numeric net
    std::optional<double> best;   // the lowest numeric gross

    std::optional<double> averageNet() const;
    // The grid's row: 順位, 氏名, ポイント, 参加, 優勝, 平均ネット (one decimal),
    // ベスト (a whole number; empty when there is none).
    QStringList row() const;
};

// The points a record earns by its rank: the list's value for a whole-number
// rank within it, the last value for any lower rank and for a rank that is
// not a whole number of at least 1.
double pointsForRank(const QList<double>& points, const QString& rank);

class Season {
public:
    explicit Season(QList<double> points) : points(std::move(points)) {}
    void add(const SeasonRecord& record);
    // Most points first, then most wins, then the lower average net (none: last);
    // rows of one rank by member code.
    QList<Standing> standings() const;

private:
    QList<double> points;
    QList<Standing> members;
    QHash<QString, qsizetype> byCode;
};

} // namespace compe
