// The window and focus rules of the desktop, shared by both hosts.
#include "ui/desktop.h"

#include <QtTest>

namespace {

// Stands in for the host: it records message box texts, replays queued answers, fixes today's date
// and counts quit and activation calls so tests can inspect them.
struct FakeShell : ui::Shell {
    QStringList boxes;
    // Question boxes take answers in order; once the list is empty every further question answers
    // false, while plain message boxes return true.
    QList<bool> answers;
    int activations = 0;
    bool quitCalled = false;
    bool messageBox(ui::Screen*, const QString& text, bool question, bool) override
    {
        boxes << text;
        return question ? (answers.isEmpty() ? false : answers.takeFirst()) : true;
    }
    QString print(ui::Screen*) override { return {}; }
    QString fileDialog(ui::Screen*, const ui::FileRequest&) override { return {}; }
    QString printReport(ui::Screen*, const ui::Report&) override { return {}; }
    // The date is fixed so date rules give the same result on every run.
    QDate today() override { return QDate(2001, 6, 20); }
    void quit() override { quitCalled = true; }
    void screenActivated(ui::Screen*) override { ++activations; }
};

// A screen that logs its events and whose rules can be told what to do.
struct LogScreen : ui::Screen {
    QStringList* log;
    std::function<void(LogScreen&, const QString&)> lostFocus;
    std::function<void(LogScreen&, const QString&)> click;
    // Four tab stops in order; cmdOFF is disabled so clicks on it must be ignored.
    LogScreen(ui::Desktop& d, const QString& id, QStringList* log) : Screen(d, id), log(log)
    {
        form.textBox("txtA").tab(0);
        form.textBox("txtB").tab(1);
        form.button("cmdGO").tab(2);
        form.button("cmdOFF").tab(3).enabled = false;
    }
    void onLoad() override { *log << id() + ":load"; }
    void onActivate() override { *log << id() + ":activate"; }
    void onUnload() override { *log << id() + ":unload"; }
    // Each event is logged as "id:event" before any test hook runs, so the log shows the order
    // even when a hook changes focus.
    void onLostFocus(const QString& c) override
    {
        *log << id() + ":lost " + c;
        if (lostFocus)
            lostFocus(*this, c);
    }
    void onClick(const QString& c) override
    {
        *log << id() + ":click " + c;
        if (click)
            click(*this, c);
    }
};

} // namespace

// Each test gets a fresh desktop with frmONE started; the log is compared as a sequence, so the
// order of events between screens and hooks is what is checked.
class TestDesktop : public QObject {
    Q_OBJECT

    FakeShell shell;
    std::unique_ptr<ui::Desktop> desk;
    QStringList log;
    std::function<void(LogScreen&, const QString&)> lostA, clickB;

    // The cast holds because every registered factory builds a LogScreen; find gives null for a
    // screen that is not open, as the hand-back test checks.
    LogScreen* s(const char* id) { return static_cast<LogScreen*>(desk->find(QString::fromLatin1(id))); }

private slots:
    // QtTest reuses one test object for all functions, so init resets the shell, the log and the
    // hooks before each one and builds a new desktop.
    void init()
    {
        shell = FakeShell();
        log.clear();
        lostA = nullptr;
        clickB = nullptr;
        desk = std::make_unique<ui::Desktop>(shell);
        for (const char* id : {"frmONE", "frmTWO"})
            desk->registerScreen(QString::fromLatin1(id), [this, id](ui::Desktop& d) {
                auto p = std::make_unique<LogScreen>(d, QString::fromLatin1(id), &log);
                // The screen's hooks read lostA and clickB at call time, so a test can set them
                // after start and they still reach screens already loaded; only losses on txtA are
                // passed to lostA.
                p->lostFocus = [this](LogScreen& scr, const QString& c) { if (lostA && c == "txtA") lostA(scr, c); };
                p->click = [this](LogScreen& scr, const QString& c) { if (clickB) clickB(scr, c); };
                return p;
            });
        desk->start("frmONE");
    }

    void startLoadsActivatesAndFocusesFirstTabStop()
    {
        // Later tests use log.mid(2) to skip these two start-up entries.
        QCOMPARE(log, QStringList({"frmONE:load", "frmONE:activate"}));
        QCOMPARE(s("frmONE")->form.focused, QString("txtA"));
    }

    void lostFocusRunsOnMoveOnlyOnce()
    {
        // The first move leaves txtA, so exactly one lost entry is expected.
        desk->userFocus(s("frmONE"), "txtB");
        desk->userFocus(s("frmONE"), "txtB");     // already there: no rule
        QCOMPARE(log.mid(2), QStringList({"frmONE:lost txtA"}));
    }

