/*
 * Wraps one named Qt SQLite connection per Connection and refuses any table or column name that is
 * not a plain identifier. Reads go through run() on a QSqlQuery. insert() and update() go through
 * write(), which uses the engine directly and keeps its prepared statements. Every value is bound
 * through bindable() and placeholder(), so a text that starts with a byte-order mark goes in as
 * UTF-8 bytes cast back to text. Errors are the engine's message under a line in the user's words,
 * built by engineText() and failedTo(). createDatabaseFile() builds a new file from the table
 * definitions and the embedded schema in one transaction.
 */
#include "data/database.h"
#include "data/tables.h"
#include "data/versions.h"

#include <QAtomicInteger>
#include <algorithm>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlDriver>
#include <QSqlQuery>

// The embedded schema lives in a static library: its resource must be
// registered by hand before it is read (outside any namespace).
static void registerSchemaResource()
{
    // A function-local static is initialised once, so the resource is registered on the first call
    // only.
    static const bool done = [] {
        Q_INIT_RESOURCE(data);
        return true;
    }();
    Q_UNUSED(done);
}

namespace db {

namespace {
// Said when the row that a screen loaded is no longer there under its key.
QString changedElsewhereMessage()
{
    return QStringLiteral("このデータは他で変更または削除されています。");
}

// Said when a screen works on after its database could not be opened.
QString notOpenMessage()
{
    return QStringLiteral("データベースが開かれていません。");
}
} // namespace


namespace {

const QString kDriver = QStringLiteral("QSQLITE");

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Table and column names are program constants, never user input; anything
// else is a programming error, refused before it reaches the SQL text.
bool isIdentifier(const QString& name)
{
    // Only ASCII letters, digits and '_' are accepted, and no leading digit: "T41_COMPE" passes,
    // while "2X", "a-b" and a name with a quote fail.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

bool checkIdentifiers(const QStringList& names, QString* error)
{
    for (const QString& n : names) {
        if (!isIdentifier(n)) {
            // In a debug build the assertion stops the program; otherwise the error text is set
            // and the caller gets false.
            Q_ASSERT_X(false, "db", qPrintable(QStringLiteral("not a plain identifier: ") + n));
            setError(error, QStringLiteral("not a plain table or column name: \"%1\"").arg(n));
            return false;
        }
    }
    return true;
}

QString quoted(const QString& name)
{
    // Plain wrapping is enough because a name that passes isIdentifier() can hold no '"'.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A text that begins with U+FEFF or U+FFFE: the driver hands texts to SQLite
// as UTF-16, where such a first character is taken for a byte-order mark
// (dropped, or the text read byte-swapped). Such a text goes in as its UTF-8
// bytes, made text again by the statement (see placeholder()).
bool startsWithByteOrderMark(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString& s = *static_cast<const QString*>(v.constData());
    return !s.isEmpty() && (s.at(0) == QChar(0xFEFF) || s.at(0) == QChar(0xFFFE));
}

// What is bound for a value: a null QString is the empty text, not NULL.
QVariant bindable(const QVariant& v)
{
    // A null QString would otherwise be bound as SQL NULL; binding "" instead keeps such columns
    // text.
    if (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
        return QVariant(QString(QLatin1String("")));
    if (startsWithByteOrderMark(v))
        return QVariant(v.toString().toUtf8());
    return v;
}

// The parameter mark for a value bound with bindable().
QString placeholder(const QVariant& v)
{
    return startsWithByteOrderMark(v) ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
}

QString cellText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// sql with its positional marks made those of placeholder() for the values
// bound to them: the n-th '?' outside quotes and comments is the n-th value's.
QString withPlaceholders(const QString& sql, const QVariantList& binds)
{
    // Without such a value every mark stays '?', so the text is returned as it is.
    if (std::none_of(binds.begin(), binds.end(), startsWithByteOrderMark))
        return sql;
    QString out;
    int mark = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes only the same quote ends them; a doubled quote closes and reopens at once,
        // so in 'it''s ?' the '?' is not counted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        } else if (c == QLatin1Char('?')) {
            // The n-th mark takes the n-th raw value; a mark past the list gets an invalid
            // QVariant and stays a plain '?'.
            out += placeholder(binds.value(mark++));
            continue;
        }
        out += c;
    }
    return out;
}

// "WHERE a = ? AND b = ?" (empty for no conditions) and the values to bind.
bool whereClause(const Conds& conds, QString* sql, QVariantList* binds, QString* error)
{
    QStringList parts;
    QStringList columns;
    for (const Cond& c : conds) {
        columns << c.column;
        // The mark is chosen from the raw value and the bound value comes from bindable(), in the
        // same order, so each mark meets its own value.
        parts << quoted(c.column) + QStringLiteral(" = ") + placeholder(c.value);
        binds->append(bindable(c.value));
    }
    // The names are checked after the text is built, but a false return means the text is never
    // run.
    if (!checkIdentifiers(columns, error))
        return false;
    if (!parts.isEmpty())
        *sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return true;
}

// The engine's own message, after a line in the user's words where the cause
// is one the user can act on. *code gets the engine's primary result code.
QString engineText(int primary, const QString& text, int* code)
{
    if (code)
        *code = primary;
    // Only busy or locked, and a full disk, get a line in the user's words; code 5 with "database
    // is locked" gives the in-use line, then that text.
    switch (primary) {
    case 5:    // SQLITE_BUSY
    case 6:    // SQLITE_LOCKED
        return QStringLiteral("ファイルが他のプログラムで使用中です。\n") + text;
    case 13:   // SQLITE_FULL
        return QStringLiteral("ディスクの空き容量が足りません。\n") + text;
    default:
        return text;
    }
}

QString engineText(const QSqlError& e, int* code)
{
    // The driver gives the extended result code as text; & 0xff keeps the primary code, so 261
    // becomes 5.
    return engineText(e.nativeErrorCode().toInt() & 0xff, e.text().trimmed(), code);
}

// Puts the line that says what could not be done before the message; false.
bool failedTo(QString* error, const QString& what)
{
    // The line goes before any existing text: with "disk I/O error" already set, the result is
    // "保存できませんでした。" then a newline, then "disk I/O error".
    if (error)
        *error = error->isEmpty() ? what : what + QLatin1Char('\n') + *error;
    return false;
}

bool failedTo(QString* error, const QString& engine, const QString& what)
{
    setError(error, engine);
    return failedTo(error, what);
}

// Each thread has its own chain of scopes, so a tick only reaches the window of the thread running
// the statement.
thread_local ProgressScope* currentProgress = nullptr;
void tickProgress();

const QString kNotRead = QStringLiteral("データを読み込めませんでした。");
const QString kNotSaved = QStringLiteral("保存できませんでした。");
const QString kNotDeleted = QStringLiteral("削除できませんでした。");

bool run(QSqlQuery& q, int* code, const QString& sql, const QVariantList& binds, QString* error)
{
    // Work made of many short statements, none long enough for the engine's
    // progress handler, still keeps its window painted.
    tickProgress();
    if (code)
        *code = 0;
    // Forward-only lets the query step through its rows without keeping those already read.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        setError(error, engineText(q.lastError(), code));
        return false;
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec()) {
        setError(error, engineText(q.lastError(), code));
        return false;
    }
    return true;
}

// file:<path>?mode=rw — the URI form lets SQLite refuse a missing file instead
// of creating it. '%', '?' and '#' of the path must not be read as URI syntax.
QString openUri(const QString& path)
{
    // '%' is escaped first, so that the "%3f" and "%23" added next are not escaped again: "a?b"
    // becomes "a%3fb".
    QString p = QFileInfo(path).absoluteFilePath();
    p.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('?'), QLatin1String("%3f"))
        .replace(QLatin1Char('#'), QLatin1String("%23"));
    // An empty authority ("file://") keeps a path that starts with "//" a path.
    return QStringLiteral("file://") + p + QStringLiteral("?mode=rw");
}

// Splits an SQL script into statements at the ';' that end them, leaving
// quoted texts, quoted names and comments whole. Statements that hold nothing
// but blanks and comments are dropped.
QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    bool meaningful = false;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        // At the end of the script next is a null QChar, so a last '-' or '/' starts no comment.
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            current += script.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // An unclosed block comment runs to the end of the script.
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // Quoted texts and names come in four forms: '…', "…", `…` and […]. Only the first three
        // treat a doubled close as the character itself.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == close) {
                    // A doubled quote inside a quoted text stands for the quote itself.
                    if (close != QLatin1Char(']') && j + 1 < n && script.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote takes the rest of the script.
            const qsizetype stop = j < n ? j + 1 : n;
            current += script.mid(i, stop - i);
            meaningful = true;
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            // The ';' itself is not kept, and a statement of only blanks and comments is dropped.
            if (meaningful)
                out << current.trimmed();
            current.clear();
            meaningful = false;
            continue;
        }
        current += c;
        if (!c.isSpace())
            meaningful = true;
    }
    // A last statement without a closing ';' is still kept.
    if (meaningful)
        out << current.trimmed();
    return out;
}

