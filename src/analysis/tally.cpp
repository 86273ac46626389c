#include "analysis/tally.h"
#include "common/numeric.h"

#include <algorithm>

namespace analysis {

namespace {
constexpr qint64 kLatestRounds = 5;
}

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

Tally::Tally(const QString& gcode, const QString& mcode, bool needPutts)
    : gcode(gcode), mcode(mcode), needPutts(needPutts)
{
}

bool Tally::matches(const QString& rowGcode, const QString& rowMcode) const
{
    return (gcode == kEveryCode || rowGcode == gcode) && (mcode == kEveryCode || rowMcode == mcode);
}

void Tally::add(const RoundRow& row)
{
    ++rowsRead;
    if (!matches(row.gcode, row.mcode))
        return;
    const auto gross = num::toInt16(row.gross);
    if (!gross)
        return;
    std::optional<qint16> putts;
    if (needPutts) {
        putts = num::toInt16(row.putts);
        if (!putts)
            return;
    }
    std::array<qint64, HoleKinds> holes{};
    for (int k = 0; k < HoleKinds; ++k)
        holes[k] = num::toInt16(row.holes[k]).value_or(0);

    ++rounds;
    for (Block* block : {&latest, &all}) {
        if (block == &latest && rounds > kLatestRounds)
            continue;
        block->gross.add(*gross);
        if (putts)
            block->putts.add(*putts);
        for (int k = 0; k < HoleKinds; ++k)
            block->holes[k] += holes[k];
    }
}

} // namespace analysis
