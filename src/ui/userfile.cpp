/*
 * Writes files for the user so that the target is replaced only after all new content is written,
 * and builds CSV for them. Both writeUserFile overloads go through one QSaveFile path: open, let
 * the caller's writer fill the device, then commit. Any failure becomes one message that names the
 * path. CSV comes in two forms. csvBytes assembles the whole table in memory before anything is
 * opened. The row-callback writeCsv pulls rows one at a time and writes them out in chunks.
 */
#include "ui/userfile.h"

#include <QDir>
#include <QSaveFile>

namespace ui {

namespace {

QString failure(const QString& path, const QString& why)
{
    // The path is shown with native separators, and the reason goes on its own line only when one
    // is known; a writer that gives up without a reason yields the first part alone.
    QString text = QStringLiteral("ファイルを保存できませんでした。\n%1").arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

} // namespace

bool writeUserFile(const QString& path, const ContentWriter& write, QString* error)
{
    QSaveFile file(path);
    // Never write in place: without its temporary file there is no saving.
    file.setDirectWriteFallback(false);
    QString why;
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
    } else if (!write(file, &why)) {
        // cancelWriting drops the temporary file, so commit never runs and the target keeps its
        // old content; `why` keeps whatever the writer put there.
        file.cancelWriting();
    } else if (file.error() != QFileDevice::NoError || !file.commit()) {
        why = file.errorString();
    } else {
        return true;
    }
    if (error)
        *error = failure(path, why);
    return false;
}

bool writeUserFile(const QString& path, const QByteArray& content, QString* error)
{
    return writeUserFile(path, [&](QIODevice& out, QString* why) {
        if (out.write(content) == content.size())
            return true;
        *why = out.errorString();
        return false;
    }, error);
}

QString fileNameFrom(const QString& text)
{
    // Trimming comes first, so a text of only spaces ends empty and takes the default name.
    QString name = text.trimmed();
    static const QString kNotInNames = QStringLiteral("\\/:*?\"<>|");
    // Each forbidden or control character becomes one underscore, so the length is kept: "a/b:c"
    // becomes "a_b_c".
    for (QChar& c : name)
        if (kNotInNames.contains(c) || c < QChar(0x20))
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("GARVO32") : name;
}

namespace {

// One row of CSV with its CRLF.
QByteArray csvLine(const QStringList& row)
{
    QStringList fields;
    for (const QString& cell : row) {
        // A cell is quoted only when it holds a comma, quote, CR or LF: `say "hi"` becomes `"say
        // ""hi"""`, while `abc` is written bare.
        if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
            || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
            QString quoted = cell;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            fields << QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            fields << cell;
        }
    }
    return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

const char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

QByteArray csvBytes(const QVector<QStringList>& rows, const std::function<void(qint64, qint64)>& step)
{
    QByteArray out(kByteOrderMark);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Progress is reported at rows 0, 1000, 2000 and so on: 2500 rows give step(0,2500),
        // step(1000,2500), step(2000,2500). Zero rows give no call and a byte order mark alone.
        if (step && i % 1000 == 0)
            step(i, rows.size());
        out += csvLine(rows[i]);
    }
    return out;
}

bool writeCsv(const QString& path, const QVector<QStringList>& rows, QString* error,
              const std::function<void(qint64, qint64)>& step)
{
    // The whole CSV is built before the file is opened, so a table that fails to build never
    // touches the target.
    return writeUserFile(path, csvBytes(rows, step), error);
}

bool writeCsv(const QString& path, int count, const CsvRow& rowAt, QString* error,
              const std::function<void(qint64, qint64)>& step)
{
    return writeUserFile(path, [&](QIODevice& out, QString* why) {
        QByteArray chunk(kByteOrderMark);
        // The loop runs once past the last row; that pass only flushes what is left. With count 0
        // it writes the byte order mark alone.
        for (int i = 0; i <= count; ++i) {
            if (i < count) {
                if (step && i % 1000 == 0)
                    step(i, count);
                QStringList row;
                // A row that cannot be produced stops the write; writeUserFile then cancels, and
                // the target stays as it was.
                if (!rowAt(i, &row, why))
                    return false;
                chunk += csvLine(row);
            }
            // Written in pieces of some 64 KB: a long list is never held whole.
            if ((i == count || chunk.size() >= 65536) && !chunk.isEmpty()) {
                if (out.write(chunk) != chunk.size()) {
                    *why = out.errorString();
                    return false;
                }
                chunk.clear();
            }
        }
        return true;
    }, error);
}

} // namespace ui
