/*
 * Checks applyDateRule, which expands a typed date entry by its length against a given today and
 * returns a kind, the resulting text and a weekday. Each row of the data table runs through rule()
 * once. The empty entry has its own test because it yields a third kind with nothing filled in.
 */
#include "common/daterule.h"

#include <QTest>

class TestDateRule : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void emptyEntryChangesNothing();
};

namespace {
// Today is fixed so expansions don't depend on the clock: a two-digit "15" becomes 2001-06-15.
const QDate kToday(2001, 6, 20);
// The kinds are kept as int to fit the int data column; rule() casts the result's kind the same
// way before comparing.
const int kAccepted = DateResult::Accepted;
const int kRejected = DateResult::Rejected;
} // namespace

void TestDateRule::rule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("weekday");

    // Expansion by length.
    QTest::newRow("day only") << "15" << kToday << kAccepted << "2001-06-15" << "金";
    QTest::newRow("month and day") << "0503" << kToday << kAccepted << "2001-05-03" << "木";
    QTest::newRow("yymmdd last century") << "991231" << kToday << kAccepted << "1999-12-31" << "金";
    // Six digits take the century from the two-digit year: 80 maps to 2080 and 81 to 1981.
    QTest::newRow("yymmdd 80 is this century") << "800101" << kToday << kAccepted << "2080-01-01" << "月";
    QTest::newRow("yymmdd 81 is last century") << "810101" << kToday << kAccepted << "1981-01-01" << "木";
    QTest::newRow("yyyymmdd") << "20991231" << kToday << kAccepted << "2099-12-31" << "木";
    QTest::newRow("earliest year") << "19010101" << kToday << kAccepted << "1901-01-01" << "火";
    // Ten characters are returned unchanged, separators included, and only checked.
    QTest::newRow("ten kept as typed") << "2001/05/03" << kToday << kAccepted << "2001/05/03" << "木";

    // This year follows today's two-digit year: 98 and 99 are 19yy.
    QTest::newRow("day in 97") << "15" << QDate(1997, 3, 10) << kAccepted << "2097-03-15" << "金";
    QTest::newRow("day in 98") << "15" << QDate(1998, 3, 10) << kAccepted << "1998-03-15" << "日";
    QTest::newRow("month and day in 97") << "0101" << QDate(1997, 3, 10) << kAccepted << "2097-01-01" << "火";
    QTest::newRow("month and day in 98") << "0101" << QDate(1998, 3, 10) << kAccepted << "1998-01-01" << "木";
    QTest::newRow("day in 2098") << "15" << QDate(2098, 3, 10) << kAccepted << "1998-03-15" << "日";

    // A day past the month's end counts on into the next month.
    QTest::newRow("february 30") << "0230" << kToday << kAccepted << "2001-02-30" << "金"; // March 2
    QTest::newRow("february 30 leap year") << "0230" << QDate(2004, 1, 5) << kAccepted << "2004-02-30" << "月"; // March 1
    QTest::newRow("april 31") << "0431" << kToday << kAccepted << "2001-04-31" << "火"; // May 1

    // Refused after expansion: the field keeps the expanded text.
    QTest::newRow("year 1900") << "19000101" << kToday << kRejected << "1900-01-01" << "";
    QTest::newRow("year 2100") << "21000101" << kToday << kRejected << "2100-01-01" << "";
    QTest::newRow("month 13 day 32") << "1332" << kToday << kRejected << "2001-13-32" << "";
    QTest::newRow("month 00") << "0015" << kToday << kRejected << "2001-00-15" << "";
    QTest::newRow("day 00") << "00" << kToday << kRejected << "2001-06-00" << "";
    QTest::newRow("letters as day") << "ab" << kToday << kRejected << "2001-06-ab" << "";
    // Full-width digits are not taken as digits.
    QTest::newRow("full-width day") << "１５" << kToday << kRejected << "2001-06-１５" << "";
    QTest::newRow("letter in year") << "19a5-01-01" << kToday << kRejected << "19a5-01-01" << "";
    QTest::newRow("letter in month") << "2001-0a-01" << kToday << kRejected << "2001-0a-01" << "";
    QTest::newRow("letter in day") << "2001-01-0a" << kToday << kRejected << "2001-01-0a" << "";
    QTest::newRow("blank in month") << "2001-1 -01" << kToday << kRejected << "2001-1 -01" << "";

    // Refused before expansion: the entry stays as typed.
    QTest::newRow("letter in two-digit year") << "8a0101" << kToday << kRejected << "8a0101" << "";
    // Only lengths 2, 4, 6, 8 and 10 expand or pass; any other length is rejected as typed.
    QTest::newRow("length 1") << "1" << kToday << kRejected << "1" << "";
    QTest::newRow("length 3") << "123" << kToday << kRejected << "123" << "";
    QTest::newRow("length 5") << "12345" << kToday << kRejected << "12345" << "";
    QTest::newRow("length 7") << "1234567" << kToday << kRejected << "1234567" << "";
    QTest::newRow("length 9") << "123456789" << kToday << kRejected << "123456789" << "";
    QTest::newRow("length 11") << "2001-05-031" << kToday << kRejected << "2001-05-031" << "";
}

void TestDateRule::rule()
{
    QFETCH(QString, entry);
    QFETCH(QDate, today);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, weekday);

    const DateResult result = applyDateRule(entry, today);
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.text, text);
    QCOMPARE(result.weekday, weekday);
}

// An empty entry yields the Empty kind with no text and no weekday, distinct from Rejected.
void TestDateRule::emptyEntryChangesNothing()
{
    const DateResult result = applyDateRule(QString(), kToday);
    QCOMPARE(result.kind, DateResult::Empty);
    QVERIFY(result.text.isEmpty());
    QVERIFY(result.weekday.isEmpty());
}

// No application object is created; the rule needs none.
QTEST_APPLESS_MAIN(TestDateRule)
#include "tst_daterule.moc"