// The atomic counter gives each Connection its own QSqlDatabase name ("garvo32-1", "garvo32-2",
// …), even when connections are made on several threads.
QAtomicInteger<quint64> connectionCounter;

} // namespace

// ---------------------------------------------------------------------------

QString Record::text(const QString& column) const
{
    // A column the record lacks gives an invalid QVariant, which comes out as a null QString, the
    // same as a NULL.
    return cellText(values.value(column));
}

QVariant Record::value(const QString& column) const
{
    return values.value(column);
}

bool Record::isNull(const QString& column) const
{
    // A missing column counts as NULL.
    return !values.contains(column) || values.isNull(column);
}

// ---------------------------------------------------------------------------

Connection::Connection()
    : connectionName(QStringLiteral("garvo32-%1").arg(++connectionCounter))
{
}

Connection::~Connection()
{
    close();
}

QSqlDatabase Connection::handle() const
{
    // false: the lookup never opens the connection.
    return QSqlDatabase::database(connectionName, false);
}

bool Connection::isOpen() const
{
    // The name is checked first, so a connection that was never added or was removed reads as
    // closed.
    return QSqlDatabase::contains(connectionName) && handle().isOpen();
}

void Connection::close()
{
    // The kept statements belong to the engine handle, so they are finalized before the handle is
    // closed.
    forgetStatements();
    viewCache.clear();
    filePath.clear();
    readOnly = false;
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The copy of the handle lives only in this block; Qt's removeDatabase() expects no
        // QSqlDatabase copy of the name to remain.
        QSqlDatabase d = handle();
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

ProgressScope::ProgressScope(std::function<void()> tick) : tick(std::move(tick)), outer(currentProgress)
{
    // Scopes nest as a stack: each keeps the outer one and puts it back when it ends, so they must
    // end in the reverse order of their making.
    currentProgress = this;
}

ProgressScope::~ProgressScope()
{
    currentProgress = outer;
}

// The engine's progress handler of every connection, and each statement as
// it runs: the innermost scope's tick, if any.
struct ProgressCall {
    static int call(void*)
    {
        if (currentProgress && currentProgress->tick)
            currentProgress->tick();
        // A nonzero return would make SQLite interrupt the statement.
        return 0;   // never interrupts the statement
    }
};

namespace {
void tickProgress()
{
    ProgressCall::call(nullptr);
}
} // namespace

bool Connection::open(const QString& path, QString* error)
{
    // Each open starts from a closed state, with the statement cache, view cache, path and
    // read-only flag all cleared.
    close();
    QString failure;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(kDriver, connectionName);
        if (!d.isValid()) {
            failure = QStringLiteral("The SQLite driver of Qt (QSQLITE) is not available.");
        } else {
            // OPEN_URI lets openUri()'s mode=rw take effect. BUSY_TIMEOUT=1000 waits up to a
            // second for another program's lock before failing as busy.
            d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
            d.setDatabaseName(openUri(path));
            if (!d.open()) {
                failure = d.lastError().text();
                // The path is named only when the file is missing, which is the likely cause of
                // the failure.
                if (!QFileInfo::exists(path))
                    failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), failure);
            } else {
                // The first statement reads the file's header: a file that is
                // not a database fails here.
                QSqlQuery q(d);
                // EXTRA: the folder is flushed once the journal is deleted, so
                // that a save survives a power cut as a whole.
                if (!run(q, &lastCode, QStringLiteral("PRAGMA journal_mode=DELETE"), {}, &failure)
                    || !run(q, &lastCode, QStringLiteral("PRAGMA synchronous=EXTRA"), {}, &failure)
                    || !run(q, &lastCode, QStringLiteral("PRAGMA foreign_keys=OFF"), {}, &failure)) {
                    failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), failure);
                }
            }
        }
    }
    if (!failure.isEmpty()) {
        // The half-made connection is removed, so isOpen() stays false after a failed open.
        close();
        return failedTo(error, failure, QStringLiteral("データベースを開けませんでした。"));
    }
    filePath = path;
    // SQLite opens a write-protected file read-only without saying so; the
    // rollback journal also needs a writable folder.
    const QFileInfo info(path);
    // A writable file in a folder that is not writable still counts as read-only: the journal
    // could not be made beside it.
    readOnly = !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
    if (sqlite3* e = engine())
        sqlite3_progress_handler(e, 10000, &ProgressCall::call, nullptr);
    return true;
}

