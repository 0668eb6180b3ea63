#pragma once

// The start of the game once the application object, the shared menu bar and
// the menu commands exist: the opening step, then the first window.

class App;

// Runs the opening step (an error that ends it early is shown, and the start
// goes on) and shows the About window. False when a newer version ends the
// program before any window opens.
bool openFirstWindow(App &app);
