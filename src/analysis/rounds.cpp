#include "analysis/rounds.h"
#include "data/tables.h"

namespace analysis {

bool tallyRounds(db::Connection& conn, Tally& tally, Selection selection, QString* error)
{
    // The codes, the gross, the putts and the hole counts, in the order of RoundRow.
    const QStringList columns = QStringList{QStringLiteral("SC_GCODE"), QStringLiteral("SC_MCODE"),
                                            QStringLiteral("SC_SG"), QStringLiteral("SC_TG")}
                                + db::holeCountColumns();
    QString sql = QStringLiteral("SELECT %1 FROM Q31_MRIREKI").arg(columns.join(QStringLiteral(", ")));
    QVariantList binds;
    if (selection == Selection::Matching) {
        QStringList where;
        if (tally.golfCode() != kEveryCode) {
            where << QStringLiteral("SC_GCODE = ?");
            binds << tally.golfCode();
        }
        if (tally.memberCode() != kEveryCode) {
            where << QStringLiteral("SC_MCODE = ?");
            binds << tally.memberCode();
        }
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    QVector<QStringList> rows;
    if (!conn.exec(sql, binds, error, &rows))
        return false;
    RoundRow r;
    for (const QStringList& row : rows) {
        r.gcode = row.at(0);
        r.mcode = row.at(1);
        r.gross = row.at(2);
        r.putts = row.at(3);
        for (int k = 0; k < HoleKinds; ++k)
            r.holes[k] = row.at(4 + k);
        tally.add(r);
    }
    return true;
}

} // namespace analysis