bool Connection::writable(QString* error)
{
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return false;
    }
    // Said before the engine would fail on the write, and in the user's words.
    if (readOnly) {
        setError(error, QStringLiteral("データベースファイル（%1）が書き込み禁止のため、保存できません。")
                            .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    return true;
}

bool Connection::isView(const QString& name)
{
    // The cache is keyed by the name exactly as given, while the lookup ignores case, so
    // "t41_compe" and "T41_COMPE" are asked once each.
    const auto it = viewCache.constFind(name);
    if (it != viewCache.constEnd())
        return *it;
    QSqlQuery q(handle());
    bool view = false;
    if (run(q, &lastCode, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name}, nullptr)
        && q.next())
        view = q.value(0).toString() == QLatin1String("view");
    q.finish();
    viewCache.insert(name, view);
    return view;
}

QList<Record> Connection::select(const QString& table, const Conds& conds, bool firstOnly, QString* error)
{
    QList<Record> out;
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return out;
    }
    if (!checkIdentifiers({table}, error))
        return out;
    const bool view = isView(table);
    // Views have no _rowid_, so only tables give each Record a rowid and a fixed order.
    QString sql = view ? QStringLiteral("SELECT * FROM ") + quoted(table)
                       : QStringLiteral("SELECT _rowid_, * FROM ") + quoted(table);
    QVariantList binds;
    if (!whereClause(conds, &sql, &binds, error))
        return out;
    if (!view)
        sql += QStringLiteral(" ORDER BY _rowid_");
    // Together with the ORDER BY, LIMIT 1 gives a table's row with the lowest rowid.
    if (firstOnly)
        sql += QStringLiteral(" LIMIT 1");
    QSqlQuery q(handle());
    if (!run(q, &lastCode, sql, binds, error)) {
        failedTo(error, kNotRead);
        return out;
    }
    while (q.next()) {
        Record r;
        r.values = q.record();
        if (!view) {
            // Column 0 is _rowid_; it is taken out, so that values holds only the table's own
            // columns.
            r.rowid = r.values.value(0).toLongLong();
            r.values.remove(0);
        }
        out << r;
    }
    // An error while stepping drops the rows already read, so the caller never gets a partial
    // list.
    if (q.lastError().isValid()) {
        failedTo(error, engineText(q.lastError(), &lastCode), kNotRead);
        out.clear();
    }
    q.finish();
    return out;
}

