#pragma once
// A screen: a form and the rules that react to its events. A screen reaches the
// world only through the desktop that runs it (message boxes, other screens,
// focus, printing, today's date, the session values of the main menu).

#include "ui/form.h"
#include "ui/report.h"
#include "ui/userfile.h"

#include <QDate>
#include <QStringList>

namespace ui {

class Desktop;
struct FileRequest;

// Keys that reach a screen's rules: pressed on the control that has the focus.
enum class Key { Return, Escape, Up, Down, F4 };

class Screen {
public:
    Screen(Desktop& desktop, const QString& id);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const QString& id() const { return form.id; }

    Form form;

    // Screens that this screen opens itself and that close with it.
    QStringList ownedScreens;

    // Events
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload() {}
    virtual void onLostFocus(const QString& control) { Q_UNUSED(control); }
    virtual void onClick(const QString& control) { Q_UNUSED(control); }
    virtual void onChoose(const QString& control) { Q_UNUSED(control); }
    // control empty: a double click on the window's background
    virtual void onDblClick(const QString& control) { Q_UNUSED(control); }
    // A key pressed on the control that has the focus. true: the screen used the
    // key; false: the key does only what the control does with it by itself.
    virtual bool onKey(const QString& control, Key key) { Q_UNUSED(control); Q_UNUSED(key); return false; }
    // The text of a text field changed as the user typed.
    virtual void onEdit(const QString& control) { Q_UNUSED(control); }
    // The window's close box: false keeps the screen open.
    virtual bool onQueryClose() { return true; }

    // Services: what a screen may ask of the world.
    // Message boxes. tell: OK only. ask: OK and Cancel, true for OK.
    void tell(const QString& text, bool exclamation = false);
    bool ask(const QString& text, bool exclamation = false);

    // Focus of a control of this screen, or of another open screen.
    void setFocus(const QString& control);
    void setFocus(const QString& screenId, const QString& control);
    // Focus into a text field with its whole text selected, so that typing replaces it
    // (a refused entry that the user is to type again).
    void setFocusSelected(const QString& control);

    // Shows a screen (loading it first when it is not open) and returns it.
    Screen* show(const QString& screenId);
    // An open screen, or nullptr.
    Screen* screen(const QString& screenId) const;
    // Hides and unloads this screen (or another open one).
    void close();
    void closeScreen(const QString& screenId);
    // Ends the program at once.
    void endProgram();

    QDate today() const;
    // The session values held by the main menu: the database path and the account type.
    QString databasePath() const;
    QString accountType() const;

    // Prints this screen's image on one page (the host lets the user pick the
    // printer, or a PDF file); tells the user when it could not.
    void printImage();
    // The print question, then the print on OK.
    void printWithQuestion();
    // A double click on the background: the print question and the print, for "SYSTEM" only.
    void printOnBackgroundDblClick();

    // File names asked of the user: the name of a file to save (suggested name
    // and folder given) or of one to open. `folder` empty: the database's folder.
    // `filter` as "CSV (*.csv)". The answer is an absolute path, empty when the
    // user cancelled. (Confirming that an existing file may be replaced is the
    // dialog's part.)
    QString askSaveFile(const QString& suggestedName, const QString& folder = {}, const QString& filter = {});
    QString askOpenFile(const QString& folder = {}, const QString& filter = {});

    // A table written as a CSV file (header row first). The file dialog
    // suggests "<caption>_<yyyyMMdd>.csv" in the database's folder; after a good
    // export the user is told the file's name, after a failed one why (and no
    // file is left half written). A cancelled dialog writes and says nothing.
    // true when the file was written.
    bool exportCsv(const QVector<QStringList>& rows);
    // The same for the rows of a grid in the order shown, read one at a time
    // (a list read a page at a time is never gathered whole).
    bool exportCsv(const Control& grid);

    // Prints a report laid out for paper; tells the user when it could not.
    void printReport(const Report& report);

    Desktop& desktop;

private:
    bool exportCsv(int count, const CsvRow& rowAt);
    FileRequest fileRequest(bool save, const QString& suggestedName, const QString& folder,
                            const QString& filter) const;
};

// Work that may take a while on a large file (reading every round, writing a
// file, copying the database). While a Busy lives, the real windows show a
// busy cursor and, once the work has gone on for about a second, a progress
// dialog that step() moves on and keeps painted. Call step() now and then
// from the work (it costs next to nothing when called often).
//
//     ui::Busy busy(*this, QStringLiteral("集計しています"));
//     for (...) { ...; busy.step(done, total); }
class Busy {
public:
    Busy(Screen& screen, const QString& what);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    // done out of total; total 0 when the amount of work is not known.
    void step(qint64 done = 0, qint64 total = 0);

private:
    Screen& screen;
};

} // namespace ui
