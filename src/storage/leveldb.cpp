#include "storage/leveldb.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "core/trevio.h"
#include "platform/lineend.h"
#include "platform/services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <functional>

namespace TrevioModules {

namespace {

// What a look at a level database file finds.
enum class LevelFile {
    Sound,    // a database with table levels
    Damaged,  // not a database, damaged, or without table levels
    Unknown,  // it could not be looked at (not readable, locked, ...)
};

// Looks at the file through a read-only connection of its own.
LevelFile lookAt(const QString &path)
{
    DatabaseConnection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.database();
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(path);
    if (!db.open())
        return LevelFile::Unknown;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'levels' "
                                   "COLLATE NOCASE"))) {
        // SQLite's "file is not a database" and "database disk image is
        // malformed" (with its extended variants); anything else may pass.
        constexpr int notADatabase = 26;
        constexpr int corrupt = 11;
        bool isNumber = false;
        const int code = query.lastError().nativeErrorCode().toInt(&isNumber) & 0xff;
        return isNumber && (code == notADatabase || code == corrupt) ? LevelFile::Damaged : LevelFile::Unknown;
    }
    return query.next() ? LevelFile::Sound : LevelFile::Damaged;
}

// Copies the shipped file to the working copy's place, writable by the player.
void copyShippedFile(const QString &shipped, const QString &workingCopy)
{
    QFile source(shipped);
    if (!source.copy(workingCopy))
        throw PurrowError(QStringLiteral("Could not copy the level database to %1: %2")
                              .arg(QDir::toNativeSeparators(workingCopy), source.errorString()));
    // The copy keeps the shipped file's read-only bit; the working copy
    // must take the downloaded levels.
    QFile copy(workingCopy);
    copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                        | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// Moves the file aside under a dated name beside it ("PurrowDB damaged
// 2026-12-12 17-30-05.sqlite", numbered on when that name is taken) and
// returns the new name. Nothing is deleted.
QString moveAside(const QString &path)
{
    const QFileInfo file(path);
    const QString stem = file.completeBaseName() + QStringLiteral(" damaged ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    QString aside = file.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = file.dir().filePath(stem + QStringLiteral(" %1").arg(n) + suffix);
    QFile damaged(path);
    if (!damaged.rename(aside))
        throw PurrowError(QStringLiteral("The level database %1 is damaged and could not be moved aside: %2")
                              .arg(QDir::toNativeSeparators(path), damaged.errorString()));
    return aside;
}

} // namespace

void openSQLiteDatabase(const QString &fileName, const QString &folderName)
{
    // 1. The shipped file.
    const QString shipped = QDir(platform::resourcesFolder()).filePath(fileName);
    if (!QFileInfo(shipped).isFile())
        throw PurrowError(QStringLiteral("The level database %1 is missing.").arg(QDir::toNativeSeparators(shipped)));

    // 2. The per-user folder.
    const QString folder = QDir(platform::appDataFolder()).filePath(folderName);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw PurrowError(QStringLiteral("Could not create the folder %1.").arg(QDir::toNativeSeparators(folder)));

    // 3. The working copy, made once. The SQLite driver creates an empty file
    // when it opens a missing one, so nothing opens it before the copy exists.
    const QString workingCopy = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(workingCopy) && !QFileInfo(workingCopy).isSymLink()) {
        copyShippedFile(shipped, workingCopy);
    } else if (lookAt(workingCopy) == LevelFile::Damaged && lookAt(shipped) == LevelFile::Sound) {
        // A working copy that is no level database would stop every start:
        // it is kept beside under another name and the shipped levels take
        // its place. (A shipped file that is no better changes nothing.)
        if (mySQLiteDB)
            mySQLiteDB->database().close();
        const QString aside = moveAside(workingCopy);
        copyShippedFile(shipped, workingCopy);
        platform::messages().show(QStringLiteral("The level database could not be read, so the game's own levels "
                                                 "were copied in its place. The damaged file was kept as:")
                                  + platform::lineEnd() + QDir::toNativeSeparators(aside));
    }

    // 4. Connect the shared connection to it.
    if (!mySQLiteDB)
        throw NilObjectError(QStringLiteral("The level database connection does not exist."));
    QSqlDatabase db = mySQLiteDB->database();
    if (db.isOpen())
        db.close();
    db.setDatabaseName(workingCopy);
    if (!db.open())
        platform::messages().show(databaseMessage(db.lastError()));
}

} // namespace TrevioModules

