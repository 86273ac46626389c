/*
 * Runs the season ranking screen. onLoad opens the connection and proposes the current year along
 * with the point list kept in T02_SETTEI, or the default list. The calculate button checks the
 * year and the point list, reads that year's competition records joined to member names, feeds
 * them to a Season and fills the grid. shownYear and shownPoints record what the grid came from:
 * changing either field empties the grid, and CSV export and printing refuse when nothing is
 * shown. A successful calculation stores its point list for the next time.
 */
#include "compe/rankingscreen.h"
#include "compe/standings.h"

#include "common/screens/opening.h"

#include <QRegularExpression>

namespace compe {

namespace {

const QString kGrid = QStringLiteral("grdRANKING");
const QString kYear = QStringLiteral("txtNEN");
const QString kPoints = QStringLiteral("txtPOINT");
const QString kSettings = QStringLiteral("T02_SETTEI");
// The SE_CODE of the point-list row in T02_SETTEI.
const QString kPointsCode = QStringLiteral("POINT");
const QString kBadYear = QStringLiteral("年は西暦４桁で入力して下さい。");
const QString kBadPoints = QStringLiteral("ポイントは数値をカンマ(,)で区切って入力して下さい。");
const QString kNotCalculated = QStringLiteral("出力するデータがありません。集計して下さい。");
const QString kNoRows = QStringLiteral("出力するデータがありません。");

} // namespace

RankingScreen::RankingScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmRANKING"))
{
    form.caption = QStringLiteral("年間ランキング");
    form.size = {9120, 6540};
    form.placement = ui::Placement::Center;
    auto head = [this](const QString& text, int x, int y, int w) { form.heading(text).at(x, y + 30, w, 270); };

    head(QStringLiteral("年"), 120, 150, 360);
    form.textBox(kYear).at(480, 150, 720, 300).limit(4).direct().center().tab(0)
        .tip(QStringLiteral("集計する年を西暦４桁で入力。"));
    head(QStringLiteral("ポイント"), 1440, 150, 900);
    form.textBox(kPoints).at(2340, 150, 4260, 300).limit(60).direct().tab(1)
        .tip(QStringLiteral("１位、２位、３位…のポイントをカンマ区切りで入力。最後の値はそれより下の順位のポイント。"));
    form.button("cmdKEISAN").at(6840, 90, 2160, 435).caption(QStringLiteral("集計")).tab(2)
        .tip(QStringLiteral("その年のコンペ情報からランキングを集計。"));

    ui::Control& grid = form.grid(kGrid).at(120, 720, 8880, 5040).sortable().tab(3)
        .tip(QStringLiteral("年間ランキングを表示。"));
    grid.header = {QStringLiteral("順位"), QStringLiteral("氏名"), QStringLiteral("ポイント"), QStringLiteral("参加"),
                   QStringLiteral("優勝"), QStringLiteral("平均ネット"), QStringLiteral("ベスト")};
    grid.rightColumns({u"順位", u"ポイント", u"参加", u"優勝", u"平均ネット", u"ベスト"});

    const int by = 5940, bh = 435;
    form.button("cmdCSV").at(4020, by, 1500, bh).caption(QStringLiteral("CSV出力")).tab(4)
        .tip(QStringLiteral("一覧をCSVファイルに出力。"));
    form.button("cmdPRT").at(5760, by, 1500, bh).caption(QStringLiteral("印　　刷")).tab(5)
        .tip(QStringLiteral("一覧を印刷。"));
    form.button("cmdEND").at(7500, by, 1500, bh).caption(QStringLiteral("終　　了")).tab(6)
        .tip(QStringLiteral("画面を閉じる。"));
}

void RankingScreen::onLoad()
{
    // When openAtLoad fails, neither the year nor the point list is filled in.
    if (!regist::openAtLoad(*this, conn))
        return;
    form.setText(kYear, QString::number(today().year()));
    QString error;
    const auto kept = conn.findFirst(kSettings, {{QStringLiteral("SE_CODE"), kPointsCode}}, &error);
    // A read error is only told to the user; loading goes on, and with no stored list found the
    // default is offered.
    if (!error.isEmpty())
        tell(error);
    // storedPoints stays empty when no row is kept or its value is empty, so keepPoints treats any
    // non-empty list as new.
    storedPoints = kept ? kept->text(QStringLiteral("SE_VALUE")) : QString();
    form.setText(kPoints, storedPoints.isEmpty() ? kDefaultPoints : storedPoints);
}

void RankingScreen::onUnload()
{
    conn.close();
}

// Another year or other points: the list worked out before no longer shows.
void RankingScreen::onLostFocus(const QString& control)
{
    // The grid is cleared only when a result is shown and one of the two texts now differs;
    // retyping the same value keeps the grid.
    if ((control == kYear || control == kPoints) && !shownYear.isEmpty()
        && (form.text(kYear) != shownYear || form.text(kPoints) != shownPoints))
        clearResult();
}

void RankingScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdKEISAN"))
        calculate();
    else if (control == QLatin1String("cmdCSV")) {
        if (somethingToPut())
            exportCsv(form[kGrid]);
    } else if (control == QLatin1String("cmdPRT"))
        printRanking();
    else if (control == QLatin1String("cmdEND"))
        close();
}

