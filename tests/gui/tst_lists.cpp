// The list screens in real windows on the offscreen platform: opened by the
// list button of the member and golf course screens, the grid shows the saved
// query's header and rows, and a double click on a row hands its code to the
// registration screen, whose lookup loads the record; the list closes.

#include "real_desktop.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class TestLists : public QObject {
    Q_OBJECT

    RealDesktop app;

    ui::qt::ScreenWindow* window(const char* id) { return app.window(id); }
    template <class W>
    W* control(ui::qt::ScreenWindow* w, const char* name) { return app.control<W>(w, name); }

    void click(const char* screen, const char* button)
    {
        auto* b = control<QPushButton>(window(screen), button);
        QVERIFY2(b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QStringList headerOf(QTableView* t)
    {
        QStringList h;
        for (int i = 0; i < t->model()->columnCount(); ++i)
            h << t->model()->headerData(i, Qt::Horizontal).toString();
        return h;
    }

    void doubleClickRow(QTableView* t, int row)
    {
        const QRect r = t->visualRect(t->model()->index(row, 0));
        QVERIFY(r.isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase()
    {
        QStringList seed;
        for (const char* sql : {
                 "INSERT INTO T11_MEMBER (MB_CODE, MB_NAME, MB_RYAKU) VALUES ('01', '山田', 'ﾔﾏﾀﾞ')",
                 "INSERT INTO T11_MEMBER (MB_CODE, MB_NAME, MB_RYAKU) VALUES ('02', '佐藤', 'ｻﾄｳ')",
                 "INSERT INTO T21_GOLF (GF_CODE, GF_NAME, GF_RYAKU) VALUES ('01', '東コース倶楽部', '東')",
                 "INSERT INTO T21_GOLF (GF_CODE, GF_NAME, GF_RYAKU) VALUES ('02', '西カントリー', '西')"})
            seed << QString::fromUtf8(sql);
        const QString error = app.start(seed);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto* pass = control<QLineEdit>(window("frmPASSWORD"), "txtPASS");
        pass->setFocus();
        QTest::keyClicks(pass, "QERNAX");
        click("frmPASSWORD", "cmdOK");
        QVERIFY(window("frmMENU"));
    }

    void pickFromList_data()
    {
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("name");
        QTest::newRow("member") << "cmdMEMBER" << "frmMMTN" << "frmMITIRAN"
                                << QStringList{"コード", "氏名", "略名"} << "txtMCODE" << "佐藤";
        QTest::newRow("golf course") << "cmdGOLF" << "frmGMTN" << "frmGITIRAN"
                                     << QStringList{"コード", "名称"} << "txtGCODE" << "西カントリー";
    }

    void pickFromList()
    {
        QFETCH(QString, menuButton);
        QFETCH(QString, screen);
        QFETCH(QString, list);
        QFETCH(QStringList, header);
        QFETCH(QString, keyField);
        QFETCH(QString, name);
        const QByteArray s = screen.toLatin1(), l = list.toLatin1();

        click("frmMENU", menuButton.toLatin1());
        QVERIFY(window(s));
        click(s, "cmdITIRAN");
        auto* w = window(l);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        auto* grid = control<QTableView>(w, "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(headerOf(grid), header);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("02"));
        QVERIFY(control<QPushButton>(w, "cmdOK")->isEnabled());

        doubleClickRow(grid, 1);
        QVERIFY(!window(l));
        QCOMPARE(control<QLineEdit>(window(s), keyField.toLatin1())->text(), QStringLiteral("02"));
        QCOMPARE(control<QLineEdit>(window(s), "txtNAME")->text(), name);
        QCOMPARE(app.desk->find(screen)->form.text("lblMODE"), QStringLiteral("修正"));
        click(s, "cmdEND");
        QVERIFY(!window(s));
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
