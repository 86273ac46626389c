// Long work in the real windows: a busy cursor at once, a progress dialog once
// the work has gone on for a second, both gone when the work ends; work
// started inside other work ends with the outer one. A screen closed after
// its work gives back its window and its screen.

#include "real_desktop.h"
#include "ui/qt/qtshell.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QtTest>

class TestBusy : public QObject {
    Q_OBJECT

    static QProgressDialog* dialog()
    {
        // Only a visible progress dialog counts, so a hidden one left among the top-level widgets
        // reads as no dialog.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

private slots:
    void cursorThenDialog()
    {
        ui::qt::QtShell shell;
        // The wait cursor must be up as soon as work begins. The step at 285 comes well before a
        // second has passed, so no dialog may appear yet.
        shell.busyBegin(nullptr, QStringLiteral("集計しています。"));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        shell.busyStep(0, 0);
        QVERIFY(!dialog());

        // Inner work with an empty text must not replace the outer work's label checked at 297.
        shell.busyBegin(nullptr, QString());   // inner work
        QElapsedTimer t;
        t.start();
        // Steps are sent for 1.2 seconds, past the one-second mark. The values are elapsed
        // milliseconds out of 2000, so the dialog's value is above zero.
        while (t.elapsed() < 1200) {
            shell.busyStep(t.elapsed(), 2000);
            QThread::msleep(10);
        }
        QProgressDialog* d = dialog();
        QVERIFY(d);
        QCOMPARE(d->labelText(), QStringLiteral("集計しています。"));
        QVERIFY(d->value() > 0);

        // The first end closes only the inner work: the dialog and the cursor stay until the outer
        // work ends at 303.
        shell.busyEnd();
        QVERIFY(dialog());
        QVERIFY(QApplication::overrideCursor());
        shell.busyEnd();
        QVERIFY(!dialog());
        QVERIFY(!QApplication::overrideCursor());
    }

    void aggregationThenClose()
    {
        RealDesktop app;
        // The recursive statement inserts 2000 score rows with sequence numbers '000001' to
        // '002000', enough work to go through the busy path.
        const QString error = app.start({QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_MCODE, SC_GCODE, SC_SG, SC_TG) "
            "SELECT printf('%06d', i), '2024-01-01', '01', '01', '90', '30' FROM n")});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto* login = app.window("frmPASSWORD");
        app.control<QLineEdit>(login, "txtPASS")->setFocus();
        QTest::keyClicks(app.control<QLineEdit>(login, "txtPASS"), "QERNAX");
        QTest::mouseClick(app.control<QPushButton>(login, "cmdOK"), Qt::LeftButton);
        QTest::mouseClick(app.control<QPushButton>(app.window("frmMENU"), "cmdSYUKEI"), Qt::LeftButton);
        // A QPointer turns null when the window is destroyed, which lets 329 see that the window
        // is gone.
        QPointer<QWidget> window = app.window("frmSYUKEI");
        QVERIFY(window);
        QTest::mouseClick(app.control<QPushButton>(app.window("frmSYUKEI"), "cmdSYUKEI"), Qt::LeftButton);
        // The total must count every seeded row, and no wait cursor may be left behind once the
        // aggregation returns.
        QCOMPARE(app.desk->find("frmSYUKEI")->form.text("lblTOTAL"), QStringLiteral("2000"));
        QVERIFY(!QApplication::overrideCursor());

        QTest::mouseClick(app.control<QPushButton>(app.window("frmSYUKEI"), "cmdEND"), Qt::LeftButton);
        QVERIFY(!app.desk->find("frmSYUKEI"));
        // QTRY_VERIFY keeps processing events until the pointer is null, because the window may be
        // destroyed after the screen is already closed.
        QTRY_VERIFY(!window);
    }
};

QTEST_MAIN(TestBusy)
#include "tst_busy.moc"
