// Long work in the real windows: a busy cursor at once, a progress dialog once
// the work has gone on for a second, both gone when the work ends; work
// started inside other work ends with the outer one.

#include "ui/qt/qtshell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QtTest>

class TestBusy : public QObject {
    Q_OBJECT

    static QProgressDialog* dialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

private slots:
    void cursorThenDialog()
    {
        ui::qt::QtShell shell;
        shell.busyBegin(nullptr, QStringLiteral("集計しています。"));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        shell.busyStep(0, 0);
        QVERIFY(!dialog());

        shell.busyBegin(nullptr, QString());   // inner work
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1200) {
            shell.busyStep(t.elapsed(), 2000);
            QThread::msleep(10);
        }
        QProgressDialog* d = dialog();
        QVERIFY(d);
        QCOMPARE(d->labelText(), QStringLiteral("集計しています。"));
        QVERIFY(d->value() > 0);

        shell.busyEnd();
        QVERIFY(dialog());
        QVERIFY(QApplication::overrideCursor());
        shell.busyEnd();
        QVERIFY(!dialog());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestBusy)
#include "tst_busy.moc"
