/*
 * Handles the database side of the results screen: the day's competition names, the first card's
 * venue and pars, every card of a competition with its member and course pars, the settings kept
 * per competition, and the registration of results as competition records. A competition is
 * matched by the calendar day of its stored date and by its exact name. The reading functions
 * return nullopt when a query fails, with the cause left in error. registerResults writes every
 * row inside one transaction and rolls back on any failure.
 */
#include "compe/resultstore.h"

#include "common/screens/fields.h"
#include "common/seqrule.h"
#include "common/tenths.h"
#include "data/calendar.h"
#include "data/tables.h"

namespace compe {

namespace {

const QString kCards = QStringLiteral("T31_SCORE");
const QString kSettings = QStringLiteral("T42_CPSETTEI");

// The cards of one competition: " WHERE ..." with the day and the name bound in that order.
QString competitionWhere()
{
    // The two placeholders are bound day first, then name, in every caller; the stored date is
    // compared by its calendar day, as the typed date is through db::calendarDay.
    return QStringLiteral(" WHERE %1 = ? AND S.SC_COMPE = ?").arg(db::calendarDaySql(QStringLiteral("S.SC_DATE")));
}

// The pars of holes 1 to 18: the first course's nine, then the second's.
QString parColumns()
{
    // Gives C1.CS_P1 to C1.CS_P9, then C2.CS_P1 to C2.CS_P9: 18 columns in hole order, which
    // firstCard and competitionCards read by position.
    QStringList columns;
    for (const char* course : {"C1", "C2"})
        for (int hole = 1; hole <= 9; ++hole)
            columns << QStringLiteral("%1.CS_P%2").arg(QLatin1String(course)).arg(hole);
    return columns.join(QStringLiteral(", "));
}

// Left joins keep a card whose course row is missing, so the query still returns that card rather
// than dropping it.
const QString kCourseJoins = QStringLiteral(
    " LEFT JOIN T22_COURCE C1 ON C1.CS_GCODE = S.SC_GCODE AND C1.CS_COURCE = S.SC_COURCE1"
    " LEFT JOIN T22_COURCE C2 ON C2.CS_GCODE = S.SC_GCODE AND C2.CS_COURCE = S.SC_COURCE2");

QString holeNumbers(const std::array<bool, kHoles>& hidden)
{
    // Holes as numbers from 1, joined by commas: holes 1 and 5 hidden give "1,5", and no hole
    // gives an empty text.
    QStringList holes;
    for (int i = 0; i < kHoles; ++i)
        if (hidden[i])
            holes << QString::number(i + 1);
    return holes.join(QLatin1Char(','));
}

std::array<bool, kHoles> hiddenOf(const QString& numbers)
{
    std::array<bool, kHoles> hidden{};
    // Reads the text holeNumbers writes; empty pieces, non-numbers and numbers outside 1 to 18 are
    // skipped, so " 3,x,,20" marks hole 3 only.
    for (const QString& n : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int hole = n.trimmed().toInt(&ok);
        if (ok && hole >= 1 && hole <= kHoles)
            hidden[hole - 1] = true;
    }
    return hidden;
}

} // namespace

std::optional<QStringList> competitionNames(db::Connection& conn, const QString& date, QString* error)
{
    QVector<QStringList> rows;
    // Blank names are left out; the names come in the order of each competition's lowest card
    // number, and equal numbers are ordered by name.
    const QString sql = QStringLiteral("SELECT SC_COMPE FROM T31_SCORE WHERE %1 = ? AND trim(SC_COMPE) <> ''"
                                       " GROUP BY SC_COMPE ORDER BY min(SC_SEQ), SC_COMPE")
                            .arg(db::calendarDaySql(QStringLiteral("SC_DATE")));
    if (!conn.exec(sql, {db::calendarDay(date)}, error, &rows))
        return std::nullopt;
    QStringList names;
    for (const QStringList& r : rows)
        names << r.value(0);
    return names;
}

std::optional<FirstCard> firstCard(db::Connection& conn, const QString& date, const QString& name, QString* error)
{
    QVector<QStringList> rows;
    const QString sql = QStringLiteral("SELECT G.GF_CODE, G.GF_NAME, %1 FROM T31_SCORE S"
                                       " LEFT JOIN T21_GOLF G ON G.GF_CODE = S.SC_GCODE%2%3"
                                       " ORDER BY S.SC_SEQ LIMIT 1")
                            .arg(parColumns(), kCourseJoins, competitionWhere());
    // A competition with no card also gives nullopt, and showCompetition then leaves the venue and
    // pars blank.
    if (!conn.exec(sql, {db::calendarDay(date), name}, error, &rows) || rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.first();
    FirstCard card;
    // venueKnown rests on the course code and not the name, so a course found with a blank name
    // still counts as known.
    card.venueKnown = !r.value(0).isEmpty();
    card.venue = r.value(1);
    for (int i = 0; i < kHoles; ++i)
        card.pars[i] = r.value(2 + i);
    return card;
}

std::optional<QList<Card>> competitionCards(db::Connection& conn, const QString& date, const QString& name,
                                            QHash<QString, QString>* venues, QString* error)
{
    QStringList strokes;
    for (int hole = 1; hole <= kHoles; ++hole)
        strokes << QStringLiteral("S.SC_S%1").arg(hole, 2, 10, QLatin1Char('0'));
    QVector<QStringList> rows;
    // Column positions: 0 to 8 the card and member fields with SC_GCODE at 8, 9 to 26 the strokes,
    // 27 to 44 the pars. The loop reads by these offsets, and ORDER BY S.SC_SEQ gives the
    // card-number order that calculate relies on.
    const QString sql = QStringLiteral("SELECT S.SC_SEQ, S.SC_MCODE, M.MB_NAME, M.MB_HDCP, S.SC_ROUND, S.SC_SG1,"
                                       " S.SC_SG2, S.SC_KIN2, S.SC_GCODE, %1, %2 FROM T31_SCORE S"
                                       " LEFT JOIN T11_MEMBER M ON M.MB_CODE = S.SC_MCODE%3%4 ORDER BY S.SC_SEQ")
                            .arg(strokes.join(QStringLiteral(", ")), parColumns(), kCourseJoins, competitionWhere());
    if (!conn.exec(sql, {db::calendarDay(date), name}, error, &rows))
        return std::nullopt;
    QList<Card> cards;
    for (const QStringList& r : rows) {
        Card c;
        c.seq = r.value(0);
        c.memberCode = r.value(1);
        c.memberName = r.value(2);
        c.memberHdcp = r.value(3);
        c.round = r.value(4);
        c.out = r.value(5);
        c.in = r.value(6);
        c.fee = r.value(7);
        for (int i = 0; i < kHoles; ++i) {
            c.strokes[i] = r.value(9 + i);
            c.pars[i] = r.value(9 + kHoles + i);
        }
        // Maps each card number to its SC_GCODE, which recordFields writes as the record's
        // txtGCODE; a null pointer skips this.
        if (venues)
            venues->insert(c.seq, r.value(8));
        cards << c;
    }
    return cards;
}

std::optional<StoredSettings> loadSettings(db::Connection& conn, const QString& date, const QString& name,
                                           QString* error)
{
    // The key is the calendar day, the same form saveSettings writes, so the kept row is found
    // whatever form the date was typed in.
    const auto rec = conn.findFirst(kSettings, {{QStringLiteral("ST_DATE"), db::calendarDay(date)},
                                                {QStringLiteral("ST_COMPE"), name}},
                                    error);
    // No row gives nullopt just as a failed lookup does; showCompetition falls back to the
    // defaults only when error stays empty.
    if (!rec)
        return std::nullopt;
    StoredSettings s;
    s.method = rec->text(QStringLiteral("ST_HOUSHIKI"));
    s.hidden = hiddenOf(rec->text(QStringLiteral("ST_KAKUSHI")));
    // Any nonzero ST_DOUBLE counts as checked.
    s.doubleParCut = rec->value(QStringLiteral("ST_DOUBLE")).toLongLong() != 0;
    s.limit = rec->text(QStringLiteral("ST_JOUGEN"));
    return s;
}

bool saveSettings(db::Connection& conn, const QString& date, const QString& name, const StoredSettings& settings,
                  QString* error)
{
    // An upsert on (ST_DATE, ST_COMPE): the first calculation inserts the row and later ones
    // overwrite its four settings, which needs a unique key over those two columns.
    return conn.exec(QStringLiteral("INSERT INTO T42_CPSETTEI (ST_DATE, ST_COMPE, ST_HOUSHIKI, ST_KAKUSHI, ST_DOUBLE,"
                                    " ST_JOUGEN) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (ST_DATE, ST_COMPE) DO UPDATE"
                                    " SET ST_HOUSHIKI = excluded.ST_HOUSHIKI, ST_KAKUSHI = excluded.ST_KAKUSHI,"
                                    " ST_DOUBLE = excluded.ST_DOUBLE, ST_JOUGEN = excluded.ST_JOUGEN"),
                     {db::calendarDay(date), name, settings.method, holeNumbers(settings.hidden),
                      settings.doubleParCut ? 1 : 0, settings.limit},
                     error);
}

namespace {

// The fields of the competition screen as they would show one player's record.
QHash<QString, QString> recordFields(const Registration& reg, const ResultRow& row)
{
    QHash<QString, QString> f;
    f.insert(QStringLiteral("txtDATE"), reg.date);
    f.insert(QStringLiteral("txtYOUBI"), reg.weekday);
    f.insert(QStringLiteral("txtCOMPE"), reg.name);
    f.insert(QStringLiteral("txtMCODE"), row.memberCode);
    // The card's SC_GCODE, found by the row's card number; a number missing from venues gives an
    // empty code.
    f.insert(QStringLiteral("txtGCODE"), reg.venues.value(row.seq));
    f.insert(QStringLiteral("txtOUT"), QString::number(row.out));
    f.insert(QStringLiteral("txtIN"), QString::number(row.in));
    f.insert(QStringLiteral("txtGROSS"), QString::number(row.gross));
    f.insert(QStringLiteral("txtHDCP"), num::formatTenths(row.hcTenths));
    f.insert(QStringLiteral("txtNET"), num::formatTenths(row.netTenths));
    f.insert(QStringLiteral("txtJUN"), QString::number(row.rank));
    // The number of ranked rows, the same in every record of the registration.
    f.insert(QStringLiteral("txtSANKA"), QString::number(reg.rows.size()));
    // The card's fee; the competition screen makes a fee that is no number 0.
    f.insert(QStringLiteral("txtHIYOU"), row.fee);
    // The first three rows in ranking order, whatever their ranks; with fewer than three rows only
    // those places are filled.
    for (int place = 0; place < 3 && place < reg.rows.size(); ++place) {
        const ResultRow& top = reg.rows[place];
        f.insert(ui::indexed(QStringLiteral("txtNAME"), place), top.name);
        f.insert(ui::indexed(QStringLiteral("txtGR"), place), QString::number(top.gross));
        f.insert(ui::indexed(QStringLiteral("txtHC"), place), num::formatTenths(top.hcTenths));
        f.insert(ui::indexed(QStringLiteral("txtNT"), place), num::formatTenths(top.netTenths));
    }
    return f;
}

} // namespace

bool registerResults(db::Connection& conn, const Registration& reg, QString* error)
{
    const db::Table& table = db::competitionTable();
    const QString key = QStringLiteral("CP_SEQ");
    // The member's existing record for this competition and day, the lowest CP_SEQ when there are
    // several; looked up again for each row inside the transaction.
    const QString findSql = QStringLiteral("SELECT rowid, CP_SEQ FROM T41_COMPE WHERE CP_MCODE = ? AND CP_COMPE = ? AND %1 = ?"
                                           " ORDER BY CP_SEQ LIMIT 1")
                                .arg(db::calendarDaySql(QStringLiteral("CP_DATE")));
    QString failure;
    bool ok = conn.transaction(&failure);
    std::optional<QString> greatest;
    if (ok) {
        // The greatest CP_SEQ is read once; success is judged by failure alone, so having no key
        // at all still goes on.
        greatest = conn.greatestKey(table.name, key, &failure);
        ok = failure.isEmpty();
    }
    for (int i = 0; ok && i < reg.rows.size(); ++i) {
        const ResultRow& row = reg.rows[i];
        const QHash<QString, QString> fields = recordFields(reg, row);
        // values holds no CP_SEQ at this point: an update passes the found key separately, and an
        // insert gets the next number prepended.
        db::Values values = regist::writeFieldTexts(fields, table, QStringLiteral("txtSEQ"));
        QVector<QStringList> found;
        ok = conn.exec(findSql, {row.memberCode, reg.name, db::calendarDay(reg.date)}, &failure, &found);
        if (!ok)
            break;
        if (!found.isEmpty()) {
            // Rewritten as the competition screen rewrites a record, but for its remark.
            values.removeIf([](const auto& v) { return v.first == QLatin1String("CP_COMMENT"); });
            const qint64 rowid = found.first().value(0).toLongLong();
            ok = conn.update(table.name, rowid, {{key, found.first().value(1)}}, values, &failure);
            continue;
        }
        // The next free number by the "9999" rule; past the last one there is none.
        const SeqResult next = applySeqRule(QString::fromLatin1(kNextNumberRequest), greatest);
        // A number that does not come after the greatest key, compared as text, ends the whole
        // registration just as an exhausted rule does, so no record is given a number already
        // used.
        if (next.exhausted || !next.lookUp || (greatest && next.text <= *greatest)) {
            failure = kNumbersUsedUp;
            ok = false;
            break;
        }
        // The new number becomes the greatest, so the next new record in this pass gets the one
        // after it.
        greatest = next.text;
        values.prepend({key, next.text});
        ok = conn.insert(table.name, values, &failure);
    }
    // Commit is tried only when every step succeeded; any failure, including a failed start of the
    // transaction, rolls back all rows.
    ok = ok && conn.commit(&failure);
    if (!ok) {
        conn.rollback();
        // kNumbersUsedUp is told on its own; every other failure gets the general message put in
        // front of it.
        if (error)
            *error = failure == kNumbersUsedUp ? failure
                                               : QStringLiteral("コンペ情報に登録できませんでした。\n") + failure;
    }
    return ok;
}

} // namespace compe
