#pragma once

// Access to the database file GARVO32.MDB (SQLite through Qt SQL).
//
// A screen owns a Connection, opened at load and closed at unload. A lookup
// returns a Record that carries the rowid of the row it came from; updates and
// deletes name that rowid together with the key values the record was loaded
// with, and never look the key up again.
//
// Values:
//  * Every value is a bound parameter; table and column names are program
//    constants and must be plain identifiers (letters, digits, '_').
//  * A QString value is stored as text. A null QString (what an empty field
//    often gives) is stored as the empty text "", never as NULL; pass an
//    invalid QVariant() to store NULL.
//  * Keys are text: bind them as QString and "1" and "01" stay different.
//
// Errors: every operation that can fail takes a QString* error (may be null)
// and, on failure, writes a message there and returns false / nullopt / an
// empty list. An engine failure gives a first line that says what could not
// be done (read, save, delete), a line on the cause where the user can act
// on it (file in use, disk full), then the engine's own message. On success
// the error text is left as it was.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// While a ProgressScope lives, its `tick` is called now and then (as each
// statement starts and every few thousand steps of the engine) as any
// statement of any connection of this thread runs, so that long work (a read
// over every round, a compaction, an integrity check, a repair copying row by
// row) can keep its window painted. Scopes nest; the innermost one is called.
class ProgressScope {
public:
    explicit ProgressScope(std::function<void()> tick);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    friend struct ProgressCall;
    std::function<void()> tick;
    ProgressScope* outer;
};

// One row of a streamed read (Connection::stream): the engine's own values,
// valid only while the row is handed over. Nothing is turned into Qt values
// unless asked for.
class RowView {
public:
    enum Kind { Null, Integer, Real, Text, Blob };
    explicit RowView(sqlite3_stmt* statement) : st(statement) {}
    Kind kind(int column) const;
    // The value's bytes: a text's UTF-8, a blob's bytes, a number's digits as
    // the engine writes them; empty for NULL.
    QByteArrayView bytes(int column) const;
    double real(int column) const;
    // The value as the other reads of this class give it as text (NULL as "").
    QString text(int column) const;

private:
    sqlite3_stmt* st;
};

// column = value; a list of them is joined by AND.
struct Cond {
    QString column;
    QVariant value;
};
using Conds = QList<Cond>;

// Column values to write, in the order given.
using Values = QList<QPair<QString, QVariant>>;

// One row as read: the rowid it came from (-1 for a row of a view) and its columns.
struct Record {
    qint64 rowid = -1;
    QSqlRecord values;

    // The column's value as text; NULL (and a missing column) reads as "".
    QString text(const QString& column) const;
    // The column's value as stored (integer, real, text); NULL as a null QVariant.
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    bool contains(const QString& column) const { return values.contains(column); }
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file for reading and writing; never creates
    // one. A connection that was open is closed first.
    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const;
    // True when the file (or its folder, where the rollback journal goes)
    // cannot be written: reads work, every save will fail.
    bool isReadOnly() const { return readOnly; }
    // True when the last engine failure was the file being locked by another
    // connection or program (busy or locked).
    bool failedInUse() const { return lastCode == 5 || lastCode == 6; }
    QString path() const { return filePath; }

    // First row in rowid order (the view's own order for a view) whose columns
    // equal the values; nullopt when none (check *error to tell a failure).
    std::optional<Record> findFirst(const QString& table, const Conds& conds, QString* error);
    // Every such row in the same order. An empty list of conditions reads all rows.
    QList<Record> findAll(const QString& table, const Conds& conds, QString* error);
    // The row with this rowid as it is now; nullopt when it is gone.
    std::optional<Record> byRowid(const QString& table, qint64 rowid, QString* error = nullptr);

    // Adds a row with the given columns; the others get their defaults.
    bool insert(const QString& table, const Values& values, QString* error, qint64* newRowid = nullptr);
    // Rewrites the given columns of one row: the row with this rowid that
    // still holds the key values it was loaded with (loaded). When no row
    // matches (deleted, or its rowid reused by another record meanwhile)
    // nothing is written and the error says the data was changed elsewhere.
    bool update(const QString& table, qint64 rowid, const Conds& loaded, const Values& values, QString* error);
    // Deletes one row, matched as update() matches it.
    bool remove(const QString& table, qint64 rowid, const Conds& loaded, QString* error);
    // Deletes every row that meets the conditions (none is fine). Needs at
    // least one condition.
    bool removeWhere(const QString& table, const Conds& conds, QString* error);

    // The greatest value of keyColumn in text order; nullopt on an empty table
    // (check *error to tell a failure).
    std::optional<QString> greatestKey(const QString& table, const QString& keyColumn, QString* error);

    // Reads every row of a table or view (optionally only those that meet the
    // conditions) into memory, in the view's order, and finishes the statement:
    // no read stays open behind a grid. header gets the column names, rows the
    // values as text (NULL as "").
    bool readAll(const QString& tableOrView, QStringList* header, QVector<QStringList>* rows,
                 QString* error, const Conds& conds = {});

    // One SQL statement with positional (?) parameters, for maintenance and
    // tests. Rows it returns are given as text (NULL as ""), when rows is given.
    bool exec(const QString& sql, const QVariantList& binds, QString* error,
              QVector<QStringList>* rows = nullptr);

    // A read whose rows are handed to `row` one at a time as the engine gives
    // them, none kept: for reads over every round of a large file. Positional
    // (?) parameters; every value bound as exec() binds it.
    // columns, when given, gets the names of the result's columns (even with no rows).
    bool stream(const QString& sql, const QVariantList& binds, const std::function<void(const RowView&)>& row,
                QString* error, QStringList* columns = nullptr);

    // A save that touches several rows runs between these.
    bool transaction(QString* error);
    bool commit(QString* error);
    void rollback();

private:
    QSqlDatabase handle() const;
    // The engine's own handle under the driver; null when not open.
    sqlite3* engine() const;
    // One write statement through the engine; the new row's rowid, the rows changed.
    bool write(const QString& sql, const QVariantList& binds, QString* error, qint64* rowid = nullptr,
               qint64* changed = nullptr);
    void forgetStatements();
    bool isView(const QString& name);
    QList<Record> select(const QString& table, const Conds& conds, bool firstOnly, QString* error);

    QString connectionName;
    QString filePath;
    bool readOnly = false;
    // Open and not write-protected; otherwise says why nothing can be saved.
    bool writable(QString* error);
    QHash<QString, bool> viewCache;
    int lastCode = 0;   // the engine's primary result code of the last failure
    QHash<QString, sqlite3_stmt*> statements;   // prepared writes, kept while open
};

// The indexes and views that every new database file gets (the embedded
// schema.sql); the tables come from data/tables.h.
QString schemaSql();
// Its CREATE VIEW statements: the program's own definitions of the views.
QStringList viewStatements();

// Creates a new database file at path with the tables (data/tables.h), the
// indexes and views of the schema, of the program's version. Refuses when anything already exists at
// path (nothing is changed).
bool createDatabaseFile(const QString& path, QString* error);

} // namespace db
