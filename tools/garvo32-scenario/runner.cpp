/*
 * Plays one scenario file against the program's screens and reports the result as an Outcome.
 * runFile reads the file, makes a temporary working directory, makes it the process's current
 * directory and drives a Run through the lines. Run first creates the database, then builds a
 * Desktop over a ScenarioShell and registers the program's screens and the runner's trial screens.
 * It then sends each command word through a static table to a member handler. Handlers either act
 * as the user through Desktop calls wrapped in guarded, or compare what the screens, the shell,
 * the database or the files hold. Any unmet condition throws Failure, which runFile catches;
 * afterwards stray SQL connections are dropped and the previous current directory is restored.
 */
#include "runner.h"

#include "app/catalogue.h"
#include "data/database.h"
#include "scenario_host.h"
#include "syntax.h"
#include "trialscreen.h"
#include "ui/desktop.h"
#include "ui/qt/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace scenario {

namespace {

// File name, relative to the working directory, that start creates and that the sql and expect-sql
// commands open.
const QString kDatabaseFile = QStringLiteral("GARVO32.MDB");

// A command that does not hold; ends the scenario.
struct Failure {
    // Copied into Outcome::reason by runFile; the line number and the command text are already in
    // the Outcome before the command runs.
    QString reason;
};

// Every check reports through this throw, so a handler can stop from inside nested helpers;
// runFile catches Failure, and guarded rethrows it with its reason unchanged.
[[noreturn]] void fail(const QString& reason)
{
    throw Failure{reason};
}

// Readable kind names for failure texts, e.g. "txtName is a label, not a text box or drop-down".
QString kindName(ui::Kind k)
{
    switch (k) {
    case ui::Kind::TextBox: return QStringLiteral("text box");
    case ui::Kind::Label: return QStringLiteral("label");
    case ui::Kind::Button: return QStringLiteral("button");
    case ui::Kind::CheckBox: return QStringLiteral("check box");
    case ui::Kind::Option: return QStringLiteral("option button");
    case ui::Kind::Combo: return QStringLiteral("drop-down");
    case ui::Kind::Grid: return QStringLiteral("grid");
    case ui::Kind::Frame: return QStringLiteral("frame");
    case ui::Kind::Line: return QStringLiteral("line");
    case ui::Kind::Picture: return QStringLiteral("picture");
    case ui::Kind::Chart: return QStringLiteral("chart");
    }
    return QStringLiteral("control");
}

// Covers only the three colours that expect-color accepts; any other value gives an empty string,
// which never equals an accepted word, so such a control fails the check with an empty "got".
QString colorName(ui::Color c)
{
    switch (c) {
    case ui::Color::Black: return QStringLiteral("black");
    case ui::Color::Blue: return QStringLiteral("blue");
    case ui::Color::Red: return QStringLiteral("red");
    }
    return {};
}

// One short-lived connection per statement, so that the runner never holds a
// lock that a screen's save would run into. The file is opened without
// creating it: a scenario that removed the database must not get a new one.
struct SqlResult {
    // Driver error text from opening the file, running the statement or stepping through rows;
    // empty means success.
    QString error;
    // One list per fetched row, each value turned into text by cellText; stays empty when fetch is
    // false.
    QVector<QStringList> rows;
};

// Opens dbPath as a SQLite URI with mode=rw, so a missing file is an open error rather than a new
// empty database, runs one statement, and collects the rows when fetch is set.
SqlResult runSql(const QString& dbPath, const QString& statement, bool fetch)
{
    // Each call registers its connection under a fresh name, so it cannot collide with the
    // program's connections or an earlier call; the third call uses garvo32-scenario-sql-3.
    static int serial = 0;
    const QString name = QStringLiteral("garvo32-scenario-sql-%1").arg(++serial);
    SqlResult result;
    {
        // Characters with meaning in a URI are percent-escaped, so a directory named like a#b
        // still reaches the right file; '%' is replaced first, otherwise the '%' that the later
        // replacements add would be escaped a second time.
        QString uriPath = dbPath;
        uriPath.replace(QLatin1Char('%'), QLatin1String("%25"))
            .replace(QLatin1Char('?'), QLatin1String("%3f"))
            .replace(QLatin1Char('#'), QLatin1String("%23"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Without this option the driver would take the whole "file:...?mode=rw" text as a literal
        // file name.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(uriPath));
        if (!db.open()) {
            result.error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Rows are read once, front to back, so the query need not keep them cached.
            q.setForwardOnly(true);
            if (!q.exec(statement)) {
                result.error = q.lastError().text();
            } else if (fetch) {
                while (q.next()) {
                    QStringList row;
                    const int n = q.record().count();
                    for (int i = 0; i < n; ++i)
                        row << cellText(q.value(i));
                    result.rows << row;
                }
                // An error while stepping ends the loop the same way as running out of rows; this
                // check tells the two apart.
                if (q.lastError().isValid())
                    result.error = q.lastError().text();
            }
            // The query is finished and the database closed inside the inner block, so no handle
            // to the connection is alive when removeDatabase runs; that lets SQLite release its
            // locks before a screen's save.
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// State for one scenario: the working directory, the scenario file's folder, the shell that
// collects message boxes, prints and queued answers, and the desktop holding the screens. start
// must run before any execute, and finish after the last line.
class Run {
public:
    // options is kept by reference, so the Options passed to runFile must outlive the Run.
    Run(const Options& options, const QString& cwd, const QString& scenarioDir)
        : options(options), cwd(cwd), scenarioDir(scenarioDir) {}
    ~Run()
    {
        // The desktop talks to the shell while it tears the screens down.
        desktop.reset();
    }

    // The database is created before any screen exists; then the desktop is built over the shell,
    // both sets of screens are registered and the first screen is opened. A failure at any step
    // throws, and runFile reports it under the command "start".
    void start()
    {
        QString error;
        if (!db::createDatabaseFile(QDir(cwd).filePath(kDatabaseFile), &error))
            fail(QStringLiteral("cannot create the database: %1").arg(error));
        desktop = std::make_unique<ui::Desktop>(shell);
        app::registerScreens(*desktop);
        trial::registerScreens(*desktop);
        // Guarded, so a message box that stays unanswered or an exception out of the first
        // screen's rules fails the start instead of escaping.
        guarded([&] { desktop->start(QString::fromLatin1(app::kFirstScreen)); });
    }

    // The first word picks the handler; the rest of the line, as takeWord leaves it, goes to that
    // handler unparsed.
    void execute(const QString& line)
    {
        QString rest = line;
        const QString command = takeWord(rest);
        // Command words are matched exactly, so "Click" is an unknown command.
        const auto it = commands().find(command);
        if (it == commands().end())
            fail(QStringLiteral("unknown command %1").arg(command));
        (this->*(it->second))(rest);
    }

    // What the program showed must all have been checked, and every queued answer used.
    void finish()
    {
        // The checks stop at the first that fails, so an unchecked message box is reported before
        // an unchecked print or an unused answer.
        if (!shell.boxes.empty())
            expected(QStringLiteral("every message box checked"),
                     QStringLiteral("an unchecked %1").arg(describe(shell.boxes.front())));
        if (!shell.prints.empty())
            expected(QStringLiteral("every print checked"), QStringLiteral("an unchecked ") + describe(shell.prints.front()));
        // Answers are queued as true for OK and false for Cancel by cmdAnswer; the message names
        // the oldest one left.
        if (!shell.answers.empty())
            expected(QStringLiteral("every queued answer used"),
                     QStringLiteral("%1 unused (next: %2)")
                         .arg(shell.answers.size())
                         .arg(shell.answers.front() ? QStringLiteral("OK") : QStringLiteral("Cancel")));
        // An empty file answer is the one cmdAnswerFile queues for Cancel, so it is shown as
        // Cancel here.
        if (!shell.fileAnswers.empty())
            expected(QStringLiteral("every queued file answer used"),
                     QStringLiteral("%1 unused (next: %2)")
                         .arg(shell.fileAnswers.size())
                         .arg(shell.fileAnswers.front().isEmpty() ? QStringLiteral("Cancel") : q(shell.fileAnswers.front())));
    }

private:
    using Handler = void (Run::*)(const QString&);

    // Built once on first use and shared by every Run; each key is a scenario command word and
    // each value a member handler that takes the rest of the line.
    static const std::map<QString, Handler>& commands()
    {
        static const std::map<QString, Handler> table = {
            {QStringLiteral("today"), &Run::cmdToday},
            {QStringLiteral("sql"), &Run::cmdSql},
            {QStringLiteral("make-file"), &Run::cmdMakeFile},
            {QStringLiteral("remove-file"), &Run::cmdRemoveFile},
            {QStringLiteral("copy-file"), &Run::cmdCopyFile},
            {QStringLiteral("copy-in"), &Run::cmdCopyIn},
            {QStringLiteral("open"), &Run::cmdOpen},
            {QStringLiteral("focus"), &Run::cmdFocus},
            {QStringLiteral("type"), &Run::cmdType},
            {QStringLiteral("tab"), &Run::cmdTab},
            {QStringLiteral("click"), &Run::cmdClick},
            {QStringLiteral("choose"), &Run::cmdChoose},
            {QStringLiteral("dblclick"), &Run::cmdDblClick},
            {QStringLiteral("select"), &Run::cmdSelect},
            {QStringLiteral("activate"), &Run::cmdActivate},
            {QStringLiteral("close"), &Run::cmdClose},
            {QStringLiteral("key"), &Run::cmdKey},
            {QStringLiteral("answer"), &Run::cmdAnswer},
            {QStringLiteral("answer-file"), &Run::cmdAnswerFile},
            {QStringLiteral("sort"), &Run::cmdSort},
            {QStringLiteral("snapshot"), &Run::cmdSnapshot},
            {QStringLiteral("expect"), &Run::expectText},
            {QStringLiteral("expect-checked"), &Run::expectChecked},
            {QStringLiteral("expect-unchecked"), &Run::expectUnchecked},
            {QStringLiteral("expect-items"), &Run::expectItems},
            {QStringLiteral("expect-color"), &Run::expectColor},
            {QStringLiteral("expect-enabled"), &Run::expectEnabled},
            {QStringLiteral("expect-disabled"), &Run::expectDisabled},
            {QStringLiteral("expect-focus"), &Run::expectFocus},
            {QStringLiteral("expect-open"), &Run::expectOpen},
            {QStringLiteral("expect-closed"), &Run::expectClosed},
            {QStringLiteral("expect-title"), &Run::expectTitle},
            {QStringLiteral("expect-tooltip"), &Run::expectTooltip},
            {QStringLiteral("expect-limit"), &Run::expectLimit},
            {QStringLiteral("expect-message"), &Run::expectMessage},
            {QStringLiteral("expect-warning"), &Run::expectWarning},
            {QStringLiteral("expect-any-message"), &Run::expectAnyMessage},
            {QStringLiteral("expect-no-message"), &Run::expectNoMessage},
            {QStringLiteral("expect-printed"), &Run::expectPrinted},
            {QStringLiteral("expect-ended"), &Run::expectEnded},
            {QStringLiteral("expect-grid"), &Run::expectGrid},
            {QStringLiteral("expect-sql"), &Run::expectSql},
            {QStringLiteral("expect-file"), &Run::expectFile},
            {QStringLiteral("expect-no-file"), &Run::expectNoFile},
            {QStringLiteral("expect-file-text"), &Run::expectFileText},
            {QStringLiteral("expect-file-bom"), &Run::expectFileBom},
            {QStringLiteral("expect-chart"), &Run::expectChart},
            {QStringLiteral("expect-report"), &Run::expectReport},
        };
        return table;
    }

    // ---- helpers ----

    QString q(const QString& text) const
    {
        // Used in failure texts so a value shows with visible bounds; an empty text appears as a
        // pair of quotes rather than as nothing.
        return QLatin1Char('"') + writeText(text, cwd) + QLatin1Char('"');
    }

    // Uniform failure wording: expected("checked", "unchecked") reads "expected checked, got
    // unchecked".
    [[noreturn]] void expected(const QString& what, const QString& got) const
    {
        fail(QStringLiteral("expected %1, got %2").arg(what, got));
    }

    // An exclamation box counts as a warning even when its question flag is also set; a plain box
    // reads "message" followed by its quoted text.
    QString describe(const MessageBox& b) const
    {
        const QString kind = b.exclamation ? QStringLiteral("warning")
                             : b.question  ? QStringLiteral("question")
                                           : QStringLiteral("message");
        return kind + QLatin1Char(' ') + q(b.text);
    }

    QString describe(const Print& p) const
    {
        // A print carrying a report names its title and screen; any other print names only the
        // screen.
        return p.report ? QStringLiteral("report %1 of %2").arg(q(p.report->title), p.screen)
                        : QStringLiteral("print of %1").arg(p.screen);
    }

    // Every text-taking command reads its values through readText with cwd, so they all follow the
    // same rules.
    QString text(const QString& raw) const { return readText(raw, cwd); }

    // "=> ROWS" at the start of `rest`: the rows as text.
    QString arrowRows(const QString& rest) const
    {
        // The rows part must begin right at "=>"; everything after those two characters is read as
        // the expected rows text.
        if (!rest.startsWith(QLatin1String("=>")))
            expected(QStringLiteral("=> ROWS"), q(rest));
        return text(rest.mid(2));
    }

    // Runs what a user action triggers; a question nobody answered fails the
    // line, and so does an exception out of a screen's rule.
    void guarded(const std::function<void()>& action)
    {
        // Failure passes through untouched so its own reason is kept; a std::exception becomes a
        // failure naming its what() text.
        try {
            action();
        } catch (const Failure&) {
            throw;
        } catch (const std::exception& e) {
            fail(QStringLiteral("the program failed: %1").arg(QString::fromLocal8Bit(e.what())));
        }
        // After the action the shell may hold an error recorded during it; taking it here fails
        // this line rather than a later one.
        const QString error = shell.takeError();
        if (!error.isEmpty())
            fail(error);
    }

    ui::Screen* openScreen(const QString& id) const
    {
        // An empty id fails before any lookup; when no open screen matches and the desktop has
        // ended, the message says so.
        if (id.isEmpty())
            fail(QStringLiteral("a screen id is missing"));
        ui::Screen* s = desktop->find(id);
        if (!s)
            fail(desktop->ended() ? QStringLiteral("screen %1 is not open (the program has ended)").arg(id)
                                  : QStringLiteral("screen %1 is not open").arg(id));
        return s;
    }

    // A resolved SCREEN.CONTROL word, looked up at the time the command runs.
    struct Target {
        ui::Screen* screen;
        // Points into the screen's form and is valid while that screen stays open; handlers that
        // run an action and then need the control again look the screen up afresh.
        ui::Control* control;
        // The control part of the word, also the name passed to the desktop's user actions.
        QString name;
    };

    // splitTarget divides the word into a screen id and a control name; a word it cannot split, a
    // screen that is not open or a name missing from the form each fails the line.
    Target target(const QString& word) const
    {
        QString screenId, name;
        if (!splitTarget(word, screenId, name))
            fail(QStringLiteral("expected SCREEN.CONTROL, got \"%1\"").arg(word));
        ui::Screen* s = openScreen(screenId);
        ui::Control* c = s->form.find(name);
        if (!c)
            fail(QStringLiteral("no control %1 on %2").arg(name, screenId));
        return {s, c, name};
    }

    // The target and the rest of the line.
    Target target(const QString& args, QString& rest) const
    {
        rest = args;
        return target(takeWord(rest));
    }

    // For commands whose only argument is the target: "click Main.cmdOK now" fails with unexpected
    // text after cmdOK.
    Target onlyTarget(const QString& args) const
    {
        QString rest;
        Target t = target(args, rest);
        if (!rest.isEmpty())
            fail(QStringLiteral("unexpected text after %1: \"%2\"").arg(t.name, rest));
        return t;
    }

    // Extra text is reported before the id is looked up, so it is caught even when the screen is
    // closed.
    ui::Screen* onlyScreen(const QString& args) const
    {
        QString rest = args;
        const QString id = takeWord(rest);
        if (!rest.isEmpty())
            fail(QStringLiteral("unexpected text after %1: \"%2\"").arg(id, rest));
        return openScreen(id);
    }

    void needKind(const Target& t, std::initializer_list<ui::Kind> kinds, const QString& what) const
    {
        // Passes when the control's kind is any of those listed; otherwise the failure names the
        // actual kind and the wanted ones.
        for (ui::Kind k : kinds)
            if (t.control->kind == k)
                return;
        fail(QStringLiteral("%1 is a %2, not %3").arg(t.name, kindName(t.control->kind), what));
    }

    // A person can reach the control with the mouse or keyboard.
    void needUsable(const Target& t) const
    {
        // Visibility is tested before the enabled state, so a control that is both hidden and
        // disabled is reported as hidden.
        if (!t.control->visible)
            fail(QStringLiteral("the control is hidden"));
        if (!t.control->enabled)
            fail(QStringLiteral("the control is disabled"));
    }

    QString path(const QString& name) const
    {
        if (name.isEmpty())
            fail(QStringLiteral("a file name is missing"));
        // Relative names resolve against the working directory; QDir::filePath returns an absolute
        // name unchanged.
        return QDir(cwd).filePath(name);
    }

    QString focusText(ui::Screen* s) const
    {
        // Gives SCREEN.CONTROL of the focused control, or "no control" when the form has none.
        return s->form.focused.isEmpty() ? QStringLiteral("no control") : s->id() + QLatin1Char('.') + s->form.focused;
    }

    // ---- setting up ----

    void cmdToday(const QString& args)
    {
        const QDate d = QDate::fromString(args, Qt::ISODate);
        // The length test insists on the full ten-character form; a text of any other length fails
        // even if Qt reads a date from it.
        if (!d.isValid() || args.size() != 10)
            expected(QStringLiteral("a date YYYY-MM-DD"), q(args));
        shell.setToday(d);
    }

    QString sqlText(const QString& raw) const
    {
        // SQL keeps its own quotes and backslashes; only {cwd} is filled in.
        QString s = raw.trimmed();
        // Lets a statement refer to paths inside the temporary working directory, whose name is
        // unknown when the scenario is written.
        s.replace(QStringLiteral("{cwd}"), cwd);
        // Tested after trimming and filling in, so a line with only spaces after "sql" fails here.
        if (s.isEmpty())
            fail(QStringLiteral("an SQL statement is missing"));
        return s;
    }

    void cmdSql(const QString& args)
    {
        // Runs without fetching; an error from opening, including a database file the scenario
        // removed, or from the statement fails the line.
        const SqlResult r = runSql(QDir(cwd).filePath(kDatabaseFile), sqlText(args), false);
        if (!r.error.isEmpty())
            fail(QStringLiteral("the statement failed: %1").arg(r.error));
    }

    void cmdMakeFile(const QString& args)
    {
        // The first word is the file name and the rest of the line the content, written as UTF-8
        // over any existing file.
        QString rest = args;
        const QString file = path(text(takeWord(rest)));
        // Missing parent folders are made first, so a name such as sub/a.txt works; if this fails,
        // the open below fails and reports it.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text(rest).toUtf8()) < 0)
            fail(QStringLiteral("cannot write %1: %2").arg(file, f.errorString()));
    }

    void cmdRemoveFile(const QString& args)
    {
        // A missing file fails the line, so a scenario cannot quietly remove something that was
        // never there.
        const QString file = path(text(args));
        if (!QFileInfo::exists(file))
            expected(QStringLiteral("file %1").arg(q(file)), QStringLiteral("no such file"));
        if (!QFile::remove(file))
            fail(QStringLiteral("cannot remove %1").arg(q(file)));
    }

    void cmdCopyFile(const QString& args)
    {
        QString rest = args;
        const QString from = path(text(takeWord(rest)));
        const QString to = path(text(takeWord(rest)));
        if (!rest.isEmpty())
            fail(QStringLiteral("unexpected text after the file names: \"%1\"").arg(rest));
        if (!QFileInfo::exists(from))
            expected(QStringLiteral("file %1").arg(q(from)), QStringLiteral("no such file"));
        // QFile::copy does not overwrite, so an existing target is removed first; if that removal
        // fails, the copy fails and reports it.
        if (QFileInfo::exists(to))
            QFile::remove(to);
        if (!QFile::copy(from, to))
            fail(QStringLiteral("cannot copy %1 to %2").arg(q(from), q(to)));
    }

    // A file from beside the scenario file (a database of an older version,
    // a damaged one) into the working directory.
    void cmdCopyIn(const QString& args)
    {
        QString rest = args;
        const QString fromName = text(takeWord(rest));
        const QString to = path(text(takeWord(rest)));
        // The source name is tested on its own instead of through path(), because it resolves
        // against the scenario file's folder, not the working directory.
        if (fromName.isEmpty())
            fail(QStringLiteral("a file name is missing"));
        if (!rest.isEmpty())
            fail(QStringLiteral("unexpected text after the file names: \"%1\"").arg(rest));
        const QString from = QDir(scenarioDir).filePath(fromName);
        // isFile, unlike exists, also refuses a directory of that name.
        if (!QFileInfo(from).isFile())
            expected(QStringLiteral("file %1").arg(q(from)), QStringLiteral("no such file"));
        // Unlike copy-file, a target that cannot be removed fails at once with its own message.
        if (QFileInfo::exists(to) && !QFile::remove(to))
            fail(QStringLiteral("cannot replace %1").arg(q(to)));
        if (!QFile::copy(from, to))
            fail(QStringLiteral("cannot copy %1 to %2").arg(q(from), q(to)));
        // A copy keeps a read-only source's permissions; the program must be able to write it.
        QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
    }

    // Shows one of the runner's own trial screens, which no menu of the program reaches.
    void cmdOpen(const QString& args)
    {
        const QString id = args.trimmed();
        // Only ids from the trial list are accepted, and the failure lists them all.
        if (!trial::screenIds().contains(id))
            expected(QStringLiteral("a trial screen (%1)").arg(trial::screenIds().join(QStringLiteral(", "))), q(id));
        guarded([&] { desktop->show(id); });
        // The second test catches a screen that closed itself while opening or never appeared.
        if (!desktop->find(id))
            fail(QStringLiteral("screen %1 did not open").arg(id));
    }

    // ---- acting as the user ----

    void cmdFocus(const QString& args)
    {
        const Target t = onlyTarget(args);
        // The kind is tested before usability, so a label reports that it cannot take the focus
        // rather than that it is hidden.
        if (!ui::canHaveFocus(t.control->kind))
            fail(QStringLiteral("%1 is a %2 and cannot take the focus").arg(t.name, kindName(t.control->kind)));
        needUsable(t);
        guarded([&] { desktop->userFocus(t.screen, t.name); });
    }

    void cmdType(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::TextBox, ui::Kind::Combo}, QStringLiteral("a text box or drop-down"));
        needUsable(t);
        const QString typed = text(rest);
        // The id is kept because the focus change can run rules that close the screen, after which
        // t.screen cannot be used.
        const QString screenId = t.screen->id();
        guarded([&] { desktop->userFocus(t.screen, t.name); });
        // The keys go where the focus is: if a rule kept it elsewhere, the
        // scenario no longer does what it says.
        ui::Screen* s = desktop->find(screenId);
        if (!s)
            fail(QStringLiteral("screen %1 closed before the text was typed").arg(screenId));
        if (desktop->active() != s)
            fail(QStringLiteral("screen %1 is not the active window after taking the focus (%2 is)")
                     .arg(screenId, desktop->active() ? desktop->active()->id() : QStringLiteral("none")));
        if (s->form.focused != t.name)
            fail(QStringLiteral("%1 did not get the focus (%2 has it)").arg(t.name, focusText(s)));
        // The control is taken again from the re-found screen instead of through t.control.
        const ui::Control& c = s->form[t.name];
        // Mirrors a limited box: with maxLength 5, typing "abcdefg" enters "abcde"; a limit of 0
        // or less keeps the whole text.
        const QString kept = c.maxLength > 0 ? typed.left(c.maxLength) : typed;
        guarded([&] { desktop->userEdit(s, t.name, kept); });
    }

    void cmdTab(const QString& args)
    {
        ui::Screen* s = onlyScreen(args);
        // The line names only the screen; the desktop decides where the focus goes next.
        guarded([&] { desktop->userTab(s); });
    }

    void cmdClick(const QString& args)
    {
        const Target t = onlyTarget(args);
        // Check boxes and option buttons are clicked too, so their click rules run just as a
        // button's do.
        needKind(t, {ui::Kind::Button, ui::Kind::CheckBox, ui::Kind::Option},
                 QStringLiteral("a button, option button or check box"));
        needUsable(t);
        guarded([&] { desktop->userClick(t.screen, t.name); });
    }

    void cmdChoose(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::Combo}, QStringLiteral("a drop-down"));
        needUsable(t);
        const QString item = text(rest);
        // Opening the list takes the focus first: the rule of the field left may fill the list.
        guarded([&] { desktop->userFocus(t.screen, t.name); });
        if (!desktop->find(t.screen->id()))
            fail(QStringLiteral("screen %1 closed before the choice").arg(t.screen->id()));
        // The list is tested after the focus change, since rules run by it may fill the list; the
        // match is exact and the failure shows the actual entries joined by '|'.
        if (!t.control->items.contains(item))
            expected(QStringLiteral("an entry %1").arg(q(item)),
                     QStringLiteral("the list %1").arg(q(t.control->items.join(QLatin1Char('|')))));
        guarded([&] { desktop->userChoose(t.screen, t.name, item); });
    }

    void cmdDblClick(const QString& args)
    {
        QString rest = args;
        const QString word = takeWord(rest);
        if (!rest.isEmpty())
            fail(QStringLiteral("unexpected text after %1: \"%2\"").arg(word, rest));
        // A word without a dot names a screen, and the double-click goes to the form with an empty
        // control name; with a dot it is SCREEN.CONTROL and the control must be usable.
        if (!word.contains(QLatin1Char('.'))) {
            ui::Screen* s = openScreen(word);
            guarded([&] { desktop->userDblClick(s, QString()); });
            return;
        }
        const Target t = target(word);
        needUsable(t);
        guarded([&] { desktop->userDblClick(t.screen, t.name); });
    }

    // Clicking a row takes the focus to the grid (its lost-focus rules run
    // first), and the row becomes the current one.
    void cmdSelect(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::Grid}, QStringLiteral("a grid"));
        needUsable(t);
        bool ok = false;
        const int n = rest.toInt(&ok);
        if (!ok)
            expected(QStringLiteral("a row number"), q(rest));
        const QString screenId = t.screen->id();
        // Rows are numbered from 1 in the scenario and stored from 0: "select Main.grdList 3" sets
        // currentRow to 2, provided the grid has at least three rows.
        auto checkRow = [&](const ui::Control& grid) {
            if (n < 1 || n > grid.rowCount())
                expected(QStringLiteral("a row from 1 to %1").arg(grid.rowCount()), QString::number(n));
        };
        // Tested before the focus change and again after it, since rules run by the focus may
        // refill the grid or close the screen.
        checkRow(*t.control);
        guarded([&] { desktop->userFocus(t.screen, t.name); });
        ui::Screen* s = desktop->find(screenId);
        if (!s)
            fail(QStringLiteral("screen %1 closed before the row was selected").arg(screenId));
        ui::Control& grid = s->form[t.name];
        checkRow(grid);
        // The row is set on the control directly, with no desktop call, so no rule runs for the
        // row change itself.
        grid.currentRow = n - 1;
    }

