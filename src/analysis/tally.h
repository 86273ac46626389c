#pragma once
// Adding up stored rounds: how many rounds count, and for the latest five
// counted rounds and for all of them the average, best and worst gross and
// putts and the six hole counts. The aggregation screen and the member
// history both tally with it.
//
// Rounds come in any order, each with its place in the newest-first order;
// only the five newest counted rounds are kept. A value counts when it is
// numeric and its whole-number value (halves to even) fits 16 bits; one that
// does not (empty, "abc", "9e9") is not numeric. Counts and sums are wide, so
// any number of rounds adds up.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace analysis {

// The code that stands for every golf course or member.
inline const QString kEveryCode = QStringLiteral("**");

// Sum, least and greatest of whole numbers.
struct Span {
    qint64 count = 0;
    qint64 sum = 0;
    qint64 least = 0;   // 0 while nothing was added
    qint64 most = 0;

    void add(qint64 value);
    // The sum divided by the count, worked out in double precision and kept in
    // single precision as the screens show it; 0 when nothing was added.
    float average() const;
};

enum HoleKind { Eagle, Birdie, Par, Bogey, DoubleBogey, TripleBogey, HoleKinds };

// The figures of one block of rounds (the latest five, or all).
struct Block {
    Span gross;
    Span putts;
    std::array<qint64, HoleKinds> holes{};
};

// A round's place among the stored rounds, newest first: its calendar day
// (the date as yyyymmdd, whichever separator it was written with; none is
// the oldest), then its management number. Both compare as the database
// compares them (texts byte by byte; a number before any text).
struct Place {
    bool hasDay = false;
    QByteArrayView day;
    bool numberIsText = true;
    double number = 0;       // when the management number is a number
    QByteArrayView seq;      // when it is a text

    bool newerThan(const Place& other) const;
};

// The whole-number values of one round; gross and putts nullopt when not numeric.
struct RoundValues {
    std::optional<qint16> gross;
    std::optional<qint16> putts;
    std::array<qint16, HoleKinds> holes{};   // 0 for a count that is not numeric
};

class Tally {
public:
    // A round counts when its gross is numeric and, with needPutts, its putts too.
    explicit Tally(bool needPutts = true) : needPutts(needPutts) {}

    // One round of the choice, in any order.
    void add(const Place& place, const RoundValues& values);

    qint64 rounds = 0;   // rounds counted
    Block all;           // every round counted
    // The latest five rounds counted (fewer when there are fewer).
    Block latest() const;

private:
    // A round among the latest five, its place copied.
    struct Kept {
        bool hasDay = false;
        QByteArray day;
        bool numberIsText = true;
        double number = 0;
        QByteArray seq;
        RoundValues values;
        Place place() const { return {hasDay, day, numberIsText, number, seq}; }
    };

    bool needPutts;
    std::array<Kept, 5> newest;   // newest first
    int kept = 0;
};

// Adds a round's values to a block.
void addTo(Block& block, const RoundValues& values);

} // namespace analysis
