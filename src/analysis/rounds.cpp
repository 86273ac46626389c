#include "analysis/rounds.h"
#include "common/numeric.h"
#include "data/tables.h"

#include <limits>

namespace analysis {

namespace {

// The whole-number value of a stored text, by the numeric rule. Most stored
// values are a few plain digits and are read here directly, with the same
// result; anything else goes through the rule itself.
std::optional<qint16> wholeNumber(const db::RowView& row, int column)
{
    const db::RowView::Kind kind = row.kind(column);
    if (kind == db::RowView::Null)
        return std::nullopt;
    if (kind == db::RowView::Text || kind == db::RowView::Integer) {
        const QByteArrayView b = row.bytes(column);
        if (!b.isEmpty() && b.size() <= 5) {
            int value = 0;
            bool digits = true;
            for (char c : b) {
                if (c < '0' || c > '9') {
                    digits = false;
                    break;
                }
                value = value * 10 + (c - '0');
            }
            if (digits)
                return value <= std::numeric_limits<qint16>::max() ? std::optional<qint16>(qint16(value))
                                                                    : std::nullopt;
        }
    }
    return num::toInt16(row.text(column));
}

} // namespace

bool tallyRounds(db::Connection& conn, const QString& gcode, const QString& mcode, Tally& tally, QString* error)
{
    // The place in the newest-first order of Q31_MRIREKI (its calendar day,
    // its management number), the gross, the putts and the hole counts. The
    // rounds are read from the table in the engine's cheapest order; the
    // tally keeps the newest five itself.
    const QStringList columns =
        QStringList{QStringLiteral("substr(SC_DATE, 1, 4) || substr(SC_DATE, 6, 2) || substr(SC_DATE, 9, 2)"),
                    QStringLiteral("SC_SEQ"), QStringLiteral("SC_SG"), QStringLiteral("SC_TG")}
        + db::holeCountColumns();
    QString sql = QStringLiteral("SELECT %1 FROM T31_SCORE").arg(columns.join(QStringLiteral(", ")));
    QStringList where;
    QVariantList binds;
    if (gcode != kEveryCode) {
        where << QStringLiteral("SC_GCODE = ?");
        binds << gcode;
    }
    if (mcode != kEveryCode) {
        where << QStringLiteral("SC_MCODE = ?");
        binds << mcode;
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    return conn.stream(sql, binds, [&tally](const db::RowView& row) {
        Place place;
        place.hasDay = row.kind(0) != db::RowView::Null;
        place.day = row.bytes(0);
        switch (row.kind(1)) {
        case db::RowView::Integer:
        case db::RowView::Real:
            place.numberIsText = false;
            place.number = row.real(1);
            break;
        case db::RowView::Null:
            place.numberIsText = false;
            place.number = -std::numeric_limits<double>::infinity();
            break;
        default:
            place.seq = row.bytes(1);
        }
        RoundValues values;
        values.gross = wholeNumber(row, 2);
        if (!values.gross)
            return;
        values.putts = wholeNumber(row, 3);
        for (int k = 0; k < HoleKinds; ++k)
            values.holes[k] = wholeNumber(row, 4 + k).value_or(0);
        tally.add(place, values);
    }, error);
}

std::optional<qint64> countRounds(db::Connection& conn, QString* error)
{
    qint64 count = 0;
    if (!conn.stream(QStringLiteral("SELECT COUNT(*) FROM T31_SCORE"), {},
                     [&count](const db::RowView& row) { count = row.text(0).toLongLong(); }, error))
        return std::nullopt;
    return count;
}

} // namespace analysis
