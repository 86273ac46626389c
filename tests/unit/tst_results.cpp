// Competition results from score cards: the handicap of each method, the
// cards left out, the ranking with its tie-breaks, the prizes and the
// automatic hidden holes.
#include "common/tenths.h"
#include "compe/results.h"

#include <QSet>
#include <QTest>

using namespace compe;

namespace {

using Texts = std::array<QString, kHoles>;

// 18 blank-separated values ("|" between the nines is ignored), "_" for an empty box.
Texts holes(QString cells)
{
    // The bar is removed before splitting so it never takes a box; parts past the eighteenth are
    // dropped and missing ones leave their boxes null.
    cells.remove(u'|');
    Texts out;
    const QStringList parts = cells.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < kHoles; ++i)
        out[i] = parts[i] == QLatin1String("_") ? QString() : parts[i];
    return out;
}

// Hole numbers 1 to 18, blank-separated.
std::array<bool, kHoles> hiddenHoles(const QString& numbers)
{
    std::array<bool, kHoles> hidden{};
    // Numbers are 1-based, so hole n sets index n - 1; an empty string leaves every hole unhidden.
    for (const QString& n : numbers.split(u' ', Qt::SkipEmptyParts))
        hidden[n.toInt() - 1] = true;
    return hidden;
}

int nineSum(const Texts& t, int start)
{
    // Adds the nine boxes from start; QString::toInt reads an empty box as 0, so empty holes add
    // nothing.
    int sum = 0;
    for (int i = start; i < start + 9; ++i)
        sum += t[i].toInt();
    return sum;
}

// A full-round card whose OUT and IN are the sums of its strokes.
Card card(const QString& seq, const QString& code, const QString& name, const QString& pars,
          const QString& strokes)
{
    Card c;
    c.seq = seq;
    c.memberCode = code;
    c.memberName = name;
    // Round "1" is the full round; tests set "2" or clear it to get a card left out as a half
    // round.
    c.round = QStringLiteral("1");
    c.pars = holes(pars);
    c.strokes = holes(strokes);
    // OUT and IN match the strokes unless a test overwrites them afterwards, as cardsLeftOut does.
    c.out = QString::number(nineSum(c.strokes, 0));
    c.in = QString::number(nineSum(c.strokes, 9));
    return c;
}

// A grid row as the screen shows it: 順位 氏名 OUT IN グロス HC ネット 賞.
QString shown(const ResultRow& r)
{
    // The three-argument arg fills %6 to %8 in one call; trimmed drops the trailing blank left
    // when a row has no prize.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(r.rank).arg(r.name).arg(r.out).arg(r.in).arg(r.gross)
        .arg(num::formatTenths(r.hcTenths), num::formatTenths(r.netTenths), r.prize)
        .trimmed();
}

const QString kPar72 = QStringLiteral("4 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4");
// Par 71 differs from par 72 only on hole 18, a par 3.
const QString kPar71 = QStringLiteral("4 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 3");
// Per nine one par 3, four par 4, one par 5; and one of each kind.
const QString kNewPeriaHoles = QStringLiteral("1 2 3 4 5 6 10 11 12 13 14 15");
// Holes 3 and 12 are par 3, 1 and 10 par 4, and 4 and 13 par 5.
const QString kPeriaHoles = QStringLiteral("1 3 4 10 12 13");

} // namespace

class TestResults : public QObject {
    Q_OBJECT

private slots:
    void handicap_data();
    void handicap();
    void limitText_data();
    void limitText();
    void wrongHiddenCount_data();
    void wrongHiddenCount();
    void cardsLeftOut();
    void ranking_data();
    void ranking();
    void prizes_data();
    void prizes();
    void competition();
    void autoHidden_data();
    void autoHidden();
};