void RankingScreen::clearResult()
{
    shownYear.clear();
    shownPoints.clear();
    form[kGrid].setRows({});
}

void RankingScreen::calculate()
{
    // The grid is cleared first, so a rejected year or point list leaves an empty grid rather than
    // one calculated from other inputs.
    clearResult();
    const QString year = form.text(kYear);
    // The year must be exactly four ASCII digits; a two-digit year, or one with spaces, is
    // refused.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(year).hasMatch()) {
        tell(kBadYear);
        setFocusSelected(kYear);
        return;
    }
    const QString pointText = form.text(kPoints);
    const auto points = parsePoints(pointText);
    // parsePoints gives nullopt for a text it cannot read, and the focus then goes back with the
    // text selected.
    if (!points) {
        tell(kBadPoints);
        setFocusSelected(kPoints);
        return;
    }
    // The year's records, whichever separator their dates were typed with.
    const QString sql = QStringLiteral("SELECT C.CP_MCODE, COALESCE(M.MB_NAME, C.CP_MCODE), C.CP_JUN, C.CP_NET, C.CP_GROSS "
                                       "FROM T41_COMPE C LEFT JOIN T11_MEMBER M ON M.MB_CODE = C.CP_MCODE "
                                       "WHERE substr(C.CP_DATE, 1, 5) IN (?, ?)");
    // The LEFT JOIN keeps records whose member code matches no member, and their name column falls
    // back to the code. Dates are matched on their first five characters against the year followed
    // by '-' or '/'.
    QVector<QStringList> rows;
    QString error;
    if (!conn.exec(sql, {year + QLatin1Char('-'), year + QLatin1Char('/')}, &error, &rows)) {
        tell(error);
        return;
    }
    // The five selected columns are passed to the season in select order: code, name, rank, net
    // and gross.
    Season season(*points);
    for (const QStringList& r : rows)
        season.add({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4)});
    QVector<QStringList> shownRows;
    for (const Standing& s : season.standings())
        shownRows << s.row();
    // The grid's sort column is reset before the new rows are set, so a sort chosen on an earlier
    // list is not carried over.
    form[kGrid].sortColumn = -1;
    form[kGrid].setRows(shownRows);
    // These are recorded only after success, so onLostFocus and the export checks compare against
    // the inputs this grid was built from.
    shownYear = year;
    shownPoints = pointText;
    keepPoints(pointText);
}

// The point list used is the one offered the next time.
void RankingScreen::keepPoints(const QString& points)
{
    // An unchanged list causes no write. storedPoints is updated only after the upsert succeeds,
    // so a failed write is tried again on the next calculation.
    if (points == storedPoints)
        return;
    QString error;
    const QString sql = QStringLiteral("INSERT INTO T02_SETTEI (SE_CODE, SE_VALUE) VALUES (?, ?) "
                                       "ON CONFLICT (SE_CODE) DO UPDATE SET SE_VALUE = excluded.SE_VALUE");
    if (!conn.exec(sql, {kPointsCode, points}, &error)) {
        tell(error);
        return;
    }
    storedPoints = points;
}

bool RankingScreen::somethingToPut()
{
    // Export needs both a calculation and at least one row; the message tells which of the two is
    // missing.
    if (!shownYear.isEmpty() && !form[kGrid].rows.isEmpty())
        return true;
    tell(shownYear.isEmpty() ? kNotCalculated : kNoRows);
    return false;
}

void RankingScreen::printRanking()
{
    if (!somethingToPut())
        return;
    const ui::Control& grid = form[kGrid];
    ui::Report r;
    // The title and the points line use the values the grid was calculated from, not the fields'
    // current text.
    r.title = QStringLiteral("%1年 %2").arg(shownYear, form.caption);
    r.headerLines = {QStringLiteral("ポイント：%1").arg(shownPoints),
                     QStringLiteral("印刷日：%1").arg(today().toString(QStringLiteral("yyyy-MM-dd")))};
    r.columns = grid.header;
    r.rows = grid.rows;
    r.footer = QStringLiteral("GARVO32");
    printReport(r);
}

} // namespace compe
