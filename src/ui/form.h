#pragma once
// The form of a screen: its named controls, declared once with everything a
// person sees of them, and their state at run time. Screens work on the form
// only; a host (real windows or the scenario runner) shows it.

#include <QDate>
#include <QHash>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>
#include <memory>

#include "ui/rowsource.h"

namespace ui {

enum class Kind { TextBox, Label, Button, CheckBox, Option, Combo, Grid, Frame, Line, Picture, Chart };
enum class InputMode { None, Direct, Kana };
enum class Align { Left, Right, Center };
enum class Color { Black, Blue, Red };
enum class Placement { Center, TopLeft, Beside };

// Twips to pixels at 96 dpi: 15 twips make one pixel.
inline int px(int twips) { return (twips + 7) / 15; }

// A named series of (x, y) points of a chart. Where the series holds dates,
// x is the day's Julian day number and the chart shows dates on its x axis.
struct Series {
    QString name;
    bool dates = false;
    QVector<QPointF> points;

    void add(double x, double y) { points << QPointF(x, y); }
    void add(const QDate& x, double y) { dates = true; points << QPointF(double(x.toJulianDay()), y); }
    QDate dateAt(int i) const { return QDate::fromJulianDay(qint64(points.at(i).x())); }
    bool operator==(const Series&) const = default;
};

struct Control {
    QString name;              // "txtGCODE", "txtS(3)"
    Kind kind = Kind::Label;
    QRect rect;                // twips, inside the window's client area

    // What a person sees of it
    QString text;              // text of a field, caption of a label or button
    int maxLength = 0;         // characters a person may type; 0: no limit
    QString toolTip;
    bool password = false;
    InputMode input = InputMode::None;
    Align align = Align::Left;
    int tabIndex = -1;         // position in the tab order; -1: not a tab stop
    bool multiLine = false;
    bool border = false;       // framed label
    QString background;        // label ground colour (#rrggbb); empty: the window's
    QString foreground;        // fixed text colour (#rrggbb) of a label or line
    int fontPoints = 0;        // 0: the window's font
    bool bold = false;
    QString pickList;          // what F4 or a double click offers to pick from (a table); empty: nothing

    // State at run time
    bool checked = false;      // check box, option button
    QStringList items;         // drop-down entries
    Color color = Color::Black;
    bool enabled = true;
    bool visible = true;

    // Grid: header row, data rows and the current row (0-based; -1: none)
    QStringList header;
    QVector<QStringList> rows;
    int currentRow = -1;
    int rowsVersion = 0;       // bumped whenever rows are replaced
    // The identity of each row (a record's key that the grid need not show),
    // moved with its row when the grid is sorted; empty when the rows carry none.
    QStringList rowKeys;
    // Sorting by a header click (see ui/gridsort.h): off unless declared.
    bool headerSort = false;
    int sortColumn = -1;       // the column the rows are sorted by; -1: as they came
    bool sortDescending = false;
    // Rows read a page at a time (a long list); when set, `rows` stays empty
    // and rowCount()/rowAt() read through it.
    std::shared_ptr<RowSource> source;
    // How the cells of each column stand (numbers right); missing: left.
    QVector<Align> columnAlign;

    // Chart: its series, drawn in this order; the caption is the chart's title.
    QVector<Series> series;

    // Fluent declaration helpers
    Control& at(int x, int y, int w, int h) { rect = QRect(x, y, w, h); return *this; }
    Control& caption(const QString& t) { text = t; return *this; }
    Control& limit(int n) { maxLength = n; return *this; }
    Control& tip(const QString& t) { toolTip = t; return *this; }
    Control& tab(int i) { tabIndex = i; return *this; }
    Control& direct() { input = InputMode::Direct; return *this; }
    Control& kana() { input = InputMode::Kana; return *this; }
    Control& right() { align = Align::Right; return *this; }
    Control& center() { align = Align::Center; return *this; }
    Control& masked() { password = true; return *this; }
    Control& lines() { multiLine = true; return *this; }
    Control& framed() { border = true; return *this; }
    Control& ground(const QString& c) { background = c; return *this; }
    Control& ink(const QString& c) { foreground = c; return *this; }
    Control& font(int pt, bool b = false) { fontPoints = pt; bold = b; return *this; }
    Control& hidden() { visible = false; return *this; }
    Control& sortable() { headerSort = true; return *this; }
    // F4 or a double click on the field opens the desktop's pick screen on this source.
    Control& picks(const QString& source) { pickList = source; return *this; }
    // Grid: the cells of the header's columns named here (numbers) stand right, the rest left.
    Control& rightColumns(const QList<QStringView>& names);

