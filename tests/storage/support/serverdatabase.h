#pragma once

// A database of one suite's own on the level server that scripts/test starts
// (scripts/lib/server-mariadb.sh). Suites that write to the server work there,
// so that the seeded table stays as it is for the tests that run at the same
// time: the end-to-end game downloads from it.

#include <QSqlDatabase>
#include <QString>

namespace storagetest {

class ServerDatabase {
public:
    // Whether the level server is there: its port and its socket are set.
    static bool available();

    // The server's root account, over its socket, makes database `name` anew
    // with an empty `levels` table shaped like the seeded one and lets the test
    // account use it. The database is dropped again when this goes.
    explicit ServerDatabase(const QString &name);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    bool isReady() const { return m_error.isEmpty(); }
    // What went wrong in the setting up; empty when it is ready.
    QString error() const { return m_error; }
    QString name() const { return m_name; }
    // The root connection, with `name` as its current database.
    QSqlDatabase root() const;

private:
    bool exec(const QString &sql);

    QString m_name;
    QString m_connection;
    QString m_error;
};

} // namespace storagetest
