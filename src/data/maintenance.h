#pragma once

// File operations of the database maintenance: compaction into a new file,
// deleting and renaming files, the integrity check and the repair in place.
// Each returns whether it succeeded and, on failure, why (in *error, which may
// be null); the maintenance screen decides what the user is told.
//
// The database file has no sidecar file of its own outside a transaction
// (rollback journal, journal_mode=DELETE), so renaming the one file moves the
// whole database. No operation here ever replaces an existing file by a rename,
// except the repair, which swaps a rebuilt copy in for the file it repairs.

#include <QString>

namespace db {

// True when something (a file, a folder, even a dangling link) is at path.
bool fileExists(const QString& path);

// Writes a compacted copy of the database at source into a new file at
// target: the copy holds no free pages and is a consistent snapshot of the
// source. Refuses when anything exists at target; the copy is on the disk
// (flushed) when this returns true. On failure no target file is left. The
// copy is its owner's only (mode 0600, or narrower when the source is).
bool compactInto(const QString& source, const QString& target, QString* error);

// Copies the file at source byte for byte into a new file at target, which
// must not exist. The copy is on the disk (flushed, and its name in its
// folder) when this returns true; on failure no target file is left.
bool copyToNewFile(const QString& source, const QString& target, QString* error);

// Deletes the file at path.
bool removeFile(const QString& path, QString* error);

// Gives the file at from the name to. Fails when from is missing and when
// anything exists at to: an existing file is never replaced.
bool renameNoReplace(const QString& from, const QString& to, QString* error);

// renameNoReplace for a database file. A rollback journal left beside it by
// an interrupted save is played back (or, never completed, removed) first:
// under the old name it would otherwise be taken for the journal of whatever
// file gets that name next. Fails while a journal remains beside either name.
bool renameDatabaseFile(const QString& from, const QString& to, QString* error);

enum class Integrity {
    Sound,       // the integrity check finds nothing wrong
    Damaged,     // the check reports damage (or fails on it)
    Unreadable,  // missing, or not a database file at all
    InUse,       // another connection or program holds the file locked
};
Integrity checkIntegrity(const QString& path, QString* report = nullptr);

enum class RepairResult { Sound, Repaired, Failed, InUse };

// Repairs the database at path in place. A sound file is left untouched. A
// damaged one has its indexes rebuilt and is vacuumed; when that does not
// make it sound, a new file is built from its own schema with every row that
// can still be read and takes the file's place. No readable row is dropped:
// when one of them cannot be written to the new file, the file is left as it
// was. The damaged file is held against writers for the whole rebuild; when
// another connection or program holds it locked at any step, the repair stops
// with InUse and the file is left as it was. No other file is left behind.
RepairResult repair(const QString& path, QString* error);

// The files of the database and its maintenance, all in one folder.
struct MaintenanceFiles {
    QString live;        // the database
    QString compacted;   // the new copy while a backup runs
    QString backup;      // the one backup generation
    QString replaced;    // the file a restore put aside
};

// What recoverInterrupted() found and did.
struct Recovery {
    bool backupFinished = false;    // the complete compacted copy became the live file
    bool backupUndone = false;      // the compacted copy was dropped; the file it was made of is live
    bool restoreFinished = false;   // the backup became the live file
    bool restoreUndone = false;     // the file a restore put aside is live again
    bool repairCleaned = false;     // a repair's temporary file was removed
    QString error;                  // a step that failed (the others were still tried)
    bool anything() const
    {
        return backupFinished || backupUndone || restoreFinished || restoreUndone || repairCleaned || !error.isEmpty();
    }
};

// Finishes or undoes a backup, restore or repair that was cut short (the
// program killed, the power gone), so that the live file is again the newest
// complete database and no file of the interrupted work is left:
//  * no live file: the compacted copy, when it is a sound database, takes its
//    name (the backup had put the live file aside as the backup); otherwise
//    the backup does (the live file of a backup, or the file a restore was
//    bringing back); otherwise the file a restore put aside.
//  * a live file and a compacted copy: the copy was never swapped in and goes.
//  * a repair's temporary files beside the live file go.
// Renames never replace a file. Does nothing when nothing was interrupted.
Recovery recoverInterrupted(const MaintenanceFiles& files);

} // namespace db