std::optional<Record> Connection::findFirst(const QString& table, const Conds& conds, QString* error)
{
    const QList<Record> rows = select(table, conds, true, error);
    if (rows.isEmpty())
        return std::nullopt;
    // Empty means no match or a failure; only *error tells the two apart.
    return rows.first();
}

QList<Record> Connection::findAll(const QString& table, const Conds& conds, QString* error)
{
    return select(table, conds, false, error);
}

std::optional<Record> Connection::byRowid(const QString& table, qint64 rowid, QString* error)
{
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return std::nullopt;
    }
    if (!checkIdentifiers({table}, error))
        return std::nullopt;
    QSqlQuery q(handle());
    // There is no view check here: a view has no _rowid_, and the statement fails.
    if (!run(q, &lastCode, QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ = ?").arg(quoted(table)), {rowid}, error)) {
        failedTo(error, kNotRead);
        return std::nullopt;
    }
    std::optional<Record> r;
    if (q.next()) {
        r.emplace();
        r->values = q.record();
        r->rowid = r->values.value(0).toLongLong();
        r->values.remove(0);
    } else if (q.lastError().isValid()) {
        failedTo(error, engineText(q.lastError(), &lastCode), kNotRead);
    }
    q.finish();
    return r;
}

bool Connection::insert(const QString& table, const Values& values, QString* error, qint64* newRowid)
{
    if (!writable(error))
        return false;
    QStringList names{table};
    // The statement is written out in one go: a score card has a hundred columns.
    QString columns, marks;
    // The reserves are estimates for the column list, the marks and the values, so the texts
    // seldom grow while being built.
    columns.reserve(values.size() * 16);
    marks.reserve(values.size() * 3);
    QVariantList binds;
    binds.reserve(values.size());
    for (const auto& [column, value] : values) {
        names << column;
        if (!marks.isEmpty()) {
            columns += u',';
            marks += u',';
        }
        columns += u'"';
        columns += column;
        columns += u'"';
        // The same mark placeholder() would give, without building a QString for the usual '?'.
        if (startsWithByteOrderMark(value))
            marks += placeholder(value);
        else
            marks += u'?';
        binds << bindable(value);
    }
    if (!checkIdentifiers(names, error))
        return false;
    // With no values the row takes every column's default.
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), columns, marks);
    // newRowid is filled from the engine's last insert rowid when the write succeeds.
    if (!write(sql, binds, error, newRowid))
        return failedTo(error, kNotSaved);
    return true;
}

