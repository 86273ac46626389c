// The table definitions against the registration screens: every column that
// a definition binds to a field is a control of that kind on the table's
// screen, and every entry field of the screen shows a column, so a field
// added to a screen without its column (never saved) is caught here.
#include "compe/competition.h"
#include "data/tables.h"
#include "master/course.h"
#include "master/golf.h"
#include "master/member.h"
#include "score/scorecard.h"
#include "ui/desktop.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Overrides the Shell calls with fixed empty or false answers and a fixed today. A screen can then
// be built without any dialog or printing.
struct QuietShell : ui::Shell {
    bool messageBox(ui::Screen*, const QString&, bool, bool) override { return false; }
    QString print(ui::Screen*) override { return {}; }
    QString fileDialog(ui::Screen*, const ui::FileRequest&) override { return {}; }
    QString printReport(ui::Screen*, const ui::Report&) override { return {}; }
    QDate today() override { return QDate(2001, 6, 20); }
    void quit() override {}
};

using Make = std::function<std::unique_ptr<ui::Screen>(ui::Desktop&)>;

// Wraps a screen type in a factory so one data column can carry screens of different types.
// Q_DECLARE_METATYPE below lets QTest store it.
template <class S>
Make make()
{
    return [](ui::Desktop& d) { return std::make_unique<S>(d); };
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TestTables : public QObject {
    Q_OBJECT

private slots:
    void screensShowEveryColumn_data();
    void screensShowEveryColumn();
};

void TestTables::screensShowEveryColumn_data()
{
    QTest::addColumn<Make>("screen");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("unbound");   // entry fields that show no column
    QTest::newRow("member") << make<master::MemberScreen>() << db::memberTable().name << QStringList{};
    QTest::newRow("golf course") << make<master::GolfScreen>() << db::golfTable().name << QStringList{};
    QTest::newRow("course holes") << make<master::CourseScreen>() << db::courseTable().name << QStringList{};
    // txtGCODESV is an entry field of the score card screen that shows no column, so the reverse
    // check skips it.
    QTest::newRow("score card") << make<score::ScoreCardScreen>() << db::scoreTable().name
                                << QStringList{QStringLiteral("txtGCODESV")};
    QTest::newRow("competition") << make<compe::CompetitionScreen>() << db::competitionTable().name
                                 << QStringList{};
}

void TestTables::screensShowEveryColumn()
{
    QFETCH(Make, screen);
    QFETCH(QString, table);
    QFETCH(QStringList, unbound);
    QuietShell shell;
    ui::Desktop desk(shell);
    const std::unique_ptr<ui::Screen> s = screen(desk);
    const db::Table* def = nullptr;
    // Finds the definition by name. If two share a name the last wins, and none at all fails the
    // row.
    for (const db::Table* t : db::allTables())
        if (t->name == table)
            def = t;
    QVERIFY(def);

    QStringList bound;
    for (const db::Column& c : def->columns) {
        // Columns with no binding, or bound with no value, need no control. Every other column
        // needs a control named by its field. That control must be a check box exactly when the
        // binding is Check.
        if (c.binding == db::Binding::None || c.binding == db::Binding::NoValue)
            continue;
        const ui::Control* control = s->form.find(c.field);
        QVERIFY2(control, qPrintable(c.name + QStringLiteral(": no control ") + c.field));
        const bool checkBox = control->kind == ui::Kind::CheckBox;
        QVERIFY2(checkBox == (c.binding == db::Binding::Check), qPrintable(c.name));
        bound << c.field;
    }
    // Reverse check: each text box, combo or check box must be the field of a bound column unless
    // the row lists it as unbound. Other kinds of control are not looked at.
    for (const ui::Control& c : s->form.controls()) {
        const bool entry = c.kind == ui::Kind::TextBox || c.kind == ui::Kind::Combo || c.kind == ui::Kind::CheckBox;
        if (entry && !unbound.contains(c.name))
            QVERIFY2(bound.contains(c.name), qPrintable(c.name + QStringLiteral(" shows no column")));
    }
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