// New Peria takes the twelve hidden strokes × 1.5 and Peria the six × 3; par is subtracted, and
// the rest × 0.8 is the handicap in tenths, floored at zero and capped by the limit, with net
// being gross minus it.
void TestResults::handicap_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("pars");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("mbHdcp");
    QTest::addColumn<QString>("hc");
    QTest::addColumn<QString>("net");

    const int np = int(Method::NewPeria), pe = int(Method::Peria);
    // Hidden strokes 26 + 24 = 50: (50 × 1.5 − 72) × 0.8 = 2.4; gross 74.
    QTest::newRow("new peria, par 72, hidden 50")
        << np << kPar72 << "5 5 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "2.4" << "71.6";
    // Hidden 32 + 28 = 60: (90 − 72) × 0.8 = 14.4; gross 84.
    QTest::newRow("new peria, par 72, hidden 60")
        << np << kPar72 << "6 6 4 6 5 5 3 5 4 | 5 5 4 6 4 4 3 5 4" << true << "36" << "" << "14.4" << "69.6";
    // Par 71 (hole 18 not hidden): (75 − 71) × 0.8 = 3.2.
    QTest::newRow("new peria, par 71, hidden 50")
        << np << kPar71 << "5 5 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 3" << true << "36" << "" << "3.2" << "69.8";
    // 8 on the par 3 hole 3 counts 6: hidden 51 → 3.6; without the cut 53 → 6.0.
    QTest::newRow("double-par cut: 8 on a par 3 counts 6")
        << np << kPar72 << "4 4 8 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "3.6" << "73.4";
    QTest::newRow("without the cut the 8 counts")
        << np << kPar72 << "4 4 8 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << false << "36" << "" << "6.0" << "71.0";
    // A score of exactly twice par stays: 8 on hole 1 and 6 on hole 3 give hidden 55, (82.5 − 72)
    // × 0.8 = 8.4, gross 79.
    QTest::newRow("twice the par itself is not cut")
        << np << kPar72 << "8 4 6 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "8.4" << "70.6";
    // All hidden holes at par: 48 × 1.2 − 57.6 = 0; one under: below zero.
    QTest::newRow("at par: 0.0")
        << np << kPar72 << kPar72 << true << "36" << "" << "0.0" << "72.0";
    // Hidden 47 gives (70.5 − 72) × 0.8 = −1.2, taken as 0.0, so net equals gross 71.
    QTest::newRow("below zero counts 0")
        << np << kPar72 << "3 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "0.0" << "71.0";
    // Hidden 43 + 37 = 80: 38.4 before the limit; gross 104.
    const QString high = QStringLiteral("8 8 6 9 6 6 3 5 4 | 6 6 5 8 6 6 3 5 4");
    // These three rows run without the cut; only the limit text changes what is left of 38.4, and
    // net is 104 minus it.
    QTest::newRow("above the limit: the limit") << np << kPar72 << high << false << "36" << "" << "36.0" << "68.0";
    QTest::newRow("no limit when empty") << np << kPar72 << high << false << "" << "" << "38.4" << "65.6";
    QTest::newRow("a limit with a decimal") << np << kPar72 << high << false << "20.5" << "" << "20.5" << "83.5";
    // Peria: 15 + 15 = 30 on six holes: (90 − 72) × 0.8 = 14.4; gross 78.
    QTest::newRow("peria, par 72")
        << pe << kPar72 << "5 4 4 6 4 4 3 5 4 | 5 4 4 6 4 4 3 5 4" << true << "36" << "" << "14.4" << "63.6";
    // Par 71 lowers what is subtracted: (90 − 71) × 0.8 = 15.2; gross 77, net 61.8.
    QTest::newRow("peria, par 71")
        << pe << kPar71 << "5 4 4 6 4 4 3 5 4 | 5 4 4 6 4 4 3 5 3" << true << "36" << "" << "15.2" << "61.8";
    // 12 on the par 5 hole 4 counts 10: hidden 29, (87 − 72) × 0.8 = 12.0, gross 79.
    QTest::newRow("peria, cut on a par 5")
        << pe << kPar72 << "4 4 3 12 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "12.0" << "67.0";
    // Hidden 23: (69 − 72) × 0.8 is below zero, so 0.0.
    QTest::newRow("peria, below zero")
        << pe << kPar72 << "3 4 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4" << true << "36" << "" << "0.0" << "71.0";

    // The member handicap is used as typed, with one decimal and a minus sign allowed and the 36
    // limit not applied; text that is empty or not numeric counts 0.0.
    const int mb = int(Method::MemberHdcp), none = int(Method::None);
    QTest::newRow("member handicap") << mb << kPar72 << kPar72 << true << "36" << "12.5" << "12.5" << "59.5";
    QTest::newRow("member handicap, whole") << mb << kPar72 << kPar72 << true << "36" << "18" << "18.0" << "54.0";
    QTest::newRow("member handicap not numeric") << mb << kPar72 << kPar72 << true << "36" << "abc" << "0.0" << "72.0";
    QTest::newRow("member handicap empty") << mb << kPar72 << kPar72 << true << "36" << "" << "0.0" << "72.0";
    QTest::newRow("member handicap taken as it is")
        << mb << kPar72 << kPar72 << true << "36" << "40" << "40.0" << "32.0";
    QTest::newRow("member plus handicap") << mb << kPar72 << kPar72 << true << "36" << "-1.5" << "-1.5" << "73.5";
    // Method None gives 0.0 whatever the member handicap, so net equals gross 104.
    QTest::newRow("none") << none << kPar72 << high << true << "36" << "30" << "0.0" << "104.0";
}

