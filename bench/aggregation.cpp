// Times the aggregation at 10,000, 100,000 and 1,000,000 stored rounds, every
// round ("**"/"**") and one member's ("**"/"05"): what the aggregation screen
// does (the count of every round, then the tally of the rounds of the codes)
// against a floor measured on the same file in the same run: one SQL
// statement giving the same figures, run through the SQLite C API.
//
// Usage: bench_aggregation [FOLDER] [SIZE...]
// The database files are made in FOLDER (kept, and reused by the next run
// when they are there) or in a temporary folder.
#include "analysis/rounds.h"
#include "analysis/tally.h"
#include "bench.h"
#include "common/numeric.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Rounds of 20 members on 15 golf courses over about 25 years, every hole
// filled; one round in 50 was saved without its putts, one in 7 has its date
// written with "/".
QString seed(int rounds)
{
    // Builds one INSERT driven by a recursive CTE from i = 1 to rounds, with every value worked
    // out from i. For example, i = 4 gives member "05" (4 % 20 + 1), course "05", gross 74 (70 + 4
    // % 41) and putts 29 (25 + 4 % 16). i = 50 leaves the putts empty, and i = 7 gets its date
    // written with "/". The day offset i * 7919 % 9000 spreads the dates over 9,000 days from
    // 2000-01-01, out of key order.
    return QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_YOUBI, SC_TENKOU, SC_COMPE, SC_MCODE, SC_GCODE, SC_ROUND,
    SC_COURCE1, SC_COURCE2,
    SC_S01, SC_S02, SC_S03, SC_S04, SC_S05, SC_S06, SC_S07, SC_S08, SC_S09,
    SC_S10, SC_S11, SC_S12, SC_S13, SC_S14, SC_S15, SC_S16, SC_S17, SC_S18,
    SC_T01, SC_T02, SC_T03, SC_T04, SC_T05, SC_T06, SC_T07, SC_T08, SC_T09,
    SC_T10, SC_T11, SC_T12, SC_T13, SC_T14, SC_T15, SC_T16, SC_T17, SC_T18,
    SC_SG1, SC_SG2, SC_SG, SC_TG1, SC_TG2, SC_TG, SC_COMMENT,
    SC_PARON_CNT, SC_PARON_RITU, SC_PAT_AVE,
    SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE)
SELECT printf('%07d', i),
    CASE WHEN i % 7 = 0 THEN replace(date('2000-01-01', '+' || (i * 7919 % 9000) || ' days'), '-', '/')
         ELSE date('2000-01-01', '+' || (i * 7919 % 9000) || ' days') END,
    '日', '晴れ', '月例会',
    printf('%02d', i % 20 + 1), printf('%02d', i % 15 + 1), '1', 'ＯＵＴ', 'ＩＮ',
    '5', '4', '6', '3', '5', '4', '5', '4', '5', '5', '4', '6', '3', '5', '4', '5', '4', '5',
    '2', '2', '2', '1', '2', '2', '2', '2', '2', '2', '2', '2', '1', '2', '2', '2', '2', '2',
    '45', '45', CAST(70 + i % 41 AS TEXT), '17', '17',
    CASE WHEN i % 50 = 0 THEN '' ELSE CAST(25 + i % 16 AS TEXT) END, 'いい天気だった',
    '6', '33.33', '1.89',
    CAST(i % 2 AS TEXT), CAST(i % 4 AS TEXT), CAST(6 + i % 5 AS TEXT), '6', '2', '1'
  FROM n
)").arg(rounds);
}

// The same figures in one statement: the numeric rule as the data of this
// benchmark needs it (plain digits), the latest five by the calendar-day
// order of the saved query.
const char* kFloorSql = R"(
WITH r AS (
  SELECT CAST(SC_SG AS INTEGER) AS g, CAST(SC_TG AS INTEGER) AS t,
         CAST(SC_EAGLE AS INTEGER) AS e, CAST(SC_BIRDIE AS INTEGER) AS b, CAST(SC_PAR AS INTEGER) AS p,
         CAST(SC_BOGEY AS INTEGER) AS bo, CAST(SC_DOUBLE AS INTEGER) AS d, CAST(SC_TRIPLE AS INTEGER) AS tr,
         row_number() OVER (ORDER BY substr(SC_DATE, 1, 4) || substr(SC_DATE, 6, 2) || substr(SC_DATE, 9, 2) DESC,
                                     SC_SEQ DESC) AS n
    FROM T31_SCORE
   WHERE SC_SG GLOB '[0-9]*' AND NOT SC_SG GLOB '*[^0-9]*'
     AND SC_TG GLOB '[0-9]*' AND NOT SC_TG GLOB '*[^0-9]*' %1)
