/*
 * Edits the yardage, par and handicap index of each hole of one course of a golf course. The golf
 * course screen calls handOver() with the golf code, golf name, mode, course name and row. The
 * next onActivate() then either clears the boxes or looks the course up, keeping its rowid and key
 * for save() and removeCourse(). Leaving a yardage or par box recomputes that column's total.
 * After a successful save or delete, the course name and totals go back into the golf course
 * screen's row, and this screen closes.
 */
#include "master/course.h"
#include "common/numeric.h"
#include "master/golf.h"

namespace master {

namespace {
const QString kTable = db::courseTable().name;
const QString kNotFound = QStringLiteral("このデータは登録されていません。");
const QString kNameMissing = QStringLiteral("コース名を入力して下さい。");
const QString kNameTaken = QStringLiteral("このコース名は既に登録されています。");
const QString kNotNumber = QStringLiteral("数値を入力して下さい。");

// The three hole columns of boxes: yardage, par and handicap index. The
// columns they show are in the table's definition.
const char* const kColumns[] = {"txtYARD", "txtPAR", "txtHDCP"};

// Gives the name of hole i's box in one column of boxes, as ui::indexed builds it from the
// column's base name.
QString box(const char* column, int i) { return ui::indexed(QString::fromLatin1(column), i); }
} // namespace

CourseScreen::CourseScreen(ui::Desktop& d)
    : RegistrationScreen(d, QStringLiteral("frmCMTN"), db::courseTable(), QStringLiteral("CS_COURCE"),
                         QStringLiteral("txtCOURCE"))
{
    form.caption = QStringLiteral("コース情報登録");
    form.size = {4800, 6390};
    form.placement = ui::Placement::Center;

    const int hx = 120, hw = 900, fx = 1080, h = 315;
    form.heading(QStringLiteral("コード")).at(hx, 120, hw, h);
    form.label("lblGCODE").at(fx, 120, 600, h).framed().tip(QStringLiteral("ゴルフ場コードを表示。"));
    declareModeLabel({1800, 120, 900, h});
    form.label("lblSEQ").at(2820, 120, 300, h).hidden();
    form.heading(QStringLiteral("名称")).at(hx, 510, hw, h);
    form.label("lblGNAME").at(fx, 510, 3480, h).framed().tip(QStringLiteral("ゴルフ場名を表示。"));
    form.heading(QStringLiteral("コース名")).at(hx, 900, hw, h);
    form.textBox("txtCOURCE").at(fx, 900, 1800, h).limit(10).kana().tip(QStringLiteral("コース名を入力。")).tab(0);

    // The hole table: NO, YARD, PAR, HC and the TOTAL row. Tab order runs down each column.
    const int noX = 960, yardX = 1620, parX = 2700, hcX = 3480, top = 1380, rowH = 345;
    form.heading(QStringLiteral("NO")).at(noX, top, 600, 270).center();
    form.heading(QStringLiteral("YARD")).at(yardX, top, 1020, 270).center();
    form.heading(QStringLiteral("PAR")).at(parX, top, 720, 270).center();
    form.heading(QStringLiteral("HC")).at(hcX, top, 720, 270).center();
    for (int i = 0; i < kHoles; ++i) {
        // Hole rows begin 300 below the headings: hole 1 at 1680 and hole 9 at 1380 + 300 + 8 ×
        // 345 = 4440, so the TOTAL row lands at 4785.
        const int y = top + 300 + i * rowH;
        form.heading(QString::number(i + 1)).at(noX, y, 600, h).center();
        // The tab indexes run down each column: yardage boxes are 1–9, par boxes 10–18 and HC
        // boxes 19–27.
        form.textBox(box(kColumns[0], i)).at(yardX, y, 1020, h).limit(3).right().direct()
            .tip(QStringLiteral("距離を入力。")).tab(1 + i);
        form.textBox(box(kColumns[1], i)).at(parX, y, 720, h).limit(1).right().direct()
            .tip(QStringLiteral("パーを入力。")).tab(1 + kHoles + i);
        form.textBox(box(kColumns[2], i)).at(hcX, y, 720, h).limit(2).center().direct()
            .tip(QStringLiteral("ＨＤＣＰを入力。")).tab(1 + 2 * kHoles + i);
    }
    const int totalY = top + 300 + kHoles * rowH;
    form.heading(QStringLiteral("TOTAL")).at(noX - 240, totalY, 840, h).center();
    form.label("lblYARD").at(yardX, totalY, 1020, h).framed().right();
    form.label("lblPAR").at(parX, totalY, 720, h).framed().right();

    // colX is 4800 − 120 − 1275 = 3405, which puts cmdDEL at 3405 − 135 − 1275 = 1995, to the left
    // of cmdEND.
    const int bw = 1275, bh = 435, colX = 4800 - 120 - bw;
    declareButtons({{QStringLiteral("cmdOK"), {colX, 5340, bw, bh}},
                    {QStringLiteral("cmdEND"), {colX, 5835, bw, bh}},
                    {QStringLiteral("cmdDEL"), {colX - 135 - bw, 5835, bw, bh}},
                    {QStringLiteral("cmdPRT"), {120, 5835, bw, bh}}});
    // The buttons follow the 27 hole boxes, so they take tab indexes 28 to 31.
    int tab = 1 + 3 * kHoles;
    for (const char* b : {"cmdOK", "cmdEND", "cmdDEL", "cmdPRT"})
        form[QString::fromLatin1(b)].tab(tab++);
}

void CourseScreen::handOver(const QString& golfCode, const QString& golfName, const QString& mode,
                            const QString& course, int row)
{
    // A save or delete made before the next activation has looked the course up finds no row and
    // is refused.
    foundRowid.reset();
    handedOver = true;
    form.setText(QStringLiteral("lblGCODE"), golfCode);
    form.setText(QStringLiteral("lblGNAME"), golfName);
    setMode(mode);
    form.setText(keyField, course);
    // The hidden lblSEQ keeps the golf course screen's row, so reportToGolf() can write back into
    // that row.
    form.setText(QStringLiteral("lblSEQ"), QString::number(row));
}

// The first activation after a hand-over loads the course ("修正") or empties
// the holes ("新規"); coming back to the screen from another window keeps what
// was typed.
void CourseScreen::onActivate()
{
    if (!handedOver)
        return;
    handedOver = false;
    if (mode() == regist::kNew) {
        clearStep();
        return;
    }
    // Any mode other than new or modify leaves the form as it is.
    if (mode() != regist::kModify)
        return;
    // Save and delete act only on the course this activation finds: one that
    // has gone meanwhile (its golf course deleted) is not kept under the cursor.
    foundRowid.reset();
    QString error;
    const auto rec = conn.findFirst(kTable, {{QStringLiteral("CS_GCODE"), form.text(QStringLiteral("lblGCODE"))},
                                             {QStringLiteral("CS_COURCE"), form.text(keyField)}}, &error);
    // A failed lookup is reported; a missing course is only told to the user, and foundRowid stays
    // empty in both cases.
    if (!error.isEmpty()) {
        report(error);
    } else if (!rec) {
        tell(kNotFound);
    } else {
        foundRowid = rec->rowid;
        // The key as loaded is passed with the rowid to update and remove.
        loadedKey = {{QStringLiteral("CS_GCODE"), rec->value(QStringLiteral("CS_GCODE"))},
                     {keyColumn, rec->value(keyColumn)}};
        loadStep(*rec);
    }
}

void CourseScreen::onLostFocus(const QString& control)
{
    const ui::Control* c = form.find(control);
    const QString base = c ? c->baseName() : QString();
    // Only the yardage and par columns have totals; the HC boxes have none.
    if (base == QLatin1String("txtYARD"))
        total(base, QStringLiteral("lblYARD"));
    else if (base == QLatin1String("txtPAR"))
        total(base, QStringLiteral("lblPAR"));
}

// The sum of the boxes that hold a whole number; the others count nothing.
void CourseScreen::total(const QString& boxes, const QString& label)
{
    // Example: boxes holding 380, nothing, "abc" and 410 give 790, because texts that num::toInt16
    // does not read add nothing.
    int sum = 0;
    for (int i = 0; i < kHoles; ++i)
        if (const auto v = num::toInt16(form.text(ui::indexed(boxes, i))))
            sum += *v;
    form.setText(label, QString::number(sum));
}

void CourseScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        save();
    else if (control == QLatin1String("cmdDEL"))
        removeCourse();
    else
        RegistrationScreen::onClick(control);   // close and print
}

