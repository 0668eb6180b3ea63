/*
 * Gives one test suite its own database on the level server, beside the seeded one. The
 * constructor registers a QMYSQL connection named after the database, logs in as root over the
 * socket from the environment, and runs the setup statements in order. It stops at the first
 * failure and keeps its text in m_error, which isReady reads. The destructor drops the database
 * while the root connection is still open, and only then unregisters the connection.
 */
#include "serverdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace storagetest {

bool ServerDatabase::available()
{
    // Both the port and the socket variable must be non-empty.
    return !qEnvironmentVariableIsEmpty("PURROW_TEST_MYSQL_PORT")
        && !qEnvironmentVariableIsEmpty("PURROW_TEST_MYSQL_SOCKET");
}

ServerDatabase::ServerDatabase(const QString &name)
    : m_name(name), m_connection(QStringLiteral("server-database-") + name)
{
    QSqlDatabase root = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connection);
    root.setHostName(QStringLiteral("localhost"));
    root.setUserName(QStringLiteral("root"));
    root.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("PURROW_TEST_MYSQL_SOCKET"));
    // On a failed login only m_error is set; the destructor still unregisters the connection.
    if (!root.open()) {
        m_error = root.lastError().text();
        return;
    }
    // The defaults apply when the environment leaves these variables unset.
    const QString seeded = qEnvironmentVariable("PURROW_TEST_MYSQL_DATABASE", QStringLiteral("trevio_purrow"));
    const QString user = qEnvironmentVariable("PURROW_TEST_MYSQL_USER", QStringLiteral("trevio_purrow"));
    // name is placed into the SQL unquoted, so it must be a plain identifier. The drop comes
    // first, so a database left over from an earlier run is replaced. LIKE copies the seeded
    // table's shape without its rows. USE comes last, so root() has name as its current database.
    const QStringList setUp{
        QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name),
        QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(name),
        QStringLiteral("CREATE TABLE %1.levels LIKE %2.levels").arg(name, seeded),
        QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'127.0.0.1'").arg(name, user),
        QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'localhost'").arg(name, user),
        QStringLiteral("USE %1").arg(name),
    };
    for (const QString &statement : setUp) {
        if (!exec(statement))
            return;
    }
}

ServerDatabase::~ServerDatabase()
{
    {
        // The handle sits in an inner scope so it is released before removeDatabase.
        QSqlDatabase root = QSqlDatabase::database(m_connection, false);
        // If the login failed, no database was made, so nothing is dropped.
        if (root.isOpen())
            QSqlQuery(root).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name);
        root.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase ServerDatabase::root() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool ServerDatabase::exec(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(sql))
        return true;
    // The failing statement is kept in front of the driver's message.
    m_error = sql + QStringLiteral(": ") + query.lastError().text();
    return false;
}

} // namespace storagetest