SELECT (SELECT COUNT(*) FROM T31_SCORE), COUNT(*),
       AVG(g), MIN(g), MAX(g), AVG(t), MIN(t), MAX(t), SUM(e), SUM(b), SUM(p), SUM(bo), SUM(d), SUM(tr),
       AVG(g) FILTER (WHERE n <= 5), MIN(g) FILTER (WHERE n <= 5), MAX(g) FILTER (WHERE n <= 5),
       AVG(t) FILTER (WHERE n <= 5), MIN(t) FILTER (WHERE n <= 5), MAX(t) FILTER (WHERE n <= 5),
       SUM(e) FILTER (WHERE n <= 5), SUM(b) FILTER (WHERE n <= 5), SUM(p) FILTER (WHERE n <= 5),
       SUM(bo) FILTER (WHERE n <= 5), SUM(d) FILTER (WHERE n <= 5), SUM(tr) FILTER (WHERE n <= 5)
  FROM r
)";

// The figures as the screen shows them, in the order of the floor's columns.
QStringList shownFigures(qint64 total, const analysis::Tally& t)
{
    // Starts with the stored count and the counted rounds, then gives the whole block before the
    // latest five, matching the floor's columns 2–13 and 14–25. Each block gives the average,
    // least and most of gross and of putts, then its hole counts.
    QStringList out{QString::number(total), QString::number(t.rounds)};
    for (const analysis::Block& b : {t.all, t.latest()}) {
        out << num::format2(b.gross.average()) << QString::number(b.gross.least) << QString::number(b.gross.most)
            << num::format2(b.putts.average()) << QString::number(b.putts.least) << QString::number(b.putts.most);
        for (qint64 h : b.holes)
            out << QString::number(h);
    }
    return out;
}

