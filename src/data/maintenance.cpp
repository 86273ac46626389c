#include "data/maintenance.h"
#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>   // renameat2, RENAME_NOREPLACE
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString systemError(const QString& path, int code)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), qt_error_string(code));
}

QString quotedName(const QString& name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Flushes a file, or a folder's list of names, to the disk.
bool sync(const QString& path, bool folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0 || ::fsync(fd) != 0) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        setError(error, systemError(path, code));
        return false;
    }
    ::close(fd);
    return true;
}

// A renamed file keeps its new name across a power failure only once its
// folder has been flushed; a failure here changes nothing of the rename.
void syncFolderOf(const QString& path)
{
    sync(QFileInfo(path).absolutePath(), true, nullptr);
}

// The rowids of the rows of src.table that can be read whole. The scan goes
// forward from the first row until it meets a page it cannot read, then
// backward from the last row, which reaches the rows beyond a damaged page
// from the other end. Runs outside any transaction: an error on a damaged
// page ends the transaction that it happens in. A read refused because the
// file is locked is no damage: the scan then stops with false, *error saying so.
bool readableRowids(Connection& c, const QString& table, QList<qint64>* ids, QString* error)
{
    const QString name = quotedName(table);
    bool inUse = false;
    const auto read = [&](const QString& sql, const QVariantList& binds, QVector<QStringList>* rows) {
        QString failure;
        if (c.exec(sql, binds, &failure, rows))
            return true;
        if (c.failedInUse() && !inUse) {
            inUse = true;
            setError(error, failure);
        }
        return false;
    };
    const auto next = [&](bool forward, std::optional<qint64> after) -> std::optional<qint64> {
        QString sql = QStringLiteral("SELECT rowid FROM src.%1").arg(name);
        if (after)
            sql += forward ? QStringLiteral(" WHERE rowid > ?") : QStringLiteral(" WHERE rowid < ?");
        sql += forward ? QStringLiteral(" ORDER BY rowid LIMIT 1") : QStringLiteral(" ORDER BY rowid DESC LIMIT 1");
        QVector<QStringList> rows;
        if (inUse || !read(sql, after ? QVariantList{*after} : QVariantList{}, &rows) || rows.isEmpty())
            return std::nullopt;
        const qint64 id = rows.first().value(0).toLongLong();
        // A damaged page may give rowids out of order; the scan ends there.
        if (after && (forward ? id <= *after : id >= *after))
            return std::nullopt;
        return id;
    };
    std::set<qint64> reached;
    for (auto id = next(true, std::nullopt); id; id = next(true, id))
        reached.insert(*id);
    for (auto id = next(false, std::nullopt); id && !reached.count(*id); id = next(false, id))
        reached.insert(*id);
    // Every column is read, as a row whose overflow pages are damaged cannot be copied.
    const QString whole = QStringLiteral("SELECT * FROM src.%1 WHERE rowid = ?").arg(name);
    for (const qint64 id : reached) {
        if (inUse)
            break;
        if (read(whole, {id}, nullptr))
            *ids << id;
    }
    return !inUse;
}

// Copies the rows of src.table with these rowids into the table of the same
// name of the connection's own file, each under its rowid (rowid order is
// insertion order to the screens).
bool copyRows(Connection& c, const QString& table, const QList<qint64>& ids, QString* error)
{
    QVector<QStringList> info;
    if (!c.exec(QStringLiteral("SELECT name FROM pragma_table_info(?, 'src')"), {table}, error, &info))
        return false;
    QStringList columns{QStringLiteral("rowid")};
    for (const QStringList& row : info)
        columns << quotedName(row.value(0));
    const QString copy = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1 WHERE rowid = ?")
                             .arg(quotedName(table), columns.join(QStringLiteral(", ")));
    for (const qint64 id : ids)
        if (!c.exec(copy, {id}, error))
            return false;
    return true;
}

