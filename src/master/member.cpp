#include "master/member.h"

namespace master {

namespace {

// The entry fields in tab order: heading, indent of the heading, width (twips),
// several lines, entry limit, kana input and tooltip. The column each shows is
// in the table's definition.
struct Field {
    const char* control;
    const char* heading;
    bool indented;       // the workplace numbers stand under 勤務先
    int width;
    bool lines;
    int limit;
    bool kana;
    const char* tip;
};

const Field kFields[] = {
    {"txtMCODE", "コード", false, 480, false, 2, false, "メンバーコードを２桁で入力。"},
    {"txtNAME", "氏名", false, 2220, false, 10, true, "氏名を入力。（１０桁）"},
    {"txtRYAKU", "略名", false, 780, false, 3, true, "略名を入力。（３桁）"},
    {"txtPOST", "〒", false, 1200, false, 8, false, "郵便番号を入力。"},
    {"txtADDRESS", "住所", false, 4500, true, 50, true, "住所を入力。（５０桁）"},
    {"txtTEL", "ＴＥＬ", false, 2400, false, 20, false, "電話番号を入力。"},
    {"txtFAX", "ＦＡＸ", false, 2400, false, 20, false, "FAX番号を入力。"},
    {"txtKEITAI", "携帯", false, 2400, false, 20, false, "携帯電話・ＰＨＳの番号を入力。"},
    {"txtEMAIL", "E-MAIL", false, 4500, false, 50, false, "E-MAILのアドレスを入力。"},
    {"txtHDCP", "HDCP", false, 600, false, 3, false, "ＨＤＣＰを入力。"},
    {"txtOFFICE", "勤務先", false, 4080, false, 20, true, "勤務先を入力。"},
    {"txtOTEL", "ＴＥＬ", true, 2400, false, 20, false, "勤務先電話番号を入力。"},
    {"txtOFAX", "ＦＡＸ", true, 2400, false, 20, false, "勤務先FAX番号を入力。"},
    {"txtCOMMENT", "備考", false, 4500, true, 50, true, "コメントを入力。"},
};

// The geometry of the form (twips).
constexpr int kWidth = 6000;
constexpr int kRow = 300;          // height of a one-line field
constexpr int kLinesRow = 720;     // height of a field of several lines
constexpr int kPitch = 390;        // from one row to the next
constexpr int kHeadX = 120;
constexpr int kHeadW = 1080;
constexpr int kIndent = 240;
constexpr int kFieldX = 1320;
constexpr int kButtonW = 1275;
constexpr int kButtonH = 435;

} // namespace

MemberScreen::MemberScreen(ui::Desktop& d)
    : RegistrationScreen(d, QStringLiteral("frmMMTN"), db::memberTable(), QStringLiteral("MB_CODE"),
                         QStringLiteral("txtMCODE"))
{
    form.caption = QStringLiteral("メンバー登録");
    form.placement = ui::Placement::Center;
    required = {{QStringLiteral("txtNAME"), QStringLiteral("氏名が入力されていません。")},
                {QStringLiteral("txtRYAKU"), QStringLiteral("略名が入力されていません。")}};
    listScreen = QStringLiteral("frmMITIRAN");
    ownedScreens = {QStringLiteral("frmMITIRAN"), QStringLiteral("frmMRIREKI")};
    declareFields();
}

void MemberScreen::declareFields()
{
    // One column of headed fields; the code row also carries the mode label
    // and, at the top right, the list button.
    int y = 150;
    int tab = 0;
    for (const Field& f : kFields) {
        const int indent = f.indented ? kIndent : 0;
        form.heading(QString::fromUtf8(f.heading)).at(kHeadX + indent, y, kHeadW - indent, kRow);
        ui::Control& c = form.textBox(QString::fromLatin1(f.control))
                             .at(kFieldX, y, f.width, f.lines ? kLinesRow : kRow)
                             .limit(f.limit).tip(QString::fromUtf8(f.tip)).tab(tab++);
        if (f.kana)
            c.kana();
        else
            c.direct();
        if (f.lines)
            c.lines();
        const bool codeRow = c.name == keyField;
        if (codeRow)
            declareModeLabel({kFieldX + f.width + 120, y, 900, kRow});
        y += (codeRow ? kPitch + 60 : kPitch) + (f.lines ? kLinesRow - kRow : 0);
    }

    // At the bottom: the history button on the left, a block of four on the right.
    const int right = kWidth - 120 - kButtonW;
    const int left = right - 60 - kButtonW;
    const int top = y + 90;
    const int below = top + kButtonH + 60;
    declareButtons({
        {"cmdITIRAN", {right, 120, kButtonW, 375}},
        {"cmdCAN", {left, top, kButtonW, kButtonH}},
        {"cmdOK", {right, top, kButtonW, kButtonH}},
        {"cmdDEL", {left, below, kButtonW, kButtonH}},
        {"cmdEND", {right, below, kButtonW, kButtonH}},
    });
    form.button("cmdRIREKI").at(kHeadX, top, 1680, kButtonH).caption(QStringLiteral("履歴集計表示"))
        .tip(QStringLiteral("スコアデータを集計表示。"));
    for (const char* b : {"cmdOK", "cmdEND", "cmdCAN", "cmdDEL", "cmdITIRAN", "cmdRIREKI"})
        form[QString::fromLatin1(b)].tab(tab++);
    form.size = {kWidth, below + kButtonH + 120};
}

QString MemberScreen::deleteQuestion() const
{
    return QStringLiteral("削除してもよろしいですか？");
}

// An empty code empties the fields; the mode stays what it was.
void MemberScreen::keyLeftEmpty()
{
    clearStep();
}

// Only the member goes: the member's score cards and competition entries keep
// the code. The focus stays where it is.
void MemberScreen::afterDelete()
{
    fullClear();
}

void MemberScreen::buttonClicked(const QString& control)
{
    // The history of the member on the screen, in either mode. The history
    // works its figures out when it opens, so an open one is opened afresh.
    if (control == QLatin1String("cmdRIREKI") && !form.text(keyField).isEmpty() && !mode().isEmpty()) {
        closeScreen(QStringLiteral("frmMRIREKI"));
        show(QStringLiteral("frmMRIREKI"));
    }
}

void MemberScreen::onDblClick(const QString& control)
{
    if (control.isEmpty())
        printOnBackgroundDblClick();
}

} // namespace master
