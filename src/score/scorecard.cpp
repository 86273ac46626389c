/*
 * Edits one score card of the score table, keyed by a numbered sequence, through the
 * RegistrationScreen steps overridden here. Loading a card looks up its member and golf course and
 * sets the round option. It then fills each nine's yard, par and handicap rows from T22_COURCE by
 * the chosen course name. Leaving a stroke or putt box recomputes the running totals. The
 * calculate button copies the card's texts into score::calculate and shows the returned statistics
 * and the colour of each hole. The hidden txtGCODESV holds the golf code last looked up, so only a
 * changed code repeats the lookup.
 */
#include "score/scorecard.h"
#include "common/numeric.h"
#include "common/screens/golfcourse.h"
#include "common/screens/picklist.h"
#include "score/calculation.h"

namespace score {

namespace {

using ui::indexed;

const QString kCourseBox = QStringLiteral("cmbCOURCE");
const QString kStrokes = QStringLiteral("txtS");
const QString kPutts = QStringLiteral("txtT");
// Passed to showName as the text for the member name label when no member has the code.
const QString kMemberUnknown = QStringLiteral("該当データなし");
// The half-round option; clearStep and loadStep set it opposite to optROUND(0).
const QString kHalfRound = QStringLiteral("optROUND(1)");
using regist::kCourseNameLength;

// The columns that the card's fields show are in the table's definition.
const char* const kCosts[] = {"txtKIN1", "txtKIN2", "txtKIN3"};
// The statistics of the last calculation: label, heading.
const char* const kStatistics[][2] = {
    {"lblPCNT", "ﾊﾟｰｵﾝ回数"},
    {"lblPRITU", "ﾊﾟｰｵﾝ率(%)"},
    {"lblPATAVE", "平均ﾊﾟｯﾄ数"},
    {"lblEAGLE", "ｲｰｸﾞﾙ"},
    {"lblBIRDIE", "ﾊﾞｰﾃﾞｨ"},
    {"lblPAR", "ﾊﾟｰ"},
    {"lblBOGEY", "ﾎﾞｷﾞｰ"},
    {"lblDOUBLE", "ﾀﾞﾌﾞﾙﾎﾞｷﾞｰ"},
    {"lblTRIPLE", "ﾄﾘﾌﾟﾙﾎﾞｷﾞｰ"},
};
// Per half: the yardage and par totals.
const char* const kYardTotal[] = {"lblYG1", "lblYG2"};
// courseLoad indexes these by half minus one and puts the chosen course's stored CS_YG and CS_PG
// into them.
const char* const kParTotal[] = {"lblPG1", "lblPG2"};

// The literals in this file are UTF-8 text, so each goes through this before it becomes a control
// name, heading or tip.
QString u8(const char* utf8) { return QString::fromUtf8(utf8); }

// Layout (twips). The hole grid: a heading column, nine hole columns, then
// the total columns; neighbouring cells share their border.
constexpr int kGridX = 120, kHeadW = 900, kHoleX = 1020, kHoleW = 600, kTotalW = 750, kCellH = 300, kRowPitch = 285;
// The top of each nine's block, where its course box sits; the grid rows start 390 twips lower.
constexpr int kBlockY[] = {1800, 4080};
// The background of the grid headings and of the statistics headings.
const char* const kGround = "#e0e8f0";

} // namespace

ScoreCardScreen::ScoreCardScreen(ui::Desktop& d)
    : RegistrationScreen(d, QStringLiteral("frmSCORE"), db::scoreTable(), QStringLiteral("SC_SEQ"),
                         QStringLiteral("txtSEQ"))
{
    numberedKey = true;
    required = {
        {QStringLiteral("txtDATE"), QStringLiteral("開催日が入力されていません。")},
        {QStringLiteral("txtGCODE"), QStringLiteral("開催場所が入力されていません。")},
        {QStringLiteral("txtMCODE"), QStringLiteral("メンバーが入力されていません。")},
    };
    declareForm();
    // A new screen starts on 18H; clearStep restores the same choice.
    form.setChecked(QStringLiteral("optROUND(0)"), true);
}

void ScoreCardScreen::declareForm()
{
    form.caption = QStringLiteral("スコア登録");
    form.size = {10080, 8085};
    form.placement = ui::Placement::Center;
    int tab = 0;
    auto head = [this](const char* text, int x, int y, int w) { form.heading(u8(text)).at(x, y, w, kCellH); };

    // The card's head.
    head("管理ＮＯ", 120, 120, 900);
    // Four digits of key, with the mode label just to the right of it.
    form.textBox("txtSEQ").at(1080, 120, 660, kCellH).limit(4).direct().tab(tab++)
        .tip(u8("管理ＮＯを入力。新規登録の場合\"9999\"で最新番号を自動設定。"));
    declareModeLabel({1800, 120, 840, kCellH});
    form["lblMODE"].tip(u8("処理モードを表示。\"新規\" or \"修正\""));
    head("開催日", 2880, 120, 780);
    form.textBox("txtDATE").at(3660, 120, 1260, kCellH).limit(10).direct().tab(tab++)
        .tip(u8("開催日を入力。日のみ２桁、月日の４桁、年月日の６桁又は８桁のいずれかで入力。"));
    head("曜日", 5040, 120, 540);
    form.textBox("txtYOUBI").at(5580, 120, 360, kCellH).limit(1).kana().tab(tab++).tip(u8("曜日を漢字１桁で入力。"));
    head("天候", 6120, 120, 540);
    form.textBox("txtTENKOU").at(6660, 120, 1560, kCellH).limit(10).kana().tab(tab++).tip(u8("当日の天候を入力。"));

    head("コンペ名", 120, 510, 900);
    form.textBox("txtCOMPE").at(1080, 510, 3840, kCellH).limit(20).kana().tab(tab++).tip(u8("コンペ名を入力。"));

    head("メンバー", 120, 900, 900);
    form.textBox("txtMCODE").at(1080, 900, 420, kCellH).limit(2).direct().tab(tab++).tip(u8("メンバーコードを入力。"))
        .picks(regist::kPickMembers());
    form.label("lblMNAME").at(1560, 900, 3360, kCellH).framed().tip(u8("メンバー名を表示。"));
    head("開催場所", 5040, 900, 900);
    form.textBox("txtGCODE").at(5940, 900, 420, kCellH).limit(2).direct().tab(tab++).tip(u8("ゴルフ場コードを入力。"))
        .picks(regist::kPickGolfCourses());
    form.label("lblGNAME").at(6420, 900, 3480, kCellH).framed().tip(u8("ゴルフ場名を表示。"));

    head("同伴者", 120, 1290, 900);
    // Three companions, 1500 twips apart: x is 1080, 2580 and 4080.
    for (int i = 1; i <= 3; ++i)
        form.textBox(QStringLiteral("txtDOUHAN%1").arg(i)).at(1080 + (i - 1) * 1500, 1290, 1440, kCellH).limit(10)
            .kana().tab(tab++).tip(u8("同伴者名を入力。"));
    head("ｽﾀｰﾄ時間", 5640, 1290, 840);
    form.textBox("txtSTIME").at(6480, 1290, 720, kCellH).limit(5).direct().tab(tab++)
        .tip(u8("当日のスタート時間を入力。(ex.10:30)"));
    head("ﾗｳﾝﾄﾞ", 7320, 1290, 600);
    // Index 0 is 18H and index 1 is the half round; writeStep saves 1 or 2 depending on whether
    // index 0 is checked.
    form.option("optROUND(0)").at(7920, 1290, 720, kCellH).caption(u8("18H")).tab(tab++).tip(u8("ラウンド区分を選択。"));
    form.option("optROUND(1)").at(8700, 1290, 1200, kCellH).caption(u8("9H(ﾊｰﾌ)")).tab(tab++)
        .tip(u8("ラウンド区分を選択。"));
    // Declared after the round options, so it follows them in the tab order even though it sits on
    // the competition name row.
    head("ｺﾝﾍﾟ組数", 5040, 510, 900);
    form.textBox("txtKUMI").at(5940, 510, 420, kCellH).limit(2).direct().tab(tab++).tip(u8("コンペの組数を入力。"));

    // The two course boxes come before the holes in the tab order.
    for (int half = 0; half < 2; ++half) {
        head("ｺｰｽ", kGridX, kBlockY[half], kHeadW);
        // The 330-high box starts 15 twips higher so that it stays centred on its 300-high
        // heading.
        form.combo(indexed(kCourseBox, half)).at(kHoleX, kBlockY[half] - 15, 2700, 330).direct().tab(tab++)
            .tip(u8("コースを選択。"));
    }

    // The hole grid, one block per nine.
    const char* const rowNames[] = {"NO", "YARD", "PAR", "HC", "ｽｺｱ", "P"};
    for (int half = 0; half < 2; ++half) {
        // Rows are 285 apart but 300 high. For the first nine, top is 2190, so the stroke boxes in
        // row 4 sit at 3330.
        const int top = kBlockY[half] + 390;
        auto rowY = [top](int r) { return top + r * kRowPitch; };
        for (int r = 0; r < 6; ++r)
            form.heading(u8(rowNames[r])).at(kGridX, rowY(r), kHeadW + 15, kCellH).framed().center()
                .ground(u8(kGround));
        for (int j = 0; j < kNine; ++j) {
            // Holes run from 0 to 17 across both blocks. In the second block, j = 0 is hole index
            // 9, headed "10".
            const int hole = half * kNine + j;
            const int x = kHoleX + j * kHoleW;
            form.heading(QString::number(hole + 1)).at(x, rowY(0), kHoleW + 15, kCellH).framed().center()
                .ground(u8(kGround));
            // courseLoad fills the yard, par and handicap labels; clearStep and an unknown golf
            // course empty them.
            form.label(indexed("lblY", hole)).at(x, rowY(1), kHoleW + 15, kCellH).framed().center()
                .tip(u8("距離を表示。"));
            form.label(indexed("lblP", hole)).at(x, rowY(2), kHoleW + 15, kCellH).framed().center()
                .tip(u8("パーを表示。"));
            form.label(indexed("lblH", hole)).at(x, rowY(3), kHoleW + 15, kCellH).framed().center()
                .tip(u8("ＨＤＣＰを表示。"));
        }
        // Total columns: OUT after the first nine; IN and TOTAL after the second.
        const QStringList columns = half == 0 ? QStringList{QStringLiteral("OUT")}
                                              : QStringList{QStringLiteral("IN"), QStringLiteral("TOTAL")};
        const QStringList suffixes = half == 0 ? QStringList{QStringLiteral("1")}
                                               : QStringList{QStringLiteral("2"), QString()};
        for (int c = 0; c < columns.size(); ++c) {
            // The totals start after the nine holes, at 1020 + 9 * 600 = 6420; the second block's
            // TOTAL column is at 7170.
            const int x = kHoleX + kNine * kHoleW + c * kTotalW;
            // The suffix picks the label set: 1 for the first nine, 2 for the second, and none for
            // the round totals lblYG, lblPG, lblSG and lblTG.
            const QString sfx = suffixes[c];
            form.heading(columns[c]).at(x, rowY(0), kTotalW + 15, kCellH).framed().center().ground(u8(kGround));
            form.label("lblYG" + sfx).at(x, rowY(1), kTotalW + 15, kCellH).framed().center();
            form.label("lblPG" + sfx).at(x, rowY(2), kTotalW + 15, kCellH).framed().center();
            // The handicap row has no total, only an empty framed cell.
            form.heading(QString()).at(x, rowY(3), kTotalW + 15, kCellH).framed();
            form.label("lblSG" + sfx).at(x, rowY(4), kTotalW + 15, kCellH).framed().center();
            form.label("lblTG" + sfx).at(x, rowY(5), kTotalW + 15, kCellH).framed().center();
        }
    }
    // Strokes then putts of each nine, in that tab order.
    for (int half = 0; half < 2; ++half) {
        const int top = kBlockY[half] + 390;
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < kNine; ++j) {
                const int hole = half * kNine + j;
                const bool strokes = r == 0;
                // Stroke boxes go in row 4 and putt boxes in row 5 of their block, with two
                // characters each.
                form.textBox(indexed(strokes ? kStrokes : kPutts, hole))
                    .at(kHoleX + j * kHoleW, top + (4 + r) * kRowPitch, kHoleW + 15, kCellH)
                    .limit(2).right().direct().tab(tab++)
                    .tip(strokes ? u8("スコアを数字で入力。") : u8("パット数を数字で入力。"));
            }
    }

