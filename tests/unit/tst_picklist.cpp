// How the pick list compares what is typed with codes and names: full-width and
// half-width forms, hiragana and katakana, and the case of letters alike; other
// differences (voiced marks, small kana, other characters) still count.
#include "common/screens/picklist.h"

#include <QTest>

class TestPickList : public QObject {
    Q_OBJECT

private slots:
    void fold_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("alike");

        QTest::newRow("hiragana, katakana") << "やまだ" << "ヤマダ" << true;
        QTest::newRow("half-width katakana with voiced mark") << "ﾔﾏﾀﾞ" << "ヤマダ" << true;
        QTest::newRow("half-width semi-voiced, long mark") << "ﾊﾟｰ" << "ぱー" << true;
        QTest::newRow("iteration mark") << "ゝ" << "ヽ" << true;
        QTest::newRow("full-width digits") << "０１" << "01" << true;
        QTest::newRow("full-width letters, case") << "ＫＩＭＵＲＡ" << "kimura" << true;
        QTest::newRow("full-width space") << "山田　一郎" << "山田 一郎" << true;
        QTest::newRow("voiced and plain differ") << "ハ" << "バ" << false;
        QTest::newRow("small and large kana differ") << "ッ" << "ツ" << false;
        QTest::newRow("kanji differ") << "山田" << "山口" << false;
    }
    void fold()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, alike);
        QCOMPARE(regist::pickFold(a) == regist::pickFold(b), alike);
    }
};

QTEST_APPLESS_MAIN(TestPickList)
#include "tst_picklist.moc"
