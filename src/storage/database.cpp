/*
 * Each DatabaseConnection registers a Qt SQL connection under its own generated name and closes
 * and removes it when destroyed. The shared mySQLiteDB and mySQLDB slots are reset by a post
 * routine that runs when the application object is torn down. The databaseMessage functions pick
 * the most specific non-empty error text they can find.
 */
#include "storage/database.h"

#include <QCoreApplication>
#include <QSqlDriver>

#include <atomic>

namespace TrevioModules {

namespace {
QString nextConnectionName()
{
    // Atomic, so connections built on different threads still get distinct names. Names are never
    // reused within a run.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("purrow-connection-%1").arg(++counter);
}
// Qt's registry of connections goes away at program exit, before the shared
// slots would; a connection removed after it crashes the exit. So the slots are
// emptied when the application object goes, while the registry still exists.
void emptySlotsWithTheApplication()
{
    static bool registered = false;
    // Registered only once, by the first connection constructed.
    if (!registered) {
        registered = true;
        qAddPostRoutine(closeSharedConnections);
    }
}

} // namespace

DatabaseConnection::DatabaseConnection(const QString &driver)
    : m_name(nextConnectionName()), m_driver(driver)
{
    emptySlotsWithTheApplication();
    QSqlDatabase::addDatabase(driver, m_name);
}

DatabaseConnection::~DatabaseConnection()
{
    {
        // Scoped so this handle is destroyed before removeDatabase. Qt warns that the connection
        // is still in use if a handle outlives the removal.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseConnection::database() const
{
    // false keeps this lookup from opening the connection.
    return QSqlDatabase::database(m_name, false);
}

bool DatabaseConnection::isConnected() const
{
    return database().isOpen();
}

QString DatabaseConnection::lastErrorMessage() const
{
    return databaseMessage(database().lastError());
}

std::shared_ptr<DatabaseConnection> newSQLiteConnection()
{
    return std::make_shared<DatabaseConnection>(QStringLiteral("QSQLITE"));
}

std::shared_ptr<DatabaseConnection> newMySQLConnection()
{
    return std::make_shared<DatabaseConnection>(QStringLiteral("QMYSQL"));
}

void closeSharedConnections()
{
    mySQLiteDB.reset();
    mySQLDB.reset();
}

QString databaseMessage(const QSqlError &error)
{
    const QString databaseText = error.databaseText().trimmed();
    if (!databaseText.isEmpty())
        return databaseText;
    const QString driverText = error.driverText().trimmed();
    if (!driverText.isEmpty())
        return driverText;
    return error.text().trimmed();
}

QString databaseMessage(const QSqlQuery &query)
{
    const QString message = databaseMessage(query.lastError());
    if (!message.isEmpty())
        return message;
    // With no error text at all, this distinguishes a closed or missing driver from a failure the
    // database reported without any text.
    const QSqlDriver *driver = query.driver();
    if (!driver || !driver->isOpen())
        return QStringLiteral("The database is not connected.");
    return QStringLiteral("The database reported an error without a message.");
}

} // namespace TrevioModules
