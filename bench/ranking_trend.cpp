// Times the season ranking (a year of competition records) and the score
// trend (one member's rounds, all of them and one year) over 100,000 stored
// score cards and 100,000 competition records, as a person gets them: the
// button pressed on the screen, the rows read, worked out and put in the grid
// and the chart. Makes its own database file in a temporary folder.
#include "bench.h"
#include "screens.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRepeats = 7;

// 100,000 rounds of 20 members on 15 golf courses over about 25 years; one in
// ten a half round, one in fifty without its putts, the dates of one in seven
// typed with slashes.
const char* kRounds = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO T31_SCORE (SC_SEQ, SC_DATE, SC_MCODE, SC_GCODE, SC_ROUND, SC_COMPE,
    SC_SG1, SC_SG2, SC_SG, SC_TG, SC_PARON_RITU)
SELECT printf('%06d', i),
    CASE WHEN i % 7 = 0 THEN replace(date('2000-01-01', '+' || (i * 7919 % 9000) || ' days'), '-', '/')
         ELSE date('2000-01-01', '+' || (i * 7919 % 9000) || ' days') END,
    printf('%02d', i % 20 + 1), printf('%02d', i % 15 + 1), CASE WHEN i % 10 = 0 THEN '2' ELSE '1' END, '月例会',
    '45', '45', CAST(70 + i % 41 AS TEXT), CASE WHEN i % 50 = 0 THEN '' ELSE CAST(25 + i % 16 AS TEXT) END, '33.33'
  FROM n
)";

// 100,000 competition records: 25 years of monthly competitions of about 330
// players each, ranked 1 to 330.
const char* kRecords = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO T41_COMPE (CP_SEQ, CP_DATE, CP_COMPE, CP_MCODE, CP_GCODE, CP_GROSS, CP_HDCP, CP_NET, CP_JUN, CP_SANKA)
SELECT printf('%06d', i), date('2000-01-10', '+' || (i / 334) || ' months'), '月例会',
    printf('%03d', i * 31 % 400), printf('%02d', i % 15 + 1), CAST(70 + i % 41 AS TEXT), CAST(i % 25 AS TEXT),
    CAST(70 + i % 41 - i % 25 AS TEXT), CAST(i % 334 + 1 AS TEXT), '334'
  FROM n
)";

struct Times { double min, median, max; };

Times time(const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int r = 0; r < kRepeats; ++r) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), bench::median(ms), ms.back()};
}

void print(const char* what, const Times& t, qsizetype rows)
{
    std::printf("%-40s %6lld rows  %7.1f – %7.1f ms (median %7.1f)\n", what, qint64(rows), t.min, t.max, t.median);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString error;
    if (!bench::makeDatabase(dir.filePath(QStringLiteral("GARVO32.MDB")),
                             {QString::fromUtf8(kRounds), QString::fromUtf8(kRecords)}, &error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }
    QDir::setCurrent(dir.path());
    bench::Session session;
    if (!session.login()) {
        std::fprintf(stderr, "login failed: %s\n", qPrintable(session.shell.boxes.join(QLatin1Char('\n'))));
        return 1;
    }
    std::printf("100000 score cards, 100000 competition records; %d runs each, min – max\n", kRepeats);

    ui::Screen* ranking = session.open(QStringLiteral("cmdRANKING"));
    session.desk.userEdit(ranking, QStringLiteral("txtNEN"), QStringLiteral("2012"));
    const Times season = time([&] { session.desk.userClick(ranking, QStringLiteral("cmdKEISAN")); });
    print("frmRANKING 集計 (one year)", season, ranking->form[QStringLiteral("grdRANKING")].rows.size());

    ui::Screen* trend = session.open(QStringLiteral("cmdSUII"));
    session.desk.userEdit(trend, QStringLiteral("txtMCODE"), QStringLiteral("05"));
    const Times all = time([&] { session.desk.userClick(trend, QStringLiteral("cmdHYOUJI")); });
    print("frmSUII 表示 (one member, every round)", all, trend->form[QStringLiteral("grdROUND")].rows.size());
    session.desk.userEdit(trend, QStringLiteral("txtFROM"), QStringLiteral("2012-01-01"));
    session.desk.userEdit(trend, QStringLiteral("txtTO"), QStringLiteral("2012-12-31"));
    const Times year = time([&] { session.desk.userClick(trend, QStringLiteral("cmdHYOUJI")); });
    print("frmSUII 表示 (one member, one year)", year, trend->form[QStringLiteral("grdROUND")].rows.size());

    if (!session.shell.boxes.isEmpty()) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(session.shell.boxes.join(QLatin1Char('\n'))));
        return 1;
    }
    return 0;
}
