#include "data/versions.h"
#include "data/database.h"
#include "data/maintenance.h"

#include <QDir>
#include <QFileInfo>

namespace db {

namespace {

// The tables every version of the file has had since the first one. A file
// without them is not this program's.
const char* const kFirstTables[] = {"T01_CONTROL", "T11_MEMBER", "T21_GOLF", "T22_COURCE", "T31_SCORE", "T41_COMPE"};

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

std::optional<int> userVersion(Connection& conn, QString* error)
{
    QVector<QStringList> rows;
    if (!conn.exec(QStringLiteral("PRAGMA user_version"), {}, error, &rows))
        return std::nullopt;
    return rows.value(0).value(0).toInt();
}

// Drops every view of the file, runs the steps after version `from` and makes
// the views again from the program's definitions. Inside the caller's transaction.
bool runSteps(Connection& conn, int from, const QList<UpgradeStep>& steps, QString* error)
{
    QVector<QStringList> views;
    if (!conn.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"), {}, error, &views))
        return false;
    for (const QStringList& view : views) {
        QString name = view.value(0);
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (!conn.exec(QStringLiteral("DROP VIEW \"%1\"").arg(name), {}, error))
            return false;
    }
    for (const UpgradeStep& step : steps) {
        if (step.version <= from)
            continue;
        for (const QString& statement : step.statements)
            if (!conn.exec(statement, {}, error))
                return false;
    }
    for (const QString& statement : viewStatements())
        if (!conn.exec(statement, {}, error))
            return false;
    return conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(programVersion(steps)), {}, error);
}

} // namespace

const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        // 2: the views are made again from the program's definitions (dates
        // are ordered as calendar dates).
        {2, {}},
        // 3: the course ratings of the golf courses' routes. (The file keeps
        // the statement without IF NOT EXISTS, as a new file's is.)
        {3,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS T23_RATING (\n"
                         "    RT_GCODE TEXT NOT NULL,\n"
                         "    RT_COURCE1 TEXT NOT NULL,\n"
                         "    RT_COURCE2 TEXT NOT NULL,\n"
                         "    RT_CR TEXT,\n"
                         "    RT_SLOPE INTEGER,\n"
                         "    UNIQUE (RT_GCODE, RT_COURCE1, RT_COURCE2)\n"
                         ")")}},
        // 4: how each competition's results are worked out from its score cards.
        // (The statement as this version made the table, kept without IF NOT
        // EXISTS by the file as a new file's is; data/tables.cpp holds its
        // definition for new files.)
        {4,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS T42_CPSETTEI (\n"
                         "    ST_DATE TEXT NOT NULL,\n"
                         "    ST_COMPE TEXT NOT NULL,\n"
                         "    ST_HOUSHIKI TEXT,\n"
                         "    ST_KAKUSHI TEXT,\n"
                         "    ST_DOUBLE INTEGER DEFAULT 0,\n"
                         "    ST_JOUGEN TEXT,\n"
                         "    UNIQUE (ST_DATE, ST_COMPE)\n"
                         ")")}},
        // 5: settings kept for the next time (the season ranking's points).
        {5,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS T02_SETTEI (\n"
                         "    SE_CODE TEXT NOT NULL PRIMARY KEY,\n"
                         "    SE_VALUE TEXT\n"
                         ")")}},
    };
    return steps;
}

int programVersion(const QList<UpgradeStep>& steps)
{
    return steps.isEmpty() ? 1 : steps.last().version;
}

std::optional<FileVersion> checkFileVersion(Connection& conn, QString* error, const QList<UpgradeStep>& steps)
{
    const auto version = userVersion(conn, error);
    if (!version)
        return std::nullopt;
    QVector<QStringList> tables;
    if (!conn.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, error, &tables))
        return std::nullopt;
    QStringList names;
    for (const QStringList& t : tables)
        names << t.value(0);
    bool ours = *version >= 1;
    for (const char* table : kFirstTables)
        ours = ours && names.contains(QString::fromLatin1(table));
    if (!ours)
        return FileVersion{FileKind::Foreign, *version};
    const int program = programVersion(steps);
    const FileKind kind = *version == program ? FileKind::Current
                        : *version < program  ? FileKind::Older
                                              : FileKind::Newer;
    return FileVersion{kind, *version};
}

QString upgradeCopyPath(const QString& path, int version)
{
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = QStringLiteral("%1.v%2").arg(base).arg(version);
    QString name = stem + suffix;
    for (int n = 2; fileExists(info.dir().filePath(name)); ++n)
        name = QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(suffix);
    return info.dir().filePath(name);
}

bool upgradeFile(const QString& path, QString* copyPath, QString* error, const QList<UpgradeStep>& steps)
{
    // Read through the engine first: an interrupted save is played back before
    // the file is copied, so the copy is the file as the program sees it.
    int from = 0;
    {
        Connection conn;
        const auto version = conn.open(path, error) ? userVersion(conn, error) : std::nullopt;
        if (!version)
            return false;
        from = *version;
    }
    const QString copy = upgradeCopyPath(path, from);
    if (!copyToNewFile(path, copy, error))
        return false;

    Connection conn;
    QString failure;
    bool ok = conn.open(path, &failure) && conn.transaction(&failure);
    if (ok) {
        // The file must still be the one that was copied.
        const auto version = userVersion(conn, &failure);
        ok = version.has_value();
        if (ok && *version != from) {
            failure = QStringLiteral("%1: 更新の途中でデータベースが変更されました。")
                          .arg(QDir::toNativeSeparators(path));
            ok = false;
        }
        ok = ok && runSteps(conn, from, steps, &failure) && conn.commit(&failure);
        if (!ok)
            conn.rollback();
    }
    conn.close();
    if (!ok) {
        // The file is as it was: the copy of it is not needed.
        removeFile(copy, nullptr);
        setError(error, failure);
        return false;
    }
    if (copyPath)
        *copyPath = copy;
    return true;
}

QString upgradedMessage(const QString& copyPath)
{
    return QStringLiteral("データベースを新しい版に更新しました。\n更新前のデータベースは %1 に保存してあります。")
        .arg(QFileInfo(copyPath).fileName());
}

QString newerFileMessage()
{
    return QStringLiteral("このデータベースは新しいバージョンのGARVO32で作成されています。");
}

QString foreignFileMessage()
{
    return QStringLiteral("このファイルはGARVO32のデータベースではありません。");
}

} // namespace db
