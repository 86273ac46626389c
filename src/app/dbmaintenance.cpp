#include "app/dbmaintenance.h"
#include "common/paths.h"
#include "common/screens/busywork.h"
#include "data/database.h"
#include "data/maintenance.h"
#include "data/versions.h"
#include "ui/desktop.h"

namespace app {

namespace {
QString pathOf(const char* fileName)
{
    return currentPath(QString::fromLatin1(fileName));
}
} // namespace

DbMaintenanceScreen::DbMaintenanceScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmDB"))
{
    form.caption = QStringLiteral("ＤＢ保守ＭＥＮＵ");
    form.size = {3060, 2325};
    form.placement = ui::Placement::Center;
    const QString captions[] = {
        QStringLiteral("ＤＢ　バックアップ＆最適化"),
        QStringLiteral("ＤＢ　リストア"),
        QStringLiteral("ＤＢ　修復"),
    };
    for (int i = 0; i < 3; ++i)
        form.button(ui::indexed("cmdDB", i)).at(105, 120 + i * 495, 2850, 435).caption(captions[i]).tab(i);
    form.line().at(0, 1650, 3060, 15);
    form.button("cmdEND").at(105, 1785, 2850, 435).caption(QStringLiteral("終　　　　　了")).tab(3);
}

void DbMaintenanceScreen::onClick(const QString& control)
{
    if (control == ui::indexed("cmdDB", 0))
        backup();
    else if (control == ui::indexed("cmdDB", 1))
        restore();
    else if (control == ui::indexed("cmdDB", 2))
        repair();
    else if (control == QLatin1String("cmdEND"))
        close();
}

void DbMaintenanceScreen::onDblClick(const QString& control)
{
    if (control.isEmpty())
        printOnBackgroundDblClick();
}

bool DbMaintenanceScreen::otherScreensClosed()
{
    for (const ui::Screen* s : desktop.openScreens()) {
        if (s != this && s->id() != QLatin1String("frmMENU")) {
            tell(QStringLiteral("他の画面が開いています。メニュー以外の画面を閉じてから実行して下さい。"));
            return false;
        }
    }
    return true;
}

// Steps 2 to 4 of the backup and of the restore: the file that an earlier
// run put aside goes (there may be none), the live file takes its name, and
// the incoming file becomes the live file. Tells the user when a rename fails.
bool DbMaintenanceScreen::swapIn(const QString& incoming, const QString& putAside)
{
    const QString live = pathOf(kDatabaseFileName);
    db::removeFile(putAside, nullptr);
    if (db::renameDatabaseFile(live, putAside, nullptr) && db::renameDatabaseFile(incoming, live, nullptr))
        return true;
    tell(QStringLiteral("処理途中でエラーが発生しました。処理を中止します。"));
    return false;
}

// The live file becomes the backup and a compacted copy of it the live file.
void DbMaintenanceScreen::backup()
{
    if (!ask(QStringLiteral("バックアップ／最適化処理を行います。")) || !otherScreensClosed())
        return;
    const QString fresh = pathOf(kCompactedFileName);
    // Step 1: the compacted copy; a copy left over from an interrupted backup stops it.
    bool copied = false;
    {
        regist::BusyWork work(*this, QStringLiteral("バックアップ／最適化処理中です。"));
        copied = db::compactInto(pathOf(kDatabaseFileName), fresh, nullptr);
    }
    if (!copied) {
        tell(QStringLiteral("バックアップ処理が実行できません。処理を中止します。"));
        return;
    }
    if (swapIn(fresh, pathOf(kBackupFileName)))
        tell(QStringLiteral("バックアップ／最適化処理　正常終了！"));
}

// The backup becomes the live file; the live file is put aside as the old file.
void DbMaintenanceScreen::restore()
{
    if (!ask(QStringLiteral("バックアップＤＢよりＤＢを復旧します。")) || !otherScreensClosed())
        return;
    const QString backupFile = pathOf(kBackupFileName);
    // Step 1: there must be a backup.
    if (!db::fileExists(backupFile)) {
        tell(QStringLiteral("バックアップＤＢがありません。処理を中止します。"));
        return;
    }
    if (!swapIn(backupFile, pathOf(kReplacedFileName)))
        return;
    tell(QStringLiteral("リストア処理　正常終了！"));
    upgradeRestoredFile();
}

// A backup made by an earlier version of the program is upgraded at once, as
// a login would, so that the screens opened next find the tables they use. A
// failure leaves the restored file as it was and is told; so is a backup that
// the program cannot use, which the next login refuses.
void DbMaintenanceScreen::upgradeRestoredFile()
{
    const QString live = pathOf(kDatabaseFileName);
    QString error;
    std::optional<db::FileVersion> version;
    {
        db::Connection conn;
        if (conn.open(live, &error))
            version = db::checkFileVersion(conn, &error);
    }
    if (!version) {
        tell(error);
    } else if (version->kind == db::FileKind::Newer) {
        tell(db::newerFileMessage());
    } else if (version->kind == db::FileKind::Foreign) {
        tell(db::foreignFileMessage());
    } else if (version->kind == db::FileKind::Older) {
        QString copy;
        bool upgraded = false;
        {
            regist::BusyWork work(*this, QStringLiteral("リストア処理中です。"));
            upgraded = db::upgradeFile(live, &copy, &error);
        }
        tell(upgraded ? db::upgradedMessage(copy) : error);
    }
}

// A sound or missing file is left as it is; a damaged one is repaired in
// place, which may put a rebuilt file in its place. Nothing is told after the
// question, except that other screens must be closed before a damaged file
// is repaired, and that a file locked by another program is not repaired
// (a lock is no damage: nothing is changed).
void DbMaintenanceScreen::repair()
{
    if (!ask(QStringLiteral("当処理はリストアでの修復が不可能な場合に行って下さい。\n\n"
                            "また、当処理はＤＢの論理的な修復であり、データの復旧ではありません。")))
        return;
    const QString live = pathOf(kDatabaseFileName);
    const QString inUse = QStringLiteral("ファイルが他のプログラムで使用中です。処理を中止します。");
    const QString working = QStringLiteral("修復処理中です。");
    db::Integrity integrity;
    {
        regist::BusyWork work(*this, working);
        integrity = db::checkIntegrity(live);
    }
    if (integrity == db::Integrity::InUse) {
        tell(inUse);
        return;
    }
    if (integrity != db::Integrity::Damaged || !otherScreensClosed())
        return;
    db::RepairResult result;
    {
        regist::BusyWork work(*this, working);
        result = db::repair(live, nullptr);
    }
    if (result == db::RepairResult::InUse)
        tell(inUse);
}

void recoverInterruptedMaintenance(ui::Screen& screen)
{
    const db::Recovery r = db::recoverInterrupted({pathOf(kDatabaseFileName), pathOf(kCompactedFileName),
                                                   pathOf(kBackupFileName), pathOf(kReplacedFileName)});
    if (!r.anything())
        return;
    QStringList lines;
    if (r.backupFinished)
        lines << QStringLiteral("前回中断されたバックアップ処理を完了しました。");
    if (r.backupUndone)
        lines << QStringLiteral("前回中断されたバックアップ処理を取り消しました。");
    if (r.restoreFinished)
        lines << QStringLiteral("前回中断されたリストア処理を完了しました。");
    if (r.restoreUndone)
        lines << QStringLiteral("前回中断されたリストア処理を取り消しました。");
    if (r.repairCleaned)
        lines << QStringLiteral("前回中断された修復処理の一時ファイルを削除しました。");
    if (!r.error.isEmpty())
        lines << QStringLiteral("前回中断された処理の後始末ができませんでした。") << r.error;
    screen.tell(lines.join(QLatin1Char('\n')));
}

} // namespace app
