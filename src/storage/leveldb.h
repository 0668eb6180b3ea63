#pragma once

// The level database: table "levels" of "PurrowDB.sqlite". The file ships in
// the resources folder and is copied once into the per-user folder; play, the
// level count and the level list read that working copy through the shared
// connection TrevioModules::mySQLiteDB.
//
// Table levels: idLevel INTEGER PRIMARY KEY (numbered by the database),
// level TEXT, mazeColumns INTEGER, mazeRows INTEGER, hunterSpeed INTEGER,
// author TEXT, created TEXT. Level k is the row whose idLevel is k.

#include "storage/database.h"
#include "storage/levelschema.h"

#include <QString>
#include <Qt>

class QListWidget;
class QTreeWidget;

namespace TrevioModules {

// Makes the working copy of the shipped file fileName inside the per-user
// folder folderName (only while it does not exist; a sound copy is never
// replaced) and connects TrevioModules::mySQLiteDB to it.
// A working copy that is no database, is damaged or has no table levels, while
// the shipped file is sound, is moved aside under a dated name beside it,
// copied anew from the shipped file, and the player is told where the old
// file went.
// Throws PurrowError when the shipped file is missing or the folder or the
// copy cannot be made (or a damaged copy cannot be moved aside),
// NilObjectError when the slot holds no connection.
// A connection that fails shows the database's message and stays unconnected.
void openSQLiteDatabase(const QString &fileName, const QString &folderName);

} // namespace TrevioModules

namespace globals {

// The item data role under which refreshLevels tags each list row with its
// level text.
inline constexpr int kLevelTextRole = Qt::UserRole;

// Opens "PurrowDB.sqlite" in the per-user folder (the application identifier).
void openPurrowDB();

// The level text of level number `level` with the platform's line ends, or the
// empty text. Sets levelLoaded; sets gameHasLevels False on any failure; a
// non-zero hunterSpeed of the row replaces hunterSpeed and hunterTimerPeriod.
// A missing row is silent; a text that cannot be played shows "bad level
// file"; a query error shows the database's message.
// Throws NilObjectError when the shared connection slot is empty.
QString openLevelFromDB(qint64 level);

// globals::gameLastLevel = number of rows of the working copy.
// Throws DatabaseError when the count query fails, NilObjectError without a
// connection object.
void setLastLevelFromDB();

// The maze editor's local store: adds (idLevel 0) or rewrites the row of the
// shipped "PurrowDB.sqlite" in the resources folder. Silent when that file is
// missing; a database error (and an idLevel that has no row) shows
// "Error: " + message + two line ends + idLevel.
void InsertUpdateLevel_LOCAL(const QString &level, qint64 idLevel, const QString &created,
                             const QString &author, qint64 mazeColumns, qint64 mazeRows,
                             qint64 hunterSpeed);

// Adds one row to table levels of `database`; the database numbers it (idLevel
// is not stored). Throws DatabaseError when the insert fails.
void InsertLevel_LOCAL(TrevioModules::DatabaseConnection &database, const QString &level,
                       qint64 idLevel, const QString &created, const QString &author,
                       qint64 mazeColumns, qint64 mazeRows, qint64 hunterSpeed);

// Refills a level list. Database mode (loadFromFile False): one row per level
// in query order, cells idLevel, author, created, tagged (kLevelTextRole) with
// the stored level text; not sorted, nothing selected. File mode: one row per
// ".txt", ".mzl" or ".dat" file of the resources folder's "Levels" folder, the
// name without extension, tagged with its text; sorted, first row selected.
// Throws DatabaseError when the query fails, NilObjectError without a
// connection object (database mode only).
void refreshLevels(QTreeWidget &list);
// The same for a one-column list: the three cells of database mode are shown
// joined by a tab.
void refreshLevels(QListWidget &list);

} // namespace globals
