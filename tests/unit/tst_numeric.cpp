/*
 * Table-driven QTest checks for the num helpers that read text as a double, a 16-bit or a 64-bit
 * whole number, and show a double through a digit pattern. Each _data slot declares columns and
 * adds named rows, and QTest then runs the matching slot once per row, fetching the columns by
 * name. initTestCase runs before every other slot and fixes a German default locale. The last pair
 * feeds formatAmount output back through amountOf.
 */
#include "common/numeric.h"

#include <QLocale>
#include <QTest>

#include <cmath>

class TestNumeric : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reading_data();
    void reading();
    void wholeNumber_data();
    void wholeNumber();
    void wideWholeNumber_data();
    void wideWholeNumber();
    void patterns_data();
    void patterns();
    void nothingToShow_data();
    void nothingToShow();
    void shownAmountReadsBack_data();
    void shownAmountReadsBack();
};

// German groups with a point and marks decimals with a comma, the reverse of every row below, so a
// passing run shows the helpers do not follow the default locale.
void TestNumeric::initTestCase()
{
    // Digits, separators and the point must not follow the machine's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Accepted rows come first, then refused ones; a comma is taken only between two digits before any
// point, and blanks or tabs only at either end.
void TestNumeric::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");

    QTest::newRow("plain") << "42" << true << 42.0;
    QTest::newRow("thousands") << "1,000" << true << 1000.0;
    QTest::newRow("thousands and decimals") << "1,500.25" << true << 1500.25;
    // The comma is not checked against groups of three, so "1,5" reads as fifteen, not one and a
    // half.
    QTest::newRow("loose grouping") << "1,5" << true << 15.0;
    QTest::newRow("blanks and sign") << " -3 " << true << -3.0;
    QTest::newRow("tabs") << "\t12\t" << true << 12.0;
    QTest::newRow("plus") << "+7" << true << 7.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("negative leading point") << "-.5" << true << -0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("exponent") << "9e9" << true << 9e9;
    QTest::newRow("signed exponent") << "1E+3" << true << 1000.0;
    QTest::newRow("negative exponent") << "25e-1" << true << 2.5;
    QTest::newRow("half") << "12.5" << true << 12.5;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("trailing letter") << "1a" << false << 0.0;
    QTest::newRow("double sign") << "--1" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
    QTest::newRow("leading separator") << ",1" << false << 0.0;
    QTest::newRow("trailing separator") << "1," << false << 0.0;
    QTest::newRow("doubled separator") << "1,,0" << false << 0.0;
    QTest::newRow("separator after point") << "1.0,0" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent without mantissa") << "e5" << false << 0.0;
    QTest::newRow("beyond double") << "1e999" << false << 0.0;
    // Only ASCII digits and blanks count: full-width digits and the ideographic space are refused.
    QTest::newRow("full-width digits") << "１２" << false << 0.0;
    QTest::newRow("full-width space") << "\u30001" << false << 0.0;
}

void TestNumeric::reading()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);

    QCOMPARE(num::isNumeric(text), numeric);
    const auto read = num::toDouble(text);
    QCOMPARE(read.has_value(), numeric);
    if (numeric)
        QCOMPARE(*read, value);
}

// toInt16 rounds half to even, so 12.5 gives 12 and 13.5 gives 14, and it checks the range
// -32768..32767 on the rounded value.
void TestNumeric::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("value");

    QTest::newRow("half down to even") << "12.5" << true << 12;
    QTest::newRow("half up to even") << "13.5" << true << 14;
    QTest::newRow("negative half") << "-2.5" << true << -2;
    QTest::newRow("negative half up") << "-3.5" << true << -4;
    QTest::newRow("zero half") << "0.5" << true << 0;
    QTest::newRow("above half") << "12.51" << true << 13;
    QTest::newRow("below half") << "13.49" << true << 13;
    QTest::newRow("thousands") << "1,000" << true << 1000;
    QTest::newRow("blanks and sign") << " -3 " << true << -3;
    QTest::newRow("largest") << "32767" << true << 32767;
    QTest::newRow("smallest") << "-32768" << true << -32768;
    // -32768.5 lies below the range, but half to even rounds it to -32768, which fits.
    QTest::newRow("rounds down into range") << "-32768.5" << true << -32768;
    QTest::newRow("one above") << "32768" << false << 0;
    QTest::newRow("one below") << "-32769" << false << 0;
    // 32767.5 rounds to the even 32768, one past the top, so it is refused.
    QTest::newRow("rounds up out of range") << "32767.5" << false << 0;
    QTest::newRow("far out") << "9e9" << false << 0;
    QTest::newRow("not numeric") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestNumeric::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(int, value);

    const auto read = num::toInt16(text);
    QCOMPARE(read.has_value(), fits);
    if (fits)
        QCOMPARE(int(*read), value);
}

// toInt64 keeps the same half-to-even rounding; 1e19 is refused because it exceeds the largest
// qint64, about 9.22e18.
void TestNumeric::wideWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("value");

    QTest::newRow("beyond 16 bits") << "9e9" << true << Q_INT64_C(9000000000);
    QTest::newRow("half to even") << "2.5" << true << Q_INT64_C(2);
    QTest::newRow("negative half") << "-2,000,001.5" << true << Q_INT64_C(-2000002);
    QTest::newRow("beyond 64 bits") << "1e19" << false << Q_INT64_C(0);
    QTest::newRow("not numeric") << "x" << false << Q_INT64_C(0);
}