    void focusRequestInsideRuleRunsAfterItReturns()
    {
        // A rejected entry takes the focus back; the click that moved away does not run.
        lostA = [this](LogScreen& scr, const QString&) {
            // This request waits: focus first reaches cmdGO, then moves back to txtA after the
            // hook returns, which logs cmdGO's own lost focus.
            scr.setFocus("txtA");
            log << "rule done";
        };
        desk->userClick(s("frmONE"), "cmdGO");
        // No click entry appears: the pending focus change keeps the click from running.
        QCOMPARE(log.mid(2), QStringList({"frmONE:lost txtA", "rule done", "frmONE:lost cmdGO"}));
        QCOMPARE(s("frmONE")->form.focused, QString("txtA"));
    }

    void clickRunsAfterLostFocusWhenFocusStays()
    {
        desk->userClick(s("frmONE"), "cmdGO");
        QCOMPARE(log.mid(2), QStringList({"frmONE:lost txtA", "frmONE:click cmdGO"}));
        desk->userClick(s("frmONE"), "cmdOFF");   // disabled: nothing
        // Two start-up entries plus the lost and click entries; the disabled button adds neither a
        // click nor a lost focus for cmdGO.
        QCOMPARE(log.size(), 4);
    }

    void switchingScreensRunsNoLostFocus()
    {
        // Clicking cmdGO opens frmTWO, which becomes active with focus on its first tab stop.
        clickB = [](LogScreen& scr, const QString&) { scr.show("frmTWO"); };
        desk->userClick(s("frmONE"), "cmdGO");
        QCOMPARE(desk->active(), s("frmTWO"));
        log.clear();
        desk->userFocus(s("frmONE"), "cmdGO");    // back to the first window, same control
        // Returning to a window onto the control it already had focused only activates it; leaving
        // frmTWO logs no lost focus either.
        QCOMPARE(log, QStringList({"frmONE:activate"}));
        QCOMPARE(s("frmTWO")->form.focused, QString("txtA"));
    }

    void handBackMovesFocusThroughAnotherScreensKey()
    {
        // The way a list hands a key over: focus into the key, then the next field, then close.
        clickB = [](LogScreen& scr, const QString&) {
            // Only frmTWO hands the key back; on frmONE the click opens frmTWO.
            if (scr.id() == "frmTWO") {
                scr.setFocus("frmONE", "txtA");
                scr.setFocus("frmONE", "txtB");
                scr.close();
            } else {
                scr.show("frmTWO");
            }
        };
        // Moves from txtA to txtB, then the click leaves txtB for cmdGO and opens frmTWO; those
        // entries are cleared before the checked part.
        desk->userFocus(s("frmONE"), "txtB");
        desk->userClick(s("frmONE"), "cmdGO");
        log.clear();
        desk->userClick(s("frmTWO"), "cmdGO");
        // Both focus requests wait until the click and the close finish: frmTWO unloads, frmONE
        // activates, then its focus moves from cmdGO to txtA to txtB, each move running a
        // lost-focus rule.
        QCOMPARE(log, QStringList({"frmTWO:lost txtA", "frmTWO:click cmdGO", "frmTWO:unload",
                                   "frmONE:activate", "frmONE:lost cmdGO", "frmONE:lost txtA"}));
        QCOMPARE(s("frmONE")->form.focused, QString("txtB"));
        QVERIFY(!desk->find("frmTWO"));
    }

    void showingAnOpenScreenKeepsIt()
    {
        clickB = [](LogScreen& scr, const QString&) { scr.show("frmTWO"); };
        desk->userClick(s("frmONE"), "cmdGO");
        // Text set on the open frmTWO must survive the second show.
        s("frmTWO")->form.setText("txtA", "kept");
        // frmONE is brought back to the front so the second click shows frmTWO again from the
        // other window.
        desk->userActivate(s("frmONE"));
        desk->userClick(s("frmONE"), "cmdGO");
        QCOMPARE(s("frmTWO")->form.text("txtA"), QString("kept"));
        // Showing a screen that is already open does not load it again.
        QCOMPARE(log.count("frmTWO:load"), 1);
    }

    void closingTheLastScreenEndsTheProgram()
    {
        // With only frmONE open, closing it ends the desktop and asks the shell to quit.
        desk->userClose(s("frmONE"));
        QVERIFY(desk->ended());
        QVERIFY(shell.quitCalled);
    }

    void ownedScreensCloseWithTheirOwner()
    {
        clickB = [](LogScreen& scr, const QString&) { scr.show("frmTWO"); };
        // frmTWO is listed as owned by frmONE before it opens.
        s("frmONE")->ownedScreens << "frmTWO";
        desk->userClick(s("frmONE"), "cmdGO");
        desk->start("frmONE");   // bring the owner back to the front
        desk->userClose(s("frmONE"));
        // Closing the owner also unloads the owned screen and removes it from the desktop.
        QVERIFY(!desk->find("frmTWO"));
        QVERIFY(log.contains("frmTWO:unload"));
    }
};

// Runs with a core application and no GUI, enough for screens driven directly by calls.
QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
