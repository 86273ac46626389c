/*
 * Keeps one course rating and one slope rating per route: a golf course code with a first and a
 * second course. Leaving the code field looks the golf course up and refills the grid of its
 * ratings, and leaving or picking a course box shows the stored values of a complete route. Save
 * checks the route and both values, then updates the route's record or inserts one; delete asks
 * before removing it. Both then empty the route and reread the grid. shownGolf and shown stop an
 * unchanged code or route from being read again, and the connection lives from load to unload.
 */
#include "master/rating.h"
#include "common/numeric.h"
#include "common/screens/golfcourse.h"
#include "common/screens/opening.h"
#include "common/screens/picklist.h"
#include "common/tenths.h"
#include "data/tables.h"

#include <cmath>

namespace master {

namespace {

using ui::indexed;

const QString kTable = QStringLiteral("T23_RATING");
const QString kGrid = QStringLiteral("grdRATING");
const QString kFirst = QStringLiteral("cmbCOURCE(0)");
const QString kSecond = QStringLiteral("cmbCOURCE(1)");
const QString kNotRegistered = QStringLiteral("このデータはまだ登録されていません。");
const QString kDeleteQuestion = QStringLiteral("削除します。");
const QString kNoGolf = QStringLiteral("ゴルフ場が入力されていません。");
const QString kUnknownGolf = QStringLiteral("ゴルフ場が登録されていません。");
const QString kNoCourse = QStringLiteral("コースが入力されていません。");
const QString kUnknownCourse = QStringLiteral("コースが登録されていません。");
const QString kBadRating = QStringLiteral("コースレーティングは 50.0 から 90.0 までの数値（小数１桁まで）で入力して下さい。");
const QString kBadSlope = QStringLiteral("スロープレーティングは 55 から 155 までの整数で入力して下さい。");

// Course ratings are compared in tenths, so 500 is 50.0 and 900 is 90.0, both accepted; slopes are
// whole numbers, with both limits accepted.
constexpr int kLowestRating = 500, kHighestRating = 900;   // tenths
constexpr int kLowestSlope = 55, kHighestSlope = 155;

} // namespace

std::optional<int> courseRatingOf(const QString& text)
{
    // The double shows whether the text has more than one decimal, and the tenths are what is
    // kept. "72.3" gives 72.3 and 723, which are equal after dividing by 10.0, so 723 is returned;
    // "49.9" gives 499, which is below 500, so it is refused.
    const auto value = num::toDouble(text);
    const auto tenths = num::toTenths(text);
    // One decimal at most: the value is its tenths exactly (70.05 is refused).
    if (!value || !tenths || *value != *tenths / 10.0 || *tenths < kLowestRating || *tenths > kHighestRating)
        return std::nullopt;
    return tenths;
}

std::optional<int> slopeRatingOf(const QString& text)
{
    const auto value = num::toDouble(text);
    // "120" and "120.0" both pass as 120; "120.5" fails the floor test and "160" fails the range.
    if (!value || *value != std::floor(*value) || *value < kLowestSlope || *value > kHighestSlope)
        return std::nullopt;
    return int(*value);
}

RatingScreen::RatingScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmRATING"))
{
    form.caption = QStringLiteral("コースレーティング登録");
    form.size = {6120, 6060};
    form.placement = ui::Placement::Center;
    // The tab order follows the order of declaration: code, first course, second course, CR,
    // slope, the three buttons, then the grid.
    int tab = 0;
    auto head = [this](const QString& text, int y) { form.heading(text).at(120, y + 30, 1020, 270); };

    head(QStringLiteral("ゴルフ場"), 120);
    form.textBox("txtGCODE").at(1200, 120, 480, 300).limit(2).direct().tab(tab++)
        .tip(QStringLiteral("ゴルフ場コードを入力。")).picks(regist::kPickGolfCourses());
    // The golf course lookup is given this label, and checkRoute compares its text with
    // kGolfUnknown to refuse an unknown golf course.
    form.label("lblGNAME").at(1740, 120, 4260, 300).framed().tip(QStringLiteral("ゴルフ場名を表示。"));
    head(QStringLiteral("ｺｰｽ1"), 540);
    form.combo(kFirst).at(1200, 525, 2520, 330).direct().tab(tab++).tip(QStringLiteral("前半のコースを選択。"));
    head(QStringLiteral("ｺｰｽ2"), 960);
    form.combo(kSecond).at(1200, 945, 2520, 330).direct().tab(tab++).tip(QStringLiteral("後半のコースを選択。"));
    head(QStringLiteral("CR"), 1380);
    form.textBox("txtCR").at(1200, 1380, 840, 300).limit(4).right().direct().tab(tab++)
        .tip(QStringLiteral("コースレーティングを入力。（50.0～90.0）"));
    form.heading(QStringLiteral("ｽﾛｰﾌﾟ")).at(2280, 1410, 720, 270);
    form.textBox("txtSLOPE").at(3000, 1380, 720, 300).limit(3).right().direct().tab(tab++)
        .tip(QStringLiteral("スロープレーティングを入力。（55～155）"));

    const int by = 1920, bw = 1500, bh = 435;
    form.button("cmdOK").at(1200, by, bw, bh).caption(QStringLiteral("登録／更新"))
        .tip(QStringLiteral("データ更新。")).tab(tab++);
    form.button("cmdDEL").at(2820, by, bw, bh).caption(QStringLiteral("削　　除"))
        .tip(QStringLiteral("データ削除。")).tab(tab++);
    form.button("cmdEND").at(4500, by, bw, bh).caption(QStringLiteral("終　　了"))
        .tip(QStringLiteral("画面を閉じる。")).tab(tab++);

    // readRatings fills its four columns in the order of the SELECT's columns, which matches the
    // header; double-clicking a row loads that route.
    ui::Control& grid = form.grid(kGrid).at(120, 2520, 5880, 3420).caption(QStringLiteral("登録済みレーティング"))
                            .tab(tab++);
    grid.tip(QStringLiteral("ダブルクリックでコースを選択。"));
    grid.header = {QStringLiteral("ｺｰｽ1"), QStringLiteral("ｺｰｽ2"), QStringLiteral("CR"), QStringLiteral("ｽﾛｰﾌﾟ")};
    grid.rightColumns({u"CR", u"ｽﾛｰﾌﾟ"});
}

void RatingScreen::onLoad()
{
    // The connection is opened here and closed in onUnload; every lookup and write on this screen
    // uses it.
    regist::openAtLoad(*this, conn);
}

void RatingScreen::onUnload()
{
    conn.close();
}

RatingScreen::Route RatingScreen::route() const
{
    return {form.text(QStringLiteral("txtGCODE")), form.text(kFirst), form.text(kSecond)};
}

void RatingScreen::onLostFocus(const QString& control)
{
    if (control == QLatin1String("txtGCODE")) {
        golfCourseChanged();
    } else if (control == kFirst || control == kSecond) {
        // Leaving a course box and choosing from it both come here; shown stops the second of the
        // two calls from reading the rating again.
        routeChosen(control);
    }
}

void RatingScreen::onChoose(const QString& control)
{
    if (control == kFirst || control == kSecond)
        routeChosen(control);
}

// A new golf course code offers its courses and lists its ratings; the
// same code again, or an empty one, changes nothing.
void RatingScreen::golfCourseChanged()
{
    const QString code = form.text(QStringLiteral("txtGCODE"));
    if (code.isEmpty() || code == shownGolf)
        return;
    // Recorded before the lookup, so leaving the same code again does nothing even when this
    // lookup reported an error.
    shownGolf = code;
    shown.reset();
    form.setText(QStringLiteral("txtCR"), QString());
    form.setText(QStringLiteral("txtSLOPE"), QString());
    QString error;
    // Stops only when the lookup reports an engine error. An unknown golf course still goes on to
    // read the grid, and checkRoute refuses it later by its name label.
    if (!regist::lookUpGolfCourse(form, conn, code, QStringLiteral("lblGNAME"), {kFirst, kSecond}, &error)) {
        tell(error);
        return;
    }
    readRatings();
}

// With both courses given, a route not shown before shows its rating, or
// empty fields when it has none yet.
void RatingScreen::routeChosen(const QString& box)
{
    // The name is cut to the stored course name length before the route is built, so the key
    // matches what a save would write.
    form.setText(box, ui::cutToLength(form.text(box), regist::kCourseNameLength));
    const Route r = route();
    // Returning when the route is unchanged keeps values typed into CR or slope from being
    // overwritten when a course box is left again.
    if (r.golf.isEmpty() || r.first.isEmpty() || r.second.isEmpty() || (shown && *shown == r))
        return;
    showRating();
}

void RatingScreen::showRating()
{
    const Route r = route();
    std::optional<db::Record> rating;
    if (!findRating(r, &rating))
        return;
    // Set even when no record exists, so the empty fields count as shown for this route.
    shown = r;
    form.setText(QStringLiteral("txtCR"), rating ? rating->text(QStringLiteral("RT_CR")) : QString());
    form.setText(QStringLiteral("txtSLOPE"), rating ? rating->text(QStringLiteral("RT_SLOPE")) : QString());
}

db::Conds RatingScreen::Route::key() const
{
    return {{QStringLiteral("RT_GCODE"), golf}, {QStringLiteral("RT_COURCE1"), first},
            {QStringLiteral("RT_COURCE2"), second}};
}

bool RatingScreen::findRating(const Route& r, std::optional<db::Record>* found)
{
    QString error;
    *found = conn.findFirst(kTable, r.key(), &error);
    // A failure is marked by an error text, not by an empty result; nullopt with no error means
    // the route has no rating.
    if (!error.isEmpty()) {
        tell(error);
        return false;
    }
    return true;
}

// The golf course's ratings, by first and then second course.
void RatingScreen::readRatings()
{
    QVector<QStringList> rows;
    QString error;
    // Reads by shownGolf, the code last accepted, not by the field's current text.
    if (!conn.exec(QStringLiteral("SELECT RT_COURCE1, RT_COURCE2, RT_CR, RT_SLOPE FROM T23_RATING "
                                  "WHERE RT_GCODE = ? ORDER BY RT_COURCE1, RT_COURCE2"),
                   {shownGolf}, &error, &rows)) {
        tell(error);
        // On failure the grid is emptied rather than left showing another golf course's rows.
        rows.clear();
    }
    form[kGrid].setRows(rows);
}

void RatingScreen::clearRoute()
{
    // The golf code, name and grid stay. Resetting shown makes the next chosen route read its
    // values.
    shown.reset();
    for (const QString& c : {kFirst, kSecond, QStringLiteral("txtCR"), QStringLiteral("txtSLOPE")})
        form.setText(c, QString());
}

bool RatingScreen::checkRoute()
{
    const Route r = route();
    auto refuse = [this](const QString& message, const QString& control) {
        tell(message);
        setFocus(control);
        return false;
    };
    // The checks stop at the first refusal, in this order: golf code, known golf course, then each
    // course box, first before second. With the first box valid and the second empty, kNoCourse is
    // told and focus moves to the second box.
    if (r.golf.isEmpty())
        return refuse(kNoGolf, QStringLiteral("txtGCODE"));
    if (form.text(QStringLiteral("lblGNAME")) == regist::kGolfUnknown)
        return refuse(kUnknownGolf, QStringLiteral("txtGCODE"));
    for (const QString& box : {kFirst, kSecond}) {
        if (form.text(box).isEmpty())
            return refuse(kNoCourse, box);
        // A typed name must be one of the courses the golf course lookup offered in this box.
        if (!form[box].items.contains(form.text(box)))
            return refuse(kUnknownCourse, box);
    }
    return true;
}

void RatingScreen::save()
{
    if (!checkRoute())
        return;
    const auto cr = courseRatingOf(form.text(QStringLiteral("txtCR")));
    if (!cr) {
        tell(kBadRating);
        setFocusSelected(QStringLiteral("txtCR"));
        return;
    }
    const auto slope = slopeRatingOf(form.text(QStringLiteral("txtSLOPE")));
    if (!slope) {
        tell(kBadSlope);
        setFocusSelected(QStringLiteral("txtSLOPE"));
        return;
    }
    const Route r = route();
    std::optional<db::Record> rating;
    if (!findRating(r, &rating))
        return;
    // CR is saved as the text formatted from its tenths, and slope as a number.
    const db::Values values = {{QStringLiteral("RT_CR"), num::formatTenths(*cr)}, {QStringLiteral("RT_SLOPE"), *slope}};
    QString error;
    db::Values added;
    // An insert needs the key columns as values too; an update names the record by its rowid.
    for (const db::Cond& c : r.key())
        added.append({c.column, c.value});
    const bool ok = rating ? conn.update(kTable, rating->rowid, r.key(), values, &error)
                           : conn.insert(kTable, added + values, &error);
    if (!ok) {
        tell(error);
        return;
    }
    // The golf course stays for its next route.
    clearRoute();
    // The grid is reread so it shows the saved route, and focus goes back to the first course for
    // the next route.
    readRatings();
    setFocus(kFirst);
}

void RatingScreen::remove()
{
    const Route r = route();
    // An incomplete route does nothing and shows no message; unlike save, no route checks run.
    if (r.golf.isEmpty() || r.first.isEmpty() || r.second.isEmpty())
        return;
    std::optional<db::Record> rating;
    if (!findRating(r, &rating))
        return;
    if (!rating) {
        tell(kNotRegistered);
        return;
    }
    if (!ask(kDeleteQuestion))
        return;
    QString error;
    if (!conn.remove(kTable, rating->rowid, r.key(), &error)) {
        tell(error);
        return;
    }
    clearRoute();
    readRatings();
    setFocus(kFirst);
}

void RatingScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        save();
    else if (control == QLatin1String("cmdDEL"))
        remove();
    else if (control == QLatin1String("cmdEND"))
        close();
}

// A row of the grid puts its route into the course boxes and shows its rating.
void RatingScreen::onDblClick(const QString& control)
{
    const ui::Control& grid = form[kGrid];
    // Ignored for any other control, and when no valid row is current, as with an empty grid.
    if (control != kGrid || grid.currentRow < 0 || grid.currentRow >= grid.rows.size())
        return;
    const QStringList row = grid.rows[grid.currentRow];
    form.setText(kFirst, row.value(0));
    form.setText(kSecond, row.value(1));
    // Called directly rather than through routeChosen, so the stored values are shown even when
    // the route equals shown.
    showRating();
}

} // namespace master
