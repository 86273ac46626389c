// The season ranking's point list and points by rank, and the calendar day a
// stored date stands for (the score trend's chart).
#include "compe/standings.h"
#include "data/calendar.h"

#include <QTest>

class TestStandings : public QObject {
    Q_OBJECT
private slots:
    void pointList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");   // the values joined by '|'; "refused"
        QTest::newRow("the default") << QStringLiteral("10,8,6,5,4,3,2,1") << QStringLiteral("10|8|6|5|4|3|2|1");
        QTest::newRow("one value") << QStringLiteral("3") << QStringLiteral("3");
        QTest::newRow("blanks around") << QStringLiteral(" 10 , 8") << QStringLiteral("10|8");
        QTest::newRow("decimals") << QStringLiteral("2.5,1") << QStringLiteral("2.5|1");
        // One bad place refuses the whole list, not just that value. A bad place is an empty
        // place, a trailing comma, a word, full-width digits or a Japanese comma.
        QTest::newRow("empty") << QString() << QStringLiteral("refused");
        QTest::newRow("empty place") << QStringLiteral("10,,8") << QStringLiteral("refused");
        QTest::newRow("trailing comma") << QStringLiteral("10,8,") << QStringLiteral("refused");
        QTest::newRow("a word") << QStringLiteral("10,eight") << QStringLiteral("refused");
        QTest::newRow("full-width digits") << QStringLiteral("１０,８") << QStringLiteral("refused");
        QTest::newRow("Japanese comma") << QStringLiteral("10、8") << QStringLiteral("refused");
        // A season's sum of such values stays exact; beyond, the sum would overflow.
        QTest::newRow("large") << QStringLiteral("1000000000,1") << QStringLiteral("1e+09|1");
        // Values too large to sum are refused on either sign.
        QTest::newRow("too large") << QStringLiteral("9999999999999999999,1") << QStringLiteral("refused");
        QTest::newRow("too small") << QStringLiteral("10,-9999999999999999999") << QStringLiteral("refused");
    }
    void pointList()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        // A refused list comes back as an empty optional. The values are joined with '|' so one
        // string compares the whole list. QString::number prints 1000000000 as 1e+09.
        const auto points = compe::parsePoints(typed);
        QStringList values;
        if (points)
            for (double p : *points)
                values << QString::number(p);
        QCOMPARE(points ? values.join(u'|') : QStringLiteral("refused"), read);
    }

    void pointsByRank_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<double>("points");
        // With the list {10, 8, 6, 1}, rank n takes the n-th value, so rank 3 gets 6. A rank past
        // the list gets the last value, 1. So does any rank that is not a positive whole number:
        // empty, 1.5, 0, -1, text or 1e300.
        QTest::newRow("first") << QStringLiteral("1") << 10.0;
        QTest::newRow("third") << QStringLiteral("3") << 6.0;
        QTest::newRow("last in the list") << QStringLiteral("4") << 1.0;
        QTest::newRow("below the list") << QStringLiteral("40") << 1.0;
        // A leading zero is read as the number, so 02 is rank 2 and gets 8.
        QTest::newRow("leading zero") << QStringLiteral("02") << 8.0;
        QTest::newRow("empty") << QString() << 1.0;
        QTest::newRow("a half") << QStringLiteral("1.5") << 1.0;
        QTest::newRow("zero") << QStringLiteral("0") << 1.0;
        QTest::newRow("negative") << QStringLiteral("-1") << 1.0;
        QTest::newRow("text") << QStringLiteral("失格") << 1.0;
        QTest::newRow("huge") << QStringLiteral("1e300") << 1.0;
    }
    void pointsByRank()
    {
        QFETCH(QString, rank);
        QFETCH(double, points);
        QCOMPARE(compe::pointsForRank({10, 8, 6, 1}, rank), points);
    }

    void calendarDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("day");
        QTest::newRow("dashes") << QStringLiteral("2026-04-05") << QDate(2026, 4, 5);
        QTest::newRow("slashes") << QStringLiteral("2026/04/12") << QDate(2026, 4, 12);
        // An out-of-range day rolls into the next month: the thirtieth of a 28-day February
        // becomes the second of March. Month 13, day 0, letters, one-digit parts or an empty text
        // give a null QDate.
        QTest::newRow("past the month's end") << QStringLiteral("2026-02-30") << QDate(2026, 3, 2);
        QTest::newRow("no month") << QStringLiteral("2026-13-01") << QDate();
        QTest::newRow("day zero") << QStringLiteral("2026-05-00") << QDate();
        QTest::newRow("letters") << QStringLiteral("abcd-01-01") << QDate();
        QTest::newRow("short") << QStringLiteral("2026-5-3") << QDate();
        QTest::newRow("empty") << QString() << QDate();
    }
    void calendarDate()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, day);
        // Two null QDates compare equal, so the rejected rows pass only when calendarDate returns
        // a null date.
        QCOMPARE(db::calendarDate(stored), day);
    }
};

QTEST_GUILESS_MAIN(TestStandings)
#include "tst_standings.moc"
