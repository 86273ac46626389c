// The score card's arithmetic: running totals of a nine and the statistics of
// a round, as tables of cards.
#include "score/calculation.h"

#include <QTest>

using score::CalcInput;
using score::CalcResult;

namespace {

// Holes written as blank-separated values, "_" for an empty box; missing
// holes are empty.
std::array<QString, score::kHoles> holes(const QString& cells)
{
    // Starts with kHoles null strings, so holes past the last part stay empty and parts beyond
    // kHoles are dropped; "4 _ 5" gives "4", an empty hole, "5", then empty holes up to kHoles.
    std::array<QString, score::kHoles> out;
    // Skipping empty parts keeps doubled blanks from shifting later holes, and an empty cells
    // string leaves every hole empty.
    const QStringList parts = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < score::kHoles; ++i)
        out[i] = parts[i] == QLatin1String("_") ? QString() : parts[i];
    return out;
}

// One letter per entry of colors, so the letter count shows how many holes were handled before a
// refusal stopped the run; any colour other than Blue or Red is written as K.
QString colorLetters(const QList<ui::Color>& colors)
{
    QString s;
    for (ui::Color c : colors)
        s += c == ui::Color::Blue ? QLatin1Char('B') : c == ui::Color::Red ? QLatin1Char('R') : QLatin1Char('K');
    return s;
}

// Each nine sums to 36 (4+4+3+5+4+4+3+5+4), which is why the half totals below read "36 36 36 36".
const QString kPars = QStringLiteral("4 4 3 5 4 4 3 5 4 4 4 3 5 4 4 3 5 4");
// 18 holes of 2 give 36 putts, an average of 2.00.
const QString kTwoPutts = QStringLiteral("2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2");

} // namespace

class TestCalculation : public QObject {
    Q_OBJECT

private slots:
    void nineTotal_data();
    void nineTotal();
    void calculate_data();
    void calculate();
};

void TestCalculation::nineTotal_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("total");

    QTest::newRow("4, 5 and x") << "4 5 x" << 9;
    QTest::newRow("nothing entered") << "" << 0;
    QTest::newRow("a full nine") << "4 4 3 5 4 4 3 5 4" << 36;
    QTest::newRow("beyond 16 bits counts 0") << "9e9 40000 5" << 5;
    QTest::newRow("halves to even") << "2.5 3.5" << 6;
}

void TestCalculation::nineTotal()
{
    QFETCH(QString, boxes);
    QFETCH(int, total);
    // An empty boxes string splits into no parts, which is the "nothing entered" row with total 0.
    QCOMPARE(score::nineTotal(boxes.split(QLatin1Char(' '), Qt::SkipEmptyParts)), total);
}

