#pragma once

// The surroundings of the player's small windows: the platform doubles, the
// game's state at its defaults and window timers driven by hand; on request the
// built pictures, a level database of shipped levels, a preferences file and a
// running game. When the bench goes, every window closes and all of it is put
// back.

#include "platform/testing/doubles.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

class wdwGame;

namespace windowtest {

class WindowBench {
public:
    WindowBench();
    ~WindowBench();
    WindowBench(const WindowBench &) = delete;
    WindowBench &operator=(const WindowBench &) = delete;

    // The pictures and sounds of the build, in the resources folder.
    void copyBuiltResources();

    // A level database of these shipped level files (by file name, in that
    // order, each by "Tester") in the resources folder, opened as the game
    // opens it at start: the connection, the working copy, the last level.
    void openLevels(const QStringList &levelFiles);

    // The preferences store, loaded from a preferences file with this content
    // (no value: the store exists, but nothing was loaded).
    void storePreferences(const std::optional<QJsonObject> &stored = QJsonObject{});
    // The preferences file as it is now on disk (empty when there is none).
    QJsonObject savedPreferences() const;

    // The levels opened, the stored preferences applied and the play window
    // shown on the first level.
    wdwGame *startGame(const QStringList &levelFiles);

    platform::testing::TestPlatform fakes;
};

// Deletes the windows closed so far, as the event loop would.
void settle();

} // namespace windowtest
