// The rows of a list read a page at a time: any row asked for, in any order,
// is the row the whole list has there; a header sort orders the records as a
// grid's own sort would and keeps the current record; and an open list holds
// no lock, so that another connection saves meanwhile.
#include "common/screens/listrows.h"
#include "data/database.h"

#include <QTemporaryDir>
#include <QtTest>

class TestListRows : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

    const regist::ListQuery members{QStringLiteral("Q11_ITIRAN"), QStringLiteral("コード"), QStringLiteral("T11_MEMBER"),
                                    QStringLiteral("MB_CODE")};
    const regist::ListQuery scores{QStringLiteral("Q31_SITIRAN"), QStringLiteral("管理ＮＯ"), QStringLiteral("T31_SCORE"),
                                   QStringLiteral("SC_SEQ")};

    static QStringList column(regist::PagedRows& rows, int c)
    {
        QStringList cells;
        for (int i = 0; i < rows.count(); ++i)
            cells << rows.row(i).value(c);
        return cells;
    }

    void exec(db::Connection& c, const QString& sql, const QVariantList& binds = {})
    {
        QString error;
        QVERIFY2(c.exec(sql, binds, &error), qPrintable(error));
    }

private slots:
    void initTestCase()
    {
        path = dir.filePath(QStringLiteral("GARVO32.MDB"));
        QString error;
        QVERIFY2(db::createDatabaseFile(path, &error), qPrintable(error));
        db::Connection c;
        QVERIFY2(c.open(path, &error), qPrintable(error));
        // Seven members saved out of key order; "1" and "01" are different keys.
        for (const char* code : {"07", "1", "03", "01", "10", "05", "02"})
            exec(c, QStringLiteral("INSERT INTO T11_MEMBER (MB_CODE, MB_NAME) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("名%1").arg(QString::fromLatin1(code))});
        // Score cards with dates typed with either separator; two on the same day.
        const char* cards[][3] = {{"0001", "2001/05/03", "01"}, {"0002", "2001-04-29", "02"}, {"0003", "2001-05-03", "03"},
                                  {"0004", "2000/12/31", "01"}, {"0005", "2001-5-10", "02"}};
        for (const auto& card : cards)
            exec(c, QStringLiteral("INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_MCODE) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(card[0]), QString::fromLatin1(card[1]), QString::fromLatin1(card[2])});
    }

    // Two rows a page and two pages kept: rows asked for from the end, the
    // middle and the start are those of the list in key order, and only two
    // pages are held at any time.
    void anyRowInAnyOrder()
    {
        regist::PagedRows rows(members, 2, 2);
        QStringList header;
        QString error;
        QVERIFY2(rows.open(path, &header, &error), qPrintable(error));
        QCOMPARE(header, (QStringList{"コード", "氏名", "略名"}));
        QCOMPARE(rows.count(), 7);
        const QStringList keyOrder{"01", "02", "03", "05", "07", "1", "10"};
        for (int i : {6, 3, 0, 5, 2, 4, 1}) {
            QCOMPARE(rows.row(i, &error).value(0), keyOrder.at(i));
            QCOMPARE(rows.row(i).value(1), QStringLiteral("名") + keyOrder.at(i));
            QVERIFY(rows.pagesKept() <= 2);
        }
        QVERIFY(error.isEmpty());
        QCOMPARE(column(rows, 0), keyOrder);
        QVERIFY(rows.row(7).isEmpty());
    }

    // Dates by calendar day whatever the separator; a second click the other
    // way; rows on the same day keep the order they were shown in; the current
    // record moves with its row.
    void sortsAsTheGridDoes()
    {
        regist::PagedRows rows(scores, 2, 2);
        QString error;
        QVERIFY2(rows.open(path, nullptr, &error), qPrintable(error));
        int current = 2;     // 0003
        QVERIFY2(rows.sort(1, false, &current, &error), qPrintable(error));
        QCOMPARE(column(rows, 0), (QStringList{"0004", "0002", "0001", "0003", "0005"}));
        QCOMPARE(rows.row(current).value(0), QStringLiteral("0003"));
        QVERIFY2(rows.sort(1, true, &current, &error), qPrintable(error));
        QCOMPARE(column(rows, 0), (QStringList{"0005", "0001", "0003", "0002", "0004"}));
        QCOMPARE(rows.row(current).value(0), QStringLiteral("0003"));
        // By member (their names), the days above kept within each member.
        QVERIFY2(rows.sort(3, false, &current, &error), qPrintable(error));
        QCOMPARE(column(rows, 0), (QStringList{"0001", "0004", "0005", "0002", "0003"}));
    }

    // An open list, read part way and sorted, holds no lock: another
    // connection saves at once, and the list goes on reading.
    void holdsNoLock()
    {
        regist::PagedRows rows(members, 2, 2);
        QString error;
        QVERIFY2(rows.open(path, nullptr, &error), qPrintable(error));
        QCOMPARE(rows.row(3).value(0), QStringLiteral("05"));
        db::Connection other;
        QVERIFY2(other.open(path, &error), qPrintable(error));
        exec(other, QStringLiteral("PRAGMA busy_timeout = 0"));
        exec(other, QStringLiteral("UPDATE T11_MEMBER SET MB_RYAKU = ? WHERE MB_CODE = ?"), {QStringLiteral("ｲﾁ"), "1"});
        int current = 0;
        QVERIFY2(rows.sort(0, true, &current, &error), qPrintable(error));
        exec(other, QStringLiteral("INSERT INTO T11_MEMBER (MB_CODE, MB_NAME) VALUES (?, ?)"), {"99", "新人"});
        // Codes by value, the greatest first; "01" and "1" as they were shown.
        QCOMPARE(column(rows, 0), (QStringList{"10", "07", "05", "03", "02", "01", "1"}));
        QCOMPARE(rows.row(6).value(2), QStringLiteral("ｲﾁ"));
        exec(other, QStringLiteral("DELETE FROM T11_MEMBER WHERE MB_CODE = ?"), {"99"});
    }
};

QTEST_GUILESS_MAIN(TestListRows)
#include "tst_listrows.moc"
