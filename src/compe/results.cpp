/*
 * Works out a competition's results from its score cards. calculate checks that the hidden-hole
 * selection fits the handicap method and drops, with a reason, any card it cannot score. It then
 * computes gross, handicap and net in tenths, after which rank orders the rows and award names
 * prizes from those ranks. periaTenths applies the Peria formulas to the hidden holes, and
 * chooseHidden picks hidden holes for each nine at random from the course pars. Method names,
 * exclusion texts and the handicap limit are also converted here for the screens.
 */
#include "compe/results.h"

#include "common/numeric.h"
#include "common/tenths.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace compe {

namespace {

constexpr int kNine = 9;

bool isPeria(Method method) { return method == Method::NewPeria || method == Method::Peria; }

// The whole-number value of a stored text, or nullopt when it is not a number.
std::optional<int> whole(const QString& text)
{
    const std::optional<qint16> v = num::toInt16(text);
    return v ? std::optional<int>(*v) : std::nullopt;
}

} // namespace

QString methodName(Method method)
{
    switch (method) {
    case Method::NewPeria: return QStringLiteral("新ペリア");
    case Method::Peria: return QStringLiteral("ペリア");
    case Method::MemberHdcp: return QStringLiteral("メンバーHDCP");
    case Method::None: return QStringLiteral("なし");
    }
    return QString();
}

QStringList methodNames()
{
    return {methodName(Method::NewPeria), methodName(Method::Peria), methodName(Method::MemberHdcp),
            methodName(Method::None)};
}

// This is the reverse of methodName; a name that none of the four methods gives returns nullopt.
std::optional<Method> methodFromName(const QString& name)
{
    for (Method m : {Method::NewPeria, Method::Peria, Method::MemberHdcp, Method::None})
        if (methodName(m) == name)
            return m;
    return std::nullopt;
}

int hiddenHoleCount(Method method)
{
    return method == Method::NewPeria ? 12 : method == Method::Peria ? 6 : 0;
}

// A blank text means no limit and is accepted. A negative or non-numeric text is refused and
// leaves limitTenths as it was. "20" gives 200.
bool readLimit(const QString& text, std::optional<int>* limitTenths)
{
    if (text.trimmed().isEmpty()) {
        *limitTenths = std::nullopt;
        return true;
    }
    const std::optional<int> t = num::toTenths(text);
    if (!t || *t < 0)
        return false;
    *limitTenths = t;
    return true;
}

int periaTenths(const Settings& settings, const std::array<int, kHoles>& strokes,
                const std::array<int, kHoles>& pars)
{
    qint64 sum = 0;
    qint64 par = 0;
    for (int i = 0; i < kHoles; ++i) {
        par += pars[i];
        // Only the hidden holes' strokes are counted, each capped at twice its par when
        // doubleParCut is set, while par is summed over the whole course.
        if (settings.hidden[i])
            sum += settings.doubleParCut ? std::min(strokes[i], 2 * pars[i]) : strokes[i];
    }
    // (sum × 1.5 − par) × 0.8 = 1.2 × sum − 0.8 × par; with × 3: 2.4 × sum − 0.8 × par.
    const qint64 factor = settings.method == Method::Peria ? 24 : 12;
    // In tenths the factor is 10 × 1.2 = 12 for new Peria and 10 × 2.4 = 24 for Peria, and 10 ×
    // 0.8 = 8 for par. E.g. new Peria with 60 strokes on the twelve hidden holes and par 72 gives
    // 720 − 576 = 144, a 14.4 handicap.
    qint64 hc = factor * sum - 8 * par;
    // A negative result counts as no handicap. A limit is applied after that, so a limit of 200
    // cuts 240 down to 200.
    hc = std::max<qint64>(hc, 0);
    if (settings.limitTenths)
        hc = std::min<qint64>(hc, *settings.limitTenths);
    return int(hc);
}

int memberTenths(const QString& mbHdcp)
{
    // A member handicap that is not numeric counts as 0.
    return num::toTenths(mbHdcp).value_or(0);
}