    // The statistics beside the grid.
    for (int k = 0; k < 9; ++k) {
        // Rows are 330 apart, with an extra 150 after the three par-on rows to set the six hole
        // classes apart. k = 3, the eagles, sits at 2190 + 990 + 150 = 3330.
        const int y = kBlockY[0] + 390 + k * 330 + (k >= 3 ? 150 : 0);
        form.heading(u8(kStatistics[k][1])).at(8160, y, 1095, kCellH).framed().ground(u8(kGround));
        // Each label is named by kStatistics[k][0], the name calculate writes to.
        form.label(u8(kStatistics[k][0])).at(9240, y, 720, kCellH).framed().right();
    }

    // Remark and costs.
    head("備考", 120, 6360, 900);
    form.textBox("txtCOMMENT").at(1080, 6360, 4800, 900).limit(125).lines().kana().tab(tab++).tip(u8("コメントを入力。"));
    const char* const costs[][2] = {
        {"ﾌﾟﾚｰ費用", "ゴルフ場での費用を入力。"},
        {"ｺﾝﾍﾟ参加費", "コンペ参加費用を入力。"},
        {"その他費用", "その他の費用を入力。"},
    };
    // Each cost row is 330 below the last, beside the remark; costLeft formats what is typed.
    for (int k = 0; k < 3; ++k) {
        head(costs[k][0], 6120, 6360 + k * 330, 1080);
        form.textBox(u8(kCosts[k])).at(7200, 6360 + k * 330, 1200, kCellH).limit(8).right().direct().tab(tab++)
            .tip(u8(costs[k][1]));
    }

