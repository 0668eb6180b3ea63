#include "playfixture.h"

#include "core/assets.h"
#include "core/globals.h"
#include "core/pathsearch.h"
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
    globals::resetToDefaults();
    resetAssetCaches();
    platform::keyState().clear();
    platform::GameTimer::setRealTimersEnabled(false);

    // The built pictures and sounds, with a level database of our own beside them.
    m_resources = platform.resourcesFolder();
    const QDir built(QStringLiteral(PURROW_RESOURCES_DIR));
    for (const QString &file : built.entryList(QDir::Files))
        if (file != QLatin1String("PurrowDB.sqlite"))
            QFile::copy(built.filePath(file), QDir(m_resources).filePath(file));
    writeDatabase(QDir(m_resources).filePath(QStringLiteral("PurrowDB.sqlite")), levels);

    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();

    PreferencesModule::Initialize(QStringLiteral("PurrowTest"));
    PreferencesModule::Preferences->Load();  // no file yet: fixes where Save writes
    PreferencesModule::Preferences->Set(QStringLiteral("difficulty"), difficulty);
    PreferencesModule::Preferences->Set(QStringLiteral("appearance"), appearance);
    PreferencesModule::Preferences->Set(QStringLiteral("tileSize"), tileSize);
    PreferencesModule::Preferences->Set(QStringLiteral("moveKeys"), QStringLiteral("arrows"));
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
    TrevioModules::closeSharedConnections();
    PreferencesModule::Preferences.reset();
    platform::keyState().clear();
    platform::GameTimer::setRealTimersEnabled(true);
    globals::resetToDefaults();
}

wdwGame *PlayBench::open()
{
    wdwGame *window = wdwGame::instance();
    window->showGameWindow();
    globals::activated = true;
    return window;
}

wdwGame *PlayBench::window() const
{
    wdwGame *open = wdwGame::openWindow();
    if (!open)
        qFatal("no play window is open");
    return open;
}

void PlayBench::tick(platform::GameTimer &timer, int times)
{
    for (int i = 0; i < times; ++i)
        timer.fire();
}

} // namespace playtest
