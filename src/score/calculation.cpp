#include "score/calculation.h"
#include "common/numeric.h"

namespace score {

int boxValue(const QString& text)
{
    return num::toInt16(text).value_or(0);
}

int nineTotal(const QStringList& boxes)
{
    int sum = 0;   // nine 16-bit values always fit
    for (const QString& b : boxes)
        sum += boxValue(b);
    return sum;
}

HoleClass classOf(int d)
{
    if (d <= -2)
        return Eagle;
    if (d >= 4)
        return NoClass;
    return HoleClass(Par + d);
}

ui::Color colorOf(HoleClass c)
{
    switch (c) {
    case Eagle: case Birdie: return ui::Color::Blue;
    case Par: return ui::Color::Red;
    default: return ui::Color::Black;
    }
}

bool isParOn(int strokes, int putts, int par)
{
    return strokes - putts - par <= -2;
}

CalcResult calculate(const CalcInput& in)
{
    CalcResult r;
    if (in.strokesOut.isEmpty() || in.strokesIn.isEmpty()) {
        r.refusal = kScoreMissing;
        return r;
    }
    if (in.parOut.isEmpty() || in.parIn.isEmpty()) {
        r.refusal = kCourseMissing;
        return r;
    }
    const int n = in.fullRound ? kHoles : kNine;
    int parOn = 0;
    int puttSum = 0;
    std::array<int, 6> counts{};
    for (int i = 0; i < n; ++i) {
        // A par or a stroke count that is not a number, or a number beyond the
        // 16-bit range (only a stored value can be), stops the run; so does an
        // out-of-range putt count, while a putt box that is not a number counts 0.
        const auto par = num::toInt16(in.pars[i]);
        if (!par) {
            r.refusal = kInvalidData;
            return r;
        }
        const auto strokes = num::toInt16(in.strokes[i]);
        if (!strokes) {
            r.refusal = kInvalidData;
            return r;
        }
        const auto putts = num::toInt16(in.putts[i]);
        if (!putts && num::isNumeric(in.putts[i])) {
            r.refusal = kInvalidData;
            return r;
        }
        const int s = *strokes, p = *par, t = putts.value_or(0);
        const HoleClass c = classOf(s - p);
        if (c != NoClass)
            ++counts[c];
        r.colors << colorOf(c);
        if (isParOn(s, t, p))
            ++parOn;
        puttSum += t;
    }
    // Both quotients in single precision, as the card has always shown them.
    const float rate = float(parOn) / float(n) * 100.0f;
    const float average = float(puttSum) / float(n);
    r.parOnCount = QString::number(parOn);
    r.parOnRate = num::formatPattern(rate, QStringLiteral("##0.00"));
    r.puttAverage = num::formatPattern(average, QStringLiteral("#0.00"));
    for (int k = 0; k < 6; ++k)
        r.classCounts[k] = QString::number(counts[k]);
    return r;
}

} // namespace score
