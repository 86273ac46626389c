// The handicap index from a member's rounds: stroke index, course handicap,
// adjusted gross, differential, the table of 3 to 20 scores, the exceptional
// score reduction and the caps, and whole histories of rounds.
#include "analysis/handicap.h"
#include "common/tenths.h"

#include <QTest>

using namespace analysis::whs;

namespace {

// Parses up to 18 whole numbers, ignoring the "|" between nines and extra spaces; cells not given
// stay 0 and non-numbers give 0, so an empty string yields all zeros.
Holes ints(const QString& cells)
{
    Holes out{};
    const QStringList parts = QString(cells).remove(u'|').split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < kHoles; ++i)
        out[i] = parts[i].toInt();
    return out;
}

// Converts decimal text to tenths, "70.0" to 700; it dereferences the optional, so every text
// passed must parse.
int tenths(const QString& text) { return *num::toTenths(text); }
// Shows tenths as decimal text, or "-" when there is no value, such as no index yet.
QString shown(std::optional<int> t) { return t ? num::formatTenths(*t) : QStringLiteral("-"); }

// The pars add up to 36 a nine and 72 in all, the par round() assumes.
const Holes kPars = ints("4 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4");
// The hole HC row of each nine: first nine index 2k − 1, second nine 2k.
// Hole 2 has index 1, hole 11 index 2, hole 3 index 17, hole 12 index 18.
const Holes kHoleHc = ints("5 1 9 3 7 2 8 4 6 | 5 1 9 3 7 2 8 4 6");

// A round on CR 70.0, slope 120, par 72, written "gross" or "gross/hole=strokes/...":
// the strokes over par are spread one a hole from hole 1 on (so 90 is a bogey
// on every hole and no hole is capped), then the named holes are set.
Score round(const QString& token, const QDate& day)
{
    // A token such as "90/2=10/3=9" splits into the gross first, then hole=strokes overrides.
    const QStringList parts = token.split(u'/');
    Score s;
    s.day = day;
    s.date = day.toString(QStringLiteral("yyyy-MM-dd"));
    s.pars = kPars;
    s.holeHc = kHoleHc;
    s.crTenths = 700;
    s.slope = 120;
    s.strokes = kPars;
    // The strokes above 72 go one to a hole from hole 1, wrapping after hole 18: 90 gives 18
    // extra, one on every hole, and 95 would give two on holes 1 to 5.
    for (int over = parts[0].toInt() - 72, i = 0; over > 0; --over, i = (i + 1) % kHoles)
        ++s.strokes[i];
    // Each override sets a hole's strokes outright by its 1-based number; "90/1=12" makes hole 1
    // twelve and the real gross 97.
    for (int k = 1; k < parts.size(); ++k)
        s.strokes[parts[k].section(u'=', 0, 0).toInt() - 1] = parts[k].section(u'=', 1).toInt();
    return s;
}

} // namespace

// Each check pairs a _data table with one function that fetches a row and compares one
// analysis::whs result.
class TestHandicap : public QObject {
    Q_OBJECT

private slots:
    void strokeIndex_data();
    void strokeIndex();
    void courseHandicap_data();
    void courseHandicap();
    void adjustedGross_data();
    void adjustedGross();
    void differential_data();
    void differential();
    void table_data();
    void table();
    void exceptional_data();
    void exceptional();
    void caps_data();
    void caps();
    void history_data();
    void history();
    void capsInHistory_data();
    void capsInHistory();
    void countingScore_data();
    void countingScore();
};