bool Connection::update(const QString& table, qint64 rowid, const Conds& loaded, const Values& values,
                        QString* error)
{
    if (!writable(error))
        return false;
    QStringList names{table};
    QStringList sets;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        names << column;
        sets << quoted(column) + QStringLiteral(" = ") + placeholder(value);
        binds << bindable(value);
    }
    if (!checkIdentifiers(names, error))
        return false;
    // Without columns to set the row must still be there.
    QString sql = sets.isEmpty()
        ? QStringLiteral("UPDATE %1 SET _rowid_ = _rowid_").arg(quoted(table))
        : QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), sets.join(QStringLiteral(", ")));
    if (!whereClause(loaded, &sql, &binds, error))
        return false;
    // loaded holds the values the screen read. If another program changed one of them, the row no
    // longer matches, nothing is changed and the caller is told.
    sql += loaded.isEmpty() ? QStringLiteral(" WHERE _rowid_ = ?") : QStringLiteral(" AND _rowid_ = ?");
    binds << rowid;
    qint64 changed = 0;
    if (!write(sql, binds, error, nullptr, &changed))
        return failedTo(error, kNotSaved);
    // changed is the count of rows the statement touched, which is 0 when the row is gone or no
    // longer matches loaded.
    if (changed < 1) {
        setError(error, changedElsewhereMessage());
        return false;
    }
    return true;
}

bool Connection::remove(const QString& table, qint64 rowid, const Conds& loaded, QString* error)
{
    if (!writable(error))
        return false;
    if (!checkIdentifiers({table}, error))
        return false;
    QString sql = QStringLiteral("DELETE FROM ") + quoted(table);
    QVariantList binds;
    if (!whereClause(loaded, &sql, &binds, error))
        return false;
    sql += loaded.isEmpty() ? QStringLiteral(" WHERE _rowid_ = ?") : QStringLiteral(" AND _rowid_ = ?");
    binds << rowid;
    QSqlQuery q(handle());
    if (!run(q, &lastCode, sql, binds, error))
        return failedTo(error, kNotDeleted);
    // Zero rows deleted means the row is gone or no longer matches what was loaded.
    if (q.numRowsAffected() < 1) {
        setError(error, changedElsewhereMessage());
        return false;
    }
    return true;
}

