// Times the aggregation over 100,000 stored rounds: every round ("**"/"**")
// and one member, two ways: reading every row and filtering here (what the
// aggregation screen does, since 全件数 counts every row), and reading only
// the matching rows plus a count of all rows. Makes its own database file in
// a temporary folder.
#include "analysis/tally.h"
#include "analysis/rounds.h"
#include "bench.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 100000;
constexpr int kRepeats = 7;

// 100,000 rounds of 20 members on 15 golf courses over about 25 years, every
// hole filled; one round in 50 was saved without its putts.
const char* kSeed = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_YOUBI, SC_TENKOU, SC_COMPE, SC_MCODE, SC_GCODE, SC_ROUND,
    SC_COURCE1, SC_COURCE2,
    SC_S01, SC_S02, SC_S03, SC_S04, SC_S05, SC_S06, SC_S07, SC_S08, SC_S09,
    SC_S10, SC_S11, SC_S12, SC_S13, SC_S14, SC_S15, SC_S16, SC_S17, SC_S18,
    SC_T01, SC_T02, SC_T03, SC_T04, SC_T05, SC_T06, SC_T07, SC_T08, SC_T09,
    SC_T10, SC_T11, SC_T12, SC_T13, SC_T14, SC_T15, SC_T16, SC_T17, SC_T18,
    SC_SG1, SC_SG2, SC_SG, SC_TG1, SC_TG2, SC_TG, SC_COMMENT,
    SC_PARON_CNT, SC_PARON_RITU, SC_PAT_AVE,
    SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE)
SELECT printf('%06d', i), date('2000-01-01', '+' || (i * 7919 % 9000) || ' days'), '日', '晴れ', '月例会',
    printf('%02d', i % 20 + 1), printf('%02d', i % 15 + 1), '1', 'ＯＵＴ', 'ＩＮ',
    '5', '4', '6', '3', '5', '4', '5', '4', '5', '5', '4', '6', '3', '5', '4', '5', '4', '5',
    '2', '2', '2', '1', '2', '2', '2', '2', '2', '2', '2', '2', '1', '2', '2', '2', '2', '2',
    '45', '45', CAST(70 + i % 41 AS TEXT), '17', '17',
    CASE WHEN i % 50 = 0 THEN '' ELSE CAST(25 + i % 16 AS TEXT) END, 'いい天気だった',
    '6', '33.33', '1.89',
    CAST(i % 2 AS TEXT), CAST(i % 4 AS TEXT), CAST(6 + i % 5 AS TEXT), '6', '2', '1'
  FROM n
)";

struct Timing { double wall; double cpu; };

Timing medianMs(db::Connection& conn, const QString& gcode, const QString& mcode, analysis::Selection sel,
                analysis::Tally* out)
{
    std::vector<double> times, cpu;
    for (int r = 0; r < kRepeats; ++r) {
        analysis::Tally tally(gcode, mcode);
        QElapsedTimer t;
        t.start();
        const double c0 = bench::cpuMs();
        QString error;
        // Reading only the matching rows still has to count every row of the
        // query for 全件数.
        QVector<QStringList> count;
        if (!analysis::tallyRounds(conn, tally, sel, &error)
            || (sel == analysis::Selection::Matching
                && !conn.exec(QStringLiteral("SELECT COUNT(*) FROM Q31_MRIREKI"), {}, &error, &count))) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
            std::exit(1);
        }
        times.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(bench::cpuMs() - c0);
        *out = tally;
    }
    return {bench::median(times), bench::median(cpu)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QString error;
    db::Connection conn;
    if (!bench::makeDatabase(path, {QString::fromUtf8(kSeed)}, &error) || !conn.open(path, &error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d stored rounds, median of %d runs\n", kRounds, kRepeats);

    struct Case { const char* what; QString gcode, mcode; };
    const Case cases[] = {
        {"every round (**/**)", analysis::kEveryCode, analysis::kEveryCode},
        {"one member (**/05)", analysis::kEveryCode, QStringLiteral("05")},
        {"one member on one course (05/05)", QStringLiteral("05"), QStringLiteral("05")},
    };
    for (const Case& c : cases) {
        analysis::Tally all(c.gcode, c.mcode), matching(c.gcode, c.mcode);
        const Timing everything = medianMs(conn, c.gcode, c.mcode, analysis::Selection::Everything, &all);
        const Timing selected = medianMs(conn, c.gcode, c.mcode, analysis::Selection::Matching, &matching);
        std::printf("%-34s rows read %6lld, rounds %6lld, average %.2f\n"
                    "    every row, filtered here: %7.1f ms (cpu %7.1f ms); matching rows and a count: %7.1f ms (cpu %7.1f ms)\n",
                    c.what, qint64(all.rowsRead), qint64(all.rounds), double(all.all.gross.average()),
                    everything.wall, everything.cpu, selected.wall, selected.cpu);
    }
    return 0;
}
