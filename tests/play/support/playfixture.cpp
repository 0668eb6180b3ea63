/*
 * Builds a throwaway play setup for the window tests. The bench's constructor resets the shared
 * globals, asset caches and key state, and turns off real timers. It then copies the built
 * resources into the test platform's folder next to a newly written SQLite level database, opens
 * that database, and sets preferences and arrow key codes. The destructor closes any open play
 * window, flushes deferred deletes, and then undoes the same shared state. Tests drive the window
 * through open(), fire its timers by hand with tick() or runCatchSequence(), and search recorded
 * drawing with indexOfDrawing().
 */
#include "playfixture.h"

#include "core/assets.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/pathsearch.h"
#include "core/surface.h"
#include "platform/keystate.h"
#include "platform/lineend.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/levelschema.h"
#include "storage/preferences.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace playtest {

// '#' marks walls, M the mouse, C the cat and '.' the open cells. The level keeps the default
// hunter speed of 300.
Level corridorLevel()
{
    return {{
        QStringLiteral("###########"),
        QStringLiteral("#M.......C#"),
        QStringLiteral("#.#######.#"),
        QStringLiteral("#.........#"),
        QStringLiteral("###########"),
    }};
}

// The second brace field sets the hunter speed to 250, not the default 300.
Level loopLevel()
{
    return {{
        QStringLiteral("#########"),
        QStringLiteral("#M......#"),
        QStringLiteral("#.##.##.#"),
        QStringLiteral("#.......#"),
        QStringLiteral("#.##.##.#"),
        QStringLiteral("#......C#"),
        QStringLiteral("#########"),
    }, 250};
}

