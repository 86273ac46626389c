// Times the opening of the score list over 100,000 score cards: reading the
// saved query Q31_SITIRAN into the grid exactly as the list does when it
// opens. Makes its own database file in a temporary folder.
#include "common/screens/listscreen.h"
#include "bench.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kCards = 100000;
constexpr int kRepeats = 7;

// 20 members and 15 golf courses; one card in 40 names a member that is not
// registered (the list then shows its code). Every column of the list filled.
const char* kSeed[] = {
    R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
       INSERT INTO T11_MEMBER (MB_CODE, MB_NAME, MB_RYAKU) SELECT printf('%02d', i), 'メンバー' || i, 'ﾒﾝ' FROM n)",
    R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
       INSERT INTO T21_GOLF (GF_CODE, GF_NAME) SELECT printf('%02d', i), 'ゴルフ倶楽部　' || i || 'コース' FROM n)",
    R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
       INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_YOUBI, SC_COMPE, SC_MCODE, SC_GCODE,
           SC_SG1, SC_SG2, SC_SG, SC_TG, SC_DOUHAN1, SC_DOUHAN2, SC_DOUHAN3)
       SELECT printf('%06d', i), date('2000-01-01', '+' || (i * 7919 % 9000) || ' days'), '日', '月例会',
           printf('%02d', CASE WHEN i % 40 = 0 THEN 99 ELSE i % 20 + 1 END), printf('%02d', i % 15 + 1),
           CAST(35 + i % 20 AS TEXT), CAST(36 + i % 21 AS TEXT), CAST(71 + i % 41 AS TEXT), CAST(25 + i % 16 AS TEXT),
           '同伴者一', '同伴者二', '同伴者三'
         FROM n)",
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QString error;
    QStringList seed;
    for (const char* statement : kSeed)
        seed << QString::fromUtf8(statement);
    if (!bench::makeDatabase(path, seed, &error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }

    // Wall time depends on what else the machine does; the processor time
    // of this process is the steadier figure.
    std::vector<double> wall, cpu;
    ui::Control grid;
    for (int r = 0; r < kRepeats; ++r) {
        grid = ui::Control();
        QElapsedTimer t;
        t.start();
        const double c0 = bench::cpuMs();
        if (!regist::readRows(path, QStringLiteral("Q31_SITIRAN"), grid, &error)) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
            return 1;
        }
        cpu.push_back(bench::cpuMs() - c0);
        wall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("score list Q31_SITIRAN: %lld rows x %lld columns read in %.1f ms (cpu %.1f ms), median of %d\n",
                qint64(grid.rows.size()), qint64(grid.header.size()), bench::median(wall), bench::median(cpu), kRepeats);
    if (grid.rows.size() != kCards) {
        std::fprintf(stderr, "expected %d rows\n", kCards);
        return 1;
    }
    return 0;
}