    // Buttons.
    const int by = 7500, bw = 1500, bh = 435, pitch = 1635;
    // Slot 1 of the pitch is left free for cmdCALC, which is declared below.
    declareButtons({
        {QStringLiteral("cmdOK"), {120, by, bw, bh}},
        {QStringLiteral("cmdDEL"), {120 + 2 * pitch, by, bw, bh}},
        {QStringLiteral("cmdCAN"), {120 + 3 * pitch, by, bw, bh}, u8("画面のクリア。")},
        {QStringLiteral("cmdEND"), {120 + 4 * pitch, by, bw, bh}},
        {QStringLiteral("cmdPRT"), {120 + 5 * pitch, by, bw, bh}},
    });
    form.button("cmdCALC").at(120 + pitch, by, bw, bh).caption(u8("データ集計"))
        .tip(u8("入力されたスコアデータを基に集計を行う。"));
    // The tab order follows the buttons from left to right.
    for (const char* b : {"cmdOK", "cmdCALC", "cmdDEL", "cmdCAN", "cmdEND", "cmdPRT"})
        form[u8(b)].tab(tab++);

    // Hidden and without a position; it holds the golf code last looked up, which
    // golfCourseChanged compares against.
    form.textBox("txtGCODESV").limit(2).hidden();
}

