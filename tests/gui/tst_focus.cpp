// The focus rules in real windows: a move within a screen runs the lost-focus
// rule of the control left; a message box popping up, or switching windows,
// runs none; a focus request made by a rule is carried out when it returns.
#include "ui/desktop.h"
#include "ui/qt/qtshell.h"
#include "ui/qt/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

struct FieldScreen : ui::Screen {
    QStringList* log;
    FieldScreen(ui::Desktop& d, const QString& id, QStringList* log) : Screen(d, id), log(log)
    {
        form.caption = id;
        form.size = {3000, 1500};
        form.textBox("txtA").at(100, 100, 1200, 300).tab(0);
        form.textBox("txtB").at(100, 500, 1200, 300).tab(1);
        form.button("cmdGO").at(1500, 100, 1200, 300).tab(2);
        form.combo("cmbC").at(1500, 500, 1200, 300).tab(3);
        form["cmbC"].items = QStringList({"A", "B"});
    }
    void onLostFocus(const QString& c) override
    {
        *log << id() + ":lost " + c;
        if (c == "txtA" && form.text("txtA") == "bad") {
            tell("bad entry");
            setFocus("txtA");
        }
    }
    void onClick(const QString& c) override
    {
        *log << id() + ":click " + c;
        if (c == "cmdGO")
            show("frmTWO");
    }
};

} // namespace

class TestFocus : public QObject {
    Q_OBJECT

    ui::qt::QtShell shell;
    std::unique_ptr<ui::Desktop> desk;
    QStringList log;
    int boxes = 0;

    QWidget* widget(const char* screen, const char* name)
    {
        return shell.windowOf(desk->find(screen))->findChild<QWidget*>(name);
    }

    // Presses OK on every message box that comes up while the test waits.
    void acceptBoxes()
    {
        QTimer::singleShot(20, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->buttons().first()->click();
            }
            acceptBoxes();
        });
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<ui::Desktop>(shell);
        shell.setDesktop(desk.get());
        for (const char* id : {"frmONE", "frmTWO"})
            desk->registerScreen(id, [this, id](ui::Desktop& d) { return std::make_unique<FieldScreen>(d, id, &log); });
        desk->start("frmONE");
        QVERIFY(QTest::qWaitForWindowActive(shell.windowOf(desk->find("frmONE"))));
        acceptBoxes();
    }

    void rejectedEntryTakesTheFocusBack()
    {
        auto* a = static_cast<QLineEdit*>(widget("frmONE", "txtA"));
        auto* b = static_cast<QLineEdit*>(widget("frmONE", "txtB"));
        desk->find("frmONE")->form.setText("txtB", "keep");
        shell.refresh();
        QTRY_COMPARE(QApplication::focusWidget(), a);
        QTest::keyClicks(a, "bad");
        QTest::keyClick(a, Qt::Key_Tab);
        QTRY_COMPARE(boxes, 1);
        // The window's focus widget: the one that has the focus whenever the window is active.
        QTRY_COMPARE(a->window()->focusWidget(), static_cast<QWidget*>(a));
        QCOMPARE(desk->find("frmONE")->form.focused, QString("txtA"));
        // One rule for the move out of txtA, one for the way back out of txtB; none for the box.
        QCOMPARE(log, QStringList({"frmONE:lost txtA", "frmONE:lost txtB"}));
        // The field refused on the way took no focus: no text selected by a tab into it.
        QVERIFY(!b->hasSelectedText());
        QVERIFY(!b->hasFocus());
        a->clear();
        desk->find("frmONE")->form.setText("txtA", QString());
    }

    void switchingWindowsRunsNoRule()
    {
        log.clear();
        QTest::mouseClick(widget("frmONE", "cmdGO"), Qt::LeftButton);
        QCOMPARE(log, QStringList({"frmONE:lost txtA", "frmONE:click cmdGO"}));
        QWidget* two = shell.windowOf(desk->find("frmTWO"));
        QVERIFY(QTest::qWaitForWindowActive(two));
        log.clear();
        QWidget* one = shell.windowOf(desk->find("frmONE"));
        one->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(one));
        two->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(two));
        QCOMPARE(log, QStringList());
        QCOMPARE(desk->find("frmONE")->form.focused, QString("cmdGO"));
    }

    void arrowKeysStartAtTheFirstEntry()
    {
        QWidget* one = shell.windowOf(desk->find("frmONE"));
        one->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(one));
        QWidget* c = widget("frmONE", "cmbC");
        c->setFocus(Qt::TabFocusReason);
        QCOMPARE(desk->find("frmONE")->form.focused, QString("cmbC"));
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(desk->find("frmONE")->form.text("cmbC"), QString("A"));
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(desk->find("frmONE")->form.text("cmbC"), QString("B"));
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
