// The list screens in real windows on the offscreen platform: opened by the
// list button of the member and golf course screens, the grid shows the saved
// query's header and rows, and a double click on a row hands its code to the
// registration screen, whose lookup loads the record; the list closes. The pick
// list opens over the score card by F4 or a double click on a code field, modal
// to it, narrows as the user types and hands the code back by Return.

#include "real_desktop.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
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
                 "INSERT INTO T21_GOLF (GF_CODE, GF_NAME, GF_RYAKU) VALUES ('02', '西カントリー', '西')",
                 // 450 score cards: more than a page of the score list; every seventh
                 // with its date typed with '/'.
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
                 "INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_MCODE, SC_SG) "
                 "SELECT printf('%04d', i), CASE WHEN i % 7 = 0 THEN replace(date('2000-01-01', '+' || (i * 37 % 450) || ' days'), '-', '/') "
                 "ELSE date('2000-01-01', '+' || (i * 37 % 450) || ' days') END, '01', CAST(70 + i % 50 AS TEXT) FROM n"})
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

    // The score list in a real window: its rows are read as the view shows
    // them, the totals stand right-aligned, a header click sorts by calendar
    // date, the row double-clicked after the sort is the card handed over, and
    // a card saved from another connection while the list is open is saved.
    void longScoreList()
    {
        click("frmMENU", "cmdSITIRAN");
        auto* w = window("frmSITIRAN");
        QVERIFY(w);
        auto* grid = control<QTableView>(w, "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModel* m = grid->model();
        QCOMPARE(m->rowCount(), 450);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(m->index(449, 0).data().toString(), QStringLiteral("0450"));
        QCOMPARE(m->index(0, 7).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(m->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

        {
            db::Connection other;
            QString error;
            QVERIFY2(other.open(app.dir.filePath(QStringLiteral("GARVO32.MDB")), &error), qPrintable(error));
            QVERIFY2(other.exec(QStringLiteral("PRAGMA busy_timeout = 0"), {}, &error), qPrintable(error));
            QVERIFY2(other.exec(QStringLiteral("UPDATE T31_SCORE SET SC_COMPE = ? WHERE SC_SEQ = ?"),
                                {QStringLiteral("月例会"), QStringLiteral("0300")}, &error), qPrintable(error));
        }

        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 1);
        QDate last;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QDate d = QDate::fromString(m->index(r, 1).data().toString().replace(QLatin1Char('/'), QLatin1Char('-')),
                                              Qt::ISODate);
            QVERIFY2(d.isValid() && (!last.isValid() || last <= d), qPrintable(QString::number(r)));
            last = d;
        }
        grid->scrollTo(m->index(300, 0));
        const QString picked = m->index(300, 0).data().toString();
        doubleClickRow(grid, 300);
        QVERIFY(!window("frmSITIRAN"));
        QCOMPARE(control<QLineEdit>(window("frmSCORE"), "txtSEQ")->text(), picked);
        click("frmSCORE", "cmdEND");
    }

    void pickListOnTheScoreCard()
    {
        click("frmMENU", "cmdSCORE");
        auto* card = window("frmSCORE");
        QVERIFY(QTest::qWaitForWindowActive(card));
        auto* member = control<QLineEdit>(card, "txtMCODE");
        QTest::mouseClick(member, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), member);
        QTest::keyClick(member, Qt::Key_F4);
        auto* pick = window("frmSENTAKU");
        QVERIFY(pick);
        QCOMPARE(pick->parentWidget(), card);
        QCOMPARE(pick->windowModality(), Qt::WindowModal);
        QTRY_COMPARE(QApplication::activeWindow(), pick);
        auto* grid = control<QTableView>(pick, "grdSENTAKU");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid->model()->rowCount(), 2);

        // Each key typed narrows the list.
        auto* find = control<QLineEdit>(pick, "txtFIND");
        QCOMPARE(QApplication::focusWidget(), find);
        QTest::keyClicks(find, "2");
        QCOMPARE(grid->model()->rowCount(), 1);
        QTest::keyClick(find, Qt::Key_Backspace);
        QCOMPARE(grid->model()->rowCount(), 2);
        QInputMethodEvent typed;     // what the Japanese input method hands over
        typed.setCommitString(QStringLiteral("佐"));
        QApplication::sendEvent(find, &typed);
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("佐藤"));
        QTest::keyClick(find, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!window("frmSENTAKU"));
        QCOMPARE(member->text(), QStringLiteral("02"));
        QCOMPARE(control<QLabel>(card, "lblMNAME")->text(), QStringLiteral("佐藤"));
        QTRY_COMPARE(QApplication::activeWindow(), card);
        auto* golf = control<QLineEdit>(card, "txtGCODE");
        QCOMPARE(QApplication::focusWidget(), golf);

        // A double click on the field opens it; Escape leaves the field as it was.
        QTest::mouseDClick(golf, Qt::LeftButton);
        pick = window("frmSENTAKU");
        QVERIFY(pick);
        QTRY_COMPARE(QApplication::activeWindow(), pick);
        QTest::keyClick(control<QLineEdit>(pick, "txtFIND"), Qt::Key_Escape);
        QVERIFY(!window("frmSENTAKU"));
        QCOMPARE(golf->text(), QString());
        click("frmSCORE", "cmdEND");
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