// strokeIndex turns the card's hole HC row into stroke indexes 1 to 18.
void TestHandicap::strokeIndex_data()
{
    QTest::addColumn<QString>("holeHc");
    QTest::addColumn<QString>("index");

    QTest::newRow("1 to 18 once: taken as they are")
        << "7 15 3 11 1 17 9 5 13 | 8 16 4 12 2 18 10 6 14" << "7 15 3 11 1 17 9 5 13 8 16 4 12 2 18 10 6 14";
    // The first nine maps k to 2k − 1 and the second nine to 2k, so first-nine 5 becomes 9 and
    // second-nine 2 becomes 4.
    QTest::newRow("1 to 9 per nine: odd out, even in")
        << "5 1 9 3 7 2 8 4 6 | 2 6 1 9 3 7 4 8 5" << "9 1 17 5 13 3 15 7 11 4 12 2 18 6 14 8 16 10";
    // A row that is neither 1 to 18 once each nor 1 to 9 once per nine falls back to the hole
    // numbers; here the second nine has 8 twice.
    QTest::newRow("a value twice: hole numbers")
        << "5 1 9 3 7 2 8 4 6 | 2 6 1 9 3 7 4 8 8" << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18";
    QTest::newRow("values missing: hole numbers")
        << "0 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 0" << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18";
    QTest::newRow("a value beyond 18: hole numbers")
        << "7 15 3 11 1 17 9 5 13 | 8 16 4 12 2 19 10 6 14" << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18";
}

void TestHandicap::strokeIndex()
{
    QFETCH(QString, holeHc);
    QFETCH(QString, index);
    QCOMPARE(analysis::whs::strokeIndex(ints(holeHc)), ints(index));
}

// Index and course rating are given as text and passed in tenths; slope and par are whole numbers,
// and the result is a whole number.
void TestHandicap::courseHandicap_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("slope");
    QTest::addColumn<QString>("cr");
    QTest::addColumn<int>("par");
    QTest::addColumn<int>("ch");

    // 12.1 × 120 / 113 + (70.0 − 72) = 10.85
    QTest::newRow("12.1, slope 120, CR 70.0, par 72") << "12.1" << 120 << "70.0" << 72 << 11;
    // 0.0 × 113 / 113 + (72.0 − 72) gives 0.
    QTest::newRow("scratch on a neutral course") << "0.0" << 113 << "72.0" << 72 << 0;
    QTest::newRow("the most: 54.0 at slope 155") << "54.0" << 155 << "75.0" << 72 << 77;   // 77.07
    QTest::newRow("par 71, CR above par") << "20.0" << 130 << "72.3" << 71 << 24;           // 24.31
    // −2.0 × 130 / 113 + (71.0 − 72) = −3.30, which gives −3.
    QTest::newRow("plus index") << "-2.0" << 130 << "71.0" << 72 << -3;                     // -3.30
    QTest::newRow("a half rounds away from zero") << "0.5" << 113 << "72.0" << 72 << 1;
    QTest::newRow("a minus half too") << "-0.5" << 113 << "72.0" << 72 << -1;
    QTest::newRow("just below a half") << "10.4" << 113 << "72.0" << 72 << 10;
}

void TestHandicap::courseHandicap()
{
    QFETCH(QString, index);
    QFETCH(int, slope);
    QFETCH(QString, cr);
    QFETCH(int, par);
    QFETCH(int, ch);
    QCOMPARE(analysis::whs::courseHandicap(tenths(index), slope, tenths(cr), par), ch);
}

