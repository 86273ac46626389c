/*
 * Drives the competition results form. Leaving the date fills the name list with that day's
 * competitions. A name in that list loads the venue, the pars of the first card and the settings
 * kept for that competition. The calculate button checks the date, name, method and limit, then
 * runs compe::calculate over the competition's cards. It keeps the outcome in `last` with the
 * settings that produced it, shows it and saves those settings. Every event first calls
 * dropChangedResults, so the grid, registration, CSV and printing only work from a calculation
 * whose settings still match the fields. shownDay and shownName record which competition is
 * loaded, so it is reloaded only when the day or the name really changes.
 */
#include "compe/resultscreen.h"

#include "common/screens/datefield.h"
#include "common/screens/opening.h"
#include "common/tenths.h"
#include "data/calendar.h"


namespace compe {

namespace {

const QString kNoDate = QStringLiteral("開催日が入力されていません。");
const QString kNoCompetition = QStringLiteral("コンペ名が入力されていません。");
const QString kNoCards = QStringLiteral("該当するスコアカードがありません。");
const QString kBadMethod = QStringLiteral("方式を一覧から選択して下さい。");
const QString kBadLimit = QStringLiteral("HC上限は0以上の数値で入力して下さい。（空白は上限なし）");
const QString kAutoNotPeria = QStringLiteral("隠しホールの自動選択は新ペリア又はペリアの場合のみです。");
const QString kNothingToRegister = QStringLiteral("登録する成績がありません。計算を実行して下さい。");
const QString kRegisterQuestion = QStringLiteral("コンペ情報に登録します。");
const QString kNoMatch = QStringLiteral("該当データなし");
const QString kNothingToShow = QStringLiteral("出力する成績がありません。計算を実行して下さい。");
// One A4 sheet holds the results of this many players.
constexpr int kPlayersOnASheet = 40;
// The limit text used where nothing else gives one: the initial text of txtJOUGEN and the limit of
// the settings a competition gets when none are kept for it.
const QString kDefaultLimit = QStringLiteral("36");

const QString kDate = QStringLiteral("txtDATE");
const QString kCompe = QStringLiteral("cmbCOMPE");
const QString kMethod = QStringLiteral("cmbHOUSHIKI");
const QString kDouble = QStringLiteral("chkDOUBLE");
const QString kLimit = QStringLiteral("txtJOUGEN");
const QString kGrid = QStringLiteral("grdSEISEKI");
const QString kCount = QStringLiteral("lblSANKA");

// i runs from 0 to kHoles − 1, the same index as Settings::hidden, and the box at index i is
// captioned i + 1.
QString hole(int i) { return ui::indexed(QStringLiteral("chkKAKUSHI"), i); }
QString par(int i) { return ui::indexed(QStringLiteral("lblKPAR"), i); }

// The geometry of the form (twips).
constexpr int kWidth = 14040;
constexpr int kHeight = 7500;
constexpr int kRow = 300;
constexpr int kHoleX = 870;       // the first hole's column
constexpr int kHoleBox = 600;     // a check box with its two-digit caption
// A hole's column: its check box and caption, then a clear space before the
// next box, so that a caption reads with its own box and not with the next.
constexpr int kHolePitch = 720;
constexpr int kNineGap = 240;     // between the two nines
// The controls at the right edge keep their distance from it.
constexpr int fromRight(int x) { return kWidth - x; }

// The second nine starts one pitch plus kNineGap later: index 8 sits at 870 + 8 × 720 = 6630 and
// index 9 at 870 + 9 × 720 + 240 = 7590. The last box, index 17, starts at 13350 and ends at
// 13950, inside the 14040 width.
int holeX(int i) { return kHoleX + i * kHolePitch + (i >= 9 ? kNineGap : 0); }

// Compares the texts as the fields hold them, so a limit retyped as 36.0 where 36 was shown counts
// as a change even though it reads as the same number.
bool sameSettings(const StoredSettings& a, const StoredSettings& b)
{
    return a.method == b.method && a.hidden == b.hidden && a.doubleParCut == b.doubleParCut && a.limit == b.limit;
}

} // namespace

ResultScreen::ResultScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmCPSEISEKI"))
{
    form.caption = QStringLiteral("コンペ成績集計");
    form.size = {kWidth, kHeight};
    form.placement = ui::Placement::Center;
    declareControls();
}

void ResultScreen::declareControls()
{
    // A heading starts 30 twips lower than its control and is 270 high, so both end at the same
    // line as a 300-high box beside it.
    auto caption = [this](const QString& text, int x, int y, int w) { form.heading(text).at(x, y + 30, w, 270); };

    // The competition: its day, its name among the day's cards, its venue; the method.
    caption(QStringLiteral("開催日"), 120, 150, 840);
    form.textBox(kDate).at(960, 150, 1380, kRow).limit(10).direct().tab(0)
        .tip(QStringLiteral("開催日を入力。日のみ２桁、月日の４桁、年月日の６桁又は８桁のいずれかで入力。"));
    form.textBox("txtYOUBI").at(2400, 150, 360, kRow).limit(1).kana().center()
        .tip(QStringLiteral("曜日を漢字１桁で入力。"));
    caption(QStringLiteral("コンペ名"), 3000, 150, 900);
    form.combo(kCompe).at(3900, 135, 3600, 330).limit(20).kana().tab(1)
        .tip(QStringLiteral("コンペ名を選択。開催日のスコアカードのコンペ名から選ぶ。"));
    caption(QStringLiteral("方式"), fromRight(2700), 150, 540);
    ui::Control& method = form.combo(kMethod).at(fromRight(2160), 135, 2040, 330).tab(2)
        .tip(QStringLiteral("ハンディキャップの計算方式を選択。"));
    // The entries follow the order of Method; onLostFocus and readSettings refuse any typed text
    // that is not one of them.
    method.items = methodNames();
    method.text = methodName(Method::NewPeria);
    caption(QStringLiteral("開催場所"), 120, 570, 840);
    form.label("lblGNAME").at(960, 570, 6540, kRow).framed().tip(QStringLiteral("ゴルフ場名を表示。"));

    // The hidden holes, each over its par, the two nines apart.
    form.frame().at(60, 1020, kWidth - 120, 900);
    caption(QStringLiteral("隠しﾎｰﾙ"), 120, 1110, 750);
    caption(QStringLiteral("PAR"), 120, 1470, 750);
    // Tab stops 3 to 20 run through the holes in order, between the method (2) and the double-par
    // cut (21).
    for (int i = 0; i < kHoles; ++i) {
        form.checkBox(hole(i)).at(holeX(i), 1110, kHoleBox, kRow).caption(QString::number(i + 1)).tab(3 + i)
            .tip(QStringLiteral("隠しホールを選択。"));
        form.label(par(i)).at(holeX(i), 1470, 420, kRow).framed().center().tip(QStringLiteral("ホールのパーを表示。"));
    }

    // The cut, the limit and the two buttons that work on the settings.
    ui::Control& cut = form.checkBox(kDouble).at(180, 2070, 1860, kRow).caption(QStringLiteral("ダブルパーカット"))
        .tab(21).tip(QStringLiteral("隠しホールのスコアをパーの２倍までとする。"));
    // Checked by default, like Settings::doubleParCut and the settings a competition without kept
    // settings gets.
    cut.checked = true;
    caption(QStringLiteral("HC上限"), 2280, 2070, 720);
    form.textBox(kLimit).at(3000, 2070, 600, kRow).limit(4).direct().right().tab(22).caption(kDefaultLimit)
        .tip(QStringLiteral("ハンディキャップの上限を入力。空白は上限なし。"));
    form.button("cmdAUTO").at(fromRight(4440), 2010, 2040, 435).caption(QStringLiteral("隠しホール自動")).tab(23)
        .tip(QStringLiteral("隠しホールを自動で選択。"));
    form.button("cmdKEISAN").at(fromRight(2160), 2010, 2040, 435).caption(QStringLiteral("計　　算")).tab(24)
        .tip(QStringLiteral("成績を計算。"));

    // The results.
    ui::Control& grid = form.grid(kGrid).at(120, 2580, kWidth - 240, 4170).tab(29).tip(QStringLiteral("成績を表示。"));
    grid.header = QStringList{QStringLiteral("順位"), QStringLiteral("氏名"), QStringLiteral("OUT"), QStringLiteral("IN"),
                              QStringLiteral("グロス"), QStringLiteral("HC"), QStringLiteral("ネット"),
                              QStringLiteral("賞")};
    grid.rightColumns({u"順位", u"OUT", u"IN", u"グロス", u"HC", u"ネット"});
    caption(QStringLiteral("参加者数"), 120, 6945, 900);
    form.label(kCount).at(1020, 6945, 720, kRow).framed().center().ground(QStringLiteral("#ffffff"))
        .tip(QStringLiteral("順位の付いた参加者の数を表示。"));
    const int y = 6900;
    form.button("cmdTOUROKU").at(2160, y, 1980, 435).caption(QStringLiteral("コンペ情報へ登録")).tab(25)
        .tip(QStringLiteral("成績をコンペ情報へ登録。"));
    form.button("cmdCSV").at(4260, y, 1380, 435).caption(QStringLiteral("CSV出力")).tab(26)
        .tip(QStringLiteral("成績をCSVファイルに出力。"));
    form.button("cmdPRT").at(5760, y, 1380, 435).caption(QStringLiteral("成績表印刷")).tab(27)
        .tip(QStringLiteral("成績表を印刷。"));
    form.button("cmdEND").at(fromRight(1500), y, 1380, 435).caption(QStringLiteral("終　　了")).tab(28)
        .tip(QStringLiteral("画面を閉じる。"));
}

void ResultScreen::onLoad()
{
    regist::openAtLoad(*this, conn);
}

void ResultScreen::onUnload()
{
    conn.close();
}

// Tells the error and returns true, so a caller can return at once; an empty text tells nothing
// and returns false.
bool ResultScreen::report(const QString& error)
{
    if (error.isEmpty())
        return false;
    tell(error);
    return true;
}

void ResultScreen::onLostFocus(const QString& control)
{
    // The results are checked before the field's own rule, so a setting changed by typing drops
    // the grid even when the new text is then refused.
    dropChangedResults();
    if (control == kDate) {
        dateLeft();
    } else if (control == kCompe) {
        showCompetition();
    } else if (control == kMethod) {
        if (!methodFromName(form.text(kMethod))) {
            tell(kBadMethod);
            setFocus(kMethod);
        }
    } else if (control == kLimit) {
        // The parsed limit is discarded: only whether the text reads is wanted here, and
        // readSettings parses it again for the calculation.
        std::optional<int> limit;
        if (!readLimit(form.text(kLimit), &limit)) {
            tell(kBadLimit);
            setFocusSelected(kLimit);
        }
    }
}

void ResultScreen::onChoose(const QString& control)
{
    dropChangedResults();
    if (control == kCompe)
        showCompetition();
}

void ResultScreen::onEdit(const QString& control)
{
    // Any edit may change a setting text, so the results are checked whichever control it was.
    Q_UNUSED(control);
    dropChangedResults();
}

void ResultScreen::onClick(const QString& control)
{
    // A check box has changed a setting; a button never puts out results that the fields no longer give.
    dropChangedResults();
    if (control == QLatin1String("cmdAUTO"))
        chooseHidden();
    else if (control == QLatin1String("cmdKEISAN"))
        calculate();
    else if (control == QLatin1String("cmdTOUROKU"))
        registerResults();
    else if (control == QLatin1String("cmdCSV"))
        writeCsv();
    else if (control == QLatin1String("cmdPRT"))
        printSheet();
    else if (control == QLatin1String("cmdEND"))
        close();
}

void ResultScreen::dateLeft()
{
    const DateResult::Kind kind = regist::applyDateField(*this);
    QStringList names;
    if (kind == DateResult::Accepted) {
        QString error;
        // On a failed query the function returns before touching cmbCOMPE, so the previous list
        // and name stay.
        const auto found = competitionNames(conn, form.text(kDate), &error);
        if (report(error))
            return;
        names = *found;
    }
    // A date that is not accepted leaves an empty list, and a name no longer in the list is
    // cleared, so showCompetition then unloads the competition.
    ui::Control& box = form[kCompe];
    box.items = names;
    if (!names.contains(box.text))
        box.text.clear();
    showCompetition();
}

void ResultScreen::showCompetition()
{
    const QString name = form.text(kCompe);
    // A name counts only when it is among the day's competitions, so a name typed into the combo
    // that the day does not have loads nothing.
    const bool exists = !name.isEmpty() && form[kCompe].items.contains(name);
    const QString day = exists ? db::calendarDay(form.text(kDate)) : QString();
    // Nothing happens while the same competition is still shown, which keeps the grid and any
    // settings changed since loading; with no competition both sides are empty and compare equal.
    if (day == shownDay && (exists ? name : QString()) == shownName)
        return;
    // The old results are cleared before shownDay and shownName move on, so they never stay under
    // another competition's venue and pars.
    clearResults();
    shownDay = day;
    shownName = exists ? name : QString();
    form.setText("lblGNAME", QString());
    for (int i = 0; i < kHoles; ++i)
        form.setText(par(i), QString());
    if (!exists)
        return;

    QString error;
    const auto first = firstCard(conn, form.text(kDate), name, &error);
    if (report(error))
        return;
    // With no card the venue and pars stay blank; when the first card's course code finds no golf
    // course, the venue shows kNoMatch.
    if (first) {
        form.setText("lblGNAME", first->venueKnown ? first->venue : kNoMatch);
        for (int i = 0; i < kHoles; ++i)
            form.setText(par(i), first->pars[i]);
    }
    const auto kept = loadSettings(conn, form.text(kDate), name, &error);
    if (report(error))
        return;
    // A competition without kept settings gets New Peria, no hidden holes, the double-par cut and
    // a limit of 36.
    showSettings(kept ? *kept : StoredSettings{methodName(Method::NewPeria), {}, true, kDefaultLimit});
}

void ResultScreen::showSettings(const StoredSettings& s)
{
    form.setText(kMethod, s.method);
    for (int i = 0; i < kHoles; ++i)
        form.setChecked(hole(i), s.hidden[i]);
    form.setChecked(kDouble, s.doubleParCut);
    form.setText(kLimit, s.limit);
}

StoredSettings ResultScreen::shownSettings() const
{
    // Reads the fields as unchecked texts, the form that saveSettings stores and sameSettings
    // compares.
    StoredSettings s;
    s.method = form.text(kMethod);
    for (int i = 0; i < kHoles; ++i)
        s.hidden[i] = form.checked(hole(i));
    s.doubleParCut = form.checked(kDouble);
    s.limit = form.text(kLimit);
    return s;
}

bool ResultScreen::readSettings(Settings* settings)
{
    // The method is checked before the limit, so when both are wrong only the method is told and
    // focused.
    const auto method = methodFromName(form.text(kMethod));
    if (!method) {
        tell(kBadMethod);
        setFocus(kMethod);
        return false;
    }
    if (!readLimit(form.text(kLimit), &settings->limitTenths)) {
        tell(kBadLimit);
        setFocusSelected(kLimit);
        return false;
    }
    settings->method = *method;
    const StoredSettings shown = shownSettings();
    settings->hidden = shown.hidden;
    settings->doubleParCut = shown.doubleParCut;
    return true;
}

void ResultScreen::chooseHidden()
{
    const auto method = methodFromName(form.text(kMethod));
    // MemberHdcp and None take no hidden holes, and a text that names no method is refused the
    // same way.
    if (!method || hiddenHoleCount(*method) == 0) {
        tell(kAutoNotPeria);
        return;
    }
    // The pars are those shown in lblKPAR, that is, those of the competition's first card.
    std::array<QString, kHoles> pars;
    for (int i = 0; i < kHoles; ++i)
        pars[i] = form.text(par(i));
    // The global generator can make each press draw a different choice among those that fit.
    const AutoHidden chosen = compe::chooseHidden(*method, pars, *QRandomGenerator::global());
    if (report(chosen.refusal))
        return;
    for (int i = 0; i < kHoles; ++i)
        form.setChecked(hole(i), chosen.hidden[i]);
    // The new holes may differ from those that gave the shown results; the call in onClick ran
    // before the boxes changed, so the check is made again here.
    dropChangedResults();
}

void ResultScreen::calculate()
{
    if (form.text(kDate).isEmpty()) {
        tell(kNoDate);
        setFocus(kDate);
        return;
    }
    if (form.text(kCompe).isEmpty()) {
        tell(kNoCompetition);
        setFocus(kCompe);
        return;
    }
    // The competition the date and the name give, with its settings when it is new to the screen.
    showCompetition();
    Settings settings;
    if (!readSettings(&settings))
        return;
    const QString date = form.text(kDate);
    const QString name = form.text(kCompe);
    QString error;
    QHash<QString, QString> venues;
    // A name that showCompetition did not load skips the query and gives an empty list, so it ends
    // in kNoCards like a competition with no cards.
    const auto cards = shownName.isEmpty() ? QList<Card>() : competitionCards(conn, date, name, &venues, &error);
    if (report(error))
        return;
    if (!cards || cards->isEmpty()) {
        tell(kNoCards);
        setFocus(kCompe);
        return;
    }
    const Results results = compe::calculate(*cards, settings);
    // A refusal here is the wrong number of hidden holes for the method; nothing is kept and the
    // grid stays as it was.
    if (report(results.refusal))
        return;
    // fields keeps the texts as shown, for dropChangedResults to compare against; settings is the
    // parsed form that printSheet reads the method and hidden holes from.
    last = Calculation{date, form.text("txtYOUBI"), name, form.text("lblGNAME"), settings, shownSettings(),
                       results.rows, venues};
    showResults();
    // The settings that gave these results are kept with the competition.
    if (!saveSettings(conn, date, name, last->fields, &error)) {
        report(error);
        return;
    }
    // exclusionMessage is empty when no card was left out, and then nothing is told.
    report(exclusionMessage(results.excluded));
}

void ResultScreen::showResults()
{
    QVector<QStringList> rows;
    if (last) {
        for (const ResultRow& r : last->rows)
            rows << QStringList{QString::number(r.rank), r.name, QString::number(r.out), QString::number(r.in),
                                QString::number(r.gross), num::formatTenths(r.hcTenths),
                                num::formatTenths(r.netTenths), r.prize};
    }
    form[kGrid].setRows(rows);
    // The count is of ranked rows only, so cards left out of the calculation are not counted.
    form.setText(kCount, last ? QString::number(last->rows.size()) : QString());
}

void ResultScreen::clearResults()
{
    last.reset();
    showResults();
}

void ResultScreen::dropChangedResults()
{
    // Only the four setting fields count here; a changed day or name is handled by
    // showCompetition, which clears the results itself.
    if (last && !sameSettings(last->fields, shownSettings()))
        clearResults();
}

void ResultScreen::registerResults()
{
    if (!last || last->rows.isEmpty()) {
        tell(kNothingToRegister);
        return;
    }
    // Nothing is written unless the user confirms.
    if (!ask(kRegisterQuestion))
        return;
    Registration reg{last->date, last->weekday, last->name, last->rows, last->venues};
    QString error;
    // All rows go in one transaction, so a failure registers none of them.
    if (!compe::registerResults(conn, reg, &error)) {
        report(error);
        return;
    }
    tell(QStringLiteral("%1件登録しました。").arg(last->rows.size()));
}

void ResultScreen::writeCsv()
{
    const ui::Control& grid = form[kGrid];
    if (!last || grid.rows.isEmpty()) {
        tell(kNothingToShow);
        return;
    }
    exportCsv(grid);
}

void ResultScreen::printSheet()
{
    const ui::Control& grid = form[kGrid];
    if (!last || grid.rows.isEmpty()) {
        tell(kNothingToShow);
        return;
    }
    QStringList holes;
    // The holes printed are those of the calculation; while the results exist dropChangedResults
    // keeps them equal to the boxes.
    for (int i = 0; i < kHoles; ++i)
        if (last->settings.hidden[i])
            holes << QString::number(i + 1);
    ui::Report sheet;
    sheet.title = QStringLiteral("%1 成績表").arg(last->name);
    sheet.headerLines << QStringLiteral("開催日：%1（%2）").arg(last->date, last->weekday)
                      << QStringLiteral("開催場所：%1").arg(last->venue)
                      << QStringLiteral("方式：%1").arg(methodName(last->settings.method));
    if (!holes.isEmpty())
        sheet.headerLines << QStringLiteral("隠しホール：%1").arg(holes.join(QStringLiteral("・")));
    sheet.columns = grid.header;
    sheet.rows = grid.rows;
    sheet.footer = QStringLiteral("GARVO32");
    // A sheet takes at most kPlayersOnASheet rows.
    sheet.fitRows = kPlayersOnASheet;
    printReport(sheet);
}

} // namespace compe
