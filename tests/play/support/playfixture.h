#pragma once

// A play-window test bench: the platform doubles, a level database of small
// mazes in temporary folders, preferences in memory, timers driven by hand.

#include "core/c_game.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"
#include "platform/timer.h"

#include <QStringList>
#include <memory>

class wdwGame;

namespace playtest {

struct Level {
    QStringList rows;      // the maze, one text row per line
    qint64 hunterSpeed = 300;
};

// A corridor maze: mouse on the left, cat on the right, snacks between.
Level corridorLevel();
// A small maze with loops.
Level loopLevel();

class PlayBench {
public:
    explicit PlayBench(const QList<Level> &levels,
                       const QString &difficulty = QStringLiteral("easy"),
                       const QString &appearance = QStringLiteral("original"),
                       qint64 tileSize = 16);
    ~PlayBench();

    // Opens the play window through its accessor (and shows it).
    wdwGame *open();
    // The open window (fails the test when there is none).
    wdwGame *window() const;

    // Fires a window timer as if its period had run out, n times.
    static void tick(platform::GameTimer &timer, int times = 1);

    platform::testing::TestPlatform platform;

private:
    QString m_resources;
};

// The operations of one piece's drawing, found in a frame: the index of the
// first operation of the frame where the piece's whole drawing starts, or -1.
qsizetype indexOfDrawing(const RecordingSurface &frame, const RecordingSurface &piece);

// An open cell next to the cat, for the mouse to be caught on.
MazePosition cellBesideTheCat(const c_game &board);

// Fires whichever catch-sequence timer of the window is on until both are
// off, or the window has been replaced. Returns the ticks fired.
int runCatchSequence(wdwGame *window);

} // namespace playtest
