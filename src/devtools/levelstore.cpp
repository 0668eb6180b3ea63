#include "devtools/levelstore.h"

#include "core/editor_paint.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/trevio.h"
#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/services.h"
#include "shell/app.h"
#include "storage/leveldb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace levelstore {

namespace {

const QString kLevelFileExtension = QStringLiteral(".mzl");

QString today()
{
    return platform::clock().today().toString(Qt::ISODate);
}

// A text the editor can store holds a maze: a first line with cells, and no
// line longer than the first (those cells would not fit the grid).
bool holdsMaze(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const globals::ParsedLevel parsed = globals::parseLevel(text, false, 0);
    return parsed.ok && parsed.columns > 0;
}

bool refuseWithoutMaze(const QString &text)
{
    if (holdsMaze(text))
        return false;
    platform::messages().show(QStringLiteral("The level text holds no maze to store."));
    return true;
}

// The check before a new level is stored, on the marks of isolated walls
// made afresh from the text that is stored over the whole of its maze: marks
// or a maze size left from an earlier maze would let a typed or generated one
// through. The marks stay for the editor to show; the shared maze size is
// left as it was.
bool hasNoIsolatedWall(const QString &text)
{
    const BoolGrid maze = globals::parseLevel(text, false, 0).grid;
    const qint64 rows = globals::gameMazeRows;
    const qint64 columns = globals::gameMazeColumns;
    globals::gameMazeRows = maze.rows();
    globals::gameMazeColumns = maze.columns();
    globals::aSingleHash = BoolGrid(maze.rows(), maze.columns(), false);
    editorpaint::checkSingleHash(maze);
    const bool valid = editorpaint::mazeIsValid();
    globals::gameMazeRows = rows;
    globals::gameMazeColumns = columns;
    return valid;
}

void store(const QString &text, qint64 idLevel, const QString &created, const QString &author,
           const levelserver::LevelServerSettings &server)
{
    const LevelSize size = measureLevel(text);
    globals::InsertUpdateLevel(text, idLevel, created, author, size.columns, size.rows, kHunterSpeed, server);
}

bool folderIsThere(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    platform::messages().show(QStringLiteral("The level folder %1 does not exist.")
                                  .arg(QDir::toNativeSeparators(folder)));
    return false;
}

// Writes the level file for the name chosen: the same name with ".mzl" in
// place of its last extension, written whole or not at all. The level file
// that stood under the chosen name (the ".txt" one) becomes that ".mzl" file.
bool writeLevelFile(const QString &chosenPath, const QString &text)
{
    const QFileInfo chosen(chosenPath);
    if (!folderIsThere(chosen.absolutePath()))
        return false;
    const QString target =
        QDir(chosen.absolutePath()).filePath(TrevioModules::ext_nameOnly(chosen.fileName()) + kLevelFileExtension);
    try {
        TrevioModules::ext_saveText(target, text);
    } catch (const PurrowError &error) {
        platform::messages().show(error.message());
        return false;
    }
    if (QFileInfo(chosenPath).absoluteFilePath() != QFileInfo(target).absoluteFilePath()
        && QFileInfo(chosenPath).isFile() && !QFile::remove(chosenPath)) {
        platform::messages().show(QStringLiteral("The level is stored in %1, but %2 could not be removed.")
                                      .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(chosenPath)));
    }
    return true;
}

QString newLevelName(qint64 number)
{
    return QStringLiteral("level") + QString::number(number).rightJustified(3, QLatin1Char('0'));
}

} // namespace

namespace {
std::optional<levelserver::LevelServerSettings> g_serverOverride;
} // namespace

levelserver::LevelServerSettings levelServer()
{
    if (g_serverOverride)
        return *g_serverOverride;
    return app() ? app()->levelServerSettings : levelserver::LevelServerSettings();
}

void overrideLevelServer(std::optional<levelserver::LevelServerSettings> server)
{
    g_serverOverride = std::move(server);
}

QString levelFolder()
{
    return QDir(platform::resourcesFolder()).filePath(QStringLiteral("Levels"));
}

LevelSize measureLevel(const QString &text)
{
    const QStringList lines = text.split(platform::lineEnd());
    return {lines.first().size(), lines.size()};
}

Outcome storeSelectedLevel(const QString &editorText, int selectedRow, const QString &rowName,
                           const levelserver::LevelServerSettings &server)
{
    const QString text = platform::toPlatformLineEnds(editorText);
    if (refuseWithoutMaze(text))
        return Outcome::Refused;

    const qint64 level = qint64(selectedRow) + 1;
    const QString suggested = rowName + QStringLiteral(".txt");
    if (level > kOriginalLevels) {
        store(text, level, today(), kEditorAuthor, server);
        return writeLevelFile(QDir(levelFolder()).filePath(suggested), text) ? Outcome::Stored : Outcome::RowOnly;
    }

    // The original levels (and a text stored without a selection, as a new
    // row) keep their author and date; the developer chooses the file.
    store(text, level, kOriginalDate, kOriginalAuthor, server);
    const QString chosen =
        platform::saveFileDialog().askSaveFile(QStringLiteral("Save level"), levelFolder(), suggested);
    if (chosen.isEmpty())
        return Outcome::RowOnly;
    return writeLevelFile(chosen, text) ? Outcome::Stored : Outcome::RowOnly;
}

Outcome storeNewLevel(const QString &editorText, int listedRows, const levelserver::LevelServerSettings &server)
{
    const QString text = platform::toPlatformLineEnds(editorText);
    if (refuseWithoutMaze(text))
        return Outcome::Refused;
    if (!hasNoIsolatedWall(text))
        return Outcome::Refused;

    store(text, 0, today(), kEditorAuthor, server);

    // The number follows the listed levels; a file of that number is never
    // overwritten: the next free number is taken.
    const QDir folder(levelFolder());
    qint64 number = qint64(listedRows) + 1;
    while (folder.exists(newLevelName(number) + kLevelFileExtension)
           || folder.exists(newLevelName(number) + QStringLiteral(".txt")))
        ++number;
    return writeLevelFile(folder.filePath(newLevelName(number) + QStringLiteral(".txt")), text) ? Outcome::Stored
                                                                                               : Outcome::RowOnly;
}

} // namespace levelstore