bool Connection::removeWhere(const QString& table, const Conds& conds, QString* error)
{
    if (!writable(error))
        return false;
    // Without conditions the statement would empty the whole table.
    if (conds.isEmpty()) {
        Q_ASSERT_X(false, "db", "removeWhere without a condition");
        setError(error, QStringLiteral("A delete without a condition is refused."));
        return false;
    }
    if (!checkIdentifiers({table}, error))
        return false;
    QString sql = QStringLiteral("DELETE FROM ") + quoted(table);
    QVariantList binds;
    if (!whereClause(conds, &sql, &binds, error))
        return false;
    QSqlQuery q(handle());
    // failedTo() always returns false, so this is run()'s success with the line added to a
    // failure.
    return run(q, &lastCode, sql, binds, error) || failedTo(error, kNotDeleted);
}

std::optional<QString> Connection::greatestKey(const QString& table, const QString& keyColumn, QString* error)
{
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return std::nullopt;
    }
    if (!checkIdentifiers({table, keyColumn}, error))
        return std::nullopt;
    QSqlQuery q(handle());
    // SQLite orders by the column's stored values, so text keys compare as text: "9" sorts above
    // "10". An empty table gives nullopt with no error.
    const QString sql = QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 DESC LIMIT 1").arg(quoted(table), quoted(keyColumn));
    if (!run(q, &lastCode, sql, {}, error)) {
        failedTo(error, kNotRead);
        return std::nullopt;
    }
    std::optional<QString> key;
    if (q.next())
        key = cellText(q.value(0));
    else if (q.lastError().isValid())
        failedTo(error, engineText(q.lastError(), &lastCode), kNotRead);
    q.finish();
    return key;
}

bool Connection::readAll(const QString& tableOrView, QStringList* header, QVector<QStringList>* rows,
                         QString* error, const Conds& conds)
{
    // The outputs are emptied first, so a failure leaves them empty.
    if (header)
        header->clear();
    if (rows)
        rows->clear();
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return false;
    }
    if (!checkIdentifiers({tableOrView}, error))
        return false;
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(tableOrView);
    QVariantList binds;
    if (!whereClause(conds, &sql, &binds, error))
        return false;
    QSqlQuery q(handle());
    if (!run(q, &lastCode, sql, binds, error))
        return failedTo(error, kNotRead);
    // The query's record gives the column names even when no row follows.
    const QSqlRecord shape = q.record();
    const int n = shape.count();
    if (header)
        for (int i = 0; i < n; ++i)
            *header << shape.fieldName(i);
    QVector<QStringList> read;
    while (q.next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << cellText(q.value(i));
        read << row;
    }
    const QSqlError failure = q.lastError();
    q.finish();
    if (failure.isValid())
        return failedTo(error, engineText(failure, &lastCode), kNotRead);
    // rows is replaced only once every row has been read without error.
    if (rows)
        *rows = std::move(read);
    return true;
}

bool Connection::exec(const QString& sql, const QVariantList& binds, QString* error, QVector<QStringList>* rows)
{
    if (rows)
        rows->clear();
    if (!isOpen()) {
        setError(error, notOpenMessage());
        return false;
    }
    QVariantList values;
    for (const QVariant& v : binds)
        values << bindable(v);
    QSqlQuery q(handle());
    // The raw values go to withPlaceholders(), which must see the leading byte-order marks that
    // bindable() turns into bytes.
    if (!run(q, &lastCode, withPlaceholders(sql, binds), values, error))
        return false;
    // Only a statement that returns rows is stepped; for any other, rows stays empty.
    if (q.isSelect()) {
        const int n = q.record().count();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < n; ++i)
                row << cellText(q.value(i));
            if (rows)
                *rows << row;
        }
    }
    const QSqlError failure = q.lastError();
    q.finish();
    if (failure.isValid()) {
        setError(error, engineText(failure, &lastCode));
        return false;
    }
    return true;
}

bool Connection::transaction(QString* error)
{
    QSqlDatabase d = handle();
    if (!d.isOpen()) {
        setError(error, notOpenMessage());
        return false;
    }
    // The engine's message comes under the "could not save" line.
    if (!d.transaction())
        return failedTo(error, engineText(d.lastError(), &lastCode), kNotSaved);
    return true;
}