void TestResults::handicap()
{
    QFETCH(int, method);
    QFETCH(QString, pars);
    QFETCH(QString, strokes);
    QFETCH(bool, cut);
    QFETCH(QString, limit);
    QFETCH(QString, mbHdcp);
    QFETCH(QString, hc);
    QFETCH(QString, net);

    Settings s;
    s.method = Method(method);
    // Peria gets its six holes and every other method the twelve; the MemberHdcp and None rows
    // show those methods ignore them.
    s.hidden = hiddenHoles(s.method == Method::Peria ? kPeriaHoles : kNewPeriaHoles);
    s.doubleParCut = cut;
    // Every limit in the table must read; an empty text leaves limitTenths without a value.
    QVERIFY(readLimit(limit, &s.limitTenths));
    Card c = card("0001", "01", "山田", pars, strokes);
    c.memberHdcp = mbHdcp;

    // A single card with nothing refused or left out must give exactly one result row.
    const Results r = calculate({c}, s);
    QVERIFY(r.refusal.isEmpty());
    QCOMPARE(r.excluded.size(), 0);
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(num::formatTenths(r.rows[0].hcTenths), hc);
    QCOMPARE(num::formatTenths(r.rows[0].netTenths), net);
}

void TestResults::limitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tenths");   // -1: no limit

    // readLimit gives tenths, 36 → 360 and 20.5 → 205; empty or blank text succeeds with no limit,
    // while negative and full-width text fails.
    QTest::newRow("default") << "36" << true << 360;
    QTest::newRow("empty: no limit") << "" << true << -1;
    QTest::newRow("blank: no limit") << "  " << true << -1;
    QTest::newRow("one decimal") << "20.5" << true << 205;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-1" << false << 0;
    QTest::newRow("not a number") << "abc" << false << 0;
    QTest::newRow("full-width digits") << "３６" << false << 0;
}

void TestResults::limitText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, tenths);

    // Starting at 999 proves that a successful read always sets the limit, clearing it for empty
    // text; after a failure the limit is not checked.
    std::optional<int> limit = 999;
    QCOMPARE(readLimit(text, &limit), ok);
    if (ok)
        QCOMPARE(limit.value_or(-1), tenths);
}

