/*
 * Builds the aggregation form, where a golf course code and a member code choose which stored
 * rounds are tallied, and fills its two result blocks: the latest five rounds and all of them.
 * onLoad opens the connection that every other step uses, and onUnload closes it. Leaving a code
 * field looks up the name that goes with it. The aggregate button fills empty codes with
 * kEveryCode, counts every stored round and tallies the chosen ones under a busy notice, then
 * showTally writes the figures to labels. The CSV export and the clear button work on those same
 * labels, so the export holds exactly what is on the form.
 */
#include "analysis/aggregation.h"
#include "analysis/tally.h"
#include "analysis/rounds.h"
#include "common/numeric.h"
#include "common/screens/busywork.h"
#include "common/screens/opening.h"
#include "common/screens/picklist.h"

namespace analysis {

namespace {

const QString kAllData = QStringLiteral("全データ");
const QString kNoData = QStringLiteral("該当データ無し");
// Shown when the CSV is asked for before any figures are on the form.
const QString kNothingToPut = QStringLiteral("出力するデータがありません。集計して下さい。");

// Twips
constexpr int kWidth = 5880;
constexpr int kRow = 330;          // row pitch of the result blocks
constexpr int kCaptionW = 1335;
constexpr int kValueW = 1050;
constexpr int kLeftX = 300;                                // score column
// The hole-count column starts past the score column's caption and value plus a 300 gap: 300 +
// 1335 + 1050 + 300 = 2985.
constexpr int kRightX = kLeftX + kCaptionW + kValueW + 300; // hole counts

// The rows of one result block: the score column on the left, the hole counts
// on the right. The latest five's labels end in "5".
struct ResultRow { const char* caption; const char* label; };
// Six rows in each column, in the order that showTally writes its values and the tally's hole
// counts; labelName turns "lblAVES" into "lblAVES5" for the latest five.
const ResultRow kScoreColumn[] = {
    {"平均ｽｺｱ", "lblAVES"}, {"ﾍﾞｽﾄｽｺｱ", "lblBESTS"}, {"ﾜｰｽﾄｽｺｱ", "lblWARSTS"},
    {"平均ﾊﾟｯﾄ数", "lblAVET"}, {"ﾍﾞｽﾄﾊﾟｯﾄ数", "lblBESTT"}, {"ﾜｰｽﾄﾊﾟｯﾄ数", "lblWARSTT"},
};
const ResultRow kHoleColumn[] = {
    {"ｲｰｸﾞﾙ", "lblEA"}, {"ﾊﾞｰﾃﾞｨｰ", "lblBI"}, {"ﾊﾟｰ", "lblPA"},
    {"ﾎﾞｷﾞｰ", "lblBO"}, {"ﾀﾞﾌﾞﾙﾎﾞｷﾞｰ", "lblDO"}, {"ﾄﾘﾌﾟﾙﾎﾞｷﾞｰ", "lblTR"},
};

QString labelName(const ResultRow& row, bool latest)
{
    return QString::fromLatin1(row.label) + (latest ? QStringLiteral("5") : QString());
}

QStringList resultLabels()
{
    // All 24 result labels, the latest five's twelve first, so that clear can empty them.
    QStringList names;
    for (bool latest : {true, false})
        for (const auto* column : {kScoreColumn, kHoleColumn})
            for (int i = 0; i < 6; ++i)
                names << labelName(column[i], latest);
    return names;
}

} // namespace

// The tab order runs through the two code fields, then aggregate, close, clear, print and CSV,
// which is not the buttons' left-to-right order.
AggregationScreen::AggregationScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmSYUKEI"))
{
    form.caption = QStringLiteral("データ集計");
    form.size = {kWidth, 7815};
    form.placement = ui::Placement::Center;

    // The choice: golf course and member, each with its name.
    form.heading(QStringLiteral("ゴルフ場")).at(kLeftX, 225, 1000, 270);
    form.textBox("txtGCODE").at(1320, 180, 540, 330).limit(2).direct().tab(0)
        .tip(QStringLiteral("対象となるゴルフ場コードを入力。全データの場合は\"**\"又は空白。"))
        .picks(regist::kPickGolfCourses());
    form.label("lblGNAME").at(1980, 195, 3600, 300).framed();
    form.heading(QStringLiteral("メンバー")).at(kLeftX, 645, 1000, 270);
    form.textBox("txtMCODE").at(1320, 600, 540, 330).limit(2).direct().tab(1)
        .tip(QStringLiteral("対象となるメンバーコードを入力。全データの場合は\"**\"又は空白。"))
        .picks(regist::kPickMembers());
    form.label("lblMNAME").at(1980, 615, 3600, 300).framed();

    // How many rows were read and how many rounds count.
    form.heading(QStringLiteral("全件数")).at(kLeftX, 1155, kCaptionW, 270);
    form.label("lblTOTAL").at(kLeftX + kCaptionW, 1110, kValueW, 300).framed().center()
        .ground(QStringLiteral("#ffffff"));
    form.heading(QStringLiteral("該当件数")).at(kRightX, 1155, kCaptionW, 270);
    form.label("lblPLAY").at(kRightX + kCaptionW, 1110, kValueW, 300).framed().center()
        .ground(QStringLiteral("#ffffff"));

    // The two result blocks, each in its frame under its heading.
    int top = 1590;
    // The latest five's block is placed first, at 1590, and the whole block below it, at 4125. Row
    // i of a block sits at top + 420 + i * 330, with its caption 30 lower. So the last row of the
    // lower block is at 6195, and its frame ends at 6540, above the buttons at 6660.
    for (bool latest : {true, false}) {
        form.frame().at(150, top, kWidth - 300, 2415);
        form.heading(latest ? QStringLiteral("過去５回") : QStringLiteral("トータル"))
            .at(kLeftX, top + 90, 1500, 270).font(9, true);
        for (int i = 0; i < 6; ++i) {
            const int y = top + 420 + i * kRow;
            form.heading(QString::fromUtf8(kScoreColumn[i].caption)).at(kLeftX, y + 30, kCaptionW, 270);
            form.label(labelName(kScoreColumn[i], latest)).at(kLeftX + kCaptionW, y, kValueW, 300)
                .framed().center().ground(QStringLiteral("#ffffff"));
            form.heading(QString::fromUtf8(kHoleColumn[i].caption)).at(kRightX, y + 30, kCaptionW, 270);
            form.label(labelName(kHoleColumn[i], latest)).at(kRightX + kCaptionW, y, kValueW, 300)
                .framed().center().ground(QStringLiteral("#ffffff"));
        }
        top += 2535;
    }

    const int by = 6660;
    form.button("cmdSYUKEI").at(150, by, 1290, 435).caption(QStringLiteral("集　計"))
        .tip(QStringLiteral("データ集計。")).tab(2);
    form.button("cmdCAN").at(1560, by, 1290, 435).caption(QStringLiteral("取　　消"))
        .tip(QStringLiteral("画面クリア。")).tab(4);
    form.button("cmdEND").at(2970, by, 1290, 435).caption(QStringLiteral("終　　了"))
        .tip(QStringLiteral("画面を閉じる。")).tab(3);
    form.button("cmdPRT").at(4380, by, 1290, 435).caption(QStringLiteral("PRINT"))
        .tip(QStringLiteral("画面イメージで出力。")).tab(5);
    form.button("cmdCSV").at(4380, by + 555, 1290, 435).caption(QStringLiteral("CSV出力"))
        .tip(QStringLiteral("一覧をCSVファイルに出力。")).tab(6);
}

void AggregationScreen::onLoad()
{
    regist::openAtLoad(*this, conn);
}

void AggregationScreen::onUnload()
{
    conn.close();
}

void AggregationScreen::onLostFocus(const QString& control)
{
    if (control == QLatin1String("txtGCODE"))
        showName(control, QStringLiteral("lblGNAME"), QStringLiteral("T21_GOLF"), QStringLiteral("GF_CODE"),
                 QStringLiteral("GF_NAME"));
    else if (control == QLatin1String("txtMCODE"))
        showName(control, QStringLiteral("lblMNAME"), QStringLiteral("T11_MEMBER"), QStringLiteral("MB_CODE"),
                 QStringLiteral("MB_NAME"));
}

void AggregationScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdSYUKEI")) {
        aggregate();
    } else if (control == QLatin1String("cmdCAN")) {
        clear();
        // Focus goes back to the golf course code, the first field in tab order.
        setFocus("txtGCODE");
    } else if (control == QLatin1String("cmdEND")) {
        close();
    } else if (control == QLatin1String("cmdPRT")) {
        printWithQuestion();
    } else if (control == QLatin1String("cmdCSV")) {
        writeCsv();
    }
}

