#pragma once

// The application object: created once in main() and alive until the program
// ends. Every part of the game reaches it through app().

#include "shell/updatecheck.h"
#include "storage/database.h"
#include "storage/levelserver.h"

#include <QApplication>

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // Set when the update check found a newer version and the program quits;
    // the closing step then leaves the preferences alone.
    bool newAppVersion = false;

    // Where the start-up looks for updates and new levels: the build's own
    // servers unless a test points them elsewhere.
    updatecheck::UpdateCheckSettings updateCheckSettings;
    levelserver::LevelServerSettings levelServerSettings;

    // ---- Start-up and closing (app_lifecycle.cpp) ----
    // The opening step: update check, a new game's values, the preferences
    // (defaults written on first start), applied, the level database opened
    // and counted, new levels fetched from the level server. When a newer
    // version was found it stops after the update check.
    void Event_Opening();
    // The closing step: saves the preferences unless a newer version ended
    // the program.
    void Event_Closing();
    // The update check against the update server.
    bool foundNewAppVersion();
    // The "Close" menu command: does nothing.
    bool _FileClose_Action();
};

// The running application object; nullptr while none exists (creates nothing).
App *app();