// One hole is set on a par-72 card; every other hole is at par and under any cap, so the change in
// the total is the change on that hole.
void TestHandicap::adjustedGross_data()
{
    QTest::addColumn<int>("ch");          // -99: no index yet
    QTest::addColumn<int>("hole");
    QTest::addColumn<int>("strokes");     // on that hole; every other hole at par
    QTest::addColumn<int>("adjusted");

    // Hole 1 par 4 (index 9), hole 2 par 4 (index 1), hole 3 par 3 (index 17),
    // hole 11 par 4 (index 2), hole 12 par 3 (index 18).
    QTest::newRow("no index: par + 5") << -99 << 1 << 10 << 77;
    QTest::newRow("no index: par + 5 itself counts") << -99 << 1 << 9 << 77;
    // With an index the cap is par + 2 plus the strokes the hole receives: 7 on a par 4 counts 6,
    // giving 74.
    QTest::newRow("course handicap 0: double bogey") << 0 << 1 << 7 << 74;
    QTest::newRow("1: a stroke on index 1") << 1 << 2 << 8 << 75;
    QTest::newRow("1: none on index 9") << 1 << 1 << 8 << 74;
    // Course handicap 18 gives every hole one stroke, so hole 3 (par 3) is capped at 6: 72 − 3 + 6
    // = 75.
    QTest::newRow("18: a stroke on index 17") << 18 << 3 << 8 << 75;
    // Past 18 the extra strokes go to the lowest indexes again: index 1 gets two, hole 2 is capped
    // at 4 + 2 + 2 = 8, giving 76.
    QTest::newRow("19: two on index 1") << 19 << 2 << 9 << 76;
    QTest::newRow("19: one on index 2") << 19 << 11 << 9 << 75;
    QTest::newRow("36: two everywhere") << 36 << 12 << 9 << 76;
    // A plus handicap takes strokes back from the highest indexes: hole 12 (par 3, index 18) is
    // capped at 3 + 2 − 1 = 4, so 6 there gives 73.
    QTest::newRow("-1: one back on index 18") << -1 << 12 << 6 << 73;
    QTest::newRow("-1: none back on index 2") << -1 << 11 << 6 << 74;
    // −19 takes one stroke from every hole and a second from index 18, so hole 12 is capped at par
    // and 6 counts 3: total 72.
    QTest::newRow("-19: two back on index 18") << -19 << 12 << 6 << 72;
}

void TestHandicap::adjustedGross()
{
    QFETCH(int, ch);
    QFETCH(int, hole);
    QFETCH(int, strokes);
    QFETCH(int, adjusted);

    Holes s = kPars;
    s[hole - 1] = strokes;
    const std::optional<int> courseHandicap = ch == -99 ? std::nullopt : std::optional<int>(ch);
    // adjustedGross takes stroke indexes, not the card's hole HC row, so kHoleHc goes through
    // strokeIndex first.
    QCOMPARE(analysis::whs::adjustedGross(s, kPars, analysis::whs::strokeIndex(kHoleHc), courseHandicap), adjusted);
}

void TestHandicap::differential_data()
{
    QTest::addColumn<int>("adjusted");
    QTest::addColumn<QString>("cr");
    QTest::addColumn<int>("slope");
    QTest::addColumn<QString>("differential");

    QTest::newRow("90") << 90 << "70.0" << 120 << "18.8";     // 18.83
    QTest::newRow("85") << 85 << "70.0" << 120 << "14.1";     // 14.125
    QTest::newRow("95") << 95 << "70.0" << 120 << "23.5";     // 23.54
    QTest::newRow("80") << 80 << "70.0" << 120 << "9.4";      // 9.42
    // 65 − 70.0 = −5, and −5 × 113 / 120 = −4.708, which gives −4.7.
    QTest::newRow("below the rating") << 65 << "70.0" << 120 << "-4.7";
    QTest::newRow("a half rounds away from zero") << 75 << "70.0" << 100 << "5.7";     // 5.65
    QTest::newRow("a minus half too") << 65 << "70.0" << 100 << "-5.7";               // -5.65
    // Slope 113 leaves the difference unchanged: 84 − 71.6 = 12.4.
    QTest::newRow("neutral slope") << 84 << "71.6" << 113 << "12.4";
}

void TestHandicap::differential()
{
    QFETCH(int, adjusted);
    QFETCH(QString, cr);
    QFETCH(int, slope);
    QFETCH(QString, differential);
    QCOMPARE(num::formatTenths(differentialTenths(adjusted, tenths(cr), slope)), differential);
}