QStringList floorFigures(sqlite3* db, const QString& mcode)
{
    // %1 becomes either the member filter or nothing, so the placeholder that the bind fills
    // exists only when a member code is given; an empty code tallies every member.
    const QByteArray sql = QString::fromUtf8(kFloorSql)
                               .arg(mcode.isEmpty() ? QString() : QStringLiteral("AND SC_MCODE = ?"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    // A statement that does not prepare ends the process, since no floor figures could be
    // compared.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    const QByteArray code = mcode.toUtf8();
    if (!mcode.isEmpty())
        sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    QStringList out;
    // The aggregate query yields one row. If the step gives none, the list stays empty, never
    // equals the program's figures, and the line is marked as differing.
    if (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Columns 2, 5, 14 and 17 are the four AVG columns; they are narrowed to float before
            // num::format2, and every other column is read as a whole number. Where the filter
            // leaves no rows, SQLite gives NULL, which these reads turn into 0.
            const bool average = c == 2 || c == 5 || c == 14 || c == 17;
            out << (average ? num::format2(float(sqlite3_column_double(st, c)))
                            : QString::number(sqlite3_column_int64(st, c)));
        }
    }
    sqlite3_finalize(st);
    return out;
}

// Timings of the runs kept after the warm-up. line reports them as, for example, "12.3 ms
// (11.9–14.0)": %1 is the median, %4 the unit right after it, then %2 the least and %3 the most.
struct Runs {
    std::vector<double> ms;
    // "median (min–max)"
    QString line(const QString& unit, int decimals = 1) const
    {
        const auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
        return QStringLiteral("%1%4 (%2–%3)")
            .arg(bench::median(ms), 0, 'f', decimals).arg(*lo, 0, 'f', decimals).arg(*hi, 0, 'f', decimals).arg(unit);
    }
};

// An existing file at path is used as it is, with no check of its row count, so a kept folder
// skips the slow seeding; the size in the file name keeps each size apart.
bool prepare(const QString& path, int rounds)
{
    if (QFileInfo::exists(path))
        return true;
    std::printf("making %d rounds in %s ...\n", rounds, qPrintable(path));
    std::fflush(stdout);
    QString error;
    if (!bench::makeDatabase(path, {seed(rounds)}, &error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    QStringList args = app.arguments().mid(1);
    // The first argument is the folder unless it begins with a digit. "bench_aggregation out 5000"
    // uses out and 5000 rounds, while "bench_aggregation 5000" uses the temporary folder; with no
    // sizes given, the three defaults run.
    const QString folder = !args.isEmpty() && !args.first().front().isDigit() ? args.takeFirst() : tmp.path();
    QDir().mkpath(folder);
    std::vector<int> sizes;
    for (const QString& a : args)
        sizes.push_back(a.toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};

    std::printf("aggregation: the screen's count and tally against one SQL statement through the C API\n"
                "median (min–max) of repeated runs, the two run in turn; the ratio is the program's time over\n"
                "the floor's in each turn\n");
    for (int size : sizes) {
        const QString path = QDir(folder).filePath(QStringLiteral("aggregation-%1.MDB").arg(size));
        if (!prepare(path, size))
            return 1;
        QString error;
        db::Connection conn;
        sqlite3* floorDb = nullptr;
        // Two connections to the same file: the program's own for the screen's code, and a
        // read-only C API handle for the floor, both opened before any timing starts.
        if (!conn.open(path, &error)
            || sqlite3_open_v2(path.toUtf8().constData(), &floorDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
            return 1;
        }
        // Larger files get fewer timed runs, 5, 9 or 21, each set after one untimed warm-up turn.
        // The odd count makes bench::median pick the true middle run.
        const int repeats = size >= 1000000 ? 5 : size >= 100000 ? 9 : 21;
        struct Case { const char* what; QString mcode; };
        // An empty member code stands for every member; in that case the program is given
        // kEveryCode for the member, and it always gets kEveryCode for the golf course.
        for (const Case& c : {Case{"every round (**/**)", QString()}, Case{"one member (**/05)", QStringLiteral("05")}}) {
            Runs program, floor, ratio;
            QStringList mine, theirs;
            // r runs from 0 to repeats inclusive, so there are repeats + 1 turns, of which the
            // first is dropped.
            for (int r = 0; r <= repeats; ++r) {
                QElapsedTimer t;
                t.start();
                analysis::Tally tally;
                // The program's time covers the count and the tally as the screen runs them, one
                // after the other, but not turning the result into figures.
                const auto total = analysis::countRounds(conn, &error);
                if (!total || !analysis::tallyRounds(conn, analysis::kEveryCode,
                                                     c.mcode.isEmpty() ? analysis::kEveryCode : c.mcode, tally, &error)) {
                    std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
                    return 1;
                }
                const double p = t.nsecsElapsed() / 1e6;
                mine = shownFigures(*total, tally);
                t.start();
                // The floor's time includes preparing, binding, stepping and formatting its
                // columns on every turn.
                theirs = floorFigures(floorDb, c.mcode);
                const double f = t.nsecsElapsed() / 1e6;
                if (r > 0) {   // the first of each is a warm-up
                    program.ms.push_back(p);
                    floor.ms.push_back(f);
                    // The ratio is taken per turn, so its median and range come from pairs timed
                    // back to back, not from the two medians.
                    ratio.ms.push_back(p / f);
                }
            }
            std::printf("%8d rounds, %-20s program %s, floor %s, ratio %s%s\n", size, c.what,
                        qPrintable(program.line(QStringLiteral(" ms"))), qPrintable(floor.line(QStringLiteral(" ms"))),
                        qPrintable(ratio.line(QString(), 2)),
                        mine == theirs ? "" : "  FIGURES DIFFER");
            // Both lists come from the last turn; printed one above the other, a differing figure
            // can be found by its place.
            if (mine != theirs)
                std::printf("    program: %s\n    floor:   %s\n", qPrintable(mine.join(u' ')), qPrintable(theirs.join(u' ')));
            std::fflush(stdout);
        }
        sqlite3_close(floorDb);
    }
    return 0;
}
