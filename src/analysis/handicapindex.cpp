/*
 * Backs the handicap index screen. readCountingScores pulls a member's 18-hole cards up to a
 * chosen day, together with each route's rating and both courses' pars and hole HCs, and turns
 * them into counting scores for whs::history. calculate fills the index, the count and a grid of
 * the scores the index is taken from. shownMember and shownDate record which member and day that
 * result belongs to: leaving either field with a new value empties the result. Registering, CSV
 * output and printing check the emptied labels first, so they only act on a result that matches
 * the fields.
 */
#include "analysis/handicapindex.h"
#include "common/daterule.h"
#include "common/numeric.h"
#include "common/screens/membername.h"
#include "common/screens/opening.h"
#include "common/screens/picklist.h"
#include "common/tenths.h"
#include "data/calendar.h"
#include "ui/report.h"


#include <numeric>

namespace analysis {

namespace {

const QString kGrid = QStringLiteral("grdSAI");
const QString kNoMember = QStringLiteral("メンバーが入力されていません。");
const QString kUnknownMember = QStringLiteral("メンバーが登録されていません。");
const QString kNoDate = QStringLiteral("基準日が入力されていません。");
const QString kNoIndex = QStringLiteral("登録するハンディキャップがありません。");
const QString kRegistered = QStringLiteral("メンバーHDCPに登録しました。");
const QString kUsed = QStringLiteral("○");
const QString kNothingToPut = QStringLiteral("出力するデータがありません。計算して下さい。");

// A stored date as its calendar day in the form yyyymmdd, whichever of '-'
// and '/' it was typed with, so that dates compare in calendar order.
const QString kCardDay = QStringLiteral("substr(S.SC_DATE, 1, 4) || substr(S.SC_DATE, 6, 2) || substr(S.SC_DATE, 9, 2)");

// For prefix A, column CS_P and count 9 this gives "A.CS_P1, A.CS_P2, …, A.CS_P9", with numbers
// not padded, unlike the two-digit stroke columns.
QString holeColumns(const QString& prefix, const char* column, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1.%2%3").arg(prefix, QLatin1String(column)).arg(i);
    return names.join(QStringLiteral(", "));
}

} // namespace

// Returns false with error set only when the query fails. Cards with no rating row are dropped by
// the inner join, and cards whose rating or slope does not parse, or whose slope is not above 0,
// are skipped. scores is cleared first but golfNames is not; it maps each golf code to its name,
// or to the code itself when the golf row is missing.
bool readCountingScores(db::Connection& conn, const QString& memberCode, const QDate& asOf,
                        QList<whs::Score>* scores, QHash<QString, QString>* golfNames, QString* error)
{
    QStringList strokes;
    for (int hole = 1; hole <= whs::kHoles; ++hole)
        strokes << QStringLiteral("S.SC_S%1").arg(hole, 2, 10, QLatin1Char('0'));
    // Columns: 0 number, 1 date, 2 golf code, 3 round, 4 golf name, 5 CR, 6 slope,
    // then 18 strokes, 9 + 9 pars and 9 + 9 hole HCs.
    const QString sql =
        QStringLiteral("SELECT S.SC_SEQ, S.SC_DATE, S.SC_GCODE, S.SC_ROUND, COALESCE(G.GF_NAME, S.SC_GCODE), "
                       "R.RT_CR, R.RT_SLOPE, %1, %2, %3, %4, %5 "
                       "FROM T31_SCORE S "
                       "JOIN T23_RATING R ON R.RT_GCODE = S.SC_GCODE AND R.RT_COURCE1 = S.SC_COURCE1 "
                       "AND R.RT_COURCE2 = S.SC_COURCE2 "
                       "LEFT JOIN T22_COURCE A ON A.CS_GCODE = S.SC_GCODE AND A.CS_COURCE = S.SC_COURCE1 "
                       "LEFT JOIN T22_COURCE B ON B.CS_GCODE = S.SC_GCODE AND B.CS_COURCE = S.SC_COURCE2 "
                       "LEFT JOIN T21_GOLF G ON G.GF_CODE = S.SC_GCODE "
                       "WHERE S.SC_MCODE = ? AND S.SC_ROUND = '1' AND %6 <= ? "
                       "ORDER BY %6, S.SC_SEQ")
            .arg(strokes.join(QStringLiteral(", ")), holeColumns(QStringLiteral("A"), "CS_P", 9),
                 holeColumns(QStringLiteral("B"), "CS_P", 9), holeColumns(QStringLiteral("A"), "CS_H", 9),
                 holeColumns(QStringLiteral("B"), "CS_H", 9), kCardDay);
    QVector<QStringList> rows;
    // The day is bound as yyyyMMdd so it compares as text with kCardDay.
    if (!conn.exec(sql, {memberCode, asOf.toString(QStringLiteral("yyyyMMdd"))}, error, &rows))
        return false;
    scores->clear();
    for (const QStringList& row : rows) {
        whs::CardTexts card;
        card.seq = row[0];
        card.date = row[1];
        card.golfCode = row[2];
        card.round = row[3];
        // Seven fixed columns come first, then strokes at 7..24, pars at 25..42 and hole HCs at
        // 43..60. Course A (SC_COURCE1) fills holes 1 to 9 in both blocks.
        constexpr int kStrokes = 7, kPars = kStrokes + whs::kHoles, kHcs = kPars + whs::kHoles;
        for (int hole = 0; hole < whs::kHoles; ++hole) {
            card.strokes[hole] = row[kStrokes + hole];
            card.pars[hole] = row[kPars + hole];
            card.holeHc[hole] = row[kHcs + hole];
        }
        const auto cr = num::toTenths(row[5]);
        const auto slope = num::toInt16(row[6]);
        if (!cr || !slope || *slope <= 0)
            continue;
        const auto score = whs::countingScore(card, *cr, *slope);
        // The text comparison above is only as good as the stored text's shape.
        if (!score || score->day > asOf)
            continue;
        *scores << *score;
        // Each card from one golf code carries the same name, so overwriting the entry does no
        // harm.
        golfNames->insert(card.golfCode, row[4]);
    }
    return true;
}

HandicapScreen::HandicapScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmHDCP"))
{
    form.caption = QStringLiteral("ハンディキャップ");
    form.size = {9120, 6480};
    form.placement = ui::Placement::Center;
    int tab = 0;
    // Headings sit 30 lower and 270 high, which aligns them with the 300-high fields beside them.
    // tab counts up in the order controls are declared.
    auto head = [this](const QString& text, int x, int y, int w) { form.heading(text).at(x, y + 30, w, 270); };

    head(QStringLiteral("メンバー"), 120, 120, 900);
    form.textBox("txtMCODE").at(1020, 120, 480, 300).limit(2).direct().tab(tab++)
        .tip(QStringLiteral("メンバーコードを入力。")).picks(regist::kPickMembers());
    form.label("lblMNAME").at(1560, 120, 2880, 300).framed().tip(QStringLiteral("メンバー名を表示。"));
    head(QStringLiteral("基準日"), 4620, 120, 720);
    form.textBox("txtDATE").at(5340, 120, 1260, 300).limit(10).direct().tab(tab++)
        .tip(QStringLiteral("基準日を入力。日のみ２桁、月日の４桁、年月日の６桁又は８桁のいずれかで入力。"));
    form.button("cmdKEISAN").at(6840, 60, 2160, 435).caption(QStringLiteral("計算")).tab(tab++)
        .tip(QStringLiteral("ハンディキャップインデックスを計算。"));

    head(QStringLiteral("HDCPｲﾝﾃﾞｯｸｽ"), 120, 600, 1500);
    form.label("lblINDEX").at(1620, 570, 900, 360).framed().center().font(12, true).ground(QStringLiteral("#ffffff"))
        .tip(QStringLiteral("ハンディキャップインデックスを表示。"));
    head(QStringLiteral("採用ｽｺｱ数"), 2880, 600, 1140);
    form.label("lblKAZU").at(4020, 600, 600, 300).framed().center().ground(QStringLiteral("#ffffff"))
        .tip(QStringLiteral("計算に使ったスコアの数を表示。"));

    ui::Control& grid = form.grid(kGrid).at(120, 1080, 8880, 4620).caption(QStringLiteral("採用スコア")).tab(tab++);
    grid.header = {QStringLiteral("開催日"), QStringLiteral("ゴルフ場"), QStringLiteral("ｸﾞﾛｽ"),
                   QStringLiteral("調整ｸﾞﾛｽ"), QStringLiteral("CR"), QStringLiteral("ｽﾛｰﾌﾟ"),
                   QStringLiteral("ﾃﾞｨﾌｧﾚﾝｼｬﾙ"), QStringLiteral("採用")};
    grid.rightColumns({u"ｸﾞﾛｽ", u"調整ｸﾞﾛｽ", u"CR", u"ｽﾛｰﾌﾟ", u"ﾃﾞｨﾌｧﾚﾝｼｬﾙ"});

    const int by = 5880, bh = 435;
    form.button("cmdTOUROKU").at(120, by, 2400, bh).caption(QStringLiteral("メンバーHDCPへ登録")).tab(tab++)
        .tip(QStringLiteral("計算したインデックスをメンバーのHDCPに登録。"));
    form.button("cmdCSV").at(4020, by, 1500, bh).caption(QStringLiteral("CSV出力")).tab(tab++)
        .tip(QStringLiteral("一覧をCSVファイルに出力。"));
    form.button("cmdPRT").at(5760, by, 1500, bh).caption(QStringLiteral("印　　刷")).tab(tab++)
        .tip(QStringLiteral("一覧を印刷。"));
    form.button("cmdEND").at(7500, by, 1500, bh).caption(QStringLiteral("終　　了")).tab(tab++)
        .tip(QStringLiteral("画面を閉じる。"));
}

void HandicapScreen::onLoad()
{
    // When opening fails, the date is not filled and shownDate stays empty.
    if (!regist::openAtLoad(*this, conn))
        return;
    // shownDate starts as the date put in the field, so leaving the field unchanged does not count
    // as a change.
    shownDate = today().toString(QStringLiteral("yyyy-MM-dd"));
    form.setText(QStringLiteral("txtDATE"), shownDate);
}

void HandicapScreen::onUnload()
{
    conn.close();
}

void HandicapScreen::onLostFocus(const QString& control)
{
    if (control == QLatin1String("txtMCODE"))
        memberLeft();
    else if (control == QLatin1String("txtDATE"))
        dateLeft();
}

// Another member or another day: what was worked out for the last no longer shows.
void HandicapScreen::memberLeft()
{
    const QString code = form.text(QStringLiteral("txtMCODE"));
    // The result is emptied only when the code really changed, but the name is refreshed on every
    // exit from the field.
    if (code != shownMember) {
        shownMember = code;
        clearResult();
    }
    regist::showMemberName(*this, conn);
}

void HandicapScreen::dateLeft()
{
    const DateResult r = applyDateRule(form.text(QStringLiteral("txtDATE")), today());
    if (r.kind != DateResult::Empty)
        form.setText(QStringLiteral("txtDATE"), r.text);
    // The comparison is made after the text has been normalised, so retyping the same day in
    // another accepted form keeps the result.
    if (form.text(QStringLiteral("txtDATE")) != shownDate) {
        shownDate = form.text(QStringLiteral("txtDATE"));
        clearResult();
    }
    if (r.kind == DateResult::Rejected) {
        tell(QString::fromUtf8(kInvalidEntryMessage));
        setFocus(QStringLiteral("txtDATE"));
    }
}

void HandicapScreen::clearResult()
{
    // Emptying lblKAZU is what makes calculated() refuse CSV output and printing, and emptying
    // lblINDEX is what makes registerIndex refuse.
    form.setText(QStringLiteral("lblINDEX"), QString());
    form.setText(QStringLiteral("lblKAZU"), QString());
    form[kGrid].setRows({});
}

void HandicapScreen::calculate()
{
    const QString code = form.text(QStringLiteral("txtMCODE"));
    if (code.isEmpty()) {
        tell(kNoMember);
        setFocus(QStringLiteral("txtMCODE"));
        return;
    }
    const DateResult date = applyDateRule(form.text(QStringLiteral("txtDATE")), today());
    if (date.kind != DateResult::Accepted) {
        tell(date.kind == DateResult::Empty ? kNoDate : QString::fromUtf8(kInvalidEntryMessage));
        setFocus(QStringLiteral("txtDATE"));
        return;
    }
    QList<whs::Score> scores;
    QHash<QString, QString> golfNames;
    QString error;
    // A failed query shows the database error and leaves the previous result on screen.
    if (!readCountingScores(conn, code, db::calendarDate(date.text), &scores, &golfNames, &error)) {
        tell(error);
        return;
    }
    const whs::History h = whs::history(scores);

    // The scores the index is taken from, newest first.
    QVector<QStringList> rows;
    // The loop walks from the newest score down to the oldest of the latest counting scores (at
    // most 20). With no scores, k starts at −1 against a bound of 0, so no rows are added.
    for (qsizetype k = h.scores.size() - 1; k >= h.scores.size() - h.counting; --k) {
        const whs::ScoreResult& r = h.scores[k];
        // Gross is the plain sum of strokes, while the next column shows the adjusted figure.
        const int gross = std::accumulate(r.score.strokes.begin(), r.score.strokes.end(), 0);
        rows << QStringList{r.score.date,
                            golfNames.value(r.score.golfCode),
                            QString::number(gross),
                            QString::number(r.adjustedGross),
                            num::formatTenths(r.score.crTenths),
                            QString::number(r.score.slope),
                            num::formatTenths(r.differentialTenths),
                            r.used ? kUsed : QString()};
    }
    form[kGrid].setRows(rows);
    // Below 3 scores the index stays blank, but lblKAZU is still set, so CSV output and printing
    // still work.
    form.setText(QStringLiteral("lblINDEX"), h.indexTenths ? num::formatTenths(*h.indexTenths) : QString());
    form.setText(QStringLiteral("lblKAZU"), QString::number(h.counting));
}

// The index shown is the member's as the fields name him: any change of the
// member or the day has emptied it.
void HandicapScreen::registerIndex()
{
    // The label text is stored in MB_HDCP exactly as shown, in its formatted tenths form.
    const QString index = form.text(QStringLiteral("lblINDEX"));
    if (index.isEmpty()) {
        tell(kNoIndex);
        return;
    }
    QString error;
    const db::Conds key = {{QStringLiteral("MB_CODE"), form.text(QStringLiteral("txtMCODE"))}};
    const auto member = conn.findFirst(QStringLiteral("T11_MEMBER"), key, &error);
    // A non-empty error means the lookup itself failed, while an empty member means no row has
    // that code.
    if (!error.isEmpty()) {
        tell(error);
        return;
    }
    if (!member) {
        tell(kUnknownMember);
        return;
    }
    if (!ask(QStringLiteral("メンバーHDCPに %1 を登録します。よろしいですか？").arg(index)))
        return;
    // The row is addressed by its rowid together with the member code key.
    if (!conn.update(QStringLiteral("T11_MEMBER"), member->rowid, key, {{QStringLiteral("MB_HDCP"), index}}, &error)) {
        tell(error);
        return;
    }
    tell(kRegistered);
}

void HandicapScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdKEISAN"))
        calculate();
    else if (control == QLatin1String("cmdTOUROKU"))
        registerIndex();
    else if (control == QLatin1String("cmdCSV"))
        writeCsv();
    else if (control == QLatin1String("cmdPRT"))
        printList();
    else if (control == QLatin1String("cmdEND"))
        close();
}