    void cmdActivate(const QString& args)
    {
        ui::Screen* s = onlyScreen(args);
        guarded([&] { desktop->userActivate(s); });
    }

    void cmdClose(const QString& args)
    {
        ui::Screen* s = onlyScreen(args);
        // Goes through the desktop like the other user actions, so whatever the closing rules
        // raise is caught by guarded.
        guarded([&] { desktop->userClose(s); });
    }

    // A key on the control that has the focus of the screen; a key the screen
    // does not react to does nothing.
    void cmdKey(const QString& args)
    {
        // The only key names a scenario may use; names match exactly, so "return" is refused.
        static const std::map<QString, ui::Key> keys = {
            {QStringLiteral("Return"), ui::Key::Return}, {QStringLiteral("Escape"), ui::Key::Escape},
            {QStringLiteral("Up"), ui::Key::Up},         {QStringLiteral("Down"), ui::Key::Down},
            {QStringLiteral("F4"), ui::Key::F4},
        };
        QString rest = args;
        // The screen is looked up before the key name is tested, so a closed screen is reported
        // first.
        ui::Screen* s = openScreen(takeWord(rest));
        const auto k = keys.find(rest);
        if (k == keys.end())
            expected(QStringLiteral("a key Return, Escape, Up, Down or F4"), q(rest));
        guarded([&] { desktop->userKey(s, k->second); });
    }