// Builds the database of the connection's (new, empty) file from the schema
// and the readable rows of the damaged file at damaged. A readable row that
// the new file refuses fails the whole build.
bool rebuildFrom(Connection& c, const QString& damaged, QString* error)
{
    if (!c.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {QFileInfo(damaged).absoluteFilePath()}, error))
        return false;
    QVector<QStringList> schema;
    QVector<QStringList> version;
    if (!c.exec(QStringLiteral("SELECT type, name, sql FROM src.sqlite_master"
                               " WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                {}, error, &schema)
        || !c.exec(QStringLiteral("PRAGMA src.user_version"), {}, error, &version))
        return false;
    QHash<QString, QList<qint64>> rows;
    for (const QStringList& item : schema)
        if (item.value(0) == QLatin1String("table")
            && !readableRowids(c, item.value(1), &rows[item.value(1)], error))
            return false;

    if (!c.transaction(error))
        return false;
    bool ok = c.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(version.value(0).value(0).toLongLong()), {}, error);
    // Tables first, then their rows, then indexes, views and triggers.
    for (const QStringList& item : schema)
        if (ok && item.value(0) == QLatin1String("table"))
            ok = c.exec(item.value(2), {}, error) && copyRows(c, item.value(1), rows.value(item.value(1)), error);
    for (const QStringList& item : schema)
        if (ok && item.value(0) != QLatin1String("table"))
            ok = c.exec(item.value(2), {}, error);
    if (!ok || !c.commit(error)) {
        c.rollback();
        return false;
    }
    // Every row that was found readable is in the new file, or it does not
    // take the damaged file's place.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        QVector<QStringList> count;
        if (!c.exec(QStringLiteral("SELECT count(*) FROM main.%1").arg(quotedName(it.key())), {}, error, &count))
            return false;
        if (count.value(0).value(0).toLongLong() != it.value().size()) {
            setError(error, QStringLiteral("The rebuilt %1 holds fewer rows than were readable.").arg(it.key()));
            return false;
        }
    }
    QVector<QStringList> check;
    if (!c.exec(QStringLiteral("PRAGMA main.integrity_check"), {}, error, &check))
        return false;
    if (check.size() != 1 || check.first().value(0) != QLatin1String("ok")) {
        setError(error, QStringLiteral("The rebuilt database is not sound."));
        return false;
    }
    return c.exec(QStringLiteral("DETACH DATABASE src"), {}, error);
}

// Builds a sound copy of the damaged database at path beside it and swaps it in.
RepairResult rebuild(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // The damaged file is held against writers from the first row read to the
    // swap: what was read is what the file holds when it is replaced.
    Connection holder;
    if (!holder.open(path, error) || !holder.exec(QStringLiteral("BEGIN IMMEDIATE"), {}, error))
        return holder.failedInUse() ? RepairResult::InUse : RepairResult::Failed;
    QTemporaryFile fresh(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!fresh.open()) {
        setError(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fresh.fileTemplate()), fresh.errorString()));
        return RepairResult::Failed;
    }
    fresh.close();
    // The rebuilt file takes the place of the old one with its permissions.
    QFile::setPermissions(fresh.fileName(), info.permissions());
    QString failure;
    bool built = false;
    bool inUse = false;
    {
        Connection c;
        built = c.open(fresh.fileName(), &failure) && rebuildFrom(c, path, &failure);
        inUse = !built && c.failedInUse();
    }
    built = built && sync(fresh.fileName(), false, &failure);
    if (built && ::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        failure = systemError(path, errno);
        built = false;
    }
    if (!built) {
        setError(error, failure);
        return inUse ? RepairResult::InUse : RepairResult::Failed;   // the temporary file goes with `fresh`
    }
    fresh.setAutoRemove(false);
    syncFolderOf(path);
    return RepairResult::Repaired;
}

} // namespace

bool fileExists(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool compactInto(const QString& source, const QString& target, QString* error)
{
    const QString into = QFileInfo(target).absoluteFilePath();
    // The copy's file is made here, readable by its owner only, and only when
    // nothing is at target (VACUUM INTO writes into an existing empty file
    // without a word).
    const int fd = ::open(QFile::encodeName(into).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, systemError(target, errno));
        return false;
    }
    ::close(fd);
    QString failure;
    {
        // The copy is made in one read transaction: a consistent snapshot.
        Connection c;
        if (c.open(source, &failure))
            c.exec(QStringLiteral("VACUUM INTO ?"), {into}, &failure);
    }
    if (failure.isEmpty() && sync(into, false, &failure)) {
        // Never wider than the owner's, nor than the source's own permissions.
        struct stat st;
        if (::stat(QFile::encodeName(source).constData(), &st) == 0)
            ::chmod(QFile::encodeName(into).constData(), st.st_mode & 0600);
        syncFolderOf(into);
        return true;
    }
    // Nothing was at target before: what is there now is a partial copy.
    ::unlink(QFile::encodeName(into).constData());
    setError(error, failure);
    return false;
}

bool copyToNewFile(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), in.errorString()));
        return false;
    }
    // NewOnly creates the file or fails: an existing file is never replaced.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString()));
        return false;
    }
    QString failure;
    while (failure.isEmpty() && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), in.errorString());
        else if (out.write(block) != block.size())
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString());
    }
    if (failure.isEmpty() && (!out.flush() || ::fsync(out.handle()) != 0))
        failure = systemError(target, errno);
    if (failure.isEmpty() && out.size() != in.size())
        failure = QStringLiteral("%1: コピーが完全に書き込まれませんでした。").arg(QDir::toNativeSeparators(target));
    out.close();
    if (!failure.isEmpty()) {
        ::unlink(QFile::encodeName(target).constData());
        setError(error, failure);
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool removeFile(const QString& path, QString* error)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        setError(error, systemError(path, errno));
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool renameNoReplace(const QString& from, const QString& to, QString* error)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) {
        syncFolderOf(to);
        return true;
    }
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != ENOTSUP) {
        setError(error, systemError(from, code));
        return false;
    }
    // A file system without RENAME_NOREPLACE: a new hard link never replaces
    // an existing name either; then the old name goes.
    if (::link(f.constData(), t.constData()) != 0) {
        setError(error, systemError(from, errno));
        return false;
    }
    if (::unlink(f.constData()) != 0) {
        const int unlinkCode = errno;
        ::unlink(t.constData());
        setError(error, systemError(from, unlinkCode));
        return false;
    }
    syncFolderOf(to);
    return true;
}