namespace globals {

namespace {

TrevioModules::DatabaseConnection &sharedConnection()
{
    if (!TrevioModules::mySQLiteDB)
        throw NilObjectError(QStringLiteral("The level database connection does not exist."));
    return *TrevioModules::mySQLiteDB;
}

void showStoreError(const QString &message, qint64 idLevel)
{
    const QString lineEnd = platform::lineEnd();
    platform::messages().show(QStringLiteral("Error: ") + message + lineEnd + lineEnd
                              + QString::number(idLevel));
}

// One list row: the cells and the level text it is tagged with.
using AddRow = std::function<void(const QStringList &cells, const QString &levelText)>;

// Database mode: every row of the working copy in query order.
void listLevelsFromDatabase(const AddRow &addRow)
{
    QSqlQuery query(sharedConnection().database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT idLevel, author, created, level FROM levels")))
        throw DatabaseError(query);
    while (query.next()) {
        addRow({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()},
               query.value(3).toString());
    }
}

// File mode: every level file of the resources folder's "Levels" folder, in the
// folder's own order. Returns false when there is no such folder.
bool listLevelsFromFiles(const AddRow &addRow)
{
    const QDir folder(QDir(platform::resourcesFolder()).filePath(QStringLiteral("Levels")));
    if (!folder.exists())
        return false;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString extension = TrevioModules::ext_extension(entry, true).toLower();
        if (extension != QLatin1String(".txt") && extension != QLatin1String(".mzl")
            && extension != QLatin1String(".dat"))
            continue;
        addRow({TrevioModules::ext_nameOnly(entry)}, TrevioModules::ext_readText(entry, true));
    }
    return true;
}

} // namespace

void openPurrowDB()
{
    TrevioModules::openSQLiteDatabase(kLevelDatabaseFileName, platform::applicationIdentifier());
}

QString openLevelFromDB(qint64 level)
{
    QSqlQuery query(sharedConnection().database());
    query.setForwardOnly(true);
    // The number is bound as text, as it was always looked up: the column's
    // integer affinity makes '7' find row 7.
    const bool prepared = query.prepare(QStringLiteral("SELECT level, hunterSpeed FROM levels WHERE idLevel = ?"));
    if (prepared)
        query.addBindValue(QString::number(level));
    if (!prepared || !query.exec()) {
        // The play window treats this like any level that cannot be read.
        gameHasLevels = false;
        levelLoaded = false;
        platform::messages().show(TrevioModules::databaseMessage(query));
        return QString();
    }
    if (!query.next()) {
        gameHasLevels = false;
        levelLoaded = false;
        return QString();
    }

    const QString text = platform::toPlatformLineEnds(query.value(0).toString());
    if (levelTextProblem(text, level).isEmpty()) {
        const qint64 speed = query.value(1).toLongLong();
        if (speed != 0) {
            hunterSpeed = speed;
            hunterTimerPeriod = speed;
        }
        levelLoaded = true;
        return text;
    }

    gameHasLevels = false;
    query.finish();
    platform::messages().show(QStringLiteral("bad level file"));
    levelLoaded = false;
    return QString();
}

void setLastLevelFromDB()
{
    QSqlQuery query(sharedConnection().database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) AS totalLevels FROM levels")))
        throw DatabaseError(query);
    if (query.next())
        gameLastLevel = query.value(0).toLongLong();
}

void InsertUpdateLevel_LOCAL(const QString &level, qint64 idLevel, const QString &created,
                             const QString &author, qint64 mazeColumns, qint64 mazeRows,
                             qint64 hunterSpeed)
{
    const QString shipped = QDir(platform::resourcesFolder()).filePath(kLevelDatabaseFileName);
    if (!QFileInfo(shipped).isFile())
        return;

    TrevioModules::DatabaseConnection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.database();
    db.setDatabaseName(shipped);
    if (!db.open()) {
        showStoreError(TrevioModules::databaseMessage(db.lastError()), idLevel);
        return;
    }

    QSqlQuery query(db);
    const levelschema::Row row{level, mazeColumns, mazeRows, hunterSpeed, author, created};
    const bool prepared = query.prepare(idLevel == 0 ? levelschema::insertStatement(row)
                                                     : levelschema::updateStatement(row));
    if (prepared) {
        levelschema::bindRow(query, row);
        if (idLevel != 0)
            query.addBindValue(idLevel);
    }
    if (!prepared || !query.exec()) {
        showStoreError(TrevioModules::databaseMessage(query), idLevel);
        return;
    }
    if (idLevel != 0 && query.numRowsAffected() == 0)
        showStoreError(QStringLiteral("There is no level with this number."), idLevel);
}

void InsertLevel_LOCAL(TrevioModules::DatabaseConnection &database, const QString &level,
                       qint64 idLevel, const QString &created, const QString &author,
                       qint64 mazeColumns, qint64 mazeRows, qint64 hunterSpeed)
{
    Q_UNUSED(idLevel); // the database numbers the new row
    QSqlQuery query(database.database());
    const levelschema::Row row{level, mazeColumns, mazeRows, hunterSpeed, author, created};
    if (!query.prepare(levelschema::insertStatement(row)))
        throw DatabaseError(query);
    levelschema::bindRow(query, row);
    if (!query.exec())
        throw DatabaseError(query);
}

void refreshLevels(QTreeWidget &list)
{
    list.clear();
    const AddRow addRow = [&list](const QStringList &cells, const QString &levelText) {
        auto *item = new QTreeWidgetItem(cells);
        item->setData(0, kLevelTextRole, levelText);
        list.addTopLevelItem(item);
    };
    if (!loadFromFile) {
        listLevelsFromDatabase(addRow);
        return;
    }
    if (!listLevelsFromFiles(addRow))
        return;
    list.sortItems(0, Qt::AscendingOrder);
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
}

void refreshLevels(QListWidget &list)
{
    list.clear();
    const AddRow addRow = [&list](const QStringList &cells, const QString &levelText) {
        auto *item = new QListWidgetItem(cells.join(QLatin1Char('\t')));
        item->setData(kLevelTextRole, levelText);
        list.addItem(item);
    };
    if (!loadFromFile) {
        listLevelsFromDatabase(addRow);
        return;
    }
    if (!listLevelsFromFiles(addRow))
        return;
    list.sortItems(Qt::AscendingOrder);
    if (list.count() > 0)
        list.setCurrentRow(0);
}

} // namespace globals