    void cmdAnswer(const QString& args)
    {
        // Queued ahead of the action that asks; an answer still queued at the end fails finish.
        if (args == QLatin1String("OK"))
            shell.queueAnswer(true);
        else if (args == QLatin1String("Cancel"))
            shell.queueAnswer(false);
        else
            expected(QStringLiteral("OK or Cancel"), q(args));
    }

    void cmdAnswerFile(const QString& args)
    {
        const QString answer = text(args);
        if (answer.isEmpty())
            expected(QStringLiteral("a file name or Cancel"), QStringLiteral("nothing"));
        // The word Cancel queues an empty string; any other name becomes absolute against the
        // working directory, e.g. out/a.csv becomes that directory's out/a.csv.
        shell.fileAnswers.push_back(answer == QLatin1String("Cancel") ? QString() : QDir(cwd).absoluteFilePath(answer));
    }

    // A header click on column N (1 = first).
    void cmdSort(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::Grid}, QStringLiteral("a grid"));
        needUsable(t);
        bool ok = false;
        const int n = rest.toInt(&ok);
        if (!ok)
            expected(QStringLiteral("a column number"), q(rest));
        // Columns are counted from the header, 1-based: "sort Main.grdList 2" passes index 1 to
        // the desktop.
        if (n < 1 || n > t.control->header.size())
            expected(QStringLiteral("a column from 1 to %1").arg(t.control->header.size()), QString::number(n));
        guarded([&] { desktop->userSort(t.screen, t.name, n - 1); });
    }

    void cmdSnapshot(const QString& args)
    {
        QString rest = args;
        ui::Screen* s = openScreen(takeWord(rest));
        const QString name = text(rest);
        if (name.isEmpty())
            fail(QStringLiteral("a file name is missing"));
        // With --snapshots the image goes under that folder; otherwise it goes into the working
        // directory, which is removed after the run unless --keep is given.
        const QString file = QDir(options.snapshotDir.isEmpty() ? cwd : options.snapshotDir).filePath(name);
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("cannot make the folder %1").arg(folder));
        QImage image;
        // Guarded, so an exception raised while drawing fails the line with its text.
        guarded([&] { image = ui::qt::snapshot(*s); });
        if (image.isNull())
            fail(QStringLiteral("no picture of %1").arg(s->id()));
        // QImage::save picks the format from the file name's suffix.
        if (!image.save(file))
            fail(QStringLiteral("cannot write %1").arg(file));
    }

    // ---- checking ----

    void expectText(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        const QString want = text(rest);
        // The comparison is exact, including case and spaces.
        if (t.control->text != want)
            expected(q(want), q(t.control->text));
    }

    void expectCheck(const QString& args, bool on)
    {
        const Target t = onlyTarget(args);
        needKind(t, {ui::Kind::CheckBox, ui::Kind::Option}, QStringLiteral("a check box or option button"));
        if (t.control->checked != on)
            expected(on ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                     on ? QStringLiteral("unchecked") : QStringLiteral("checked"));
    }
    void expectChecked(const QString& args) { expectCheck(args, true); }
    void expectUnchecked(const QString& args) { expectCheck(args, false); }

    void expectItems(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        const QString want = text(rest);
        // An empty expectation means an empty list, not one empty entry as split would give; "A|B"
        // means the two items A and B.
        const QStringList wantItems = want.isEmpty() ? QStringList() : want.split(QLatin1Char('|'));
        if (t.control->items != wantItems) {
            auto show = [&](const QStringList& l) {
                return l.isEmpty() ? QStringLiteral("an empty list") : q(l.join(QLatin1Char('|')));
            };
            expected(show(wantItems), show(t.control->items));
        }
    }

    void expectColor(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        // The word is validated first, so a misspelt colour is reported as such rather than as a
        // mismatch.
        if (rest != QLatin1String("black") && rest != QLatin1String("blue") && rest != QLatin1String("red"))
            expected(QStringLiteral("black, blue or red"), q(rest));
        if (colorName(t.control->color) != rest)
            expected(rest, colorName(t.control->color));
    }

    void expectEnabledState(const QString& args, bool on)
    {
        const Target t = onlyTarget(args);
        if (t.control->enabled != on)
            expected(on ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     on ? QStringLiteral("disabled") : QStringLiteral("enabled"));
    }
    void expectEnabled(const QString& args) { expectEnabledState(args, true); }
    void expectDisabled(const QString& args) { expectEnabledState(args, false); }

    void expectFocus(const QString& args)
    {
        const Target t = onlyTarget(args);
        // Compares the form's own focus record; unlike cmdType, it does not ask whether the screen
        // is the active window.
        if (t.screen->form.focused != t.name)
            expected(t.screen->id() + QLatin1Char('.') + t.name, focusText(t.screen));
    }

    void expectOpen(const QString& args)
    {
        const QString id = args.trimmed();
        // The id is looked up directly rather than through openScreen, so an empty or unknown id
        // simply counts as not open.
        if (!desktop->find(id))
            expected(QStringLiteral("%1 open").arg(id), QStringLiteral("it is not open"));
    }

    void expectClosed(const QString& args)
    {
        const QString id = args.trimmed();
        // A screen that was never opened also passes this check.
        if (desktop->find(id))
            expected(QStringLiteral("%1 closed").arg(id), QStringLiteral("it is open"));
    }

    void expectTitle(const QString& args)
    {
        QString rest = args;
        ui::Screen* s = openScreen(takeWord(rest));
        const QString want = text(rest);
        // Compares the form's caption exactly with the text after the screen id.
        if (s->form.caption != want)
            expected(q(want), q(s->form.caption));
    }

    void expectTooltip(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        const QString want = text(rest);
        if (t.control->toolTip != want)
            expected(q(want), q(t.control->toolTip));
    }

    void expectLimit(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        bool ok = false;
        const int n = rest.toInt(&ok);
        if (!ok)
            expected(QStringLiteral("a number"), q(rest));
        // "expect-limit Main.txtCode 0" checks for a box that cmdType would not cut short.
        if (t.control->maxLength != n)
            expected(QString::number(n), QString::number(t.control->maxLength));
    }

    // The oldest unchecked box; a plain box and an exclamation box are not
    // the same message.
    void expectBox(const QString& args, bool warning)
    {
        const QString want = text(args);
        const QString wanted = (warning ? QStringLiteral("warning ") : QStringLiteral("message ")) + q(want);
        // Boxes are checked oldest first and removed only when they match, so a failed check
        // leaves the queue as it was.
        if (shell.boxes.empty())
            expected(wanted, QStringLiteral("no message box"));
        const MessageBox box = shell.boxes.front();
        if (box.text != want || box.exclamation != warning)
            expected(wanted, describe(box));
        shell.boxes.pop_front();
    }
    void expectMessage(const QString& args) { expectBox(args, false); }
    void expectWarning(const QString& args) { expectBox(args, true); }

    void expectAnyMessage(const QString&)
    {
        // Consumes the oldest box whatever its kind or text; fails only when no box is waiting.
        if (shell.boxes.empty())
            expected(QStringLiteral("a message box"), QStringLiteral("none"));
        shell.boxes.pop_front();
    }

    void expectNoMessage(const QString&)
    {
        // Does not consume anything; it fails when any earlier box is still unchecked.
        if (!shell.boxes.empty())
            expected(QStringLiteral("no unchecked message box"), describe(shell.boxes.front()));
    }

    void expectPrinted(const QString& args)
    {
        const QString id = args.trimmed();
        const QString want = QStringLiteral("a print of %1").arg(id);
        if (shell.prints.empty())
            expected(want, QStringLiteral("no print"));
        const Print& p = shell.prints.front();
        // Matches only a plain print of that screen; a report, even of the same screen, is refused
        // and stays queued.
        if (p.report || p.screen != id)
            expected(want, QStringLiteral("a ") + describe(p));
        shell.prints.pop_front();
    }

    void expectReport(const QString& args)
    {
        QString rest = args;
        const QString id = takeWord(rest);
        // findArrow locates the "=>" that splits the title from the rows; both parts are read
        // through text().
        const int arrow = findArrow(rest);
        if (arrow < 0)
            expected(QStringLiteral("SCREEN TITLE => ROWS"), q(args));
        const QString title = text(rest.left(arrow));
        const QString want = text(rest.mid(arrow + 2));
        const QString wanted = QStringLiteral("a report %1 of %2").arg(q(title), id);
        if (shell.prints.empty())
            expected(wanted, QStringLiteral("no print"));
        const Print& p = shell.prints.front();
        if (!p.report || p.screen != id || p.report->title != title)
            expected(wanted, QStringLiteral("a ") + describe(p));
        QVector<QStringList> rows;
        // Column headings, when present, become the first row, so the expected text lists them
        // first, as expect-grid does with a grid's header.
        if (!p.report->columns.isEmpty())
            rows << p.report->columns;
        rows += p.report->rows;
        const QString got = rowsText(rows);
        if (got != want)
            expected(q(want), q(got));
        // Removed from the queue only after the title, the screen and every row match.
        shell.prints.pop_front();
    }

    void expectEnded(const QString&)
    {
        // Passes only once the desktop reports the program has ended, e.g. after the last screen
        // was closed through the program's own exit path.
        if (!desktop->ended())
            expected(QStringLiteral("the program ended"), QStringLiteral("it is running"));
    }

    void expectGrid(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::Grid}, QStringLiteral("a grid"));
        const QString want = arrowRows(rest);
        QVector<QStringList> rows;
        // The header, when present, is the first row of the expected text, followed by every row
        // the control returns.
        if (!t.control->header.isEmpty())
            rows << t.control->header;
        rows += t.control->allRows();
        const QString got = rowsText(rows);
        if (got != want)
            expected(q(want), q(got));
    }

    void expectSql(const QString& args)
    {
        // The query is the text before the arrow and the expected rows the text after; a separate
        // short-lived connection sees only what the program has committed.
        const int arrow = findArrow(args);
        if (arrow < 0)
            expected(QStringLiteral("QUERY => ROWS"), q(args));
        const QString want = text(args.mid(arrow + 2));
        const SqlResult r = runSql(QDir(cwd).filePath(kDatabaseFile), sqlText(args.left(arrow)), true);
        if (!r.error.isEmpty())
            fail(QStringLiteral("the query failed: %1").arg(r.error));
        const QString got = rowsText(r.rows);
        if (got != want)
            expected(q(want), q(got));
    }

    void expectFile(const QString& args)
    {
        const QString file = path(text(args));
        // QFileInfo::exists also accepts a directory of that name.
        if (!QFileInfo::exists(file))
            expected(QStringLiteral("file %1").arg(q(file)), QStringLiteral("no such file"));
    }

    void expectNoFile(const QString& args)
    {
        const QString file = path(text(args));
        if (QFileInfo::exists(file))
            expected(QStringLiteral("no file %1").arg(q(file)), QStringLiteral("the file exists"));
    }

    // The file as text: UTF-8, a leading byte order mark dropped, CRLF read as LF.
    QByteArray fileBytes(const QString& name) const
    {
        const QString file = path(name);
        QFile f(file);
        // isFile makes a directory of that name count as missing rather than as unreadable.
        if (!QFileInfo(file).isFile())
            expected(QStringLiteral("file %1").arg(q(file)), QStringLiteral("no such file"));
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1: %2").arg(q(file), f.errorString()));
        // Raw bytes; each caller decides how to decode them.
        return f.readAll();
    }

    void expectFileText(const QString& args)
    {
        QString rest = args;
        const QString name = text(takeWord(rest));
        const QString want = arrowRows(rest);
        // Decoding and line-end handling happen here, so a file written with Windows line ends
        // still matches a text with plain line breaks.
        QString got = QString::fromUtf8(fileBytes(name));
        if (got.startsWith(QChar(0xFEFF)))
            got.remove(0, 1);
        got.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (got != want)
            expected(q(want), q(got));
    }

    void expectFileBom(const QString& args)
    {
        const QByteArray bytes = fileBytes(text(args));
        // EF BB BF is the UTF-8 encoding of U+FEFF; the failure shows up to the first three bytes
        // in hex, separated by spaces.
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            expected(QStringLiteral("a file beginning with the UTF-8 byte order mark"),
                     QStringLiteral("one beginning with %1").arg(QString::fromLatin1(bytes.left(3).toHex(' '))));
    }

    void expectChart(const QString& args)
    {
        QString rest;
        const Target t = target(args, rest);
        needKind(t, {ui::Kind::Chart}, QStringLiteral("a chart"));
        // After the target, the next word names the series and the rest must start with "=>".
        const QString name = text(takeWord(rest));
        const QString want = arrowRows(rest);
        QStringList names;
        // Series are searched by exact name and the first match is compared; when none matches,
        // the failure lists every series name joined by '|'.
        for (const ui::Series& s : t.control->series) {
            names << s.name;
            if (s.name != name)
                continue;
            QVector<QStringList> rows;
            // Each point becomes a row of x then y: in a date series x is shown as an ISO date
            // from dateAt, otherwise x is formatted by chartNumber like y.
            for (int i = 0; i < s.points.size(); ++i)
                rows << QStringList{s.dates ? s.dateAt(i).toString(Qt::ISODate) : chartNumber(s.points.at(i).x()),
                                    chartNumber(s.points.at(i).y())};
            const QString got = rowsText(rows);
            if (got != want)
                expected(q(want), q(got));
            return;
        }
        expected(QStringLiteral("a series %1").arg(q(name)),
                 names.isEmpty() ? QStringLiteral("no series") : QStringLiteral("the series %1").arg(q(names.join(QLatin1Char('|')))));
    }

    const Options& options;
    // Absolute working directory that every relative scenario path resolves against.
    const QString cwd;
    // Folder of the scenario file, the source folder for copy-in.
    const QString scenarioDir;
    // Holds what the program showed or asked for, such as message boxes, prints and queued
    // answers, until the checks consume it; declared before desktop, which is built over it.
    ScenarioShell shell;
    // Null until start creates it, so no command may run before start.
    std::unique_ptr<ui::Desktop> desktop;
};

