#pragma once

// Versions of the database file and the upgrade of an older file.
//
// A file carries its version in PRAGMA user_version. The files of the first
// program are version 1; each later version is one step in upgradeSteps(),
// and the program's version is that of the last step. An older file is
// brought up to date in one transaction: every view is dropped, the steps
// after the file's version run in order, the views are made again from the
// program's own definitions and the version is written. Any failure rolls the
// whole upgrade back and leaves the file as it was.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {

class Connection;

// One step: the version it brings a file to and the statements that do it
// (new tables, new columns...). Views need no statements: every upgrade ends
// with them made from the program's definitions.
struct UpgradeStep {
    int version;
    QStringList statements;
};

// Every step since version 1, oldest first. Adding a version is adding its
// step at the end of this list.
const QList<UpgradeStep>& upgradeSteps();

// The version of the files this program writes: the last step's.
int programVersion(const QList<UpgradeStep>& steps = upgradeSteps());

enum class FileKind {
    Current,   // the program's version
    Older,     // an earlier version of this program's file: to be upgraded
    Newer,     // written by a later program: refused
    Foreign,   // not a database of this program: refused
};

struct FileVersion {
    FileKind kind;
    int version;   // the file's PRAGMA user_version
};

// What the file on the open connection is. nullopt (with the engine's
// message) when it could not be read.
std::optional<FileVersion> checkFileVersion(Connection& conn, QString* error,
                                            const QList<UpgradeStep>& steps = upgradeSteps());

// The name of the copy an upgrade keeps of a file of this version, beside
// the file: GARVO32.v1.MDB for GARVO32.MDB; when that name is taken,
// GARVO32.v1(2).MDB, GARVO32.v1(3).MDB... (an existing file is never replaced).
QString upgradeCopyPath(const QString& path, int version);

// Upgrades the older file at path (no connection may be in a transaction on
// it). A copy of the file is written first under upgradeCopyPath() and
// flushed to the disk; then the upgrade runs in one transaction. On success
// *copyPath names the copy. On failure the file is unchanged, the copy is
// removed again and *error holds the engine's message.
bool upgradeFile(const QString& path, QString* copyPath, QString* error,
                 const QList<UpgradeStep>& steps = upgradeSteps());

// The messages a user meets.
QString upgradedMessage(const QString& copyPath);
QString newerFileMessage();
QString foreignFileMessage();

} // namespace db