// The index averages the lowest few of the latest 20 differentials, less an adjustment for 3, 4
// and 6 scores, and marks which ones were averaged.
void TestHandicap::table_data()
{
    QTest::addColumn<QString>("differentials");   // oldest first
    QTest::addColumn<QString>("index");           // "-": none
    QTest::addColumn<QString>("used");            // x: averaged

    QTest::newRow("2 scores: no index") << "18.8 14.1" << "-" << "..";
    // With 3 scores the lowest, 14.1, less 2.0 gives 12.1; the middle score is marked.
    QTest::newRow("3: lowest − 2.0") << "18.8 14.1 23.5" << "12.1" << ".x.";
    QTest::newRow("4: lowest − 1.0") << "18.8 14.1 23.5 9.4" << "8.4" << "...x";
    QTest::newRow("5: lowest") << "18.8 14.1 23.5 9.4 20.0" << "9.4" << "...x.";
    // The two lowest, 10.0 and 11.1, average 10.55; less 1.0 that is 9.55, shown 9.6.
    QTest::newRow("6: lowest 2 − 1.0, halves up") << "15.0 10.0 14.0 11.1 13.0 12.0" << "9.6" << ".x.x..";
    // 10.0 and 10.1 average 10.05, which goes up to 10.1.
    QTest::newRow("7: lowest 2") << "15.0 14.0 13.0 12.0 11.0 10.1 10.0" << "10.1" << ".....xx";
    // From 8 on: n differentials 10.0, 11.0, ... with the lowest the newest.
    auto descending = [](int n) {
        QStringList d;
        for (int i = n - 1; i >= 0; --i)
            d << QString::number(10 + i) + QStringLiteral(".0");
        return d.join(u' ');
    };
    // Marks the last k of n as used.
    auto newest = [](int n, int k) { return QString(n - k, u'.') + QString(k, u'x'); };
    // 8 scores: 10.0 and 11.0 average 10.5.
    QTest::newRow("8: lowest 2") << descending(8) << "10.5" << newest(8, 2);
    QTest::newRow("9: lowest 3") << descending(9) << "11.0" << newest(9, 3);
    QTest::newRow("11: lowest 3") << descending(11) << "11.0" << newest(11, 3);
    QTest::newRow("12: lowest 4") << descending(12) << "11.5" << newest(12, 4);
    QTest::newRow("14: lowest 4") << descending(14) << "11.5" << newest(14, 4);
    QTest::newRow("15: lowest 5") << descending(15) << "12.0" << newest(15, 5);
    QTest::newRow("16: lowest 5") << descending(16) << "12.0" << newest(16, 5);
    QTest::newRow("17: lowest 6") << descending(17) << "12.5" << newest(17, 6);
    QTest::newRow("18: lowest 6") << descending(18) << "12.5" << newest(18, 6);
    QTest::newRow("19: lowest 7") << descending(19) << "13.0" << newest(19, 7);
    // 20 scores: the eight lowest, 10.0 to 17.0, average 13.5.
    QTest::newRow("20: lowest 8") << descending(20) << "13.5" << newest(20, 8);
    // The 0.0 placed before the 20 is the oldest and lies outside the latest 20, so it is neither
    // used nor lowers the index.
    QTest::newRow("21: the oldest no longer counts")
        << "0.0 " + descending(20) << "13.5" << "." + newest(20, 8);
    // The lowest, 58.3, less 2.0 is 56.3, which is limited to 54.0.
    QTest::newRow("at most 54.0") << "60.0 58.3 59.9" << "54.0" << ".x.";
    // −1.1 and −1.0 average −1.05; a half goes up, toward positive, so with 1.0 taken off the
    // index is −2.0, not −2.1.
    QTest::newRow("plus: halves up") << "-1.0 5.0 -1.1 6.0 7.0 8.0" << "-2.0" << "x.x...";
    // Of two equal lowest, the later one is marked; 10.0 less 2.0 is 8.0.
    QTest::newRow("equal differentials: the newer is taken") << "10.0 10.0 12.0" << "8.0" << ".x.";
}

void TestHandicap::table()
{
    QFETCH(QString, differentials);
    QFETCH(QString, index);
    QFETCH(QString, used);

    QList<int> d;
    for (const QString& t : differentials.split(u' ', Qt::SkipEmptyParts))
        d << tenths(t);
    QList<bool> marks;
    // marks gets one flag per differential, in the order given.
    QCOMPARE(shown(indexFromDifferentials(d, &marks)), index);
    QString got;
    for (bool m : marks)
        got += m ? u'x' : u'.';
    QCOMPARE(got, used);
}

