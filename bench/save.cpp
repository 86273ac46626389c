// Times saving 1,000 score cards through the score card screen on an
// in-memory disk (/dev/shm): each card filled in and calculated on the screen
// (not timed), then the click on 登録／更新 timed (the checks, the values read
// off the form, the insert). The floor, in turn with each card on the same
// file: the same row inserted through the SQLite C API under another key,
// with the program's durability (rollback journal, synchronous=EXTRA).
//
// Usage: bench_save [FOLDER]   (default: a new folder under /dev/shm)
#include "app/catalogue.h"
#include "bench.h"
#include "data/database.h"
#include "ui/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Cards per run; the count check after each run expects twice this number, one row from the screen
// and one from the floor per card.
constexpr int kCards = 1000;
constexpr int kRepeats = 5;   // rounds of 1,000 cards, each on a new file
// Processor time of the floor's inserts. floorInsert adds to it over one run, and saveCards reads
// it and then zeroes it, so it holds one run's total at a time.
double floorCpu = 0;

// No windows: every question answered with OK, every message counted.
class QuietShell : public ui::Shell {
public:
    // Records the text and answers yes; saveCards treats any recorded message after a card as a
    // failure.
    bool messageBox(ui::Screen*, const QString& text, bool, bool) override
    {
        messages << text;
        return true;
    }
    QString print(ui::Screen*) override { return {}; }
    QString fileDialog(ui::Screen*, const ui::FileRequest&) override { return {}; }
    QString printReport(ui::Screen*, const ui::Report&) override { return {}; }
    // A fixed day, so every run sees the same date as today whatever the clock says.
    QDate today() override { return QDate(2024, 6, 20); }
    void quit() override {}
    QStringList messages;
};

// One member and one golf course with two courses, named as the card later chooses them.
const char* kSeed[] = {
    "INSERT INTO T11_MEMBER (MB_CODE, MB_NAME) VALUES ('01', '山田　一郎')",
    "INSERT INTO T21_GOLF (GF_CODE, GF_NAME) VALUES ('01', 'みどり台カントリークラブ')",
    "INSERT INTO T22_COURCE VALUES ('01', '東', 380, 360, 160, 510, 390, 370, 170, 500, 400, 4, 4, 3, 5, 4, 4, 3, 5, 4, 1, 5, 9, 3, 7, 2, 8, 4, 6, 3240, 36)",
    "INSERT INTO T22_COURCE VALUES ('01', '西', 370, 360, 150, 500, 410, 380, 160, 490, 390, 4, 4, 3, 5, 4, 4, 3, 5, 4, 2, 6, 8, 4, 1, 9, 5, 3, 7, 3210, 36)",
};