// New Peria needs exactly twelve hidden holes and Peria exactly six, whichever holes they are; a
// wrong count refuses the whole calculation with that method's message.
void TestResults::wrongHiddenCount_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("message");

    QTest::newRow("new peria, 11 holes") << int(Method::NewPeria) << "1 2 3 4 5 6 10 11 12 13 14" << kSelectTwelve;
    QTest::newRow("new peria, none") << int(Method::NewPeria) << "" << kSelectTwelve;
    QTest::newRow("new peria, the 6 of peria") << int(Method::NewPeria) << kPeriaHoles << kSelectTwelve;
    QTest::newRow("peria, 7 holes") << int(Method::Peria) << "1 3 4 10 12 13 18" << kSelectSix;
    QTest::newRow("peria, the 12 of new peria") << int(Method::Peria) << kNewPeriaHoles << kSelectSix;
    QTest::newRow("member handicap ignores them") << int(Method::MemberHdcp) << "1" << QString();
    QTest::newRow("none ignores them") << int(Method::None) << "" << QString();
}

void TestResults::wrongHiddenCount()
{
    QFETCH(int, method);
    QFETCH(QString, hidden);
    QFETCH(QString, message);

    Settings s;
    s.method = Method(method);
    s.hidden = hiddenHoles(hidden);
    const Results r = calculate({card("0001", "01", "山田", kPar72, kPar72)}, s);
    QCOMPARE(r.refusal, message);
    // A refusal yields no rows at all.
    QCOMPARE(r.rows.size(), message.isEmpty() ? 1 : 0);
}

void TestResults::cardsLeftOut()
{
    Settings s;
    s.hidden = hiddenHoles(kNewPeriaHoles);

    Card half = card("0002", "02", "佐藤", kPar72, kPar72);
    half.round = QStringLiteral("2");
    Card noRound = card("0003", "03", "鈴木", kPar72, kPar72);
    noRound.round.clear();
    Card badTotals = card("0004", "04", "高橋", kPar72, kPar72);
    badTotals.in = QStringLiteral("x");
    // Hole 3 is hidden and empty; hole 7 (not hidden) empty matters not.
    Card badHidden = card("0005", "05", "田中", kPar72, "4 4 _ 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4");
    // Hole 7 is empty and OUT is then set to 36 although the strokes add to 33; the card is still
    // kept, so totals are checked only for being numbers.
    Card fine = card("0006", "06", "伊藤", kPar72, "4 4 3 5 4 4 _ 5 4 | 4 4 3 5 4 4 3 5 4");
    fine.out = QStringLiteral("36");
    // Only nine pars are given, so holes 10 to 18 have no par and the card is left out.
    Card noPars = card("0007", "07", "渡辺", "4 4 3 5 4 4 3 5 4", kPar72);
    Card unknown = card("0008", "99", QString(), kPar72, kPar72);

    const QList<Card> cards{card("0001", "01", "山田", kPar72, kPar72), half, noRound, badTotals, badHidden,
                            fine, noPars, unknown};
    const Results r = calculate(cards, s);
    QVERIFY(r.refusal.isEmpty());
    // After a heading, the message has one line per excluded card in card order; a round of "2"
    // and a missing round give the same reason.
    QCOMPARE(exclusionMessage(r.excluded),
             QStringLiteral("次のスコアカードは集計から除きました。\n"
                            "0002：ハーフラウンド\n"
                            "0003：ハーフラウンド\n"
                            "0004：OUT/INが数字ではありません\n"
                            "0005：隠しホールのスコアが数字ではありません\n"
                            "0007：コースのパーが数字ではありません"));
    QStringList names;
    for (const ResultRow& row : r.rows)
        names << row.name;
    // The unknown member shows its code.
    QCOMPARE(names, QStringList({"山田", "伊藤", "99"}));

    // The same cards without hidden holes: only the half rounds and the totals count.
    s.method = Method::None;
    const Results plain = calculate(cards, s);
    // 0005 and 0007 now stay, so 3 of the 8 cards are left out and 5 rows remain.
    QCOMPARE(plain.excluded.size(), 3);
    QCOMPARE(plain.rows.size(), 5);
    // An empty list gives no message at all.
    QCOMPARE(exclusionMessage({}), QString());
}

