/*
 * Checks applySeqRule row by row: each row gives the typed entry, whether the table has records
 * and its greatest key, and the expected text, look-up flag and exhausted flag. rule() turns the
 * two table columns into an optional greatest key and compares the three fields of the returned
 * SeqResult.
 */
#include "common/seqrule.h"

#include <QTest>

class TestSeqRule : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

void TestSeqRule::rule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("tableHasRecords");
    QTest::addColumn<QString>("greatestKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lookUp");
    QTest::addColumn<bool>("exhausted");

    QTest::newRow("one digit") << "7" << false << "" << "0007" << true << false;
    QTest::newRow("two digits") << "12" << true << "0040" << "0012" << true << false;
    QTest::newRow("already padded") << "0012" << true << "0040" << "0012" << true << false;
    // The entry 9999 asks for the next key. With no records it starts at 0001. Otherwise it is the
    // greatest key plus one, padded to four digits, so 0012 gives 0013 and 0999 gives 1000.
    QTest::newRow("next on empty table") << "9999" << false << "" << "0001" << true << false;
    QTest::newRow("next after 0012") << "9999" << true << "0012" << "0013" << true << false;
    QTest::newRow("next after 0999") << "9999" << true << "0999" << "1000" << true << false;
    QTest::newRow("next after 9998") << "9999" << true << "9998" << "9999" << true << false;
    // When no four-digit key is left, as after 9999 or a five-digit key such as 12345, the text
    // stays 9999. Look-up is off and exhausted is set.
    QTest::newRow("none after 9999") << "9999" << true << "9999" << "9999" << false << true;
    QTest::newRow("none after a longer key") << "9999" << true << "12345" << "9999" << false << true;
    // A greatest key that is not a number gives 0001, as an empty table does.
    QTest::newRow("next after a key that is no number") << "9999" << true << "abcd" << "0001" << true << false;
    // Empty or non-digit entries come back unchanged, with neither look-up nor exhausted set.
    QTest::newRow("empty") << "" << true << "0012" << "" << false << false;
    QTest::newRow("not numeric") << "ab" << true << "0012" << "ab" << false << false;
    // Numbers that are not plain digits never become keys.
    QTest::newRow("exponent") << "9e9" << true << "0012" << "9e9" << false << false;
    QTest::newRow("decimal") << "1.5" << true << "0012" << "1.5" << false << false;
    QTest::newRow("sign") << "-1" << true << "0012" << "-1" << false << false;
    QTest::newRow("blank") << " 12" << true << "0012" << " 12" << false << false;
}

void TestSeqRule::rule()
{
    QFETCH(QString, entry);
    QFETCH(bool, tableHasRecords);
    QFETCH(QString, greatestKey);
    QFETCH(QString, text);
    QFETCH(bool, lookUp);
    QFETCH(bool, exhausted);

    // A table with no records reaches the rule as nullopt, never as that row's empty greatestKey.
    const auto greatest = tableHasRecords ? std::optional<QString>(greatestKey) : std::nullopt;
    const SeqResult result = applySeqRule(entry, greatest);
    QCOMPARE(result.text, text);
    QCOMPARE(result.lookUp, lookUp);
    QCOMPARE(result.exhausted, exhausted);
}

QTEST_APPLESS_MAIN(TestSeqRule)
#include "tst_seqrule.moc"
