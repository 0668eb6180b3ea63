#pragma once

// Table levels, as the shipped level database, its per-user working copy and
// the level server hold it, and the statements that write one row. Written
// once here for the game, the level database tool and the tests.
//
// Kept to this header (no object file), so that the build's level database
// tool can use it without linking the game's libraries.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace globals {

// The database file's name, in the resources folder and in the per-user folder.
inline const QString kLevelDatabaseFileName = QStringLiteral("PurrowDB.sqlite");

} // namespace globals

namespace levelschema {

// The table of the SQLite files. idLevel INTEGER PRIMARY KEY: the database
// numbers a row added without a number, one above the highest.
inline const QString kCreateTable = QStringLiteral(
    "CREATE TABLE levels (idLevel INTEGER PRIMARY KEY, level TEXT, mazeColumns INTEGER, "
    "mazeRows INTEGER, hunterSpeed INTEGER, author TEXT, created TEXT)");

// What a row stores besides its number. A row added without a hunter speed
// takes the table's default for it.
struct Row {
    QString level;
    qint64 mazeColumns = 0;
    qint64 mazeRows = 0;
    std::optional<qint64> hunterSpeed;
    QString author;
    QString created;
};

// The stored columns of the row, in the order bindRow binds them.
inline QStringList columnsOf(const Row &row)
{
    QStringList columns{QStringLiteral("level"), QStringLiteral("mazeColumns"), QStringLiteral("mazeRows")};
    if (row.hunterSpeed)
        columns << QStringLiteral("hunterSpeed");
    columns << QStringLiteral("author") << QStringLiteral("created");
    return columns;
}

// Adds the row. With withNumber the caller binds idLevel after the row;
// otherwise the database numbers it.
inline QString insertStatement(const Row &row, bool withNumber = false)
{
    QStringList columns = columnsOf(row);
    if (withNumber)
        columns << QStringLiteral("idLevel");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO levels (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Rewrites the row whose idLevel the caller binds after the row.
inline QString updateStatement(const Row &row)
{
    return QStringLiteral("UPDATE levels SET %1 = ? WHERE idLevel = ?")
        .arg(columnsOf(row).join(QStringLiteral(" = ?, ")));
}

// Binds the row's values in the order of its statements.
inline void bindRow(QSqlQuery &query, const Row &row)
{
    query.addBindValue(row.level);
    query.addBindValue(row.mazeColumns);
    query.addBindValue(row.mazeRows);
    if (row.hunterSpeed)
        query.addBindValue(*row.hunterSpeed);
    query.addBindValue(row.author);
    query.addBindValue(row.created);
}

} // namespace levelschema
