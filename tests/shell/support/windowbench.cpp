/*
 * Sets up and tears down the game's global state around a window test. The constructor resets the
 * globals and asset caches and switches real timers off. The helpers place files in the fake
 * resources and user folders and open them the way the game does at start. The destructor closes
 * every main window, deletes it with settle, and then resets the menu handlers, hooks, the
 * developer tools override, database connections, the preferences store, key state and timers
 * before the globals return to their defaults.
 */
#include "windowbench.h"

#include "core/assets.h"
#include "core/globals.h"
#include "core/playwindow_hooks.h"
#include "platform/keystate.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "play/menubar.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "shell/designedwindow.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/preferences.h"
#include "storage/support/leveldbfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMainWindow>
#include <QTest>

namespace windowtest {

WindowBench::WindowBench()
{
    globals::resetToDefaults();
    resetAssetCaches();
    // From here on, game timers fire only when a test drives them.
    platform::GameTimer::setRealTimersEnabled(false);
}

WindowBench::~WindowBench()
{
    // Windows are closed and then deleted by settle before the stores and connections they may
    // still use are reset.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(window))
            window->close();
    settle();
    clearMenuHandlers();
    setEndOfGameWindowHooks(nullptr);
    DesignedWindow::overrideDeveloperTools(std::nullopt);
    TrevioModules::closeSharedConnections();
    PreferencesModule::Preferences.reset();
    platform::keyState().clear();
    platform::GameTimer::setRealTimersEnabled(true);
    globals::resetToDefaults();
}

void WindowBench::copyBuiltResources()
{
    const QDir built(QStringLiteral(PURROW_RESOURCES_DIR));
    const QDir resources(fakes.resourcesFolder());
    // Copies every file of the build's resource folder except the level database, which openLevels
    // writes itself.
    for (const QString &file : built.entryList(QDir::Files))
        if (file != QLatin1String("PurrowDB.sqlite"))
            QFile::copy(built.filePath(file), resources.filePath(file));
}

void WindowBench::openLevels(const QStringList &levelFiles)
{
    QList<storagetest::LevelRow> rows;
    for (const QString &name : levelFiles) {
        QFile file(QStringLiteral(PURROW_SOURCE_DIR "/data/levels/") + name);
        // A file that cannot be opened fails the test with its name. QVERIFY2 returns from
        // openLevels, so no database is written.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        // The level text without a line end after its last row.
        rows.append({0, QString::fromUtf8(file.readAll()).trimmed(), 31, 23, 300, QStringLiteral("Tester"),
                     QStringLiteral("2026-01-01")});
    }
    // Rows keep the order of levelFiles; the numeric fields go to makeLevelDatabase as they stand.
    storagetest::makeLevelDatabase(QDir(fakes.resourcesFolder()).filePath(QStringLiteral("PurrowDB.sqlite")), rows);
    // Same order as at game start: the connection, then the open database, then the last level
    // read from it.
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
}

void WindowBench::storePreferences(const std::optional<QJsonObject> &stored)
{
    PreferencesModule::Initialize(QStringLiteral("PurrowTest"));
    // With nullopt the store exists but nothing is loaded into it.
    if (!stored)
        return;
    QDir().mkpath(platform::userFolder());
    // The file name follows the store name given to Initialize above.
    QFile file(QDir(platform::userFolder()).filePath(QStringLiteral("PurrowTest.pref")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(*stored).toJson());
    file.close();
    PreferencesModule::Preferences->Load();
}

QJsonObject WindowBench::savedPreferences() const
{
    QFile file(PreferencesModule::Preferences->preferencesFile());
    // A missing file gives an empty object, and so does content that is not a JSON object.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

wdwGame *WindowBench::startGame(const QStringList &levelFiles)
{
    openLevels(levelFiles);
    // Stored preferences are applied before the play window is built, so it opens with them.
    globals::setPreferences();
    wdwGame *window = wdwGame::instance();
    window->showGameWindow();
    return window;
}

void settle()
{
    // Only DeferredDelete events are delivered, so closed windows are deleted without other posted
    // events running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace windowtest
