/*
 * Connects the menu commands and the board's end-of-game step to the About, preferences and
 * end-of-game windows. Each path gets the window, open or new, from its class and brings it to the
 * front.
 */
#include "windows/windowcommands.h"

#include "core/playwindow_hooks.h"
#include "play/menubar.h"
#include "shell/wdwpreferences.h"
#include "windows/wdwabout.h"
#include "windows/wdwgameversion2.h"

namespace {

void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// An adapter that lets the board's hook call the free function below; installWindowCommands()
// registers its single file-wide instance.
class EndOfGameWindow final : public EndOfGameWindowHooks {
public:
    void showEndOfGameWindow() override { ::showEndOfGameWindow(); }
};

EndOfGameWindow g_endOfGameWindow;

} // namespace

bool showAboutWindow()
{
    bringToFront(wdwAbout::instance());
    return true;
}

bool showPreferencesWindow()
{
    bringToFront(wdwPreferences::instance());
    return true;
}

void showEndOfGameWindow()
{
    // Not modal, no parent window.
    bringToFront(wdwGameVersion2::instance());
}

void installWindowCommands()
{
    addMenuHandler(QStringLiteral("HelpAbout"), showAboutWindow);
    addMenuHandler(QStringLiteral("HelpAppkPreferences"), showPreferencesWindow);
    setEndOfGameWindowHooks(&g_endOfGameWindow);
}
