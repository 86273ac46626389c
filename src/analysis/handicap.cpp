/*
 * Works out World Handicap System figures on whole tenths, with every rounding done by integer
 * division. Private helpers supply the two rounded divisions, the permutation test behind the
 * stroke index, the table of 3 to 20 scores and date parsing. The public functions form a chain
 * that history runs for each score in date order: stroke index, course handicap, strokes received,
 * adjusted gross, differential, then the index from the differential list with exceptional
 * reductions and caps. Only history keeps state between scores: the results so far and the list of
 * reduced differentials, which later indexes read.
 */
#include "analysis/handicap.h"

#include "common/numeric.h"

#include <algorithm>
#include <numeric>

namespace analysis::whs {

namespace {

// num / den (den > 0) rounded to the nearest whole number, halves away from zero.
qint64 divideAway(qint64 num, qint64 den)
{
    // Rounding is done on the absolute value so halves go away from zero, then the sign is put
    // back: num −15, den 10 gives (30 + 10) / 20 = 2, so −2; num 14 gives 38 / 20 = 1.
    const qint64 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
    return num < 0 ? -q : q;
}

// num / den (den > 0) rounded to the nearest whole number, halves up.
qint64 divideUp(qint64 num, qint64 den)
{
    const qint64 n = 2 * num + den;
    const qint64 d = 2 * den;
    // This is floor(num / den + 1/2). C++ division truncates toward zero, so a negative n needs an
    // explicit floor: num −15, den 10 gives n −20 and −((20 + 19) / 20) = −1, so −1.5 rounds up to
    // −1, while num −16 gives −2.
    return n >= 0 ? n / d : -((-n + d - 1) / d);   // floor
}

bool isPermutation(const Holes& values, int from, int count, int low, int high)
{
    std::array<bool, kHoles + 1> seen{};
    for (int i = from; i < from + count; ++i) {
        const int v = values[i];
        if (v < low || v > high || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}

// The table of 3 to 20 scores: how many lowest differentials are averaged,
// and the adjustment in tenths.
struct Rule { int lowest; int adjustment; };
// The default branch stands for 20. Counts below 3 never reach this table, because
// indexFromDifferentials returns before calling it. Only 3, 4 and 6 scores carry an adjustment.
Rule ruleFor(int count)
{
    switch (count) {
    case 3: return {1, -20};
    case 4: return {1, -10};
    case 5: return {1, 0};
    case 6: return {2, -10};
    case 7: case 8: return {2, 0};
    case 9: case 10: case 11: return {3, 0};
    case 12: case 13: case 14: return {4, 0};
    case 15: case 16: return {5, 0};
    case 17: case 18: return {6, 0};
    case 19: return {7, 0};
    default: return {8, 0};
    }
}

std::optional<QDate> calendarDate(QString text)
{
    // text is a copy, so this replacement leaves the caller's string untouched; both separators
    // parse with the single dashed format.
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

Holes strokeIndex(const Holes& holeHc)
{
    Holes index{};
    // A full 1..18 permutation is already a stroke index and is returned unchanged.
    if (isPermutation(holeHc, 0, kHoles, 1, kHoles))
        return holeHc;
    const bool byNine = isPermutation(holeHc, 0, 9, 1, 9) && isPermutation(holeHc, 9, 9, 1, 9);
    for (int i = 0; i < kHoles; ++i)
        index[i] = !byNine ? i + 1 : i < 9 ? 2 * holeHc[i] - 1 : 2 * holeHc[i];
    return index;
}

// Worked example: index 121, slope 130, rating 712, par 72 gives 15730 − 904 = 14826, and 14826 /
// 1130 ≈ 13.1 rounds to 13.
int courseHandicap(int indexTenths, int slope, int crTenths, int par)
{
    // index/10 × slope/113 + (cr/10 − par) = (index × slope + 113 × (cr − 10 par)) / 1130
    return int(divideAway(qint64(indexTenths) * slope + 113 * (qint64(crTenths) - 10 * qint64(par)), 1130));
}

Holes strokesReceived(int courseHandicap, const Holes& strokeIndex)
{
    Holes received{};
    const int n = courseHandicap < 0 ? -courseHandicap : courseHandicap;
    for (int i = 0; i < kHoles; ++i) {
        // Rank of the hole in the order strokes are given: by index from 1
        // when receiving, from 18 down when giving back.
        const int order = courseHandicap < 0 ? kHoles + 1 - strokeIndex[i] : strokeIndex[i];
        // Every hole gets n / 18 strokes, plus one more on the holes whose order is at most n %
        // 18. For n = 20 that is 2 strokes on the holes of index 1 and 2 and 1 stroke elsewhere.
        const int count = n / kHoles + (order <= n % kHoles ? 1 : 0);
        received[i] = courseHandicap < 0 ? -count : count;
    }
    return received;
}

int adjustedGross(const Holes& strokes, const Holes& pars, const Holes& strokeIndex,
                  std::optional<int> courseHandicap)
{
    const Holes received = courseHandicap ? strokesReceived(*courseHandicap, strokeIndex) : Holes{};
    int total = 0;
    for (int i = 0; i < kHoles; ++i) {
        // A plus handicap makes received negative, so the cap can fall below par + 2.
        const int most = courseHandicap ? pars[i] + 2 + received[i] : pars[i] + 5;
        total += std::min(strokes[i], most);
    }
    return total;
}

// Worked example: gross 85, rating 712, slope 130 gives 113 × 138 = 15594, and 15594 / 130 ≈
// 119.95 rounds to 120, a differential of 12.0.
int differentialTenths(int adjustedGross, int crTenths, int slope)
{
    // 113 / slope × (gross − cr/10), in tenths: 113 × (10 gross − cr) / slope
    return int(divideAway(113 * (10 * qint64(adjustedGross) - crTenths), slope));
}

std::optional<int> indexFromDifferentials(const QList<int>& differentialsTenths, QList<bool>* used)
{
    const int total = int(differentialsTenths.size());
    // With 25 differentials, first is 5 and count is 20. used covers all of them, but only
    // positions from first onward can turn true.
    const int first = std::max(0, total - kWindow);
    const int count = total - first;
    if (used)
        *used = QList<bool>(total, false);
    if (count < 3)
        return std::nullopt;

    QList<int> order(count);
    // order holds positions in the whole list, not offsets within the window, so it indexes both
    // differentialsTenths and used directly.
    std::iota(order.begin(), order.end(), first);
    // Lowest first; among equal differentials the newer one first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return differentialsTenths[a] != differentialsTenths[b]
                   ? differentialsTenths[a] < differentialsTenths[b]
                   : a > b;
    });
    const Rule rule = ruleFor(count);
    qint64 sum = 0;
    for (int k = 0; k < rule.lowest; ++k) {
        sum += differentialsTenths[order[k]];
        if (used)
            (*used)[order[k]] = true;
    }
    // With 6 scores whose lowest two are 120 and 125, the sum 245 averages to divideUp(245, 2) =
    // 123, and the adjustment −10 gives 113. The result is capped above at 54.0 but has no lower
    // bound.
    const qint64 index = divideUp(sum, rule.lowest) + rule.adjustment;
    return int(std::min<qint64>(index, kMaxIndexTenths));
}

int exceptionalReduction(int differentialTenths, int indexTenths)
{
    const int below = indexTenths - differentialTenths;
    // For an index of 200 and a differential of 120, below is 80, which gives 10.
    return below >= 100 ? 20 : below >= 70 ? 10 : 0;
}

int capIndex(int calculatedTenths, int lowIndexTenths)
{
    int index = calculatedTenths;
    const int increase = index - lowIndexTenths;
    // With low 100 and calculated 145, the increase is 45, so 100 + 30 + divideUp(15, 2) = 138.
    // With calculated 200 the soft cap gives 165, and the hard cap cuts that to 150.
    if (increase > 30)
        index = lowIndexTenths + 30 + int(divideUp(increase - 30, 2));
    return std::min(index, lowIndexTenths + 50);
}

std::optional<Score> countingScore(const CardTexts& card, int crTenths, int slope)
{
    // The round must be exactly the text "1"; any other text, padding included, does not count.
    if (card.round != QLatin1String("1"))
        return std::nullopt;
    const std::optional<QDate> day = calendarDate(card.date);
    if (!day)
        return std::nullopt;
    Score s;
    s.seq = card.seq;
    s.date = card.date;
    s.day = *day;
    s.golfCode = card.golfCode;
    s.crTenths = crTenths;
    s.slope = slope;
    for (int i = 0; i < kHoles; ++i) {
        const std::optional<qint16> strokes = num::toInt16(card.strokes[i]);
        const std::optional<qint16> par = num::toInt16(card.pars[i]);
        // One bad stroke or par on any hole rejects the whole card. A hole HC that does not parse
        // becomes 0 instead.
        if (!strokes || !par || *strokes <= 0 || *par <= 0)
            return std::nullopt;
        s.strokes[i] = *strokes;
        s.pars[i] = *par;
        s.holeHc[i] = num::toInt16(card.holeHc[i]).value_or(0);
    }
    return s;
}

History history(QList<Score> scores)
{
    // A stable sort keeps the caller's order within one day.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const Score& a, const Score& b) { return a.day < b.day; });
    History h;
    // The differentials as the index reads them, reductions included.
    QList<int> counted;
    for (int k = 0; k < scores.size(); ++k) {
        const Score& s = scores[k];
        // The index at the time the score was played.
        const bool hasIndex = k > 0 && h.scores[k - 1].indexAfter.has_value();
        const int before = hasIndex ? *h.scores[k - 1].indexAfter : 0;
        const int par = std::accumulate(s.pars.begin(), s.pars.end(), 0);

        ScoreResult r;
        r.score = s;
        const std::optional<int> ch =
            hasIndex ? std::optional<int>(courseHandicap(before, s.slope, s.crTenths, par)) : std::nullopt;
        r.adjustedGross = adjustedGross(s.strokes, s.pars, strokeIndex(s.holeHc), ch);
        r.differentialTenths = differentialTenths(r.adjustedGross, s.crTenths, s.slope);
        // The differential is appended before the reduction, so the reduction lowers this score's
        // own differential too.
        counted << r.differentialTenths;

        if (hasIndex) {
            r.reductionTenths = exceptionalReduction(r.differentialTenths, before);
            // This is the current score and the 19 before it. The subtraction is permanent in
            // counted, so every later index reads the reduced values; r.differentialTenths keeps
            // the figure as played.
            for (int j = std::max(0, k + 1 - kWindow); j <= k; ++j)
                counted[j] -= r.reductionTenths;
        }
        std::optional<int> index = indexFromDifferentials(counted);

        // The caps apply only from the 20th score on.
        if (index && k + 1 >= kWindow) {
            std::optional<int> low;
            // The low index is the smallest index after any earlier score played strictly before
            // this day and no more than 365 days before it. Scores from the same day are left out.
            for (int j = 0; j < k; ++j) {
                const ScoreResult& earlier = h.scores[j];
                if (earlier.indexAfter && earlier.score.day < s.day
                    && earlier.score.day.daysTo(s.day) <= 365)
                    low = std::min(low.value_or(*earlier.indexAfter), *earlier.indexAfter);
            }
            if (low)
                index = capIndex(*index, *low);
        }
        r.indexAfter = index;
        h.scores << r;
    }

    // The final index is the last score's (caps included); the differentials
    // it averaged are those the table picks from the latest 20.
    QList<bool> used;
    // The call is repeated on the final counted list only to fill used; its index is discarded in
    // favour of the last score's capped index.
    indexFromDifferentials(counted, &used);
    if (!h.scores.isEmpty())
        h.indexTenths = h.scores.last().indexAfter;
    for (int k = 0; k < h.scores.size(); ++k) {
        // counted and used both have one entry per score, so they line up with h.scores.
        h.scores[k].countedTenths = counted[k];
        h.scores[k].used = used[k];
    }
    // counting is set even when the index is nullopt, for instance 2 when only 2 scores exist.
    h.counting = int(std::min<qsizetype>(h.scores.size(), kWindow));
    return h;
}

} // namespace analysis::whs