bool Connection::commit(QString* error)
{
    QSqlDatabase d = handle();
    if (!d.isOpen()) {
        setError(error, notOpenMessage());
        return false;
    }
    if (!d.commit())
        return failedTo(error, engineText(d.lastError(), &lastCode), kNotSaved);
    return true;
}

void Connection::rollback()
{
    QSqlDatabase d = handle();
    // A closed connection has nothing to roll back, and any failure of the rollback is not
    // reported.
    if (d.isOpen())
        d.rollback();
}

// ---------------------------------------------------------------------------

QString schemaSql()
{
    // The resource must be registered before ":/data/schema.sql" can be read.
    registerSchemaResource();
    QFile f(QStringLiteral(":/data/schema.sql"));
    // An empty text stands for a missing schema; createDatabaseFile() refuses to go on with it.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList viewStatements()
{
    // Line comments and blanks may come before CREATE VIEW, and the words match in any case.
    static const QRegularExpression createView(QStringLiteral("^(--[^\\n]*\\n|\\s)*CREATE\\s+VIEW\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList views;
    for (const QString& statement : splitStatements(schemaSql()))
        if (createView.match(statement).hasMatch())
            views << statement;
    return views;
}

bool createDatabaseFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // A dangling link does not exist, yet it is refused too, so the new file is never made through
    // it.
    if (info.exists() || info.isSymLink()) {
        setError(error, QStringLiteral("%1 already exists; nothing was changed.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QString script = schemaSql();
    if (script.isEmpty()) {
        setError(error, QStringLiteral("The database schema is missing from the program."));
        return false;
    }
    {
        // NewOnly creates the file or fails: a file that appeared meanwhile is
        // never truncated.
        // The records are the user's own: readable by the owner only.
        QFile f(path);
        // The file must exist before open(), because mode=rw refuses to create it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            setError(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
            return false;
        }
    }
    QString failure;
    {
        Connection c;
        if (c.open(path, &failure) && c.transaction(&failure)) {
            QStringList statements;
            // The tables come first, then the schema script's statements, and the user_version
            // last, all inside one transaction.
            for (const Table* table : allTables())
                statements << table->createStatement();
            statements << splitStatements(script);
            statements << QStringLiteral("PRAGMA user_version = %1").arg(programVersion());
            for (const QString& statement : statements) {
                if (!c.exec(statement, {}, &failure)) {
                    // The failing statement is added under the engine's message.
                    failure = QStringLiteral("%1\n%2").arg(failure, statement);
                    break;
                }
            }
            if (failure.isEmpty())
                c.commit(&failure);
            if (!failure.isEmpty())
                c.rollback();
        }
    }
    if (!failure.isEmpty()) {
        // Only the file made here is removed.
        QFile::remove(path);
        setError(error, failure);
        return false;
    }
    return true;
}

RowView::Kind RowView::kind(int column) const
{
    // The type is the one SQLite holds for the current row's value, before any conversion.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return Integer;
    case SQLITE_FLOAT: return Real;
    case SQLITE_TEXT: return Text;
    case SQLITE_BLOB: return Blob;
    default: return Null;
    }
}

QByteArrayView RowView::bytes(int column) const
{
    // The kind before anything converts the value; the pointer, then the
    // length in bytes of what it points at.
    const char* p = sqlite3_column_type(st, column) == SQLITE_BLOB
                        ? static_cast<const char*>(sqlite3_column_blob(st, column))
                        : reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // A NULL value has no pointer and gives an empty view. The bytes stay valid only until the
    // statement moves to the next row.
    return QByteArrayView(p, p ? sqlite3_column_bytes(st, column) : 0);
}

double RowView::real(int column) const
{
    return sqlite3_column_double(st, column);
}

QString RowView::text(int column) const
{
    // As the driver reads the value, then as cellText() writes it.
    switch (kind(column)) {
    case Null: return QString();
    // Integers are written in full decimal.
    case Integer: return QString::number(sqlite3_column_int64(st, column));
    case Real: return cellText(QVariant(real(column)));
    case Blob: return cellText(QVariant(bytes(column).toByteArray()));
    case Text: break;
    }
    // A text column is read as its UTF-8 bytes.
    return QString::fromUtf8(bytes(column));
}

namespace {

// Binds a value as the driver would: no value (or a null one that is not a
// text) as NULL, whole numbers and floating point as numbers, bytes as a
// blob, everything else as its text in UTF-8 (a null text as the empty text).
int bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = static_cast<const QString*>(v.constData())->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 goes away when this case ends.
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A bool goes in as 0 or 1.
        return v.isNull() ? sqlite3_bind_null(st, index) : sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.isNull() ? sqlite3_bind_null(st, index) : sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return v.isNull() ? sqlite3_bind_null(st, index)
                          : sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        // An invalid or null value of any other type becomes NULL.
        if (!v.isValid() || v.isNull())
            return sqlite3_bind_null(st, index);
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

bool Connection::write(const QString& sql, const QVariantList& binds, QString* error, qint64* rowid,
                       qint64* changed)
{
    lastCode = 0;
    sqlite3* e = engine();
    if (!e) {
        setError(error, notOpenMessage());
        return false;
    }
    // A screen saves with the same few statements again and again: each is
    // prepared once and kept, reset after every use so that it holds no lock.
    sqlite3_stmt* st = statements.value(sql);
    int rc = SQLITE_OK;
    if (!st) {
        const QByteArray text = sql.toUtf8();
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and used many times.
        rc = sqlite3_prepare_v3(e, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc == SQLITE_OK) {
            // Once 32 are kept, all of them are finalized and the cache starts again with this
            // one.
            if (statements.size() >= 32)
                forgetStatements();
            statements.insert(sql, st);
        }
    }
    // SQLite numbers the parameters from 1, so value i goes to index i + 1.
    for (int i = 0; rc == SQLITE_OK && i < binds.size(); ++i)
        rc = bindValue(st, i + 1, binds.at(i));
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // Only one step is taken: a returned row counts as success and the rest is dropped by the
        // reset.
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    // The message is read before the reset, which could replace it.
    const QString message = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(e));
    if (st) {
        // Reset on every path releases the statement's locks; clearing the bindings leaves no
        // value for the next use.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (rc != SQLITE_OK) {
        // The primary code (rc & 0xff) picks the user's line and is kept in lastCode.
        setError(error, engineText(rc & 0xff, message, &lastCode));
        return false;
    }
    if (rowid)
        *rowid = sqlite3_last_insert_rowid(e);
    if (changed)
        *changed = sqlite3_changes64(e);
    return true;
}

void Connection::forgetStatements()
{
    // std::as_const keeps the loop from detaching the hash.
    for (sqlite3_stmt* st : std::as_const(statements))
        sqlite3_finalize(st);
    statements.clear();
}

sqlite3* Connection::engine() const
{
    if (!isOpen())
        return nullptr;
    const QVariant v = handle().driver()->handle();
    // The driver hands out the handle in a QVariant; it is used only when the type name is exactly
    // "sqlite3*".
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.constData())
                                                                 : nullptr;
}

bool Connection::stream(const QString& sql, const QVariantList& binds,
                        const std::function<void(const RowView&)>& row, QString* error, QStringList* columns)
{
    sqlite3* e = engine();
    if (!e) {
        setError(error, notOpenMessage());
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    // These statements are not kept: each is prepared here and finalized below.
    int rc = sqlite3_prepare_v2(e, text.constData(), int(text.size()), &st, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < binds.size(); ++i)
        rc = bindValue(st, i + 1, binds.at(i));
    // The column names are filled only once prepare and bind have succeeded.
    if (rc == SQLITE_OK && columns) {
        columns->clear();
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            *columns << QString::fromUtf8(sqlite3_column_name(st, i));
    }
    if (rc == SQLITE_OK) {
        // The view refers to the statement as it steps, so the callback must read each row before
        // returning.
        const RowView view(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            row(view);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    const QString message = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(e));
    // The statement is finalized on every path; sqlite3_finalize on a null statement does nothing.
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        return failedTo(error, engineText(rc & 0xff, message, &lastCode), kNotRead);
    return true;
}

} // namespace db