// rank orders by net, then the smaller HC, then the lower IN; rows equal on all three share a
// rank, and the next rank skips as many places.
void TestResults::ranking_data()
{
    QTest::addColumn<QString>("players");   // "name net hc in", comma-separated, in card order
    QTest::addColumn<QString>("ranked");    // "rank:name" in ranking order

    QTest::newRow("net lowest first") << "A 75.0 3.0 40, B 70.5 10.5 41, C 72.0 0.0 36" << "1:B 2:C 3:A";
    QTest::newRow("equal net: the smaller HC") << "A 70.0 14.4 40, B 70.0 2.4 36" << "1:B 2:A";
    QTest::newRow("equal net and HC: the lower IN") << "A 70.0 2.4 38, B 70.0 2.4 37" << "1:B 2:A";
    QTest::newRow("equal on all three: same rank, the next skips")
        << "A 69.0 0.0 35, B 70.0 2.4 38, C 70.0 2.4 38, D 71.0 0.0 36" << "1:A 2:B 2:C 4:D";
    QTest::newRow("three share the lead")
        << "A 70.0 0.0 36, B 70.0 0.0 36, C 70.0 0.0 36, D 80.0 0.0 40" << "1:A 1:B 1:C 4:D";
    // Ranking works in tenths: 70.0 beats 70.1 even with HC 14.4 and IN 45.
    QTest::newRow("a tenth apart") << "A 70.1 0.0 36, B 70.0 14.4 45" << "1:B 2:A";
}

void TestResults::ranking()
{
    QFETCH(QString, players);
    QFETCH(QString, ranked);

    QList<ResultRow> rows;
    for (const QString& p : players.split(u',')) {
        const QStringList f = p.split(u' ', Qt::SkipEmptyParts);
        ResultRow r;
        r.name = f[0];
        // Values like "75.0" become 750 tenths; every table entry parses, so the optional is
        // dereferenced directly.
        r.netTenths = *num::toTenths(f[1]);
        r.hcTenths = *num::toTenths(f[2]);
        r.in = f[3].toInt();
        rows << r;
    }
    // rank sorts the rows in place and fills their rank; tied rows keep card order, as B before C
    // shows.
    rank(rows);
    QStringList got;
    for (const ResultRow& r : rows)
        got << QStringLiteral("%1:%2").arg(r.rank).arg(r.name);
    QCOMPARE(got.join(u' '), ranked);
}

// award goes by place in the ranking list: rank 1 gets 優勝, rank 2 準優勝, rank 3 3位, the
// second-to-last row ブービー and the last ブービーメーカー, joined with ・ when one row earns two, and every
// row with the lowest gross adds ベスグロ.
void TestResults::prizes_data()
{
    QTest::addColumn<QString>("players");   // "rank gross", comma-separated, in ranking order
    QTest::addColumn<QStringList>("prizes");

    QTest::newRow("five players, best gross shared")
        << "1 90, 2 80, 3 95, 4 80, 5 100"
        << QStringList{"優勝", "準優勝・ベスグロ", "3位", "ブービー・ベスグロ", "ブービーメーカー"};
    QTest::newRow("four players: third is also booby")
        << "1 78, 2 85, 3 90, 4 99" << QStringList{"優勝・ベスグロ", "準優勝", "3位・ブービー", "ブービーメーカー"};
    // With three players neither booby prize is given; four is the fewest that gets them.
    QTest::newRow("three players: no booby") << "1 85, 2 80, 3 90" << QStringList{"優勝", "準優勝・ベスグロ", "3位"};
    // Both rows at rank 2 get 準優勝 and, with no rank 3, the rank-4 row gets nothing.
    QTest::newRow("tie for second: two 準優勝, no 3位")
        << "1 90, 2 88, 2 88, 4 95, 5 99, 6 86"
        << QStringList{"優勝", "準優勝", "準優勝", "", "ブービー", "ブービーメーカー・ベスグロ"};
    // ブービー and ブービーメーカー follow list order, so the two rows sharing rank 4 get different prizes.
    QTest::newRow("tie at the bottom: by ranking order")
        << "1 80, 2 85, 3 90, 4 95, 4 95" << QStringList{"優勝・ベスグロ", "準優勝", "3位", "ブービー", "ブービーメーカー"};
    QTest::newRow("one player") << "1 90" << QStringList{"優勝・ベスグロ"};
}

