/*
 * Shows the round count and, for the latest five rounds and for all rounds, the average, best and
 * worst gross of the member open on the member screen. The constructor lays out the labels. onLoad
 * tallies that member's rounds over every golf course in one pass, and showTally writes the
 * figures into the labels. writeCsv reads the labels back. Every figure label's name comes from
 * labelName, so the layout, the display and the CSV agree.
 */
#include "analysis/history.h"
#include "analysis/tally.h"
#include "analysis/rounds.h"
#include "common/numeric.h"
#include "common/screens/busywork.h"
#include "common/screens/opening.h"
#include "data/database.h"

namespace analysis {

namespace {

// Read only in onLoad, for the code, name and mode fields that decide whether there is a history
// to show.
const QString kMemberScreen = QStringLiteral("frmMMTN");

// Twips
constexpr int kWidth = 4140;
constexpr int kCaptionX = 300;
constexpr int kCaptionW = 1260;
constexpr int kValueX = 1620;
constexpr int kRow = 330;

struct Row { const char* caption; const char* label; };
// Order matters: showTally writes index 0 with the average, 1 with the least gross and 2 with the
// most.
const Row kFigures[] = {{"平均ｽｺｱ", "lblAVE"}, {"ﾍﾞｽﾄｽｺｱ", "lblBEST"}, {"ﾜｰｽﾄｽｺｱ", "lblWARST"}};

// The latest-five block uses the name with a 5 appended and the total block uses the bare name, so
// lblAVE5 pairs with lblAVE.
QString labelName(const Row& row, bool latest)
{
    return QString::fromLatin1(row.label) + (latest ? QStringLiteral("5") : QString());
}

} // namespace

HistoryScreen::HistoryScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmMRIREKI"))
{
    form.caption = QStringLiteral("履歴情報");
    form.size = {kWidth, 5415};
    form.placement = ui::Placement::Beside;

    // Value labels start 30 twips above their heading (165 against 195) and are 300 high against
    // its 270, so both share a bottom edge.
    auto value = [this](const QString& name, int y, int width) -> ui::Control& {
        return form.label(name).at(kValueX, y, width, 300).framed()
            .ground(QStringLiteral("#ffffff"));
    };
    form.heading(QStringLiteral("コード")).at(kCaptionX, 195, kCaptionW, 270);
    value(QStringLiteral("lblMCODE"), 165, 600).center();
    form.heading(QStringLiteral("氏名")).at(kCaptionX, 195 + kRow, kCaptionW, 270);
    value(QStringLiteral("lblNAME"), 165 + kRow, 2220);
    form.heading(QStringLiteral("ﾌﾟﾚｲ回数")).at(kCaptionX, 195 + 2 * kRow, kCaptionW, 270);
    value(QStringLiteral("lblPLAY"), 165 + 2 * kRow, 1050).center();

    // Each frame is 1440 high and the next one starts 1560 lower. The latest five fill 1230 to
    // 2670, the total fills 2790 to 4230, and the buttons start at 4290.
    int top = 1230;
    for (bool latest : {true, false}) {
        form.frame().at(150, top, kWidth - 300, 1440);
        form.heading(latest ? QStringLiteral("過去５回") : QStringLiteral("トータル"))
            .at(kCaptionX, top + 90, 1500, 270).font(9, true);
        for (int i = 0; i < 3; ++i) {
            const int y = top + 420 + i * kRow;
            form.heading(QString::fromUtf8(kFigures[i].caption)).at(kCaptionX, y + 30, kCaptionW, 270);
            value(labelName(kFigures[i], latest), y, 1050).center();
        }
        top += 1560;
    }

    form.button("cmdEND").at(645, 4290, 1290, 435).caption(QStringLiteral("終　　了"))
        .tip(QStringLiteral("画面を閉じる。")).tab(0);
    form.button("cmdPRT").at(2205, 4290, 1290, 435).caption(QStringLiteral("PRINT"))
        .tip(QStringLiteral("画面イメージで出力。")).tab(1);
    form.button("cmdCSV").at(2205, 4845, 1290, 435).caption(QStringLiteral("CSV出力"))
        .tip(QStringLiteral("一覧をCSVファイルに出力。")).tab(2);
}

void HistoryScreen::onLoad()
{
    // The member on the member screen; without a code or a mode there is no history.
    const ui::Screen* member = screen(kMemberScreen);
    // With no member screen, or with its code or mode empty, every label keeps its empty text and
    // the CSV then carries empty figures.
    if (!member)
        return;
    const QString code = member->form.text("txtMCODE");
    if (code.isEmpty() || member->form.text("lblMODE").isEmpty())
        return;

    // Only that member's rounds are read; a round counts by its gross alone.
    Tally tally(false);
    db::Connection conn;
    QString error;
    if (!regist::openAtLoad(*this, conn))
        return;
    bool read = false;
    {
        // The braces end the busy work before any error is reported or any label is set.
        regist::BusyWork work(*this, QStringLiteral("履歴を読み込んでいます。"));
        read = tallyRounds(conn, kEveryCode, code, tally, &error);
    }
    // On a failed read the code and name stay empty too, because they are set only after a
    // successful read.
    if (!read) {
        regist::endOnLoadError(*this, error);
        return;
    }
    form.setText("lblMCODE", code);
    form.setText("lblNAME", member->form.text("txtNAME"));
    showTally(tally);
}

void HistoryScreen::showTally(const Tally& tally)
{
    form.setText("lblPLAY", QString::number(tally.rounds));
    for (bool latest : {true, false}) {
        // latest() adds up the kept rounds anew on each call. With no rounds every Span is empty,
        // so the average, best and worst all show 0.
        const Span gross = latest ? tally.latest().gross : tally.all.gross;
        form.setText(labelName(kFigures[0], latest), num::format2(gross.average()));
        form.setText(labelName(kFigures[1], latest), QString::number(gross.least));
        form.setText(labelName(kFigures[2], latest), QString::number(gross.most));
    }
}

void HistoryScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdEND"))
        close();
    else if (control == QLatin1String("cmdPRT"))
        printWithQuestion();
    else if (control == QLatin1String("cmdCSV"))
        writeCsv();
}

// The figures shown, one row each: its heading, the latest five, all rounds.
void HistoryScreen::writeCsv()
{
    // The figures come from the labels rather than from the tally, so the file holds exactly what
    // the screen shows.
    QVector<QStringList> rows{{QStringLiteral("項目"), QStringLiteral("過去５回"), QStringLiteral("トータル")}};
    for (const Row& figure : kFigures)
        rows << QStringList{QString::fromUtf8(figure.caption), form.text(labelName(figure, true)),
                            form.text(labelName(figure, false))};
    exportCsv(rows);
}

} // namespace analysis