// Something to put out: a calculation for the member and day the fields show
// (any change of them has emptied the result).
bool HandicapScreen::calculated()
{
    // This tests lblKAZU rather than lblINDEX, so a calculation that found fewer than 3 scores can
    // still be written out or printed.
    if (!form.text(QStringLiteral("lblKAZU")).isEmpty())
        return true;
    tell(kNothingToPut);
    return false;
}

// The grid as it shows, header row first, as a CSV file.
void HandicapScreen::writeCsv()
{
    if (!calculated())
        return;
    exportCsv(form[kGrid]);
}

// The member, the day, the index and the scores it is taken from, on paper.
void HandicapScreen::printList()
{
    if (!calculated())
        return;
    const ui::Control& grid = form[kGrid];
    const QString index = form.text(QStringLiteral("lblINDEX"));
    ui::Report r;
    r.title = form.caption;
    r.headerLines = {
        QStringLiteral("メンバー：%1　%2").arg(form.text(QStringLiteral("txtMCODE")), form.text(QStringLiteral("lblMNAME"))),
        QStringLiteral("基準日：%1").arg(form.text(QStringLiteral("txtDATE"))),
        QStringLiteral("ハンディキャップインデックス：%1（採用スコア数 %2）")
            .arg(index.isEmpty() ? QStringLiteral("－") : index, form.text(QStringLiteral("lblKAZU"))),
        QStringLiteral("印刷日：%1").arg(today().toString(QStringLiteral("yyyy-MM-dd"))),
    };
    r.columns = grid.header;
    r.rows = grid.rows;
    r.footer = QStringLiteral("GARVO32");
    printReport(r);
}

} // namespace analysis