void TestResults::prizes()
{
    QFETCH(QString, players);
    QFETCH(QStringList, prizes);

    QList<ResultRow> rows;
    for (const QString& p : players.split(u',')) {
        const QStringList f = p.split(u' ', Qt::SkipEmptyParts);
        ResultRow r;
        r.rank = f[0].toInt();
        r.gross = f[1].toInt();
        rows << r;
    }
    award(rows);
    QStringList got;
    for (const ResultRow& r : rows)
        got << r.prize;
    QCOMPARE(got, prizes);
}

// Five players by New Peria from their cards to the grid, with a half round left out.
void TestResults::competition()
{
    Settings s;
    s.hidden = hiddenHoles(kNewPeriaHoles);
    Card half = card("0016", "06", "伊藤", kPar72, kPar72);
    half.round = QStringLiteral("2");
    const QList<Card> cards{
        // hidden 50 → 2.4, gross 74
        card("0011", "01", "山田", kPar72, "5 5 3 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4"),
        // hidden 60 → 14.4, gross 84
        card("0012", "02", "佐藤", kPar72, "6 6 4 6 5 5 3 5 4 | 5 5 4 6 4 4 3 5 4"),
        // hidden 62 → 16.8, gross 86 → 69.2
        card("0013", "03", "鈴木", kPar72, "6 6 4 6 5 5 3 5 4 | 5 5 4 6 5 5 3 5 4"),
        // 8 on a par 3 counts 6: hidden 51 → 3.6, gross 77 → 73.4
        card("0014", "04", "高橋", kPar72, "4 4 8 5 4 4 3 5 4 | 4 4 3 5 4 4 3 5 4"),
        // the same as 鈴木: equal net, HC and IN share the rank
        card("0015", "05", "田中", kPar72, "6 6 4 6 5 5 3 5 4 | 5 5 4 6 5 5 3 5 4"),
        half};
    const Results r = calculate(cards, s);
    QVERIFY(r.refusal.isEmpty());
    QCOMPARE(exclusionMessage(r.excluded), QStringLiteral("次のスコアカードは集計から除きました。\n0016：ハーフラウンド"));
    QStringList grid;
    for (const ResultRow& row : r.rows)
        grid << shown(row);
    // 鈴木 and 田中 tie on net, HC and IN, so both are 1 and 優勝 in card order; rank 2 is skipped, so
    // 佐藤 at rank 3 gets 3位 and nobody gets 準優勝, while 山田 adds ベスグロ with the lowest gross, 74.
    QCOMPARE(grid, QStringList({"1 鈴木 44 42 86 16.8 69.2 優勝",
                                "1 田中 44 42 86 16.8 69.2 優勝",
                                "3 佐藤 44 40 84 14.4 69.6 3位",
                                "4 山田 38 36 74 2.4 71.6 ブービー・ベスグロ",
                                "5 高橋 41 36 77 3.6 73.4 ブービーメーカー"}));
}

