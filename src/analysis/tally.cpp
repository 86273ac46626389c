#include "analysis/tally.h"

#include <algorithm>
#include <cstring>

namespace analysis {

namespace {

// Texts in the database's own order: byte by byte, then the shorter first.
int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), size_t(n));
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

void Span::add(qint64 value)
{
    // The first value is the best and the worst so far, so that no starting
    // value (such as 999) can stand in for a real one.
    least = count == 0 ? value : std::min(least, value);
    most = count == 0 ? value : std::max(most, value);
    sum += value;
    ++count;
}

float Span::average() const
{
    return count == 0 ? 0.0f : static_cast<float>(double(sum) / double(count));
}

bool Place::newerThan(const Place& other) const
{
    if (hasDay != other.hasDay)
        return hasDay;
    if (hasDay) {
        if (const int c = compareBytes(day, other.day))
            return c > 0;
    }
    if (numberIsText != other.numberIsText)
        return numberIsText;
    if (!numberIsText)
        return number > other.number;
    return compareBytes(seq, other.seq) > 0;
}

void addTo(Block& block, const RoundValues& values)
{
    block.gross.add(*values.gross);
    if (values.putts)
        block.putts.add(*values.putts);
    for (int k = 0; k < HoleKinds; ++k)
        block.holes[k] += values.holes[k];
}

void Tally::add(const Place& place, const RoundValues& values)
{
    if (!values.gross || (needPutts && !values.putts))
        return;
    RoundValues counted = values;
    if (!needPutts)
        counted.putts.reset();
    ++rounds;
    addTo(all, counted);

    // Among the latest five? Most rounds are older than the fifth and stop here.
    if (kept == int(newest.size()) && !place.newerThan(newest.back().place()))
        return;
    int at = std::min(kept, int(newest.size()) - 1);
    while (at > 0 && place.newerThan(newest[at - 1].place())) {
        newest[at] = std::move(newest[at - 1]);
        --at;
    }
    Kept& k = newest[at];
    k.hasDay = place.hasDay;
    k.day = place.day.toByteArray();
    k.numberIsText = place.numberIsText;
    k.number = place.number;
    k.seq = place.seq.toByteArray();
    k.values = counted;
    kept = std::min(kept + 1, int(newest.size()));
}

Block Tally::latest() const
{
    Block b;
    for (int i = 0; i < kept; ++i)
        addTo(b, newest[i].values);
    return b;
}

} // namespace analysis