QString exclusionText(Exclusion reason)
{
    switch (reason) {
    case Exclusion::HalfRound: return QStringLiteral("ハーフラウンド");
    case Exclusion::TotalsNotNumeric: return QStringLiteral("OUT/INが数字ではありません");
    case Exclusion::HiddenNotNumeric: return QStringLiteral("隠しホールのスコアが数字ではありません");
    case Exclusion::ParsNotNumeric: return QStringLiteral("コースのパーが数字ではありません");
    }
    return QString();
}

QString exclusionMessage(const QList<Excluded>& excluded)
{
    if (excluded.isEmpty())
        return QString();
    // The message has one heading line, then one line for each excluded card giving its number and
    // the reason.
    QStringList lines{QStringLiteral("次のスコアカードは集計から除きました。")};
    for (const Excluded& e : excluded)
        lines << e.seq + QStringLiteral("：") + exclusionText(e.reason);
    return lines.join(u'\n');
}

Results calculate(const QList<Card>& cards, const Settings& settings)
{
    Results results;
    const int needed = hiddenHoleCount(settings.method);
    // Methods with hidden holes need exactly 12 or 6 of them selected. Otherwise no card is scored
    // and only the refusal text is set.
    if (needed > 0 && std::count(settings.hidden.begin(), settings.hidden.end(), true) != needed) {
        results.refusal = needed == 12 ? kSelectTwelve : kSelectSix;
        return results;
    }

    for (const Card& card : cards) {
        auto leaveOut = [&](Exclusion reason) { results.excluded.append({card.seq, reason}); };
        // Only full rounds, where round is "1", are scored; any other value is left out as a half
        // round.
        if (card.round != QLatin1String("1")) {
            leaveOut(Exclusion::HalfRound);
            continue;
        }
        const std::optional<int> out = whole(card.out);
        const std::optional<int> in = whole(card.in);
        if (!out || !in) {
            leaveOut(Exclusion::TotalsNotNumeric);
            continue;
        }

        ResultRow row;
        row.seq = card.seq;
        row.memberCode = card.memberCode;
        // A card without a member name shows the member code instead.
        row.name = card.memberName.isEmpty() ? card.memberCode : card.memberName;
        row.fee = card.fee;
        row.out = *out;
        row.in = *in;
        row.gross = *out + *in;

        if (isPeria(settings.method)) {
            std::array<int, kHoles> strokes{};
            std::array<int, kHoles> pars{};
            bool strokesOk = true;
            bool parsOk = true;
            // Every hole's par is checked, but strokes only on hidden holes. Strokes are tested
            // first, so a card that fails both is reported for its strokes.
            for (int i = 0; i < kHoles; ++i) {
                const std::optional<int> p = whole(card.pars[i]);
                parsOk = parsOk && p;
                pars[i] = p.value_or(0);
                if (settings.hidden[i]) {
                    const std::optional<int> s = whole(card.strokes[i]);
                    strokesOk = strokesOk && s;
                    strokes[i] = s.value_or(0);
                }
            }
            if (!strokesOk) {
                leaveOut(Exclusion::HiddenNotNumeric);
                continue;
            }
            if (!parsOk) {
                leaveOut(Exclusion::ParsNotNumeric);
                continue;
            }
            row.hcTenths = periaTenths(settings, strokes, pars);
        } else if (settings.method == Method::MemberHdcp) {
            row.hcTenths = memberTenths(card.memberHdcp);
        }
        // Net is kept in tenths: a gross of 93 with a handicap of 144 gives 930 − 144 = 786, shown
        // as 78.6. When no handicap method applies, hcTenths is not assigned here.
        row.netTenths = 10 * row.gross - row.hcTenths;
        results.rows.append(row);
    }

    // award reads the ranks, so it must run after rank.
    rank(results.rows);
    award(results.rows);
    return results;
}

void rank(QList<ResultRow>& rows)
{
    // Lower net wins; ties go to the lower handicap, then to the lower IN half.
    auto key = [](const ResultRow& r) { return std::make_tuple(r.netTenths, r.hcTenths, r.in); };
    // The sort is stable, so fully tied rows keep the order of their cards.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ResultRow& a, const ResultRow& b) { return key(a) < key(b); });
    // Rows with tied keys share the rank of the first of them, and the next rank skips ahead: 1,
    // 2, 2, 4.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && key(rows[i]) == key(rows[i - 1]) ? rows[i - 1].rank : i + 1;
}