void TestHandicap::exceptional_data()
{
    QTest::addColumn<QString>("differential");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("reduction");

    QTest::newRow("6.9 below: none") << "13.1" << "20.0" << 0;
    QTest::newRow("7.0 below: 1.0") << "13.0" << "20.0" << 10;
    QTest::newRow("9.9 below: 1.0") << "10.1" << "20.0" << 10;
    QTest::newRow("10.0 below: 2.0") << "10.0" << "20.0" << 20;
    QTest::newRow("far below: 2.0") << "-3.0" << "20.0" << 20;
    QTest::newRow("above the index: none") << "25.0" << "20.0" << 0;
    // −2.0 − (−9.5) = 7.5 below, so 1.0.
    QTest::newRow("below a plus index") << "-9.5" << "-2.0" << 10;
}

void TestHandicap::exceptional()
{
    QFETCH(QString, differential);
    QFETCH(QString, index);
    QFETCH(int, reduction);
    QCOMPARE(exceptionalReduction(tenths(differential), tenths(index)), reduction);
}

// capIndex keeps an index up to 3.0 above the low index, halves any excess past that, and never
// goes past low + 5.0.
void TestHandicap::caps_data()
{
    QTest::addColumn<QString>("calculated");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("index");

    QTest::newRow("below the low index") << "8.0" << "10.0" << "8.0";
    QTest::newRow("3.0 above: no cap") << "13.0" << "10.0" << "13.0";
    QTest::newRow("soft: 4.0 above gives 3.5") << "14.0" << "10.0" << "13.5";
    // 3.5 above: 3.0 + 0.25 = 3.25, so 13.25 goes up to 13.3.
    QTest::newRow("soft: a half tenth rounds up") << "13.5" << "10.0" << "13.3";
    QTest::newRow("soft and hard meet at 7.0 above") << "17.0" << "10.0" << "15.0";
    QTest::newRow("hard: never more than 5.0 above") << "20.0" << "10.0" << "15.0";
    // 4.1 above −0.1: 3.0 + 0.55 gives 3.45, shown 3.5.
    QTest::newRow("plus low index") << "4.0" << "-0.1" << "3.5";
}

void TestHandicap::caps()
{
    QFETCH(QString, calculated);
    QFETCH(QString, low);
    QFETCH(QString, index);
    QCOMPARE(num::formatTenths(capIndex(tenths(calculated), tenths(low))), index);
}

// Each round is built by round() on CR 70.0, slope 120. In the last row, hole 2 at 10 and hole 3
// at 9 make a real gross of 100; capped at 7 and 5 it counts 93, and 23 × 113 / 120 = 21.66 gives
// 21.7.
void TestHandicap::history_data()
{
    QTest::addColumn<QString>("rounds");    // one a day from 2024-04-01
    QTest::addColumn<QString>("results");   // per round "adjusted differential index-after"
    QTest::addColumn<QString>("used");

    // Three rounds give the table's 12.1; in the fourth, 9.4 is the lowest of four, so 9.4 − 1.0 =
    // 8.4.
    QTest::newRow("90, 85, 95, then 80")
        << "90 85 95 80" << "90 18.8 -, 85 14.1 -, 95 23.5 12.1, 80 9.4 8.4" << "...x";
    // 21.5 − 9.4 = 12.1 below: every differential 2.0 lower for the index.
    QTest::newRow("exceptional score, 10.0 below")
        << "95 95 95 80" << "95 23.5 -, 95 23.5 -, 95 23.5 21.5, 80 9.4 6.4" << "...x";
    // 21.5 − 14.1 = 7.4 below: 1.0 lower, and it stays with those differentials.
    QTest::newRow("exceptional score, 7.0 below, kept later")
        << "95 95 95 85 95" << "95 23.5 -, 95 23.5 -, 95 23.5 21.5, 85 14.1 12.1, 95 23.5 13.1" << "...x.";
    // 12 on a par 4 before an index counts par + 5 = 9.
    QTest::newRow("par + 5 before an index")
        << "90/1=12 90 90" << "94 22.6 -, 90 18.8 -, 90 18.8 16.8" << "..x";
    // Index 16.8 → course handicap 16: hole 2 (index 1) at most 7, hole 3 (index 17) at most 5.
    QTest::newRow("net double bogey with an index")
        << "90 90 90 90/2=10/3=9" << "90 18.8 -, 90 18.8 -, 90 18.8 16.8, 93 21.7 17.8" << "..x.";
}

