#pragma once

// Where the database file and its maintenance copies are looked for: beside
// each other in the process's current working directory.

#include <QString>

inline constexpr char kDatabaseFileName[] = "GARVO32.MDB";
inline constexpr char kBackupFileName[] = "GARVO32.BAK";      // one backup generation
inline constexpr char kCompactedFileName[] = "GARVO32N.MDB";  // the new copy while a backup runs
inline constexpr char kReplacedFileName[] = "GARVO32O.MDB";   // the file put aside by the last restore

// dir and fileName joined by the directory separator; a dir that already ends
// with a separator (a root directory) gets none added.
QString databaseFilePath(const QString& dir, const QString& fileName);

// fileName in the current working directory as it is at the moment of the call.
QString currentPath(const QString& fileName);
