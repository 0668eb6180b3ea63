#include "core/globals.h"
#include "devtools/opener/developer_tools.h"
#include "platform/guard.h"
#include "platform/windowsystem.h"
#include "play/menubar.h"
#include "shell/app.h"
#include "storage/database.h"
#include "windows/startup.h"
#include "windows/windowcommands.h"

int main(int argc, char *argv[])
{
    platform::prepareWindowSystem();
    App app(argc, argv);
    App::setApplicationName(QStringLiteral("Purrow"));
    // The one shared menu bar, from which every window builds its menus.
    MainMenuBar();
    // The menu commands by item name: "About" and "&Options..." show their
    // windows (the end-of-game window is installed with them), "Close" does
    // nothing.
    installWindowCommands();
    addMenuHandler(QStringLiteral("FileClose"), [&app] { return app._FileClose_Action(); });
    // The play window's developer keys (nothing in the release game).
    installDeveloperTools();

    // The opening step, then the About window; a newer version ends here.
    if (!openFirstWindow(app))
        return 0;

    const int code = app.exec();
    platform::guarded([&app] { app.Event_Closing(); });
    TrevioModules::closeSharedConnections();
    return code;
}