// The rounds are one a day, so their dates follow the token order.
void TestHandicap::history()
{
    QFETCH(QString, rounds);
    QFETCH(QString, results);
    QFETCH(QString, used);

    QList<Score> scores;
    QDate day(2024, 4, 1);
    // The comma operator appends the round for the current day, then moves the day on.
    for (const QString& token : rounds.split(u' '))
        scores << round(token, day), day = day.addDays(1);
    const History h = analysis::whs::history(scores);
    QStringList got;
    QString marks;
    for (const ScoreResult& r : h.scores) {
        got << QStringLiteral("%1 %2 %3").arg(r.adjustedGross).arg(num::formatTenths(r.differentialTenths),
                                                                    shown(r.indexAfter));
        marks += r.used ? u'x' : u'.';
    }
    QCOMPARE(got.join(QStringLiteral(", ")), results);
    QCOMPARE(marks, used);
    // The last token of results is the index after the final round, which must equal the history's
    // index.
    QCOMPARE(shown(h.indexTenths), results.section(u' ', -1));
    // With 20 or fewer rounds, every round counts.
    QCOMPARE(h.counting, int(scores.size()));
}

void TestHandicap::capsInHistory_data()
{
    QTest::addColumn<QDate>("lowsFrom");   // the eight rounds of 72
    QTest::addColumn<QString>("indexes");  // after rounds 20 to 23

    // Eight rounds of 72 (differential 1.9; the index goes down to −0.1 after
    // the third), then rounds of 90 (18.8) day by day. From the 21st the
    // lows drop out of the latest 20 and the index calculated rises to 4.0,
    // 6.1 and 8.2.
    QTest::newRow("low index -0.1 within the year: soft, then hard cap")
        << QDate(2024, 1, 1) << "1.9 3.5 4.5 4.9";
    // With the lows more than 365 days back, the low index is the 1.9 after round 20: 4.0 is 2.1
    // above and stays; 6.1 is 4.2 above, giving 1.9 + 3.6 = 5.5; 8.2 gives 1.9 + 4.65 = 6.55,
    // shown 6.6.
    QTest::newRow("the lows more than 365 days back: low index 1.9")
        << QDate(2022, 1, 1) << "1.9 4.0 5.5 6.6";
}

// Eight rounds of 72 from lowsFrom, then fifteen of 90 from 2024-01-09: 23 in all, so the oldest
// three fall outside the latest 20.
void TestHandicap::capsInHistory()
{
    QFETCH(QDate, lowsFrom);
    QFETCH(QString, indexes);

    QList<Score> scores;
    for (int i = 0; i < 8; ++i)
        scores << round(QStringLiteral("72"), lowsFrom.addDays(i));
    for (int i = 0; i < 15; ++i)
        scores << round(QStringLiteral("90"), QDate(2024, 1, 9).addDays(i));
    const History h = analysis::whs::history(scores);
    // The third round of 72 brings the index to 1.9 − 2.0 = −0.1, the low index for the first row.
    QCOMPARE(shown(h.scores[2].indexAfter), QStringLiteral("-0.1"));
    QStringList got;
    // Rounds 20 to 23 sit at positions 19 to 22. Within a year of the −0.1 low, 4.0 gives −0.1 +
    // 3.55 = 3.45, shown 3.5; 6.1 gives 4.5; 8.2 is 8.3 above, and the hard cap holds it at 4.9.
    for (int k = 19; k < 23; ++k)
        got << shown(h.scores[k].indexAfter);
    QCOMPARE(got.join(u' '), indexes);
    // Only the latest 20 of the 23 rounds count.
    QCOMPARE(h.counting, 20);
    // The final index averages the five rounds of 72 left and three of 90.
    QCOMPARE(std::count_if(h.scores.begin(), h.scores.end(), [](const ScoreResult& r) { return r.used; }), 8);
    // The third round is among the three oldest left out; the fourth is still within the latest
    // 20.
    QVERIFY(!h.scores[2].used && h.scores[3].used);
}

