/*
 * The main menu is built from the kButtons table. Each entry becomes a button placed by its column
 * and group, takes the next tab index in table order, and opens its screen when clicked. The login
 * fills the hidden txtACCOUNT and txtDB fields. Each activation reads the account to enable the
 * password button. The end button and the window's close both go through askEndProgram, which the
 * login screen also uses.
 */
#include "app/menu.h"
#include "app/session.h"
#include "ui/desktop.h"

#include <algorithm>

namespace app {

namespace {
// A null opens makes the button open nothing from the loop in onClick; cmdEND is handled by name
// before it.
struct MenuButton {
    const char* name;
    const char* caption;
    const char* tip;
    const char* opens;
    int group;          // a white line stands between two groups of a column
    int column = 0;     // 0: the first column; 1: the second, for the screens added later
};

// Entries of one group must stay next to each other within their column, because a line is drawn
// each time the group differs from the previous entry of that column.
const MenuButton kButtons[] = {
    {"cmdSCORE", "スコア登録", "スコア情報（スコアカード）の登録", "frmSCORE", 0},
    {"cmdSITIRAN", "スコア一覧", "スコア情報を一覧表示", "frmSITIRAN", 0},
    {"cmdSYUKEI", "スコア集計", "スコア情報を集計表示", "frmSYUKEI", 0},
    {"cmdCOMPE", "コンペ情報登録", "コンペ情報の登録", "frmCPMTN", 1},
    {"cmdCITIRAN", "コンペ情報一覧", "コンペ情報の一覧表示", "frmCPITIRAN", 1},
    {"cmdMEMBER", "メンバー登録", "メンバー情報の登録", "frmMMTN", 2},
    {"cmdGOLF", "ゴルフ場登録", "ゴルフ場情報の登録", "frmGMTN", 2},
    {"cmdPASSMTN", "パスワード登録", "パスワードの登録／修正", "frmPASSMTN", 2},
    {"cmdDB", "ＤＢ保守", "データベースの保守", "frmDB", 3},
    {"cmdVERSION", "バージョン情報", "バージョン情報表示", "frmVERSION", 3},
    {"cmdEND", "システム終了", "システムを終了", nullptr, 4},
    // The second column, after the first in the tab order. Each entry: caption, tooltip,
    // the screen it opens, its group, column 1.
    {"cmdSEISEKI", "コンペ成績集計", "コンペ成績を集計表示", "frmCPSEISEKI", 0, 1},
    {"cmdRANKING", "年間ランキング", "コンペ情報の年間ランキング表示", "frmRANKING", 0, 1},
    {"cmdSUII", "スコア推移", "メンバーのスコア推移を表示", "frmSUII", 1, 1},
    {"cmdRATING", "コースレーティング", "コースレーティングの登録", "frmRATING", 2, 1},
    {"cmdHDCP", "ハンディキャップ", "ハンディキャップの計算", "frmHDCP", 2, 1},
};

const QString kMaintenanceWarning = QStringLiteral(
    "当処理を実行するには他(メニュー以外)の画面を終了させておく必要があります。\n\n"
    "他の画面が開いていると処理が実行できない場合があります。\n\n"
    "必ず他の画面を閉じてから実行して下さい。");
} // namespace

bool askEndProgram(ui::Screen& from)
{
    if (!from.ask(QStringLiteral("システムを終了します。")))
        return false;
    from.endProgram();
    return true;
}

MenuScreen::MenuScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmMENU"))
{
    form.caption = QStringLiteral("MENU");
    constexpr int kColumnW = 1680;
    // The column count is the largest column number plus one. With this table it is 2, so the form
    // is 3360 wide.
    int columns = 1;
    for (const MenuButton& b : kButtons)
        columns = std::max(columns, b.column + 1);
    form.size = {kColumnW * columns, 6735};
    form.placement = ui::Placement::TopLeft;
    int tab = 0;
    int pictureY = 0;
    for (int column = 0; column < columns; ++column) {
        const int x = column * kColumnW;
        int y = 90;
        int group = -1;
        for (const MenuButton& b : kButtons) {
            if (b.column != column)
                continue;
            // Example: in column 0 the first three buttons sit at y 90, 570 and 1050. cmdCOMPE
            // starts group 1, so a line goes at 1575 and the button sits at 1680.
            if (group >= 0 && b.group != group) {
                // A white line across the column between two groups.
                form.line().at(x, y + 45, kColumnW, 30).ink(QStringLiteral("#ffffff"));
                y += 150;
            }
            group = b.group;
            form.button(b.name).at(x + 97, y, 1485, 435).caption(QString::fromUtf8(b.caption))
                .tip(QString::fromUtf8(b.tip)).tab(tab++);
            y += 480;
        }
        // The picture goes 195 below the point after the first column's last button, whatever the
        // second column's height.
        if (column == 0)
            pictureY = y + 195;
    }
    form.add(ui::Kind::Picture, "Picture1").at(165, pictureY, 1350, 270);
    form.textBox("txtACCOUNT").hidden();
    form.textBox("txtDB").hidden();
}

void MenuScreen::onActivate()
{
    const QString account = form.text("txtACCOUNT");
    // Any other text, including an empty field before the login sets it, disables password
    // registration.
    form["cmdPASSMTN"].enabled = account == kSystemAccount || account == kMemberAccount;
}

void MenuScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdEND")) {
        askEndProgram(*this);
        return;
    }
    for (const MenuButton& b : kButtons) {
        if (control != QLatin1String(b.name) || !b.opens)
            continue;
        if (control == QLatin1String("cmdDB"))
            tell(kMaintenanceWarning, true);
        show(QString::fromLatin1(b.opens));
    }
}

void MenuScreen::onDblClick(const QString& control)
{
    if (control.isEmpty())
        printOnBackgroundDblClick();
}

bool MenuScreen::onQueryClose()
{
    askEndProgram(*this);
    return false;   // OK has ended the program already; Cancel keeps the menu
}

} // namespace app