// The card just saved (the greatest number), inserted again through the C
// API under `key`; the time of the insert alone.
double floorInsert(sqlite3* db, const QString& key)
{
    // The row with the greatest SC_SEQ is the source. Its statement stays open until after the
    // insert, because the values bound from it belong to that statement.
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM T31_SCORE ORDER BY SC_SEQ DESC LIMIT 1", -1, &read, nullptr);
    if (sqlite3_step(read) != SQLITE_ROW) {
        std::fprintf(stderr, "no card saved: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    const int n = sqlite3_column_count(read);
    QStringList names, marks;
    for (int c = 0; c < n; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(read, c));
        marks << QStringLiteral("?");
    }
    // An INSERT naming every column of that row, with one placeholder each, built before the timer
    // starts.
    const QByteArray sql = QStringLiteral("INSERT INTO T31_SCORE (%1) VALUES (%2)")
                               .arg(names.join(u','), marks.join(u','))
                               .toUtf8();
    const QByteArray keyText = key.toUtf8();

    // Only preparing, binding and stepping the insert are timed, which is the same work for every
    // card.
    QElapsedTimer t;
    t.start();
    const double c0 = bench::cpuMs();
    sqlite3_stmt* ins = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &ins, nullptr);
    for (int c = 0; rc == SQLITE_OK && c < n; ++c) {
        // Column 0 gets the new key; every other column is bound straight from the read row's
        // value.
        if (c == 0)
            rc = sqlite3_bind_text(ins, 1, keyText.constData(), -1, SQLITE_STATIC);
        else
            rc = sqlite3_bind_value(ins, c + 1, sqlite3_column_value(read, c));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_step(ins);
    sqlite3_finalize(ins);
    const double ms = t.nsecsElapsed() / 1e6;
    // Processor time goes into the file-wide total, while the wall time is returned.
    floorCpu += bench::cpuMs() - c0;
    sqlite3_finalize(read);
    // A failed prepare, bind or step ends the process, since no floor time could be taken.
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "floor insert failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return ms;
}

struct Result { double program; double floor; double programCpu; double floorCpu; };

// Runs one set of kCards cards on a new file in folder and returns the summed wall and processor
// times of the screen's saves and of the floor's inserts.
Result saveCards(const QString& folder)
{
    QDir::setCurrent(folder);
    QString error;
    QStringList seed;
    for (const char* s : kSeed)
        seed << QString::fromUtf8(s);
    if (!bench::makeDatabase(QDir(folder).filePath(QStringLiteral("GARVO32.MDB")), seed, &error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        std::exit(1);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("GARVO32.MDB")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    // The same durability as the program's own connection.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);

    // The shell is declared outside the inner scope so that it outlives the desktop, which ends
    // before the count below.
    QuietShell shell;
    double program = 0, floor = 0, programCpu = 0;
    {
        ui::Desktop desktop(shell);
        app::registerScreens(desktop);
        desktop.start(QString::fromLatin1(app::kFirstScreen));
        ui::Screen* login = desktop.find(QStringLiteral("frmPASSWORD"));
        // Logs in as a person would, then opens the score card from the menu. A null card means
        // the menu or the card did not open, and the collected messages are printed.
        desktop.userFocus(login, QStringLiteral("txtPASS"));
        desktop.userEdit(login, QStringLiteral("txtPASS"), QStringLiteral("QERNAX"));
        desktop.userClick(login, QStringLiteral("cmdOK"));
        desktop.userClick(desktop.find(QStringLiteral("frmMENU")), QStringLiteral("cmdSCORE"));
        ui::Screen* card = desktop.find(QStringLiteral("frmSCORE"));
        if (!card) {
            std::fprintf(stderr, "the score card did not open: %s\n", qPrintable(shell.messages.join(u'\n')));
            std::exit(1);
        }
        // Each field is focused, edited and left with a tab, so whatever the screen does on
        // leaving a field runs just as it would for typing.
        auto type = [&](const QString& control, const QString& text) {
            desktop.userFocus(card, control);
            desktop.userEdit(card, control, text);
            desktop.userTab(card);
        };
        // Eighteen stroke digits, read from a start that moves by one with each card: on card 1,
        // hole 0 gets strokes[1], which is 4. Every rotation has the same total, 79.
        const char* strokes = "545345454546345454";
        for (int i = 0; i < kCards; ++i) {
            type(QStringLiteral("txtSEQ"), QStringLiteral("9999"));
            type(QStringLiteral("txtDATE"), QStringLiteral("0614"));
            type(QStringLiteral("txtMCODE"), QStringLiteral("01"));
            type(QStringLiteral("txtGCODE"), QStringLiteral("01"));
            desktop.userChoose(card, QStringLiteral("cmbCOURCE(0)"), QStringLiteral("東"));
            desktop.userChoose(card, QStringLiteral("cmbCOURCE(1)"), QStringLiteral("西"));
            for (int h = 0; h < 18; ++h) {
                type(QStringLiteral("txtS(%1)").arg(h), QString(QLatin1Char(strokes[(h + i) % 18])));
                type(QStringLiteral("txtT(%1)").arg(h), QStringLiteral("2"));
            }
            desktop.userClick(card, QStringLiteral("cmdCALC"));
            QElapsedTimer t;
            t.start();
            const double c0 = bench::cpuMs();
            desktop.userClick(card, QStringLiteral("cmdOK"));
            program += t.nsecsElapsed() / 1e6;
            programCpu += bench::cpuMs() - c0;
            // The floor's key is the card number in eight digits, so the first card gets
            // "00000001".
            floor += floorInsert(db, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
            // Any message shown during a card ends the process, printing the card's index and the
            // texts.
            if (!shell.messages.isEmpty()) {
                std::fprintf(stderr, "card %d: %s\n", i, qPrintable(shell.messages.join(u'\n')));
                std::exit(1);
            }
        }
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM T31_SCORE", -1, &st, nullptr);
    sqlite3_step(st);
    const int saved = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // One row per screen save and one per floor insert are expected; any other count ends the
    // process.
    if (saved != 2 * kCards) {
        std::fprintf(stderr, "expected %d cards, found %d\n", 2 * kCards, saved);
        std::exit(1);
    }
    const Result result{program, floor, programCpu, floorCpu};
    // Zeroed so that the next run's total starts over.
    floorCpu = 0;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Made under /dev/shm and removed on exit; a folder given on the command line is used instead.
    QTemporaryDir shm(QStringLiteral("/dev/shm/garvo32-save-XXXXXX"));
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : shm.path();
    std::vector<double> program, floor, ratio, programCpu, floorCpu;
    for (int r = 0; r < kRepeats; ++r) {
        // run0 to run4 under base, each holding its own new file, so no run sees another run's
        // rows.
        const QString folder = QDir(base).filePath(QStringLiteral("run%1").arg(r));
        QDir().mkpath(folder);
        const Result res = saveCards(folder);
        program.push_back(res.program);
        floor.push_back(res.floor);
        // The ratio is taken per run, not as the ratio of the medians.
        ratio.push_back(res.program / res.floor);
        programCpu.push_back(res.programCpu);
        floorCpu.push_back(res.floorCpu);
    }
    // Median with least and most, as "412.3 (398.0–430.1)" for one decimal.
    auto line = [](const std::vector<double>& v, int decimals) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return QStringLiteral("%1 (%2–%3)").arg(bench::median(v), 0, 'f', decimals).arg(*lo, 0, 'f', decimals)
            .arg(*hi, 0, 'f', decimals);
    };
    std::printf("saving %d score cards on %s, median (min–max) of %d runs, each on a new file:\n"
                "  score card screen %s ms, C API inserts %s ms, ratio %s\n"
                "  processor time: score card screen %s ms, C API inserts %s ms\n",
                kCards, qPrintable(base), kRepeats, qPrintable(line(program, 1)), qPrintable(line(floor, 1)),
                qPrintable(line(ratio, 2)), qPrintable(line(programCpu, 1)), qPrintable(line(floorCpu, 1)));
    return 0;
}