void TestCalculation::calculate_data()
{
    QTest::addColumn<QString>("pars");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("putts");
    QTest::addColumn<bool>("fullRound");
    QTest::addColumn<QString>("halfTotals");   // lblSG1 lblSG2 lblPG1 lblPG2, "_" for empty
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("colors");       // B blue, R red, K black, per hole handled
    QTest::addColumn<QString>("stats");        // par-on count, rate, average, six class counts

    const QString totals = QStringLiteral("36 36 36 36");

    // Stats read 18 par-ons, 18/18 = 100.00 %, 36/18 = 2.00 putts, then the six class counts.
    QTest::newRow("18 holes at par, 2 putts each")
        << kPars << kPars << kTwoPutts << true << totals << ""
        << "RRRRRRRRRRRRRRRRRR" << "18 100.00 2.00 0 0 18 0 0 0";
    // Hole 3 (par 3 in 1) and hole 4 (par 5 in 3) are under par and colour B; the putts sum to 34,
    // and 34/18 = 1.89.
    QTest::newRow("eagles: par 5 in 3, par 3 in 1")
        << kPars << "4 4 1 3 4 4 3 5 4 4 4 3 5 4 4 3 5 4" << "2 2 0 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2" << true
        << totals << "" << "RRBBRRRRRRRRRRRRRR" << "18 100.00 1.89 2 0 16 0 0 0";
    // 12 par-ons over 18 holes give 12/18 = 66.67; strokes under par colour B, par R, over par K,
    // hole by hole.
    QTest::newRow("every class; a par 4 in 9 counts in none")
        << kPars << "1 3 3 6 6 7 6 9 9 4 4 3 5 4 4 3 5 4" << kTwoPutts << true << totals << ""
        << "BBRKKKKKKRRRRRRRRR" << "12 66.67 2.00 1 1 10 1 1 2";
    // The row name lists strokes/putts/par for holes 1 to 3. With fullRound false the figures are
    // over nine holes: 2/9 = 22.22, and putts 2+2+0+6×1 = 10 give 10/9 = 1.11, the empty putt box
    // counting 0.
    QTest::newRow("par-on: 4/2/4 yes, 5/2/4 no, 3/none/5 yes")
        << "4 4 5 3 3 3 3 3 3" << "4 5 3 3 3 3 3 3 3" << "2 2 _ 1 1 1 1 1 1" << false << totals << ""
        << "RKBRRRRRR" << "2 22.22 1.11 1 0 7 1 0 0";
    // Putts 7×2 + 3×3 + 8×1 = 31, and 31/18 = 1.72; 10/18 = 55.56.
    QTest::newRow("10 par-ons and 31 putts over 18 holes")
        << kPars << kPars << "2 2 2 2 2 2 2 3 3 3 1 1 1 1 1 1 1 1" << true << totals << ""
        << "RRRRRRRRRRRRRRRRRR" << "10 55.56 1.72 0 0 18 0 0 0";
    // The tenth part "x" lands on hole 10 and the rest stay empty; 3/9 = 33.33 and putts 3×2 + 6×1
    // = 12 give 12/9 = 1.33.
    QTest::newRow("half round: 3 par-ons over 9 holes, second nine untouched")
        << kPars << "4 4 3 5 4 4 3 5 4 x" << "2 2 2 1 1 1 1 1 1 x" << false << "36 0 36 36" << ""
        << "RRRRRRRRR" << "3 33.33 1.33 0 0 9 0 0 0";
    // Only hole 1 gets "x" and the others are empty, so no par-on and no putts: 0, 0.00, 0.00.
    QTest::newRow("putts not numeric count 0")
        << kPars << kPars << "x" << true << totals << ""
        << "RRRRRRRRRRRRRRRRRR" << "0 0.00 0.00 0 0 18 0 0 0";

    // Refusals: the statistics stay as they were; holes before the stop keep their colour.
    QTest::newRow("second nine's strokes never totalled")
        << kPars << kPars << kTwoPutts << false << "36 _ 36 36"
        << score::kScoreMissing << "" << "";
    // Both strokesOut and parOut are empty; the score refusal is the one reported.
    QTest::newRow("score message before course message")
        << kPars << kPars << kTwoPutts << true << "_ 36 _ 36"
        << score::kScoreMissing << "" << "";
    QTest::newRow("second course not loaded")
        << kPars << kPars << kTwoPutts << false << "36 0 36 _"
        << score::kCourseMissing << "" << "";
    // Holes 1 to 4 are 3 on par 4 (B), 4 on par 4 (R), 4 on par 3 (K) and 5 on par 5 (R), then
    // hole 5's empty box stops the run.
    QTest::newRow("empty stroke box on hole 5: holes 1-4 coloured")
        << kPars << "3 4 4 5 _ 4 3 5 4 4 4 3 5 4 4 3 5 4" << kTwoPutts << true << totals
        << score::kInvalidData << "BRKR" << "";
    QTest::newRow("par not numeric")
        << "4 4 3 5 4 4 3 5 4 _" << kPars << kTwoPutts << true << totals
        << score::kInvalidData << "RRRRRRRRR" << "";
    // The bad par is on hole 2, so only hole 1 is coloured; the strokes and putts rows below stop
    // the same way on holes 2 and 3.
    QTest::newRow("par beyond 16 bits")
        << "4 40000" << kPars << kTwoPutts << true << totals << score::kInvalidData << "R" << "";
    QTest::newRow("strokes beyond 16 bits")
        << kPars << "4 9e9" << kTwoPutts << true << totals << score::kInvalidData << "R" << "";
    QTest::newRow("putts beyond 16 bits")
        << kPars << kPars << "2 2 -40000" << true << totals << score::kInvalidData << "RR" << "";
}

void TestCalculation::calculate()
{
    QFETCH(QString, pars);
    QFETCH(QString, strokes);
    QFETCH(QString, putts);
    QFETCH(bool, fullRound);
    QFETCH(QString, halfTotals);
    QFETCH(QString, refusal);
    QFETCH(QString, colors);
    QFETCH(QString, stats);

    CalcInput in;
    in.pars = holes(pars);
    in.strokes = holes(strokes);
    in.putts = holes(putts);
    in.fullRound = fullRound;
    // The four half totals follow the column's order: strokes out, strokes in, par out, par in.
    const auto t = holes(halfTotals);
    in.strokesOut = t[0];
    in.strokesIn = t[1];
    in.parOut = t[2];
    in.parIn = t[3];

    const CalcResult r = score::calculate(in);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(colorLetters(r.colors), colors);
    QStringList shown;
    // Statistics are shown only without a refusal, so refused rows compare an empty join with "".
    if (r.refusal.isEmpty())
        shown << r.parOnCount << r.parOnRate << r.puttAverage << QList<QString>(r.classCounts.begin(), r.classCounts.end());
    QCOMPARE(shown.join(QLatin1Char(' ')), stats);
}

QTEST_APPLESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