namespace {

// Creates the levels table and inserts one row per level through a named SQLite connection. The
// inner block destroys the QSqlDatabase handle and the query before removeDatabase runs, as Qt
// needs for the connection to be released.
void writeDatabase(const QString &path, const QList<Level> &levels)
{
    const QString name = QStringLiteral("playfixture-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(levelschema::kCreateTable));
        for (const Level &level : levels) {
            // Rows are joined with the platform line end, and the width comes from the first row.
            // So a level needs at least one row, and every row should be as wide as the first.
            const levelschema::Row row{level.rows.join(platform::lineEnd()), level.rows.first().size(),
                                       level.rows.size(), level.hunterSpeed, QStringLiteral("Test"),
                                       QStringLiteral("2026-01-01")};
            QVERIFY(query.prepare(levelschema::insertStatement(row)));
            levelschema::bindRow(query, row);
            QVERIFY(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

PlayBench::PlayBench(const QList<Level> &levels, const QString &difficulty, const QString &appearance,
                     qint64 tileSize)
{
    // Everything shared is reset first, so no state from an earlier test in the same process leaks
    // in.
    globals::resetToDefaults();
    resetAssetCaches();
    platform::keyState().clear();
    // With real timers off, a timer moves only when a test calls fire(). tick() and
    // runCatchSequence() depend on that.
    platform::GameTimer::setRealTimersEnabled(false);

    // The built pictures and sounds, with a level database of our own beside them.
    m_resources = platform.resourcesFolder();
    const QDir built(QStringLiteral(PURROW_RESOURCES_DIR));
    // The shipped level database is skipped so its name stays free for the one written just below.
    // QFile::copy would not overwrite an existing file.
    for (const QString &file : built.entryList(QDir::Files))
        if (file != QLatin1String("PurrowDB.sqlite"))
            QFile::copy(built.filePath(file), QDir(m_resources).filePath(file));
    writeDatabase(QDir(m_resources).filePath(QStringLiteral("PurrowDB.sqlite")), levels);

    // The connection is made only after the database file exists. The last level is then read from
    // that file.
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();

    PreferencesModule::Initialize(QStringLiteral("PurrowTest"));
    PreferencesModule::Preferences->Load();  // no file yet: fixes where Save writes
    PreferencesModule::Preferences->Set(QStringLiteral("difficulty"), difficulty);
    PreferencesModule::Preferences->Set(QStringLiteral("appearance"), appearance);
    PreferencesModule::Preferences->Set(QStringLiteral("tileSize"), tileSize);
    PreferencesModule::Preferences->Set(QStringLiteral("moveKeys"), QStringLiteral("arrows"));
    // The globals get the same values as the stored preferences. The arrow codes 123 to 126 are
    // the ones tests press through the key state; 125 is the down arrow.
    globals::appearance = appearance;
    globals::gameTileSize = tileSize;
    globals::difficulty = difficulty;
    globals::kUp = 126;
    globals::kRight = 124;
    globals::kDown = 125;
    globals::kLeft = 123;
    globals::activated = true;
}

PlayBench::~PlayBench()
{
    if (wdwGame *open = wdwGame::openWindow())
        open->close();
    // Let the closed windows go before the connections and the folders do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only after the deferred deletes have run are the shared connections closed and the
    // preferences dropped. Real timers come back on and the globals return to defaults for the
    // next test.
    TrevioModules::closeSharedConnections();
    PreferencesModule::Preferences.reset();
    platform::keyState().clear();
    platform::GameTimer::setRealTimersEnabled(true);
    globals::resetToDefaults();
}

wdwGame *PlayBench::open()
{
    // Returns the window from instance(), already shown. A level change replaces that window, so
    // after one, tests must use window() to reach the new one.
    wdwGame *window = wdwGame::instance();
    window->showGameWindow();
    globals::activated = true;
    return window;
}

wdwGame *PlayBench::window() const
{
    wdwGame *open = wdwGame::openWindow();
    // qFatal stops the whole test process, not just one test, so call this only where a window
    // must be open.
    if (!open)
        qFatal("no play window is open");
    return open;
}

void PlayBench::tick(platform::GameTimer &timer, int times)
{
    // A count of zero or less fires nothing.
    for (int i = 0; i < times; ++i)
        timer.fire();
}

// The operations of one piece's drawing, found in a frame: the index of the
// first operation of the frame where the piece's whole drawing starts, or -1.
qsizetype indexOfDrawing(const RecordingSurface &frame, const RecordingSurface &piece)
{
    const QList<RecordingSurface::Op> &all = frame.ops;
    const QList<RecordingSurface::Op> &part = piece.ops;
    // An empty piece would match everywhere, so it is reported as not found.
    if (part.isEmpty())
        return -1;
    const auto same = [](const RecordingSurface::Op &a, const RecordingSurface::Op &b) {
        // A picture ignores the drawing colour.
        const bool picture = a.kind == RecordingSurface::Kind::picture;
        // Two ops match when every field agrees, except colour, which is skipped when the first op
        // draws a picture.
        return a.kind == b.kind && a.rect == b.rect && a.line == b.line && a.text == b.text && a.at == b.at
               && (picture || a.color == b.color) && a.pictureKey() == b.pictureKey() && a.source == b.source;
    };
    // A sliding search that returns the first start where all ops match in a row. For a 3-op piece
    // in a 10-op frame, the starts tried are 0 to 7.
    for (qsizetype start = 0; start + part.size() <= all.size(); ++start) {
        bool match = true;
        for (qsizetype i = 0; i < part.size() && match; ++i)
            match = same(all.at(start + i), part.at(i));
        if (match)
            return start;
    }
    return -1;
}

// An open cell next to the cat, for the mouse to be caught on.
MazePosition cellBesideTheCat(const c_game &board)
{
    // Tried in order: left, right, above, then below the cat.
    static const qint64 steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto &step : steps) {
        const qint64 row = board.getCatRow() + step[0];
        const qint64 column = board.getCatColumn() + step[1];
        // Skips rows 2 and lower, cells outside the maze and cells whose maze value is non-zero.
        // If every neighbour fails, the cat's own cell is returned.
        if (row > 2 && board.aMaze->contains(row, column) && !board.aMaze->at(row, column))
            return {row, column};
    }
    return {board.getCatRow(), board.getCatColumn()};
}

// Fires whichever catch-sequence timer of the window is on until both are
// off, or the window has been replaced. Returns the ticks fired.
int runCatchSequence(wdwGame *window)
{
    using Mode = platform::GameTimer::RunMode;
    int ticks = 0;
    // The 200-tick cap ends the loop even if a timer never turns itself off. While the full effect
    // timer runs, it is always fired before the plain one.
    while (ticks < 200 && !window->isClosed()) {
        if (window->magicEffectFullTimer().runMode() != Mode::Off)
            window->magicEffectFullTimer().fire();
        else if (window->magicEffectTimer().runMode() != Mode::Off)
            window->magicEffectTimer().fire();
        else
            break;
        ++ticks;
    }
    return ticks;
}

} // namespace playtest
