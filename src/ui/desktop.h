#pragma once
// The desktop runs the screens: which are open, which is active, which control
// of each has the focus, and the order in which their rules run. Both hosts
// (real windows and the scenario runner) drive it the same way, so the focus
// and window rules are decided here once.
//
// Focus follows the old event model: when the focus moves inside a screen, the
// control that loses it runs its lost-focus rule first. Focus requests, shows
// and activations asked for inside a rule are carried out, in order, when the
// rule returns. Each screen keeps its own focused control: switching windows
// or a message box runs no lost-focus rule.

#include "ui/screen.h"

#include <QDate>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui {

// A file dialog's question: save (a name to write, suggested name given) or
// open (an existing file), starting in `folder`.
struct FileRequest {
    bool save = true;
    QString folder;
    QString suggestedName;
    QString filter;            // "CSV (*.csv)"; empty: every file
};

// The outer world of the desktop: real windows or the scenario runner.
class Shell {
public:
    virtual ~Shell() = default;
    // A message box titled "GARVO32". question: OK and Cancel (OK first and
    // default); returns true for OK. Otherwise OK only, returns true.
    virtual bool messageBox(Screen* owner, const QString& text, bool question, bool exclamation) = 0;
    // Prints the screen's current image on one page (the real host shows a
    // preview with the print dialog first, as for a report). Returns "" when it
    // was printed or the user cancelled, otherwise why nothing was printed.
    virtual QString print(Screen* screen) = 0;
    // Asks for a file name; returns the absolute path, or "" when cancelled.
    virtual QString fileDialog(Screen* owner, const FileRequest& request) = 0;
    // Prints a report laid out for paper (the real host shows a preview with
    // the print dialog first). Returns "" when it was printed or the user
    // cancelled, otherwise why nothing was printed.
    virtual QString printReport(Screen* owner, const Report& report) = 0;
    virtual QDate today() = 0;
    virtual void quit() = 0;

    // Window notifications
    virtual void screenLoaded(Screen*) {}
    virtual void screenUnloaded(Screen*) {}
    virtual void screenActivated(Screen*) {}
    // After each user action: the forms may have changed.
    virtual void refresh() {}

    // Long work of a screen (see Busy): it began, it goes on (done out of
    // total, total 0 when not known), it ended. Work may nest; only the
    // outermost begin and end count. A host without windows ignores them.
    virtual void busyBegin(Screen* owner, const QString& what) { Q_UNUSED(owner); Q_UNUSED(what); }
    virtual void busyStep(qint64 done, qint64 total) { Q_UNUSED(done); Q_UNUSED(total); }
    virtual void busyEnd() {}
};

using ScreenFactory = std::function<std::unique_ptr<Screen>(Desktop&)>;

// A screen opened modal to another: while it is open, its owner takes no input.
struct Opening {
    QString owner;      // the screen it was opened from
    QString control;    // the control of the owner that it serves
    QString source;     // what it offers (the control's pick source)
};

class Desktop {
public:
    explicit Desktop(Shell& shell);
    ~Desktop();

    Shell& shell() { return sh; }

    // The catalogue of screens by id.
    void registerScreen(const QString& id, ScreenFactory factory);
    bool knows(const QString& id) const { return factories.count(id) > 0; }
    QStringList screenIds() const;

    // Starts the program with its first screen.
    void start(const QString& firstScreen);
    bool ended() const { return hasEnded; }

    Screen* find(const QString& id) const;
    Screen* active() const { return activeScreen; }
    // Open screens, the one in front last.
    std::vector<Screen*> openScreens() const;

    // What a person does. Each runs the rules it triggers and everything they asked for.
    void userActivate(Screen* s);
    void userFocus(Screen* s, const QString& control);
    void userTab(Screen* s);
    // Press a button, option button or check box: it takes the focus first, and
    // its rule runs only when it still has the focus. A check box turns over and an
    // option button turns on (unless the host did that already).
    void userClick(Screen* s, const QString& control, bool hostToggled = false);
    void userChoose(Screen* s, const QString& control, const QString& item);
    // A double click on a control that picks from a list opens the pick screen.
    void userDblClick(Screen* s, const QString& control);
    // The user changed the text of a text field; its edit rule runs.
    void userEdit(Screen* s, const QString& control, const QString& text);
    // A key pressed on the screen's focused control: Return on a button presses it,
    // as Space does; every other key goes to the screen's key rule. true when the key
    // was used; false leaves it to the control (Return in a text field presses nothing).
    bool userKey(Screen* s, Key key);
    // A click on the header of column `column` (0-based) of a grid that sorts
    // by its header: the rows are sorted by it, or the other way round.
    void userSort(Screen* s, const QString& control, int column);
    void userClose(Screen* s);
    // True while a rule runs: hosts ignore window events then.
    bool busy() const { return depth > 0; }

    // Services for screens (through Screen's protected methods).
    Screen* show(const QString& id);
    // Shows a screen modal to owner, for one of its controls; a screen of that id
    // that is open for another owner is closed first.
    Screen* showModal(const QString& id, Screen* owner, const QString& control, const QString& source);
    // How a modal screen was opened; nullptr for a screen that is not modal.
    const Opening* opening(const Screen* s) const;
    // The modal screen open over s, or nullptr.
    Screen* modalOver(const Screen* s) const;
    // The screen that F4 or a double click on a control with a pick source opens.
    void setPickScreen(const QString& id) { pickScreen = id; }
    void requestFocus(Screen* s, const QString& control);
    void close(Screen* s);
    void endProgram();

private:
    struct Pending {
        enum Kind { Activate, Focus } kind;
        QString screen;
        QString control;
    };
    class RuleScope;

    void drain();
    void activate(Screen* s);
    void moveFocus(Screen* s, const QString& control);
    void unload(Screen* s);
    // True when a modal screen is open over s: that one comes to the front instead.
    bool blocked(Screen* s);
    bool openPick(Screen* s, const QString& control);

    Shell& sh;
    std::map<QString, ScreenFactory> factories;
    std::vector<std::unique_ptr<Screen>> screens;   // z-order: front last
    std::vector<std::unique_ptr<Screen>> graveyard; // unloaded while a rule still ran
    Screen* activeScreen = nullptr;
    std::vector<Pending> pending;
    std::map<QString, Opening> openings;           // by the modal screen's id
    QString pickScreen;
    int depth = 0;
    bool hasEnded = false;
};

} // namespace ui
