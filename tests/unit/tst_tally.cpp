/*
 * Tests the round tally against a temporary database filled from kRounds. initTestCase creates the
 * file and inserts each text row into T31_SCORE. Each tally row then counts the stored rounds and
 * runs tallyRounds with a golf-course code, a member code (the rows use "**" for every code) and
 * whether putts are needed. It compares how many rounds were counted and the latest and overall
 * blocks as shown() writes them. wideCounts feeds Tally::add directly, with no database, to check
 * sums and counts far past 32 bits. The file and connection are members, so every tally row reads
 * the same data.
 */
#include "analysis/tally.h"
#include "analysis/rounds.h"
#include "common/numeric.h"
#include "data/database.h"

#include <QTemporaryDir>
#include <QTest>

using analysis::Block;
using analysis::Tally;

namespace {

// Stored rounds with what a tally must get right: dates written with "/" or
// "-" (and one without a date), rounds of the same day told apart by their
// management number, half rounds, gross and putts empty, not numeric,
// beyond 16 bits or with decimals, codes that differ only in case or carry a
// quote. "seq|date|mcode|gcode|round|gross|putts|eagle,birdie,par,bogey,double,triple";
// "~" stores NULL.
const char* const kRounds[] = {
    "000001|2024/05/03|A1|01|1|90|30|0,1,9,6,2,0",
    "000002|2024-05-03|A1|01|1|88|31|1,0,0,0,0,0",
    "000003|2024-05-10|A1|02|2|45|15|0,0,5,4,0,0",
    "000004|2024/05/11|A1|01|1||30|0,0,9,9,0,0",
    "000005|2024/04/30|B2|01|1|86.5|30.5|1.5,2.5,x,9e9,,0",
    "000006|2023-12-31|A1|01|1|abc|30|1,1,1,1,1,1",
    "000007|2023/12-30|A1|01|1|93|33|0,2,8,6,2,0",
    "000008|2025-01-01|A1|01|1|9e9|30|0,0,0,0,0,0",
    "000009|2022-01-01|A1|01|1| 1,001 |31|0,0,0,0,0,32767",
    "000010|2022-02-02|A1|01|1|100||0,0,3,9,5,1",
    "000011|2021-06-06|A'|01|1|95|33|0,0,6,8,3,1",
    "000012|2021-06-07|a1|01|1|70|25|2,3,10,3,0,0",
    "000013|~|A1|01|1|80|28|0,1,11,5,1,0",
    "000014|2024-05-20|A1|01|1|32768|30|0,0,0,0,0,0",
    "000015|2020-01-01|A1|01|2|44|14|0,1,7,1,0,0",
    "000016|2019-03-03|A1|01|1|99|29|0,0,4,9,4,1",
    "000017|2024/5/3|A1|01|1|91|32|0,1,8,7,2,0",
    "000018|2024-06-01|A1|01|1|~|30|0,0,0,0,0,0",
    "000019|2018-08-08|A1|03|1|-5|x|0,0,0,0,0,0",
};

// "average best worst / average fewest most / six hole counts", as the screens show them.
QString shown(const Block& b)
{
    // Writes a block the way the expected strings are written: averages with two decimals through
    // num::format2, least and most as whole numbers, then the six hole counts separated by blanks.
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
    void initTestCase();
    void tally_data();
    void tally();
    void wideCounts();

private:
    QTemporaryDir dir;
    db::Connection conn;
};

void TestTally::initTestCase()
{
    QString error;
    // createDatabaseFile makes a fresh file inside the temporary directory, which goes away with
    // dir.
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QVERIFY2(db::createDatabaseFile(path, &error) && conn.open(path, &error), qPrintable(error));
    for (const char* text : kRounds) {
        // Fields 0 to 6 go to the seven named columns as text, with "~" turned into a NULL
        // QVariant. Field 7 is split at commas into the six hole counts. These are stored as text
        // even when empty or not numeric, and "~" is not looked for there.
        const QStringList f = QString::fromUtf8(text).split(u'|');
        const QStringList holes = f.at(7).split(u',');
        db::Values v;
        const char* columns[] = {"SC_SEQ", "SC_DATE", "SC_MCODE", "SC_GCODE", "SC_ROUND", "SC_SG", "SC_TG"};
        for (int i = 0; i < 7; ++i)
            v.append({QString::fromLatin1(columns[i]), f.at(i) == QLatin1String("~") ? QVariant() : QVariant(f.at(i))});
        const char* counts[] = {"SC_EAGLE", "SC_BIRDIE", "SC_PAR", "SC_BOGEY", "SC_DOUBLE", "SC_TRIPLE"};
        for (int k = 0; k < 6; ++k)
            v.append({QString::fromLatin1(counts[k]), holes.at(k)});
        QVERIFY2(conn.insert(QStringLiteral("T31_SCORE"), v, &error), qPrintable(error));
    }
}

void TestTally::tally_data()
{
    QTest::addColumn<QString>("gcode");
    QTest::addColumn<QString>("mcode");
    QTest::addColumn<bool>("needPutts");
    QTest::addColumn<QString>("counts");   // "every stored round / rounds counted"
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("all");

    // Rows 000004, 000006, 000008, 000010, 000014, 000018 and 000019 are left out of the 19,
    // leaving 12. They have an empty, NULL, non-numeric or too-large gross, or no usable putts.
    // The expected numbers read 86.5 as 86, 1.5 and 2.5 as 2, and x or 9e9 as 0. So the latest
    // five (000003, 000001, 000002, 000017, 000005) average 400/5 = 80.00.
    QTest::newRow("every round") << "**" << "**" << true
        << "19 / 12"
        << "80.00 45 91 / 27.60 15 32 / 3 4 22 17 4 0"
        << "156.83 44 1001 / 27.58 14 33 / 5 11 68 49 14 32769";
    QTest::newRow("one golf course") << "01" << "**" << true
        << "19 / 11"
        << "89.60 86 93 / 31.20 30 33 / 3 6 25 19 6 0"
        << "167.00 44 1001 / 28.73 14 33 / 5 11 63 45 14 32769";
    // Member A1 drops 000005 (B2), 000011 (A') and 000012 (a1) from the 12, leaving 9, so codes
    // are told apart by case.
    QTest::newRow("one member") << "**" << "A1" << true
        << "19 / 9"
        << "81.40 45 93 / 28.20 15 33 / 1 4 30 23 6 0"
        << "181.22 44 1001 / 27.00 14 33 / 1 6 52 38 11 32768";
    // The latest five are 000001, 000002, 000017, 000007 and 000009: (90+88+91+93+1001)/5 =
    // 272.60. The mixed date 2023/12-30 still sorts before the 2024 rounds, and the NULL-dated
    // round is not among them.
    QTest::newRow("one member on one golf course") << "01" << "A1" << true
        << "19 / 8"
        << "272.60 88 1001 / 31.40 30 33 / 1 4 25 19 6 32767"
        << "198.25 44 1001 / 28.50 14 33 / 1 6 47 34 11 32768";
    QTest::newRow("half rounds only") << "02" << "A1" << true
        << "19 / 1"
        << "45.00 45 45 / 15.00 15 15 / 0 0 5 4 0 0"
        << "45.00 45 45 / 15.00 15 15 / 0 0 5 4 0 0";
    QTest::newRow("a code with a quote") << "**" << "A'" << true
        << "19 / 1"
        << "95.00 95 95 / 33.00 33 33 / 0 0 6 8 3 1"
        << "95.00 95 95 / 33.00 33 33 / 0 0 6 8 3 1";
    QTest::newRow("no such golf course") << "99" << "**" << true
        << "19 / 0"
        << "0.00 0 0 / 0.00 0 0 / 0 0 0 0 0 0"
        << "0.00 0 0 / 0.00 0 0 / 0 0 0 0 0 0";
    // Without putts, 000010 (no putts) and 000019 (putts x, gross -5) join the nine A1 rounds.
    // That gives 11 rounds and a least gross of -5, while putts show as zeros.
    QTest::newRow("history: the gross alone decides") << "**" << "A1" << false
        << "19 / 11"
        << "81.40 45 93 / 0.00 0 0 / 1 4 30 23 6 0"
        << "156.91 -5 1001 / 0.00 0 0 / 1 6 55 47 16 32769";
}

void TestTally::tally()
{
    QFETCH(QString, gcode);
    QFETCH(QString, mcode);
    QFETCH(bool, needPutts);
    QFETCH(QString, counts);
    QFETCH(QString, latest);
    QFETCH(QString, all);

    Tally t(needPutts);
    QString error;
    // countRounds counts every stored row, 19, whatever the filter. Only tallyRounds applies the
    // codes.
    const auto total = analysis::countRounds(conn, &error);
    QVERIFY2(total && analysis::tallyRounds(conn, gcode, mcode, t, &error), qPrintable(error));
    QCOMPARE(QStringLiteral("%1 / %2").arg(*total).arg(t.rounds), counts);
    QCOMPARE(shown(t.latest()), latest);
    QCOMPARE(shown(t.all), all);
}

// Counts and sums go far beyond 16 and 32 bits without a fault.
void TestTally::wideCounts()
{
    // Each pass adds one counted round and one without putts under the same place; only the first
    // is counted. 70000 rounds give a putts sum of 2,240,000,000, past a signed 32-bit int.
    Tally t;
    analysis::RoundValues counted;
    counted.gross = 30000;
    counted.putts = 32000;
    counted.holes.fill(30000);
    analysis::RoundValues noPutts;
    noPutts.gross = 90;
    const qint64 n = 70000;
    for (qint64 i = 0; i < n; ++i) {
        analysis::Place place;
        place.hasDay = true;
        place.day = "20240101";
        place.numberIsText = false;
        place.number = double(i);
        t.add(place, counted);
        t.add(place, noPutts);
    }
    QCOMPARE(t.rounds, n);
    QCOMPARE(t.all.gross.sum, 30000 * n);
    QCOMPARE(t.all.putts.sum, 32000 * n);
    QCOMPARE(t.all.holes[analysis::TripleBogey], 30000 * n);
    QCOMPARE(num::format2(t.all.gross.average()), QStringLiteral("30000.00"));
    // The latest block keeps five counted rounds, so its eagles are 5 × 30000 = 150000.
    QCOMPARE(t.latest().gross.count, qint64(5));
    QCOMPARE(t.latest().holes[analysis::Eagle], qint64(150000));
}

QTEST_APPLESS_MAIN(TestTally)
#include "tst_tally.moc"
