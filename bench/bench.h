#pragma once
// What the benchmarks share: processor time, the median of repeated runs, and a
// fresh database file in a temporary folder filled by the benchmark's own SQL.

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// Processor time of this process in milliseconds: steadier than wall time on a busy machine.
inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A new database file at path, made from the program's schema and filled by the statements.
inline bool makeDatabase(const QString& path, const QStringList& statements, QString* error)
{
    db::Connection conn;
    bool ok = db::createDatabaseFile(path, error) && conn.open(path, error);
    for (const QString& statement : statements)
        ok = ok && conn.exec(statement, {}, error);
    return ok;
}

} // namespace bench
