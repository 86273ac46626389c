#pragma once
// A member's handicap index by the World Handicap System, worked out from the
// rounds the score cards hold and the course rating and slope of each route
// (playing conditions taken as 0). Everything here is a function of its
// inputs; the screen selects the member's cards and shows what comes back.
//
// Indexes, ratings and differentials are whole tenths (see common/tenths.h):
// 12.1 is 121, a rating of 70.0 is 700. Every division is done on whole
// numbers with its rounding stated, so no result depends on floating point.

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace analysis::whs {

inline constexpr int kHoles = 18;
inline constexpr int kMaxIndexTenths = 540;   // 54.0
inline constexpr int kWindow = 20;            // differentials an index is taken from

using Holes = std::array<int, kHoles>;

// The stroke index (1 = hardest) of holes 1 to 18 from the hole HC rows of the
// card's two courses: when the 18 values are 1 to 18 each once they are the
// index; when each nine holds 1 to 9 each once, a first-nine hole with HC k
// has index 2k − 1 and a second-nine hole 2k; otherwise each hole's number is
// its index. A value that is missing counts as 0 (fits neither pattern).
Holes strokeIndex(const Holes& holeHc);

// Course handicap = index × slope / 113 + (CR − par of the 18 holes), rounded
// to the nearest whole number, halves away from zero (a plus index gives a
// plus course handicap as symmetrically as a positive one).
int courseHandicap(int indexTenths, int slope, int crTenths, int par);

// The strokes received on each hole for a course handicap n: one on the holes
// of index 1 to n, a second from index 1 again beyond 18; a negative n gives
// strokes back from index 18 down (−1 on the hole of index 18 for n = −1).
Holes strokesReceived(int courseHandicap, const Holes& strokeIndex);

// Adjusted gross score (net double bogey): each hole counts at most
// par + 2 + the strokes received there; with no course handicap (the player
// has no index yet) each hole counts at most par + 5.
int adjustedGross(const Holes& strokes, const Holes& pars, const Holes& strokeIndex,
                  std::optional<int> courseHandicap);

// Score differential = 113 / slope × (adjusted gross − CR), to one decimal,
// halves away from zero.
int differentialTenths(int adjustedGross, int crTenths, int slope);

// The index from differentials (oldest first, the latest 20 at most: only
// the last 20 are read): with 3 scores the lowest − 2.0; 4: the lowest − 1.0;
// 5: the lowest; 6: the average of the lowest 2 − 1.0; 7–8: lowest 2; 9–11:
// lowest 3; 12–14: lowest 4; 15–16: lowest 5; 17–18: lowest 6; 19: lowest 7;
// 20: lowest 8. The average is rounded to one decimal, halves up; the index
// is at most 54.0. nullopt with fewer than 3.
// used (when given) receives, per differential given, whether it was
// averaged; among equal differentials the newer ones are taken.
std::optional<int> indexFromDifferentials(const QList<int>& differentialsTenths, QList<bool>* used = nullptr);

// Exceptional score reduction for a differential against the index at the
// time it was played: 7.0 to 9.9 below gives 1.0 (10 tenths), 10.0 or more
// below gives 2.0 (20 tenths), otherwise 0.
int exceptionalReduction(int differentialTenths, int indexTenths);

// The soft and hard caps against the low index: an increase of more than 3.0
// over it is halved above 3.0 (halves of a tenth rounded up), and the index
// is never more than 5.0 above it.
int capIndex(int calculatedTenths, int lowIndexTenths);

// One counting score of the member.
struct Score {
    QString seq;       // SC_SEQ
    QString date;      // SC_DATE as stored
    QDate day;         // that calendar date
    QString golfCode;  // SC_GCODE
    Holes strokes{};
    Holes pars{};
    Holes holeHc{};    // the hole HC rows of the two courses; 0 where missing
    int crTenths = 0;
    int slope = 113;
};

// A score card's texts as stored, for the test of whether it counts.
struct CardTexts {
    QString seq, date, golfCode, round;   // SC_SEQ, SC_DATE, SC_GCODE, SC_ROUND
    std::array<QString, kHoles> strokes;  // SC_S01 .. SC_S18
    std::array<QString, kHoles> pars;     // the pars of the card's two courses
    std::array<QString, kHoles> holeHc;   // CS_H1 .. CS_H9 of both courses
};

// The card as a counting score, or nullopt when it does not count: not a round
// of 18 holes (SC_ROUND "1"), a date that is no calendar date (yyyy-mm-dd or
// yyyy/mm/dd), or a stroke or a par that is not a whole number above 0.
// The rating of the card's route is the caller's to find (no rating: the card
// does not count).
std::optional<Score> countingScore(const CardTexts& card, int crTenths, int slope);

// What one score gives.
struct ScoreResult {
    Score score;
    int adjustedGross = 0;
    int differentialTenths = 0;       // as played, the figure ﾃﾞｨﾌｧﾚﾝｼｬﾙ shows
    int reductionTenths = 0;          // the exceptional score reduction it brought on (0, 10, 20)
    int countedTenths = 0;            // the differential as the final index reads it
                                      // (less the reductions it carries)
    std::optional<int> indexAfter;    // the index after this score; nullopt below 3 scores
    bool used = false;                // averaged for the final index (採用 ○)
};

struct History {
    QList<ScoreResult> scores;        // oldest first (date, then the order given)
    std::optional<int> indexTenths;   // the final index (lblINDEX); nullopt below 3 scores
    int counting = 0;                 // scores the final index is taken from, at most 20 (lblKAZU)
};

// The member's index score by score. Scores are taken in date order, those of
// one day in the order given (the caller gives them by card number).
// For each score: the course handicap from the index before it (none before
// the third score), its adjusted gross and differential, the exceptional
// score reduction against the index before it (lowering it and the 19 before
// it for good), and the index from the latest 20; once 20 scores exist, the
// soft and hard caps against the low index, the lowest index after any score
// played in the 365 days before this score's day.
History history(QList<Score> scores);

} // namespace analysis::whs
