/*
 * Turns the textual pieces of a scenario line into values and back: words split off the front,
 * TEXT values with their escapes and the {cwd} placeholder, the => position in a query, and the
 * fixed text forms of result cells, rows and chart numbers that checks compare. The functions
 * share no state.
 */
#include "syntax.h"

#include <QLocale>
#include <cmath>

namespace scenario {

QString takeWord(QString& line)
{
    line = line.trimmed();
    QString word;
    // A quoted word ends at the next double quote and keeps its quotes, so "a b" c gives "a b" and
    // leaves c; with no closing quote the word is split at the first blank instead.
    if (line.startsWith(QLatin1Char('"'))) {
        const int end = line.indexOf(QLatin1Char('"'), 1);
        if (end > 0) {
            word = line.left(end + 1);
            line = line.mid(end + 1).trimmed();
            return word;
        }
    }
    int i = 0;
    while (i < line.size() && !line.at(i).isSpace())
        ++i;
    word = line.left(i);
    line = line.mid(i).trimmed();
    return word;
}

QString readText(const QString& raw, const QString& cwd)
{
    QString s = raw.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    static const QString kCwd = QStringLiteral("{cwd}");
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A backslash before anything but n or another backslash, or at the very end, is copied as
        // written.
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s.at(i + 1);
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
        }
        if (c == QLatin1Char('{') && QStringView(s).mid(i).startsWith(kCwd)) {
            out += cwd;
            i += kCwd.size() - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString writeText(const QString& text, const QString& cwd)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The working directory is matched before escaping, so backslashes inside it become {cwd}
        // rather than doubled; an empty cwd is never matched.
        if (!cwd.isEmpty() && QStringView(text).mid(i).startsWith(cwd)) {
            out += QStringLiteral("{cwd}");
            i += cwd.size() - 1;
            continue;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

int findArrow(const QString& query)
{
    QChar quote;
    for (int i = 0; i < query.size(); ++i) {
        const QChar c = query.at(i);
        // Inside a quote only the same quote character closes it, so in SELECT '=>' => x the first
        // arrow is skipped.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('=') && i + 1 < query.size() && query.at(i + 1) == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // A number column may hand back a whole amount as a real (1500.0);
        // scenarios write it as the screens show it, 1500. Other reals take
        // their shortest exact form (72.5, 0.1).
        const double d = value.toDouble();
        // 1500.0 passes and becomes 1500, while 72.5 fails the trunc test; the 1e15 bound keeps
        // the cast within qint64, and NaN or infinity fall through to the shortest form.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

QString rowsText(const QVector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(QLatin1Char('|'));
    return lines.join(QStringLiteral(" ; "));
}

QString chartNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Unlike cellText, fractions are rounded here: 88.333333 gives 88.33.
    return QString::number(value, 'f', 2);
}

bool splitTarget(const QString& word, QString& screen, QString& control)
{
    const int dot = word.indexOf(QLatin1Char('.'));
    // A dot in first or last place also fails; any later dots stay in the control, so a.b.c gives
    // a and b.c.
    if (dot <= 0 || dot == word.size() - 1)
        return false;
    screen = word.left(dot);
    control = word.mid(dot + 1);
    return true;
}

} // namespace scenario