// ---- the registration steps ----

void ScoreCardScreen::clearStep()
{
    // Run after every save: the controls are looked up once.
    if (cleared.empty()) {
        // Extra controls emptied after the base clear: the names, the saved golf code, the yardage
        // and par totals, and each hole's course labels.
        for (const char* c : {"lblMNAME", "txtGCODESV", "lblGNAME", "lblYG1", "lblYG2", "lblYG", "lblPG1", "lblPG2",
                              "lblPG"})
            cleared.push_back(&form[u8(c)]);
        for (int hole = 0; hole < kHoles; ++hole) {
            // Kept apart from cleared: these are not emptied here, only set back to black after a
            // calculation has coloured them.
            strokeBoxes.push_back(&form[indexed(kStrokes, hole)]);
            for (const char* row : {"lblY", "lblP", "lblH"})
                cleared.push_back(&form[indexed(u8(row), hole)]);
        }
    }
    // The base clear runs first, and these controls are emptied on top of it.
    RegistrationScreen::clearStep();
    for (ui::Control* c : cleared)
        c->text = QString();
    form.setChecked(QStringLiteral("optROUND(0)"), true);
    form.setChecked(kHalfRound, false);
    for (int half = 0; half < 2; ++half)
        form[indexed(kCourseBox, half)].items.clear();
    for (ui::Control* c : strokeBoxes)
        c->color = ui::Color::Black;
}