// Connections left behind by screens that went without their closing rules
// are dropped, so that the next file starts as a fresh program would.
void dropConnectionsExcept(const QStringList& keep)
{
    // keep holds the names that existed before the run; every other connection, such as one a
    // screen opened and never closed, is closed and removed.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (keep.contains(name))
            continue;
        // database(name, false) fetches the connection without opening it, so a closed one is not
        // reopened just to be closed again.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace

// passed is set only when every line and finish succeed; on failure, line and command name the
// last command tried and reason says why.
Outcome runFile(const QString& file, const Options& options)
{
    Outcome out;
    QFile f(file);
    // A file that cannot be read fails under the command "read" before any working directory is
    // made.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out.command = QStringLiteral("read");
        out.reason = QStringLiteral("cannot read the file: %1").arg(f.errorString());
        return out;
    }
    // Text mode turns CRLF into LF on reading, and a leading byte order mark is dropped, so the
    // first command is recognised; lines are then numbered from 1.
    QString content = QString::fromUtf8(f.readAll());
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    const QStringList lines = content.split(QLatin1Char('\n'));

    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        out.command = QStringLiteral("start");
        out.reason = QStringLiteral("cannot make a working directory: %1").arg(tmp.errorString());
        return out;
    }
    // With --keep the directory survives and main prints its path.
    tmp.setAutoRemove(!options.keep);
    const QString startDir = QDir::currentPath();
    // Resolved before the directory change, since a relative scenario path would otherwise resolve
    // inside the temporary folder.
    const QString scenarioDir = QFileInfo(file).absolutePath();
    // The current directory is switched for the whole run, so the program's relative file names
    // land in the temporary folder; startDir puts it back at the end.
    QDir::setCurrent(tmp.path());
    // Read back from QDir, so cwd is exactly what the program sees as its current directory.
    const QString cwd = QDir::currentPath();
    out.workDir = cwd;
    // Taken before the run, so only connections opened during this file are dropped afterwards.
    const QStringList connections = QSqlDatabase::connectionNames();

    {
        // The block ends Run's life, tearing down the desktop and its screens before stray
        // connections are dropped.
        Run run(options, cwd, scenarioDir);
        int lineNo = 0;
        try {
            // Set before start, so a failure while creating the database or opening the first
            // screen is reported under "start".
            out.command = QStringLiteral("start");
            run.start();
            for (const QString& raw : lines) {
                ++lineNo;
                const QString line = raw.trimmed();
                // Blank lines and lines starting with '#' are skipped but still counted, so
                // reported line numbers match the file.
                if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                // Recorded before executing, so a Failure thrown inside reports this line and its
                // text.
                out.line = lineNo;
                out.command = line;
                run.execute(line);
            }
            out.line = lines.size() - (lines.last().trimmed().isEmpty() ? 1 : 0);
            out.command = QStringLiteral("end of scenario");
            run.finish();
            out.passed = true;
            // On success no command is named, only passed is set.
            out.command.clear();
        } catch (const Failure& failure) {
            // out.line and out.command already name the failing line, so only the reason is added
            // here.
            out.reason = failure.reason;
        }
    }

    // Runs after Run is destroyed, so connections its screens closed on teardown are already gone
    // and only leftovers are removed.
    dropConnectionsExcept(connections);
    QDir::setCurrent(startDir);
    return out;
}

} // namespace scenario
