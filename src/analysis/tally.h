#pragma once
// Adding up stored rounds, newest first: how many rows were read, how many
// rounds count, and for the latest five counted rounds and for all of them
// the average, best and worst gross and putts and the six hole counts. The
// aggregation screen and the member history both tally with it.
//
// Every value is a text as the score card stored it. A value counts when it
// is numeric and its whole-number value (halves to even) fits 16 bits; one
// that does not (empty, "abc", "9e9") is not numeric. Counts and sums are
// wide, so any number of rounds adds up.

#include <QString>
#include <QtGlobal>

#include <array>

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

// One row of the saved query Q31_MRIREKI: the texts as stored (NULL reads "").
struct RoundRow {
    QString gcode;
    QString mcode;
    QString gross;
    QString putts;
    std::array<QString, HoleKinds> holes;   // SC_EAGLE ... SC_TRIPLE
};

class Tally {
public:
    // gcode, mcode: the code a row must carry, or "**" for any. A round counts
    // when its gross is numeric and, with needPutts, its putts too.
    Tally(const QString& gcode, const QString& mcode, bool needPutts = true);

    // Feed the rows in the query's order, newest first.
    void add(const RoundRow& row);
    bool matches(const QString& gcode, const QString& mcode) const;
    const QString& golfCode() const { return gcode; }
    const QString& memberCode() const { return mcode; }

    qint64 rowsRead = 0;   // every row fed, matching or not
    qint64 rounds = 0;     // rounds counted
    Block latest;          // the first five rounds counted
    Block all;             // every round counted

private:
    QString gcode;
    QString mcode;
    bool needPutts;
};

} // namespace analysis