    // The grid's rows in the order shown, whether held or read from a source.
    int rowCount() const;
    QStringList rowAt(int i, QString* error = nullptr) const;
    QVector<QStringList> allRows() const;
    // Puts fresh rows into a grid that holds its own: the first row becomes
    // the current one (none when there are no rows) and the hosts redraw it.
    void setRows(QVector<QStringList> fresh);

    // The name of an indexed control without its index ("txtS(3)" -> "txtS"), and its index.
    QString baseName() const;
    int index() const;
    bool isFocusable() const;      // a tab stop that can have the focus now
    bool takesFocus() const;       // can have the focus now (by a click or a rule)
};

// Text boxes, buttons, check boxes, option buttons, drop-downs and grids can have the focus.
bool canHaveFocus(Kind kind);

// "txtS", 3 -> "txtS(3)"
QString indexed(const QString& base, int i);

// The first `length` characters of text (counted as a field's entry limit
// counts them, in UTF-16 units), one fewer where the cut would split a
// character made of a surrogate pair: a cut text is always whole characters.
QString cutToLength(const QString& text, int length);

class Form {
public:
    Form() = default;
    Form(const Form&) = delete;              // the name index points into this form's own controls
    Form& operator=(const Form&) = delete;
    QString id;                // screen id, "frmGMTN"
    QString caption;           // window caption
    QSize size;                // client area in twips
    Placement placement = Placement::Center;
    QString focused;           // the control that has the focus of this screen
    QString selectOnFocus;     // a text field whose whole text is selected when it shows the focus next

    Control& add(Kind kind, const QString& name);
    Control& textBox(const QString& name) { return add(Kind::TextBox, name); }
    Control& label(const QString& name) { return add(Kind::Label, name); }
    Control& button(const QString& name) { return add(Kind::Button, name); }
    Control& checkBox(const QString& name) { return add(Kind::CheckBox, name); }
    Control& option(const QString& name) { return add(Kind::Option, name); }
    Control& combo(const QString& name) { return add(Kind::Combo, name); }
    Control& grid(const QString& name) { return add(Kind::Grid, name); }
    Control& chart(const QString& name) { return add(Kind::Chart, name); }
    // A heading or other fixed text that the screen never changes; gets a generated name.
    Control& heading(const QString& text);
    Control& frame();
    Control& line();

    Control* find(const QString& name);
    const Control* find(const QString& name) const;
    Control& operator[](const QString& name);              // the control must exist
    const Control& operator[](const QString& name) const;

    QString text(const QString& name) const { return (*this)[name].text; }
    void setText(const QString& name, const QString& t) { (*this)[name].text = t; }
    bool checked(const QString& name) const { return (*this)[name].checked; }
    void setChecked(const QString& name, bool c) { (*this)[name].checked = c; }

    // Controls in declaration order (stable addresses).
    const std::deque<Control>& controls() const { return list; }
    std::deque<Control>& controls() { return list; }

    // Focusable controls in tab order.
    QStringList tabOrder() const;
    // The control after `name` in tab order (wrapping round); `name` empty: the first.
    QString nextInTabOrder(const QString& name) const;

private:
    std::deque<Control> list;        // a deque keeps every control's address as more are added
    QHash<QString, Control*> byName; // a screen looks its controls up on every keystroke
    int headings = 0;
};

} // namespace ui
