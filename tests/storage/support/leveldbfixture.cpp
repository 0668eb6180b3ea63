/*
 * Builds and reads small SQLite level databases and plain files for the storage tests. Each
 * database operation runs on a short-lived connection of its own, so it never shares a connection
 * with the code under test. FixtureConnection registers a uniquely named QSQLITE connection and
 * opens it, and its destructor closes and unregisters it. makeLevelDatabase and readLevelDatabase
 * each hold one FixtureConnection for their whole body. boxLevel builds level text, and writeFile
 * and readFile move raw bytes; failures throw std::runtime_error.
 */
#include "leveldbfixture.h"

#include "storage/levelschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace storagetest {

namespace {

// A connection that exists only for one fixture operation.
class FixtureConnection {
public:
    explicit FixtureConnection(const QString &path)
    {
        // The counter gives every connection a distinct name, such as "storage-fixture-1" and then
        // "storage-fixture-2", so two fixtures never collide in Qt's connection registry.
        static int counter = 0;
        m_name = QStringLiteral("storage-fixture-%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~FixtureConnection()
    {
        // Passing false looks up the registered connection without opening it again.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Turns a failed query into an exception that carries the driver's message.
    void exec(QSqlQuery &query)
    {
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
    }

private:
    QString m_name;
};

} // namespace

void makeLevelDatabase(const QString &path, const QList<LevelRow> &rows, bool withTable)
{
    // The folder must exist before SQLite can create the file in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path)) {
        // A file already at the path may be read-only, as the tests make the shipped file, so
        // write permission is added before removing it to replace it.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
    FixtureConnection connection(path);
    {
        // Queries live in this inner scope so they are destroyed before the connection is removed.
        QSqlQuery query(connection.db());
        // With no table wanted, an unrelated table is created so the file is written as a real
        // database; rows is ignored.
        if (!withTable) {
            query.prepare(QStringLiteral("CREATE TABLE other (id INTEGER PRIMARY KEY)"));
            connection.exec(query);
            return;
        }
        query.prepare(levelschema::kCreateTable);
        connection.exec(query);
        for (const LevelRow &row : rows) {
            // Only the six data columns go into the schema row; idLevel is bound separately below.
            const levelschema::Row stored{row.level,  row.mazeColumns, row.mazeRows,
                                          row.hunterSpeed, row.author, row.created};
            QSqlQuery insert(connection.db());
            insert.prepare(levelschema::insertStatement(stored, true));
            levelschema::bindRow(insert, stored);
            // The id is bound last; an id of 0 binds NULL so the database numbers the row, as
            // LevelRow documents.
            insert.addBindValue(row.idLevel == 0 ? QVariant() : QVariant(row.idLevel));
            connection.exec(insert);
        }
    }
}

QList<LevelRow> readLevelDatabase(const QString &path)
{
    // The file is checked first because opening SQLite on a missing path would create an empty
    // database there.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("no database file to read");
    QList<LevelRow> rows;
    FixtureConnection connection(path);
    {
        QSqlQuery query(connection.db());
        query.prepare(QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, "
                                     "created FROM levels ORDER BY idLevel"));
        connection.exec(query);
        // Columns are read by position in SELECT order, which matches LevelRow's field order.
        while (query.next()) {
            rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong(),
                         query.value(3).toLongLong(), query.value(4).toLongLong(), query.value(5).toString(),
                         query.value(6).toString()});
        }
    }
    return rows;
}

// For width 7 and rows 5, rows 0 and 4 are "#######", rows 1 and 3 are "#.....#", and row 2 (5 /
// 2) is "#M...C#"; there is no trailing line end.
QString boxLevel(int width, int rows, const QString &lineEnd)
{
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        if (row == 0 || row == rows - 1) {
            lines.append(QString(width, QLatin1Char('#')));
            continue;
        }
        QString line = QLatin1Char('#') + QString(width - 2, QLatin1Char('.')) + QLatin1Char('#');
        // Below width 4 the mouse and the cat would land on the same cell or on a wall, so narrow
        // boxes get neither.
        if (row == rows / 2 && width >= 4) {
            line[1] = QLatin1Char('M');
            line[width - 2] = QLatin1Char('C');
        }
        lines.append(line);
    }
    return lines.join(lineEnd);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("could not write a fixture file");
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("could not read a fixture file");
    return file.readAll();
}

} // namespace storagetest
