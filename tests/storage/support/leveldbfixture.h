#pragma once

// Small level databases for the storage tests: real SQLite files with the
// shipped schema, written through a connection of their own.

#include <QList>
#include <QString>
#include <QStringList>

namespace storagetest {

struct LevelRow {
    qint64 idLevel = 0;   // 0: let the database number the row
    QString level;
    qint64 mazeColumns = 0;
    qint64 mazeRows = 0;
    qint64 hunterSpeed = 0;
    QString author;
    QString created;
    bool operator==(const LevelRow &) const = default;
};

// Creates (or replaces) a database file at path with table levels and rows.
// withTable false makes a valid SQLite file without the table.
void makeLevelDatabase(const QString &path, const QList<LevelRow> &rows, bool withTable = true);

// Every row of table levels at path, ordered by idLevel.
QList<LevelRow> readLevelDatabase(const QString &path);

// A level text of the given width and rows, lines joined with lineEnd: a wall
// border, the mouse at the left and the cat at the right of the middle row.
QString boxLevel(int width, int rows, const QString &lineEnd);

// Writes a file whole (creating its folder), failing the test when it cannot.
void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

} // namespace storagetest
