// One-decimal figures held as whole tenths: reading them from texts and
// showing them.
#include "common/tenths.h"

#include <QTest>

class TestTenths : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestTenths::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths");    // INT_MIN: not a number
    QTest::addColumn<QString>("shown");

    QTest::newRow("one decimal") << "14.4" << 144 << "14.4";
    QTest::newRow("whole") << "36" << 360 << "36.0";
    QTest::newRow("zero") << "0" << 0 << "0.0";
    QTest::newRow("below one") << ".5" << 5 << "0.5";
    QTest::newRow("minus below one") << "-0.5" << -5 << "-0.5";
    // Half a tenth rounds away from zero, so 0.15 gives 2 and -2.25 gives -23. -0.04 rounds to 0
    // and shows with no minus sign.
    QTest::newRow("half a tenth as written rounds away from zero") << "0.15" << 2 << "0.2";
    QTest::newRow("minus half a tenth") << "-2.25" << -23 << "-2.3";
    QTest::newRow("a tiny minus is zero, unsigned") << "-0.04" << 0 << "0.0";
    // Outer blanks are dropped and the thousands comma is read, so 1,234.56 becomes 12346 tenths,
    // shown as 1234.6.
    QTest::newRow("blanks and separators") << " 1,234.56 " << 12346 << "1234.6";
    QTest::newRow("not a number") << "abc" << INT_MIN << "";
    QTest::newRow("empty") << "" << INT_MIN << "";
    QTest::newRow("beyond an int") << "9e9" << INT_MIN << "";
}

void TestTenths::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, tenths);
    QFETCH(QString, shown);

    const std::optional<int> t = num::toTenths(text);
    // INT_MIN stands for a refused text. The shown text is checked only when a value came back.
    QCOMPARE(t.value_or(INT_MIN), tenths);
    if (t)
        QCOMPARE(num::formatTenths(*t), shown);
}

QTEST_APPLESS_MAIN(TestTenths)
#include "tst_tenths.moc"
