// The board's way into the play window: the timers it sets, the catch
// sequence it starts, the restart and the close at the end of a level, and
// the repaint after it reloads its state.

#include "play/wdwgame.h"

#include "core/c_game.h"
#include "core/playwindow_hooks.h"

namespace {

// The board's way into the play window: every call goes to the window that is
// open at that moment (after a restart, the new one).
class PlayWindowForwarder final : public PlayWindowHooks {
public:
    qint64 mouseTimerPeriod() override { return wdwGame::instance()->runnerTimer().period(); }
    void setMouseTimerPeriod(qint64 milliseconds) override
    {
        wdwGame::instance()->runnerTimer().setPeriod(int(milliseconds));
    }
    void startSpeedBoostTimer(qint64 milliseconds) override
    {
        platform::GameTimer &timer = wdwGame::instance()->runnerEffectTimer();
        timer.setPeriod(int(milliseconds));
        timer.setRunMode(platform::GameTimer::RunMode::Single);
    }
    void armLevelPauseTimer(qint64 milliseconds, platform::GameTimer::RunMode mode) override
    {
        platform::GameTimer &timer = wdwGame::instance()->levelPauseTimer();
        timer.setPeriod(int(milliseconds));
        timer.setRunMode(mode);
    }
    void setDeathState(const QString &state) override { wdwGame::instance()->state = state; }
    void startDeathDispatcher() override
    {
        wdwGame::instance()->magicEffectFullTimer().setRunMode(platform::GameTimer::RunMode::Multiple);
    }
    void restartPlayWindow() override { wdwGame::reopen(); }
    void closePlayWindow() override
    {
        if (wdwGame *window = wdwGame::openWindow())
            window->close();
    }
};

PlayWindowForwarder g_forwarder;

} // namespace

void wdwGame::routeBoardToOpenWindow()
{
    setPlayWindowHooks(&g_forwarder);
    // A board that reloads its state asks the open window for a repaint.
    c_game::setRepaintRequest([] {
        if (wdwGame *open = wdwGame::openWindow())
            open->requestCanvasRepaint();
    });
}