// Shows the name for the code in codeField. An empty code clears the name, kEveryCode shows the
// all-data text, and a code with no row shows the no-data text. A failed lookup is reported and
// leaves the name label as it was.
void AggregationScreen::showName(const QString& codeField, const QString& nameLabel, const QString& table,
                                 const QString& keyColumn, const QString& nameColumn)
{
    const QString code = form.text(codeField);
    if (code.isEmpty()) {
        form.setText(nameLabel, QString());
        return;
    }
    if (code == kEveryCode) {
        form.setText(nameLabel, kAllData);
        return;
    }
    QString error;
    const auto found = conn.findFirst(table, {{keyColumn, code}}, &error);
    if (!error.isEmpty()) {
        tell(error);
        return;
    }
    form.setText(nameLabel, found ? found->text(nameColumn) : kNoData);
}

void AggregationScreen::aggregate()
{
    // An empty code is written back as kEveryCode along with its name, so an empty field and the
    // every-code mark tally alike and the form shows what was counted.
    if (form.text("txtMCODE").isEmpty()) {
        form.setText("txtMCODE", kEveryCode);
        form.setText("lblMNAME", kAllData);
    }
    if (form.text("txtGCODE").isEmpty()) {
        form.setText("txtGCODE", kEveryCode);
        form.setText("lblGNAME", kAllData);
    }
    // 全件数 counts every stored round; only the rounds of the codes are read.
    Tally tally;
    // total doubles as the success flag. A failed tally resets it, so one check below covers both
    // calls, and error holds the message of whichever call failed.
    std::optional<qint64> total;
    QString error;
    {
        // The busy notice lives only in this block, so it is gone before a message or the figures
        // appear.
        regist::BusyWork work(*this, QStringLiteral("集計しています。"));
        total = countRounds(conn, &error);
        if (total && !tallyRounds(conn, form.text("txtGCODE"), form.text("txtMCODE"), tally, &error))
            total.reset();
    }
    // On failure, the figures of an earlier aggregation stay on the form.
    if (!total) {
        tell(error);
        return;
    }
    showTally(*total, tally);
}