void ScoreCardScreen::loadStep(const db::Record& r)
{
    // Fills the fields from the record before the lookups read the codes it has set.
    RegistrationScreen::loadStep(r);
    // The lookups read only their own code field.
    if (!form.text(QStringLiteral("txtMCODE")).isEmpty())
        memberLookup();
    const QString golf = form.text(QStringLiteral("txtGCODE"));
    // Recorded so that leaving the unchanged golf code afterwards does not look it up again.
    form.setText(QStringLiteral("txtGCODESV"), golf);
    if (!golf.isEmpty())
        golfCourseLookup();
    // Only "1" means 18H; any other stored value shows as a half round.
    const bool full = r.text(QStringLiteral("SC_ROUND")) == QLatin1String("1");
    form.setChecked(QStringLiteral("optROUND(0)"), full);
    form.setChecked(kHalfRound, !full);
    // The golf course lookup offers its courses afresh and empties the boxes:
    // the card's courses go in after it, each with its holes.
    for (int half = 0; half < 2; ++half) {
        // SC_COURCE1 and SC_COURCE2 go into boxes 0 and 1, and courseLoad takes the half as 1 or
        // 2.
        form.setText(indexed(kCourseBox, half), r.text(QStringLiteral("SC_COURCE%1").arg(half + 1)));
        courseLoad(half + 1);
    }
}

regist::Values ScoreCardScreen::writeStep()
{
    // The round is added as "1" for 18H and "2" for the half round, the codes loadStep reads back.
    regist::Values v = RegistrationScreen::writeStep();
    v.append({QStringLiteral("SC_ROUND"), form.checked(QStringLiteral("optROUND(0)")) ? QStringLiteral("1")
                                                                                      : QStringLiteral("2")});
    return v;
}

bool ScoreCardScreen::beforeWrite()
{
    // A cost that is not a number is saved as 0, also when it was never entered.
    for (const char* c : kCosts)
        if (!num::isNumeric(form.text(u8(c))))
            form.setText(u8(c), QStringLiteral("0"));
    // Never blocks the write.
    return true;
}

// ---- fields ----

void ScoreCardScreen::fieldLeft(const QString& control)
{
    // The name before any parenthesis, so every indexed stroke, putt or course box matches by its
    // base name.
    const QString base = control.section(QLatin1Char('('), 0, 0);
    if (control == QLatin1String("txtDATE")) {
        dateFieldLeft();
    } else if (control == QLatin1String("txtMCODE")) {
        // An emptied member code does no lookup, so the name label keeps what it showed.
        if (!form.text(control).isEmpty())
            memberLookup();
    } else if (control == QLatin1String("txtGCODE")) {
        golfCourseChanged();
    } else if (base == kCourseBox) {
        form.setText(control, ui::cutToLength(form.text(control), kCourseNameLength));
    } else if (base == kStrokes || base == kPutts) {
        // The box's index, 0 to 17, tells which nine to total.
        runningTotals(base, form[control].index());
    } else if (control.startsWith(QLatin1String("txtKIN"))) {
        costLeft(control);
    }
}

