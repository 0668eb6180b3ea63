// One whole frame of the running game as the play window paints it: the play
// window opened on the first shipped level of the built level database, at
// tile size 32, painting its top canvas into a 1920 x 1080 picture through its
// own paint handler; the repaint of a mouse step's cells alone; and the
// repaint timer's tick that finds the frame on screen unchanged and paints
// nothing.

#include "bench/harness.h"

#include "core/footprint.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

// The running game on the first shipped level, tile 32, the cat started.
// The bench runs once per process: the fakes and the window stay.
wdwGame *runningGame()
{
    static wdwGame *window = [] {
        static platform::testing::TestPlatform *fakes =
            new platform::testing::TestPlatform(QStringLiteral(PURROW_RESOURCES_DIR));
        (void)fakes;
        platform::GameTimer::setRealTimersEnabled(false);
        TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
        globals::openPurrowDB();
        globals::setLastLevelFromDB();
        PreferencesModule::Initialize(QStringLiteral("purrow-bench"));
        PreferencesModule::Preferences->Set(QStringLiteral("difficulty"), QStringLiteral("easy"));
        globals::appearance = QStringLiteral("modern");
        globals::gameTileSize = 32;
        wdwGame *opened = wdwGame::instance();
        opened->hunterTimer().setRunMode(platform::GameTimer::RunMode::Multiple);
        globals::showPaw = true;
        return opened;
    }();
    return window;
}

std::function<void()> playFrame()
{
    wdwGame *window = runningGame();
    auto screen = std::make_shared<QImage>(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    return [window, screen] {
        QPainter painter(screen.get());
        // The canvas sits in the middle of the full-screen window.
        painter.translate((1920 - globals::gameCanvasWidth) / 2, (1080 - globals::gameCanvasHeight) / 2);
        QPainterSurface surface(painter, double(globals::gameCanvasWidth), double(globals::gameCanvasHeight));
        window->myCanvas_Paint(surface);
    };
}

// The repaint after a mouse step: only the mouse's old and new cells, as the
// canvas paints them when the tick asks for just those.
std::function<void()> mouseStepRepaint()
{
    wdwGame *window = runningGame();
    const std::shared_ptr<c_game> board = window->game();
    FootprintSurface footprint(double(globals::gameCanvasWidth), double(globals::gameCanvasHeight));
    const MazePosition at{board->getMouseRow(), board->getMouseColumn()};
    board->myMouse->draw(footprint);
    board->setMouse({at[0], at[1] + 1});
    board->myMouse->draw(footprint);
    board->setMouse(at);
    const QRegion changed(footprint.bounds());
    auto screen = std::make_shared<QImage>(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    return [window, screen, changed] {
        QPainter painter(screen.get());
        painter.translate((1920 - globals::gameCanvasWidth) / 2, (1080 - globals::gameCanvasHeight) / 2);
        painter.setClipRegion(changed);
        QPainterSurface surface(painter, double(globals::gameCanvasWidth), double(globals::gameCanvasHeight));
        surface.setVisibleRegion(changed);
        window->myCanvas_Paint(surface);
    };
}

// The repaint timer's tick when nothing has changed since the last paint: the
// check that finds the frame unchanged, and no painting.
std::function<void()> unchangedRepaintTick()
{
    wdwGame *window = runningGame();
    return [window] { window->gameTimer_Action(); };
}

PURROW_BENCHMARK((bench::Figure{QStringLiteral("play window frame 1920x1080 tile 32"), playFrame, 31, 50}));
PURROW_BENCHMARK((bench::Figure{QStringLiteral("play window repaint of a mouse step 1920x1080 tile 32"),
                                mouseStepRepaint, 31, 50}));
PURROW_BENCHMARK((bench::Figure{QStringLiteral("play window repaint tick, frame unchanged, tile 32"),
                                unchangedRepaintTick, 31, 50}));

} // namespace