void award(QList<ResultRow>& rows)
{
    const int n = int(rows.size());
    int bestGross = 0;
    // This finds the lowest gross over all rows; every row with that gross gets best gross, so
    // ties share it.
    for (int i = 0; i < n; ++i)
        bestGross = i == 0 ? rows[i].gross : std::min(bestGross, rows[i].gross);

    static const QString places[] = {QStringLiteral("優勝"), QStringLiteral("準優勝"), QStringLiteral("3位")};
    for (int i = 0; i < n; ++i) {
        QStringList prizes;
        // Places follow rank, so tied rows share a prize and the next place can go missing: ranks
        // 1, 2, 2, 4 give the winner, runner-up twice and no third place.
        if (rows[i].rank >= 1 && rows[i].rank <= 3)
            prizes << places[rows[i].rank - 1];
        // The booby prizes go by position, second-last and last, and are given only when there are
        // at least four rows.
        if (n >= 4 && i == n - 2)
            prizes << QStringLiteral("ブービー");
        if (n >= 4 && i == n - 1)
            prizes << QStringLiteral("ブービーメーカー");
        if (rows[i].gross == bestGross)
            prizes << QStringLiteral("ベスグロ");
        rows[i].prize = prizes.join(QStringLiteral("・"));
    }
}

AutoHidden chooseHidden(Method method, const std::array<QString, kHoles>& pars, QRandomGenerator& random)
{
    AutoHidden result;
    if (!isPeria(method))
        return result;
    const bool newPeria = method == Method::NewPeria;
    // For each nine, new Peria takes 6 holes with pars summing to 24, and Peria takes 3 holes
    // summing to 12. kinds gives the wanted counts of par 3, 4 and 5 holes.
    const int take = newPeria ? 6 : 3;
    const int target = newPeria ? 24 : 12;
    // Holes of par 3, 4 and 5 wanted per nine.
    const std::array<int, 3> kinds = newPeria ? std::array<int, 3>{1, 4, 1} : std::array<int, 3>{1, 1, 1};

    for (int start = 0; start < kHoles; start += kNine) {
        std::array<int, kNine> par{};
        bool numeric = true;
        for (int h = 0; h < kNine; ++h) {
            const std::optional<int> p = whole(pars[start + h]);
            numeric = numeric && p;
            par[h] = p.value_or(0);
        }
        // A nine with a non-numeric par makes the whole choice impossible, and any holes already
        // chosen for an earlier nine are dropped.
        if (!numeric)
            return AutoHidden{{}, kAutoImpossible};
        // Every set of `take` holes of the nine, as bit masks: those with the
        // wanted kinds, and those whose pars merely add up to the target.
        QList<int> byKind;
        QList<int> bySum;
        // All 512 subsets of the nine are tried, and only those with exactly `take` holes are
        // kept. E.g. pars 4,4,3,4,5,4,4,3,5 under new Peria give 2 × 5 × 2 = 20 masks by kind.
        for (int mask = 0; mask < (1 << kNine); ++mask) {
            if (std::popcount(unsigned(mask)) != take)
                continue;
            std::array<int, 3> count{};
            int sum = 0;
            for (int h = 0; h < kNine; ++h) {
                if (!(mask & (1 << h)))
                    continue;
                sum += par[h];
                if (par[h] >= 3 && par[h] <= 5)
                    ++count[par[h] - 3];
            }
            // A mask that matches the kinds also has the target sum (3 + 16 + 5 = 24, 3 + 4 + 5 =
            // 12). So bySum holds only the other sets with that total, and it is used only when no
            // set fits by kind.
            if (count == kinds)
                byKind << mask;
            else if (sum == target)
                bySum << mask;
        }
        const QList<int>& choices = byKind.isEmpty() ? bySum : byKind;
        if (choices.isEmpty())
            return AutoHidden{{}, kAutoImpossible};
        // One set is drawn uniformly at random, and bit h of the mask marks hole start + h as
        // hidden.
        const int mask = choices[int(random.bounded(quint32(choices.size())))];
        for (int h = 0; h < kNine; ++h)
            result.hidden[start + h] = mask & (1 << h);
    }
    return result;
}

} // namespace compe
