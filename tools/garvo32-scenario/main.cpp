// garvo32-scenario [--keep] [--snapshots DIR] FILE.scn...
// Plays each scenario file against the real screens and reports one line per
// file, then the totals. Exits 0 only when every file passed.

#include "runner.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    // Snapshots build real windows, which need a platform even without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QStringList files;
    scenario::Options options;
    QString snapshots;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--keep"))
            options.keep = true;
        else if (a == QLatin1String("--snapshots") && i + 1 < argc)
            snapshots = QString::fromLocal8Bit(argv[++i]);
        else if (a.startsWith(QLatin1String("--")))
            usage = true;
        else
            files << a;
    }
    QTextStream out(stdout);
    if (usage || files.isEmpty()) {
        QTextStream(stderr) << "usage: garvo32-scenario [--keep] [--snapshots DIR] FILE.scn...\n";
        return 2;
    }

    QApplication app(argc, argv);
    if (!snapshots.isEmpty())
        options.snapshotDir = QDir(QDir::currentPath()).absoluteFilePath(snapshots);

    int passed = 0, failed = 0;
    for (const QString& file : files) {
        const scenario::Outcome r = scenario::runFile(file, options);
        if (r.passed) {
            ++passed;
            out << "ok " << file << '\n';
        } else {
            ++failed;
            out << "FAIL " << file << ':' << r.line << ": " << r.command << QStringLiteral(" \u2014 ") << r.reason << '\n';
        }
        if (options.keep && !r.workDir.isEmpty())
            out << "  kept " << r.workDir << '\n';
        out.flush();
    }
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    return failed == 0 ? 0 : 1;
}
