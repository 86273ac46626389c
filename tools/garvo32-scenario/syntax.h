#pragma once
// The small pieces of scenario syntax: words, texts with their escapes, the
// `=>` separator and the text form of result rows.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace scenario {

// The first blank-separated word of `line` (a word in double quotes may hold
// blanks); `line` keeps the rest, trimmed.
QString takeWord(QString& line);

// A TEXT as written in a scenario: surrounding blanks dropped, a pair of outer
// double quotes removed, then `\n`, `\\` and `{cwd}` replaced.
QString readText(const QString& raw, const QString& cwd);
// The way back, for failure reports: a text written so that it can be pasted
// into a scenario (line breaks as \n, the working directory as {cwd}).
QString writeText(const QString& text, const QString& cwd);

// Where `=>` separates a query from its rows: the first one outside SQL quotes
// ('...', "..."), or -1.
int findArrow(const QString& query);

// A result cell: NULL for no value, whole numbers without a fraction.
QString cellText(const QVariant& value);
// Columns joined by |, rows by " ; ".
QString rowsText(const QVector<QStringList>& rows);

// A chart's number: whole numbers without a fraction, others with two decimals.
QString chartNumber(double value);

// SCREEN.CONTROL split at the first dot; false when there is no dot.
bool splitTarget(const QString& word, QString& screen, QString& control);

} // namespace scenario