void ScoreCardScreen::memberLookup()
{
    showName(QStringLiteral("T11_MEMBER"), QStringLiteral("MB_CODE"), QStringLiteral("MB_NAME"),
             form.text(QStringLiteral("txtMCODE")), QStringLiteral("lblMNAME"), kMemberUnknown);
}

void ScoreCardScreen::golfCourseChanged()
{
    const QString code = form.text(QStringLiteral("txtGCODE"));
    // An emptied code is ignored, and the previous name and courses stay.
    if (code == form.text(QStringLiteral("txtGCODESV")) || code.isEmpty())
        return;
    form.setText(QStringLiteral("txtGCODESV"), code);
    golfCourseLookup();
}

void ScoreCardScreen::golfCourseLookup()
{
    QString error;
    // The lookup gets the name label and both course boxes. No value means an engine error, and
    // false means an unknown golf course.
    const auto found = regist::lookUpGolfCourse(form, conn, form.text(QStringLiteral("txtGCODE")),
                                                QStringLiteral("lblGNAME"),
                                                {indexed(kCourseBox, 0), indexed(kCourseBox, 1)}, &error);
    if (!found) {
        report(error);
        return;
    }
    // An unknown golf course empties the holes; a known one leaves them as
    // they are until a course is chosen.
    if (!*found) {
        for (int hole = 0; hole < kHoles; ++hole)
            for (const char* row : {"lblY", "lblP", "lblH"})
                form.setText(indexed(u8(row), hole), QString());
        // The round totals are emptied too, since they come from the halves' totals.
        for (const char* c : {"lblYG1", "lblYG2", "lblYG", "lblPG1", "lblPG2", "lblPG"})
            form.setText(u8(c), QString());
    }
}

void ScoreCardScreen::onChoose(const QString& control)
{
    ui::Control* c = form.find(control);
    // Only a course box with a chosen name loads holes; its index 0 or 1 becomes half 1 or 2.
    if (!c || c->baseName() != kCourseBox || c->text.isEmpty())
        return;
    c->text = ui::cutToLength(c->text, kCourseNameLength);
    courseLoad(c->index() + 1);
}

void ScoreCardScreen::courseLoad(int half)
{
    QString error;
    // Keyed by the golf code field and the box's course name.
    const auto rec = conn.findFirst(QStringLiteral("T22_COURCE"),
                                    {{QStringLiteral("CS_GCODE"), form.text(QStringLiteral("txtGCODE"))},
                                     {QStringLiteral("CS_COURCE"), form.text(indexed(kCourseBox, half - 1))}},
                                    &error);
    // On an engine error the nine keeps what it showed.
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    // Values are shown as stored; a course that is not found empties its nine.
    auto stored = [&rec](const QString& column) { return rec ? rec->text(column) : QString(); };
    for (int j = 1; j <= kNine; ++j) {
        // For half 2 and j = 1 the hole index is 9, filled from CS_Y1, CS_P1 and CS_H1.
        const int hole = (half - 1) * kNine + j - 1;
        form.setText(indexed(QStringLiteral("lblY"), hole), stored(QStringLiteral("CS_Y%1").arg(j)));
        form.setText(indexed(QStringLiteral("lblP"), hole), stored(QStringLiteral("CS_P%1").arg(j)));
        form.setText(indexed(QStringLiteral("lblH"), hole), stored(QStringLiteral("CS_H%1").arg(j)));
    }
    // The nine's totals are the stored CS_YG and CS_PG, not sums of the holes shown.
    form.setText(u8(kYardTotal[half - 1]), stored(QStringLiteral("CS_YG")));
    form.setText(u8(kParTotal[half - 1]), stored(QStringLiteral("CS_PG")));
    // The round's yardage and par are refreshed after either nine changes.
    roundTotals();
}

