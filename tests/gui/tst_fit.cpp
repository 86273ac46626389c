// Windows on a small screen: a scale factor of 2 on a 1280 by 1024 screen leaves
// 640 by 512 of the program's pixels. Every window opens with its whole frame,
// title bar first, on the screen; one that fits keeps its size, one that does
// not scrolls, and the control that gets the focus is scrolled into view.

#include "real_desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

class TestFit : public QObject {
    Q_OBJECT

    RealDesktop app;

    // Presses the first button of every message box that comes up while the test waits.
    void answerBoxes()
    {
        QTimer::singleShot(20, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->buttons().first()->click();
            answerBoxes();
        });
    }

    void checkFits(ui::qt::ScreenWindow* w)
    {
        const QString id = w->screen().id();
        const QRect avail = w->QWidget::screen()->availableGeometry();
        QVERIFY2(avail.contains(w->frameGeometry()),
                 qPrintable(id + QString(" frame %1,%2 %3x%4 is not on the screen")
                                     .arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                                     .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
        const ui::Form& f = w->screen().form;
        const QSize full(ui::px(f.size.width()), ui::px(f.size.height()));
        QCOMPARE(w->page()->size(), full);
        const QMargins frame(w->geometry().left() - w->frameGeometry().left(),
                             w->geometry().top() - w->frameGeometry().top(),
                             w->frameGeometry().right() - w->geometry().right(),
                             w->frameGeometry().bottom() - w->geometry().bottom());
        auto* area = w->findChild<QScrollArea*>();
        QVERIFY(area);
        if (avail.size().shrunkBy(frame).expandedTo(full) == avail.size().shrunkBy(frame)) {
            QVERIFY2(w->size() == full, qPrintable(id + " fits but changed its size"));
            return;
        }
        // Too large: every part of the page can be scrolled to, and the focus is followed.
        QCOMPARE(area->horizontalScrollBar()->maximum() > 0, area->viewport()->width() < full.width());
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, area->viewport()->height() < full.height());
        QVERIFY(area->horizontalScrollBar()->maximum() >= full.width() - area->viewport()->width());
        QVERIFY(area->verticalScrollBar()->maximum() >= full.height() - area->viewport()->height());
        const QStringList order = f.tabOrder();
        if (order.isEmpty())
            return;
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const QString& name : {order.last(), order.first()}) {
            app.desk->userFocus(&w->screen(), name);
            QWidget* c = w->widgetFor(name);
            const QRect shown(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
            // Wholly in view, or, when larger than the view, from its top-left corner.
            const QRect view = area->viewport()->rect();
            QVERIFY2(view.contains(shown.topLeft()) && (view.contains(shown.bottomRight()) || shown.width() > view.width()
                                                         || shown.height() > view.height()),
                     qPrintable(id + "." + name + " is not scrolled into view"));
        }
    }

private slots:
    void initTestCase()
    {
        const QString error = app.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 512));
        answerBoxes();
    }

    void everyWindowIsOnTheScreen()
    {
        auto* login = app.window("frmPASSWORD");
        checkFits(login);
        auto* pass = app.control<QLineEdit>(login, "txtPASS");
        pass->setFocus();
        QTest::keyClicks(pass, "QERNAX");
        QTest::mouseClick(app.control<QPushButton>(login, "cmdOK"), Qt::LeftButton);
        ui::Screen* menu = app.desk->find("frmMENU");
        QVERIFY(menu);
        for (const QString& id : app.desk->screenIds()) {
            if (id == "frmPASSWORD")
                continue;
            ui::Screen* s = app.desk->show(id);
            if (!s || !app.desk->find(id))
                continue;   // a screen that opens only from another with something to hand over
            checkFits(app.shell.windowOf(s));
            if (QTest::currentTestFailed())
                return;
            if (s != menu)
                app.desk->close(s);
        }
    }
};

int main(int argc, char** argv)
{
    // The screen before the application starts: 1280 by 1024 at a scale factor of 2.
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication a(argc, argv);
    TestFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fit.moc"
