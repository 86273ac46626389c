#include "analysis/rounds.h"

namespace analysis {

bool tallyRounds(db::Connection& conn, Tally& tally, Selection selection, QString* error)
{
    QString sql = QStringLiteral("SELECT SC_GCODE, SC_MCODE, SC_SG, SC_TG, SC_EAGLE, SC_BIRDIE, SC_PAR, "
                                 "SC_BOGEY, SC_DOUBLE, SC_TRIPLE FROM Q31_MRIREKI");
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
