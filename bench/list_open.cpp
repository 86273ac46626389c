// Times the opening of the score list over 100,000 and 1,000,000 score cards:
// from the list's load to its first page of rows ready, exactly as the list
// screen opens its grid. Also gives the memory the open list adds (resident
// memory of the process before and after the open), what it holds once every
// row has been shown and after a sort by date, and what is left once the
// list is closed. Makes its own database file in a temporary folder.
#include "common/screens/listscreen.h"
#include "bench.h"
#include "data/database.h"
#include "ui/gridsort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRepeats = 7;

// 20 members and 15 golf courses; one card in 40 names a member that is not
// registered (the list then shows its code). Every column of the list filled.
QStringList seed(int cards)
{
    return {
        QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
       INSERT INTO T11_MEMBER (MB_CODE, MB_NAME, MB_RYAKU) SELECT printf('%02d', i), 'メンバー' || i, 'ﾒﾝ' FROM n)"),
        QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
       INSERT INTO T21_GOLF (GF_CODE, GF_NAME) SELECT printf('%02d', i), 'ゴルフ倶楽部　' || i || 'コース' FROM n)"),
        QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
       INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_YOUBI, SC_COMPE, SC_MCODE, SC_GCODE,
           SC_SG1, SC_SG2, SC_SG, SC_TG, SC_DOUHAN1, SC_DOUHAN2, SC_DOUHAN3)
       SELECT printf('%07d', i), date('2000-01-01', '+' || (i * 7919 % 9000) || ' days'), '日', '月例会',
           printf('%02d', CASE WHEN i % 40 = 0 THEN 99 ELSE i % 20 + 1 END), printf('%02d', i % 15 + 1),
           CAST(35 + i % 20 AS TEXT), CAST(36 + i % 21 AS TEXT), CAST(71 + i % 41 AS TEXT), CAST(25 + i % 16 AS TEXT),
           '同伴者一', '同伴者二', '同伴者三'
         FROM n)").arg(cards),
    };
}

// Resident memory of this process in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Range {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double min() const { return *std::min_element(v.begin(), v.end()); }
    double max() const { return *std::max_element(v.begin(), v.end()); }
};

bool run(int cards, const QString& path)
{
    const regist::ListQuery query{QStringLiteral("Q31_SITIRAN"), QStringLiteral("管理ＮＯ"), QStringLiteral("T31_SCORE"),
                                  QStringLiteral("SC_SEQ")};
    QString error;
    Range wall, cpu, added, shownAll, afterSort, afterClose;
    double sortMs = 0;
    for (int r = 0; r < kRepeats; ++r) {
        regist::releaseFreedMemory();
        const double before = residentMb();
        {
            ui::Control grid;
            QElapsedTimer t;
            t.start();
            const double c0 = bench::cpuMs();
            if (!regist::openRows(path, query, grid, &error) || grid.rowAt(0).isEmpty()) {
                std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
                return false;
            }
            cpu.add(bench::cpuMs() - c0);
            wall.add(t.nsecsElapsed() / 1e6);
            added.add(residentMb() - before);
            if (grid.rowCount() != cards || grid.rowAt(cards - 1).value(0) != QString::asprintf("%07d", cards)) {
                std::fprintf(stderr, "expected %d rows in key order\n", cards);
                return false;
            }
            if (r == 0) {
                // Every row shown once (as scrolling to the end does), then a sort by date.
                for (int i = 0; i < cards; ++i)
                    grid.rowAt(i);
                shownAll.add(residentMb() - before);
                QElapsedTimer s;
                s.start();
                if (!ui::sortGrid(grid, 1, &error)) {
                    std::fprintf(stderr, "sort failed: %s\n", qPrintable(error));
                    return false;
                }
                grid.rowAt(cards / 2);
                sortMs = s.nsecsElapsed() / 1e6;
                afterSort.add(residentMb() - before);
            }
        }
        regist::releaseFreedMemory();
        afterClose.add(residentMb() - before);
    }
    std::printf("score list, %d rows: first page ready in %.1f-%.1f ms (cpu %.1f-%.1f ms), %d runs\n", cards,
                wall.min(), wall.max(), cpu.min(), cpu.max(), kRepeats);
    std::printf("  memory added by the open list: %.1f-%.1f MB; after showing every row %.1f MB; "
                "after a sort by date (%.0f ms) %.1f MB; left after closing %.1f-%.1f MB\n",
                added.min(), added.max(), shownAll.min(), sortMs, afterSort.min(), afterClose.min(), afterClose.max());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int cards : {100000, 1000000}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
        QString error;
        if (!bench::makeDatabase(path, seed(cards), &error)) {
            std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
            return 1;
        }
        if (!run(cards, path))
            return 1;
    }
    return 0;
}
