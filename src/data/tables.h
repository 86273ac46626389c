#pragma once

// The tables of the database file, each defined once: its columns in the
// table's order, with what the file holds (the CREATE TABLE statements are made
// from them) and the field of the table's registration screen that shows each
// column and how (the screens' clear, load and write steps follow them).
// Indexes and views (the saved queries) are in schema.sql.

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

enum class Affinity { Text, Integer };

// How a registration screen shows a column in its field and writes it back.
enum class Binding {
    None,          // no field on the table's screen, or the screen sees to it itself
    Text,          // the field's text as it is, both ways
    Amount,        // shown with thousands separators ("###,##0"); stored as the
                   // number the text shows, 0 when it shows none
    WholeAmount,   // the same, stored rounded to a whole number
    Check,         // a check box: stored 1 when checked, 0 when not
    WholeOrNull,   // a whole number, or no value for an empty text
    NoValue,       // written as no value by every save; shown nowhere
};

struct Column {
    QString name;
    Affinity affinity = Affinity::Text;
    QString field;                      // the control of the table's screen
    Binding binding = Binding::None;
    bool notNull = false;
    bool defaultZero = false;           // DEFAULT 0
};

struct Table {
    QString name;
    QList<Column> columns;              // in the table's order
    QString primaryKey;                 // one column, or none
    QStringList unique;                 // columns that are unique together

    QStringList columnNames() const;
    // The statement that makes the table in a new file.
    QString createStatement() const;
};

const Table& controlTable();       // T01_CONTROL
const Table& memberTable();        // T11_MEMBER
const Table& golfTable();          // T21_GOLF
const Table& courseTable();        // T22_COURCE
const Table& scoreTable();         // T31_SCORE
const Table& competitionTable();   // T41_COMPE
const Table& ratingTable();        // T23_RATING
const Table& competitionSettingsTable();   // T42_CPSETTEI
const Table& settingsTable();      // T02_SETTEI

// Every table, in the order a new file makes them.
QList<const Table*> allTables();

// The columns of a score card's statistics that the tally adds up, in the
// order eagle, birdie, par, bogey, double bogey, triple bogey.
QStringList holeCountColumns();

} // namespace db