void AggregationScreen::showTally(qint64 total, const Tally& tally)
{
    form.setText("lblTOTAL", QString::number(total));
    form.setText("lblPLAY", QString::number(tally.rounds));
    for (bool latest : {true, false}) {
        // latest() gives the latest five's block; both blocks are formatted alike, with averages
        // through num::format2 and the rest as whole numbers.
        const Block b = latest ? tally.latest() : tally.all;
        const QString values[6] = {
            num::format2(b.gross.average()), QString::number(b.gross.least), QString::number(b.gross.most),
            num::format2(b.putts.average()), QString::number(b.putts.least), QString::number(b.putts.most),
        };
        for (int i = 0; i < 6; ++i) {
            form.setText(labelName(kScoreColumn[i], latest), values[i]);
            // holes[i] goes to the i-th hole row, so the first hole count fills the eagle label.
            form.setText(labelName(kHoleColumn[i], latest), QString::number(b.holes[i]));
        }
    }
}

// The figures shown, one row each: its heading, the latest five, all rounds.
void AggregationScreen::writeCsv()
{
    // lblPLAY is empty until an aggregation succeeds and again after clear, so it serves as the
    // test for figures on the form.
    if (form.text("lblPLAY").isEmpty()) {
        tell(kNothingToPut);
        return;
    }
    // A heading row, then twelve rows, the six score rows followed by the six hole rows, each with
    // its caption, the latest five's label text and the whole's.
    QVector<QStringList> rows{{QStringLiteral("項目"), QStringLiteral("過去５回"), QStringLiteral("トータル")}};
    for (const auto* column : {kScoreColumn, kHoleColumn})
        for (int i = 0; i < 6; ++i)
            rows << QStringList{QString::fromUtf8(column[i].caption), form.text(labelName(column[i], true)),
                                form.text(labelName(column[i], false))};
    exportCsv(rows);
}

void AggregationScreen::clear()
{
    // Clears the codes, the names, both counts and all 24 result labels; emptying lblPLAY is what
    // makes the CSV export refuse until the next aggregation.
    for (const char* name : {"txtGCODE", "txtMCODE", "lblGNAME", "lblMNAME", "lblTOTAL", "lblPLAY"})
        form.setText(QString::fromLatin1(name), QString());
    for (const QString& name : resultLabels())
        form.setText(name, QString());
}

} // namespace analysis