void CourseScreen::save()
{
    const QString name = form.text(keyField);
    if (name.isEmpty()) {
        tell(kNameMissing);
        setFocus(keyField);
        return;
    }
    const bool modify = mode() == regist::kModify;
    // In any other mode, OK does nothing and shows no message.
    if (!modify && mode() != regist::kNew)
        return;
    // A hole value is a whole number or nothing.
    for (const char* c : kColumns)
        for (int i = 0; i < kHoles; ++i) {
            const QString text = form.text(box(c, i));
            if (!text.isEmpty() && !num::toInt16(text)) {
                tell(kNotNumber);
                setFocus(box(c, i));
                return;
            }
        }
    // In modify mode, the row this activation found must exist before anything is written.
    if (modify && !foundRowid) {
        tell(kNotFound);
        return;
    }
    // A golf course has each course name once.
    const QString golfCode = form.text(QStringLiteral("lblGCODE"));
    QString error;
    const auto same = conn.findFirst(kTable, {{QStringLiteral("CS_GCODE"), golfCode}, {keyColumn, name}}, &error);
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    // When modifying, the course's own row may keep its name; any other row of this golf course
    // with the same name refuses the save.
    if (same && (!modify || same->rowid != *foundRowid)) {
        tell(kNameTaken);
        setFocus(keyField);
        return;
    }
    // writeStep() gives the bound hole columns. The course name is put first, and a new row also
    // gets the golf code, which an update never changes.
    regist::Values values = writeStep();
    values.prepend({keyColumn, name});
    bool ok;
    if (modify) {
        ok = conn.update(kTable, *foundRowid, loadedKey, values, &error);
    } else {
        values.prepend({QStringLiteral("CS_GCODE"), golfCode});
        ok = conn.insert(kTable, values, &error);
    }
    if (!ok) {
        report(error);
        return;
    }
    // The totals are sent as the labels show them.
    reportToGolf(name, form.text(QStringLiteral("lblYARD")), form.text(QStringLiteral("lblPAR")));
    close();
}

void CourseScreen::removeCourse()
{
    // A course not yet saved has nothing to delete.
    if (mode() == regist::kNew) {
        tell(regist::kNotRegistered);
        return;
    }
    if (mode() != regist::kModify)
        return;
    if (!foundRowid) {
        tell(kNotFound);
        return;
    }
    if (!ask(regist::kDeleteQuestion))
        return;
    QString error;
    if (!conn.remove(kTable, *foundRowid, loadedKey, &error)) {
        report(error);
        return;
    }
    // The row is set back to kFreeCourse with empty totals, so the golf course screen offers it as
    // a new course again.
    reportToGolf(kFreeCourse, QString(), QString());
    close();
}

void CourseScreen::reportToGolf(const QString& name, const QString& yard, const QString& par)
{
    // This only takes effect when the golf course screen is open. showCourse() ignores a row out
    // of range, an empty mode, or a golf code that has changed on that screen.
    if (auto* golf = dynamic_cast<GolfScreen*>(screen(QStringLiteral("frmGMTN"))))
        golf->showCourse(form.text(QStringLiteral("lblGCODE")), form.text(QStringLiteral("lblSEQ")).toInt(), name,
                         yard, par);
}

} // namespace master