// The round's yardage and par: the two halves' totals, each 0 when not a number.
void ScoreCardScreen::roundTotals()
{
    // lblYG1 showing 3200 with an empty lblYG2 gives 3200.
    form.setText(QStringLiteral("lblYG"), QString::number(boxValue(form.text(QStringLiteral("lblYG1")))
                                                          + boxValue(form.text(QStringLiteral("lblYG2")))));
    form.setText(QStringLiteral("lblPG"), QString::number(boxValue(form.text(QStringLiteral("lblPG1")))
                                                          + boxValue(form.text(QStringLiteral("lblPG2")))));
}

// A stroke or putt box was left: its nine is summed again, the other nine's
// total is taken as it shows.
void ScoreCardScreen::runningTotals(const QString& row, int hole)
{
    // Holes 0 to 8 are the first nine. Hole 12 gives half 1, so boxes 9 to 17 are summed into
    // lblSG2 or lblTG2.
    const int half = hole < kNine ? 0 : 1;
    const QString prefix = row == kStrokes ? QStringLiteral("lblSG") : QStringLiteral("lblTG");
    QStringList boxes;
    for (int j = 0; j < kNine; ++j)
        boxes << form.text(indexed(row, half * kNine + j));
    const int sum = nineTotal(boxes);
    form.setText(prefix + QString::number(half + 1), QString::number(sum));
    // The other nine's label. If the first nine shows 42 and this nine sums to 45, the round label
    // shows 87. An empty label counts 0.
    const int other = boxValue(form.text(prefix + QString::number(2 - half)));
    // The label with no suffix is the TOTAL column.
    form.setText(prefix, QString::number(sum + other));
}

void ScoreCardScreen::costLeft(const QString& control)
{
    const auto value = num::toDouble(form.text(control));
    // A typed number is shown as num::formatAmount renders it; anything else becomes 0, the value
    // beforeWrite would save.
    form.setText(control, value ? num::formatAmount(*value) : QStringLiteral("0"));
}

// ---- buttons ----

void ScoreCardScreen::buttonClicked(const QString& control)
{
    if (control == QLatin1String("cmdCALC"))
        calculate();
}

void ScoreCardScreen::calculate()
{
    // Runs only with a key entered and a mode set.
    if (form.text(keyField).isEmpty() || mode().isEmpty())
        return;
    CalcInput in;
    // All 18 holes are copied; for a half round, calculate reads only the first nine.
    for (int hole = 0; hole < kHoles; ++hole) {
        in.pars[hole] = form.text(indexed(QStringLiteral("lblP"), hole));
        in.strokes[hole] = form.text(indexed(kStrokes, hole));
        in.putts[hole] = form.text(indexed(kPutts, hole));
    }
    // The nines' stroke and par totals are only checked for being non-empty; a card missing one is
    // refused with its message.
    in.strokesOut = form.text(QStringLiteral("lblSG1"));
    in.strokesIn = form.text(QStringLiteral("lblSG2"));
    in.parOut = form.text(QStringLiteral("lblPG1"));
    in.parIn = form.text(QStringLiteral("lblPG2"));
    in.fullRound = form.checked(QStringLiteral("optROUND(0)"));

    const CalcResult r = score::calculate(in);
    // The colours are applied even on a refusal, for the holes handled before the run stopped.
    for (int hole = 0; hole < r.colors.size(); ++hole)
        form[indexed(kStrokes, hole)].color = r.colors[hole];
    if (!r.refusal.isEmpty()) {
        // The earlier statistics are left as they were.
        tell(r.refusal);
        return;
    }
    form.setText(QStringLiteral("lblPCNT"), r.parOnCount);
    form.setText(QStringLiteral("lblPRITU"), r.parOnRate);
    form.setText(QStringLiteral("lblPATAVE"), r.puttAverage);
    // kStatistics rows 3 to 8 hold the eagle to triple bogey labels, in the same order as
    // classCounts.
    for (int k = 0; k < 6; ++k)
        form.setText(u8(kStatistics[3 + k][0]), r.classCounts[k]);
}

} // namespace score
