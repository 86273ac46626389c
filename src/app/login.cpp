#include "app/login.h"
#include "common/screens/busywork.h"
#include "app/dbmaintenance.h"
#include "app/session.h"
#include "common/paths.h"
#include "data/database.h"
#include "data/versions.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// The message shown when the database file is not at path: which file was
// looked for, how to make one, then the database engine's own message.
QString missingDatabaseMessage(const QString& path, const QString& engineMessage)
{
    return QStringLiteral("データベースファイル %1 がありません。\n"
                          "探したファイル：%2\n\n"
                          "新しいデータベースは、このフォルダで garvo32-newdb を実行すると作られます。\n"
                          "デスクトップのメニューから GARVO32 を起動すると、"
                          "データフォルダ（通常は ~/.local/share/garvo32）に作られます。\n\n%3")
        .arg(QString::fromLatin1(kDatabaseFileName), QDir::toNativeSeparators(path), engineMessage);
}

} // namespace

LoginScreen::LoginScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmPASSWORD"))
{
    form.caption = QStringLiteral("パスワード入力");
    form.size = {3075, 975};
    form.placement = ui::Placement::Center;
    form.textBox("txtPASS").at(105, 90, 1380, 390).limit(8).masked().direct().font(12).tab(0);
    form.button("cmdOK").at(1590, 90, 1380, 375).caption(QStringLiteral("O     K")).tab(1);
    form.button("cmdCAN").at(1590, 510, 1380, 375).caption(QStringLiteral("CANCEL")).tab(2);
    form.add(ui::Kind::Picture, "Picture1").at(120, 570, 1350, 270);
}

// Work on the database files that was cut short is finished or undone before
// anyone logs in, at start-up and again at each login.
void LoginScreen::onLoad()
{
    recoverInterruptedMaintenance(*this);
}

void LoginScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        check();
    else if (control == QLatin1String("cmdCAN"))
        askEndProgram(*this);
}

void LoginScreen::check()
{
    recoverInterruptedMaintenance(*this);
    const QString path = currentPath(QString::fromLatin1(kDatabaseFileName));
    db::Connection conn;
    QString error;
    if (!conn.open(path, &error)) {
        // Without its database file the program cannot work. When the file is
        // missing, the box also says which file was looked for and how to make one.
        tell(QFileInfo::exists(path) ? error : missingDatabaseMessage(path, error));
        endProgram();
        return;
    }
    // A file of a later program, or one that is not this program's, is left
    // untouched and the program ends.
    const auto version = db::checkFileVersion(conn, &error);
    if (!version || version->kind == db::FileKind::Newer || version->kind == db::FileKind::Foreign) {
        tell(!version ? error
             : version->kind == db::FileKind::Newer ? db::newerFileMessage()
                                                    : db::foreignFileMessage());
        endProgram();
        return;
    }
    const QString entry = form.text("txtPASS");
    if (entry.isEmpty()) {
        tell(QStringLiteral("パスワードを入力して下さい。"));
        setFocus("txtPASS");
        return;
    }
    QString account;
    if (entry == kBuiltInPassword) {
        account = kSystemAccount;
    } else {
        const auto rec = conn.findFirst(QStringLiteral("T01_CONTROL"), {{QStringLiteral("CM_CODE"), kPasswordCode}}, &error);
        if (!error.isEmpty()) {
            tell(error);
            endProgram();
            return;
        }
        if (!rec) {
            tell(QStringLiteral("パスワードは登録されていません。"));
            setFocusSelected("txtPASS");
            return;
        }
        if (rec->isNull(QStringLiteral("CM_PASS")) || entry != rec->text(QStringLiteral("CM_PASS"))) {
            tell(QStringLiteral("パスワードが違います。"));
            setFocusSelected("txtPASS");
            return;
        }
        account = kMemberAccount;
    }
    // An older file is brought to the program's version before any screen
    // works on it; a copy of it as it was stays beside it.
    if (version->kind == db::FileKind::Older) {
        conn.close();
        QString copy;
        bool upgraded = false;
        {
            regist::BusyWork work(*this, QStringLiteral("データベースを更新しています。"));
            upgraded = db::upgradeFile(path, &copy, &error);
        }
        if (!upgraded) {
            tell(error);
            endProgram();
            return;
        }
        tell(db::upgradedMessage(copy));
    }
    ui::Screen* menu = show(QStringLiteral("frmMENU"));
    if (!menu)
        return;
    menu->form.setText("txtACCOUNT", account);
    menu->form.setText("txtDB", path);
    close();
}

} // namespace app
