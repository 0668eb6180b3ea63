#pragma once

// The remote level server: a MySQL database "trevio_purrow" with the same
// table `levels` as the level database. At every start the game connects to it
// and copies the levels numbered above its own level count into the per-user
// working copy; with the developer flag on, the maze editor also stores its
// levels there.
//
// The account's password is not stored: it is built each time from a stored
// 17-character text and 24 positions into it (see buildPassword).

#include "platform/relay.h"
#include "storage/database.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringView>
#include <span>

namespace levelserver {

// Where and how the game connects. The defaults are the game's own: the host
// and port of the build settings, database and account "trevio_purrow", the
// password built from the build settings, time-outs that keep an unreachable
// server from holding up the start for long, and one deadline for the whole
// level server step of the start-up. Tests point it at their own server.
struct LevelServerSettings {
    QString host;
    int port = 3306;
    QString databaseName;
    QString userName;
    QString password;
    int connectTimeoutSeconds = 5;  // reaching the server and its greeting
    int readTimeoutSeconds = 15;    // each answer (and each write) after that
    int deadlineMs = 20000;         // fetchNewLevels as a whole, whatever the server does

    LevelServerSettings();
    // The options string of the MySQL driver that sets the time-outs.
    QString connectOptions() const;
};

// The password: the 24 characters of secret picked at positions (from 0), in
// that order, form a Base64 text; its decoded bytes are the password as UTF-8.
// Throws InvalidArgumentError when secret is not 17 characters, there are not
// 24 positions, a position is outside the secret, or the picked text is not
// valid Base64.
QString buildPassword(QStringView secret, std::span<const int> positions);

// The password of the build settings.
QString builtInPassword();

// Sets the connection's host, port, database, account, password and
// time-outs, and connects. True when connected; false when the server refused
// the login or could not be reached in time. Shows nothing.
bool mySQLConnected(TrevioModules::DatabaseConnection &connection,
                    const LevelServerSettings &settings = LevelServerSettings());

// Copies the server's levels numbered above globals::gameLastLevel into the
// per-user working copy of the level database, in ascending order, each
// numbered by the working copy. Only levels that continue the local numbering
// are taken: a missing number on the server stops the copy there, so that a
// level never lands under another number. The level count is not changed: the
// new levels are playable from the next start.
// Each row is checked before it is written, with the rules play applies when
// it opens a level (the level text, newLevelTextProblem; a whole-number
// hunterSpeed; an author and a date of at most 255 characters): the first row
// that fails ends the copy, the rows before it stay.
// The levels are asked for a few at a time; with `relay` (the one the
// connection runs through) each answer is held to a few MiB and the whole
// step to a budget, so that whatever the server sends the game holds little
// of it in memory.
// Messages: "Database Error: " + message when the query or an insert fails,
// or when a row is not a level (naming it); the levels added before stay.
// kNewLevelsAdded when levels were added and none failed; nothing when there
// was nothing to add.
// Past the deadline no more levels are added, also while the working copy is
// written: "Database Error: " + a text that says the server took too long
// (the levels added before stay, each whole). A server that sends more than
// the relay allows gets "Database Error: " + a text that says so.
// Throws DatabaseError when the working copy cannot be connected; any other
// error passes through.
void checkForNewLevels(TrevioModules::DatabaseConnection &server,
                       QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                       platform::DeadlineRelay *relay = nullptr);

// The level server step of the start-up: mySQLConnected, then
// checkForNewLevels, or "Não conectou ao banco de dados" when the server
// cannot be reached. The whole step ends within settings.deadlineMs whatever
// the server does (a greeting sent one byte at a time, an answer that never
// ends): the connection runs through a relay that is cut at the deadline, and
// the step then ends with its one message. The relay also cuts a server that
// sends more than the step takes in at a time.
void fetchNewLevels(TrevioModules::DatabaseConnection &server,
                    const LevelServerSettings &settings = LevelServerSettings());

} // namespace levelserver

namespace globals {

// The maze editor's store: with the developer flag on, first on the level
// server (InsertUpdateLevel_SERVER), then in the shipped level database
// (InsertUpdateLevel_LOCAL); in the release game only the latter.
void InsertUpdateLevel(const QString &level, qint64 idLevel, const QString &created,
                       const QString &author, qint64 mazeColumns, qint64 mazeRows,
                       qint64 hunterSpeed,
                       const levelserver::LevelServerSettings &server = levelserver::LevelServerSettings());

// Stores a level on the level server through a new connection in
// TrevioModules::mySQLDB: idLevel 0 adds a row (without hunterSpeed: the
// server's default applies), any other idLevel rewrites the six columns of
// that row. "Nao conectou ao banco de dados" when the server cannot be
// reached; "Error: " + message + two line ends + idLevel on a database error.
void InsertUpdateLevel_SERVER(const QString &level, qint64 idLevel, const QString &created,
                              const QString &author, qint64 mazeColumns, qint64 mazeRows,
                              qint64 hunterSpeed,
                              const levelserver::LevelServerSettings &server = levelserver::LevelServerSettings());

} // namespace globals
