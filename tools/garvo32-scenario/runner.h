#pragma once
// Runs one scenario file against the real screens: a fresh working directory
// with a fresh database, the program started at its login screen, then the
// file's commands line by line until the first one that does not hold.

#include <QString>

namespace scenario {

struct Options {
    bool keep = false;       // leave the working directory behind
    QString snapshotDir;     // absolute; empty: the working directory
};

struct Outcome {
    bool passed = false;
    int line = 0;            // the failing line (0: before the first line)
    QString command;         // the failing line as written
    QString reason;          // "expected ..., got ..." or what went wrong
    QString workDir;         // the working directory (kept or already gone)
};

Outcome runFile(const QString& path, const Options& options);

} // namespace scenario
