// What a grid column holds decides how a header click sorts it.
#include "ui/gridsort.h"

#include <QtTest>

class TestGridSort : public QObject {
    Q_OBJECT

    static ui::Control grid(const QStringList& column)
    {
        ui::Control g;
        g.kind = ui::Kind::Grid;
        g.header = {QStringLiteral("値"), QStringLiteral("鍵")};
        for (int i = 0; i < column.size(); ++i) {
            g.rows << QStringList{column.at(i), QString::number(i + 1)};
            g.rowKeys << QStringLiteral("K%1").arg(i + 1);
        }
        return g;
    }

    static QStringList column(const ui::Control& g)
    {
        QStringList c;
        for (const QStringList& r : g.rows)
            c << r.at(0);
        return c;
    }

private slots:
    // Ascending, then descending after a second click; equal values keep the
    // order they came in, in both directions; empty cells go last.
    void sortsByWhatTheColumnHolds_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("amounts by value") << QStringList{"1,500", "800", "-20", "12,000", "1500"}
                                          << QStringList{"-20", "800", "1,500", "1500", "12,000"}
                                          << QStringList{"12,000", "1,500", "1500", "800", "-20"};
        QTest::newRow("decimals") << QStringList{"87.60", "100.00", "9.5"}
                                  << QStringList{"9.5", "87.60", "100.00"}
                                  << QStringList{"100.00", "87.60", "9.5"};
        QTest::newRow("dates whatever the separator") << QStringList{"2001/06/01", "2001-06-20", "2000/12/31", "2001-6-9"}
                                                      << QStringList{"2000/12/31", "2001/06/01", "2001-6-9", "2001-06-20"}
                                                      << QStringList{"2001-06-20", "2001-6-9", "2001/06/01", "2000/12/31"};
        QTest::newRow("empty cells last") << QStringList{"", "3", " ", "1"}
                                          << QStringList{"1", "3", "", " "}
                                          << QStringList{"3", "1", "", " "};
        // What the date entry lets through (a day past the month's end,
        // another separator) keeps its place by year, month and day and
        // leaves the others dates.
        QTest::newRow("dates as the entry lets them through") << QStringList{"2001/02/30", "2001-03-01", "2001.01.05", "2001-02-28"}
                                                              << QStringList{"2001.01.05", "2001-02-28", "2001/02/30", "2001-03-01"}
                                                              << QStringList{"2001-03-01", "2001/02/30", "2001-02-28", "2001.01.05"};
        QTest::newRow("not every cell a date") << QStringList{"2001/13/01", "2001-02-01", "不明"}
                                               << QStringList{"2001-02-01", "2001/13/01", "不明"}
                                               << QStringList{"不明", "2001/13/01", "2001-02-01"};
        QTest::newRow("numbers mixed with text sort as text") << QStringList{"10", "9", "-"}
                                                              << QStringList{"-", "10", "9"}
                                                              << QStringList{"9", "10", "-"};
        QTest::newRow("kana in syllabary order, kanji after kana")
            << QStringList{"山田", "さとう", "ｻｲﾄｳ", "アベ", "いとう"}
            << QStringList{"アベ", "いとう", "ｻｲﾄｳ", "さとう", "山田"}
            << QStringList{"山田", "さとう", "ｻｲﾄｳ", "いとう", "アベ"};
    }

    void sortsByWhatTheColumnHolds()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        ui::Control g = grid(cells);
        ui::sortGrid(g, 0);
        QCOMPARE(column(g), ascending);
        QCOMPARE(g.sortColumn, 0);
        QVERIFY(!g.sortDescending);
        ui::sortGrid(g, 0);
        QCOMPARE(column(g), descending);
        QVERIFY(g.sortDescending);
    }

    // Each row moves whole with its key, and the current row stays on its record.
    void rowsKeepTheirIdentity()
    {
        ui::Control g = grid({"30", "10", "20"});
        g.currentRow = 0;                       // "30", key K1
        const int version = g.rowsVersion;
        ui::sortGrid(g, 0);
        QCOMPARE(g.rows, (QVector<QStringList>{{"10", "2"}, {"20", "3"}, {"30", "1"}}));
        QCOMPARE(g.rowKeys, (QStringList{"K2", "K3", "K1"}));
        QCOMPARE(g.currentRow, 2);
        QVERIFY(g.rowsVersion != version);

        // Another column starts ascending again.
        ui::sortGrid(g, 0);
        ui::sortGrid(g, 1);
        QCOMPARE(g.rowKeys, (QStringList{"K1", "K2", "K3"}));
        QVERIFY(!g.sortDescending);

        // Fresh rows after a reload take the order the header shows.
        g.rows = {{"b", "2"}, {"a", "9"}, {"c", "1"}};
        g.rowKeys.clear();
        ui::applySort(g);
        QCOMPARE(g.rows.at(0).at(1), QStringLiteral("1"));

        // A column the grid does not have changes nothing.
        ui::sortGrid(g, 5);
        QCOMPARE(g.sortColumn, 1);
    }
};

QTEST_APPLESS_MAIN(TestGridSort)
#include "tst_gridsort.moc"
