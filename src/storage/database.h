#pragma once

// The game's two shared database connections: the per-user level database
// (SQLite) and the remote level server (MySQL). Each slot starts empty (no
// connection object); the start-up step puts a new, unconnected connection in
// it, and the routines that use a slot point it at its database and connect it.

#include "platform/errors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace TrevioModules {

// One connection of Qt's connection registry under a name of its own. The
// object owns that name: destroying it closes the connection and removes the
// name. Copy the QSqlDatabase handle for queries, but let every QSqlQuery go
// before the connection object does.
class DatabaseConnection {
public:
    // driver: "QSQLITE" or "QMYSQL". The connection is created unconnected.
    explicit DatabaseConnection(const QString &driver);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // The Qt handle of this connection: set its database name, host, port,
    // user and password on it, then open it.
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }
    QString driver() const { return m_driver; }
    bool isConnected() const;
    // The database's message of the last connection error.
    QString lastErrorMessage() const;

private:
    QString m_name;
    QString m_driver;
};

// New, unconnected connection objects.
std::shared_ptr<DatabaseConnection> newSQLiteConnection();
std::shared_ptr<DatabaseConnection> newMySQLConnection();

// The per-user level database (the working copy of "PurrowDB.sqlite").
inline std::shared_ptr<DatabaseConnection> mySQLiteDB;
// The remote level server.
inline std::shared_ptr<DatabaseConnection> mySQLDB;

// Drops both slots (closing their connections). It also runs by itself when
// the application object is destroyed, so no connection in a slot outlives it
// (a connection removed after Qt's own exit clean-up crashes the exit).
void closeSharedConnections();

// The text the game shows for a database error: the database's own message
// when it gave one, else the driver's.
QString databaseMessage(const QSqlError &error);
// The message of a failed query; a query on a connection that is not open
// (which Qt leaves without a message) says so.
QString databaseMessage(const QSqlQuery &query);

} // namespace TrevioModules

// A database error that passes to the caller. Its message is the database's
// message (TrevioModules::databaseMessage), without any prefix; the routine
// that reports it adds "Error: " or "Database Error: " as its box asks.
class DatabaseError : public PurrowError {
public:
    using PurrowError::PurrowError;
    explicit DatabaseError(const QSqlError &error)
        : PurrowError(TrevioModules::databaseMessage(error)) {}
    explicit DatabaseError(const QSqlQuery &failedQuery)
        : PurrowError(TrevioModules::databaseMessage(failedQuery)) {}
};

// A routine needed a shared connection slot that holds no connection object.
class NilObjectError : public PurrowError {
public:
    using PurrowError::PurrowError;
};