void TestNumeric::wideWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(qint64, value);

    const auto read = num::toInt64(text);
    QCOMPARE(read.has_value(), fits);
    if (fits)
        QCOMPARE(*read, value);
}

// In a pattern 0 forces a digit, # allows one, a comma asks for groups of three and the digits
// after the point fix the decimals; the pattern does not limit the width, as 12,345,678 shows.
void TestNumeric::patterns_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");

    QTest::newRow("amount") << 3000.0 << "###,##0" << "3,000";
    QTest::newRow("amount zero") << 0.0 << "###,##0" << "0";
    QTest::newRow("amount small") << 999.0 << "###,##0" << "999";
    QTest::newRow("amount rounds up") << 1234.6 << "###,##0" << "1,235";
    // Unlike toInt16, the patterns round half away from zero: 2.5 gives 3 and -2.5 gives -3, while
    // -0.4 shows a plain 0.
    QTest::newRow("amount half away from zero") << 2.5 << "###,##0" << "3";
    QTest::newRow("amount carry into a group") << 999.5 << "###,##0" << "1,000";
    QTest::newRow("amount negative") << -1234.0 << "###,##0" << "-1,234";
    QTest::newRow("amount negative half") << -2.5 << "###,##0" << "-3";
    QTest::newRow("amount rounds to zero") << -0.4 << "###,##0" << "0";
    QTest::newRow("amount beyond the pattern") << 12345678.0 << "###,##0" << "12,345,678";
    QTest::newRow("price") << 1234567.0 << "#,###,##0" << "1,234,567";
    QTest::newRow("price small") << 500.0 << "#,###,##0" << "500";

    QTest::newRow("average") << 87.6 << "##0.00" << "87.60";
    QTest::newRow("rate") << 55.5556 << "##0.00" << "55.56";
    QTest::newRow("rate zero") << 0.0 << "##0.00" << "0.00";
    QTest::newRow("rate full") << 100.0 << "##0.00" << "100.00";
    QTest::newRow("rate below one") << 0.5 << "##0.00" << "0.50";
    QTest::newRow("no grouping with decimals") << 1234.5 << "##0.00" << "1234.50";
    QTest::newRow("carry into the units") << 99.995 << "##0.00" << "100.00";
    // As a double, 2.675 is held slightly below 2.675, yet it must show 2.68, the rounding of the
    // decimal as written; 0.125 is held exactly and rounds away to 0.13.
    QTest::newRow("half as it reads") << 2.675 << "##0.00" << "2.68";
    QTest::newRow("exact half") << 0.125 << "##0.00" << "0.13";
    // Float quotients widened to double carry float error in their low digits; they must still
    // come out as 55.56 and 33.33.
    QTest::newRow("single-precision rate")
        << double(10.0f / 18.0f * 100.0f) << "##0.00" << "55.56";
    QTest::newRow("single-precision third")
        << double(3.0f / 9.0f * 100.0f) << "##0.00" << "33.33";
    QTest::newRow("putts") << 1.8333 << "#0.00" << "1.83";
    QTest::newRow("single-precision putts") << double(31.0f / 18.0f) << "#0.00" << "1.72";
    QTest::newRow("putts whole") << 2.0 << "#0.00" << "2.00";
    QTest::newRow("tiny") << 1e-9 << "#0.00" << "0.00";
}

void TestNumeric::patterns()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);

    QCOMPARE(num::formatPattern(value, pattern), shown);
    // The same row also checks the fixed helpers: format2 for patterns with a point, which the
    // #0.00 rows show it shares with ##0.00, and formatAmount for the grouped patterns.
    if (pattern.contains(u'.'))
        QCOMPARE(num::format2(value), shown);
    else
        QCOMPARE(num::formatAmount(value), shown);
}

// formatPattern gives a null string for a pattern outside the accepted forms (empty, plain text,
// optional decimals, two points) and for NaN or infinity.
void TestNumeric::nothingToShow_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("empty pattern") << 1.0 << "";
    QTest::newRow("text pattern") << 1.0 << "abc";
    QTest::newRow("optional decimals") << 1.0 << "0.##";
    QTest::newRow("two points") << 1.0 << "0.0.0";
    QTest::newRow("not a number") << std::nan("") << "##0.00";
    QTest::newRow("infinite") << HUGE_VAL << "###,##0";
}

void TestNumeric::nothingToShow()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    // isNull, not isEmpty: an empty but non-null result would fail.
    QVERIFY(num::formatPattern(value, pattern).isNull());
}

void TestNumeric::shownAmountReadsBack_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("hundreds") << 500.0;
    QTest::newRow("thousands") << 1500.0;
    QTest::newRow("millions") << 1234567.0;
    QTest::newRow("negative") << -3000.0;
}

// formatAmount output, grouping and minus sign included, must read back through amountOf to
// exactly the amount it came from.
void TestNumeric::shownAmountReadsBack()
{
    QFETCH(double, amount);
    const auto read = num::amountOf(num::formatAmount(amount));
    QVERIFY(read.has_value());
    QCOMPARE(*read, amount);
}

QTEST_APPLESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
