#pragma once
// Files written for the user (CSV lists, PDF reports). Every one goes through
// writeUserFile: the content is written into a temporary file beside the
// target, flushed to disk and renamed into place only when all of it was
// written, so the target is either the whole new file or what it was before,
// never half a file. Errors come back as a message for the screen to show.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ui {

// `write` puts the content into the device; it returns false (with a reason
// in *why, which may stay empty) to give up, and the target stays as it was.
using ContentWriter = std::function<bool(QIODevice& out, QString* why)>;

bool writeUserFile(const QString& path, const ContentWriter& write, QString* error);
bool writeUserFile(const QString& path, const QByteArray& content, QString* error);

// A text made fit to be a file's name: the characters a file name cannot hold
// (on this system or on Windows) become "_"; an empty text becomes "GARVO32".
QString fileNameFrom(const QString& text);

// A table as CSV for Japanese Excel: UTF-8 with a byte order mark, CRLF after
// every row, a field holding a comma, a double quote or a line break enclosed
// in double quotes with its quotes doubled.
// `step`, when given, hears now and then how many rows are done out of all.
QByteArray csvBytes(const QVector<QStringList>& rows, const std::function<void(qint64, qint64)>& step = {});
bool writeCsv(const QString& path, const QVector<QStringList>& rows, QString* error,
              const std::function<void(qint64, qint64)>& step = {});
// The same for `count` rows handed over one at a time (a list too long to
// gather first): rowAt(i, &row, &why) gives row i, or false to give up.
using CsvRow = std::function<bool(int i, QStringList* row, QString* why)>;
bool writeCsv(const QString& path, int count, const CsvRow& rowAt, QString* error,
              const std::function<void(qint64, qint64)>& step = {});

} // namespace ui
