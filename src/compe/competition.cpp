/*
 * Builds the competition entry screen on top of the shared registration screen. The constructor
 * makes the management number the key, marks the date as required and lays out every control with
 * its tab order. The base class drives lookup, save and delete, and this screen only hooks into
 * its steps. Clearing and loading also handle the two name labels, which show member and course
 * names looked up by code. Leaving a field runs the date rule, the name lookups, the fee
 * formatting or the score arithmetic, and the fee is forced to a number before a write.
 */
#include "compe/competition.h"

#include "common/numeric.h"
#include "common/screens/picklist.h"

#include <limits>

namespace compe {

namespace {

// Shown in a name label when the typed code matches no record in the master table.
const QString kNoMatch = QStringLiteral("該当データなし");
const QString kNoDate = QStringLiteral("開催日が入力されていません。");
const QString kFee = QStringLiteral("txtHIYOU");

// A fee as the screen shows it: "###,##0"; a text that is not a number is shown as it is.
QString shownFee(const QString& text)
{
    const auto value = num::toDouble(text);
    return value ? num::formatAmount(*value) : text;
}

// The geometry of the form (twips).
constexpr int kWidth = 6780;
constexpr int kHeight = 6600;
constexpr int kRow = 300;        // height of a field
constexpr int kCaptionX = 120;   // captions at the left
constexpr int kCaptionW = 1080;
constexpr int kFieldX = 1320;    // fields after them
constexpr int kNumberW = 720;    // a score or count field
constexpr int kColumn = 840;     // pitch of the score columns

} // namespace

CompetitionScreen::CompetitionScreen(ui::Desktop& d)
    : RegistrationScreen(d, QStringLiteral("frmCPMTN"), db::competitionTable(), QStringLiteral("CP_SEQ"),
                         QStringLiteral("txtSEQ"))
{
    // With numberedKey set, the base class reads "9999" in txtSEQ as a request for the next free
    // number and pads the key to four digits.
    numberedKey = true;
    // A save is refused while txtDATE is empty, and kNoDate is the message shown.
    required = {{QStringLiteral("txtDATE"), kNoDate}};
    form.caption = QStringLiteral("コンペ情報登録");
    form.size = {kWidth, kHeight};
    form.placement = ui::Placement::Center;
    declareFields();
}

void CompetitionScreen::declareFields()
{
    // Captions default to the left column; x and w are given only for captions that sit beside a
    // field in the same row.
    auto caption = [this](const QString& text, int y, int x = kCaptionX, int w = kCaptionW) {
        form.heading(text).at(x, y, w, kRow);
    };
    auto columnHead = [this](const QString& text, int x, int y, int w = kNumberW) {
        form.heading(text).at(x, y, w, kRow).center();
    };

    // Number, mode, date, weekday, competition, participant and venue.
    caption(QStringLiteral("管理ＮＯ"), 150);
    // The tab order runs 0 for the key, then the date, weekday, name and the two codes up to 5.
    // The result row takes 6 to 10, rank, participants and fee take 11 to 13, the finishers 14 to
    // 25, the remark 26 and the buttons 27 to 31.
    form.textBox("txtSEQ").at(kFieldX, 150, kNumberW, kRow).limit(4).direct().tab(0)
        .tip(QStringLiteral("管理ＮＯを入力。新規登録の場合\"9999\"で最新番号を自動設定。"));
    declareModeLabel({kFieldX + 840, 150, 900, kRow});
    form["lblMODE"].tip(QStringLiteral("処理モードを表示。\"新規\" or \"修正\""));

    caption(QStringLiteral("開催日"), 540);
    form.textBox("txtDATE").at(kFieldX, 540, 1380, kRow).limit(10).direct().tab(1)
        .tip(QStringLiteral("開催日を入力。日のみ２桁、月日の４桁、年月日の６桁又は８桁のいずれかで入力。"));
    caption(QStringLiteral("曜日"), 540, 2880, 480);
    form.textBox("txtYOUBI").at(3360, 540, 420, kRow).limit(1).kana().tab(2)
        .tip(QStringLiteral("曜日を漢字１桁で入力。"));

    caption(QStringLiteral("コンペ名"), 930);
    form.textBox("txtCOMPE").at(kFieldX, 930, 3900, kRow).limit(20).kana().tab(3)
        .tip(QStringLiteral("コンペ名を入力。"));

    caption(QStringLiteral("参加者"), 1320);
    // The two-character code is turned into a name in lblMNAME when the field is left and when a
    // record is loaded; txtGCODE and lblGNAME below work the same way.
    form.textBox("txtMCODE").at(kFieldX, 1320, 480, kRow).limit(2).direct().tab(4)
        .tip(QStringLiteral("メンバーコードを入力。")).picks(regist::kPickMembers());
    form.label("lblMNAME").at(kFieldX + 600, 1320, 3300, kRow).framed()
        .tip(QStringLiteral("メンバー名を表示。"));

    caption(QStringLiteral("開催場所"), 1710);
    form.textBox("txtGCODE").at(kFieldX, 1710, 480, kRow).limit(2).direct().tab(5)
        .tip(QStringLiteral("ゴルフ場コードを入力。")).picks(regist::kPickGolfCourses());
    form.label("lblGNAME").at(kFieldX + 600, 1710, 3300, kRow).framed()
        .tip(QStringLiteral("ゴルフ場名を表示。"));

    // The result row under 成績: OUT, IN, gross, handicap, net.
    form.frame().at(60, 2100, kWidth - 120, 780);
    const QString half = QStringLiteral("ハーフのスコアを入力。");
    const struct { const char* name; const char* head; QString tip; } result[] = {
        {"txtOUT", "OUT", half},
        {"txtIN", "IN", half},
        {"txtGROSS", "ｸﾞﾛｽ", QStringLiteral("グロススコアを入力。（自動計算）")},
        {"txtHDCP", "HC", QStringLiteral("ＨＤＣＰを入力。")},
        {"txtNET", "NET", QStringLiteral("ネットスコアを入力。（自動計算）")},
    };
    caption(QStringLiteral("成績"), 2490);
    for (int i = 0; i < 5; ++i) {
        // The pitch is 840 and each field is 720 wide, which leaves a 120-twip gap, so the five
        // result columns start at 1320, 2160, 3000, 3840 and 4680 under their headings.
        const int x = kFieldX + i * kColumn;
        columnHead(QString::fromUtf8(result[i].head), x, 2190);
        form.textBox(QString::fromLatin1(result[i].name)).at(x, 2490, kNumberW, kRow).limit(3).direct().right()
            .tab(6 + i).tip(result[i].tip);
    }

    // Rank, participants and fee.
    caption(QStringLiteral("順位"), 3000);
    form.textBox("txtJUN").at(kFieldX, 3000, kNumberW, kRow).limit(5).direct().center().tab(11)
        .tip(QStringLiteral("順位を入力。"));
    caption(QStringLiteral("参加数"), 3000, kFieldX + kColumn + 60, 780);
    form.textBox("txtSANKA").at(kFieldX + 2 * kColumn, 3000, kNumberW, kRow).limit(5).direct().center().tab(12)
        .tip(QStringLiteral("参加人数を入力。"));
    caption(QStringLiteral("参加費用"), 3000, kFieldX + 3 * kColumn + 60, 780);
    form.textBox(kFee).at(kFieldX + 4 * kColumn, 3000, 1200, kRow).limit(8).direct().right().tab(13)
        .tip(QStringLiteral("参加費用を入力。"));

    // The first three finishers under 上位成績: name, gross, handicap, net per place.
    form.frame().at(60, 3420, kWidth - 120, 1440);
    // The name column starts at 1320 + 660 = 1980, and the score columns start at grX = 1980 +
    // 2040 + 120 = 4140, then 4980 and 5820.
    constexpr int nameX = kFieldX + 660;
    constexpr int nameW = 2040;
    constexpr int grX = nameX + nameW + 120;
    columnHead(QStringLiteral("氏名"), nameX, 3480, nameW);
    columnHead(QStringLiteral("ｸﾞﾛｽ"), grX, 3480);
    columnHead(QStringLiteral("HC"), grX + kColumn, 3480);
    columnHead(QStringLiteral("NET"), grX + 2 * kColumn, 3480);
    caption(QStringLiteral("上位成績"), 3780);
    const QString places[] = {QStringLiteral("優勝"), QStringLiteral("２位"), QStringLiteral("３位")};
    for (int i = 0; i < 3; ++i) {
        // Rows are 360 apart (3780, 4140, 4500). Each place takes four tab stops, so place i
        // starts at 14 + 4i and the third place ends at 25.
        const int y = 3780 + i * 360;
        const int tab = 14 + 4 * i;
        columnHead(places[i], kFieldX, y, 600);
        // ui::indexed builds each control name from a base and the place index. fieldLeft reads
        // these back through baseName and index to pair the gross, handicap and net of one place.
        ui::Control& name = form.textBox(ui::indexed("txtNAME", i)).at(nameX, y, nameW, kRow).limit(10).kana().tab(tab);
        ui::Control& gr = form.textBox(ui::indexed("txtGR", i)).at(grX, y, kNumberW, kRow).limit(3).direct().right()
            .tab(tab + 1);
        ui::Control& hc = form.textBox(ui::indexed("txtHC", i)).at(grX + kColumn, y, kNumberW, kRow).limit(2).direct()
            .right().tab(tab + 2);
        ui::Control& nt = form.textBox(ui::indexed("txtNT", i)).at(grX + 2 * kColumn, y, kNumberW, kRow).limit(3)
            .direct().right().tab(tab + 3);
        if (i == 0) {
            name.tip(QStringLiteral("氏名を入力。"));
            gr.tip(QStringLiteral("グロススコアを入力。"));
            hc.tip(QStringLiteral("ＨＤＣＰを入力。"));
            nt.tip(QStringLiteral("ネットスコアを入力。"));
        }
    }

    // The remark.
    caption(QStringLiteral("備考"), 5010);
    form.textBox("txtCOMMENT").at(kFieldX, 5010, kWidth - kFieldX - 120, 870).limit(125).lines().kana().tab(26)
        .tip(QStringLiteral("コメントを入力。"));

    // Buttons: update, delete, cancel and close, then print.
    const int pitch = (kWidth - 240 - 1200) / 4;
    const int y = 6030;
    declareButtons({
        {"cmdOK", {120, y, 1200, 435}},
        {"cmdDEL", {120 + pitch, y, 1200, 435}},
        {"cmdCAN", {120 + 2 * pitch, y, 1200, 435}},
        {"cmdEND", {120 + 3 * pitch, y, 1200, 435}},
        {"cmdPRT", {120 + 4 * pitch, y, 1200, 435}, QStringLiteral("画面イメージを出力。")},
    });
    // The tab order differs from the left-to-right placement: update comes first, then close,
    // cancel, delete and print.
    const char* order[] = {"cmdOK", "cmdEND", "cmdCAN", "cmdDEL", "cmdPRT"};
    for (int i = 0; i < 5; ++i)
        form[QString::fromLatin1(order[i])].tab(27 + i);
}

void CompetitionScreen::clearStep()
{
    // The base step empties the column-bound fields. The two name labels are cleared here so that
    // a previous record's names do not stay beside empty codes.
    RegistrationScreen::clearStep();
    form.setText("lblMNAME", QString());
    form.setText("lblGNAME", QString());
}

void CompetitionScreen::loadStep(const db::Record& record)
{
    // The names are not stored with the record; they are read again from the master tables using
    // the loaded codes, and an empty code leaves its label as the clear step left it.
    RegistrationScreen::loadStep(record);
    const QString member = form.text("txtMCODE");
    if (!member.isEmpty())
        showMember(member);
    const QString golf = form.text("txtGCODE");
    if (!golf.isEmpty())
        showGolf(golf);
}

bool CompetitionScreen::beforeWrite()
{
    // A fee that is not numeric, an empty one included, is saved as 0. Returning true lets the
    // write go on.
    if (!num::isNumeric(form.text(kFee)))
        form.setText(kFee, QStringLiteral("0"));
    return true;
}

void CompetitionScreen::fieldLeft(const QString& control)
{
    const QString text = form.text(control);
    if (control == QLatin1String("txtDATE")) {
        // dateFieldLeft either expands the short date and fills txtYOUBI, or tells the user and
        // returns the focus to the field.
        dateFieldLeft();
    } else if (control == QLatin1String("txtMCODE")) {
        if (!text.isEmpty())
            showMember(text);
    } else if (control == QLatin1String("txtGCODE")) {
        if (!text.isEmpty())
            showGolf(text);
    } else if (control == QLatin1String("txtOUT") || control == QLatin1String("txtIN")) {
        // Leaving either half recomputes gross, e.g. OUT 45 and IN 48 give 93. Leaving gross or
        // handicap recomputes net, e.g. 93 − 20 = 73.
        combine("txtOUT", "txtIN", +1, "txtGROSS");
    } else if (control == QLatin1String("txtGROSS") || control == QLatin1String("txtHDCP")) {
        combine("txtGROSS", "txtHDCP", -1, "txtNET");
    } else if (control == kFee) {
        // A numeric fee is shown in the thousands-separated form, and anything else is replaced by
        // 0, as on save.
        form.setText(kFee, num::isNumeric(text) ? shownFee(text) : QStringLiteral("0"));
    } else {
        // For any other control, only a finisher's gross or handicap field triggers arithmetic:
        // net = gross − handicap within the same place.
        const ui::Control& c = form[control];
        const QString base = c.baseName();
        if (base == QLatin1String("txtGR") || base == QLatin1String("txtHC"))
            combine(ui::indexed("txtGR", c.index()), ui::indexed("txtHC", c.index()), -1,
                    ui::indexed("txtNT", c.index()));
    }
}

void CompetitionScreen::showMember(const QString& code)
{
    showName(QStringLiteral("T11_MEMBER"), QStringLiteral("MB_CODE"), QStringLiteral("MB_NAME"), code,
             QStringLiteral("lblMNAME"), kNoMatch);
}

void CompetitionScreen::showGolf(const QString& code)
{
    showName(QStringLiteral("T21_GOLF"), QStringLiteral("GF_CODE"), QStringLiteral("GF_NAME"), code,
             QStringLiteral("lblGNAME"), kNoMatch);
}

void CompetitionScreen::combine(const QString& left, const QString& right, int sign, const QString& target)
{
    // Each value counts as a 16-bit whole number (halves to even); a value, or a
    // result, beyond that range leaves the target as it is, like a text that is
    // not a number.
    const auto a = num::toInt16(form.text(left));
    const auto b = num::toInt16(form.text(right));
    if (!a || !b)
        return;
    // The result is computed in int, so adding two 16-bit values cannot overflow before the range
    // check. For example, 32767 + 1 leaves the target unchanged.
    const int result = int(*a) + sign * int(*b);
    if (result < std::numeric_limits<qint16>::min() || result > std::numeric_limits<qint16>::max())
        return;
    form.setText(target, QString::number(result));
}

} // namespace compe