bool renameDatabaseFile(const QString& from, const QString& to, QString* error)
{
    const QString journal = from + QStringLiteral("-journal");
    if (fileExists(journal)) {
        // The first read of the file plays an interrupted save back and
        // removes its journal. A journal that is still there then was never
        // completed: the save ended before it changed the file, and the
        // journal holds nothing to play back.
        Connection c;
        if (c.open(from, error) && c.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, error)
            && fileExists(journal))
            removeFile(journal, error);
    }
    for (const QString& path : {journal, to + QStringLiteral("-journal")}) {
        if (fileExists(path)) {
            setError(error, systemError(path, EEXIST));
            return false;
        }
    }
    return renameNoReplace(from, to, error);
}

Integrity checkIntegrity(const QString& path, QString* report)
{
    Connection c;
    QString failure;
    if (!c.open(path, &failure)) {
        setError(report, failure);
        return c.failedInUse() ? Integrity::InUse : Integrity::Unreadable;
    }
    QVector<QStringList> rows;
    if (!c.exec(QStringLiteral("PRAGMA integrity_check"), {}, &failure, &rows)) {
        setError(report, failure);
        return c.failedInUse() ? Integrity::InUse : Integrity::Damaged;
    }
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.value(0);
    if (lines == QStringList{QStringLiteral("ok")})
        return Integrity::Sound;
    setError(report, lines.join(QLatin1Char('\n')));
    return Integrity::Damaged;
}

RepairResult repair(const QString& path, QString* error)
{
    QString report;
    switch (checkIntegrity(path, &report)) {
    case Integrity::Sound:
        return RepairResult::Sound;
    case Integrity::Unreadable:
        setError(error, report);
        return RepairResult::Failed;
    case Integrity::InUse:
        setError(error, report);
        return RepairResult::InUse;
    case Integrity::Damaged:
        break;
    }
    {
        // The engine's own rebuild in place: the indexes from their tables,
        // then the whole file from its rows. Each stops at the first page it
        // cannot read and then leaves the file as it was.
        Connection c;
        bool inUse = false;
        if (c.open(path, error)) {
            for (const char* step : {"REINDEX", "VACUUM"})
                if (!inUse && !c.exec(QString::fromLatin1(step), {}, error))
                    inUse = c.failedInUse();
        } else {
            inUse = c.failedInUse();
        }
        if (inUse)
            return RepairResult::InUse;
    }
    switch (checkIntegrity(path, &report)) {
    case Integrity::Sound:
        return RepairResult::Repaired;
    case Integrity::InUse:
        setError(error, report);
        return RepairResult::InUse;
    default:
        return rebuild(path, error);
    }
}

Recovery recoverInterrupted(const MaintenanceFiles& files)
{
    Recovery r;
    const auto removeWithJournal = [&](const QString& path) {
        QString failure;
        for (const QString& p : {path + QStringLiteral("-journal"), path})
            if (fileExists(p) && !removeFile(p, &failure))
                r.error = failure;
    };
    if (!fileExists(files.live)) {
        QString failure;
        const bool copyThere = fileExists(files.compacted);
        if (copyThere && checkIntegrity(files.compacted) == Integrity::Sound
            && renameDatabaseFile(files.compacted, files.live, &failure)) {
            r.backupFinished = true;
        } else if (fileExists(files.backup) && renameDatabaseFile(files.backup, files.live, &failure)) {
            (copyThere ? r.backupUndone : r.restoreFinished) = true;
        } else if (fileExists(files.replaced) && renameDatabaseFile(files.replaced, files.live, &failure)) {
            r.restoreUndone = true;
        }
        if (!failure.isEmpty())
            r.error = failure;
    }
    if (fileExists(files.live) && fileExists(files.compacted)) {
        removeWithJournal(files.compacted);
        r.backupUndone = !r.backupFinished;
    }
    // The repair builds its new file as "<live>.XXXXXX" (see rebuild()).
    const QFileInfo live(files.live);
    const QStringList leftovers =
        QDir(live.absolutePath()).entryList({live.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers) {
        removeWithJournal(live.absoluteDir().filePath(name));
        r.repairCleaned = true;
    }
    return r;
}

} // namespace db