// countingScore builds a Score from the card texts, or returns nothing when the card does not
// count; CR and slope are passed separately.
void TestHandicap::countingScore_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("pars");
    QTest::addColumn<QString>("holeHc");
    QTest::addColumn<bool>("counts");

    const QString s = "5 5 4 6 5 5 4 6 5 | 5 5 4 6 5 5 4 6 5";
    const QString p = "4 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4";
    const QString hc = "5 1 9 3 7 2 8 4 6 | 5 1 9 3 7 2 8 4 6";
    // Round type "1" counts; "2" and an empty type do not.
    QTest::newRow("a full card") << "2024-04-01" << "1" << s << p << hc << true;
    QTest::newRow("slashes in the date") << "2024/04/01" << "1" << s << p << hc << true;
    // A blank hole HC row still counts, and the score then carries all zeros there.
    QTest::newRow("hole HC missing: still counts") << "2024-04-01" << "1" << s << p << "" << true;
    QTest::newRow("half round") << "2024-04-01" << "2" << s << p << hc << false;
    QTest::newRow("no round type") << "2024-04-01" << "" << s << p << hc << false;
    QTest::newRow("a stroke missing") << "2024-04-01" << "1" << "5 5 4 6 5 5 4 6 5 | 5 5 4 6 5 5 4 6 _" << p << hc << false;
    QTest::newRow("a stroke not a number") << "2024-04-01" << "1" << "5 5 x 6 5 5 4 6 5 | 5 5 4 6 5 5 4 6 5" << p << hc << false;
    QTest::newRow("a par missing") << "2024-04-01" << "1" << s << "4 4 3 5 4 4 3 5 4" << hc << false;
    // Dates must be real calendar days, written with "-" or "/".
    QTest::newRow("not a calendar date") << "2024-02-30" << "1" << s << p << hc << false;
    QTest::newRow("no date") << "" << "1" << s << p << hc << false;
}

void TestHandicap::countingScore()
{
    QFETCH(QString, date);
    QFETCH(QString, round);
    QFETCH(QString, strokes);
    QFETCH(QString, pars);
    QFETCH(QString, holeHc);
    QFETCH(bool, counts);

    // Turns the cells into per-hole text; "_" makes that cell empty, and cells not given stay
    // empty.
    auto texts = [](QString cells) {
        std::array<QString, kHoles> out;
        const QStringList parts = cells.remove(u'|').split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size() && i < kHoles; ++i)
            out[i] = parts[i] == QLatin1String("_") ? QString() : parts[i];
        return out;
    };
    CardTexts card;
    card.seq = QStringLiteral("0001");
    card.date = date;
    card.round = round;
    card.strokes = texts(strokes);
    card.pars = texts(pars);
    card.holeHc = texts(holeHc);
    // CR 70.0 is passed in tenths along with slope 120.
    const std::optional<Score> score = analysis::whs::countingScore(card, 700, 120);
    QCOMPARE(score.has_value(), counts);
    if (counts) {
        QCOMPARE(score->day, QDate(2024, 4, 1));
        // The date text is kept as typed, slashes included, while day holds the parsed date.
        QCOMPARE(score->date, date);
        QCOMPARE(score->strokes, ints(strokes));
        QCOMPARE(score->holeHc, ints(holeHc));
    }
}

QTEST_APPLESS_MAIN(TestHandicap)
#include "tst_handicap.moc"
