#include "core/globals.h"
#include "platform/guard.h"
#include "play/menubar.h"
#include "play/wdwgame.h"
#include "shell/app.h"
#include "storage/database.h"

int main(int argc, char *argv[])
{
    App app(argc, argv);
    App::setApplicationName(QStringLiteral("Purrow"));
    addMenuHandler(QStringLiteral("FileClose"), [&app] { return app._FileClose_Action(); });

    // The opening step; an error that ends it early is shown and the program
    // goes on to its first window.
    platform::guarded([&app] { app.Event_Opening(); });
    if (app.newAppVersion)
        return 0;  // the event loop never ran, so quit() could not end it

    platform::guarded([] { wdwGame::instance()->showGameWindow(); });

    const int code = app.exec();
    platform::guarded([&app] { app.Event_Closing(); });
    TrevioModules::closeSharedConnections();
    return code;
}
