#pragma once

// The menu commands that open the player's windows, and the end-of-game
// window as the board reaches it.
//
// installWindowCommands() registers "HelpAbout" (shows the About window, a new
// one or the open one, in front) and "HelpAppkPreferences" (the same with the
// preferences window), and installs the end-of-game window for the board's
// end-of-game step. Call it once at start-up, after the menu bar exists.

void installWindowCommands();

// The two commands themselves (true: handled).
bool showAboutWindow();
bool showPreferencesWindow();
// Shows the end-of-game window (what the board's end-of-game step calls).
void showEndOfGameWindow();
