/*
 * Lets the user pick a member and a period, then lists that member's 18-hole rounds with a numeric
 * gross, newest first, and charts them oldest first. One connection, opened in onLoad and closed
 * in onUnload, serves both the member-name lookup and showRounds. showRounds records the member
 * and period it used and sets shown. onLostFocus compares the fields with those records and clears
 * the grid and chart on any change. CSV output and printing both go through somethingToPut, so
 * they only see a result that matches the fields.
 */
#include "analysis/trend.h"

#include "common/numeric.h"
#include "common/screens/datefield.h"
#include "common/screens/membername.h"
#include "common/screens/opening.h"
#include "common/screens/picklist.h"
#include "data/calendar.h"

#include <cmath>

namespace analysis {

namespace {

const QString kGrid = QStringLiteral("grdROUND");
const QString kChart = QStringLiteral("chtSUII");
const QString kMember = QStringLiteral("txtMCODE");
const QString kFrom = QStringLiteral("txtFROM");
const QString kTo = QStringLiteral("txtTO");
const QString kNoMember = QStringLiteral("メンバーが入力されていません。");
const QString kNotShown = QStringLiteral("出力するデータがありません。表示して下さい。");
const QString kNoRows = QStringLiteral("出力するデータがありません。");
// Rounds in the moving average.
constexpr int kAverageOf = 5;

// Appended to both date tooltips. An empty field adds no bound in showRounds.
const QString kDateTip = QStringLiteral("日のみ２桁、月日の４桁、年月日の６桁又は８桁のいずれかで入力。空白は制限なし。");

} // namespace

QVector<ui::Series> trendSeries(const QList<TrendRound>& oldestFirst)
{
    ui::Series gross, average, putts;
    gross.name = QStringLiteral("グロス");
    average.name = QStringLiteral("平均5");
    putts.name = QStringLiteral("パット");
    gross.dates = average.dates = putts.dates = true;
    // Sum of the last five grosses, with a non-numeric gross counted as 0. For grosses 90, 92, 88,
    // 94, 86 and 100, the fifth round gets 450 / 5 = 90 and the sixth gets (450 + 100 − 90) / 5 =
    // 92.
    double window = 0;
    for (qsizetype i = 0; i < oldestFirst.size(); ++i) {
        const TrendRound& r = oldestFirst.at(i);
        const double g = num::toDouble(r.gross).value_or(0);
        window += g;
        if (i >= kAverageOf)
            window -= num::toDouble(oldestFirst.at(i - kAverageOf).gross).value_or(0);
        const QDate day = db::calendarDate(r.date);
        // The window is updated before this check. A round with no calendar day gets no point but
        // still counts in the averages of the next four rounds.
        if (!day.isValid())
            continue;
        gross.add(day, g);
        if (i >= kAverageOf - 1)
            average.add(day, std::round(window / kAverageOf * 100) / 100);
        // Putts that are not numeric give no point, so this series can be shorter than the gross
        // series.
        if (const auto p = num::toDouble(r.putts))
            putts.add(day, *p);
    }
    return {gross, average, putts};
}

TrendScreen::TrendScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmSUII"))
{
    form.caption = QStringLiteral("スコア推移");
    form.size = {10440, 8160};
    form.placement = ui::Placement::Center;
    // Each heading sits 30 twips below the top of its box, so the 270-high caption shares the
    // bottom edge of the 300-high box.
    auto head = [this](const QString& text, int x, int y, int w) { form.heading(text).at(x, y + 30, w, 270); };

    head(QStringLiteral("メンバー"), 120, 150, 900);
    // Two characters at most, with member codes offered in the pick list. Leaving the field shows
    // the member's name in lblMNAME.
    form.textBox(kMember).at(1020, 150, 480, 300).limit(2).direct().tab(0)
        .tip(QStringLiteral("メンバーコードを入力。")).picks(regist::kPickMembers());
    form.label("lblMNAME").at(1560, 150, 2880, 300).framed().tip(QStringLiteral("メンバー名を表示。"));
    head(QStringLiteral("期間"), 4620, 150, 540);
    form.textBox(kFrom).at(5160, 150, 1260, 300).limit(10).direct().tab(1)
        .tip(QStringLiteral("期間の開始日を入力。") + kDateTip);
    form.heading(QStringLiteral("～")).at(6480, 180, 300, 270).center();
    form.textBox(kTo).at(6780, 150, 1260, 300).limit(10).direct().tab(2)
        .tip(QStringLiteral("期間の終了日を入力。") + kDateTip);
    form.button("cmdHYOUJI").at(8280, 90, 2040, 435).caption(QStringLiteral("表示")).tab(3)
        .tip(QStringLiteral("期間のラウンドとスコア推移を表示。"));

    // The user can sort the grid. showRounds resets sortColumn to -1, so each new result shows in
    // the query's newest-first order.
    ui::Control& grid = form.grid(kGrid).at(120, 690, 10200, 2700).sortable().tab(4)
        .tip(QStringLiteral("18ホールのラウンドを新しい順に表示。"));
    grid.header = {QStringLiteral("開催日"), QStringLiteral("ゴルフ場"), QStringLiteral("ｸﾞﾛｽ"),
                   QStringLiteral("ﾊﾟｯﾄ"), QStringLiteral("ﾊﾟｰｵﾝ率"), QStringLiteral("コンペ")};
    grid.rightColumns({u"ｸﾞﾛｽ", u"ﾊﾟｯﾄ", u"ﾊﾟｰｵﾝ率"});
    form.chart(kChart).at(120, 3510, 10200, 3900).caption(QStringLiteral("スコア推移"))
        .tip(QStringLiteral("グロス、５ラウンドの平均、パットの推移を表示。"));

    const int by = 7560, bh = 435;
    form.button("cmdCSV").at(5340, by, 1500, bh).caption(QStringLiteral("CSV出力")).tab(5)
        .tip(QStringLiteral("一覧をCSVファイルに出力。"));
    form.button("cmdPRT").at(7080, by, 1500, bh).caption(QStringLiteral("印　　刷")).tab(6)
        .tip(QStringLiteral("推移と一覧を印刷。"));
    form.button("cmdEND").at(8820, by, 1500, bh).caption(QStringLiteral("終　　了")).tab(7)
        .tip(QStringLiteral("画面を閉じる。"));
}

void TrendScreen::onLoad()
{
    // Opens the connection used by the name lookup and by every showRounds query.
    regist::openAtLoad(*this, conn);
}

void TrendScreen::onUnload()
{
    conn.close();
}

// Leaving the member field looks up the name, and leaving a date field applies the date handling.
// The comparison below runs after that handling, against the texts showRounds saved once it had
// rewritten the dates.
void TrendScreen::onLostFocus(const QString& control)
{
    if (control == kMember)
        regist::showMemberName(*this, conn);
    else if (control == kFrom || control == kTo)
        regist::applyDateField(*this, control, QString());
    // Another member or period: what was shown for the last no longer shows.
    if (shown && (form.text(kMember) != shownMember || form.text(kFrom) != shownFrom || form.text(kTo) != shownTo))
        clearResult();
}

void TrendScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdHYOUJI"))
        showRounds();
    else if (control == QLatin1String("cmdCSV")) {
        if (somethingToPut())
            exportCsv(form[kGrid]);
    } else if (control == QLatin1String("cmdPRT"))
        printTrend();
    else if (control == QLatin1String("cmdEND"))
        close();
}

