#include "core/choices.h"
#include "core/globals.h"
#include "platform/services.h"
#include "platform/version.h"
#include "play/menubar.h"
#include "play/preferences_apply.h"
#include "shell/app.h"
#include "shell/updatecheck.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/preferences.h"

namespace {

void showCouldNotSave()
{
    platform::messages().show(QStringLiteral("Could not save preferences."));
}

} // namespace

bool App::foundNewAppVersion()
{
    return updatecheck::foundNewAppVersion(updateCheckSettings);
}

bool App::_FileClose_Action()
{
    return true;
}

void App::Event_Opening()
{
    // 1. A newer version ends the program: nothing more is opened or fetched.
    // The quit request only ends a running event loop; before it runs (the
    // usual case) main() ends the program itself on newAppVersion.
    if (foundNewAppVersion()) {
        newAppVersion = true;
        QCoreApplication::quit();
        return;
    }
    // 2. A new game's values.
    globals::resetGameParameters();
    // 3. and 4. The preferences, with the defaults when none could be loaded.
    PreferencesModule::Initialize(platform::executableFileName());
    PreferencesModule::Prefs &store = *PreferencesModule::Preferences;
    if (!store.Load()) {
        store.Set(QStringLiteral("version"),
                  QStringLiteral("%1.%2.%3").arg(version::kMajor).arg(version::kMinor).arg(version::kBug));
        store.Set(QStringLiteral("tileSize"), choices::tileSizes().first());
        store.Set(QStringLiteral("appearance"), choices::looks().first());
        store.Set(QStringLiteral("difficulty"), choices::difficulties().first());
        store.Set(QStringLiteral("moveKeys"), choices::moveKeys().first());
        if (!store.Save())
            showCouldNotSave();
    }
    // 5. Applied (no play window is open yet).
    globals::setPreferences();
    // 6. and 7. The per-user level database and its level count.
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
    // 8. and 9. New levels from the level server, within one deadline
    // whatever the server does.
    TrevioModules::mySQLDB = TrevioModules::newMySQLConnection();
    levelserver::fetchNewLevels(*TrevioModules::mySQLDB, levelServerSettings);
}

void App::Event_Closing()
{
    if (newAppVersion)
        return;
    // The opening step may have ended before the store existed.
    if (!PreferencesModule::Preferences)
        return;
    if (!PreferencesModule::Preferences->Save())
        showCouldNotSave();
}
