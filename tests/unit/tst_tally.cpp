#include "analysis/tally.h"
#include "common/numeric.h"

#include <QTest>

using analysis::Block;
using analysis::RoundRow;
using analysis::Tally;

namespace {

// "gcode|mcode|gross|putts|eagle,birdie,par,bogey,double,triple"
RoundRow row(const QString& text)
{
    const QStringList f = text.split(u'|');
    RoundRow r;
    r.gcode = f.value(0);
    r.mcode = f.value(1);
    r.gross = f.value(2);
    r.putts = f.value(3);
    const QStringList holes = f.value(4).split(u',');
    for (int k = 0; k < analysis::HoleKinds; ++k)
        r.holes[k] = holes.value(k);
    return r;
}

// "average best worst / average fewest most / six hole counts", as the screen shows them.
QString shown(const Block& b)
{
    QStringList holes;
    for (qint64 h : b.holes)
        holes << QString::number(h);
    return QStringLiteral("%1 %2 %3 / %4 %5 %6 / %7")
        .arg(num::format2(b.gross.average())).arg(b.gross.least).arg(b.gross.most)
        .arg(num::format2(b.putts.average())).arg(b.putts.least).arg(b.putts.most)
        .arg(holes.join(u' '));
}

} // namespace

class TestTally : public QObject {
    Q_OBJECT

private slots:
    void tally_data();
    void tally();
    void wideCounts();
};

void TestTally::tally_data()
{
    QTest::addColumn<QString>("gcode");
    QTest::addColumn<QString>("mcode");
    QTest::addColumn<bool>("needPutts");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("rowsRead");
    QTest::addColumn<qint64>("rounds");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("all");

    const QString zero = "0.00 0 0 / 0.00 0 0 / 0 0 0 0 0 0";

    QTest::newRow("three rounds: divided by 3, not 5")
        << "**" << "**" << true
        << QStringList{"01|A1|90|30|0,1,9,6,2,0", "02|B2|85|28|0,2,10,5,1,0", "01|A1|95|33|0,0,8,7,2,1"}
        << qint64(3) << qint64(3)
        << "90.00 85 95 / 30.33 28 33 / 0 3 27 18 5 1" << "90.00 85 95 / 30.33 28 33 / 0 3 27 18 5 1";

    QTest::newRow("seven rounds: the latest five are the first five rows")
        << "01" << "A1" << true
        << QStringList{"01|A1|101|30|1,0,0,0,0,0", "01|A1|90|31|1,0,0,0,0,0", "01|A1|80|32|1,0,0,0,0,0",
                       "01|A1|70|33|1,0,0,0,0,0", "01|A1|60|34|1,0,0,0,0,0", "01|A1|50|35|0,1,0,0,0,0",
                       "01|A1|40|36|0,1,0,0,0,0"}
        << qint64(7) << qint64(7)
        << "80.20 60 101 / 32.00 30 34 / 5 0 0 0 0 0" << "70.14 40 101 / 33.00 30 36 / 5 2 0 0 0 0";

    QTest::newRow("other courses and members are read, not counted")
        << "01" << "A1" << true
        << QStringList{"02|A1|70|25|", "01|B2|71|26|", "|A1|72|27|", "01||73|28|", "01|A1|90|30|", "01|a1|74|29|"}
        << qint64(6) << qint64(1)
        << "90.00 90 90 / 30.00 30 30 / 0 0 0 0 0 0" << "90.00 90 90 / 30.00 30 30 / 0 0 0 0 0 0";

    QTest::newRow("empty putts leave the round out, not the latest five's place")
        << "**" << "**" << true
        << QStringList{"01|A1|88||0,5,5,5,0,0", "01|A1|90|30|", "01|A1|92|31|", "01|A1|94|32|",
                       "01|A1|96|33|", "01|A1|98|34|"}
        << qint64(6) << qint64(5)
        << "94.00 90 98 / 32.00 30 34 / 0 0 0 0 0 0" << "94.00 90 98 / 32.00 30 34 / 0 0 0 0 0 0";

    QTest::newRow("gross or putts not numeric or beyond 16 bits")
        << "**" << "**" << true
        << QStringList{"01|A1||30|", "01|A1|abc|30|", "01|A1|9e9|30|", "01|A1|90|9e9|", "01|A1|32768|30|",
                       "01|A1|90|x|"}
        << qint64(6) << qint64(0) << zero << zero;

    QTest::newRow("whole-number values: halves to even, separators, blanks")
        << "**" << "**" << true
        << QStringList{"01|A1|86.5|30.5|1.5,2.5,x,9e9,,0", "01|A1| 1,001 |31|0,0,0,0,0,32767"}
        << qint64(2) << qint64(2)
        << "543.50 86 1001 / 30.50 30 31 / 2 2 0 0 0 32767" << "543.50 86 1001 / 30.50 30 31 / 2 2 0 0 0 32767";

    QTest::newRow("no matching round: every figure 0")
        << "99" << "**" << true << QStringList{"01|A1|90|30|1,1,1,1,1,1"}
        << qint64(1) << qint64(0) << zero << zero;

    QTest::newRow("no rows at all")
        << "**" << "**" << true << QStringList{} << qint64(0) << qint64(0) << zero << zero;

    QTest::newRow("history: the gross alone decides")
        << "**" << "A1" << false
        << QStringList{"01|A1|100||", "02|A1|||", "03|A1|abc|30|", "01|A1|96|x|", "01|A1|92|31|"}
        << qint64(5) << qint64(3)
        << "96.00 92 100 / 0.00 0 0 / 0 0 0 0 0 0" << "96.00 92 100 / 0.00 0 0 / 0 0 0 0 0 0";
}

void TestTally::tally()
{
    QFETCH(QString, gcode);
    QFETCH(QString, mcode);
    QFETCH(bool, needPutts);
    QFETCH(QStringList, rows);

    Tally t(gcode, mcode, needPutts);
    for (const QString& r : rows)
        t.add(row(r));
    QTEST(t.rowsRead, "rowsRead");
    QTEST(t.rounds, "rounds");
    QTEST(shown(t.latest), "latest");
    QTEST(shown(t.all), "all");
}

// Counts and sums go far beyond 16 and 32 bits without a fault.
void TestTally::wideCounts()
{
    Tally t(analysis::kEveryCode, analysis::kEveryCode);
    const RoundRow counted = row("01|A1|30000|32000|30000,30000,30000,30000,30000,30000");
    const RoundRow other = row("01|A1|90||");
    const qint64 n = 70000;
    for (qint64 i = 0; i < n; ++i) {
        t.add(counted);
        t.add(other);
    }
    QCOMPARE(t.rowsRead, 2 * n);
    QCOMPARE(t.rounds, n);
    QCOMPARE(t.all.gross.sum, 30000 * n);
    QCOMPARE(t.all.putts.sum, 32000 * n);
    QCOMPARE(t.all.holes[analysis::TripleBogey], 30000 * n);
    QCOMPARE(num::format2(t.all.gross.average()), QStringLiteral("30000.00"));
    QCOMPARE(t.latest.gross.count, qint64(5));
    QCOMPARE(t.latest.holes[analysis::Eagle], qint64(150000));
}

QTEST_APPLESS_MAIN(TestTally)
#include "tst_tally.moc"