// With shown false, somethingToPut refuses CSV and printing until showRounds succeeds again.
void TrendScreen::clearResult()
{
    shown = false;
    form[kGrid].setRows({});
    form[kChart].series.clear();
}

void TrendScreen::showRounds()
{
    // Clears first, so a missing member, a rejected date or a failed query all leave nothing shown
    // and shown false.
    clearResult();
    const QString code = form.text(kMember);
    if (code.isEmpty()) {
        tell(kNoMember);
        setFocus(kMember);
        return;
    }
    // The period's bounds as calendar days; an empty field bounds nothing.
    QString where = QStringLiteral("S.SC_MCODE = ? AND S.SC_ROUND = '1'");
    // The member code fills the first placeholder. The date bounds follow in the order the loop
    // adds them, From first and then To.
    QVariantList binds{code};
    // The same calendar-day expression bounds the period and orders the rows, so both agree
    // however SC_DATE was written.
    const QString day = db::calendarDaySql(QStringLiteral("S.SC_DATE"));
    for (const QString& field : {kFrom, kTo}) {
        const DateResult r = applyDateRule(form.text(field), today());
        if (r.kind == DateResult::Empty)
            continue;
        if (r.kind == DateResult::Rejected) {
            tell(QString::fromUtf8(kInvalidEntryMessage));
            setFocus(field);
            return;
        }
        // The field takes the rule's text, so the saved period and the printed period are in that
        // rewritten form.
        form.setText(field, r.text);
        where += field == kFrom ? QStringLiteral(" AND %1 >= ?").arg(day) : QStringLiteral(" AND %1 <= ?").arg(day);
        // Bound as a calendar day, so it compares with the day expression rather than with the
        // stored text.
        binds << db::calendarDay(r.text);
    }
    // The LEFT JOIN keeps rounds whose golf course is missing from T21_GOLF and shows the course
    // code for them. SC_SEQ breaks ties within one day.
    const QString sql = QStringLiteral("SELECT S.SC_DATE, COALESCE(G.GF_NAME, S.SC_GCODE), S.SC_SG, S.SC_TG, "
                                       "S.SC_PARON_RITU, S.SC_COMPE "
                                       "FROM T31_SCORE S LEFT JOIN T21_GOLF G ON G.GF_CODE = S.SC_GCODE "
                                       "WHERE %1 ORDER BY %2 DESC, S.SC_SEQ DESC")
                            .arg(where, day);
    QVector<QStringList> rows;
    QString error;
    // On failure the engine's message is shown and the screen stays cleared.
    if (!conn.exec(sql, binds, &error, &rows)) {
        tell(error);
        return;
    }
    QVector<QStringList> shownRows;
    QList<TrendRound> oldestFirst;
    for (const QStringList& r : rows) {
        // Rounds whose gross is not numeric are left out of both the grid and the chart.
        if (!num::isNumeric(r.at(2)))
            continue;
        shownRows << r;
        // Prepending turns the newest-first rows into the oldest-first list that trendSeries
        // needs. Columns 0, 2 and 3 hold the date, gross and putts.
        oldestFirst.prepend({r.at(0), r.at(2), r.at(3)});
    }
    form[kGrid].sortColumn = -1;
    form[kGrid].setRows(shownRows);
    form[kChart].series = trendSeries(oldestFirst);
    shown = true;
    shownMember = code;
    shownFrom = form.text(kFrom);
    shownTo = form.text(kTo);
}

bool TrendScreen::somethingToPut()
{
    // Refuses with kNotShown when nothing is shown, and with kNoRows when the shown result has no
    // rows.
    if (shown && !form[kGrid].rows.isEmpty())
        return true;
    tell(shown ? kNoRows : kNotShown);
    return false;
}

// The member, the period, the chart and the rounds, on paper.
void TrendScreen::printTrend()
{
    if (!somethingToPut())
        return;
    const ui::Control& grid = form[kGrid];
    const ui::Control& chart = form[kChart];
    ui::Report r;
    r.title = form.caption;
    // The member and period come from the saved fields, which match the current fields while shown
    // is true. The name is read from lblMNAME as it stands.
    r.headerLines = {
        QStringLiteral("メンバー：%1　%2").arg(shownMember, form.text(QStringLiteral("lblMNAME"))),
        QStringLiteral("期間：%1 ～ %2").arg(shownFrom, shownTo),
        QStringLiteral("印刷日：%1").arg(today().toString(QStringLiteral("yyyy-MM-dd"))),
    };
    r.columns = grid.header;
    r.rows = grid.rows;
    r.footer = QStringLiteral("GARVO32");
    r.chartTitle = chart.text;
    r.chart = chart.series;
    printReport(r);
}

} // namespace analysis