// chooseHidden picks per nine either the usual kinds (one par 3, four par 4 and one par 5 for New
// Peria; one of each for Peria) or, when a nine lacks them, holes whose pars average 4; otherwise,
// or when a par is missing, it refuses.
void TestResults::autoHidden_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("pars");
    QTest::addColumn<QString>("expect");   // per nine "kinds" or "sum", or "refused"

    const int np = int(Method::NewPeria), pe = int(Method::Peria);
    QTest::newRow("new peria, ordinary nines") << np << kPar72 << "kinds kinds";
    QTest::newRow("peria, ordinary nines") << pe << kPar72 << "kinds kinds";
    // The first nine has no par 5: six of its seven par 4s add up to 24.
    QTest::newRow("new peria, a nine without a par 5")
        << np << "4 4 3 4 4 4 3 4 4 | 4 4 3 5 4 4 3 5 4" << "sum kinds";
    // Only one par 4: 3 + 3 + 5 + 5 + 5 + 3 = 24 and the like.
    QTest::newRow("new peria, a nine with one par 4")
        << np << "4 4 3 5 4 4 3 5 4 | 3 5 3 5 3 5 4 5 3" << "kinds sum";
    QTest::newRow("peria, a nine without a par 3")
        << pe << "4 4 3 5 4 4 3 5 4 | 4 4 4 5 4 4 4 5 4" << "kinds sum";
    // Six par 3s add to 18, never 24, and the nine has no other kind, so nothing fits.
    QTest::newRow("new peria, all par 3: impossible") << np << "3 3 3 3 3 3 3 3 3 | " + kPar72.section(u'|', 1) << "refused";
    // Three par 5s add to 15, not 12, so Peria cannot draw from that nine.
    QTest::newRow("peria, all par 5: impossible") << pe << "4 4 3 5 4 4 3 5 4 | 5 5 5 5 5 5 5 5 5" << "refused";
    QTest::newRow("a par missing") << np << "4 4 3 5 4 4 3 5 _ | 4 4 3 5 4 4 3 5 4" << "refused";
}

void TestResults::autoHidden()
{
    QFETCH(int, method);
    QFETCH(QString, pars);
    QFETCH(QString, expect);

    const Method m = Method(method);
    const Texts p = holes(pars);
    // Half the method's hidden count is drawn from each nine: six for New Peria, three for Peria.
    const int perNine = hiddenHoleCount(m) / 2;
    const std::array<int, 3> kinds = m == Method::NewPeria ? std::array<int, 3>{1, 4, 1} : std::array<int, 3>{1, 1, 1};
    QSet<QString> seen;
    // Forty seeded generators make every draw repeatable, so a failing seed can be replayed.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        const AutoHidden a = chooseHidden(m, p, random);
        if (expect == QLatin1String("refused")) {
            QCOMPARE(a.refusal, kAutoImpossible);
            QVERIFY(std::none_of(a.hidden.begin(), a.hidden.end(), [](bool b) { return b; }));
            // A refusal must leave every hole unhidden; one seed is enough, so the slot returns.
            return;
        }
        QVERIFY(a.refusal.isEmpty());
        QString chosen;
        for (int nine = 0; nine < 2; ++nine) {
            std::array<int, 3> count{};
            int taken = 0, sum = 0;
            for (int h = nine * 9; h < nine * 9 + 9; ++h) {
                // The x and . pattern of both nines identifies one draw in seen.
                chosen += a.hidden[h] ? u'x' : u'.';
                if (!a.hidden[h])
                    continue;
                ++taken;
                sum += p[h].toInt();
                // Only pars 3 to 5 index count, at par − 3; other pars are tallied in taken and
                // sum alone.
                if (p[h].toInt() >= 3 && p[h].toInt() <= 5)
                    ++count[p[h].toInt() - 3];
            }
            QCOMPARE(taken, perNine);
            // section picks this nine's word from expect, such as "sum" as the second word of
            // "kinds sum".
            if (expect.section(u' ', nine, nine) == QLatin1String("kinds"))
                QCOMPARE(count, kinds);
            else
                QCOMPARE(sum, perNine * 4);
        }
        seen << chosen;
    }
    // The draw follows the random source: different seeds give different holes.
    QVERIFY(seen.size() > 1);
    // And the same seed the same holes.
    QRandomGenerator a(7), b(7);
    QCOMPARE(chooseHidden(m, p, a).hidden, chooseHidden(m, p, b).hidden);
}

QTEST_APPLESS_MAIN(TestResults)
#include "tst_results.moc"
